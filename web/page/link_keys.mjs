// The keys that the link holds after the scene's and the projection's steps (link.mjs): the keys
// since the scene was built that changed the world, with the selected pin's own keys that undo
// one another (a 6 and a 4, a t and a T) left out where the program confirms that the shorter
// keys give its numbers bit for bit, so that a student's edits back and forth keep the link
// short. The steps are floats, so they need not undo one another exactly: from z −0.3, "+++---"
// comes back to −0.29999995. Plain functions, with no page around them.

// The link's keys, `keys`, of which those from `run_from` on are the open run: the selected
// pin's own keys since the last key that was not one of them, begun at the pin's numbers
// `run_start` (null while no run is open: a key that selects, builds a scene, changes the
// projection or hangs a pin ends the run).
export const no_keys = { keys: '', run_from: 0, run_start: null };

const number_names = ['x', 'y', 'z', 'pitch', 'yaw', 'roll'];

const same_numbers = (a, b) => !!a && number_names.every((name) => Object.is(a[name], b[name]));

// `run` followed by `added`, both pin keys, with each added key that undoes the last key left of
// its field taking that key out instead. `keys` is the program's key map (records.mjs). Found
// from the end, so that a key costs little however long the run.
export function cancelled(run, added, keys) {
  const undoes = (key) => Object.values(keys)
    .find((other) => other.field == keys[key].field && other.change == -keys[key].change)?.key;
  let left = run;
  for (const key of added) {
    const undone = undoes(key);
    const last = undone ? Math.max(left.lastIndexOf(key), left.lastIndexOf(undone)) : -1;
    left = last >= 0 && left[last] == undone ? left.slice(0, last) + left.slice(last + 1)
      : left + key;
  }
  return left;
}

// The link's keys after `added`, keys that changed the world and took the selected pin's
// numbers from `before` to `after` (null while none is selected). `program` is the program's
// key map and more (records.mjs); `confirm(numbers, keys)` gives the numbers that the pin keys
// `keys` take `numbers` to, as the program works them out (Module.pin_keys), or null where it
// cannot tell. The grave accent starts the link again; "v" is left out, since the projection's
// steps are counted from the world.
export function add_keys(link, added, { program, before, after, confirm }) {
  if (added == '`') return no_keys;
  if (![...added].every((key) => program.keys[key]?.field)) {
    return { keys: link.keys + (added == 'v' ? '' : added), run_from: 0, run_start: null };
  }
  const open = link.run_start !== null;
  const run_from = open ? link.run_from : link.keys.length;
  const run_start = open ? link.run_start : before;
  const run = link.keys.slice(run_from);
  const shorter = cancelled(run, added, program.keys);
  const confirmed = shorter.length < run.length + added.length &&
    same_numbers(confirm(run_start, shorter), after);
  return { keys: confirmed ? link.keys.slice(0, run_from) + shorter : link.keys + added, run_from,
    run_start };
}
