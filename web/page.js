// The page's script (shell.html holds its HTML, page.css its style): the output panel, the
// world as the program holds it and the placement in words, the placement as the calls that
// make it, the keys' words in the frame they act in, numbers to try, the selected pin's axes,
// the link, start-up and WebGL, the keys and the tools. It runs before the program's own
// script, which finds `window.Module` here; the build wraps the rest in a function of its own
// (web/CMakeLists.txt).

// --- The page's parts, and whether the program runs ------------------------------------------

var canvas = document.getElementById('canvas');
var status_line = document.getElementById('status');
var state_line = document.getElementById('state');
var picture_words = document.getElementById('picture-words');
var world_list = document.querySelector('[data-world]');
var link_note = document.getElementById('link-note');
var output = document.getElementById('output');
var dropped_line = document.getElementById('dropped');
var start_again = document.getElementById('start-again');
var key_words = document.getElementById('key-words');
var key_buttons = document.querySelectorAll('#keys button');
var table_keys = new Set();
key_buttons.forEach(function (button) { table_keys.add(button.dataset.key); });
// Whether the program runs: until then (its script may still be on its way) keys wait for it.
var running = false;
var ended = false;
var running_text = 'Running.';

// An element's one text, changed in place where it has one: no node is made anew, which a key
// would otherwise do for every value it changes.
function write_text(element, text) {
  if (element.firstChild) element.firstChild.data = text;
  else element.textContent = text;
}

// A writer that calls `write` at once, or, within `interval` ms of its last call, once that time
// is over (one timeout, none while idle), with `element` marked data-pending until then.
function throttled(write, interval, element) {
  var last = -interval;
  var timer = 0;
  function run() {
    timer = 0;
    delete element.dataset.pending;
    last = performance.now();
    write();
  }
  return function () {
    if (timer) return;
    var wait = last + interval - performance.now();
    if (wait <= 0) return run();
    element.dataset.pending = '';
    timer = setTimeout(run, wait);
  };
}

function say(text, kind) {
  document.body.classList.remove('lost');
  if (kind) document.body.classList.add(kind);
  status_line.textContent = text;
}

// --- The output panel ------------------------------------------------------------------------

// The panel keeps the last lines only, in blocks of 50 lines: a line goes into the last block and
// the oldest leaves the first, so that adding one moves only the lines of those blocks, not all
// 1,000 (which had made a key cost two and a half times as much once the panel was full). The
// panel scrolls once a frame. The count of dropped lines above it is written at most five times
// a second: written on every key, its layout cost a key a third more once the panel was full.
// The lines go to the console too, after the frame that shows them (update_later): logged at
// once, a line cost its key 0.2 to 0.4 ms more.
var lines_kept = 1000;
var block_size = 50;
var lines_held = 0;
var lines_dropped = 0;
var scroll_pending = false;
var console_lines = [];
// A count with its thousands grouped ("100,003"). Not Intl.NumberFormat: a page's first
// formatter cost 17 to 29 ms, in the task that draws the first frame; nor toLocaleString, which
// makes one for every number (70 µs a line).
function grouped(count) {
  return String(count).replace(/\B(?=(\d{3})+$)/g, ',');
}
function show(line) {
  console_lines.push(line);
  update_later();
  var block = output.lastElementChild;
  if (!block || block.childElementCount == block_size) {
    block = document.createElement('div');
    output.append(block);
  }
  var item = document.createElement('div');
  item.textContent = line;
  block.append(item);
  if (++lines_held > lines_kept) {
    var oldest = output.firstElementChild;
    oldest.firstElementChild.remove();
    if (!oldest.childElementCount) oldest.remove();
    lines_held--;
    lines_dropped++;
    show_dropped();
  }
  if (!scroll_pending) {
    scroll_pending = true;
    requestAnimationFrame(function () {
      scroll_pending = false;
      output.scrollTop = output.scrollHeight;
    });
  }
}

var show_dropped = throttled(function () {
  dropped_line.hidden = false;
  write_text(dropped_line, grouped(lines_dropped) + ' earlier line' +
    (lines_dropped == 1 ? '' : 's') + ' dropped; the last ' + grouped(lines_kept) +
    ' are kept.');
}, 200, dropped_line);

// --- The world, as the program holds it ------------------------------------------------------

// The program hands the page the world as records of numbers (ostrel_world, state.cpp), whose
// fields the page finds by name in their layout (ostrel_world_layout): each record's fields and
// their places in it; a record takes as many numbers as it has fields. `world` is the world
// record's fields, with `pins`, the top-level pins, and `selected_pin`, the selected pin's own
// record or null; a pin is its record's fields, a label's `label` its text, and a box's also
// has `faces`, six lists of the pins on them. The numbers are read after every key, and made
// into a new `world` only when they differ from the last ones, so that equal worlds are the
// same object.
var layout = null;
var world_numbers = [];
var world = null;
function read_record(numbers, start, fields) {
  var read = {};
  for (var name in fields) read[name] = numbers[start + fields[name]];
  return read;
}
function same_numbers(a, b) {
  if (a.length != b.length) return false;
  for (var i = 0; i < a.length; i++) if (a[i] != b[i]) return false;
  return true;
}
// The numbers that an export of the program (a function of state.cpp) hands the page.
function numbers_of(exported) {
  if (!layout) {
    Module._ostrel_world_layout();
    layout = Module.world_layout;
  }
  var numbers = Module.world_numbers = [];
  exported();
  return numbers;
}
// The records of a kind ('pin', 'key') from `start` on.
function records_of(kind, numbers, start) {
  var records = [];
  var size = Object.keys(layout[kind]).length;
  for (; start < numbers.length; start += size) records.push(read_record(numbers, start, layout[kind]));
  return records;
}
function read_pins(numbers, start) {
  return records_of('pin', numbers, start).map(function (pin) {
    if (pin.box) pin.faces = [[], [], [], [], [], []];
    else pin.label = Module.UTF8ToString(pin.label);
    return pin;
  });
}
// Whether the world has changed since it was last read.
function read_world() {
  var numbers = numbers_of(Module._ostrel_world);
  if (same_numbers(numbers, world_numbers)) return false;
  world_numbers = numbers;
  world = read_record(numbers, 0, layout.world);
  var pins = read_pins(numbers, Object.keys(layout.world).length);
  world.pins = [];
  world.selected_pin = pins[world.selected_record] || null;
  pins.forEach(function (pin, i) {
    if (i == world.selected_record) return;
    (pin.host < 0 ? world.pins : pins[pin.host].faces[pin.face - 1]).push(pin);
  });
  return true;
}

// The key map as the program has it (ostrel_keys): by character, each key's name and words,
// and for a pin command the field that it steps and by how much (its `change`); read once the
// program runs.
var program_keys = {};
function read_keys() {
  records_of('key', numbers_of(Module._ostrel_keys), 0).forEach(function (key) {
    key.key = String.fromCharCode(key.key);
    key.name = Module.UTF8ToString(key.name);
    key.words = Module.UTF8ToString(key.words);
    key.field = key.field ? Module.UTF8ToString(key.field) : '';
    program_keys[key.key] = key;
  });
}
function is_pin_key(keys) {
  return keys.length == 1 && program_keys[keys] && program_keys[keys].field != '';
}

// How the selected pin's gel is placed, as the drawing places it (ostrel_placement): `path`,
// the pins on the way down to it from the top level (each after the first hangs on face
// `face` of the box of the one before it), and `parts`, the calls that place it, part by part:
// { part: 'pin', 'face frame' or 'width shift', pin: the place in `path` of the pin that it is
// for, calls: [[name, arguments…], …] }, and `slot`, the selected slot. Both lists empty while
// no pin is selected. Read after every key that changes the world, so that the calls can mark
// what the last one changed.
var placement = { path: [], parts: [] };
var placement_world = null;
function read_placement() {
  if (placement_world == world) return;
  placement_world = world;
  Module.placement = [];
  placement = { path: read_pins(numbers_of(Module._ostrel_placement), 0), parts: Module.placement,
    slot: world.slot };
}
// The selected pin's record at the end of the way down when it hangs on a face, else null.
function hung_selected() {
  var path = placement.path;
  return path.length > 1 ? path[path.length - 1] : null;
}

// --- The placement in words ------------------------------------------------------------------

// Numbers rounded to 0.01, in words with the minus sign that a screen reader reads as "minus".
var face_names = ['top', 'front', 'bottom', 'back', 'left', 'right'];
var projection_names = ['perspective', 'orthographic', 'perspective from 10 units away'];
function rounded(value) {
  return Math.round(value * 100) / 100 + 0;
}
function number(value) {
  return String(rounded(value)).replace('-', '\u2212');
}
function gel_words(pin) {
  return pin.box ? 'box ' + [pin.width, pin.height, pin.depth].map(number).join(' × ')
    : 'label “' + pin.label + '”';
}
function pin_words(pin) {
  return gel_words(pin) + ' at x ' + number(pin.x) + ', y ' + number(pin.y) + ', z ' +
    number(pin.z) + '; pitch ' + number(pin.pitch) + ', yaw ' + number(pin.yaw) +
    ', roll ' + number(pin.roll);
}
// Where the selected pin hangs when it is not at the top level (after "c"): ", now on face 1
// (top) of the box of slot 0".
function place_of_selected(pins) {
  for (var slot = 0; slot < pins.length; slot++) {
    var faces = pins[slot].faces || [];
    for (var face = 0; face < faces.length; face++) {
      if (faces[face].some(function (pin) { return pin.selected; })) {
        return ', now on face ' + (face + 1) + ' (' + face_names[face] + ') of the box of slot ' + slot;
      }
    }
  }
  return '';
}
// The tree's items in the order that pin_item makes them, each with its text node, and the
// tree's shape (each pin a character, so that a face with one label differs from an empty one,
// where it hangs and which is selected): while the shape stays, a key
// rewrites only the words that changed, rather than making the whole tree again, which cost the
// page most of a key's time in style and layout.
var items = [];
var shown_shape = null;
function shape_of(pins) {
  return pins.map(function (pin) {
    return (pin.selected ? '*' : '.') + (pin.faces ? '(' + pin.faces.map(shape_of).join('|') + ')' : '');
  }).join();
}
function each_pin(pins, act) {
  pins.forEach(function (pin) {
    act(pin);
    (pin.faces || []).forEach(function (face) { each_pin(face, act); });
  });
}
function pin_item(pin, heading) {
  var item = document.createElement('li');
  item.dataset.pin = pin_words(pin);
  var text = document.createTextNode(heading + item.dataset.pin);
  items.push({ item: item, text: text, heading: heading });
  item.append(text);
  if (pin.selected) {
    item.setAttribute('aria-current', 'true');
    item.append(' (selected)');
  }
  var faces = document.createElement('ul');
  (pin.faces || []).forEach(function (pins, i) {
    if (!pins.length) return;
    var face = document.createElement('li');
    face.dataset.face = i + 1;
    face.append('face ' + (i + 1) + ' (' + face_names[i] + '):');
    var list = document.createElement('ul');
    pins.forEach(function (child) { list.append(pin_item(child, '')); });
    face.append(list);
    faces.append(face);
  });
  if (faces.childElementCount) item.append(faces);
  return item;
}
function show_tree() {
  var shape = shape_of(world.pins);
  if (shape != shown_shape) {
    shown_shape = shape;
    items = [];
    world_list.replaceChildren.apply(world_list, world.pins.map(function (pin, slot) {
      return pin_item(pin, 'slot ' + slot + ': ');
    }));
    return;
  }
  var i = 0;
  each_pin(world.pins, function (pin) {
    var shown = items[i++];
    var words = pin_words(pin);
    if (words == shown.item.dataset.pin) return;
    shown.item.dataset.pin = words;
    shown.text.data = shown.heading + words;
  });
}

// The words change only when the world has, and the state line, a live region, only when its
// own words do: none for a key that does not change what it says. After a pin key with no pin
// selected, which does nothing, it also says so, until a key changes the world (after_key).
var shown_world = null;
var no_selection_hint = false;
function show_world() {
  if (world == shown_world) return;
  shown_world = world;
  var described = scene_words() + ' ' + (world.pins.length ? 'At the top level: ' + world.pins.map(function (pin) {
    var hanging = (pin.faces || []).reduce(function (sum, pins) { return sum + pins.length; }, 0);
    return gel_words(pin) + (hanging ? ' with ' + hanging + ' pin' + (hanging > 1 ? 's' : '') +
      ' on its faces' : '');
  }).join('; ') : 'Nothing') + '.';
  if (picture_words.textContent != described) picture_words.textContent = described;
  show_tree();
}
function scene_words() {
  return 'Scene ' + world.scene + ', projection ' + world.projection + ' (' +
    projection_names[world.projection] + ').';
}
function show_state() {
  var selected = 'none';
  if (world.selected_pin) {
    selected = 'slot ' + world.slot +
      (world.pins.some(function (pin) { return pin.selected; }) ? '' : place_of_selected(world.pins)) +
      ': ' + pin_words(world.selected_pin);
  }
  var hint = no_selection_hint ? ' That key moves or turns the selected pin, and no pin is ' +
    'selected: n selects one.' : '';
  var scene = scene_words() + ' ';
  selected = 'Selected: ' + selected + '.';
  // Where only the selected pin's words change, only their text does: no element is made anew.
  var line = state_line.childNodes;
  if (line.length == 3 && line[0].data == scene && line[2].data == hint) {
    if (line[1].firstChild.data != selected) line[1].firstChild.data = selected;
    return;
  }
  var words = document.createElement('span');
  words.dataset.selected = '';
  words.textContent = selected;
  state_line.replaceChildren(scene, words, hint);
}

// Everything beside the picture, once the world has been read again: the placement in words,
// the state line, the placement as code, the keys' words and the numbers to try.
function show_all() {
  show_world();
  show_state();
  show_code();
  show_key_words();
  show_numbers();
}

// --- The placement as code -------------------------------------------------------------------

// The calls that place the selected pin's gel, one element each, from the eye down, as the
// program makes them (read_placement), each part headed by what it places. A value that the
// last key (or batch of keys) changed carries data-changed: `marks_from` is the placement
// before it (after_key), or null after a key that the program has no command for, which clears
// the marks. After a key that selects another pin, builds a scene or hangs a pin, the calls
// differ in their shape from those before it, and nothing is marked. The calls are made afresh
// when their shape differs from the one shown; only the values whose words change are written.
var code_panel = document.querySelector('[data-code]');
var shown_code_shape = null;
var shown_values = [];
var shown_labels = [];
var marked = [];
var marks_from = null;
function clear_marks() {
  marked.forEach(function (element) { element.removeAttribute('data-changed'); });
  marked = [];
}
function code_shape(shown) {
  return shown.path.length ? shown.slot + ' ' + shown.parts.map(function (part) {
    return part.part + part.calls.map(function (call) { return call[0]; });
  }).join() : '';
}
// The values of the calls, in order.
function call_values(shown) {
  return shown.parts.flatMap(function (part) {
    return part.calls.flatMap(function (call) { return call.slice(1); });
  });
}
function part_words(part, path) {
  var pin = path[part.pin];
  var last = part.pin == path.length - 1;
  if (part.part == 'face frame') {
    return 'The frame of face ' + pin.face + ' (' + face_names[pin.face - 1] + ') of the ' +
      gel_words(path[part.pin - 1]) + ':';
  }
  if (part.part == 'width shift') {
    return 'The width shift, back over the face by the width of the ' + gel_words(pin) + ':';
  }
  var on_face = 'on face ' + pin.face + ' of that box';
  var who = last ? 'The selected pin (slot ' + world.slot + (pin.slot >= 0 ? '' : ', now ' + on_face) + ')'
    : 'The pin ' + (pin.slot >= 0 ? 'of slot ' + pin.slot : on_face);
  return who + ', which places the ' + gel_words(pin) + ':';
}
function show_code() {
  var path = placement.path;
  var shape = code_shape(placement);
  var before = marks_from && code_shape(marks_from) == shape ? call_values(marks_from) : [];
  clear_marks();
  if (shape != shown_code_shape) {
    shown_code_shape = shape;
    shown_values = [];
    shown_labels = [];
    if (!path.length) {
      var hint = document.createElement('p');
      hint.append('No pin is selected. Press ', kbd('n'), ' to select one, and the calls that ' +
        'place its gel show here.');
      code_panel.replaceChildren(hint);
      return;
    }
    var list = document.createElement('ol');
    placement.parts.forEach(function (part) {
      var item = document.createElement('li');
      var label = document.createElement('p');
      shown_labels.push(label);
      item.append(label);
      part.calls.forEach(function (call) {
        var line = document.createElement('code');
        line.dataset.call = '';
        line.append(call[0] + '(');
        call.slice(1).forEach(function (value, i) {
          var element = document.createElement('span');
          shown_values.push(element);
          line.append(i ? ', ' : '', element);
        });
        line.append(');');
        item.append(line);
      });
      list.append(item);
    });
    var end = document.createElement('p');
    end.dataset.end = '';
    code_panel.replaceChildren(list, end);
  }
  if (!path.length) return;
  var i = 0;
  placement.parts.forEach(function (part, p) {
    var label = part_words(part, path);
    if (shown_labels[p].textContent != label) shown_labels[p].textContent = label;
    part.calls.forEach(function (call) {
      call.slice(1).forEach(function (value) {
        var element = shown_values[i];
        var words = number(value);
        if (i < before.length && number(before[i]) != words) {
          element.setAttribute('data-changed', '');
          marked.push(element);
        }
        i++;
        if (element.textContent != words) write_text(element, words);
      });
    });
  });
  var end = code_panel.querySelector('[data-end]');
  var words = 'Then the ' + gel_words(path[path.length - 1]) + ' draws itself in the frame that ' +
    'these calls make.';
  if (end.textContent != words) end.textContent = words;
}
function kbd(key) {
  var element = document.createElement('kbd');
  element.textContent = key;
  return element;
}

// --- The keys' words, in the frame they act in ------------------------------------------------

// While the selected pin hangs on a face, the pin keys act in that face's frame: a move key
// says along which of its axes, and a turn key says the frame too, from the program's key map
// (the field that the key steps, and by how much) and where the pin hangs. At the top level
// the keys read as the key map says.
var shown_frame = 0;
var words_shown_for = null;
function frame_words(key, face) {
  if (!face || !key.field) return key.words;
  var frame = ' in the frame of face ' + face + ' (' + face_names[face - 1] + ') of its box';
  if (['x', 'y', 'z'].indexOf(key.field) < 0) return key.words + frame;
  return 'move the selected pin ' + number(Math.abs(key.change)) + ' along ' +
    (key.change < 0 ? '\u2212' : '+') + key.field.toUpperCase() + frame;
}
function show_key_words() {
  var hung = hung_selected();
  var face = hung ? hung.face : 0;
  if (face == shown_frame) return;
  shown_frame = face;
  key_buttons.forEach(function (button) {
    var key = program_keys[button.dataset.key];
    if (!key || !key.field) return;
    var words = frame_words(key, face);
    button.setAttribute('aria-label', key.name + ': ' + words);
    button.querySelector('span').textContent = words;
  });
  if (words_shown_for) key_words.textContent = words_shown_for.getAttribute('aria-label');
}

// --- Numbers to try ----------------------------------------------------------------------------

// A value typed for the selected pin becomes the key presses that reach it from where it is,
// sent as typed keys are, all at once, and the world read and the words written once at the
// end: the picture, the words and the link are those of the keys. The keys move a field only
// in whole steps, so a value between them goes to the nearest; one more than a thousand
// presses away is refused. ArrowUp and ArrowDown send one key. Which keys step which field,
// and by how much, is the program's key map (read_keys).
var number_fields = document.querySelectorAll('[data-edit]');
var number_note = document.getElementById('number-note');
var max_presses = 1000;
// The keys that step `field` up and down: { up: key, down: key }.
function stepping_keys(field) {
  var keys = {};
  for (var character in program_keys) {
    var key = program_keys[character];
    var way = key.change > 0 ? 'up' : 'down';
    if (key.field == field && !keys[way]) keys[way] = key;
  }
  return keys;
}
function show_numbers() {
  var pin = world.selected_pin;
  number_fields.forEach(function (field) {
    // Written only when it changes: writing it styles the field again even when it stays. Words
    // written after the program has ended (for keys just before its end) leave it unusable.
    var usable = !!pin && !ended;
    if (field.disabled == usable) field.disabled = !usable;
    var value = pin ? String(rounded(pin[field.dataset.edit])) : '';
    // The value is also the base of the field's own steps (its spin buttons).
    if (field.defaultValue != value) field.defaultValue = value;
    if (field.value != value) field.value = value;
  });
}
// Each field's own step (its spin buttons, and the base of its validity) is its keys' step.
function step_numbers() {
  number_fields.forEach(function (field) {
    field.step = Math.abs(stepping_keys(field.dataset.edit).up.change);
  });
}
function send_keys(keys) {
  for (var i = 0; i < keys.length; i++) Module.send_key(keys[i]);
  after_key(keys);
}
function presses(count, key) {
  return [grouped(count) + ' press' + (count == 1 ? '' : 'es') + ' of ', kbd(key.key)];
}
function say_number(parts) {
  number_note.replaceChildren.apply(number_note, parts);
}
function try_number(field) {
  var pin = world && world.selected_pin;
  if (!running || ended || !pin) return;
  var name = field.dataset.edit;
  var from = pin[name];
  var wanted = field.valueAsNumber;
  var keys = stepping_keys(name);
  if (!isFinite(wanted)) {
    say_number(['That is not a number: ' + name + ' stays ' + number(from) + '.']);
    field.value = String(rounded(from));
    return;
  }
  var key = wanted < from ? keys.down : keys.up;
  var count = Math.round((wanted - from) / key.change);
  if (count > max_presses) {
    say_number([number(wanted) + ' is '].concat(presses(count, key), ' away, more than the ' +
      grouped(max_presses) + ' that a value may take: ' + name + ' stays ' +
      number(from) + '.'));
    field.value = String(rounded(from));
    return;
  }
  if (count > 0) send_keys(key.key.repeat(count));
  var reached = world.selected_pin[name];
  field.value = String(rounded(reached));
  var pressed = presses(count, key).concat(', from ' + number(from) + ' to ' + number(reached) + '.');
  if (rounded(reached) == rounded(wanted)) {
    say_number(count ? [name + ': '].concat(pressed) : [name + ' is ' + number(from) + ' already.']);
    return;
  }
  var between = number(wanted) + ' is not a whole number of steps of ' +
    number(Math.abs(key.change)) + ' from ' + number(from);
  say_number(count ? [between + ', so ' + name + ' goes to the nearest value that the keys ' +
    'reach: '].concat(pressed) : [between + ', and the nearest value that the keys reach is ' +
    'where ' + name + ' is: no key pressed.']);
}
number_fields.forEach(function (field) {
  field.addEventListener('change', function () { try_number(field); });
  field.addEventListener('keydown', function (event) {
    if (event.key != 'ArrowUp' && event.key != 'ArrowDown') return;
    event.preventDefault();
    var pin = world && world.selected_pin;
    if (!running || ended || !pin) return;
    var key = stepping_keys(field.dataset.edit)[event.key == 'ArrowUp' ? 'up' : 'down'];
    number_note.textContent = '';
    send_keys(key.key);
  });
});

// --- The selected pin's axes ---------------------------------------------------------------------

// Drawn by the program over the scene, in the frame of the selected pin's gel, while the box
// is checked (axes.cpp).
var axes_switch = document.querySelector('[data-axes]');
function show_axes() {
  if (running && !ended) Module._ostrel_show_axes(axes_switch.checked ? 1 : 0);
}
axes_switch.addEventListener('change', show_axes);

// --- After a key ----------------------------------------------------------------------------

// A key, or a batch of keys, has been sent: the world is read, and what the link and the words
// need to know of this key in particular is noted at once (whether it changed the world, the
// placement before it, whether it was a pin key with nothing to act on); the rest waits for
// update_later. While the page replays a link's keys, only the link's record follows them.
function after_key(keys, replaying) {
  var from = placement;
  var changed = read_world();
  if (keys == '`') {
    steps = '';
  } else if (keys != 'v' && changed) {
    steps += keys;
  }
  if (replaying) return;
  read_placement();
  marks_from = from;
  if (is_pin_key(keys) && !world.selected_pin) no_selection_hint = true;
  else if (changed) no_selection_hint = false;
  words_asked = true;
  update_later();
}

// A key's own frame draws its picture (glut.js) and shows its output line, and nothing else;
// what else its keys changed (the words, the tree, the calls, the numbers, the keys' words and
// the link; `words_asked`) and the console's lines are written in one task after that frame,
// once for all the keys that came before it: so a key's frame comes about as soon as a plain
// WebGL page's that draws again (the words took a pin key's frame from 1.4 to 2.6 ms), and keys
// that come faster than frames cost one writing of the words between them. The panel carries
// data-pending until then. The state line, a live region, thus changes at most once a frame:
// once for each key that changes what it says when keys come one at a time, once for the burst
// when several come within one frame.
var panel = document.getElementById('panel');
var update_asked = false;
var words_asked = false;
var update_channel = new MessageChannel();
function update_later() {
  if (update_asked) return;
  update_asked = true;
  panel.dataset.pending = '';
  // A message posted in the frame's callbacks is handled once the frame has been drawn.
  requestAnimationFrame(function () { update_channel.port2.postMessage(0); });
}
// Writes what waits, if anything does. The mark goes first: what watches it sees the change only
// once this task has ended, and a fault in the writing should not leave it on for good.
function update_now() {
  if (!update_asked) return;
  update_asked = false;
  delete panel.dataset.pending;
  console_lines.forEach(function (line) { console.log(line); });
  console_lines = [];
  if (!words_asked) return;
  words_asked = false;
  show_all();
  follow_link();
}
update_channel.port1.onmessage = update_now;

// --- The link --------------------------------------------------------------------------------

// The keys that lead from the start to what is on the screen, in the fragment ("#keys=…", the
// grave accent written %60). Only keys that changed the world are kept: the scene's and
// projection's steps first (building a scene keeps the projection and forgets what came before
// it), then the keys since the scene was built. `link` is the page's own record of it, which
// "Copy link" gives; a new link clears the note on the old one. The address follows it through
// replaceState, so that a key adds no history entry, at most once every 200 ms and last once
// keys stop (one timeout, none while idle), with "Copy link" marked data-pending until then:
// browsers refuse or throttle more (WebKit throws after 100 writes in 10 s), and where they
// refuse every write (a frame with no address of its own) the page works on without one.
var max_keys = 10000;
var steps = '';
var link = location.hash;
var written_link = location.hash;
var copy_link = document.getElementById('copy-link');
var write_link = throttled(function () { set_address(link); }, 200, copy_link);
function follow_link() {
  if (steps.length > max_keys) {
    link_note.textContent = 'The link holds at most ' + grouped(max_keys) +
      ' keys since the scene was built: it now leads to an earlier view.';
    return;
  }
  var keys = '`'.repeat(world.scene) + 'v'.repeat(world.projection) + steps;
  var next = keys ? '#keys=' + keys.replace(/`/g, '%60') : '';
  if (next == link) return;
  link = next;
  link_note.textContent = '';
  write_link();
}
// The address with `fragment` in place of its own, unless the browser refuses.
function set_address(fragment) {
  if (fragment == written_link) return;
  try {
    history.replaceState(history.state, '', fragment || location.pathname + location.search);
    written_link = fragment;
  } catch (refused) {}
}
// The keys of the link the page was opened with; or none, when they cannot be followed, with
// a note, and the address without them.
function keys_of_link() {
  var opened = location.hash;
  var refused = function (why) {
    link_note.textContent = 'This link could not be followed (' + why + '), so the page ' +
      'starts afresh.';
    link = '';
    set_address('');
    return '';
  };
  if (opened.length <= 1 || document.getElementById(opened.slice(1))) return '';
  if (opened.length > 3 * max_keys + 6) return refused('it is too long');
  if (opened.slice(0, 6) != '#keys=') return refused('it does not hold keys');
  var keys;
  try {
    keys = decodeURIComponent(opened.slice(6));
  } catch (error) {
    return refused('it is not well formed');
  }
  if (keys.length > max_keys) return refused('it holds more than ' +
    grouped(max_keys) + ' keys');
  for (var i = 0; i < keys.length; i++) {
    if (!table_keys.has(keys[i]) || keys[i] == 'q') return refused('it holds a character ' +
      'that is not one of the keys');
  }
  return keys;
}
var queued = keys_of_link().split('');

// --- Start-up and WebGL ----------------------------------------------------------------------

function end(text, kind) {
  ended = true;
  document.body.classList.add(kind);
  say(text, kind);
  canvas.removeAttribute('tabindex');
  canvas.blur();
  key_buttons.forEach(function (button) { button.disabled = true; });
  number_fields.forEach(function (field) { field.disabled = true; });
  axes_switch.disabled = true;
}

window.Module = {
  canvas: canvas,
  print: show,
  printErr: function (line) { console.error(line); },
  // Once the program runs: the link's keys and those pressed while it started, in order (a
  // "q" among the latter is dropped), then the words. Without WebGL the program has made no
  // context (Module.ctx) and gone no further. The picture takes the keyboard focus only on a
  // page of its own: in a frame the focus stays where the host page has it.
  postRun: [function () {
    if (!Module.ctx) {
      end('This page needs WebGL, and this browser has it switched off or lacks it. Switch ' +
        'on WebGL or hardware acceleration in its settings, update its graphics drivers, or ' +
        'open the page in another browser.', 'no-webgl');
      return;
    }
    running = true;
    say(running_text);
    read_keys();
    step_numbers();
    read_world();
    queued.forEach(function (key) {
      if (key == 'q') return;
      Module.send_key(key);
      after_key(key, true);
    });
    read_placement();
    show_all();
    follow_link();
    if (axes_switch.checked) show_axes();
    if (window.top === window) canvas.focus({ preventScroll: true });
  }],
  on_graphics_lost: function () {
    say('The graphics were lost (the browser took the WebGL context back). The picture ' +
      'comes back when the browser gives it again.', 'lost');
  },
  on_graphics_restored: function () { say(running_text); },
  onExit: function (code) {
    end('The program has ended (exit status ' + code + ').', 'ended');
    start_again.hidden = false;
    start_again.focus();
  },
};

// --- The keys --------------------------------------------------------------------------------

// The picture takes the keyboard focus when clicked or tapped. A key typed there has been
// handled by the program (its listener comes first) when the world is read again; one typed
// while the program starts waits for it. A character typed while a key button has the focus
// reaches the program in the same way (Enter and Space press the button); elsewhere on the
// page typing is the page's. A dead key (the grave accent is one on German, French and Nordic
// layouts) brings up the hint under the keys.
canvas.addEventListener('mousedown', function () { canvas.focus({ preventScroll: true }); });
function typed(event, on_button) {
  if (event.key == 'Dead') document.getElementById('dead-key-hint').hidden = false;
  if (ended || event.ctrlKey || event.altKey || event.metaKey || event.key.length != 1) return;
  if (!running) {
    queued.push(event.key);
    event.preventDefault();
    return;
  }
  if (on_button) {
    event.preventDefault();
    Module.send_key(event.key);
    if (ended) return;
  }
  if (table_keys.has(event.key)) {
    after_key(event.key);
  } else {
    marks_from = null;
    clear_marks();
  }
}
canvas.addEventListener('keydown', function (event) { typed(event, false); });

// On-screen keys send their characters as typed keys do, or wait for the program while it
// starts ("q" is ignored then). After a click or tap the focus goes back to the picture, so
// that typing goes on there; Enter or Space on a key leaves it where it is, for the keyboard's
// user. "q" asks first: a tap beside a much-used key should not end the program.
var quit_asked = false;
key_buttons.forEach(function (button) {
  var key = button.dataset.key;
  var words = function () {
    words_shown_for = button;
    key_words.textContent = button.getAttribute('aria-label');
  };
  button.addEventListener('focus', words);
  button.addEventListener('pointerenter', words);
  button.addEventListener('keydown', function (event) {
    if (event.key != ' ') typed(event, true);
  });
  button.addEventListener('click', function (event) {
    words();
    if (!running) {
      if (key != 'q') queued.push(key);
      return;
    }
    if (key == 'q' && !quit_asked) {
      quit_asked = true;
      say('Press q again to end the program; any other key keeps it running.');
      return;
    }
    if (quit_asked) say(running_text);
    quit_asked = false;
    Module.send_key(key);
    if (!ended) after_key(key);
    if (event.detail > 0 && !ended) canvas.focus({ preventScroll: true });
  });
});

// --- The tools: the link copied, full screen, starting again ---------------------------------

// Copying the link, built from the page's own record of the keys. Where the page has no address
// of its own (in a frame made from its text) that is only the fragment, to add to the address of
// the page's file. Where the clipboard is refused (by the frame's policy, which the browser may
// tell beforehand), the link is shown, selected, to copy.
copy_link.addEventListener('click', function () {
  update_now();
  var own = location.protocol != 'about:';
  var text = own ? location.href.replace(/#.*/, '') + link : link;
  var add = 'add it to the address of Ostrel\'s page (this one has none of its own here)';
  if (!text) {
    link_note.textContent = 'The page is as it starts: its address needs no keys.';
    return;
  }
  var refused = function () {
    var field = document.createElement('input');
    field.readOnly = true;
    field.value = text;
    field.setAttribute('aria-label', 'The link');
    link_note.replaceChildren(own ? 'Copy this link: ' : 'Copy this and ' + add + ': ', field);
    field.select();
  };
  var policy = document.permissionsPolicy || document.featurePolicy;
  if (!navigator.clipboard || policy && !policy.allowsFeature('clipboard-write')) return refused();
  navigator.clipboard.writeText(text).then(function () {
    link_note.textContent = own ? 'Link copied.' : 'Copied ' + text + ': ' + add + '.';
  }, refused);
});

// Full screen, for a projector: the whole page, which lays itself out again for the screen.
var full_screen = document.getElementById('full-screen');
var page = document.documentElement;
var request = page.requestFullscreen || page.webkitRequestFullscreen;
var leave = document.exitFullscreen || document.webkitExitFullscreen;
var full = function () { return document.fullscreenElement || document.webkitFullscreenElement; };
full_screen.hidden = !(request && (document.fullscreenEnabled || document.webkitFullscreenEnabled));
full_screen.addEventListener('click', function () {
  var done = full() ? leave.call(document) : request.call(page);
  if (done) done.catch(function () {});
});
['fullscreenchange', 'webkitfullscreenchange'].forEach(function (type) {
  document.addEventListener(type, function () {
    full_screen.textContent = full() ? 'Leave full screen' : 'Full screen';
  });
});

// A link opened in this page's own tab, or typed over its fragment, is followed afresh.
window.addEventListener('hashchange', function () {
  if (location.hash != written_link) location.reload();
});

// Afresh: without the link's keys.
start_again.addEventListener('click', function () {
  set_address('');
  location.reload();
});
