// The mouse callbacks.
#include "shell/mouse.h"

#include "world/world.h"

// Both callbacks ignore their arguments; repeated events simply leave changed at 1.
void mousebutton(int, int, int, int) { changed = 1; }

void mousemoved(int, int) { changed = 1; }
