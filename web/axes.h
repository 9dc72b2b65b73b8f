// The selected pin's axes, which the web page draws over the picture when asked: the frame in
// which the selected pin's gel is drawn, its X, Y and Z as red, green and blue lines of one
// scene unit from its origin.
#pragma once

// Draws them over what is drawn already, if a pin is selected; the frame calls it after the
// scene (draw_over_scene) while the page has them on.
void draw_selected_axes();
