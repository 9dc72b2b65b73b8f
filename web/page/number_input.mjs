// Numbers typed for the selected pin (numbers.mjs): a value committed in a field becomes the
// key presses that reach it from where the pin is, sent as typed keys are, all at once, and the
// world read and the words written once at the end, so that the picture, the words and the link
// are those of the keys; with a note of what was pressed, or why nothing was. The page reads
// the typed text itself (numbers.mjs). ArrowUp and ArrowDown send one key.
import { nodes_of } from './dom.mjs';
import { field_value, number_note, plan_number, reading_note, stepping_keys, typed_number } from './numbers.mjs';
import { number_fields } from './numbers_view.mjs';
import { state } from './state.mjs';
import { read_records, send_keys } from './update.mjs';

const note = document.getElementById('number-note');

// The selected pin, while its numbers can be changed, as the program holds it now.
function changeable() {
  if (!state.running || state.ended) return null;
  read_records();
  return state.world.selected_pin;
}

function try_number(field) {
  const pin = changeable();
  if (!pin) return;
  const name = field.dataset.edit;
  const from = pin[name];
  const wanted = typed_number(field.value);
  const reading = reading_note(field.value, wanted);
  const plan = plan_number(name, from, wanted, stepping_keys(state.program.keys, name));
  if (plan.refused) {
    note.replaceChildren(...nodes_of([...reading, ...plan.refused]));
    field.value = field_value(from);
    return;
  }
  if (plan.count > 0) send_keys(plan.key.key.repeat(plan.count));
  const reached = state.world.selected_pin[name];
  field.value = field_value(reached);
  note.replaceChildren(...nodes_of([...reading, ...number_note(name, from, wanted, reached, plan)]));
}

number_fields.forEach((field) => {
  field.addEventListener('change', () => try_number(field));
  field.addEventListener('keydown', (event) => {
    if (event.key != 'ArrowUp' && event.key != 'ArrowDown') return;
    event.preventDefault();
    if (!changeable()) return;
    const keys = stepping_keys(state.program.keys, field.dataset.edit);
    note.textContent = '';
    send_keys(keys[event.key == 'ArrowUp' ? 'up' : 'down'].key);
  });
});
