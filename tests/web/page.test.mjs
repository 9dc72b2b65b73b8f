// The web page in headless Chromium against the native viewer: the same keys draw the same
// pictures, unassigned keys write their lines to the page and the console, and after "q"
// nothing more is drawn. script/test-web builds both and gives this an X server for the native
// pictures, which are drawn afresh in the same run.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const page_file = process.env.OSTREL_PAGE ?? path.join(root, 'build-web/ostrel.html');
const native_frames = process.env.OSTREL_NATIVE_FRAMES ?? path.join(root, 'build/tools/native_frames');
const chromium = process.env.OSTREL_CHROMIUM ?? '/usr/bin/chromium';
// Where the pictures of a failed comparison are left for a look.
const failures = path.join(root, 'build-web/test-output');

// Each case: a name, and the keys typed after start-up.
const cases = [
  ['start-up', ''],
  ['scene-1', '`'],
  ['scene-2', '``'],
  ['scene-3', '```'],
  ['scene-4', '````'],
  ['scene-0-again', '`````'],
  ['projection-1', '`v'],
  ['projection-2', '`vv'],
  ['projection-0-again', '`vvv'],
  ['select-turn-move', 'nrrtttyyyy8866+++'],
  ['select-previous-turn-back-move', 'nNRRTYY442--'],
  ['pass-along', 'nnrrs'],
  ['compose', 'c'],
  ['compose-then-move-host', 'cnnYY8866'],
];

// A web pixel matches when it has the native pixel's colour, or lies on an edge of the native
// picture: a pixel whose eight neighbours are not all of its colour. Where a polygon or a line
// ends, SwiftShader and Mesa may place the boundary a pixel apart, and at a corner a hidden face
// may show through a pixel. Inside the shapes the colours must be exact (web/ rounds them as
// desktop GL does), and at most this many of the 490,000 pixels may differ at edges.
const edge_pixels_allowed = 100;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-chromium-'));
let browser;
let native = new Map();
const largest = { pixels: 0, name: '' };

before(async () => {
  for (const [file, what] of [[page_file, 'script/web'], [native_frames, 'script/build']]) {
    assert.ok(fs.existsSync(file), `${file} is missing: build it with ${what}`);
  }
  assert.ok(process.env.DISPLAY, 'no DISPLAY for the native pictures: run script/test-web');
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-native-'));
  execFileSync(native_frames, [directory, ...cases.map(([name, keys]) => `${name}=${keys}`)], {
    env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1' },
    stdio: ['ignore', 'ignore', 'inherit'],
    timeout: 60_000,
  });
  native = new Map(cases.map(([name]) => [name, read_png(path.join(directory, `${name}.png`))]));
  fs.rmSync(directory, { recursive: true });

  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    timeout: 30_000,
    args: [
      // WebGL on the CPU: SwiftShader through ANGLE.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Nothing reaches for the network, which is closed here.
      '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      '--force-color-profile=srgb',
      // Chromium's sandbox refuses to run as root.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ],
  });
});

after(async () => {
  await browser?.close();
  fs.rmSync(profile, { recursive: true, force: true });
  if (largest.name) console.log(`largest difference: ${largest.pixels} edge pixels (${largest.name})`);
});

function read_png(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return { width: png.width, height: png.height, rgba: png.data };
}

function colour_at(picture, x, y) {
  const i = (y * picture.width + x) * 4;
  return picture.rgba.slice(i, i + 3).join(',');
}

function on_edge(picture, x, y) {
  const colour = colour_at(picture, x, y);
  for (let ny = Math.max(y - 1, 0); ny <= Math.min(y + 1, picture.height - 1); ny++) {
    for (let nx = Math.max(x - 1, 0); nx <= Math.min(x + 1, picture.width - 1); nx++) {
      if (colour_at(picture, nx, ny) !== colour) return true;
    }
  }
  return false;
}

// How many pixels differ at edges, and the first that differs elsewhere (null if none).
function compare(expected, actual) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return { edge: 0, wrong: `the picture is ${actual.width} x ${actual.height}` };
  }
  let edge = 0;
  for (let y = 0; y < expected.height; y++) {
    for (let x = 0; x < expected.width; x++) {
      const colour = colour_at(actual, x, y);
      if (colour === colour_at(expected, x, y)) continue;
      if (!on_edge(expected, x, y)) {
        return { edge, wrong: `(${x}, ${y}) is ${colour}, natively ${colour_at(expected, x, y)}` };
      }
      edge++;
    }
  }
  return { edge, wrong: null };
}

function matches(result) {
  return result.wrong === null && result.edge <= edge_pixels_allowed;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens the page with its console and its errors collected, the WebGL calls that draw and the
// timers started counted, and waits until the program runs and has drawn its first frame.
async function open_page() {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800, deviceScaleFactor: 1 });
  const console_lines = [];
  const errors = [];
  page.on('console', (message) => console_lines.push(message.text()));
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    window.draw_calls = 0;
    window.timers = 0;
    const set_timeout = window.setTimeout;
    window.setTimeout = (...args) => {
      window.timers++;
      return set_timeout(...args);
    };
    for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
      for (const name of ['clear', 'drawArrays', 'drawElements']) {
        const call = context.prototype[name];
        context.prototype[name] = function (...args) {
          window.draw_calls++;
          return call.apply(this, args);
        };
      }
    }
  });
  await page.goto(pathToFileURL(page_file).href);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
    { timeout: 10_000 });
  await wait_for_picture(page, 'start-up');
  return { page, console_lines, errors };
}

async function capture(page) {
  const png = await (await page.$('canvas')).screenshot({ type: 'png' });
  const decoded = PNG.sync.read(png);
  return { width: decoded.width, height: decoded.height, rgba: decoded.data, png };
}

// Captures the canvas until it matches the native picture, for at most ten seconds; fails
// with the last comparison, leaving both pictures in build-web/test-output.
async function wait_for_picture(page, name) {
  const expected = native.get(name);
  const deadline = Date.now() + 10_000;
  for (;;) {
    const actual = await capture(page);
    const result = compare(expected, actual);
    if (matches(result)) {
      if (result.edge >= largest.pixels) Object.assign(largest, { pixels: result.edge, name });
      return actual;
    }
    if (Date.now() > deadline) {
      fs.mkdirSync(failures, { recursive: true });
      fs.writeFileSync(path.join(failures, `${name}-web.png`), actual.png);
      fs.writeFileSync(path.join(failures, `${name}-native.png`), PNG.sync.write(
        Object.assign(new PNG({ width: expected.width, height: expected.height }), { data: expected.rgba })));
      assert.fail(`${name}: ${result.wrong ?? `${result.edge} edge pixels differ`} ` +
        `(pictures in ${failures})`);
    }
    await sleep(50);
  }
}

// Waits for `count` animation frames in the page: time for anything pending to be drawn.
function animation_frames(page, count) {
  return page.evaluate((count) => new Promise((resolve) => {
    const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

test('the page: its title, the start-up picture on a 700 x 700 canvas that takes the keyboard focus, the key table', async () => {
  const { page, errors } = await open_page();
  const facts = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const box = canvas.getBoundingClientRect();
    return {
      title: document.title,
      size: [box.width, box.height, canvas.width, canvas.height],
      keys: document.querySelector('table').textContent,
    };
  });
  assert.equal(facts.title, 'Ostrel');
  assert.deepEqual(facts.size, [700, 700, 700, 700]);
  assert.match(facts.keys, /next scene/);
  const canvas_focused = () =>
    page.evaluate(() => document.activeElement === document.querySelector('canvas'));
  assert.ok(await canvas_focused(), 'the canvas has the focus on load');
  await page.click('aside h1');
  assert.ok(!(await canvas_focused()), 'a click beside it takes the focus away');
  await page.click('canvas');
  assert.ok(await canvas_focused(), 'a click gives the canvas the focus back');
  assert.deepEqual(errors, []);
  await page.close();
});

for (const [name, keys] of cases.slice(1)) {
  test(`the picture after ${JSON.stringify(keys)} is the native one (${name})`, async () => {
    const { page, errors } = await open_page();
    await page.keyboard.type(keys);
    await wait_for_picture(page, name);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('unassigned keys write their lines to the panel and the console; others write nothing', async () => {
  const { page, console_lines } = await open_page();
  await page.keyboard.press('a');
  // As typed, with Shift: the character the key produces counts, not the key.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Digit1');
  await page.keyboard.press('KeyX');
  await page.keyboard.up('Shift');
  // Keys without a character, and assigned keys, write nothing.
  for (const key of ['ArrowLeft', 'F1', 'Shift', 'n', 'v']) await page.keyboard.press(key);
  await page.keyboard.press('Space');
  const lines = ['the key stroke is: a', 'the key stroke is: !', 'the key stroke is: X',
    'the key stroke is:  '];
  await page.waitForFunction((count) => document.getElementById('output').textContent.split('\n').length > count,
    { timeout: 5_000 }, lines.length);
  assert.equal(await page.$eval('#output', (panel) => panel.textContent), lines.join('\n') + '\n');
  for (const line of lines) assert.ok(console_lines.includes(line), `"${line}" on the console`);
  await page.close();
});

test('after "q" the page says the program has ended, and nothing more is drawn or handled', async () => {
  const { page, errors } = await open_page();
  await page.keyboard.type('`');
  const last = await wait_for_picture(page, 'scene-1');
  await page.keyboard.press('q');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('has ended'),
    { timeout: 5_000 });
  const counts = () => page.evaluate(() => [window.draw_calls, window.timers]);
  const [draws, timers] = await counts();
  await page.keyboard.type('`va');
  await page.click('canvas');
  await animation_frames(page, 30);
  const [draws_after, timers_after] = await counts();
  assert.equal(draws_after, draws, 'nothing drawn after "q"');
  assert.equal(timers_after, timers, 'the idle loop has stopped');
  assert.equal(await page.$eval('#output', (panel) => panel.textContent), '');
  assert.ok((await capture(page)).rgba.equals(last.rgba), 'the last picture stays');
  assert.deepEqual(errors, []);
  await page.close();
});
