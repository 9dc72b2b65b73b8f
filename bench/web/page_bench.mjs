// The web page's figures in headless Chromium with WebGL on the CPU (SwiftShader), each against
// a plain WebGL page drawing the same quads (floor.html): its bytes, the time from navigation to
// its first frame, a scene-0 frame, and the callbacks a second and the CPU that it takes while
// idle; then Lighthouse's scores for the page, as a phone and as a desktop. Both pages are
// served gzip-compressed from the loopback address (gzip_server.mjs). Writes a Markdown section
// to standard output, with what the build's choices saved (build_choices.md) at its end;
// script/bench-web puts it in docs/performance.md. Run after `npm ci` here:
// node bench/web/page_bench.mjs PAGE.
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
const lighthouse_runs = 3;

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

// The page's parts: the WebAssembly (inline, in base64), the rest of its script, and the HTML
// around them.
const page_text = fs.readFileSync(page_file, 'utf8');
const gzip_size = (text) => execFileSync('gzip', ['-9c'], { input: text, maxBuffer: 1 << 26 }).length;
// The longest base64 text after the data URL's prefix (the script names the prefix too).
const wasm_base64 = [...page_text.matchAll(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]*)/g)]
  .map((match) => match[1]).reduce((longest, text) => (text.length > longest.length ? text : longest), '');
const script_start = page_text.lastIndexOf('<script>');
const parts = [
  ['the WebAssembly, in base64', wasm_base64],
  ['the rest of the program\'s script', page_text.slice(script_start).replace(wasm_base64, '')],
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
  // Scene 0's quads as the page draws them, brought to clip space with the matrices in force.
  const probe = await browser.newPage();
  await probe.goto(`${server.origin}/ostrel.html`);
  await probe.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  const quads = await probe.evaluate(() => {
    const vertices = [];
    const flush = GLImmediate.flush;
    GLImmediate.flush = function (...args) {
      if (GLImmediate.mode === 7) {
        const floats = GLImmediate.stride / 4;
        const [model_view, projection] = [GLImmediate.matrix[0], GLImmediate.matrix[1]];
        const times = (matrix, v) => [0, 1, 2, 3].map((row) =>
          [0, 1, 2, 3].reduce((sum, column) => sum + matrix[column * 4 + row] * v[column], 0));
        for (let start = 0; start < GLImmediate.vertexCounter; start += floats) {
          const colour = [...GLImmediate.vertexDataU8.slice(start * 4, start * 4 + 4)];
          const position = [...GLImmediate.vertexData.slice(start + 1, start + 5)];
          vertices.push([...times(projection, times(model_view, position)), ...colour]);
        }
      }
      return flush.apply(this, args);
    };
    wasmTable.get(GLUT.displayFunc)();
    GLImmediate.flush = flush;
    return vertices;
  });
  await probe.close();
  const floor_text = fs.readFileSync(path.join(here, 'floor.html'), 'utf8')
    .replace('var quads = [];', `var quads = ${JSON.stringify(quads)};`);
  await server.close();
  server = await serve({ '/ostrel.html': page_text, '/floor.html': floor_text });
  const pages = [['page', `${server.origin}/ostrel.html`], ['floor', `${server.origin}/floor.html`]];

  // The first frame: when the first call that draws has returned to the page, counted from the
  // navigation's start; the loads of the two pages taken in turn.
  const first_frames = { page: [], floor: [] };
  const loader = await browser.newPage();
  await loader.setViewport({ width: 1280, height: 800 });
  await loader.evaluateOnNewDocument(() => {
    for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = context.prototype[name];
        context.prototype[name] = function (...args) {
          if (window.first_frame === undefined) {
            window.first_frame = null;
            queueMicrotask(() => { window.first_frame = performance.now(); });
          }
          return draw.apply(this, args);
        };
      }
    }
  });
  for (let i = 0; i < loads; i++) {
    for (const [name, url] of pages) {
      await loader.goto(url);
      await loader.waitForFunction(() => typeof window.first_frame === 'number');
      first_frames[name].push(await loader.evaluate(() => window.first_frame));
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
        const frame = name === 'page' ? wasmTable.get(GLUT.displayFunc) : window.draw_frame;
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
    // What the browser still does for the pages before (closing them, collecting garbage) is
    // given two seconds to end.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    await page.evaluate(() => { window.callbacks = 0; });
    const cpu_before = await cpu_time();
    await new Promise((resolve) => setTimeout(resolve, idle_seconds * 1000));
    const cpu = (await cpu_time()) - cpu_before;
    idle[name] = { callbacks: (await page.evaluate(() => window.callbacks)) / idle_seconds, cpu: cpu / idle_seconds };
    await page.close();
  }

  // Lighthouse, as a phone (its default: a mid-range phone on a slow 4G network, simulated) and
  // as a desktop; the run with the median performance score of each.
  const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
  const audits = [['first-contentful-paint', 'first contentful paint'],
    ['largest-contentful-paint', 'largest contentful paint'], ['total-blocking-time', 'total blocking time'],
    ['cumulative-layout-shift', 'cumulative layout shift'], ['speed-index', 'speed index']];
  const lighthouse_results = {};
  for (const [form, config] of [['mobile', undefined], ['desktop', desktop_config]]) {
    const runs = [];
    for (let i = 0; i < lighthouse_runs; i++) {
      const page = await browser.newPage();
      const result = await lighthouse(pages[0][1], { logLevel: 'error', onlyCategories: categories }, config, page);
      runs.push(result.lhr);
      await page.close();
    }
    runs.sort((a, b) => a.categories.performance.score - b.categories.performance.score);
    lighthouse_results[form] = runs[runs.length >> 1];
  }

  const version = (await browser.version()).replace('/', ' ');
  const lighthouse_version = lighthouse_results.mobile.lighthouseVersion;
  const score = (lhr, category) => Math.round(lhr.categories[category].score * 100);
  const failing = (lhr) => categories.slice(1).flatMap((category) => lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => ref.id));
  const rows = [
    ...parts.map(([what, text]) => `| ${what} | ${bytes(text.length)}, ${bytes(gzip_size(text))} gzip -9 | |`),
    `| the whole file, \`build-web/ostrel.html\` | ${bytes(page_text.length)}, **${bytes(gzip_size(page_text))} gzip -9** | ${bytes(floor_text.length)}, ${bytes(gzip_size(floor_text))} gzip -9 |`,
    `| navigation to the first frame, median of ${loads} loads | ${spread(first_frames.page)} | ${spread(first_frames.floor)} |`,
    `| a scene-0 frame, median of ${batches} batches | ${spread(frames.page)} | ${spread(frames.floor)} |`,
    `| callbacks a second while idle, over ${idle_seconds} s | ${idle.page.callbacks.toFixed(1)} | ${idle.floor.callbacks.toFixed(1)} |`,
    `| CPU while idle, Chromium's renderers and GPU process | ${(idle.page.cpu * 100).toFixed(1)} % | ${(idle.floor.cpu * 100).toFixed(1)} % |`,
  ];
  const lighthouse_rows = [
    ...categories.map((category) => `| ${lighthouse_results.mobile.categories[category].title} | ` +
      `${score(lighthouse_results.mobile, category)} | ${score(lighthouse_results.desktop, category)} |`),
    ...audits.map(([id, what]) => `| ${what} | ${lighthouse_results.mobile.audits[id].displayValue} | ` +
      `${lighthouse_results.desktop.audits[id].displayValue} |`),
  ];
  const misses = [...new Set([...failing(lighthouse_results.mobile), ...failing(lighthouse_results.desktop)])];
  console.log(`## The web page

From \`script/bench-web\`, run on ${new Date().toISOString().slice(0, 10)} in headless ${version} with
WebGL on the CPU (SwiftShader), at 1280 x 800 CSS pixels (so the page's canvas is 700 x 700),
with both pages served gzip-compressed from the loopback address (\`bench/web/gzip_server.mjs\`).
The floor (\`bench/web/floor.html\`) is plain WebGL drawing the ${quads.length / 4} quads of scene 0 as the page's
frame leaves them (taken from the page in the same run, in clip space) from one buffer filled
once, with one call, on load; the page builds them afresh in immediate mode every frame, through
emscripten's emulation of desktop GL, and draws the labels' strokes besides. A frame is timed by
drawing it ${frames_per_batch} times in a row and reading one pixel back, which waits for the drawing; the
loads and the batches of the two pages are taken in turn. Idle, each page is alone in the
browser; its callbacks are those of timers, animation frames and posted messages.

| measure | the page | the floor |
|---|---|---|
${rows.join('\n')}

The page's first frame is ${(median(first_frames.page) / median(first_frames.floor)).toFixed(1)} times the floor's, its frame ${(median(frames.page) / median(frames.floor)).toFixed(1)} times. Its first frame includes
reading the page, compiling its WebAssembly and the program's start-up.

Lighthouse ${lighthouse_version} on the page, the median of ${lighthouse_runs} runs by performance score: as a phone
(Lighthouse's default, a mid-range phone on a slow 4G network, simulated) and as a desktop.

| | phone | desktop |
|---|---|---|
${lighthouse_rows.join('\n')}
${misses.length ? `\nAudits that did not pass outside performance: ${misses.map((id) => `\`${id}\``).join(', ')}.\n` : ''}
${fs.readFileSync(path.join(here, 'build_choices.md'), 'utf8').trimEnd()}`);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
