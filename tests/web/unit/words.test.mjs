// The placement in words: the faces and projections as the program names them, the gels and
// pins, where the selected pin hangs, the parts of its placement and the keys' words on a face.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { face_words, key_words, part_words, picture_words, pin_words, scene_words, selected_words } from '../../../web/page/words.mjs';
import { box, label, pin, program, scene_0, scene_1_hung } from './fixtures.mjs';

test('every face and every projection in words, as the program names them', () => {
  assert.deepEqual([1, 2, 3, 4, 5, 6].map((face) => face_words(program, face)), ['face 1 (top)',
    'face 2 (front)', 'face 3 (bottom)', 'face 4 (back)', 'face 5 (left)', 'face 6 (right)']);
  assert.deepEqual([0, 1, 2].map((projection) => scene_words(program, { scene: 3, projection })), [
    'Scene 3, projection 0 (perspective).', 'Scene 3, projection 1 (orthographic).',
    'Scene 3, projection 2 (perspective from 10 units away).']);
});

test('a pin in words: its gel, its position and its angles, rounded, with a reader\'s minus', () => {
  assert.equal(pin_words(pin(-10, 0, -14.5, 32.5, 30, 90, box(2, 2, 2))),
    'box 2 × 2 × 2 at x −10, y 0, z −14.5; pitch 32.5, yaw 30, roll 90');
  assert.equal(pin_words(pin(0, -5.1, 1, 180, 0, -90, label('This is Text'))),
    'label “This is Text” at x 0, y −5.1, z 1; pitch 180, yaw 0, roll −90');
  assert.equal(pin_words(pin(0, 0, -0.3, 1 / 3, -0.001, 0, box(1, 1, 1))),
    'box 1 × 1 × 1 at x 0, y 0, z −0.3; pitch 0.33, yaw 0, roll 0');
});

test('the selected pin in words: at the top level, hung on a face, or none', () => {
  assert.equal(selected_words(program, scene_0()), 'Selected: none.');
  assert.equal(selected_words(program, scene_0({ selected_slot: 1 })),
    'Selected: slot 1: box 2 × 2 × 2 at x −10, y 0, z −15; pitch 30, yaw 30, roll 90.');
  assert.equal(selected_words(program, scene_1_hung()), 'Selected: slot 1, now on face 1 (top) of ' +
    'the box of slot 0: box 1 × 1 × 1 at x 0, y 0, z −0.3; pitch 0, yaw 0, roll 0.');
  assert.equal(picture_words(program, scene_0()), 'Scene 0, projection 0 (perspective). At the ' +
    'top level: box 3 × 3 × 3 with 6 pins on its faces; box 2 × 2 × 2.');
  assert.equal(picture_words(program, { ...scene_0(), pins: [] }),
    'Scene 0, projection 0 (perspective). Nothing.');
});

test('each part of a hung pin\'s placement says what it places', () => {
  const world = scene_1_hung();
  const path = [{ ...world.pins[0], face: 0 }, { ...world.selected_pin, face: 1 }];
  const parts = [['pin', 0], ['face frame', 1], ['width shift', 1], ['pin', 1]]
    .map(([part, at]) => part_words(program, world, { part, pin: at }, path));
  assert.deepEqual(parts, [
    'The pin of slot 0, which places the box 3 × 3 × 3:',
    'The frame of face 1 (top) of the box 3 × 3 × 3:',
    'The width shift, back over the face by the width of the box 1 × 1 × 1:',
    'The selected pin (slot 1, now on face 1 of that box), which places the box 1 × 1 × 1:',
  ]);
});

test('on a face, the pin keys say the face\'s frame; other keys, and every key at the top level, as the key map says', () => {
  const cases = [
    ['8', 1, 'move the selected pin 0.5 along +Y in the frame of face 1 (top) of its box'],
    ['2', 4, 'move the selected pin 0.5 along −Y in the frame of face 4 (back) of its box'],
    ['-', 6, 'move the selected pin 0.5 along −Z in the frame of face 6 (right) of its box'],
    ['R', 1, 'roll the selected pin back 2.5 degrees about X in the frame of face 1 (top) of its box'],
    ['8', 0, 'move the selected pin up by 0.5'],
    ['n', 1, 'select the next top-level pin'],
  ];
  for (const [key, face, words] of cases) assert.equal(key_words(program, program.keys[key], face), words);
});
