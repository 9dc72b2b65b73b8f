// The web page's figures, in headless Chromium with WebGL on the CPU (SwiftShader): its size,
// the time from navigation to its first frame, and the time of a scene-0 frame against plain
// WebGL drawing the same quads (floor.html), both in the same browser run, their batches taken
// in turn. Writes a Markdown section to standard output; script/bench-web puts it in
// docs/performance.md. Run from tests/web's packages: node bench/web/page_bench.mjs PAGE.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const page_file = path.resolve(process.argv[2] ?? path.join(root, 'build-web/ostrel.html'));
const floor_file = path.join(path.dirname(fileURLToPath(import.meta.url)), 'floor.html');
const loads = 15;
const batches = 15;
const frames_per_batch = 40;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quartiles = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return [median(sorted.slice(0, sorted.length >> 1)), median(sorted.slice((sorted.length + 1) >> 1))];
};

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.OSTREL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  // The first frame: when the first call that draws has returned to the page, after the
  // program's first display, counted from the navigation's start.
  await page.evaluateOnNewDocument(() => {
    for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
      const draw = context.prototype.drawElements;
      context.prototype.drawElements = function (...args) {
        if (window.first_frame === undefined) {
          window.first_frame = null;
          queueMicrotask(() => { window.first_frame = performance.now(); });
        }
        return draw.apply(this, args);
      };
    }
  });
  const first_frames = [];
  for (let i = 0; i < loads; i++) {
    await page.goto(pathToFileURL(page_file).href);
    await page.waitForFunction(() => typeof window.first_frame === 'number');
    first_frames.push(await page.evaluate(() => window.first_frame));
  }
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));

  // Scene 0's quads as the page draws them, brought to clip space with the matrices in force.
  const quads = await page.evaluate(() => {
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
  const floor = await browser.newPage();
  await floor.setViewport({ width: 1280, height: 800 });
  await floor.goto(pathToFileURL(floor_file).href);
  await floor.evaluate((vertices) => window.set_quads(vertices), quads);

  // A batch: frames drawn one after another, then one pixel read back, which waits for them.
  const batch = (target, draw) => target.evaluate((count, draw) => {
    const frame = draw === 'page' ? wasmTable.get(GLUT.displayFunc) : window.draw_frame;
    const gl = draw === 'page' ? GLctx : window.gl_context;
    const pixel = new Uint8Array(4);
    const start = performance.now();
    for (let i = 0; i < count; i++) frame();
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    return (performance.now() - start) / count;
  }, frames_per_batch, draw);
  const page_frames = [];
  const floor_frames = [];
  for (let i = 0; i < batches; i++) {
    await page.bringToFront();
    page_frames.push(await batch(page, 'page'));
    await floor.bringToFront();
    floor_frames.push(await batch(floor, 'floor'));
  }

  const version = (await browser.version()).replace('/', ' ');
  const size = fs.statSync(page_file).size;
  const ms = (value) => value.toFixed(value < 10 ? 2 : 1);
  const spread = (values) => `${ms(median(values))} ms (quartiles ${quartiles(values).map(ms).join(' and ')})`;
  console.log(`## The web page

From \`script/bench-web\`, run on ${new Date().toISOString().slice(0, 10)} in headless ${version} with
WebGL on the CPU (SwiftShader), the page opened from disk at 1280 x 800 CSS pixels, so its
canvas is 700 x 700. The frame is timed by drawing it ${frames_per_batch} times in a row and reading one pixel
back, which waits for the drawing; ${batches} such batches of the page and of the floor in turn, in the
same browser.

| measure | figure |
|---|---|
| the page, \`build-web/ostrel.html\` (one file: script, WebAssembly and icon inside) | ${(size / 1024).toFixed(0)} KiB (${size.toLocaleString('en')} bytes) |
| navigation to the first frame, median of ${loads} loads | ${spread(first_frames)} |
| a scene-0 frame in the page | ${spread(page_frames)} |
| the same ${quads.length / 4} quads in plain WebGL, with the depth test (\`bench/web/floor.html\`) | ${spread(floor_frames)} |
| the page's frame against the floor's | ${(median(page_frames) / median(floor_frames)).toFixed(1)} times |

The floor draws the quads of scene 0 as the page's frame leaves them (taken from the page in
the same run, in clip space) from one buffer filled once, with one call; the page builds them
afresh in immediate mode every frame, through emscripten's emulation of desktop GL, and draws
the labels' strokes besides. The time to the first frame includes reading the page, compiling
its WebAssembly and the program's start-up.`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
