// Stepping through the calls: choosing a call (a click or a tap, or Enter or Space on it) marks
// it, and only it, aria-current="step", has the program draw over the picture the frame that the
// calls up to and including it leave (overlay.mjs), and says beside it what it did to the frame
// (step_words.mjs). Up and Down choose the call before or after it while the calls have the
// focus. Choosing the chosen call again, Escape there, a key of the program or another pin's
// calls end it, and the picture is the scene's again; the focus leaving the calls does not.
import { shown_calls } from './code_view.mjs';
import { show_overlay } from './overlay.mjs';
import { state } from './state.mjs';
import { call_words } from './step_words.mjs';

const code_panel = document.querySelector('[data-code]');
const words = document.createElement('p');
words.id = 'step-words';
words.dataset.stepWords = '';
words.setAttribute('aria-live', 'polite');

const calls_of = (placement) => placement.parts.flatMap((part) => part.calls);

export function end_stepping() {
  if (state.step === null) return;
  shown_calls[state.step]?.removeAttribute('aria-current');
  shown_calls[state.step]?.removeAttribute('aria-describedby');
  words.remove();
  state.step = null;
  show_overlay();
}

// Chooses the call at `index`, or, if it is the chosen one, ends stepping.
function choose(index) {
  if (index === state.step) return end_stepping();
  if (state.step !== null) {
    shown_calls[state.step].removeAttribute('aria-current');
    shown_calls[state.step].removeAttribute('aria-describedby');
  }
  state.step = index;
  const button = shown_calls[index];
  button.setAttribute('aria-current', 'step');
  button.setAttribute('aria-describedby', words.id);
  words.textContent = call_words(calls_of(state.placement)[index]);
  // After the call's matrix, where that is shown.
  const table = button.nextElementSibling?.tagName == 'TABLE' ? button.nextElementSibling : null;
  (table ?? button).after(words);
  show_overlay();
}

// Once the program has ended there is nothing to draw the frames with.
code_panel.addEventListener('click', (event) => {
  const button = event.target.closest('[data-call]');
  if (button && !state.ended) choose(shown_calls.indexOf(button));
});

code_panel.addEventListener('keydown', (event) => {
  if (event.key == 'Escape') return end_stepping();
  const way = { ArrowUp: -1, ArrowDown: 1 }[event.key];
  if (!way || !shown_calls.length || state.ended) return;
  event.preventDefault();
  const from = state.step ?? (way > 0 ? -1 : shown_calls.length);
  const next = Math.min(Math.max(from + way, 0), shown_calls.length - 1);
  if (next !== state.step) choose(next);
  shown_calls[next].focus();
});
