// The placement as the page puts it in words, and its link, against scenes and keys; shared by
// the tests of the three browser engines.

// The world's tree as an outline: a line for each pin (its data-pin words, and "(selected)"
// for the selected one) and for each face that carries pins ("face N"), each nested line two
// blanks further in; and the words of the selected pin. Run in the page.
export function read_placement() {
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

// Each: a name, the keys typed after start-up, the selected pin's words and the tree.
export const placement_cases = [
  ['scene 0 as built', '', 'Selected: none.',
    outline(big_box('x 0, y 0, z −10; pitch 0, yaw 0, roll 0'), `box 2 × 2 × 2 at ${turned}`)],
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
  ['scene 4: the label on face 1', '````', 'Selected: none.',
    outline('box 5 × 5 × 5 at x −10, y 0, z −15; pitch 0, yaw 0, roll 0', '  face 1',
      '    label “This is Text” at x 0, y −5.1, z 1; pitch 180, yaw 0, roll −90')],
];

// The link after typing keys, and the picture (a case of pictures.mjs) that it leads back to.
// It keeps only what leads there: the scene and the projection as steps from the start, then
// the keys since the scene was built that changed something ("a" and "r" with nothing selected
// do not, nor a second "n" with one pin left).
export const link_cases = [
  ['compose-then-move-host', '`````vvvarcnnYY8866', '#keys=cnYY8866'],
  ['projection-2', 'vvn`', '#keys=%60vv'],
];

// Resolves once the address holds the page's latest link, which the page writes at most every
// 200 ms: while a write waits, "Copy link" carries data-pending. Run in the page.
export function link_written() {
  return new Promise((resolve) => {
    const button = document.getElementById('copy-link');
    const written = () => !button.hasAttribute('data-pending') && (resolve(), true);
    if (!written()) new MutationObserver(written).observe(button, { attributes: true });
  });
}
