// The native pictures that the page is compared with, and the comparison, shared by the tests
// of the three browser engines. The native viewer draws each case afresh in the same run
// (native_frames, on the tests' X server).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import pixelmatch from 'pixelmatch';
import { PNG } from 'pngjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const page_url = pathToFileURL(process.env.OSTREL_PAGE ?? path.join(root, 'build-web/ostrel.html')).href;
const native_frames = process.env.OSTREL_NATIVE_FRAMES ?? path.join(root, 'build/tools/native_frames');
// Where the pictures of a failed comparison are left for a look.
export const failures = path.join(root, 'build-web/test-output');

// Each case: a name, and the keys typed after start-up.
export const cases = [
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
  ['hung-and-moved', '`nc8+'],
];

// The native pictures of the cases, by name: { width, height, rgba }; made by make_native().
let native = new Map();

export function make_native() {
  for (const [file, what] of [[fileURLToPath(page_url), 'script/web'], [native_frames, 'script/build']]) {
    assert.ok(fs.existsSync(file), `${file} is missing: build it with ${what}`);
  }
  assert.ok(process.env.DISPLAY, 'no DISPLAY for the native pictures: run script/test-web');
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-native-'));
  try {
    execFileSync(native_frames, [directory, ...cases.map(([name, keys]) => `${name}=${keys}`)], {
      env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1' },
      stdio: ['ignore', 'ignore', 'inherit'],
      timeout: 60_000,
    });
    native = new Map(cases.map(([name]) => [name, read_png(fs.readFileSync(path.join(directory, `${name}.png`)))]));
  } finally {
    fs.rmSync(directory, { recursive: true });
  }
}

export function read_png(data) {
  const png = PNG.sync.read(data);
  return { width: png.width, height: png.height, rgba: png.data };
}

// The part of a picture inside a rectangle of whole pixels.
export function crop(picture, x, y, width, height) {
  const rgba = Buffer.alloc(width * height * 4);
  for (let row = 0; row < height; row++) {
    const start = ((y + row) * picture.width + x) * 4;
    picture.rgba.copy(rgba, row * width * 4, start, start + width * 4);
  }
  return { width, height, rgba };
}

// A picture of another size brought to the given one, each pixel taken from the nearest: a
// canvas drawn at 1400 x 1400 (devicePixelRatio 2) or 1098 x 1098 (a phone) against the
// native 700 x 700 keeps its exact colours, and only its edges move.
function resample(picture, width, height) {
  if (picture.width === width && picture.height === height) return picture;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    const from_y = Math.floor(((y + 0.5) * picture.height) / height);
    for (let x = 0; x < width; x++) {
      const from_x = Math.floor(((x + 0.5) * picture.width) / width);
      picture.rgba.copy(rgba, (y * width + x) * 4, (from_y * picture.width + from_x) * 4,
        (from_y * picture.width + from_x) * 4 + 4);
    }
  }
  return { width, height, rgba };
}

// Where the native picture has an edge: pixels not all of whose eight neighbours have their
// colour. There SwiftShader, Mesa and the browsers' own renderers may place a polygon's or a
// line's boundary a pixel apart, and at a corner a hidden face may show through a pixel; the
// scaled pictures of a HiDPI canvas move them a pixel further.
function edges(picture, reach) {
  const { width, height, rgba } = picture;
  const colour = (x, y) => rgba.readUIntBE((y * width + x) * 4, 3);
  const mask = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const own = colour(x, y);
      search: for (let ny = Math.max(y - reach, 0); ny <= Math.min(y + reach, height - 1); ny++) {
        for (let nx = Math.max(x - reach, 0); nx <= Math.min(x + reach, width - 1); nx++) {
          if (colour(nx, ny) !== own) {
            mask[y * width + x] = 1;
            break search;
          }
        }
      }
    }
  }
  return mask;
}

// How many pixels differ in all, and how many of them off the native picture's edges, where
// the colours must be exact (web/ rounds them as desktop GL does). A canvas of another size is
// first brought to the native size.
function difference(expected, actual) {
  const scaled = actual.width !== expected.width || actual.height !== expected.height;
  const compared = resample(actual, expected.width, expected.height);
  const count = (options) => pixelmatch(expected.rgba, compared.rgba, null, expected.width,
    expected.height, { threshold: 0, includeAA: true, ...options });
  const reach = scaled ? 2 : 1;
  expected.edges ??= [];
  expected.edges[reach] ??= edges(expected, reach);
  return { scaled, all: count({}), off_edges: count({ ignoreMask: expected.edges[reach] }) };
}

// At most this many of the 490,000 pixels may differ at edges. Measured here: at most 25 at the
// same size (9 in Firefox and WebKitGTK), and about 400 in a canvas of another size scaled back.
const edge_pixels_allowed = { same: 100, scaled: 700 };

// The largest difference that matched, by engine and kind of case, for the log.
const largest = new Map();

// Resolves, in the page, once the page has nothing left to draw or write: no redisplay asked of
// its GLUT (web/glut.js) and no words waiting (the panel's data-pending), then two frames more,
// so that what it drew last is on the screen. Run in the page.
export function page_settled() {
  return new Promise((resolve) => {
    const busy = () => (typeof GLUT != 'undefined' && GLUT.redisplay_asked) ||
      document.getElementById('panel').hasAttribute('data-pending');
    const check = () => {
      if (busy()) return requestAnimationFrame(check);
      requestAnimationFrame(() => requestAnimationFrame(resolve));
    };
    check();
  });
}

// Captures the picture (with `capture`, an async function giving { width, height, rgba }) until
// it matches the native picture `name`. Between captures it waits for the page to settle
// (`settle`, an async function that runs page_settled there); a picture that is still wrong and
// the same once the page has settled fails at once, leaving both pictures in
// build-web/test-output.
export async function wait_for_picture(capture, name, label, settle) {
  const expected = native.get(name);
  let last = null;
  for (;;) {
    const actual = await capture();
    const result = difference(expected, actual);
    if (result.off_edges === 0 && result.all <= edge_pixels_allowed[result.scaled ? 'scaled' : 'same']) {
      const key = `${label}${result.scaled ? `, ${actual.width} x ${actual.height} scaled` : ''}`;
      if (!(largest.get(key)?.pixels >= result.all)) largest.set(key, { pixels: result.all, name });
      return actual;
    }
    if (last && same_picture(last, actual)) {
      fs.mkdirSync(failures, { recursive: true });
      const file = (what) => path.join(failures, `${label}-${name}-${what}.png`.replace(/[^\w.-]+/g, '_'));
      fs.writeFileSync(file('web'), write_png(actual));
      fs.writeFileSync(file('native'), write_png(expected));
      assert.fail(`${label}, ${name}: ${result.off_edges} pixels differ off the edges, ` +
        `${result.all} in all (pictures in ${failures})`);
    }
    last = actual;
    await settle();
  }
}

// Pixel for pixel.
export function same_picture(a, b) {
  return a.width === b.width && a.height === b.height && a.rgba.equals(b.rgba);
}

// Waits until the page shows `expected` pixel for pixel, as wait_for_picture does.
export async function wait_for_same_picture(capture, expected, what, settle) {
  let last = null;
  for (;;) {
    const actual = await capture();
    if (same_picture(actual, expected)) return;
    assert.ok(!last || !same_picture(last, actual), `${what}: the picture is not the one expected`);
    last = actual;
    await settle();
  }
}

// The picture once the page has settled and it is the same two captures apart.
export async function settled_picture(capture, settle) {
  let last = await capture();
  for (;;) {
    await settle();
    const now = await capture();
    if (same_picture(now, last)) return now;
    last = now;
  }
}

function write_png(picture) {
  const png = new PNG({ width: picture.width, height: picture.height });
  picture.rgba.copy(png.data);
  return PNG.sync.write(png);
}

export function log_largest() {
  for (const [key, { pixels, name }] of largest) {
    console.log(`largest difference, ${key}: ${pixels} edge pixels (${name})`);
  }
}
