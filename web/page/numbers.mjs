// Numbers typed for the selected pin, as key presses: a value becomes the presses of the key
// that steps its field towards it, from the program's key map (each pin key's field and step),
// and what the page says of it. The keys move a field only in whole steps, so a value between
// them goes to the nearest; one more than max_presses away is refused. A note is a list of
// parts: texts, and { key } for a key to show as a key. Plain functions, with no page around
// them.
import { grouped, number, rounded } from './words.mjs';

export const max_presses = 1000;

// The value of a number typed in a field: digits with a decimal point or a comma ("1,5" is
// 1.5, as much of the world writes it), signed with a plain minus or the words' own, blanks
// around it allowed; NaN for any other text. The page reads the fields itself, as the browsers'
// number fields do not read alike (Chromium took "1,5" for 15, Firefox and WebKit refused it).
export function typed_number(text) {
  const parts = /^\s*([+\-\u2212]?)(\d*)(?:[.,](\d*))?\s*$/.exec(text);
  if (!parts || !(parts[2] || parts[3])) return NaN;
  return Number((parts[1] && parts[1] != '+' ? '-' : '') + (parts[2] || '0') + '.' + (parts[3] || '0'));
}

// What the note says first of a number typed with a comma: how the page read it.
export function reading_note(text, value) {
  return text.includes(',') && isFinite(value) ? [`“${text.trim()}” is read as ${number(value)}: `]
    : [];
}

// What a number field shows of a value: rounded as the words round it, in the form that a
// number field takes (with a plain minus).
export function field_value(value) {
  return String(rounded(value));
}

// The keys of `keys` (by character, as records.mjs reads them) that step `field` up and down:
// { up, down }, the first of each in the key map's order.
export function stepping_keys(keys, field) {
  const found = {};
  for (const key of Object.values(keys)) {
    const way = key.change > 0 ? 'up' : 'down';
    if (key.field == field && !found[way]) found[way] = key;
  }
  return found;
}

// "2 presses of ", the key.
export function presses(count, key) {
  return [grouped(count) + ' press' + (count == 1 ? '' : 'es') + ' of ', { key: key.key }];
}

// The presses that take `field` from `from` towards `wanted` with `keys` (stepping_keys):
// { key, count }, or { refused: note } for a value that is no number or too far away.
export function plan_number(field, from, wanted, keys) {
  if (!isFinite(wanted)) return { refused: [`That is not a number: ${field} stays ${number(from)}.`] };
  const key = wanted < from ? keys.down : keys.up;
  const count = Math.round((wanted - from) / key.change);
  if (count > max_presses) {
    return { refused: [number(wanted) + ' is ', ...presses(count, key), ' away, more than the ' +
      grouped(max_presses) + ` that a value may take: ${field} stays ${number(from)}.`] };
  }
  return { key, count };
}

// What the page says once `count` presses of `key` have taken `field` from `from` to
// `reached`, for the value `wanted`.
export function number_note(field, from, wanted, reached, { key, count }) {
  const pressed = [...presses(count, key), `, from ${number(from)} to ${number(reached)}.`];
  if (rounded(reached) == rounded(wanted)) {
    return count ? [field + ': ', ...pressed] : [`${field} is ${number(from)} already.`];
  }
  const between = `${number(wanted)} is not a whole number of steps of ` +
    `${number(Math.abs(key.change))} from ${number(from)}`;
  return count ? [between + `, so ${field} goes to the nearest value that the keys reach: `,
    ...pressed] : [between + `, and the nearest value that the keys reach is where ${field} is: ` +
    'no key pressed.'];
}
