// What the pin keys say they do: the axis that each really moves or turns the selected pin's gel
// along or about, and where it points now, from the axes that the program records.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { box_names, direction_words, key_axis_words, vector_text } from '../../../web/page/axis_words.mjs';
import { placement_of, program } from './fixtures.mjs';

test('a direction in words: the one axis it lies along, or its parts strongest first', () => {
  const cases = [
    [[1, 0, 0], 'right'],
    [[0, 0, -1], 'away from you'],
    [[0.999, 0.04, 0], 'right'],
    [[0.5, -0.866, 0], 'down and right'],
    [[-0.5, 0, 0.866], 'towards you and left'],
    [[0.96, 0.28, 0], 'right and a little up'],
    [[0.577, -0.577, 0.577], 'right, down and towards you'],
  ];
  for (const [vector, words] of cases) assert.equal(direction_words(vector), words, String(vector));
  assert.equal(direction_words([0, -0.8, -0.6], box_names(program)), 'bottom and back');
  assert.equal(vector_text([-0.00001, 0.8660254, -1]), '0.000 0.866 -1.000');
});

// Scene 0's turned box (roll 90, pitch 30, yaw 30): at the top level, and hung by "c" on face 1
// of the unturned big box, whose X, Y and Z face 1 lays along the box's -X, -Z and -Y.
const half_root_3 = Math.sqrt(3) / 2;
const at_top = placement_of({ roll: 90, pitch: 30, yaw: 30, eye: { x: [1, 0, 0], y: [0, 1, 0],
  z: [0, 0, 1], roll: [1, 0, 0], pitch: [0, 0, 1], yaw: [0.5, -half_root_3, 0] } });
const hung_axes = { x: [-1, 0, 0], y: [0, 0, -1], z: [0, -1, 0], roll: [-1, 0, 0], pitch: [0, -1, 0],
  yaw: [-0.5, 0, half_root_3] };
const hung = placement_of({ roll: 90, pitch: 30, yaw: 30, eye: hung_axes, box: hung_axes, face: 1 });
// An unrolled pin: its pitch turns about Y as it is; with roll 180 and pitch 180, Z is where it was.
const plain = placement_of({ roll: 360, pitch: 180, eye: { x: [1, 0, 0], y: [0, 1, 0], z: [0, 0, 1],
  roll: [1, 0, 0], pitch: [0, 1, 0], yaw: [0, 0, 1] } });

test('each pin key names its axis and where the turns before it have left it', () => {
  const cases = [
    [at_top, 'r', 'roll 2.5° about its X, which points right'],
    [at_top, 'R', 'roll back 2.5° about its X, which points right'],
    [at_top, 't', 'pitch 2.5° about its Y, which its roll of 90° has turned to point towards you'],
    [at_top, 'y', 'yaw 2.5° about its Z, which its roll of 90° and pitch of 30° have turned to point down and right'],
    [at_top, '8', 'move 0.5 along the eye\'s +Y: up'],
    [at_top, '-', 'move 0.5 along the eye\'s −Z: away from you'],
    [hung, '8', 'move 0.5 along face 1\'s +Y: towards the box\'s back, which is away from you'],
    [hung, '+', 'move 0.5 along face 1\'s +Z: towards the box\'s bottom, which is down'],
    [hung, 't', 'pitch 2.5° about its Y, which its roll of 90° has turned to point down (towards the box\'s bottom)'],
    [hung, 'y', 'yaw 2.5° about its Z, which its roll of 90° and pitch of 30° have turned to point towards you and left (towards the box\'s front and left)'],
    [plain, 't', 'pitch 2.5° about its Y, which points up'],
    [plain, 'y', 'yaw 2.5° about its Z, which points towards you'],
  ];
  for (const [placement, key, words] of cases) {
    assert.equal(key_axis_words(program, program.keys[key], placement), words, key);
  }
});

test('while no pin is selected, and for keys that step nothing, the key map\'s words', () => {
  const none = { path: [], parts: [], axes: [] };
  assert.equal(key_axis_words(program, program.keys.t, none), program.keys.t.words);
  assert.equal(key_axis_words(program, program.keys.n, at_top), program.keys.n.words);
});
