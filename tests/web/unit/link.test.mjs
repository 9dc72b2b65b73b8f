// The link to what is on the screen: made from the keys, read back, and written no more often
// than the browsers allow.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { link_of, max_keys, read_link, throttled } from '../../../web/page/link.mjs';

const keys = new Set('nNprRtTyYscv8246+-`');
const read = (hash) => read_link(hash, (key) => keys.has(key), (id) => id == 'keys');

test('the link holds the scene\'s and the projection\'s steps, then the keys since the scene was built', () => {
  assert.equal(link_of(0, 0, ''), '');
  assert.equal(link_of(0, 0, 'n+t'), '#keys=n+t');
  assert.equal(link_of(2, 1, 'nc'), '#keys=%60%60vnc');
  assert.equal(link_of(1, 0, ''), '#keys=%60');
});

test('a link that the page makes is read back as the keys that made it, up to the limit of 10,000 keys', () => {
  assert.equal(max_keys, 10000);
  for (const [scene, projection] of [[0, 0], [4, 2]]) {
    const at_limit = 'n+'.repeat(5000).slice(scene + projection);
    const link = link_of(scene, projection, at_limit);
    assert.equal(read(link).keys, '`'.repeat(scene) + 'v'.repeat(projection) + at_limit);
    assert.equal(link_of(scene, projection, at_limit + '+'), null, 'one key more is no link');
  }
});

test('a fragment that cannot be followed is refused, saying why; one that is no link is left alone; one with q is followed up to it', () => {
  const cases = [
    ['', { keys: '' }],
    ['#', { keys: '' }],
    ['#keys', { keys: '' }], // the id of an element of the page
    ['#keys=', { keys: '' }],
    ['#keys=nn4RY', { keys: 'nn4RY' }],
    ['#keys=%60vv%2B', { keys: '`vv+' }],
    // A link never ends the program: it is followed up to its q.
    ['#keys=nq', { keys: 'n', after_q: '' }],
    ['#keys=n6q66x%E0%A4%A0', { keys: 'n6', after_q: '66x\u0920' }],
    ['#keys=xq', { refused: 'it holds a character that is not one of the keys' }],
    ['#keys=nx', { refused: 'it holds a character that is not one of the keys' }],
    ['#keys=n%E0%A4%A', { refused: 'it is not well formed' }],
    ['#scene=4', { refused: 'it does not hold keys' }],
    [`#keys=${'n'.repeat(10_000)}`, { keys: 'n'.repeat(10_000) }],
    [`#keys=${'n'.repeat(10_001)}`, { refused: 'it holds more than 10,000 keys' }],
    [`#keys=${'%60'.repeat(10_000)}`, { keys: '`'.repeat(10_000) }],
    [`#keys=${'%60'.repeat(10_000)}n`, { refused: 'it is too long' }],
  ];
  for (const [hash, expected] of cases) assert.deepEqual(read(hash), expected, hash.slice(0, 40));
});

test('the writer writes at once, then at most once an interval, the last call always, with one timer at a time', () => {
  let time = 0;
  const timers = [];
  const clock = { now: () => time, later: (run, wait) => timers.push({ run, at: time + wait }) };
  const writes = [];
  const marks = [];
  let value = 0;
  const write = throttled(() => writes.push([time, value]), 200, (waiting) => marks.push([time, waiting]), clock);
  const at = (when, next) => {
    time = when;
    value = next;
    write();
  };
  const run_timers = (until) => {
    for (let timer; (timer = timers[0]) && timer.at <= until; timers.shift()) {
      time = timer.at;
      timer.run();
    }
  };
  at(0, 1);
  at(50, 2);
  at(120, 3);
  assert.equal(timers.length, 1, 'one timer for the calls within the interval');
  run_timers(1000);
  at(1000, 4);
  at(1300, 5);
  assert.deepEqual(writes, [[0, 1], [200, 3], [1000, 4], [1300, 5]]);
  assert.deepEqual(marks, [[0, false], [50, true], [200, false], [1000, false], [1300, false]]);
});
