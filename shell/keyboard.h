// The keyboard callback: one command per character key.
#pragma once

// Runs the key's command, or writes a diagnostic line for an unassigned key, then marks the
// picture out of date. "q" ends the process with status 0.
void keyboard(unsigned char key, int x, int y);
