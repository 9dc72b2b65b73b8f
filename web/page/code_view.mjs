// "The calls that place it": the calls that place the selected pin's gel, one element each,
// from the eye down, as the program makes them (records.mjs), each part headed by what it
// places. A value that the last key (or batch of keys) changed carries data-changed: marks are
// made against state.marks_from, the placement before that key. After a key that selects
// another pin, builds a scene or hangs a pin, the calls differ in their shape from those before
// it, and nothing is marked. The calls are made afresh when their shape differs from the one
// shown; only the values whose words change are written.
import { kbd, write_text } from './dom.mjs';
import { state } from './state.mjs';
import { drawn_words, number, part_words } from './words.mjs';

const code_panel = document.querySelector('[data-code]');
let shown_shape = null;
let shown_values = [];
let shown_labels = [];
let marked = [];

export function clear_marks() {
  marked.forEach((element) => element.removeAttribute('data-changed'));
  marked = [];
}

function shape_of(placement) {
  return placement.path.length ? placement.slot + ' ' + placement.parts.map((part) =>
    part.part + part.calls.map((call) => call.name)).join() : '';
}

// The values of the calls, in order.
function values_of(placement) {
  return placement.parts.flatMap((part) => part.calls.flatMap((call) => call.args));
}

function make_calls(placement) {
  shown_values = [];
  shown_labels = [];
  if (!placement.path.length) {
    const hint = document.createElement('p');
    hint.append('No pin is selected. Press ', kbd('n'), ' to select one, and the calls that ' +
      'place its gel show here.');
    code_panel.replaceChildren(hint);
    return;
  }
  const list = document.createElement('ol');
  placement.parts.forEach((part) => {
    const item = document.createElement('li');
    const label = document.createElement('p');
    shown_labels.push(label);
    item.append(label);
    part.calls.forEach((call) => {
      const line = document.createElement('code');
      line.dataset.call = '';
      line.append(call.name + '(');
      call.args.forEach((value, i) => {
        const element = document.createElement('span');
        shown_values.push(element);
        line.append(i ? ', ' : '', element);
      });
      line.append(');');
      item.append(line);
    });
    list.append(item);
  });
  const end = document.createElement('p');
  end.dataset.end = '';
  code_panel.replaceChildren(list, end);
}

export function show_code() {
  const placement = state.placement;
  const path = placement.path;
  const shape = shape_of(placement);
  const from = state.marks_from;
  const before = from && shape_of(from) == shape ? values_of(from) : [];
  clear_marks();
  if (shape != shown_shape) {
    shown_shape = shape;
    make_calls(placement);
  }
  if (!path.length) return;
  let i = 0;
  placement.parts.forEach((part, p) => {
    const label = part_words(state.program, state.world, part, path);
    if (shown_labels[p].textContent != label) shown_labels[p].textContent = label;
    part.calls.forEach((call) => call.args.forEach((value) => {
      const element = shown_values[i];
      const words = number(value);
      if (i < before.length && number(before[i]) != words) {
        element.setAttribute('data-changed', '');
        marked.push(element);
      }
      i++;
      if (element.textContent != words) write_text(element, words);
    }));
  });
  const end = code_panel.querySelector('[data-end]');
  const words = drawn_words(path);
  if (end.textContent != words) end.textContent = words;
}
