// Making a task on the page: "Start a task here" marks where it begins, with the selected pin;
// the teacher then moves and turns that pin to the goal, and "Make the task" shows the task's
// link (its start the keys up to the mark, its goal the pin keys pressed since, its question
// the one written beside), with a Copy button, as Copy link has. Any other key since the mark
// makes no task, and the note says so.
import { keys_link, start_keys, task_part } from './link.mjs';
import { max_presses } from './numbers.mjs';
import { is_pin_key } from './records.mjs';
import { state } from './state.mjs';
import { presses_to } from './task.mjs';
import { address_of, copy } from './tools.mjs';
import { grouped } from './words.mjs';

const note = document.getElementById('task-note');
const ask = document.querySelector('[data-task-ask]');
const usable = () => state.running && !state.ended;

document.querySelector('[data-task-start]').addEventListener('click', () => {
  const world = state.world;
  if (!usable()) return;
  if (!world.selected_pin) {
    return (note.textContent = 'No pin is selected: n selects one, and the task is for the pin ' +
      'selected here.');
  }
  state.mark = { start: start_keys(world.scene, world.projection, state.link_keys.keys), keys: '',
    pin: world.selected_pin };
  note.textContent = 'Marked. Now move and turn the selected pin to the goal, write the ' +
    'question, and press Make the task.';
});

document.querySelector('[data-make-task]').addEventListener('click', () => {
  const mark = state.mark;
  if (!usable()) return;
  if (!mark) return (note.textContent = 'Press Start a task here first, with the pin selected.');
  const other = [...new Set(mark.keys)].filter((key) => !is_pin_key(state.program, key));
  if (other.length) {
    return (note.textContent = `Since the mark, keys other than the pin keys were pressed ` +
      `(${other.join(' ')}), so no task was made: press Start a task here again.`);
  }
  const far = presses_to(state.program, mark.pin, state.world.selected_pin).count;
  if (far > max_presses) {
    return (note.textContent = `The goal is ${grouped(far)} presses away, more than the ` +
      `${grouped(max_presses)} that a goal may take, so no task was made.`);
  }
  const link = address_of(keys_link(mark.start) + task_part(mark.keys, ask.value.trim()));
  const anchor = document.createElement('a');
  anchor.dataset.taskLink = '';
  anchor.href = anchor.textContent = link;
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = 'Copy';
  const copied = document.createElement('span');
  button.onclick = () => copy(link, copied, 'Copied.', 'The task\'s link', 'Copy this link: ');
  note.replaceChildren('The task\'s link: ', anchor, ' ', button, ' ', copied);
});
