// What a call did to the frame, as the page says beside it while stepping through the calls, and
// its matrix as a table.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { call_words, matrix_rows } from '../../../web/page/step_words.mjs';

// Column-major, as GL keeps it: the frame's X, Y and Z, then its origin.
const frame = (x, y, z, origin) => [...x, 0, ...y, 0, ...z, 0, ...origin, 1];
const unturned = (origin) => frame([1, 0, 0], [0, 1, 0], [0, 0, 1], origin);
// After glRotatef(90, 1, 0, 0) at (0, 0, -13): Y along the eye's Z, Z along its -Y.
const rolled = frame([1, 0, 0], [0, 0, 1], [0, -1, 0], [0, 0, -13]);
const call = (name, args, matrix = unturned([0, 0, -13])) => ({ name, args, matrix });

test('a move says along which of the frame\'s axes and how far, and where its origin lands', () => {
  assert.equal(call_words(call('glTranslatef', [0, 0, -3])), 'This moves the frame 3 along its −Z; ' +
    'its origin is now at (0, 0, −13) in the eye\'s frame, and its axes point X right, Y up, Z towards you.');
  const moves = [
    [[-10, 0, -15], 'moves the frame 10 along its −X and 15 along its −Z'],
    [[1, 2, 3], 'moves the frame 1 along its X, 2 along its Y and 3 along its Z'],
    [[0, 0, 0], 'leaves the frame where it is (it moves it by 0)'],
  ];
  for (const [args, words] of moves) assert.match(call_words(call('glTranslatef', args)), new RegExp(`^This ${words.replace(/[()]/g, '\\$&')};`));
});

test('a turn says which of the frame\'s axes go where, or which way they turn', () => {
  assert.equal(call_words(call('glRotatef', [90, 1, 0, 0], rolled)), 'This turns it 90° about its X: its Y ' +
    'now points where its Z pointed, and its Z where its −Y pointed; its origin is now at (0, 0, −13) ' +
    'in the eye\'s frame, and its axes point X right, Y towards you, Z down.');
  const turns = [
    [[-90, 0, 1, 0], 'turns it −90° about its Y: its Z now points where its −X pointed, and its X where its Z pointed'],
    [[90, 0, -1, 0], 'turns it 90° about its −Y: its Z now points where its −X pointed, and its X where its Z pointed'],
    [[180, 0, 0, 1], 'turns it 180° about its Z: its X and Y now point the other way'],
    [[450, 1, 0, 0], 'turns it 450° about its X: its Y now points where its Z pointed, and its Z where its −Y pointed'],
    [[30, 0, 1, 0], 'turns it 30° about its Y, from its Z towards its X'],
    [[-30, 1, 0, 0], 'turns it −30° about its X, from its Y towards its −Z'],
    [[360, 0, 0, 1], 'turns it 360° about its Z: a whole number of turns, so its axes point as before'],
    [[0, 1, 0, 0], 'turns it 0° about its X: a whole number of turns, so its axes point as before'],
  ];
  for (const [args, words] of turns) {
    const said = call_words(call('glRotatef', args));
    assert.equal(said.slice(0, said.indexOf(';')), `This ${words}`, String(args));
  }
});

test('a matrix\'s table has its rows, each number as the words round it', () => {
  assert.deepEqual(matrix_rows(frame([0.8660254, 0.5, 0], [-0.5, 0.8660254, 0], [0, 0, 1], [-10, 0, -15.000001])), [
    ['0.87', '−0.5', '0', '−10'], ['0.5', '0.87', '0', '0'], ['0', '0', '1', '−15'], ['0', '0', '0', '1']]);
});
