// Keys typed on the picture, as the tests of the three browser engines type them: each reaches
// the program, and none does what the browser would do with it (Space scrolls the page, and in
// Firefox "'" and "/" open Quick Find, which takes the keys typed after them).
import { words_written } from './placement.mjs';

export const typed_keys = "' /na";

// Run in the page before the keys are typed: notes each key typed and whether the page kept the
// browser from acting on it (in window.typed), and makes the page long enough to scroll.
export function watch_typed_keys() {
  window.typed = [];
  addEventListener('keydown', (event) => window.typed.push([event.key, event.defaultPrevented]));
  document.body.style.paddingBottom = '200vh';
}

// Resolves, once the page has written its words for the keys, with what became of them.
export const typed_seen = `${words_written}.then(() => ({
  typed: window.typed,
  scrolled: scrollY,
  focused: document.activeElement.id,
  lines: [...document.querySelectorAll('#output > div > div')].map((line) => line.textContent),
  selected: document.querySelector('[data-selected]').textContent.slice(0, 17),
}))`;

export const typed_expected = {
  typed: [...typed_keys].map((key) => [key, true]),
  scrolled: 0,
  focused: 'canvas',
  lines: ["the key stroke is: '", 'the key stroke is:  ', 'the key stroke is: /', 'the key stroke is: a'],
  selected: 'Selected: slot 1:',
};
