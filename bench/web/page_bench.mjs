// The web page's figures in headless Chromium with WebGL on the CPU (SwiftShader), each against
// a plain WebGL page drawing the same triangles (floor.html): its bytes, the time from
// navigation to its first frame that shows the picture, a scene-0 frame, what a key costs, and
// the callbacks a second and the CPU that it takes while idle; then Lighthouse's scores for the
// page, as a phone and as a desktop. Both pages are served gzip-compressed from the loopback
// address (gzip_server.mjs). Writes a Markdown section to standard output, with what the build's
// choices saved (build_choices.md) and what a key's time was made of (key_cost.md) at its end;
// script/bench-web puts it in docs/performance.md. Run
// after `npm ci` here: node bench/web/page_bench.mjs PAGE.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import desktop_config from 'lighthouse/core/config/desktop-config.js';
import puppeteer from 'puppeteer-core';
import { count_callbacks_and_draws } from '../../tests/web/page_probe.mjs';
import { serve } from './gzip_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const page_file = path.resolve(process.argv[2] ?? path.join(here, '../../build-web/ostrel.html'));
const loads = 15;
const batches = 15;
const frames_per_batch = 40;
const idle_seconds = 5;
const key_rounds = 3;
const keys_timed = 100;
const lighthouse_runs_each = 5;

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

// Put in a page before its own scripts run (page.evaluateOnNewDocument), with no packages: after
// each task that draws with WebGL, its drawing buffer is read back, which waits for the drawing,
// and window.frames_read gets the time then and a hash of the pixels. A microtask runs once the
// task's script has returned, before the browser shows the canvas and clears its buffer.
function read_back_frames() {
  window.frames_read = [];
  let reading = false;
  const read = (gl) => {
    reading = false;
    const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
    gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    const time = performance.now();
    const words = new Uint32Array(pixels.buffer);
    let hash = 2166136261;
    for (let i = 0; i < words.length; i++) hash = Math.imul(hash ^ words[i], 16777619);
    window.frames_read.push({ time, hash: hash >>> 0 });
  };
  for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = context.prototype[name];
      context.prototype[name] = function (...args) {
        const result = draw.apply(this, args);
        if (!reading) {
          reading = true;
          queueMicrotask(() => read(this));
        }
        return result;
      };
    }
  }
}

// Put in a page before its own scripts run: window.first_triangles gets the vertices of the
// triangles that the first task that draws gives WebGL, each [x, y, z, w, red, green, blue,
// alpha], from the array buffer's data and the vertex attributes: a position of four floats and
// a colour of four normalised bytes.
function record_first_triangles() {
  window.first_triangles = [];
  const context = WebGLRenderingContext.prototype;
  const attributes = new Map();
  let data = null;
  let done = false;
  const pointer = context.vertexAttribPointer;
  context.vertexAttribPointer = function (index, size, type, normalized, stride, offset) {
    attributes.set(index, { size, type, stride, offset });
    return pointer.apply(this, arguments);
  };
  const buffer_data = context.bufferData;
  context.bufferData = function (target, source) {
    if (target === this.ARRAY_BUFFER && ArrayBuffer.isView(source)) {
      data = new DataView(source.buffer.slice(source.byteOffset, source.byteOffset + source.byteLength));
    }
    return buffer_data.apply(this, arguments);
  };
  const draw = context.drawArrays;
  context.drawArrays = function (mode, first, count) {
    const all = [...attributes.values()];
    const position = all.find((a) => a.type === this.FLOAT && a.size === 4);
    const colour = all.find((a) => a.type === this.UNSIGNED_BYTE && a.size === 4);
    if (mode === this.TRIANGLES && !done && data && position && colour) {
      for (let i = first; i < first + count; i++) {
        const at = (attribute, k) => i * attribute.stride + attribute.offset + k;
        window.first_triangles.push([
          ...[0, 1, 2, 3].map((k) => data.getFloat32(at(position, 4 * k), true)),
          ...[0, 1, 2, 3].map((k) => data.getUint8(at(colour, k))),
        ]);
      }
      queueMicrotask(() => { done = true; });
    }
    return draw.apply(this, arguments);
  };
}

// Put in a page before its own scripts run: for each key pressed, window.key_costs gets the time
// that the browser takes to handle it, as the Event Timing API counts it (from the key's events
// to the frame that shows it), less the waits: the dispatch of its keydown, keypress and keyup
// events (from a listener that runs before the page's own to one that runs after them) and the
// frame that follows the keydown, from its first animation-frame callback to a message posted
// there, which runs once the frame's style, layout, paint and commit are done. The wait for that
// frame is the display's, and left out. The Ostrel page writes its words in a task after that
// frame, marking its panel data-pending until then (page.js): a key counts as timed once that
// mark has gone and the frame after it, which shows the words, has been drawn, so that the next
// key does not share the work that this one left. window.keys_timed(count) resolves once
// `count` keys have been timed.
function time_keys() {
  window.key_costs = [];
  let key = null;
  let started = 0;
  let waiting = null;
  const check = () => {
    if (waiting && window.key_costs.length >= waiting.count) waiting.resolve();
  };
  window.keys_timed = (count) => new Promise((resolve) => {
    waiting = { count, resolve };
    check();
  });
  // Resolves with the time that the frame after this call takes, as above.
  const next_frame = () => new Promise((resolve) => requestAnimationFrame(() => {
    const start = performance.now();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(performance.now() - start);
    channel.port2.postMessage(0);
  }));
  // Resolves once the panel carries no mark, after the frame that follows its going. Each
  // observer goes once it has seen it: hundreds left watching cost every key more.
  const words_shown = () => new Promise((resolve) => {
    const panel = document.getElementById('panel');
    if (!panel?.hasAttribute('data-pending')) return resolve();
    const observer = new MutationObserver(() => {
      if (panel.hasAttribute('data-pending')) return;
      observer.disconnect();
      next_frame().then(resolve);
    });
    observer.observe(panel, { attributes: true });
  });
  const done = (timed) => {
    if (!timed.shown || !timed.up) return;
    window.key_costs.push(timed.dispatch + timed.frame);
    check();
  };
  for (const type of ['keydown', 'keypress', 'keyup']) {
    addEventListener(type, () => {
      if (type === 'keydown') {
        const timed = key = { dispatch: 0, frame: null, shown: false, up: false };
        next_frame().then(async (frame) => {
          timed.frame = frame;
          await words_shown();
          timed.shown = true;
          done(timed);
        });
      }
      started = performance.now();
    }, true);
    addEventListener(type, () => {
      if (!key) return;
      key.dispatch += performance.now() - started;
      if (type === 'keyup') {
        key.up = true;
        done(key);
      }
    });
  }
}

// The page's parts: the WebAssembly (inline, in hex), the rest of its script, and the HTML
// around them.
const page_text = fs.readFileSync(page_file, 'utf8');
const gzip_size = (text) => execFileSync('gzip', ['-9c'], { input: text, maxBuffer: 1 << 26 }).length;
// The WebAssembly: the longest string of hex digits in quotes.
const wasm_hex = [...page_text.matchAll(/"((?:[0-9a-f]{2})+)"/g)]
  .map((match) => match[1]).reduce((longest, text) => (text.length > longest.length ? text : longest), '');
const script_start = page_text.lastIndexOf('<script>');
const parts = [
  ['the WebAssembly, in hex', wasm_hex],
  ['the rest of the program\'s script', page_text.slice(script_start).replace(wasm_hex, '')],
  ['the HTML, style and page script around it', page_text.slice(0, script_start)],
];

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.OSTREL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
let server = await serve({ '/ostrel.html': page_text });
try {
  // Scene 0's triangles as the page's first frame gives them to WebGL: the GL layer (web/gl.js)
  // hands over each vertex in clip space, as four floats, with its colour as four bytes.
  const probe = await browser.newPage();
  await probe.evaluateOnNewDocument(record_first_triangles);
  await probe.goto(`${server.origin}/ostrel.html`);
  await probe.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  const triangles = await probe.evaluate(() => window.first_triangles);
  await probe.close();
  if (!triangles.length) throw new Error('the page\'s first frame drew no triangles that could be read');
  const floor_text = fs.readFileSync(path.join(here, 'floor.html'), 'utf8')
    .replace('var triangles = [];', `var triangles = ${JSON.stringify(triangles)};`);
  await server.close();
  server = await serve({ '/ostrel.html': page_text, '/floor.html': floor_text });
  const pages = [['page', `${server.origin}/ostrel.html`], ['floor', `${server.origin}/floor.html`]];

  // The first frame: counted from the navigation's start to the end of the first task that
  // leaves the picture in the canvas, as read back. Each page's picture is the one that it
  // shows once it has settled; then the loads of the two pages are taken in turn, each from a
  // blank page, so that neither pays for closing the other.
  const loader = await browser.newPage();
  await loader.setViewport({ width: 1280, height: 800 });
  await loader.evaluateOnNewDocument(read_back_frames);
  const frames_after_load = async (url) => {
    await loader.goto('about:blank');
    await loader.goto(url);
    await loader.waitForFunction(() => window.frames_read.length > 0 && (!window.Module ||
      document.getElementById('status').textContent.startsWith('Running')));
    // What the page draws after its start is over within half a second.
    await new Promise((resolve) => setTimeout(resolve, 500));
    return loader.evaluate(() => window.frames_read);
  };
  const pictures = {};
  for (const [name, url] of pages) pictures[name] = (await frames_after_load(url)).at(-1).hash;
  const first_frames = { page: [], floor: [] };
  for (let i = 0; i < loads; i++) {
    for (const [name, url] of pages) {
      const frame = (await frames_after_load(url)).find((read) => read.hash === pictures[name]);
      if (!frame) throw new Error(`a load of the ${name} never showed its settled picture`);
      first_frames[name].push(frame.time);
    }
  }
  await loader.close();

  // A batch: frames drawn one after another, then one pixel read back, which waits for them.
  const frames = { page: [], floor: [] };
  const drawers = {};
  for (const [name, url] of pages) {
    drawers[name] = await browser.newPage();
    await drawers[name].setViewport({ width: 1280, height: 800 });
    await drawers[name].goto(url);
  }
  await drawers.page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  for (let i = 0; i < batches; i++) {
    for (const [name] of pages) {
      await drawers[name].bringToFront();
      frames[name].push(await drawers[name].evaluate((count, name) => {
        const frame = name === 'page' ? wasmTable.get(GLUT.display) : window.draw_frame;
        const gl = name === 'page' ? GLctx : window.gl_context;
        const pixel = new Uint8Array(4);
        const start = performance.now();
        for (let i = 0; i < count; i++) frame();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        return (performance.now() - start) / count;
      }, frames_per_batch, name));
    }
  }
  for (const drawer of Object.values(drawers)) await drawer.close();

  // What a key costs, in a browser of its own whose pages puppeteer leaves alone: a page that
  // puppeteer attaches to sends its every console line to puppeteer, which a browser as people
  // run it does not. Each page is opened and driven through a session of the benchmark's own
  // (with no console events), at 1280 x 800, served with the headers that isolate it, so that
  // its clock has the finer resolution. In each round, in turn: the floor's keys, which draw
  // it again; a pin key ("+" after "n"), after 20 untimed; and an unassigned key ("a"), which
  // writes a line to the output panel, the first 100 (after 20 untimed "N", which do nothing)
  // and the 1,401st to 1,500th, with the panel full.
  const key_profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-bench-keys-'));
  const key_browser = await puppeteer.launch({
    executablePath: process.env.OSTREL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: key_profile,
    waitForInitialPage: false,
    targetFilter: (target) => target.type() !== 'page',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  const key_server = await serve({ '/ostrel.html': page_text, '/floor.html': floor_text },
    { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' });
  const key_costs = { floor: [], pin: [], first: [], full: [] };
  const key_busy = { floor: [], pin: [], first: [], full: [] };
  try {
    const browser_session = await key_browser.target().createCDPSession();
    // Runs `task` under Chromium's tracing of its tasks, and resolves with the time that the
    // busiest renderer's main thread (the one page open) spent in tasks meanwhile.
    const main_thread_time = async (task) => {
      await browser_session.send('Tracing.start', { traceConfig: { includedCategories: ['toplevel'] },
        transferMode: 'ReturnAsStream' });
      await task();
      const complete = new Promise((resolve) => browser_session.once('Tracing.tracingComplete', resolve));
      await browser_session.send('Tracing.end');
      const { stream } = await complete;
      let text = '';
      for (let eof = false; !eof;) {
        const chunk = await browser_session.send('IO.read', { handle: stream });
        text += chunk.base64Encoded ? Buffer.from(chunk.data, 'base64').toString() : chunk.data;
        eof = chunk.eof;
      }
      await browser_session.send('IO.close', { handle: stream });
      const events = JSON.parse(text).traceEvents;
      const main_threads = new Set(events.filter((event) => event.name === 'thread_name' &&
        event.args.name === 'CrRendererMain').map((event) => `${event.pid} ${event.tid}`));
      const busy = new Map();
      for (const event of events) {
        const thread = `${event.pid} ${event.tid}`;
        if (event.ph !== 'X' || event.name !== 'ThreadControllerImpl::RunTask' || !main_threads.has(thread)) continue;
        busy.set(thread, (busy.get(thread) ?? 0) + event.dur / 1000);
      }
      return Math.max(...busy.values());
    };
    const key_codes = { '+': ['Equal', 187], a: ['KeyA', 65], n: ['KeyN', 78], N: ['KeyN', 78] };
    const open = async (url) => {
      const { targetId } = await browser_session.send('Target.createTarget', { url: 'about:blank' });
      const { sessionId } = await browser_session.send('Target.attachToTarget', { targetId, flatten: true });
      const session = browser_session.connection().session(sessionId);
      await session.send('Page.enable');
      await session.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
      await session.send('Emulation.setFocusEmulationEnabled', { enabled: true });
      await session.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${time_keys})()` });
      await session.send('Page.navigate', { url });
      const run = async (expression) => (await session.send('Runtime.evaluate',
        { expression, awaitPromise: true, returnByValue: true })).result.value;
      await run(`new Promise((resolve) => {
        const ready = () => document.readyState === 'complete' && crossOriginIsolated && (!window.Module ||
          document.getElementById('status').textContent.startsWith('Running'));
        const check = () => (ready() ? resolve() : setTimeout(check, 20));
        check();
      })`);
      let pressed = 0;
      // Presses the keys, each once the one before it has been timed if `each`; resolves with
      // their costs.
      const press = async (keys, each = true) => {
        const from = pressed;
        for (const key of keys) {
          const [code, virtual] = key_codes[key];
          await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text: key, unmodifiedText: key, windowsVirtualKeyCode: virtual });
          await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: virtual });
          pressed++;
          if (each) await run(`window.keys_timed(${pressed})`);
        }
        await run(`window.keys_timed(${pressed})`);
        return run(`window.key_costs.slice(${from})`);
      };
      // Presses the keys as `press` does, and adds their costs to those of `kind`, with the main
      // thread's time a key.
      const time = async (kind, keys) => {
        key_busy[kind].push(await main_thread_time(async () => key_costs[kind].push(...await press(keys))) /
          keys.length);
      };
      return { press, time, close: () => browser_session.send('Target.closeTarget', { targetId }) };
    };
    for (let round = 0; round < key_rounds; round++) {
      const floor = await open(`${key_server.origin}/floor.html`);
      await floor.press('+'.repeat(20));
      await floor.time('floor', '+'.repeat(keys_timed));
      await floor.close();
      const pin = await open(`${key_server.origin}/ostrel.html`);
      await pin.press(`n${'+'.repeat(20)}`);
      await pin.time('pin', '+'.repeat(keys_timed));
      await pin.close();
      const unassigned = await open(`${key_server.origin}/ostrel.html`);
      await unassigned.press('N'.repeat(20));
      await unassigned.time('first', 'a'.repeat(keys_timed));
      await unassigned.press('a'.repeat(1400 - keys_timed), false);
      await unassigned.time('full', 'a'.repeat(keys_timed));
      await unassigned.close();
    }
  } finally {
    await key_browser.close();
    await key_server.close();
    fs.rmSync(key_profile, { recursive: true, force: true });
  }

  // Idle, each page alone in the browser once it has drawn: its callbacks, and the CPU time of
  // the renderers, which run the pages, and of the GPU process, which draws for them.
  const cdp = await browser.target().createCDPSession();
  const cpu_time = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
    .filter((process) => ['renderer', 'GPU'].includes(process.type))
    .reduce((sum, process) => sum + process.cpuTime, 0);
  const idle = {};
  for (const [name, url] of pages) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.evaluateOnNewDocument(count_callbacks_and_draws);
    await page.goto(url);
    await page.waitForFunction(() => window.draws > 0);
    // What the browser still does after a start and for the pages before (closing them,
    // collecting garbage, writing the compiled shaders to its disk cache) is given five seconds
    // to end.
    await new Promise((resolve) => setTimeout(resolve, 5000));
    await page.evaluate(() => { window.callbacks = 0; });
    const cpu_before = await cpu_time();
    await new Promise((resolve) => setTimeout(resolve, idle_seconds * 1000));
    const cpu = (await cpu_time()) - cpu_before;
    idle[name] = { callbacks: (await page.evaluate(() => window.callbacks)) / idle_seconds, cpu: cpu / idle_seconds };
    await page.close();
  }

  // Lighthouse, as a phone (its default: a mid-range phone on a slow 4G network, simulated) and
  // as a desktop, several runs of each, taken in turn.
  const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
  const audits = [['first-contentful-paint', 'first contentful paint'],
    ['largest-contentful-paint', 'largest contentful paint'], ['total-blocking-time', 'total blocking time'],
    ['cumulative-layout-shift', 'cumulative layout shift'], ['speed-index', 'speed index']];
  const forms = [['mobile', undefined], ['desktop', desktop_config]];
  const lighthouse_runs = { mobile: [], desktop: [] };
  for (let i = 0; i < lighthouse_runs_each; i++) {
    for (const [form, config] of forms) {
      const page = await browser.newPage();
      const result = await lighthouse(pages[0][1], { logLevel: 'error', onlyCategories: categories }, config, page);
      lighthouse_runs[form].push(result.lhr);
      await page.close();
    }
  }

  const version = (await browser.version()).replace('/', ' ');
  const lighthouse_version = lighthouse_runs.mobile[0].lighthouseVersion;
  // The median of the runs, and the lowest and highest, as "96 (95 to 97)".
  const over_runs = (values, format) => {
    const sorted = [...values].sort((a, b) => a - b);
    const [low, high] = [format(sorted[0]), format(sorted.at(-1))];
    return `${format(median(sorted))}${low === high ? '' : ` (${low} to ${high})`}`;
  };
  const score = (category) => (lhr) => Math.round(lhr.categories[category].score * 100);
  const audit_format = (id) => (id === 'cumulative-layout-shift' ? (value) => String(Math.round(value * 1000) / 1000)
    : (value) => (value < 1000 ? `${Math.round(value / 10) * 10} ms` : `${(value / 1000).toFixed(1)} s`));
  const row = (what, value, format) => `| ${what} | ${forms.map(([form]) =>
    over_runs(lighthouse_runs[form].map(value), format)).join(' | ')} |`;
  const failing = (lhr) => categories.slice(1).flatMap((category) => lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => ref.id));
  const key_kinds = [['pin', 'a pin key ("+" with a pin selected)', true],
    ['first', `an unassigned key ("a"), the 1st to ${keys_timed}th`, false],
    ['full', 'an unassigned key, the 1,401st to 1,500th, with the output panel full', false]];
  const ratio = (figures, kind) => (median(figures[kind]) / median(figures.floor)).toFixed(1);
  const busy = (kind) => `${ms(median(key_busy[kind]))} (${key_busy[kind].map(ms).join(', ')})`;
  const rows = [
    ...parts.map(([what, text]) => `| ${what} | ${bytes(utf8_size(text))}, ${bytes(gzip_size(text))} gzip -9 | |`),
    `| the whole file, \`build-web/ostrel.html\` | ${bytes(utf8_size(page_text))}, **${bytes(gzip_size(page_text))} gzip -9** | ${bytes(utf8_size(floor_text))}, ${bytes(gzip_size(floor_text))} gzip -9 |`,
    `| navigation to the first frame that shows the picture, median of ${loads} loads | ${spread(first_frames.page)} | ${spread(first_frames.floor)} |`,
    `| a scene-0 frame, median of ${batches} batches | ${spread(frames.page)} | ${spread(frames.floor)} |`,
    ...key_kinds.flatMap(([kind, what, floor]) => [
      `| ${what}, median of ${key_costs[kind].length} | ${spread(key_costs[kind])} | ${floor ? spread(key_costs.floor) : 'the same'} |`,
      `| the same: the main thread's time in tasks a key, by Chromium's trace, each round | ${busy(kind)} | ${floor ? busy('floor') : 'the same'} |`]),
    `| callbacks a second while idle, over ${idle_seconds} s | ${idle.page.callbacks.toFixed(1)} | ${idle.floor.callbacks.toFixed(1)} |`,
    `| CPU while idle, Chromium's renderers and GPU process | ${(idle.page.cpu * 100).toFixed(1)} % | ${(idle.floor.cpu * 100).toFixed(1)} % |`,
  ];
  const lighthouse_rows = [
    ...categories.map((category) => row(lighthouse_runs.mobile[0].categories[category].title, score(category), String)),
    ...audits.map(([id, what]) => row(what, (lhr) => lhr.audits[id].numericValue, audit_format(id))),
  ];
  const misses = [...new Set([...lighthouse_runs.mobile, ...lighthouse_runs.desktop].flatMap(failing))];
  console.log(`## The web page

From \`script/bench-web\`, run on ${new Date().toISOString().slice(0, 10)} in headless ${version} with
WebGL on the CPU (SwiftShader), at 1280 x 800 CSS pixels (so the page's canvas is 700 x 700),
with both pages served gzip-compressed from the loopback address (\`bench/web/gzip_server.mjs\`).
The floor (\`bench/web/floor.html\`) is plain WebGL drawing the ${triangles.length / 3} triangles of scene 0 as the page's
first frame gives them to WebGL (taken from the page in the same run, in clip space) from one
buffer filled once, with one call, on load; the page builds them afresh in immediate mode every
frame, through its own GL layer (\`web/gl.js\`), and draws the labels' strokes besides. The
first frame of each is the end of the first task that leaves the picture in the canvas: after
each task that draws, the canvas's drawing buffer is read back (which waits for the drawing)
and compared with the picture that the page shows once it has settled. A frame is timed by
drawing it ${frames_per_batch} times in a row and reading one pixel back; the loads and the batches of the two
pages are taken in turn. Idle, each page is alone in the browser; its callbacks are those of
timers, animation frames and posted messages.

| measure | the page | the floor |
|---|---|---|
${rows.join('\n')}

The page's first frame is ${(median(first_frames.page) / median(first_frames.floor)).toFixed(1)} times the floor's, its frame ${(median(frames.page) / median(frames.floor)).toFixed(1)} times. Its first frame includes
reading the page, compiling its WebAssembly and the program's start-up.

A key's cost is the time that the page's main thread spends handling a key press: the dispatch
of its keydown, keypress and keyup events, and the frame after it, from its first
animation-frame callback to the end of its style, layout, paint and commit (the wait for that
frame is left out). The floor draws its picture again in the next frame on every key. Keys are
pressed one at a time, each once the one before it has been handled, in a browser whose pages
puppeteer does not attach to (an attached page sends every console line to it), in ${key_rounds} rounds of
${keys_timed} keys of each kind, taken in turn. The page writes what a key changed beside the picture and
its output line (the words, the tree, the calls, the numbers, the link) and logs the line to
the console in a task after the frame that shows the key, so that the frame comes about as soon
as a plain page's; a key is timed once that task is over and its words are on the screen. The
second row of each kind is all the work of the renderer's main thread while those keys were
pressed, the words' task and frame included, a key, by Chromium's trace (the \`toplevel\` tasks),
one figure a round; it also holds what the benchmark's own probe and its calls into the page
cost, which are the same for the floor. A pin key's handling costs the page ${ratio(key_costs, 'pin')}
times what a key costs the floor, an unassigned key's ${ratio(key_costs, 'first')} times, and ${ratio(key_costs, 'full')} times with
the output panel full; by the main thread's time, ${ratio(key_busy, 'pin')}, ${ratio(key_busy, 'first')} and ${ratio(key_busy, 'full')} times. What a key's time is made of, and what was taken out of it, is at
the end.

Lighthouse ${lighthouse_version} on the page, ${lighthouse_runs_each} runs of each, taken in turn: as a phone (Lighthouse's
default, a mid-range phone on a slow 4G network, simulated) and as a desktop. Each figure is the
median of the runs, with the lowest and the highest in brackets where they differ.

| | phone | desktop |
|---|---|---|
${lighthouse_rows.join('\n')}
${misses.length ? `\nAudits that did not pass outside performance: ${misses.map((id) => `\`${id}\``).join(', ')}.\n` : ''}
${fs.readFileSync(path.join(here, 'build_choices.md'), 'utf8').trimEnd()}

${fs.readFileSync(path.join(here, 'key_cost.md'), 'utf8').trimEnd()}`);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
