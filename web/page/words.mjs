// The placement in words: numbers as the page shows them, the gels, the pins, the scene, where
// the selected pin hangs, and what each part of its placement is for. Plain functions of what
// the program told the page (records.mjs), with no page around them.

// A number rounded to 0.01, the precision that the page shows everywhere.
export function rounded(value) {
  return Math.round(value * 100) / 100 + 0;
}

// As the words show it: rounded, with the minus sign that a screen reader reads as "minus".
export function number(value) {
  return String(rounded(value)).replace('-', '\u2212');
}

// A count with its thousands grouped ("100,003"). Not Intl.NumberFormat: a page's first
// formatter cost 17 to 29 ms, in the task that draws the first frame; nor toLocaleString, which
// makes one for every number (70 µs a line).
export function grouped(count) {
  return String(count).replace(/\B(?=(\d{3})+$)/g, ',');
}

// "face 1 (top)".
export function face_words(program, face) {
  return `face ${face} (${program.faces[face - 1].name})`;
}

export function gel_words(pin) {
  return pin.box ? 'box ' + [pin.width, pin.height, pin.depth].map(number).join(' × ')
    : 'label “' + pin.label + '”';
}

export function pin_words(pin) {
  return gel_words(pin) + ' at x ' + number(pin.x) + ', y ' + number(pin.y) + ', z ' +
    number(pin.z) + '; pitch ' + number(pin.pitch) + ', yaw ' + number(pin.yaw) +
    ', roll ' + number(pin.roll);
}

// "Scene 0, projection 0 (perspective)."
export function scene_words(program, world) {
  return `Scene ${world.scene}, projection ${world.projection} (` +
    `${program.projections[world.projection]}).`;
}

// The picture as a screen reader hears it: the scene and what stands at the top level.
export function picture_words(program, world) {
  const pins = world.pins.map((pin) => {
    const hanging = (pin.faces || []).reduce((sum, face) => sum + face.length, 0);
    return gel_words(pin) + (hanging ? ` with ${hanging} pin${hanging > 1 ? 's' : ''} on its faces`
      : '');
  });
  return scene_words(program, world) + ' ' +
    (pins.length ? 'At the top level: ' + pins.join('; ') : 'Nothing') + '.';
}

// Where the selected pin hangs when it is not at the top level (after "c"): ", now on face 1
// (top) of the box of slot 0"; else nothing.
function place_of_selected(program, pins) {
  for (let slot = 0; slot < pins.length; slot++) {
    const faces = pins[slot].faces || [];
    for (let face = 0; face < faces.length; face++) {
      if (faces[face].some((pin) => pin.selected)) {
        return `, now on ${face_words(program, face + 1)} of the box of slot ${slot}`;
      }
    }
  }
  return '';
}

// The state line's part on the selected pin: "Selected: slot 1: box 2 × 2 × 2 at …".
export function selected_words(program, world) {
  const pin = world.selected_pin;
  if (!pin) return 'Selected: none.';
  const place = world.pins.some((top) => top.selected) ? '' : place_of_selected(program, world.pins);
  return `Selected: slot ${world.slot}${place}: ${pin_words(pin)}.`;
}

export const no_selection_words = ' That key moves or turns the selected pin, and no pin is ' +
  'selected: n selects one.';

// What a part of the selected pin's placement is for, in the way down to it, `path`.
export function part_words(program, world, part, path) {
  const pin = path[part.pin];
  if (part.part == 'face frame') {
    return `The frame of ${face_words(program, pin.face)} of the ${gel_words(path[part.pin - 1])}:`;
  }
  if (part.part == 'width shift') {
    return 'The width shift, back over the face by the width of the ' + gel_words(pin) + ':';
  }
  const on_face = 'on face ' + pin.face + ' of that box';
  const who = part.pin == path.length - 1
    ? 'The selected pin (slot ' + world.slot + (pin.slot >= 0 ? '' : ', now ' + on_face) + ')'
    : 'The pin ' + (pin.slot >= 0 ? 'of slot ' + pin.slot : on_face);
  return who + ', which places the ' + gel_words(pin) + ':';
}

// The line after the calls.
export function drawn_words(path) {
  return 'Then the ' + gel_words(path[path.length - 1]) + ' draws itself in the frame that ' +
    'these calls make.';
}

// What a key does while the selected pin hangs on face `face` (0 at the top level): a pin key
// acts in that face's frame, so a move key says along which of its axes, and a turn key says
// the frame too; any other key, and every key at the top level, as the key map says.
export function key_words(program, key, face) {
  if (!face || !key.field) return key.words;
  const frame = ` in the frame of ${face_words(program, face)} of its box`;
  if (!['x', 'y', 'z'].includes(key.field)) return key.words + frame;
  return 'move the selected pin ' + number(Math.abs(key.change)) + ' along ' +
    (key.change < 0 ? '\u2212' : '+') + key.field.toUpperCase() + frame;
}
