// The frame loop: drawing a frame, and turning the redraw flag into redisplay requests.
#pragma once

// Clears the window to white and draws every top-level pin's gel.
void display();
// Places and draws the gel of each top-level pin, in slot order.
void draw_gels();
// Posts one redisplay when the picture is out of date.
void idle();
