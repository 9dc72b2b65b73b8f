// The frame loop: drawing a frame, and turning the redraw flag into redisplay requests.
#pragma once

void display();
// What a build draws over the scene before the buffers are swapped: nothing in the native
// viewer; the web page sets its extras here.
extern void (*draw_over_scene)();
// Apart from display(), so that the tests, the picture tools and the benchmarks can draw the
// scene without clearing or swapping.
void draw_gels();
// The input callbacks only mark the picture out of date; this turns the mark into one redraw.
void idle();
