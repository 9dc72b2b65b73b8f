// Probing captured pictures for colours.
#include "picture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {
// Stores pixels as rows of three bytes and checks them against expected colours. The rectangle
// probes fetch each pixel through at(), which throws outside the picture, and compare with
// same_colour, which lets each channel differ by up to 3; operator== allows no difference at all.
const int tolerance = 3;
}

bool same_colour(const Colour& a, const Colour& b) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

Picture::Picture(int width, int height, std::vector<unsigned char> rgb)
    : w(width), h(height), rgb(std::move(rgb)) {}

Colour Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + std::to_string(w) + " x " +
                                std::to_string(h) + " picture");
    }
    // Rows follow one another without padding: at width 700, pixel (2, 1) starts at byte (700 + 2)
    // * 3 = 2106.
    const size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Picture::operator==(const Picture& other) const {
    return w == other.w && h == other.h && rgb == other.rgb;
}

int Picture::count(const Rect& rect, const Colour& colour) const {
    int n = 0;
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) n += same_colour(at(x, y), colour);
    }
    return n;
}

std::string Picture::mismatch(const Rect& rect, const Colour& colour, int border) const {
    // Border 2 on a rectangle from 0 to 10 checks pixels 2 to 7. One no wider than twice the
    // border has nothing to check, and so passes.
    for (int y = rect.y0 + border; y < rect.y1 - border; ++y) {
        for (int x = rect.x0 + border; x < rect.x1 - border; ++x) {
            const Colour c = at(x, y);
            if (same_colour(c, colour)) continue;
            std::ostringstream out;
            out << "pixel (" << x << ", " << y << ") is (" << c.red << ", " << c.green << ", "
                << c.blue << "), not (" << colour.red << ", " << colour.green << ", " << colour.blue
                << ")";
            return out.str();
        }
    }
    return {};
}

void Picture::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    // The header is text and the samples are raw bytes, so binary mode must keep newline bytes
    // untranslated.
    out << "P6\n" << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}
