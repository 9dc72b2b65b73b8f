// "Show its calls" in the world's tree: the calls, the stepping and the axes over the picture
// then follow that pin, which the drawing comes to at that place in its order, hung ones and
// those that no key selects too; the selection, the keys, the link and the output stay as they
// were. Pressed on the selected pin, or on the pin whose calls are shown, it goes back to the
// selected pin's calls. A key that changes which pins hang where goes back too (update.mjs).
import { show_overlay } from './overlay.mjs';
import { state } from './state.mjs';
import { end_stepping } from './stepping.mjs';
import { read_placement_now, show_all } from './update.mjs';

document.querySelector('[data-world]').addEventListener('click', (event) => {
  const button = event.target.closest('[data-inspect]');
  if (!button || !state.running || state.ended) return;
  const drawn = Number(button.dataset.inspect);
  const selected = button.parentElement.hasAttribute('aria-current');
  const focused = document.activeElement == button;
  end_stepping();
  state.inspected = selected || drawn === state.inspected ? null : drawn;
  state.marks_from = null;
  read_placement_now();
  show_all();
  show_overlay();
  // The tree is made again with the new mark: the focus goes to the same pin's button.
  if (focused) document.querySelector(`[data-inspect="${drawn}"]`).focus();
});
