// Where an axis points, in words, and what each pin key does to the selected pin's gel: along or
// about which axis it moves or turns it and where that axis points now, in the eye's frame and,
// for a pin hung on a face, in its box's; all from the placement that the program records as it
// places the gel (records.mjs: each call, and each pin key's axis). Plain functions, with no
// page around them.
import { number } from './words.mjs';

// The eye's frame: +X right, +Y up, +Z towards the reader.
const eye_names = [['right', 'left'], ['up', 'down'], ['towards you', 'away from you']];

// The names of a box's sides along its +X and -X, +Y and -Y, +Z and -Z: those of the faces that
// look out that way, as the program names them.
export function box_names(program) {
  const names = [[], [], []];
  for (const face of program.faces) {
    const axis = face.outward.findIndex((part) => part != 0);
    names[axis][face.outward[axis] > 0 ? 0 : 1] = face.name;
  }
  return names;
}

// Where a unit vector points, by `names` (as eye_names): the one name of an axis that it lies
// along, or, strongest first, each axis that it has a part along, "a little" where that part is
// less than 0.3 (about 17°); parts under 0.05 (about 3°) are left out.
export function direction_words(vector, names = eye_names) {
  const parts = vector.map((part, axis) => ({ size: Math.abs(part), name: names[axis][part < 0 ? 1 : 0] }))
    .filter(({ size }) => size >= 0.05).sort((a, b) => b.size - a.size);
  if (parts[0].size >= 0.99) return parts[0].name;
  const words = parts.map(({ size, name }, i) => (i && size < 0.3 ? 'a little ' : '') + name);
  return words.length < 3 ? words.join(' and ') : `${words[0]}, ${words[1]} and ${words[2]}`;
}

// "the box's back", "the box's back and top".
function in_box_words(program, vector) {
  return `the box's ${direction_words(vector, box_names(program))}`;
}

const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

// The axis that the key with `field` and a `change` of that sign steps along, from the
// placement's axes; undefined while no pin is selected.
export function axis_of(placement, field, change) {
  return placement.axes.find((axis) => axis.field == field && Math.sign(axis.change) == Math.sign(change));
}

// The pin's own calls: its part of the placement, the last.
function own_calls(placement) {
  return placement.parts[placement.parts.length - 1].calls;
}

// About which of its axes a turn of `field` turns the gel, and where that axis points now, as
// the turns before it leave it: "about its Y, which its roll of 90° has turned to point towards
// you", and for a pin on a face "(towards the box's bottom)". The axis of the turn's call; the
// frame's own axis of that letter is the one that a move key moves along.
export function turn_axis_words(program, placement, field) {
  const calls = own_calls(placement);
  const at = calls.findIndex((call) => call.fields?.[0] == field);
  const letter = 'XYZ'[calls[at].args.slice(1).findIndex((part) => part != 0)];
  const axis = axis_of(placement, field, 1);
  const unturned = axis_of(placement, letter.toLowerCase(), 1);
  const before = calls.slice(0, at).filter((call) => call.name == 'glRotatef' && call.args[0] % 360)
    .map((call) => `${call.fields[0]} of ${number(call.args[0])}°`);
  const where = direction_words(axis.eye);
  const turned = dot(axis.eye, unturned.eye) < 0.9999;
  const words = turned && before.length
    ? `which its ${before.join(' and ')} ${before.length > 1 ? 'have' : 'has'} turned to point ${where}`
    : `which points ${where}`;
  return `about its ${letter}, ${words}` + (axis.box ? ` (towards ${in_box_words(program, axis.box)})` : '');
}

// What a pin key (from the key map) does to the selected pin's gel now, in words; the key map's
// own words while no pin is selected, and for any other key.
export function key_axis_words(program, key, placement) {
  if (!key.field || !axis_of(placement, key.field, key.change)) return key.words;
  const step = number(Math.abs(key.change));
  if (!['x', 'y', 'z'].includes(key.field)) {
    return `${key.field}${key.change < 0 ? ' back' : ''} ${step}° ` +
      turn_axis_words(program, placement, key.field);
  }
  const axis = axis_of(placement, key.field, key.change);
  const path = placement.path;
  const frame = path.length > 1 ? `face ${path[path.length - 1].face}'s` : 'the eye\'s';
  const along = `move ${step} along ${frame} ${key.change < 0 ? '\u2212' : '+'}${key.field.toUpperCase()}: `;
  if (!axis.box) return along + direction_words(axis.eye);
  return along + `towards ${in_box_words(program, axis.box)}, which is ${direction_words(axis.eye)}`;
}

// The unit vector of a key's axis as the key's button carries it: three numbers, to three
// decimals, with no minus on a zero.
export function vector_text(vector) {
  return vector.map((part) => (Math.abs(part) < 0.0005 ? 0 : part).toFixed(3)).join(' ');
}
