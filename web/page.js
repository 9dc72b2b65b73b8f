// The page's script (shell.html holds its HTML, page.css its style): the output panel, the
// world as the program holds it and the placement in words, the link, start-up and WebGL, the
// keys and the tools. It runs before the program's own script, which finds `window.Module` here;
// the build wraps the rest in a function of its own (web/CMakeLists.txt).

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

function say(text, kind) {
  document.body.classList.remove('lost');
  if (kind) document.body.classList.add(kind);
  status_line.textContent = text;
}

// --- The output panel ------------------------------------------------------------------------

// The panel keeps the last lines only, in blocks of 50 lines: a line goes into the last block and
// the oldest leaves the first, so that adding one moves only the lines of those blocks, not all
// 1,000 (which had made a key cost two and a half times as much once the panel was full). The
// panel scrolls once a frame.
var lines_kept = 1000;
var block_size = 50;
var lines_held = 0;
var lines_dropped = 0;
var scroll_pending = false;
// One formatter for the counts: toLocaleString('en') makes one for every number, which cost a
// line 70 µs.
var counts = new Intl.NumberFormat('en');
function show(line) {
  console.log(line);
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
    dropped_line.hidden = false;
    dropped_line.textContent = counts.format(lines_dropped) + ' earlier line' +
      (lines_dropped == 1 ? '' : 's') + ' dropped; the last ' + counts.format(lines_kept) +
      ' are kept.';
  }
  if (!scroll_pending) {
    scroll_pending = true;
    requestAnimationFrame(function () {
      scroll_pending = false;
      output.scrollTop = output.scrollHeight;
    });
  }
}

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
var world_size, pin_size;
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
// Whether the world has changed since it was last read.
function read_world() {
  if (!layout) {
    Module._ostrel_world_layout();
    layout = Module.world_layout;
    world_size = Object.keys(layout.world).length;
    pin_size = Object.keys(layout.pin).length;
  }
  var numbers = Module.world_numbers = [];
  Module._ostrel_world();
  if (same_numbers(numbers, world_numbers)) return false;
  world_numbers = numbers;
  world = read_record(numbers, 0, layout.world);
  var pins = [];
  for (var start = world_size; start < numbers.length; start += pin_size) {
    var pin = read_record(numbers, start, layout.pin);
    if (pin.box) pin.faces = [[], [], [], [], [], []];
    else pin.label = Module.UTF8ToString(pin.label);
    pins.push(pin);
  }
  world.pins = [];
  world.selected_pin = pins[world.selected_record] || null;
  pins.forEach(function (pin, i) {
    if (i == world.selected_record) return;
    (pin.host < 0 ? world.pins : pins[pin.host].faces[pin.face - 1]).push(pin);
  });
  return true;
}

// --- The placement in words ------------------------------------------------------------------

// Numbers rounded to 0.01, with the minus sign that a screen reader reads as "minus".
var face_names = ['top', 'front', 'bottom', 'back', 'left', 'right'];
var projection_names = ['perspective', 'orthographic', 'perspective from 10 units away'];
function number(value) {
  return String(Math.round(value * 100) / 100 + 0).replace('-', '\u2212');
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
// tree's shape (where each pin hangs and which is selected): while the shape stays, a key
// rewrites only the words that changed, rather than making the whole tree again, which cost the
// page most of a key's time in style and layout.
var items = [];
var shown_shape = null;
function shape_of(pins) {
  return pins.map(function (pin) {
    return (pin.selected ? '*' : '') + (pin.faces ? '(' + pin.faces.map(shape_of).join('|') + ')' : '');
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
// own words do: one announcement for a key that changes what it says, none for one that does
// not.
var shown_world = null;
function show_world() {
  if (world == shown_world) return;
  shown_world = world;
  var selected = 'none';
  if (world.selected_pin) {
    selected = 'slot ' + world.slot +
      (world.pins.some(function (pin) { return pin.selected; }) ? '' : place_of_selected(world.pins)) +
      ': ' + pin_words(world.selected_pin);
  }
  var scene = 'Scene ' + world.scene + ', projection ' + world.projection + ' (' +
    projection_names[world.projection] + ').';
  // Where the scene's words stay, only the selected pin's text changes: no element is made anew.
  selected = 'Selected: ' + selected + '.';
  if (state_line.firstChild && state_line.firstChild.data == scene + ' ') {
    var text = state_line.lastChild.firstChild;
    if (text.data != selected) text.data = selected;
  } else {
    var words = document.createElement('span');
    words.dataset.selected = '';
    words.textContent = selected;
    state_line.replaceChildren(scene + ' ', words);
  }
  var described = scene + ' ' + (world.pins.length ? 'At the top level: ' + world.pins.map(function (pin) {
    var hanging = (pin.faces || []).reduce(function (sum, pins) { return sum + pins.length; }, 0);
    return gel_words(pin) + (hanging ? ' with ' + hanging + ' pin' + (hanging > 1 ? 's' : '') +
      ' on its faces' : '');
  }).join('; ') : 'Nothing') + '.';
  if (picture_words.textContent != described) picture_words.textContent = described;
  show_tree();
}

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
var link_interval = 200;
var last_written = -link_interval;
var link_timer = 0;
var copy_link = document.getElementById('copy-link');
function after_key(key, replaying) {
  var changed = read_world();
  if (key == '`') {
    steps = '';
  } else if (key != 'v' && changed) {
    steps += key;
  }
  if (replaying) return;
  show_world();
  follow_link();
}
function follow_link() {
  if (steps.length > max_keys) {
    link_note.textContent = 'The link holds at most ' + counts.format(max_keys) +
      ' keys since the scene was built: it now leads to an earlier view.';
    return;
  }
  var keys = '`'.repeat(world.scene) + 'v'.repeat(world.projection) + steps;
  var next = keys ? '#keys=' + keys.replace(/`/g, '%60') : '';
  if (next == link) return;
  link = next;
  link_note.textContent = '';
  if (link_timer) return;
  var wait = last_written + link_interval - performance.now();
  if (wait <= 0) return write_link();
  copy_link.dataset.pending = '';
  link_timer = setTimeout(write_link, wait);
}
function write_link() {
  link_timer = 0;
  delete copy_link.dataset.pending;
  last_written = performance.now();
  set_address(link);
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
    counts.format(max_keys) + ' keys');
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
    read_world();
    queued.forEach(function (key) {
      if (key == 'q') return;
      Module.send_key(key);
      after_key(key, true);
    });
    show_world();
    follow_link();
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
// while the program starts waits for it. A dead key (the grave accent is one on German,
// French and Nordic layouts) brings up the hint under the keys.
canvas.addEventListener('mousedown', function () { canvas.focus({ preventScroll: true }); });
canvas.addEventListener('keydown', function (event) {
  if (event.key == 'Dead') document.getElementById('dead-key-hint').hidden = false;
  if (ended || event.ctrlKey || event.altKey || event.metaKey || event.key.length != 1) return;
  if (!running) {
    queued.push(event.key);
    event.preventDefault();
  } else if (table_keys.has(event.key)) {
    after_key(event.key);
  }
});

// On-screen keys send their characters as typed keys do, or wait for the program while it
// starts ("q" is ignored then). After a click or tap the focus goes back to the picture, so
// that typing goes on there; Enter or Space on a key leaves it where it is, for the keyboard's
// user. "q" asks first: a tap beside a much-used key should not end the program.
var quit_asked = false;
key_buttons.forEach(function (button) {
  var key = button.dataset.key;
  var words = function () { key_words.textContent = button.getAttribute('aria-label'); };
  button.addEventListener('focus', words);
  button.addEventListener('pointerenter', words);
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
