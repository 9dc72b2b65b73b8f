// The link to what is on the screen, "#keys=…" (the grave accent written %60): the keys that
// lead there from the start, read back when the page is opened with it, and a writer that
// keeps within the browsers' limits on how often the address may change. Plain functions,
// with no page around them.
import { grouped } from './words.mjs';

// A link holds at most this many keys.
export const max_keys = 10000;

// The link of the keys that lead to scene `scene` in projection `projection` and then take
// `steps` (the keys since the scene was built that changed the world): the scene's and the
// projection's steps first, since building a scene keeps the projection and forgets what came
// before it. Empty for the page as it starts; null where it would hold more keys than a link
// may, which could not be followed.
export function link_of(scene, projection, steps) {
  const keys = start_keys(scene, projection, steps);
  if (keys.length > max_keys) return null;
  return keys ? keys_link(keys) : '';
}

// The keys that lead to scene `scene` in projection `projection` and then take `steps`.
export const start_keys = (scene, projection, steps) =>
  '`'.repeat(scene) + 'v'.repeat(projection) + steps;

// The link that replays `keys`.
export const keys_link = (keys) => '#keys=' + keys.replace(/`/g, '%60');

// The keys of the fragment `hash` that the page was opened with: { keys }, with no keys for a
// fragment that is empty or names an element of the page (`names_element`); or { refused: why }
// when it cannot be followed. A link never ends the program: one that holds "q" is followed up
// to it, with `after_q` what it left out after the "q" ('' for nothing). `is_key` tells a key
// that a link may hold. A task's link has its goal and question after the keys (`task`,
// read_task).
export function read_link(hash, is_key, names_element) {
  if (hash.length <= 1 || names_element(hash.slice(1))) return { keys: '' };
  const [first, ...rest] = hash.slice(1).split('&');
  if (first.length > 3 * max_keys + 5) return { refused: 'it is too long' };
  if (first.slice(0, 5) != 'keys=') return { refused: 'it does not hold keys' };
  const keys = unescaped(first.slice(5));
  if (keys === null) return { refused: 'it is not well formed' };
  const q = keys.indexOf('q');
  const followed = q < 0 ? keys : keys.slice(0, q);
  if (followed.length > max_keys) return { refused: `it holds more than ${grouped(max_keys)} keys` };
  for (const key of followed) {
    if (!is_key(key)) return { refused: 'it holds a character that is not one of the keys' };
  }
  const read = q < 0 ? { keys } : { keys: followed, after_q: keys.slice(q + 1) };
  if (rest.length) read.task = read_task(rest);
  return read;
}

function unescaped(text) {
  try {
    return decodeURIComponent(text);
  } catch (error) {
    return null;
  }
}

// A task's parts of a link, after its keys: "goal=" the pin keys that take the selected pin to
// the goal, "ask=" the question, each percent-escaped. { goal, ask }, the ask left out where
// there is none; or { refused: why the goal is refused, ask } where the goal cannot be read.
export function read_task(parts) {
  const task = {};
  for (const part of parts) {
    const [name, value] = part.split(/=(.*)/s);
    if (!['goal', 'ask'].includes(name) || name in task || value === undefined) {
      return { refused: 'the link\'s parts after its keys are not goal= and ask=' };
    }
    task[name] = unescaped(value);
  }
  const { goal, ask } = task;
  const refused = (why) => (ask === undefined ? { refused: why } : { ask, refused: why });
  if (ask === null) return { refused: 'its question is not well formed' };
  if (goal === undefined) return refused('the link gives no goal');
  if (goal === null) return refused('it is not well formed');
  if (goal.length > max_keys) return refused(`it holds more than ${grouped(max_keys)} keys`);
  return task;
}

// A task's parts of a link, as read_task reads them back: &, #, % and + escaped, with the rest
// that a link may not hold bare.
export function task_part(goal, ask) {
  return '&goal=' + encodeURIComponent(goal) + (ask ? '&ask=' + encodeURIComponent(ask) : '');
}

// A writer that calls `write` at once, or, within `interval` ms of its last call, once that time
// is over: one timer, none while idle. `waiting(true)` is called when a write waits, and
// `waiting(false)` just before it is made. `clock` gives the time and the timer.
export function throttled(write, interval, waiting,
  clock = { now: () => performance.now(), later: (run, wait) => setTimeout(run, wait) }) {
  let last = -Infinity;
  let timer = false;
  const run = () => {
    timer = false;
    waiting(false);
    last = clock.now();
    write();
  };
  return () => {
    if (timer) return;
    const wait = last + interval - clock.now();
    if (wait <= 0) return run();
    timer = true;
    waiting(true);
    clock.later(run, wait);
  };
}
