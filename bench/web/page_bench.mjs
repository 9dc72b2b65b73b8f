// The web page's figures, each against a plain WebGL page drawing the same triangles
// (floor.html), in headless Chromium with WebGL on the CPU (SwiftShader) and in Firefox (on the
// X server that script/bench-web gives it): its bytes, its first presented frame and whether it
// carries the picture (Chromium at its own speed and with the CPU slowed four times, on a
// laptop's screen and a phone's, and Firefox), a scene-0 frame, what a key costs (Chromium and
// Firefox), and the callbacks a second and the CPU that it takes while idle; then Lighthouse's
// scores for the page, as a phone and as a desktop. Both pages are served gzip-compressed from
// the loopback address (gzip_server.mjs). Writes a Markdown section to standard output
// (report.mjs); script/bench-web puts it in docs/performance.md. Run after `npm ci` here:
// node bench/web/page_bench.mjs PAGE.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import desktop_config from 'lighthouse/core/config/desktop-config.js';
import puppeteer, { KnownDevices } from 'puppeteer-core';
import { count_callbacks_and_draws } from '../../tests/web/page_probe.mjs';
import { first_frames, watch_first_frame } from './first_frame.mjs';
import { serve } from './gzip_server.mjs';
import { chromium_key_costs, firefox_key_costs } from './key_cost.mjs';
import { report } from './report.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const page_file = path.resolve(process.argv[2] ?? path.join(here, '../../build-web/ostrel.html'));
const chromium_path = process.env.OSTREL_CHROMIUM ?? '/usr/bin/chromium';
const firefox_path = process.env.OSTREL_FIREFOX ?? '/usr/bin/firefox-esr';
const counts = { loads: 15, batches: 15, frames_per_batch: 40, idle_seconds: 5, key_rounds: 3,
  keys_timed: 100, lighthouse_runs: 5 };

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

const page_text = fs.readFileSync(page_file, 'utf8');
const chromium_arguments = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
const laptop = { width: 1280, height: 800 };
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-bench-'));
const firefox_profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-bench-firefox-'));
const browser = await puppeteer.launch({ executablePath: chromium_path, headless: true, userDataDir: profile,
  args: chromium_arguments });
let firefox = null;
let server = await serve({ '/ostrel.html': page_text });
const figures = { counts, page_text };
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
  figures.triangles = triangles.length / 3;
  const floor_text = figures.floor_text = fs.readFileSync(path.join(here, 'floor.html'), 'utf8')
    .replace('var triangles = [];', `var triangles = ${JSON.stringify(triangles)};`);
  await server.close();
  server = await serve({ '/ostrel.html': page_text, '/floor.html': floor_text });
  const pages = [['page', `${server.origin}/ostrel.html`], ['floor', `${server.origin}/floor.html`]];

  // The first frame: the loads of the two pages taken in turn, each from a blank page, so that
  // neither pays for closing the other; in Chromium at its own speed, with the CPU slowed four
  // times (as DevTools does it) on a laptop's screen and on an iPhone 13's, and in Firefox.
  const chromium_loads = async (device, slowed) => {
    const page = await browser.newPage();
    await (device.viewport ? page.emulate(device) : page.setViewport(device));
    if (slowed) await page.emulateCPUThrottling(4);
    await page.evaluateOnNewDocument(watch_first_frame);
    const loads = await first_frames(page, pages, counts.loads);
    await page.close();
    return loads;
  };
  figures.first = {
    chromium: await chromium_loads(laptop, false),
    slowed: await chromium_loads(laptop, true),
    phone: await chromium_loads(KnownDevices['iPhone 13'], true),
  };
  // Headless Firefox has no WebGL on machines without a GPU, so it has a window.
  firefox = await puppeteer.launch({ browser: 'firefox', executablePath: firefox_path, headless: false,
    userDataDir: firefox_profile, defaultViewport: laptop });
  const firefox_page = await firefox.newPage();
  await firefox_page.evaluateOnNewDocument(watch_first_frame);
  figures.first.firefox = await first_frames(firefox_page, pages, counts.loads);
  await firefox_page.close();

  // A batch: frames drawn one after another, then one pixel read back, which waits for them.
  figures.frames = { page: [], floor: [] };
  const drawers = {};
  for (const [name, url] of pages) {
    drawers[name] = await browser.newPage();
    await drawers[name].setViewport(laptop);
    await drawers[name].goto(url);
  }
  // The page says that it runs in the task after its first frame, which a tab in the background
  // does not make.
  await drawers.page.bringToFront();
  await drawers.page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  for (let i = 0; i < counts.batches; i++) {
    for (const [name] of pages) {
      await drawers[name].bringToFront();
      figures.frames[name].push(await drawers[name].evaluate((count, name) => {
        const frame = name === 'page' ? wasmTable.get(GLUT.display) : window.draw_frame;
        const gl = name === 'page' ? GLctx : window.gl_context;
        const pixel = new Uint8Array(4);
        const start = performance.now();
        for (let i = 0; i < count; i++) frame();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        return (performance.now() - start) / count;
      }, counts.frames_per_batch, name));
    }
  }
  for (const drawer of Object.values(drawers)) await drawer.close();

  // What a key costs (key_cost.mjs), from a server that isolates the pages, so that their clock
  // has the finer resolution.
  const key_server = await serve({ '/ostrel.html': page_text, '/floor.html': floor_text },
    { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' });
  try {
    figures.chromium_keys = await chromium_key_costs(chromium_path, key_server.origin, counts.key_rounds,
      counts.keys_timed);
    figures.firefox_keys = await firefox_key_costs(firefox, key_server.origin, counts.key_rounds,
      counts.keys_timed);
  } finally {
    await key_server.close();
  }
  figures.firefox_version = (await firefox.version()).replace('/', ' ');
  await firefox.close();
  firefox = null;

  // Idle, each page alone in the browser once it has drawn: its callbacks, and the CPU time of
  // the renderers, which run the pages, and of the GPU process, which draws for them.
  const cdp = await browser.target().createCDPSession();
  const cpu_time = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo
    .filter((process) => ['renderer', 'GPU'].includes(process.type))
    .reduce((sum, process) => sum + process.cpuTime, 0);
  figures.idle = {};
  for (const [name, url] of pages) {
    const page = await browser.newPage();
    await page.setViewport(laptop);
    await page.evaluateOnNewDocument(count_callbacks_and_draws);
    await page.goto(url);
    await page.waitForFunction(() => window.draws > 0);
    // What the browser still does after a start and for the pages before (closing them,
    // collecting garbage, writing the compiled shaders to its disk cache) is given five seconds
    // to end.
    await new Promise((resolve) => setTimeout(resolve, 5000));
    await page.evaluate(() => { window.callbacks = 0; });
    const cpu_before = await cpu_time();
    await new Promise((resolve) => setTimeout(resolve, counts.idle_seconds * 1000));
    const cpu = (await cpu_time()) - cpu_before;
    figures.idle[name] = { callbacks: (await page.evaluate(() => window.callbacks)) / counts.idle_seconds,
      cpu: cpu / counts.idle_seconds };
    await page.close();
  }

  // Lighthouse, as a phone (its default: a mid-range phone on a slow 4G network, simulated) and
  // as a desktop, several runs of each, taken in turn.
  figures.lighthouse = { mobile: [], desktop: [] };
  for (let i = 0; i < counts.lighthouse_runs; i++) {
    for (const [form, config] of [['mobile', undefined], ['desktop', desktop_config]]) {
      const page = await browser.newPage();
      const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
      const result = await lighthouse(pages[0][1], { logLevel: 'error', onlyCategories: categories }, config, page);
      figures.lighthouse[form].push(result.lhr);
      await page.close();
    }
  }
  figures.chromium_version = (await browser.version()).replace('/', ' ');
  figures.gzip_size = (text) => execFileSync('gzip', ['-9c'], { input: text, maxBuffer: 1 << 26 }).length;
  console.log(report(figures, here));
} finally {
  await firefox?.close();
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(firefox_profile, { recursive: true, force: true });
}
