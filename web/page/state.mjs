// The page's state, one object that its modules share: whether the program runs, what it has
// told the page (its key map, the world, the placements), the pin whose calls are shown and the
// call chosen among them, the keys behind the link, and what a key has left for the words to
// say.
import { no_keys } from './link_keys.mjs';

export const state = {
  // Whether the program runs: until then (its script may still be on its way) keys wait in
  // `queued`, after the link's.
  running: false,
  ended: false,
  queued: [],
  // What the program is and holds, as it tells the page (records.mjs): its key map and faces,
  // read once it runs; the world, read again after keys that changed it, which the world's
  // version tells, in the task after the key's frame (update.mjs); the selected pin's
  // placement, for the keys' axes, and the placement of the pin whose calls are shown (the same
  // while that is the selected pin), read again at once when the world has changed.
  program: null,
  world: null,
  selected_placement: { drawn: -1, path: [], parts: [], axes: [] },
  placement: { drawn: -1, path: [], parts: [], axes: [] },
  // The world's version after the last key, by which the next key tells whether it changed the
  // world.
  world_version: null,
  // The pin whose calls are shown, by the place where the drawing comes to it (web/path.h), or
  // null for the selected pin; and the call chosen while stepping through them, by its place
  // among them, or null.
  inspected: null,
  step: null,
  // The placement before the last key (or batch of keys), whose changed values the calls mark,
  // and that key; null after a key that the program has no command for, which clears the marks.
  marks_from: null,
  marks_key: '',
  // What the state line adds about the last key that changed something, until a key changes
  // the world again: after a pin key with no pin selected, which does nothing, that it did
  // nothing; after "s", which gels the pins now carry.
  hint: '',
  // The keys since the scene was built that changed the world, for the link (link_keys.mjs);
  // the link as the page last made it, whether it leads to an earlier view (what is on the
  // screen takes more keys than a link holds), and the fragment that the address last got.
  link_keys: no_keys,
  link: '',
  link_stale: false,
  written_link: '',
  // The task of the link the page was opened with, while its goal is drawn (task_view.mjs),
  // and the mark that "Start a task here" made, with the keys since (task_make.mjs).
  task: null,
  mark: null,
  // Whether the words beside the picture wait to be written after the next frame.
  words_asked: false,
  // Whether "q" on screen has asked to be pressed again.
  quit_asked: false,
};
