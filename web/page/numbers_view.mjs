// "The selected pin's numbers": six fields that show the selected pin's position and angles as
// the words do, usable while a pin is selected and the program runs.
import { field_value } from './numbers.mjs';
import { state } from './state.mjs';

export const number_fields = document.querySelectorAll('[data-edit]');

export function show_numbers() {
  const pin = state.world.selected_pin;
  number_fields.forEach((field) => {
    // Written only when it changes: writing it styles the field again even when it stays. Words
    // written after the program has ended (for keys just before its end) leave it unusable.
    const usable = !!pin && !state.ended;
    if (field.disabled == usable) field.disabled = !usable;
    const value = pin ? field_value(pin[field.dataset.edit]) : '';
    if (field.value != value) field.value = value;
  });
}
