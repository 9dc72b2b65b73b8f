// The world's tree: its shape, by which the page tells whether it may rewrite the words of the
// items it shows or must make them anew, and the order of its pins.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { each_pin, shape_of } from '../../../web/page/tree.mjs';
import { box, label, pin, scene_0, scene_1_hung } from './fixtures.mjs';

test('the shape shows each pin, which is selected, and what hangs on each face', () => {
  const unit = '.(|||||)';
  const big = `.(${[1, 2, 3, 4, 5, 6].map(() => unit).join('|')})`;
  assert.equal(shape_of(scene_0().pins), `${big},.(|||||)`);
  assert.equal(shape_of(scene_0({ selected_slot: 1 }).pins), `${big},*(|||||)`);
  assert.equal(shape_of(scene_1_hung().pins), '.(*(|||||)|||||)');
});

test('worlds that differ in what the tree shows differ in shape', () => {
  const one_box = (selected) => [pin(0, 0, -10, 0, 0, 0, box(5, 5, 5, [[], [], [], [], [], []]), { selected })];
  const pairs = [
    // Scene 2 with its box selected, then scene 3 built: one pin each, the new one not selected.
    ['a new scene\'s one pin, after the last scene\'s one pin was selected',
      one_box(true), [pin(0, 0, -15, 0, 0, 0, label('This is Text'))]],
    ['a label on a face, or none', [pin(0, 0, 0, 0, 0, 0, box(5, 5, 5,
      [[pin(0, 0, 0, 0, 0, 0, label('a'))], [], [], [], [], []]))], one_box(false)],
    ['the same pins, another selected', scene_0({ selected_slot: 0 }).pins, scene_0({ selected_slot: 1 }).pins],
  ];
  for (const [what, a, b] of pairs) assert.notEqual(shape_of(a), shape_of(b), what);
});

test('the tree lists each top-level pin, then the pins on its faces, face by face, depth first', () => {
  const named = (name, faces) => pin(0, 0, 0, 0, 0, 0, faces ? box(1, 1, 1, faces) : label(name), { name });
  const pins = [named('a', [[named('b', [[], [named('c')], [], [], [], []])], [named('d')], [], [], [], []]),
    named('e')];
  const order = [];
  each_pin(pins, (each) => order.push(each.name));
  assert.deepEqual(order, ['a', 'b', 'c', 'd', 'e']);
});
