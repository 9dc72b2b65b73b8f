// What one call of a placement does to the frame, in words, and its matrix as a table: from the
// call and the model-view matrix after it, as the program records them (records.mjs). Plain
// functions, with no page around them.
import { direction_words } from './axis_words.mjs';
import { number } from './words.mjs';

const letters = 'XYZ';
const signed = (value, letter) => `${value < 0 ? '\u2212' : ''}${letter}`;

// Where the frame's origin stands in the eye's frame: "(−10, 0, −15)".
export function origin_of(matrix) {
  return `(${matrix.slice(12, 15).map(number).join(', ')})`;
}

// Where the frame's axes point once the call is made: "X right, Y towards you, Z down".
function axes_words(matrix) {
  return [0, 1, 2].map((axis) =>
    `${letters[axis]} ${direction_words(matrix.slice(axis * 4, axis * 4 + 3))}`).join(', ');
}

// A translation: "moves the frame 3 along its −Z".
function move_words([x, y, z]) {
  const along = [x, y, z].flatMap((value, axis) =>
    value ? [`${number(Math.abs(value))} along its ${signed(value, letters[axis])}`] : []);
  if (!along.length) return 'leaves the frame where it is (it moves it by 0)';
  return 'moves the frame ' + (along.length < 3 ? along.join(' and ')
    : `${along[0]}, ${along[1]} and ${along[2]}`);
}

// A turn about one of the frame's axes: "turns it 90° about its X: its Y now points where its Z
// pointed". A counter-clockwise turn about X takes Y towards Z, about Y Z towards X, about Z X
// towards Y (clockwise, towards the other's minus); a quarter turn takes one all the way to
// where the other was.
function turn_words([angle, ...axis]) {
  const about = axis.findIndex((part) => part != 0);
  const named = axis.filter((part) => part != 0).length == 1;
  const turns = `turns it ${number(angle)}° about ` + (named
    ? `its ${signed(axis[about], letters[about])}` : `(${axis.map(number).join(', ')})`);
  if (!named) return turns;
  const [first, second] = [letters[(about + 1) % 3], letters[(about + 2) % 3]];
  const quarters = ((angle * Math.sign(axis[about])) % 360 + 360) % 360;
  if (quarters == 0) return `${turns}: a whole number of turns, so its axes point as before`;
  if (quarters == 90) {
    return `${turns}: its ${first} now points where its ${second} pointed, and its ${second} ` +
      `where its \u2212${first} pointed`;
  }
  if (quarters == 180) return `${turns}: its ${first} and ${second} now point the other way`;
  if (quarters == 270) {
    return `${turns}: its ${first} now points where its \u2212${second} pointed, and its ` +
      `${second} where its ${first} pointed`;
  }
  return `${turns}, from its ${first} towards its ${quarters < 180 ? '' : '\u2212'}${second}`;
}

// What the call did to the frame, and where the frame now stands.
export function call_words(call) {
  const did = call.name == 'glTranslatef' ? move_words(call.args) : turn_words(call.args);
  return `This ${did}; its origin is now at ${origin_of(call.matrix)} in the eye's frame, and ` +
    `its axes point ${axes_words(call.matrix)}.`;
}

// The matrix as a table shows it: its four rows, each number rounded as the words round it.
export function matrix_rows(matrix) {
  return [0, 1, 2, 3].map((row) => [0, 1, 2, 3].map((column) => number(matrix[column * 4 + row])));
}
