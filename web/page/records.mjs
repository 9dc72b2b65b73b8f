// What the program tells the page through its exports (web/state.cpp): what it is, the world,
// and how the selected pin's gel is placed, each a record whose fields web/records.h describes;
// the page reads them by those names. Module.read_record (web/runtime.js) gives the record that
// an export writes, with every name and value written, in order.

// What the program is: `keys`, its key map by character (each key's `key`, `name` and
// `words`, and for a pin command the `field` that it steps and by how much, its `change`);
// `faces`, a box's faces 1 to 6 in their order; and `projections`, the words for each.
export function program_of(record) {
  return { ...record, keys: Object.fromEntries(record.keys.map((key) => [key.key, key])) };
}

export function read_program(Module) {
  return program_of(Module.read_record(Module._ostrel_program).record);
}

// Whether `keys` is one key of the program's that moves or turns the selected pin.
export function is_pin_key(program, keys) {
  return keys.length == 1 && !!program.keys[keys]?.field;
}

function same(a, b) {
  if (a.length != b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// The world as the program has written it, `read` ({ record, written }); or `last`, the world
// last read, when the program wrote the same, so that equal worlds are the same object.
export function world_of(read, last) {
  if (last && same(read.written, last.written)) return last;
  return { ...read.record, written: read.written };
}

export function read_world(Module, last) {
  return world_of(Module.read_record(Module._ostrel_world), last);
}

export function read_placement(Module) {
  return Module.read_record(Module._ostrel_placement).record;
}
