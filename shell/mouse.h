// Mouse callbacks: pressing, releasing and dragging only ask for a redraw.
#pragma once

void mousebutton(int button, int state, int x, int y);
void mousemoved(int x, int y);
