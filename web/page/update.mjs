// After a key, or a batch of keys: the program tells at once whether the world changed (its
// version); where it changed, the placements are read again at once, which with the version is
// what the link, the state line and the calls' marks need to know of this key in particular
// (also which gels "s" passed along); a key ends the stepping through the calls, and one that
// changes which pins hang where brings the calls back to the selected pin's; the rest is read
// and written after the frame that shows the key (after_frame.mjs): the world's record, then
// the words, the tree, the calls and their matrices, the numbers, the keys' words and the link.
// The state line, a live region, thus changes at most once a frame: once for each key that
// changes what it says when keys come one at a time, once for the burst when several come
// within one frame.
import { write_link } from './address.mjs';
import { after_frame } from './after_frame.mjs';
import { show_code } from './code_view.mjs';
import { show_key_words } from './key_words.mjs';
import { link_of, max_keys } from './link.mjs';
import { add_keys } from './link_keys.mjs';
import { show_matrices } from './matrices_view.mjs';
import { show_numbers } from './numbers_view.mjs';
import { show_overlay } from './overlay.mjs';
import { is_pin_key, read_placement, read_world } from './records.mjs';
import { state } from './state.mjs';
import { show_state } from './state_line.mjs';
import { end_stepping } from './stepping.mjs';
import { show_task, with_task } from './task_view.mjs';
import { shape_of } from './tree.mjs';
import { show_world } from './tree_view.mjs';
import { grouped, no_selection_words, passed_words } from './words.mjs';

const link_note = document.getElementById('link-note');
let placement_version = null;
let placement_inspected = null;

// The world, read again where it has changed since it was read.
export function read_records() {
  const version = Module._ostrel_world_version();
  if (state.world && state.world.version === version) return;
  state.world = { ...read_world(Module, state.world), version };
}

// The selected pin's placement, and that of the pin whose calls are shown, read again when a
// key has changed the world or that pin has changed.
export function read_placement_now() {
  if (placement_version === state.world_version && placement_inspected === state.inspected) return;
  placement_version = state.world_version;
  placement_inspected = state.inspected;
  state.selected_placement = read_placement(Module, -1);
  state.placement = state.inspected === null ? state.selected_placement
    : read_placement(Module, state.inspected);
}

// The selected pin as its placement ends, on its way down from the top level (the same numbers
// as in the world's record, which a key's frame does not read); null while none is selected.
function selected_pin_of(placement) {
  return placement.path.length ? placement.path[placement.path.length - 1] : null;
}

// Everything beside the picture, from the world as it is now: the placement in words, the state
// line, the placement as code with its matrices, the keys' words and the numbers.
export function show_all() {
  read_records();
  show_task();
  show_world();
  show_state();
  show_code();
  show_matrices();
  show_key_words();
  show_numbers();
}

// The link, made from the keys that led here; a new link clears the note on the old one, and
// so does a link that leads to the screen again.
export function follow_link() {
  const next = with_task(link_of(state.world.scene, state.world.projection, state.link_keys.keys));
  const was_stale = state.link_stale;
  state.link_stale = next === null;
  if (state.link_stale) {
    link_note.textContent = `The link holds at most ${grouped(max_keys)} keys: it now leads to ` +
      'an earlier view.';
    return;
  }
  if (next == state.link && !was_stale) return;
  state.link = next;
  link_note.textContent = '';
  write_link();
}

function write_words() {
  if (!state.words_asked) return;
  state.words_asked = false;
  show_all();
  follow_link();
}

// `keys` have been sent. Only keys that changed the world go into the link (link_keys.mjs).
// While the page replays a link's keys, only the link's record follows them.
export function after_key(keys, replaying) {
  const version = Module._ostrel_world_version();
  const changed = version !== state.world_version;
  state.world_version = version;
  const from = state.placement;
  const selected_from = state.selected_placement;
  if (!replaying) {
    end_stepping();
    if (state.inspected !== null && changed) {
      const last = state.world;
      read_records();
      if (shape_of(last.pins, false) != shape_of(state.world.pins, false)) {
        state.inspected = null;
        show_overlay();
      }
    }
  }
  read_placement_now();
  if (changed) {
    state.link_keys = add_keys(state.link_keys, keys, { program: state.program,
      before: selected_pin_of(selected_from), after: selected_pin_of(state.selected_placement),
      confirm: Module.pin_keys });
  }
  if (replaying) return;
  if (state.mark) state.mark.keys += keys;
  state.marks_from = from;
  state.marks_key = keys;
  if (is_pin_key(state.program, keys) && !selected_pin_of(state.selected_placement)) {
    state.hint = no_selection_words;
  } else if (keys == 's') {
    read_records();
    state.hint = passed_words(state.world);
  } else if (changed) {
    state.hint = '';
  }
  state.words_asked = true;
  after_frame(write_words);
}

// Sends `keys` as typed keys are sent, all at once, and reads the world and the placement at
// the end, for what sent them.
export function send_keys(keys) {
  for (const key of keys) Module.send_key(key);
  after_key(keys);
  read_records();
}
