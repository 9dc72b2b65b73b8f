// "Show the matrices": while the box is checked, under each call the model-view matrix after it
// as a 4 × 4 table, its columns where the frame's X, Y and Z point and where its origin is, in
// the eye's frame (the call's data-matrix, rounded as the words round); the last one named as the
// product of all the calls, with where the gel's origin lands. Made and written only while shown.
import { shown_calls } from './code_view.mjs';
import { state } from './state.mjs';
import { matrix_rows, origin_of } from './step_words.mjs';

export const matrices_switch = document.querySelector('[data-matrices]');

function cell(tag, text, scope) {
  const element = document.createElement(tag);
  element.textContent = text;
  if (scope) element.scope = scope;
  return element;
}

function make_table() {
  const table = document.createElement('table');
  table.dataset.matrixTable = '';
  table.append(document.createElement('caption'));
  const head = document.createElement('tr');
  head.append(cell('td', ''), ...['its X', 'its Y', 'its Z', 'its origin'].map((name) =>
    cell('th', name, 'col')));
  table.append(head);
  ['x', 'y', 'z', 'w'].forEach((name) => {
    const row = document.createElement('tr');
    row.append(cell('th', name, 'row'), ...[0, 1, 2, 3].map(() => cell('td', '')));
    table.append(row);
  });
  return table;
}

export function show_matrices() {
  if (!matrices_switch.checked && !document.querySelector('[data-matrix-table]')) return;
  const calls = state.placement.parts.flatMap((part) => part.calls);
  shown_calls.forEach((button, i) => {
    const next = button.nextElementSibling;
    let table = next?.tagName == 'TABLE' ? next : null;
    if (!matrices_switch.checked) return table?.remove();
    if (!table) {
      table = make_table();
      button.after(table);
    }
    const caption = i == calls.length - 1
      ? 'The product of all the calls, the matrix that the gel is drawn with: the gel\'s origin ' +
        `lands at ${origin_of(calls[i].matrix)} in the eye's frame.`
      : 'The model-view matrix after this call.';
    if (table.caption.textContent != caption) table.caption.textContent = caption;
    matrix_rows(calls[i].matrix).forEach((values, row) => values.forEach((value, column) => {
      const element = table.rows[row + 1].cells[column + 1];
      if (element.textContent != value) element.textContent = value;
    }));
  });
}
matrices_switch.addEventListener('change', show_matrices);
