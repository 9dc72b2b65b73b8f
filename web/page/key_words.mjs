// What the keys say they do: each key button's words (beside its cap, and in its accessible
// name), and the line under the keys, which shows the words of the key last pointed at or
// focused. While the selected pin hangs on a face, the pin keys act in that face's frame, and
// say so (words.mjs); at the top level they read as the key map says.
import { state } from './state.mjs';
import { key_words } from './words.mjs';

export const key_buttons = document.querySelectorAll('#keys button');
const line = document.getElementById('key-words');
let shown_face = 0;
let shown_for = null;

// The line under the keys, for `button`.
export function show_words_of(button) {
  shown_for = button;
  line.textContent = button.getAttribute('aria-label');
}

// The face that the selected pin hangs on (from its way down), or 0.
function face_of_selected(placement) {
  const path = placement.path;
  return path.length > 1 ? path[path.length - 1].face : 0;
}

export function show_key_words() {
  const face = face_of_selected(state.placement);
  if (face == shown_face) return;
  shown_face = face;
  key_buttons.forEach((button) => {
    const key = state.program.keys[button.dataset.key];
    if (!key || !key.field) return;
    const words = key_words(state.program, key, face);
    button.setAttribute('aria-label', key.name + ': ' + words);
    button.querySelector('span').textContent = words;
  });
  if (shown_for) show_words_of(shown_for);
}
