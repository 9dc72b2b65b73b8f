// The GL calls of one scene-0 display() as straight-line code, with no pins, boxes or loops:
// written at build time by record_scene_zero from the recording stand-in, so they follow the
// drawing code.
#pragma once

extern const int scene_zero_call_count;   // every call, glutSwapBuffers included
extern const int scene_zero_flush_count;  // the glFlush calls among them, one a box

void scene_zero_calls();
void scene_zero_calls_without_flushes();
