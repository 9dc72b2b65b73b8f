// A task: how far its pin is from the goal in presses, what the page says of it, why a goal is
// refused, and its parts of the link, written and read back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { read_link, task_part } from '../../../web/page/link.mjs';
import { far_note, goal_refusal, keys_of, presses_to } from '../../../web/page/task.mjs';
import { pin, program } from './fixtures.mjs';

const f = Math.fround;
const text = (parts) => parts.map((part) => (typeof part == 'string' ? part : `[${part.key}]`)).join('');
const numbers = (x, y, z, pitch, yaw, roll) => pin(x, y, z, pitch, yaw, roll, {});
// Scene 0's turned box.
const turned = numbers(-10, 0, -15, 30, 30, 90);

test('the presses to the goal: each number\'s distance over its step, rounded to the nearest press, and their sum', () => {
  const cases = [
    ['at the goal', turned, turned, 0, 'At the goal: all six numbers are within 0.001 of it.', ''],
    ['three turns', turned, numbers(-10, 0, -15, 37.5, 30, 90), 3, '3 presses away: pitch: 3 presses of [t].', 'ttt'],
    ['back and along every field, in the order x, y, z, pitch, yaw, roll', turned, numbers(-9, -0.5, -16.5, 27.5, 32.5, 87.5), 9,
      '9 presses away: x: 2 presses of [6]; y: 1 press of [2]; z: 3 presses of [-]; pitch: 1 press of [T]; yaw: 1 press of [y]; roll: 1 press of [R].', '662---TyR'],
    // From scene 1's unit box at z −0.3, "+++" in floats is 1.2000000476837158, not 1.2.
    ['a float a little off the step', numbers(0, 0, -0.3, 0, 0, 0), numbers(0, 0, f(f(f(-0.3 + 0.5) + 0.5) + 0.5), 0, 0, 0), 3,
      '3 presses away: z: 3 presses of [+].', '+++'],
    ['far', turned, numbers(490, 0, -15, 30, 30, 90), 1000, '1,000 presses away: x: 1,000 presses of [6].', '6'.repeat(1000)],
  ];
  for (const [what, from, to, count, note, keys] of cases) {
    const far = presses_to(program, from, to);
    assert.equal(far.count, count, what);
    assert.equal(text(far_note(far)), note, what);
    assert.equal(keys_of(far), keys, what);
  }
});

test('a goal is refused for a key that is no pin key, no pin selected, too many keys, or more than 1,000 presses away', () => {
  const at = (x) => numbers(x, 0, -15, 30, 30, 90);
  const cases = [
    ['ttt', turned, at(-10), null],
    ['6'.repeat(1000), turned, at(490), null],
    ['6'.repeat(1001), turned, at(490.5), 'it is 1,001 presses away, more than the 1,000 that a goal may take'],
    // Back and forth: the keys count for nothing, only the distance.
    ['64'.repeat(2000), turned, at(-10), null],
    ['ttc', turned, { refused: 2 }, 'it holds “c”, which is not one of the twelve keys that move and turn the selected pin'],
    ['\u0920q', turned, { refused: 0 }, 'it holds “\u0920”, which is not one of the twelve keys that move and turn the selected pin'],
    ['t', undefined, undefined, 'no pin is selected where the task starts'],
    ['t', turned, null, 'it is too long'],
  ];
  for (const [goal, from, reached, why] of cases) {
    assert.equal(goal_refusal(program, goal, from, reached), why, goal.slice(0, 20));
  }
});

test('a task\'s goal and question are percent-escaped in the link and read back as written, & # % + and markup too', () => {
  const keys = new Set('nNprRtTyYscv8246+-`');
  const read = (hash) => read_link(hash, (key) => keys.has(key), () => false);
  for (const [goal, ask] of [['66+y', 'Turn it so that its top faces you & then 50% + #2 <b>back</b>'], ['', ''], ['ttt', undefined]]) {
    const link = '#keys=%60%60n' + task_part(goal, ask);
    assert.doesNotMatch(link.slice(13), /[#+<> ]|&(?!goal=|ask=)|%(?![0-9A-F]{2})/, link);
    assert.deepEqual(read(link), { keys: '``n', task: { goal, ...(ask ? { ask } : {}) } }, link);
  }
  const cases = [
    ['#keys=n&goal=66%2By', { keys: 'n', task: { goal: '66+y' } }],
    ['#keys=n&goal=66+y&ask=a%26b', { keys: 'n', task: { goal: '66+y', ask: 'a&b' } }],
    // A goal refused leaves the keys followed.
    ['#keys=n&goal=6%ZZ', { keys: 'n', task: { refused: 'it is not well formed' } }],
    ['#keys=n&goal=6&ask=%E0%A4', { keys: 'n', task: { refused: 'its question is not well formed' } }],
    ['#keys=n&ask=Where%3F', { keys: 'n', task: { ask: 'Where?', refused: 'the link gives no goal' } }],
    [`#keys=n&goal=${'t'.repeat(10_001)}`, { keys: 'n', task: { refused: 'it holds more than 10,000 keys' } }],
    ['#keys=n&goal=t&goal=T', { keys: 'n', task: { refused: 'the link\'s parts after its keys are not goal= and ask=' } }],
    ['#keys=n&scene=2', { keys: 'n', task: { refused: 'the link\'s parts after its keys are not goal= and ask=' } }],
    ['#keys=nq6&goal=t', { keys: 'n', after_q: '6', task: { goal: 't' } }],
    // The keys themselves are read as before: a link that cannot be followed is refused whole.
    ['#keys=nx&goal=t', { refused: 'it holds a character that is not one of the keys' }],
  ];
  for (const [hash, expected] of cases) assert.deepEqual(read(hash), expected, hash.slice(0, 40));
});
