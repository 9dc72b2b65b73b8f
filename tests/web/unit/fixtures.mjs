// Records as the program writes them (web/records.h), for the unit tests of the page's plain
// modules: the program, and worlds of scene 0 and scene 1. A pin's numbers are floats, as the
// program holds them.
import { program_of } from '../../../web/page/records.mjs';

const f = Math.fround;
const key = (character, name, words, field, change) =>
  ({ key: character, name, words, ...(field ? { field, change } : {}) });
export const program = program_of({
  keys: [
    key('n', 'n', 'select the next top-level pin'),
    key('N', 'capital N', 'select the previous top-level pin'),
    key('r', 'r', 'roll the selected pin 2.5 degrees about X', 'roll', 2.5),
    key('R', 'capital R', 'roll the selected pin back 2.5 degrees about X', 'roll', -2.5),
    key('t', 't', 'pitch the selected pin 2.5 degrees about Y', 'pitch', 2.5),
    key('T', 'capital T', 'pitch the selected pin back 2.5 degrees about Y', 'pitch', -2.5),
    key('y', 'y', 'yaw the selected pin 2.5 degrees about Z', 'yaw', 2.5),
    key('Y', 'capital Y', 'yaw the selected pin back 2.5 degrees about Z', 'yaw', -2.5),
    key('s', 's', 'pass the gels one place along the top-level pins'),
    key('c', 'c', 'hang the second top-level pin on the top face of the first one\'s box'),
    key('v', 'v', 'switch to the next projection'),
    key('8', '8', 'move the selected pin up by 0.5', 'y', 0.5),
    key('2', '2', 'move the selected pin down by 0.5', 'y', -0.5),
    key('4', '4', 'move the selected pin left by 0.5', 'x', -0.5),
    key('6', '6', 'move the selected pin right by 0.5', 'x', 0.5),
    key('+', 'plus', 'move the selected pin towards the eye by 0.5', 'z', 0.5),
    key('-', 'minus', 'move the selected pin away from the eye by 0.5', 'z', -0.5),
    key('`', 'grave accent', 'build the next scene afresh'),
  ],
  faces: [['top', 'green', [0, 1, 0], [0, 1, 0]], ['front', 'red', [1, 0, 0], [0, 0, 1]],
    ['bottom', 'orange', [1, 0.5, 0], [0, -1, 0]], ['back', 'yellow', [1, 1, 0], [0, 0, -1]],
    ['left', 'blue', [0, 0, 1], [-1, 0, 0]], ['right', 'magenta', [1, 0, 1], [1, 0, 0]]]
    .map(([name, colour_name, colour, outward]) => ({ name, colour_name, colour, outward })),
  projections: ['perspective', 'orthographic', 'perspective with the near plane 10 units from the eye'],
});

export const pin = (x, y, z, pitch, yaw, roll, gel, more = {}) =>
  ({ x: f(x), y: f(y), z: f(z), pitch: f(pitch), yaw: f(yaw), roll: f(roll), selected: false, ...gel, ...more });
export const box = (width, height, depth, faces) =>
  ({ box: true, width, height, depth, ...(faces ? { faces } : {}) });
export const label = (text) => ({ box: false, label: text });
const empty = () => [[], [], [], [], [], []];

// Scene 0: the 3 x 3 x 3 box with the unit box's one pin on all six faces, and the turned box.
export function scene_0({ selected_slot = -1 } = {}) {
  const unit = () => pin(0, 0, 0, 0, 0, 0, box(1, 1, 1, empty()));
  const pins = [
    pin(0, 0, -10, 0, 0, 0, box(3, 3, 3, [1, 2, 3, 4, 5, 6].map(() => [unit()])), { slot: 0 }),
    pin(-10, 0, -15, 30, 30, 90, box(2, 2, 2, empty()), { slot: 1 }),
  ];
  const world = { scene: 0, projection: 0, slot: selected_slot, pins };
  if (selected_slot >= 0) {
    pins[selected_slot].selected = true;
    const { faces, slot, ...own } = pins[selected_slot];
    world.selected_pin = own;
  }
  return world;
}

// Scene 1 after "`nc": the unit box, selected, hung on face 1 of the turned 3 x 3 x 3 box.
export function scene_1_hung() {
  const hung = pin(0, 0, -0.3, 0, 0, 0, box(1, 1, 1, empty()), { selected: true });
  const faces = empty();
  faces[0].push(hung);
  const { faces: none, ...own } = hung;
  return { scene: 1, projection: 0, slot: 1,
    pins: [pin(-10, 0, -15, 30, 30, 90, box(3, 3, 3, faces), { slot: 0 })], selected_pin: own };
}

// A pin's placement as the program records it, for its own part only: its four calls with the
// fields they apply (no matrices), and its keys' axes, `eye` (and `box` for a pin on face
// `face`) each by field for the positive step, the negative step's the opposite.
export function placement_of({ at = [0, 0, -10], roll = 0, pitch = 0, yaw = 0, eye, box, face = 0 }) {
  const call = (name, args, fields) => ({ name, args, fields, matrix: [] });
  const calls = [call('glTranslatef', at, ['x', 'y', 'z']), call('glRotatef', [roll, 1, 0, 0], ['roll']),
    call('glRotatef', [pitch, 0, 1, 0], ['pitch']), call('glRotatef', [yaw, 0, 0, 1], ['yaw'])];
  const minus = (vector) => vector.map((part) => -part);
  const axes = Object.keys(eye).flatMap((field) => [1, -1].map((sign) => ({
    field, change: sign * (['x', 'y', 'z'].includes(field) ? 0.5 : 2.5),
    eye: sign > 0 ? eye[field] : minus(eye[field]),
    ...(box ? { box: sign > 0 ? box[field] : minus(box[field]) } : {}),
  })));
  const path = face ? [{ face: 0 }, { face }] : [{ face: 0 }];
  return { drawn: -1, path, parts: [{ part: 'pin', pin: path.length - 1, calls }], axes };
}
