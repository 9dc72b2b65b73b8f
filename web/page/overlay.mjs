// What the program draws over the picture (web/overlay.h): while "Show the axes" is checked, the
// axes of the frame in which the gel of the pin whose calls are shown is drawn; while stepping
// through the calls, the frame after the chosen one; nothing otherwise, so that the picture is
// the scene's own.
import { state } from './state.mjs';

export const axes_switch = document.querySelector('[data-axes]');

export function show_overlay() {
  if (!state.running || state.ended) return;
  Module._ostrel_set_overlay(state.inspected ?? -1, axes_switch.checked ? 1 : 0, state.step ?? -1);
}
axes_switch.addEventListener('change', show_overlay);
