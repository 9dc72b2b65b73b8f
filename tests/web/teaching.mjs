// What the page teaches, shared by the tests of the three browser engines: the pin keys' axes
// and words, stepping through the calls with each call's frame drawn over the picture, the
// matrices, and any pin's calls from the tree. The expectations are worked out by hand from the
// placement rules; the readers run in the page.
import assert from 'node:assert/strict';
import { code_shown, code_text, link_of, placed, placement_shown, top_face, words_written } from './placement.mjs';

const root_3 = '0.866';
const opposite = (vector) => vector && vector.split(' ').map((part) =>
  (part.startsWith('-') ? part.slice(1) : part == '0.000' ? part : `-${part}`)).join(' ');
// A turn key's words, and those of its capital, which turns about the same axis the other way.
const turns = (axes) => Object.fromEntries(Object.entries(axes).flatMap(([key, [eye, box, words]]) =>
  [[key, [eye, box, words]], [key.toUpperCase(), [opposite(eye), opposite(box), words.replace(/^(\w+)/, '$1 back')]]]));

// The twelve pin keys after typing `keys` on scene 0, each [data-axis-eye, data-axis-box or null,
// its words]. Scene 0's turned box has roll 90, pitch 30 and yaw 30: its pitch turns about Y as
// the roll of 90 about X leaves it, along +Z; its yaw about Z as the pitch and the roll leave it,
// (sin 30, 0, cos 30) turned by the roll to (0.5, -0.866, 0). Hung by "c" on face 1 of the
// unturned big box, whose X, Y and Z face 1 lays along the box's (and the eye's) -X, -Z and -Y,
// (a, b, c) of the face's frame is (-a, -c, -b).
export const axes_cases = [
  ['scene 0\'s turned box at the top level', 'n', {
    ...turns({
      r: ['1.000 0.000 0.000', null, 'roll 2.5° about its X, which points right'],
      t: ['0.000 0.000 1.000', null, 'pitch 2.5° about its Y, which its roll of 90° has turned to point towards you'],
      y: [`0.500 -${root_3} 0.000`, null, 'yaw 2.5° about its Z, which its roll of 90° and pitch of 30° have turned to point down and right'],
    }),
    8: ['0.000 1.000 0.000', null, 'move 0.5 along the eye\'s +Y: up'],
    2: ['0.000 -1.000 0.000', null, 'move 0.5 along the eye\'s −Y: down'],
    6: ['1.000 0.000 0.000', null, 'move 0.5 along the eye\'s +X: right'],
    4: ['-1.000 0.000 0.000', null, 'move 0.5 along the eye\'s −X: left'],
    '+': ['0.000 0.000 1.000', null, 'move 0.5 along the eye\'s +Z: towards you'],
    '-': ['0.000 0.000 -1.000', null, 'move 0.5 along the eye\'s −Z: away from you'],
  }],
  ['the same box hung by c on face 1 of the big box', 'nc', {
    ...turns({
      r: ['-1.000 0.000 0.000', '-1.000 0.000 0.000', 'roll 2.5° about its X, which points left (towards the box\'s left)'],
      t: ['0.000 -1.000 0.000', '0.000 -1.000 0.000', 'pitch 2.5° about its Y, which its roll of 90° has turned to point down (towards the box\'s bottom)'],
      y: [`-0.500 0.000 ${root_3}`, `-0.500 0.000 ${root_3}`, 'yaw 2.5° about its Z, which its roll of 90° and pitch of 30° have turned to point towards you and left (towards the box\'s front and left)'],
    }),
    8: ['0.000 0.000 -1.000', '0.000 0.000 -1.000', 'move 0.5 along face 1\'s +Y: towards the box\'s back, which is away from you'],
    2: ['0.000 0.000 1.000', '0.000 0.000 1.000', 'move 0.5 along face 1\'s −Y: towards the box\'s front, which is towards you'],
    6: ['-1.000 0.000 0.000', '-1.000 0.000 0.000', 'move 0.5 along face 1\'s +X: towards the box\'s left, which is left'],
    4: ['1.000 0.000 0.000', '1.000 0.000 0.000', 'move 0.5 along face 1\'s −X: towards the box\'s right, which is right'],
    '+': ['0.000 -1.000 0.000', '0.000 -1.000 0.000', 'move 0.5 along face 1\'s +Z: towards the box\'s bottom, which is down'],
    '-': ['0.000 1.000 0.000', '0.000 1.000 0.000', 'move 0.5 along face 1\'s −Z: towards the box\'s top, which is up'],
  }],
];

// The pin keys' buttons that carry an axis, each [data-axis-eye, data-axis-box or null, the words
// beside the cap, the accessible name]; and the turns' words under "What am I looking at?". Run
// in the page.
export function read_keys() {
  const buttons = [...document.querySelectorAll('#keys button')].filter((button) => 'axisEye' in button.dataset);
  return {
    keys: Object.fromEntries(buttons.map((button) => [button.dataset.key, [button.dataset.axisEye,
      button.dataset.axisBox ?? null, button.querySelector('span').textContent, button.getAttribute('aria-label')]])),
    turns: document.querySelector('[data-turns]').textContent,
  };
}

export function expect_keys(read, expected, what) {
  assert.deepEqual(Object.keys(read.keys).sort(), Object.keys(expected).sort(), `${what}: the pin keys`);
  for (const [key, [eye, box, words]] of Object.entries(expected)) {
    const [read_eye, read_box, shown, name] = read.keys[key];
    assert.deepEqual([read_eye, read_box, shown], [eye, box, words], `${what}: "${key}"`);
    assert.ok(name.endsWith(`: ${words}`), `${what}: "${key}" is named "${name}"`);
  }
  assert.ok(read.turns.includes(`t and T pitch it ${expected.t[2].replace(/^pitch 2\.5° /, '')}`),
    `${what}: the turns under "What am I looking at?": ${read.turns}`);
}

// Stepping through the calls of "nc" on scene 0: the picture the native viewer draws for it, and
// what the page says beside two of the calls, the face's frame as it moves and turns.
export const stepping_case = {
  keys: 'nc',
  picture: 'select-compose',
  calls: 12,
  words: {
    4: 'This moves the frame 3 along its −Z; its origin is now at (0, 0, −13) in the eye\'s frame, ' +
      'and its axes point X right, Y up, Z towards you.',
    5: 'This turns it 90° about its X: its Y now points where its Z pointed, and its Z where its −Y ' +
      'pointed; its origin is now at (0, 0, −13) in the eye\'s frame, and its axes point X right, ' +
      'Y towards you, Z down.',
  },
};

// The calls and how stepping marks them: which carry aria-current="step", the words beside the
// chosen one and which call they follow, each call's text and matrix (data-matrix), and the
// matrices' tables with the last one's caption. Run in the page.
export function read_calls() {
  const calls = [...document.querySelectorAll('[data-code] [data-call]')];
  const words = document.querySelector('[data-step-words]');
  let before = words?.previousElementSibling;
  if (before?.tagName === 'TABLE') before = before.previousElementSibling;
  const tables = document.querySelectorAll('[data-code] table');
  return {
    current: calls.flatMap((call, i) => (call.getAttribute('aria-current') === 'step' ? [i] : [])),
    words: words?.textContent ?? null,
    beside: calls.indexOf(before),
    code: calls.map((call) => call.textContent).join('\n'),
    matrices: calls.map((call) => call.dataset.matrix.split(' ').map(Number)),
    tables: tables.length,
    last_caption: tables.length ? tables[tables.length - 1].caption.textContent : null,
  };
}

// The frame that a list of calls (as read_calls gives their text) makes after each call, worked
// out here from GL's own definitions of glTranslatef and glRotatef: column-major 4 x 4 matrices.
export function frames_of(code) {
  const times = (a, b) => Array.from({ length: 16 }, (_, i) =>
    [0, 1, 2, 3].reduce((sum, k) => sum + a[k * 4 + (i % 4)] * b[Math.floor(i / 4) * 4 + k], 0));
  let frame = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
  const frames = [];
  for (const [, name, args] of code.matchAll(/(glTranslatef|glRotatef)\((.*)\);/g)) {
    const v = args.replace(/[[\]]/g, '').replaceAll('−', '-').split(', ').map(Number);
    if (name === 'glTranslatef') {
      frame = times(frame, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, v[0], v[1], v[2], 1]);
    } else {
      const [angle, x, y, z] = v;
      const c = Math.cos((angle * Math.PI) / 180);
      const s = Math.sin((angle * Math.PI) / 180);
      frame = times(frame, [x * x * (1 - c) + c, y * x * (1 - c) + z * s, x * z * (1 - c) - y * s, 0,
        x * y * (1 - c) - z * s, y * y * (1 - c) + c, y * z * (1 - c) + x * s, 0,
        x * z * (1 - c) + y * s, y * z * (1 - c) - x * s, z * z * (1 - c) + c, 0, 0, 0, 0, 1]);
    }
    frames.push(frame);
  }
  return frames;
}

// Each call's data-matrix, as the program read it while it placed the gel, is the product of the
// calls up to it.
export function expect_matrices(read, what) {
  const frames = frames_of(read.code);
  assert.equal(frames.length, read.matrices.length, what);
  read.matrices.forEach((matrix, i) => matrix.forEach((value, k) =>
    assert.ok(Math.abs(value - frames[i][k]) < 1e-5, `${what}: call ${i}, number ${k}: ${value}, not ${frames[i][k]}`)));
}

// The axes' colours as the page's GL gives them (8 bits, rounded as desktop GL rounds): X teal, Y
// brown, Z purple, and the white of their edges.
const overlay_colours = [[0, 128, 128], [128, 64, 0], [102, 0, 153], [255, 255, 255]];

// Where a point of the eye's frame shows on a square picture `size` pixels wide in projection 0
// (gluPerspective(90, 1, 0.1, 100): x / -z and y / -z across the window), from its top left; null
// for a point not in front of the near plane or outside the picture.
export function on_screen([x, y, z], size) {
  if (z > -0.1) return null;
  const at = [((x / -z + 1) / 2) * size, ((1 - y / -z) / 2) * size];
  return at.every((part) => part >= 0 && part < size) ? at : null;
}

// The picture with a frame's axes drawn over it, against the scene's own: every pixel that differs
// has one of the axes' colours, and where the frame's origin (in the eye's frame) is in the
// picture, one that differs lies within 4 pixels of it. How many differ.
export function expect_overlay(scene, drawn, origin, what) {
  const size = scene.width;
  const at = on_screen(origin, size);
  let changed = 0;
  let near = false;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const i = (y * size + x) * 4;
      if (scene.rgba.compare(drawn.rgba, i, i + 3, i, i + 3) === 0) continue;
      changed++;
      const colour = [...drawn.rgba.subarray(i, i + 3)];
      assert.ok(overlay_colours.some((wanted) => wanted.every((part, k) => part === colour[k])),
        `${what}: pixel ${x}, ${y} is ${colour}, none of the axes' colours`);
      if (at && Math.hypot(x + 0.5 - at[0], y + 0.5 - at[1]) <= 4) near = true;
    }
  }
  assert.ok(!at || near, `${what}: nothing drawn at the frame's origin, ${at}`);
  return changed;
}

// Scene 4's label, which no key selects, shown by its "Show its calls": the second pin that the
// drawing comes to, with the frame of its gel at (-10, -1, -14.9) in the eye's frame: the box's
// top face's frame from (-10, 0, -20), where the label's y of -5.1 goes along the box's +Z and its
// z of 1 along the box's -Y.
export const label_case = {
  keys: '````',
  inspect: 1,
  origin: [-10, -1, -14.9],
  code: code_text('The pin of slot 0, which places the box 5 × 5 × 5:', placed('−10', 0, '−15', 0, 0, 0),
    'The frame of face 1 (top) of the box 5 × 5 × 5:', top_face(5),
    'The width shift, back over the face by the width of the label “This is Text”:',
    '  glTranslatef(0, 0, 0);',
    'The pin on face 1 of that box, which places the label “This is Text”:',
    placed(0, '−5.1', 1, 180, 0, '−90'),
    'Then the label “This is Text” draws itself in the frame that these calls make.'),
};

// The tree's "Show its calls" buttons, as [the place in the drawing's order, pressed], and the
// item marked as the one whose calls are shown. Run in the page.
export function read_inspect() {
  const marked = document.querySelector('[data-world] [data-inspected]');
  return {
    pressed: [...document.querySelectorAll('[data-inspect]')].flatMap((button) =>
      (button.getAttribute('aria-pressed') === 'true' ? [Number(button.dataset.inspect)] : [])),
    marked: marked ? marked.dataset.pin : null,
  };
}

// The tests that the three engines run alike, each [name, run], `run` taking a driver of the
// engine's page: { open(fragment): loads the page with that link and waits until it runs and has
// written its words, run(fn, ...args): fn's result in the page, wait(expression): what the
// expression's promise resolves with in the page, click(selector), press(selector, key): the key
// typed with that element focused ('Escape'), picture(): the picture once the page has settled,
// shows(picture, what): waits until the page shows that picture pixel for pixel, picture_is(name):
// waits until it shows the native picture `name`, complaints(): the console's errors and
// warnings since the page was opened }.
export const teaching_tests = [
  ['the twelve pin keys carry the axis they move or turn the gel along or about, and their words name it, at the top level and hung on a face', async (page) => {
    for (const [what, keys, expected] of axes_cases) {
      await page.open(link_of(keys));
      expect_keys(await page.run(read_keys), expected, what);
      assert.deepEqual(await page.complaints(), [], what);
    }
  }],
  ['stepping through every call of "nc": each call\'s frame drawn over the picture at its origin in the axes\' colours, words beside the chosen call, and the picture exactly the scene\'s again after', async (page) => {
    await page.open(link_of(stepping_case.keys));
    await page.picture_is(stepping_case.picture);
    const scene = await page.picture();
    const calls = await page.run(read_calls);
    assert.equal(calls.matrices.length, stepping_case.calls);
    const frames = frames_of(calls.code);
    for (let call = 0; call < stepping_case.calls; call++) {
      await page.click(`[data-call="${call}"]`);
      const what = `call ${call}, ${calls.code.split('\n')[call]}`;
      expect_overlay(scene, await page.picture(), frames[call].slice(12, 15), what);
      const read = await page.run(read_calls);
      assert.deepEqual([read.current, read.beside], [[call], call], what);
      assert.match(read.words, /^This (moves|turns|leaves)/, what);
      if (stepping_case.words[call]) assert.equal(read.words, stepping_case.words[call], what);
    }
    // Choosing the chosen call again ends it; so does Escape.
    await page.click(`[data-call="${stepping_case.calls - 1}"]`);
    await page.shows(scene, 'the chosen call chosen again');
    assert.deepEqual((await page.run(read_calls)).current, []);
    await page.click('[data-call="5"]');
    await page.press('[data-call="5"]', 'Escape');
    await page.shows(scene, 'Escape');
    const ended = await page.run(read_calls);
    assert.deepEqual([ended.current, ended.words, ended.beside], [[], null, -1]);
    assert.deepEqual(await page.complaints(), []);
  }],
  ['each call carries the model-view matrix after it, the product of the calls up to it, and "Show the matrices" shows them, the last as the product of all', async (page) => {
    for (const keys of ['n', 'nc']) {
      await page.open(link_of(keys));
      expect_matrices(await page.run(read_calls), keys);
    }
    await page.click('[data-matrices]');
    await page.wait(words_written);
    const shown = await page.run(read_calls);
    assert.equal(shown.tables, stepping_case.calls);
    const origin = frames_of(shown.code).at(-1).slice(12, 15).map((part) => String(Math.round(part * 100) / 100 + 0).replace('-', '−'));
    assert.equal(shown.last_caption, 'The product of all the calls, the matrix that the gel is ' +
      `drawn with: the gel's origin lands at (${origin.join(', ')}) in the eye's frame.`);
    await page.click('[data-matrices]');
    assert.equal((await page.run(read_calls)).tables, 0);
    assert.deepEqual(await page.complaints(), []);
  }],
  ['scene 4\'s label, which no key selects, shows its calls from the tree: the calls, the stepping and the axes follow it, and the selection, the keys and the link stay', async (page) => {
    await page.open(link_of(label_case.keys));
    await page.picture_is('scene-4');
    const scene = await page.picture();
    await page.click(`[data-inspect="${label_case.inspect}"]`);
    await page.wait(words_written);
    assert.equal(await page.wait(code_shown), label_case.code);
    assert.deepEqual(await page.run(read_inspect), { pressed: [label_case.inspect],
      marked: 'label “This is Text” at x 0, y −5.1, z 1; pitch 180, yaw 0, roll −90' });
    assert.equal((await page.wait(placement_shown)).selected, 'Selected: none.');
    assert.deepEqual(Object.keys((await page.run(read_keys)).keys), [], 'no key carries an axis');
    assert.equal(await page.run(() => location.hash), link_of(label_case.keys));
    // Its gel's axes, and a step of its calls.
    await page.click('[data-axes]');
    expect_overlay(scene, await page.picture(), label_case.origin, 'its axes');
    await page.click('[data-axes]');
    await page.click('[data-call="9"]');
    expect_overlay(scene, await page.picture(), label_case.origin, 'its roll');
    // Pressed again, the calls are the selected pin's again: none.
    await page.click(`[data-inspect="${label_case.inspect}"]`);
    await page.shows(scene, 'the calls of no pin');
    assert.match(await page.wait(code_shown), /^No pin is selected/);
    assert.deepEqual(await page.complaints(), []);
  }],
];
