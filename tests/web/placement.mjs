// The placement as the page puts it in words, and its link, against scenes and keys; shared by
// the tests of the three browser engines.

// The world's tree as an outline: a line for each pin (its data-pin words, and "(selected)"
// for the selected one) and for each face that carries pins ("face N"), each nested line two
// blanks further in; and the words of the selected pin. Run in the page.
function read_placement() {
  const lines = [];
  const walk = (list, depth) => {
    for (const item of list.children) {
      lines.push(' '.repeat(depth * 2) + (item.dataset.pin === undefined ? `face ${item.dataset.face}`
        : item.dataset.pin + (item.hasAttribute('aria-current') ? ' (selected)' : '')));
      const nested = item.querySelector(':scope > ul');
      if (nested) walk(nested, depth + 1);
    }
  };
  walk(document.querySelector('[data-world]'), 0);
  return { selected: document.querySelector('[data-selected]').textContent, tree: lines.join('\n') };
}

const unit_box = 'box 1 × 1 × 1 at x 0, y 0, z 0; pitch 0, yaw 0, roll 0';
// Scene 0's big box, `at` where its pin stands, with the unit box's one pin on all six faces,
// and `more` after the unit box on face 1.
const big_box = (at, more = []) => [`box 3 × 3 × 3 at ${at}`,
  ...[1, 2, 3, 4, 5, 6].flatMap((face) => [`  face ${face}`, `    ${unit_box}`,
    ...(face === 1 ? more.map((line) => `    ${line}`) : [])])];
const turned = 'x −10, y 0, z −15; pitch 30, yaw 30, roll 90';
const outline = (...lines) => lines.flat().join('\n');

// Each scene's tree as built.
const scene_0 = outline(big_box('x 0, y 0, z −10; pitch 0, yaw 0, roll 0'), `box 2 × 2 × 2 at ${turned}`);
const scene_1 = outline(`box 3 × 3 × 3 at ${turned}`, 'box 1 × 1 × 1 at x 0, y 0, z −0.3; pitch 0, yaw 0, roll 0');
const scene_2 = 'box 5 × 5 × 5 at x 0, y 0, z −15; pitch 45, yaw 45, roll 0';
const scene_3 = 'label “This is Text” at x 0, y 0, z −15; pitch 0, yaw 0, roll 0';
const scene_4 = outline('box 5 × 5 × 5 at x −10, y 0, z −15; pitch 0, yaw 0, roll 0', '  face 1',
  '    label “This is Text” at x 0, y −5.1, z 1; pitch 180, yaw 0, roll −90');

// Each: a name, the keys typed after start-up, the selected pin's words and the tree.
export const placement_cases = [
  ['scene 0 as built', '', 'Selected: none.', scene_0],
  ['n, + and t on the turned box', 'n+t',
    'Selected: slot 1: box 2 × 2 × 2 at x −10, y 0, z −14.5; pitch 32.5, yaw 30, roll 90.',
    outline(big_box('x 0, y 0, z −10; pitch 0, yaw 0, roll 0'),
      'box 2 × 2 × 2 at x −10, y 0, z −14.5; pitch 32.5, yaw 30, roll 90 (selected)')],
  ['the big box moved and turned back, its six unit boxes with it', 'nn4RY',
    'Selected: slot 0: box 3 × 3 × 3 at x −0.5, y 0, z −10; pitch 0, yaw −2.5, roll −2.5.',
    outline(big_box('x −0.5, y 0, z −10; pitch 0, yaw −2.5, roll −2.5 (selected)'),
      `box 2 × 2 × 2 at ${turned}`)],
  ['s passes the gels along: the selected pin carries the big box', 'ns',
    `Selected: slot 1: box 3 × 3 × 3 at ${turned}.`,
    outline('box 2 × 2 × 2 at x 0, y 0, z −10; pitch 0, yaw 0, roll 0',
      big_box(`${turned} (selected)`))],
  ['c hangs slot 1 on face 1, after the unit box', 'c', 'Selected: none.',
    outline(big_box('x 0, y 0, z −10; pitch 0, yaw 0, roll 0', [`box 2 × 2 × 2 at ${turned}`]))],
  ['scene 1: the selected pin hung by c and moved in face 1\'s frame', '`nc+',
    'Selected: slot 1, now on face 1 (top) of the box of slot 0: box 1 × 1 × 1 at x 0, y 0, ' +
      'z 0.2; pitch 0, yaw 0, roll 0.',
    outline(`box 3 × 3 × 3 at ${turned}`, '  face 1',
      '    box 1 × 1 × 1 at x 0, y 0, z 0.2; pitch 0, yaw 0, roll 0 (selected)')],
  ['scene 3: the label at the top level', '```n',
    'Selected: slot 0: label “This is Text” at x 0, y 0, z −15; pitch 0, yaw 0, roll 0.',
    'label “This is Text” at x 0, y 0, z −15; pitch 0, yaw 0, roll 0 (selected)'],
  ['scene 4: the label on face 1', '````', 'Selected: none.', scene_4],
  // A scene built afresh after a pin was selected in the one before: nothing of it is selected.
  ...[scene_1, scene_2, scene_3, scene_4, scene_0].map((tree, scene) =>
    [`a pin of scene ${scene} selected, then scene ${(scene + 1) % 5} built`,
      '`'.repeat(scene) + 'n`', 'Selected: none.', tree]),
];

// The link after typing keys, and the picture (a case of pictures.mjs) that it leads back to.
// It keeps only what leads there: the scene and the projection as steps from the start, then
// the keys since the scene was built that changed something ("a" and "r" with nothing selected
// do not, nor a second "n" with one pin left).
export const link_cases = [
  ['compose-then-move-host', '`````vvvarcnnYY8866', '#keys=cnYY8866'],
  ['projection-2', 'vvn`', '#keys=%60vv'],
];

// A link that holds q, which would end the program: followed up to it, with a note, and the
// address that of the keys before it, which lead to the picture `picture` of pictures.mjs.
export const q_link = {
  url: '#keys=nrrtttyyyy8866+++q66', hash: '#keys=nrrtttyyyy8866+++', picture: 'select-turn-move',
  note: 'A link never ends the program, so the page followed this one up to its q, which would ' +
    'end it, and left out the q and what follows it.',
};

// Keys that undo one another, and the link that the page keeps of them: from scene 1's unit box
// at z −0.3, "+++" and "---" do not come back to −0.3 in floats (but to −0.29999995), so they
// stay; the 6 and the 4 go. Opened, the link gives the same numbers bit for bit.
export const compacted = { keys: '`n+++---6464', hash: '#keys=%60n+++---', z: -0.2999999523162842 };
// The selected pin's numbers as the program holds them. Run in the page.
export const exact_numbers = () => Module.read_record(Module._ostrel_world).record.selected_pin;

// A link of 10,000 keys, the most that a link holds, which leaves x at 4,989.5; one more 6 and
// no link leads to the screen, and "Copy link" copies nothing (into window.copied, where the
// clipboard is stood in for) but offers the earlier view's link.
export const longest_link = `#keys=n${'6'.repeat(9999)}`;
export const stale_note = 'The link holds at most 10,000 keys: it now leads to an earlier view.';
export const stale_offer = 'No link leads to what is on the screen: it takes more than the ' +
  '10,000 keys that a link holds, so nothing was copied. The address holds the link of an ' +
  'earlier view: ';
// Run in the page: the clipboard stood in for, then "Copy link" pressed; the note, the link that
// it offers, that link's name, whether it has the focus, and what was copied.
export function copy_link() {
  const clipboard = { writeText: async (text) => { window.copied = text; } };
  Object.defineProperty(navigator, 'clipboard', { value: clipboard, configurable: true });
  document.getElementById('copy-link').click();
  const note = document.getElementById('link-note');
  const field = note.querySelector('input');
  return new Promise((resolve) => setTimeout(resolve)).then(() => ({ note: note.textContent,
    offered: field ? field.value : null, name: field ? field.getAttribute('aria-label') : null,
    focused: !!field && document.activeElement === field, copied: window.copied ?? null }));
}

// The page writes its words for the keys sent so far in a task after the frame that shows the
// last of them, and its panel carries data-pending until then; it writes the address and the
// count of dropped output lines at most every 200 ms, each element ("Copy link", the count)
// marked data-pending while a write waits. `marks_gone` resolves once none of the elements that
// `selectors` name carries the mark. Run in the page.
function marks_gone(selectors) {
  return new Promise((resolve) => {
    const marked = selectors.map((selector) => document.querySelector(selector));
    const gone = () => marked.every((element) => !element.hasAttribute('data-pending'));
    if (gone()) return resolve();
    const observer = new MutationObserver(() => {
      if (!gone()) return;
      observer.disconnect();
      resolve();
    });
    for (const element of marked) observer.observe(element, { attributes: true });
  });
}
// Resolves once the address holds the page's latest link.
export const link_written = `(${marks_gone})(['#panel', '#copy-link'])`;
// Resolves once the page has written its words, and logged its output lines to the console, for
// the keys sent so far; and with `expression` then.
export const words_written = `(${marks_gone})(['#panel'])`;
const once_shown = (expression) => `${words_written}.then(() => ${expression})`;

// The calls that place the gel of the pin whose calls are shown, as the page shows them: each
// part's heading, then its calls indented by two blanks, each with the fields it applies after
// it, the values that the last key changed in brackets, then the closing line; or what the page
// says while no pin is selected. Run in the page.
function read_code() {
  const code = document.querySelector('[data-code]');
  const marked = (element) => [...element.childNodes].map((node) => (node.nodeType !== Node.ELEMENT_NODE
    ? node.textContent : node.hasAttribute('data-changed') ? `[${node.textContent}]` : marked(node))).join('');
  return [...code.querySelectorAll('p:not([data-step-words]), [data-call]')].map((element) =>
    (element.hasAttribute('data-call') ? `  ${marked(element)}` : element.textContent)).join('\n');
}

// What the page shows, each an expression that resolves once the page has written its words:
// the placement in words (read_placement), the calls (read_code), the text of the element that
// `selector` names (once it carries no mark of its own either), and the first two with the state line and the number fields' values.
export const placement_shown = once_shown(`(${read_placement})()`);
export const code_shown = once_shown(`(${read_code})()`);
export const text_shown = (selector) =>
  `(${marks_gone})(['#panel', '${selector}']).then(() => document.querySelector('${selector}').textContent)`;
export const everything_shown = once_shown(`({ placement: (${read_placement})(), code: (${read_code})(),
  state: document.getElementById('state').textContent,
  numbers: [...document.querySelectorAll('[data-edit]')].map((input) => input.value) })`);

// A pin's four calls, as the placement makes them, each with the fields that it applies: the
// translation, then roll about X, pitch about Y and yaw about Z.
export const placed = (x, y, z, pitch, yaw, roll) => [`  glTranslatef(${x}, ${y}, ${z}); // x, y, z`,
  `  glRotatef(${roll}, 1, 0, 0); // roll`, `  glRotatef(${pitch}, 0, 1, 0); // pitch`,
  `  glRotatef(${yaw}, 0, 0, 1); // yaw`];
// Face 1's frame of a box of depth D, as a box sets it up: to the back-top-left corner, then a
// quarter turn about X and a half turn about Z, so that its -Z points up out of the top.
export const top_face = (depth) => [`  glTranslatef(0, 0, −${depth});`, '  glRotatef(90, 1, 0, 0);',
  '  glRotatef(180, 0, 0, 1);'];
export const code_text = (...lines) => lines.flat().join('\n');

// Each: a name, the keys typed after start-up, and the calls as read_code gives them, worked
// out from the program's rules: the pin placement, the face frames of a box, and the shift of a
// gel on a face back by its own width.
export const code_cases = [
  ['no pin selected', 'r', 'No pin is selected. Press n to select one, and the calls that place ' +
    'its gel show here.'],
  ['the turned box, moved and pitched', 'n+t', code_text(
    'The selected pin (slot 1), which places the box 2 × 2 × 2:',
    placed('−10', 0, '−14.5', '[32.5]', 30, 90),
    'Then the box 2 × 2 × 2 draws itself in the frame that these calls make.')],
  ['the big box rolled back', 'nnR', code_text(
    'The selected pin (slot 0), which places the box 3 × 3 × 3:',
    placed(0, 0, '−10', 0, 0, '[−2.5]'),
    'Then the box 3 × 3 × 3 draws itself in the frame that these calls make.')],
  ['scene 3\'s label', '```n', code_text(
    'The selected pin (slot 0), which places the label “This is Text”:',
    placed(0, 0, '−15', 0, 0, 0),
    'Then the label “This is Text” draws itself in the frame that these calls make.')],
  ['select-turn-move', 'nrrtttyyyy8866+++', code_text(
    'The selected pin (slot 1), which places the box 2 × 2 × 2:',
    placed('−9', 1, '[−13.5]', 37.5, 40, 95),
    'Then the box 2 × 2 × 2 draws itself in the frame that these calls make.')],
  // Scene 1's unit box hung on face 1, then moved in that face's frame.
  ['hung-and-moved', '`nc8+', code_text(
    'The pin of slot 0, which places the box 3 × 3 × 3:', placed('−10', 0, '−15', 30, 30, 90),
    'The frame of face 1 (top) of the box 3 × 3 × 3:', top_face(3),
    'The width shift, back over the face by the width of the box 1 × 1 × 1:',
    '  glTranslatef(−1, 0, 0);',
    'The selected pin (slot 1, now on face 1 of that box), which places the box 1 × 1 × 1:',
    placed(0, 0.5, '[0.2]', 0, 0, 0),
    'Then the box 1 × 1 × 1 draws itself in the frame that these calls make.')],
  ['scene 0\'s big box hung on the small box after the gels were passed along', 'snc', code_text(
    'The pin of slot 0, which places the box 2 × 2 × 2:', placed(0, 0, '−10', 0, 0, 0),
    'The frame of face 1 (top) of the box 2 × 2 × 2:', top_face(2),
    'The width shift, back over the face by the width of the box 3 × 3 × 3:',
    '  glTranslatef(−3, 0, 0);',
    'The selected pin (slot 1, now on face 1 of that box), which places the box 3 × 3 × 3:',
    placed('−10', 0, '−15', 30, 30, 90),
    'Then the box 3 × 3 × 3 draws itself in the frame that these calls make.')],
];

// Numbers typed for the selected pin. Each: a name, the keys typed first, the field, the value
// typed into it, what the page says of it, and the keys whose words, picture and link the page
// must then show (each of them changes the world, so the link holds them all: link_of).
export const number_cases = [
  ['a value that the keys reach', 'n', 'x', '-5', /^x: 10 presses of 6, from −10 to −5\.$/,
    'n6666666666'],
  ['an angle, the other way', 'n', 'roll', '-45', /^roll: 54 presses of R, from 90 to −45\.$/,
    `n${'R'.repeat(54)}`],
  ['a value between two steps goes to the nearest', '`nc', 'z', '0',
    /^0 is not a whole number of steps of 0\.5 from −0\.3, so z goes to the nearest value that the keys reach: 1 press of \+, from −0\.3 to 0\.2\.$/,
    '`nc+'],
  // Read alike in every browser, whose own number fields do not.
  ['a value with a decimal comma', 'n', 'x', '-7,5',
    /^“-7,5” is read as −7\.5: x: 5 presses of 6, from −10 to −7\.5\.$/, 'n66666'],
  ['a value more than 1,000 presses away is refused', 'n', 'x', '1000',
    /^1000 is 2,020 presses of 6 away, more than the 1,000 that a value may take: x stays −10\.$/, 'n'],
];

// The number fields' values and the selected pin's numbers as the state line words them, with a
// plain minus: the same, once the words are written. Run in the page.
function fields_and_words() {
  const words = document.querySelector('[data-selected]').textContent
    .match(/ at x (\S+), y (\S+), z (\S+); pitch (\S+), yaw (\S+), roll (\S+)\.$/);
  return { fields: [...document.querySelectorAll('[data-edit]')].map((field) => field.value),
    words: words ? words.slice(1).map((number) => number.replace('\u2212', '-')) : [] };
}
export const numbers_shown = once_shown(`(${fields_and_words})()`);

export const link_of = (keys) => `#keys=${keys.replaceAll('`', '%60')}`;
