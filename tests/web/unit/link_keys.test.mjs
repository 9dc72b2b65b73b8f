// The keys that the link holds: the selected pin's keys that undo one another are left out
// where the program's confirmation (stubbed here) says the numbers stay the same bit for bit,
// and only within a run of the selected pin's own keys.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { add_keys, cancelled, no_keys } from '../../../web/page/link_keys.mjs';
import { program } from './fixtures.mjs';

test('a pin key that undoes the last key left of its field takes it out, whatever other fields\' keys stand between', () => {
  const cases = [
    ['', '64', ''],
    ['6', '4', ''],
    ['68', '4', '8'],
    ['6+8', '42-', ''],
    ['6', '8', '68'],
    ['66', '4', '6'],
    ['4', '4', '44'],
    ['rr', 'RRR', 'R'],
    ['tyT', 'Y', 'tT'], // a t and a T that the program did not confirm stay
    ['64', '6', '6'], // the 4 is the last x key left
    ['6'.repeat(1000), '4'.repeat(1000), ''],
    ['8'.repeat(1000), '4'.repeat(1000), '8'.repeat(1000) + '4'.repeat(1000)],
  ];
  for (const [run, added, left] of cases) assert.equal(cancelled(run, added, program.keys), left, `${run} ${added}`);
});

// The program's steps as the stub works them out: the sum in double, kept as a float.
const fields = ['x', 'y', 'z', 'pitch', 'yaw', 'roll'];
function stepped(numbers, keys) {
  const after = { ...numbers };
  for (const key of keys) {
    const { field, change } = program.keys[key];
    if (!field) return { refused: keys.indexOf(key) };
    after[field] = Math.fround(after[field] + change);
  }
  return after;
}

// The link's keys after each batch of `batches`, typed on a selected pin at `start`; the
// grave accent and the other keys leave its numbers as they are, as far as the link is
// concerned. `confirm` is the program's confirmation, which each call notes in `asked`.
function typed(batches, start, confirm = stepped) {
  let numbers = start;
  let link = no_keys;
  const asked = [];
  for (const batch of batches) {
    const before = numbers;
    if (program.keys[batch[0]].field) numbers = stepped(numbers, batch);
    link = add_keys(link, batch, { program, before, after: numbers, confirm: (from, keys) => {
      asked.push([from, keys]);
      return confirm(from, keys);
    } });
  }
  return { keys: link.keys, asked };
}
const at = (x, y, z, pitch, yaw, roll) =>
  Object.fromEntries(fields.map((field, i) => [field, Math.fround([x, y, z, pitch, yaw, roll][i])]));
const scene_0_big_box = at(0, 0, -10, 0, 0, 0);

test('keys that undo one another leave the link once the program confirms the same numbers', () => {
  const cases = [
    ['n', '6', '8', '4'], 'n8',
    ['n', '6', 't', 'T', '4', '+'], 'n+',
    ['n', '6', '`', 'n', '6', '4'], 'n', // the grave accent starts the link again
    ['n', '6', 's', '4'], 'n6s4', // s ends the run: its keys cannot meet those after it
    ['n', '6', 'v', '4'], 'n64', // and so does v, which the link counts from the world
    ['n', '6', 'c', 'n', '4'], 'n6cn4',
  ];
  for (let i = 0; i < cases.length; i += 2) {
    assert.equal(typed(cases[i], scene_0_big_box).keys, cases[i + 1], cases[i].join(' '));
  }
});

test('the program is asked from the numbers where the run began, and only when keys were left out', () => {
  const { asked } = typed(['n', '6', 's', '8', '8', '2'], scene_0_big_box);
  assert.deepEqual(asked, [[at(0.5, 0, -10, 0, 0, 0), '8']]);
});

test('where the floats do not come back, the keys stay: from z −0.3, +++--- ends at −0.29999995', () => {
  const hung_unit_box = at(0, 0, -0.3, 0, 0, 0);
  assert.equal(stepped(hung_unit_box, '+++---').z, -0.2999999523162842);
  assert.equal(typed(['n', ...'++--'], hung_unit_box).keys, 'n');
  assert.equal(typed(['n', ...'+++---'], hung_unit_box).keys, 'n+++---');
  // Keys that do undo one another after such a run still go.
  assert.equal(typed(['n', ...'+++---', '6', '4', '-', '+'], hung_unit_box).keys, 'n+++---');
  // A confirmation that refuses, cannot tell, or gives other numbers keeps every key.
  for (const confirm of [() => ({ refused: 0 }), () => null, (from, keys) => ({ ...stepped(from, keys), yaw: -0 })]) {
    assert.equal(typed(['n', '6', '4'], scene_0_big_box, confirm).keys, 'n64');
  }
});

test('ten 1,000-press edits back and forth leave the link as short as the first', () => {
  const edits = Array.from({ length: 10 }, (_, i) => (i % 2 ? '4' : '6').repeat(1000));
  assert.equal(typed(['n', ...edits], scene_0_big_box).keys, 'n');
  assert.equal(typed(['n', ...edits, '6'.repeat(1000)], scene_0_big_box).keys, 'n' + '6'.repeat(1000));
});
