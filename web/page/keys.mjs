// The keys: typed on the picture, typed while a key button has the focus, or pressed on screen.
// The picture takes the keyboard focus when clicked or tapped. A key typed there has been
// handled by the program (GLUT's listener comes first, web/glut.js) when the world is read
// again; one typed while the program starts waits for it. A character typed while a key button
// has the focus reaches the program in the same way (Enter and Space press the button);
// elsewhere on the page typing is the page's. A dead key (the grave accent is one on German,
// French and Nordic layouts) brings up the hint under the keys.
import { clear_marks } from './code_view.mjs';
import { key_buttons, show_words_of } from './key_words.mjs';
import { state } from './state.mjs';
import { running_text, say } from './status.mjs';
import { after_key } from './update.mjs';

const canvas = document.getElementById('canvas');
const dead_key_hint = document.getElementById('dead-key-hint');

// The keys of the key map, as the build made their buttons: all that a link may hold but "q".
export const table_keys = new Set([...key_buttons].map((button) => button.dataset.key));

canvas.addEventListener('mousedown', () => canvas.focus({ preventScroll: true }));

function typed(event, on_button) {
  if (event.key == 'Dead') dead_key_hint.hidden = false;
  if (state.ended || event.ctrlKey || event.altKey || event.metaKey || event.key.length != 1) return;
  if (!state.running) {
    state.queued.push(event.key);
    event.preventDefault();
    return;
  }
  if (on_button) {
    event.preventDefault();
    Module.send_key(event.key);
    if (state.ended) return;
  }
  if (table_keys.has(event.key)) {
    after_key(event.key);
  } else {
    state.marks_from = null;
    clear_marks();
  }
}
canvas.addEventListener('keydown', (event) => typed(event, false));

// On-screen keys send their characters as typed keys do, or wait for the program while it
// starts ("q" is ignored then). After a click or tap the focus goes back to the picture, so
// that typing goes on there; Enter or Space on a key leaves it where it is, for the keyboard's
// user. "q" asks first: a tap beside a much-used key should not end the program.
key_buttons.forEach((button) => {
  const key = button.dataset.key;
  const words = () => show_words_of(button);
  button.addEventListener('focus', words);
  button.addEventListener('pointerenter', words);
  button.addEventListener('keydown', (event) => {
    if (event.key != ' ') typed(event, true);
  });
  button.addEventListener('click', (event) => {
    words();
    if (!state.running) {
      if (key != 'q') state.queued.push(key);
      return;
    }
    if (key == 'q' && !state.quit_asked) {
      state.quit_asked = true;
      say('Press q again to end the program; any other key keeps it running.');
      return;
    }
    if (state.quit_asked) say(running_text);
    state.quit_asked = false;
    Module.send_key(key);
    if (!state.ended) after_key(key);
    if (event.detail > 0 && !state.ended) canvas.focus({ preventScroll: true });
  });
});
