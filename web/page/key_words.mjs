// What the keys say they do: each key button's words (beside its cap, and in its accessible
// name), and the line under the keys, which shows the words of the key last pointed at or
// focused. A pin key names the axis that it really moves or turns the selected pin's gel along or
// about, and where that axis points now (axis_words.mjs); its button carries that axis as
// numbers, data-axis-eye in the eye's frame and, for a pin hung on a face, data-axis-box in its
// box's. The same words for the turns stand under "What am I looking at?".
import { axis_of, key_axis_words, turn_axis_words, vector_text } from './axis_words.mjs';
import { state } from './state.mjs';

export const key_buttons = document.querySelectorAll('#keys button');
const line = document.getElementById('key-words');
const turns = document.querySelector('[data-turns]');
let shown_for = null;

// The line under the keys, for `button`.
export function show_words_of(button) {
  shown_for = button;
  const words = button.getAttribute('aria-label');
  if (line.textContent != words) line.textContent = words;
}

// Sets an attribute to `value`, or takes it away for null; only when it changes.
function set(element, name, value) {
  if (value === null) {
    if (element.hasAttribute(name)) element.removeAttribute(name);
  } else if (element.getAttribute(name) != value) {
    element.setAttribute(name, value);
  }
}

// "For the selected pin: r and R roll it about its X, which points right; …".
function turns_words(placement) {
  if (!placement.axes.length) return 'No pin is selected: n selects one, and this says about which axes its keys turn it.';
  const keys = { roll: 'r and R roll', pitch: 't and T pitch', yaw: 'y and Y yaw' };
  return 'For the selected pin: ' + Object.entries(keys).map(([field, does]) =>
    `${does} it ${turn_axis_words(state.program, placement, field)}`).join('; ') + '.';
}

// The numbers that the words depend on: each axis, the pin's turns, and the face it hangs on.
function words_depend_on(placement) {
  const numbers = placement.path.map((pin) => pin.face);
  placement.axes.forEach((axis) => numbers.push(...axis.eye, ...(axis.box ?? [])));
  placement.parts[placement.parts.length - 1]?.calls.forEach((call) => numbers.push(call.args[0]));
  return numbers;
}
let shown_numbers = null;
const same = (a, b) => a && a.length == b.length && a.every((value, i) => value === b[i]);

// Written only when what they depend on has changed: a move leaves every axis where it was.
export function show_key_words() {
  const placement = state.selected_placement;
  const numbers = words_depend_on(placement);
  if (same(shown_numbers, numbers)) return;
  shown_numbers = numbers;
  key_buttons.forEach((button) => {
    const key = state.program.keys[button.dataset.key];
    if (!key || !key.field) return;
    const axis = axis_of(placement, key.field, key.change);
    set(button, 'data-axis-eye', axis ? vector_text(axis.eye) : null);
    set(button, 'data-axis-box', axis?.box ? vector_text(axis.box) : null);
    const words = key_axis_words(state.program, key, placement);
    set(button, 'aria-label', key.name + ': ' + words);
    const span = button.querySelector('span');
    if (span.textContent != words) span.textContent = words;
  });
  const about = turns_words(placement);
  if (turns.textContent != about) turns.textContent = about;
  if (shown_for) show_words_of(shown_for);
}
