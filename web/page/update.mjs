// After a key, or a batch of keys: the program tells at once whether the world changed (its
// version) and whether a pin is selected, and the selected pin's placement is read again where
// the world changed, which is what the link, the state line and the calls' marks need to know
// of this key in particular; the rest is read and written after the frame that shows the key
// (after_frame.mjs): the world's record, then the words, the tree, the calls, the numbers, the
// keys' words and the link. The state line,
// a live region, thus changes at most once a frame: once for each key that changes what it says
// when keys come one at a time, once for the burst when several come within one frame.
import { write_link } from './address.mjs';
import { after_frame } from './after_frame.mjs';
import { show_code } from './code_view.mjs';
import { show_key_words } from './key_words.mjs';
import { link_of, max_keys } from './link.mjs';
import { show_numbers } from './numbers_view.mjs';
import { is_pin_key, read_placement, read_world } from './records.mjs';
import { state } from './state.mjs';
import { show_state } from './state_line.mjs';
import { show_world } from './tree_view.mjs';
import { grouped } from './words.mjs';

const link_note = document.getElementById('link-note');
// The world, read again where it has changed since it was read.
export function read_records() {
  const version = Module._ostrel_world_version();
  if (state.world && state.world.version === version) return;
  state.world = { ...read_world(Module, state.world), version };
}

// Everything beside the picture, once the world has been read again: the placement in words,
// the state line, the placement as code, the keys' words and the numbers.
export function show_all() {
  show_world();
  show_state();
  show_code();
  show_key_words();
  show_numbers();
}

// The link, made from the keys that led here; a new link clears the note on the old one.
export function follow_link() {
  const next = link_of(state.world.scene, state.world.projection, state.steps);
  if (next === null) {
    link_note.textContent = `The link holds at most ${grouped(max_keys)} keys: it now leads to ` +
      'an earlier view.';
    return;
  }
  if (next == state.link) return;
  state.link = next;
  link_note.textContent = '';
  write_link();
}

function write_words() {
  if (!state.words_asked) return;
  state.words_asked = false;
  read_records();
  show_all();
  follow_link();
}

// `keys` have been sent. Only keys that changed the world go into the link: building a scene
// starts it again (the scene's and the projection's steps come first in it), and the
// projection's steps are counted from the world. While the page replays a link's keys, only
// the link's record follows them.
export function after_key(keys, replaying) {
  const version = Module._ostrel_world_version();
  const changed = version !== state.world_version;
  state.world_version = version;
  if (keys == '`') {
    state.steps = '';
  } else if (keys != 'v' && changed) {
    state.steps += keys;
  }
  if (replaying) return;
  state.marks_from = state.placement;
  if (changed) state.placement = read_placement(Module);
  if (is_pin_key(state.program, keys) && !Module._ostrel_pin_selected()) state.no_selection_hint = true;
  else if (changed) state.no_selection_hint = false;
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
