// A task: how far the goal's pin is from its goal, in presses of the pin keys, and what the
// page says of it. Plain functions of what the program told the page (records.mjs), with no
// page around them; a note is a list of parts, as numbers.mjs makes them.
import { max_presses, presses, stepping_keys } from './numbers.mjs';
import { grouped } from './words.mjs';

export const number_names = ['x', 'y', 'z', 'pitch', 'yaw', 'roll'];

// The fewest presses that take the numbers `from` to `to` (each as a pin has them): for each
// number that differs, its distance over its key's step, rounded to the nearest press, in the
// order x, y, z, pitch, yaw, roll; and the count of them all.
export function presses_to(program, from, to) {
  const numbers = number_names.flatMap((field) => {
    const keys = stepping_keys(program.keys, field);
    const key = to[field] < from[field] ? keys.down : keys.up;
    const count = Math.round((to[field] - from[field]) / key.change);
    return count ? [{ field, count, key }] : [];
  });
  return { count: numbers.reduce((sum, { count }) => sum + count, 0), numbers };
}

// The keys of those presses, in that order.
export function keys_of({ numbers }) {
  return numbers.map(({ count, key }) => key.key.repeat(count)).join('');
}

// How far the goal is: "3 presses away: pitch: 3 presses of t.", or that it is there.
export function far_note(far) {
  if (!far.count) return ['At the goal: all six numbers are within 0.001 of it.'];
  return [`${grouped(far.count)} press${far.count == 1 ? '' : 'es'} away: `, ...far.numbers
    .flatMap(({ field, count, key }, i) => [i ? '; ' : '', `${field}: `, ...presses(count, key)]), '.'];
}

// Why the goal `goal` is refused for the selected pin `from` (undefined while none is), where
// the program says that the keys take it (`reached`, Module.pin_keys's record, or null for too
// many keys): a key that is no pin key, no pin selected where the task starts, or more presses
// away than a number field may take; null where it is not refused.
export function goal_refusal(program, goal, from, reached) {
  if (!from) return 'no pin is selected where the task starts';
  if (reached === null) return 'it is too long';
  if ('refused' in reached) {
    return `it holds “${[...goal][reached.refused]}”, which is not one of the twelve keys that ` +
      'move and turn the selected pin';
  }
  const far = presses_to(program, from, reached).count;
  if (far > max_presses) {
    return `it is ${grouped(far)} presses away, more than the ${grouped(max_presses)} that a ` +
      'goal may take';
  }
  return null;
}
