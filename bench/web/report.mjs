// The web page's figures (page_bench.mjs) as the Markdown section "## The web page" of
// docs/performance.md: each ratio beside its bound first, then the
// figures themselves, Lighthouse's scores, and what the build's choices saved (build_choices.md),
// what a key's time was made of (key_cost.md) and what the first frame's and a key's were in the
// change that measured them against these bounds (start_cost.md).
import fs from 'node:fs';
import path from 'node:path';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quartiles = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return [median(sorted.slice(0, sorted.length >> 1)), median(sorted.slice((sorted.length + 1) >> 1))];
};
const ms = (value) => `${value.toFixed(value < 10 ? 2 : 1)} ms`;
const spread = (values) => `${ms(median(values))} (quartiles ${quartiles(values).map(ms).join(' and ')})`;
const bytes = (count) => `${count.toLocaleString('en')} bytes`;
const utf8_size = (text) => Buffer.byteLength(text, 'utf8');
const times = (value) => `${value.toFixed(2)} times`;

// The page's parts: the WebAssembly (inline, in hex), the rest of its script, and the HTML
// around them.
function parts_of(page_text) {
  // The WebAssembly: the longest string of hex digits in quotes.
  const wasm_hex = [...page_text.matchAll(/"((?:[0-9a-f]{2})+)"/g)]
    .map((match) => match[1]).reduce((longest, text) => (text.length > longest.length ? text : longest), '');
  const script_start = page_text.lastIndexOf('<script>');
  return [
    ['the WebAssembly, in hex', wasm_hex],
    ['the rest of the program\'s script', page_text.slice(script_start).replace(wasm_hex, '')],
    ['the HTML, style and page script around it', page_text.slice(0, script_start)],
  ];
}

export function report(figures, here) {
  const { counts, page_text, floor_text, first, frames, chromium_keys, firefox_keys, idle, lighthouse } = figures;
  const gzip_size = figures.gzip_size;
  const first_of = (loads) => loads.map((load) => load.first);
  const carried = (loads) => `${loads.filter((load) => load.carried).length} of ${loads.length}`;
  // The ratio of the page's figures to the floor's, taken in turn in groups of `size` (a load,
  // or a round of keys), as the median of the groups' ratios, so that a machine that was busier
  // for some of the run moves it less; with each group's ratio where there are few, else their
  // quartiles.
  const ratio = (page, floor, size) => {
    const groups = Array.from({ length: Math.ceil(page.length / size) }, (_, i) =>
      median(page.slice(i * size, (i + 1) * size)) / median(floor.slice(i * size, (i + 1) * size)));
    const spread = groups.length <= 5 ? `rounds ${groups.map((value) => value.toFixed(2)).join(', ')}`
      : `quartiles ${quartiles(groups).map((value) => value.toFixed(2)).join(' and ')}`;
    return { value: median(groups), spread };
  };
  const bound_row = (what, page, floor, size, bound) => {
    const { value, spread } = ratio(page, floor, size);
    return `| ${what} | ${ms(median(page))} | ${ms(median(floor))} | ${times(value)} (${spread}) | ${bound} times: ${value <= bound ? 'met' : '**not met**'} |`;
  };
  const engines = [['chromium', 'Chromium'], ['slowed', 'Chromium, the CPU slowed 4 times'],
    ['phone', 'Chromium, the CPU slowed 4 times, an iPhone 13\'s screen'], ['firefox', 'Firefox']];
  const key_kinds = [['pin', 'a pin key'], ['first', 'an unassigned key'], ['full', 'an unassigned key, the output panel full']];
  const keys = counts.keys_timed;
  const bounds = [
    ...[['chromium', 'Chromium'], ['slowed', 'Chromium, the CPU slowed 4 times'], ['firefox', 'Firefox']]
      .map(([engine, what]) => bound_row(`the first presented frame with the picture, ${what}`,
        first_of(first[engine].page), first_of(first[engine].floor), 1, 1.5)),
    ...key_kinds.map(([kind, what]) => bound_row(`${what}, until painted, Chromium`,
      chromium_keys.costs[kind], chromium_keys.costs.floor, keys, 1.5)),
    ...key_kinds.map(([kind, what]) => bound_row(`${what}, until painted, Firefox`,
      firefox_keys[kind], firefox_keys.floor, keys, 2)),
    bound_row('a pin key, the main thread\'s time, Chromium', chromium_keys.busy.pin, chromium_keys.busy.floor, 1, 2),
  ];
  // An unassigned key against the floor that writes a line too.
  const lines_rows = [['Chromium', chromium_keys.costs], ['Firefox', firefox_keys]].flatMap(([engine, costs]) =>
    key_kinds.slice(1).map(([kind, what]) => {
      const { value, spread } = ratio(costs[kind], costs.floor_lines, keys);
      return `| ${what}, ${engine} | ${ms(median(costs[kind]))} | ${ms(median(costs.floor_lines))} | ${times(value)} (${spread}) | ${times(ratio(costs.floor_lines, costs.floor, keys).value)} |`;
    }));
  const carried_rows = engines.map(([engine, what]) =>
    `| ${what} | ${carried(first[engine].page)} | ${carried(first[engine].floor)} |`);
  const first_rows = engines.map(([engine, what]) =>
    `| ${what} | ${spread(first_of(first[engine].page))} | ${spread(first_of(first[engine].floor))} |`);
  const busy = (kind) => `${ms(median(chromium_keys.busy[kind]))} (${chromium_keys.busy[kind].map(ms).join(', ')})`;
  const rows = [
    ...parts_of(page_text).map(([what, text]) => `| ${what} | ${bytes(utf8_size(text))}, ${bytes(gzip_size(text))} gzip -9 | |`),
    `| the whole file, \`build-web/ostrel.html\` | ${bytes(utf8_size(page_text))}, **${bytes(gzip_size(page_text))} gzip -9** | ${bytes(utf8_size(floor_text))}, ${bytes(gzip_size(floor_text))} gzip -9 |`,
    `| a scene-0 frame, median of ${counts.batches} batches | ${spread(frames.page)} | ${spread(frames.floor)} |`,
    ...[['floor_lines', 'the floor\'s key with its line (`floor.html?lines`)']].concat(key_kinds).flatMap(([kind, what]) => [
      `| ${what}, Chromium, median of ${chromium_keys.costs[kind].length} | ${spread(chromium_keys.costs[kind])} | ${spread(chromium_keys.costs.floor)} |`,
      `| the same: the main thread's time in tasks a key, by Chromium's trace, each round | ${busy(kind)} | ${busy('floor')} |`,
      `| ${what}, Firefox, median of ${firefox_keys[kind].length} | ${spread(firefox_keys[kind])} | ${spread(firefox_keys.floor)} |`]),
    `| callbacks a second while idle, over ${counts.idle_seconds} s | ${idle.page.callbacks.toFixed(1)} | ${idle.floor.callbacks.toFixed(1)} |`,
    `| CPU while idle, Chromium's renderers and GPU process | ${(idle.page.cpu * 100).toFixed(1)} % | ${(idle.floor.cpu * 100).toFixed(1)} % |`,
  ];

  const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
  const audits = [['first-contentful-paint', 'first contentful paint'],
    ['largest-contentful-paint', 'largest contentful paint'], ['total-blocking-time', 'total blocking time'],
    ['cumulative-layout-shift', 'cumulative layout shift'], ['speed-index', 'speed index']];
  const forms = ['mobile', 'desktop'];
  // The median of the runs, and the lowest and highest, as "96 (95 to 97)".
  const over_runs = (values, format) => {
    const sorted = [...values].sort((a, b) => a - b);
    const [low, high] = [format(sorted[0]), format(sorted.at(-1))];
    return `${format(median(sorted))}${low === high ? '' : ` (${low} to ${high})`}`;
  };
  const score = (category) => (lhr) => Math.round(lhr.categories[category].score * 100);
  const audit_format = (id) => (id === 'cumulative-layout-shift' ? (value) => String(Math.round(value * 1000) / 1000)
    : (value) => (value < 1000 ? `${Math.round(value / 10) * 10} ms` : `${(value / 1000).toFixed(1)} s`));
  const row = (what, value, format) => `| ${what} | ${forms.map((form) =>
    over_runs(lighthouse[form].map(value), format)).join(' | ')} |`;
  const failing = (lhr) => categories.slice(1).flatMap((category) => lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => ref.id));
  const lighthouse_rows = [
    ...categories.map((category) => row(lighthouse.mobile[0].categories[category].title, score(category), String)),
    ...audits.map(([id, what]) => row(what, (lhr) => lhr.audits[id].numericValue, audit_format(id))),
  ];
  const misses = [...new Set([...lighthouse.mobile, ...lighthouse.desktop].flatMap(failing))];

  return `## The web page

From \`script/bench-web\`, run on ${new Date().toISOString().slice(0, 10)} in headless ${figures.chromium_version} with
WebGL on the CPU (SwiftShader) and in ${figures.firefox_version} (with a window on the benchmark's own X server),
at 1280 x 800 CSS pixels (so the page's canvas is 700 x 700) but where an iPhone 13's screen is named, with
both pages served gzip-compressed from the loopback address (\`bench/web/gzip_server.mjs\`).
The floor (\`bench/web/floor.html\`) is plain WebGL drawing the ${figures.triangles} triangles of scene 0 as the page's
first frame gives them to WebGL (taken from the page in the same run, in clip space) from one
buffer filled once, with one call, on load; the page builds them afresh in immediate mode every
frame, through its own GL layer (\`web/gl.js\`), and draws the labels' strokes besides.

| the page against the floor | the page | the floor | ratio | bound |
|---|---|---|---|---|
${bounds.join('\n')}

Each ratio is the median of the ratios of the loads or rounds of keys, each of the page's against
the floor's taken beside it, with their quartiles, or each round's. A key that the program does
not know writes a line to the output panel in the frame that shows it; the floor writes nothing
beside its picture. Against the floor with a scrolled panel under its picture to which each key
writes a line (\`floor.html?lines\`, the same rounds):

| a key that writes a line | the page | the floor with its line | ratio | the floor with its line against the floor |
|---|---|---|---|---|
${lines_rows.join('\n')}

The first presented frame with the picture is timed from the navigation's start to the
presentation of the first frame with content (text or a picture: a browser may present blank
frames before it) that the browser painted after the task that drew the picture (the first
drawing at the size that the canvas ends with), as Paint Timing gives it: the first contentful
paint, whose \`paintTime\` in Chromium tells when the rendering that made it began, and whose time
in Firefox is its paint's; the loads of the two pages are taken in turn, each from a blank page,
${counts.loads} of each. A first presented frame carries the picture when that rendering began after the picture
was drawn; where it did not, the load counts with the end of the rendering of the frame after
the drawing, which comes before that frame's presentation. The page's first frame includes
reading the page, compiling its WebAssembly and the program's start-up.

| loads whose first presented frame carries the picture | the page | the floor |
|---|---|---|
${carried_rows.join('\n')}

| the first presented frame with the picture, median of ${counts.loads} loads | the page | the floor |
|---|---|---|
${first_rows.join('\n')}

| measure | the page | the floor |
|---|---|---|
${rows.join('\n')}

A frame is timed by drawing it ${counts.frames_per_batch} times in a row and reading one pixel back; the batches of the
two pages are taken in turn. Idle, each page is alone in the browser; its callbacks are those of
timers, animation frames and posted messages.

A key's cost is the time that the page's main thread spends handling a key press until it is
painted: the dispatch of its keydown, keypress and keyup events, and the frame after it, from its
first animation-frame callback to the end of its style, layout, paint and commit (the wait for
that frame is left out). The floor draws its picture again in the next frame on every key. Keys
are pressed one at a time, each once the one before it has been handled, in ${counts.key_rounds} rounds of
${counts.keys_timed} keys of each kind, taken in turn; in Chromium in a browser whose pages puppeteer does not
attach to (an attached page sends every console line to it), in Firefox through WebDriver BiDi.
The page writes what a key changed beside the picture and its output line (the words, the tree,
the calls, the numbers, the link) and logs the line to the console in a task after the frame
that shows the key, so that the frame comes about as soon as a plain page's; a key is timed once
that task is over and its words are on the screen. The main thread's time is all the work of the
renderer's main thread while those keys were pressed, the words' task and frame included, a key,
by Chromium's trace (the \`toplevel\` tasks), one figure a round; it also holds what the
benchmark's own probe and its calls into the page cost, which are the same for the floor. What a
key's time is made of, and what was taken out of it, is at the end.

Lighthouse ${lighthouse.mobile[0].lighthouseVersion} on the page, ${counts.lighthouse_runs} runs of each, taken in turn: as a phone (Lighthouse's
default, a mid-range phone on a slow 4G network, simulated) and as a desktop. Each figure is the
median of the runs, with the lowest and the highest in brackets where they differ.

| | phone | desktop |
|---|---|---|
${lighthouse_rows.join('\n')}
${misses.length ? `\nAudits that did not pass outside performance: ${misses.map((id) => `\`${id}\``).join(', ')}.\n` : ''}
${fs.readFileSync(path.join(here, 'build_choices.md'), 'utf8').trimEnd()}

${fs.readFileSync(path.join(here, 'key_cost.md'), 'utf8').trimEnd()}

${fs.readFileSync(path.join(here, 'start_cost.md'), 'utf8').trimEnd()}`;
}
