// What the program tells the page, read through its exports (web/state.cpp): its key map, the
// world, and how the selected pin's gel is placed. The program hands the page records of
// numbers, whose fields the page finds by name in their layout (ostrel_world_layout): each
// record's fields and their places in it; a record takes as many numbers as it has fields.

let layout = null;

function read_record(numbers, start, fields) {
  const read = {};
  for (const name in fields) read[name] = numbers[start + fields[name]];
  return read;
}

function same_numbers(a, b) {
  if (a.length != b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] != b[i]) return false;
  return true;
}

// The numbers that an export of the program (a function of state.cpp) hands the page.
function numbers_of(Module, exported) {
  if (!layout) {
    Module._ostrel_world_layout();
    layout = Module.world_layout;
  }
  const numbers = Module.world_numbers = [];
  exported();
  return numbers;
}

// The records of a kind ('pin', 'key') from `start` on.
function records_of(kind, numbers, start) {
  const records = [];
  const size = Object.keys(layout[kind]).length;
  for (; start < numbers.length; start += size) records.push(read_record(numbers, start, layout[kind]));
  return records;
}

function read_pins(Module, numbers, start) {
  return records_of('pin', numbers, start).map((pin) => {
    if (pin.box) pin.faces = [[], [], [], [], [], []];
    else pin.label = Module.UTF8ToString(pin.label);
    return pin;
  });
}

// What the program is: `keys`, its key map by character, each key's `key`, `name` and `words`,
// and for a pin command the `field` that it steps and by how much (its `change`); `faces`, a
// box's faces in their order, each with its `name`; and `projections`, the words for each.
export function read_program(Module) {
  const keys = {};
  records_of('key', numbers_of(Module, Module._ostrel_keys), 0).forEach((key) => {
    key.key = String.fromCharCode(key.key);
    key.name = Module.UTF8ToString(key.name);
    key.words = Module.UTF8ToString(key.words);
    key.field = key.field ? Module.UTF8ToString(key.field) : '';
    keys[key.key] = key;
  });
  const faces = ['top', 'front', 'bottom', 'back', 'left', 'right'].map((name) => ({ name }));
  const projections = ['perspective', 'orthographic', 'perspective from 10 units away'];
  return { keys, faces, projections };
}

// Whether `keys` is one key of the program's that moves or turns the selected pin.
export function is_pin_key(program, keys) {
  return keys.length == 1 && program.keys[keys] && program.keys[keys].field != '';
}

// The world: the world record's fields, with `pins`, the top-level pins, and `selected_pin`,
// the selected pin's own record or null; a pin is its record's fields, a label's `label` its
// text, and a box's also has `faces`, six lists of the pins on them. The numbers are made into
// a new world only when they differ from those of `last`, which is returned otherwise, so that
// equal worlds are the same object.
export function read_world(Module, last) {
  const numbers = numbers_of(Module, Module._ostrel_world);
  if (last && same_numbers(numbers, last.numbers)) return last;
  const world = read_record(numbers, 0, layout.world);
  world.numbers = numbers;
  const pins = read_pins(Module, numbers, Object.keys(layout.world).length);
  world.pins = [];
  world.selected_pin = pins[world.selected_record] || null;
  pins.forEach((pin, i) => {
    if (i == world.selected_record) return;
    (pin.host < 0 ? world.pins : pins[pin.host].faces[pin.face - 1]).push(pin);
  });
  return world;
}

// How the selected pin's gel is placed in `world`, as the drawing places it (ostrel_placement):
// `path`, the pins on the way down to it from the top level (each after the first hangs on face
// `face` of the box of the one before it), and `parts`, the calls that place it, part by part:
// { part: 'pin', 'face frame' or 'width shift', pin: the place in `path` of the pin that it is
// for, calls: [[name, arguments…], …] }, and `slot`, the selected slot. Both lists are empty
// while no pin is selected.
export function read_placement(Module, world) {
  Module.placement = [];
  return { path: read_pins(Module, numbers_of(Module, Module._ostrel_placement), 0),
    parts: Module.placement, slot: world.slot };
}
