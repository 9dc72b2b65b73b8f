// The state line beside the picture: the scene, the projection and the selected pin, a live
// region, which changes only when its words do, so that a screen reader hears it once for each
// key that changes what it says. After a pin key with no pin selected, which does nothing, it
// also says so.
import { state } from './state.mjs';
import { no_selection_words, scene_words, selected_words } from './words.mjs';

const state_line = document.getElementById('state');

export function show_state() {
  const scene = scene_words(state.program, state.world) + ' ';
  const selected = selected_words(state.program, state.world);
  const hint = state.no_selection_hint ? no_selection_words : '';
  // Where only the selected pin's words change, only their text does: no element is made anew.
  const line = state_line.childNodes;
  if (line.length == 3 && line[0].data == scene && line[2].data == hint) {
    if (line[1].firstChild.data != selected) line[1].firstChild.data = selected;
    return;
  }
  const words = document.createElement('span');
  words.dataset.selected = '';
  words.textContent = selected;
  state_line.replaceChildren(scene, words, hint);
}
