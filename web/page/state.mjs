// The page's state, one object that its modules share: whether the program runs, what it has
// told the page (its key map, the world, the selected pin's placement), the keys behind the
// link, and what a key has left for the words to say.
export const state = {
  // Whether the program runs: until then (its script may still be on its way) keys wait in
  // `queued`, after the link's.
  running: false,
  ended: false,
  queued: [],
  // What the program is and holds, as it tells the page (records.mjs): its key map and faces,
  // read once it runs; the world and the selected pin's placement, read again after keys that
  // changed the world (update.mjs), which the world's version tells (the one last seen here).
  program: null,
  world: null,
  placement: { path: [], parts: [] },
  world_version: null,
  // The placement before the last key (or batch of keys), whose changed values the calls mark;
  // null after a key that the program has no command for, which clears the marks.
  marks_from: null,
  // After a pin key with no pin selected, which does nothing, the state line says so, until a
  // key changes the world.
  no_selection_hint: false,
  // The keys since the scene was built that changed the world, for the link; the link as the
  // page last made it, and the fragment that the address last got.
  steps: '',
  link: '',
  written_link: '',
  // Whether the words beside the picture wait to be written after the next frame.
  words_asked: false,
  // Whether "q" on screen has asked to be pressed again.
  quit_asked: false,
};
