// A captured picture, row 0 at the top, and the probes the pixel tests make on it.
#pragma once

#include <string>
#include <vector>

struct Colour {
    int red, green, blue;
};

const Colour white{255, 255, 255};
const Colour black{0, 0, 0};
const Colour red{255, 0, 0};
const Colour green{0, 255, 0};
const Colour blue{0, 0, 255};
const Colour yellow{255, 255, 0};
const Colour orange{255, 128, 0};
const Colour magenta{255, 0, 255};

// Pixels x0 <= x < x1, y0 <= y < y1, counted from the top left.
struct Rect {
    int x0, y0, x1, y1;
};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, std::vector<unsigned char> rgb);

    int width() const { return w; }
    int height() const { return h; }
    // Throws std::out_of_range for a pixel outside the picture (an empty one has none).
    Colour at(int x, int y) const;
    bool operator==(const Picture& other) const;

    // How many pixels of the rectangle are the colour, each channel within a small tolerance.
    int count(const Rect& rect, const Colour& colour) const;
    // Empty when every pixel of the rectangle, less `border` pixels on each side, is the
    // colour; else a description of the first pixel that is not.
    std::string mismatch(const Rect& rect, const Colour& colour, int border = 2) const;

    // Writes a binary PPM, for looking at a failure.
    void save(const std::string& path) const;

private:
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

bool same_colour(const Colour& a, const Colour& b);
