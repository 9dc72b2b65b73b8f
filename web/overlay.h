// What the web page draws over the picture when asked: the axes of the frame that a pin's gel is
// drawn in, or of the frame that one call of its placement leaves; nothing otherwise, so that
// the picture is the scene's alone.
#pragma once

// A colour as red, green and blue from 0 to 1, with its name in words.
struct Colour {
    const char* name;
    float red, green, blue;
};

// The axes' colours, X, Y and Z, and the halo around each line and letter; none of them is a
// face's colour, a label's black or the clear colour's white, so that an axis shows over any of
// them.
extern const Colour axis_colours[3];
extern const Colour halo_colour;

// What is drawn: the pin as path_to (web/path.h) takes it (-1 the selected pin), with its gel's
// frame while `axes`, and while `step` is one of its placement's calls (from 0), the frame
// after that call in its place.
struct Overlay {
    int pin = -1;
    bool axes = false;
    int step = -1;
};

// Sets what is drawn; true when that changed.
bool set_overlay(const Overlay& overlay);
// Whether anything is to be drawn over the picture.
bool overlay_shown();
// Draws it over what is drawn already; the frame calls it after the scene (draw_over_scene).
void draw_overlay();

// A width of `pixels` of the program's 700-pixel window, in pixels of the picture as it is now.
float on_screen_width(float pixels);

// In the current frame, over what is drawn: X, Y and Z from its origin, `length` long or 60 of
// the window's 700 pixels on the screen if that is longer, each with its letter at its end.
void draw_axes(float length);
