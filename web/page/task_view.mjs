// The task of the link that the page was opened with (link.mjs), all in plain text: its
// question, never as markup; its goal in words, which the program draws over the picture; how
// far the goal's pin is (data-presses) and whether it is there (data-arrived, said in a live
// region each time it arrives); which pin it is for and how to get back to it while that pin is
// not selected or not in the world; or why its goal is refused. Each line is written only when
// its words change. While it is open, the page's link keeps its goal, from where the link's
// keys leave the pin, and its question.
import { keys_link, task_part } from './link.mjs';
import { state } from './state.mjs';
import { far_note, goal_refusal, keys_of, presses_to } from './task.mjs';
import { pin_words } from './words.mjs';

const section = document.querySelector('[data-task]');
const [question, goal_line, far_line, arrival] = section.querySelectorAll('p');
const write = (line, text) => line.textContent != text && (line.textContent = text);

// Opens `task` (read_task) once the program has followed `start`, the link's keys before it.
export function open_task(task, start) {
  section.hidden = false;
  question.textContent = task.ask ?? '';
  const world = state.world;
  const pin = world.selected_pin;
  const why = task.refused ||
    goal_refusal(state.program, task.goal, pin, pin && Module.pin_keys(pin, task.goal));
  if (why) {
    goal_line.textContent = `This task's goal is refused: ${why}.`;
    return;
  }
  Module.set_goal(task.goal);
  state.task = { ...task, start, pin, scene: world.scene, slot: world.slot,
    hung: !world.pins.some((top) => top.selected), arrived: false };
}

// The task's words, once the world has been read again.
export function show_task() {
  const task = state.task;
  if (!task) return;
  const { goal, pin, arrived } = Module.read_record(Module._ostrel_goal).record;
  task.far = pin && presses_to(state.program, pin, goal);
  task.selected = pin?.selected;
  // The program draws the goal while its pin is in the world and not there.
  write(goal_line, `The goal${pin && !arrived ? ', drawn in dark grey edges' : ''}: ` +
    `${pin_words({ ...(pin ?? task.pin), ...goal })}.`);
  const whose = `This task is for the pin of slot ${task.slot}${task.hung ? ', hung by c,' : ''} ` +
    `in scene ${task.scene}, `;
  const back = `. To get back, open the task's link again: from the start, its keys ${task.start} ` +
    'select it.';
  write(far_line, pin ? far_note(task.far).map((part) => part.key ?? part).join('') +
    (pin.selected ? '' : ` ${whose}which is not selected${back}`) : `${whose}which is not in the world now${back}`);
  if (!pin) delete section.dataset.presses;
  else if (section.dataset.presses != task.far.count) section.dataset.presses = task.far.count;
  section.toggleAttribute('data-arrived', arrived);
  if (arrived != task.arrived) arrival.textContent = arrived ? 'Arrived: the pin is at the goal.' : '';
  task.arrived = arrived;
}

// The page's link `link` (link_of) while a task is open: with the goal from where its keys
// leave the goal's pin, while that is the selected pin; else the task's own link.
export function with_task(link) {
  const task = state.task;
  if (!task || link === null) return link;
  return task.selected ? (link || '#keys=') + task_part(keys_of(task.far), task.ask)
    : keys_link(task.start) + task_part(task.goal, task.ask);
}
