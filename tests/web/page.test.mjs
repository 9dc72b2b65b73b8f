// The web page in headless Chromium against the native viewer: the same keys, typed or pressed
// on screen, draw the same pictures on phones, tablets, laptops and HiDPI screens; the page
// says plainly when WebGL is missing or lost and when the program has ended; it is keyboard-
// and screen-reader-friendly, its output panel is bounded and its console clean.
// script/test-web builds both and gives this an X server for the native pictures.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer, { KnownDevices } from 'puppeteer-core';
import { cases, log_largest, make_native, page_url, read_png, wait_for_picture } from './pictures.mjs';

const chromium = process.env.OSTREL_CHROMIUM ?? '/usr/bin/chromium';
const axe_source = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-chromium-'));
let browser;

before(async () => {
  make_native();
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
  log_largest();
});

const laptop = { width: 1280, height: 800, deviceScaleFactor: 1 };
// puppeteer's iPhone 13, with the height that Safari's bars leave of its 844.
const iphone = KnownDevices['iPhone 13'];
const phone = { ...iphone, viewport: { ...iphone.viewport, height: 664 } };

// Opens the page with its console and its errors collected, and waits until the program runs
// and has drawn its first frame. `device` is a viewport, or a device for page.emulate.
async function open_page(device = laptop, { url = page_url, before_load } = {}) {
  const page = await browser.newPage();
  await (device.viewport ? page.emulate(device) : page.setViewport(device));
  const console_lines = [];
  const complaints = [];
  page.on('console', (message) => {
    console_lines.push(message.text());
    if (['error', 'warn', 'warning', 'assert'].includes(message.type())) {
      complaints.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => complaints.push(`page error: ${error.message}`));
  if (before_load) await page.evaluateOnNewDocument(before_load);
  await page.goto(url);
  if (!before_load) {
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
      { timeout: 10_000 });
    await wait_for_picture(() => capture(page), 'start-up', 'Chromium');
  }
  return { page, console_lines, complaints };
}

// The canvas as the screen shows it, in device pixels.
async function capture(page) {
  return read_png(await (await page.$('canvas')).screenshot({ type: 'png' }));
}

const output_lines = (page) =>
  page.$$eval('#output > div', (lines) => lines.map((line) => line.textContent));
const state = (page) => page.$eval('#state', (line) => line.textContent);
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset?.key);

test('the page: its title, viewport, inline icon, state line, and a canvas that takes the keyboard focus', async () => {
  const requests = [];
  const { page, complaints } = await open_page();
  page.on('request', (request) => requests.push(request.url()));
  const facts = await page.evaluate(() => ({
    title: document.title,
    viewport: document.querySelector('meta[name=viewport]')?.content,
    icon: document.querySelector('link[rel=icon]').href.slice(0, 26),
  }));
  assert.deepEqual(facts, {
    title: 'Ostrel',
    viewport: 'width=device-width, initial-scale=1',
    icon: 'data:image/svg+xml,%3C?xml',
  });
  assert.equal(await state(page), 'Scene 1 of 5, projection 1 of 3, selected pin: none');
  assert.equal(await focused(page), 'canvas', 'the canvas has the focus on load');
  await page.click('h1');
  assert.notEqual(await focused(page), 'canvas', 'a click beside it takes the focus away');
  await page.keyboard.type('`');
  assert.equal(await state(page), 'Scene 1 of 5, projection 1 of 3, selected pin: none',
    'keys typed elsewhere do not reach the program');
  await page.click('canvas');
  assert.equal(await focused(page), 'canvas', 'a click gives the canvas the focus back');
  assert.deepEqual(complaints, []);
  assert.deepEqual(requests, [], 'nothing is fetched after load');
  await page.close();
});

for (const [name, keys] of cases.slice(1)) {
  test(`the picture after typing ${JSON.stringify(keys)} is the native one (${name})`, async () => {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    await wait_for_picture(() => capture(page), name, 'Chromium');
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

// Devices and windows: each draws at its own resolution, lays the page out so that the
// picture and the keys are in view, and gives the same pictures through the on-screen keys.
// Each: a name, the device, and the side of the canvas in CSS pixels: 700 where there is room,
// less where the keys beside or under it need the room.
const devices = [
  ['laptop 1280 x 800', laptop, 700],
  ['laptop 1024 x 768', { width: 1024, height: 768, deviceScaleFactor: 1 }, 572],
  ['devicePixelRatio 2', { ...laptop, deviceScaleFactor: 2 }, 700],
  ['phone (iPhone 13)', phone, 366],
  ['tablet (iPad)', KnownDevices['iPad'], 700],
];
const pressed = [
  ['scene-1', '`', 'Scene 2 of 5, projection 1 of 3, selected pin: none'],
  ['projection-2', '`vv', 'Scene 2 of 5, projection 3 of 3, selected pin: none'],
  ['select-turn-move', 'nrrtttyyyy8866+++', 'Scene 1 of 5, projection 1 of 3, selected pin: 2 of 2'],
  ['compose-then-move-host', 'cnnYY8866', 'Scene 1 of 5, projection 1 of 3, selected pin: 1 of 1'],
];

for (const [device_name, device, side] of devices) {
  test(`on a ${device_name}: the layout, and the on-screen keys draw the native pictures`, async () => {
    const { page, complaints } = await open_page(device);
    const touch = Boolean(device.viewport?.hasTouch);
    const layout = await page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      const box = canvas.getBoundingClientRect();
      const keys = [...document.querySelectorAll('#keys button')].map((button) => button.getBoundingClientRect());
      const text = [...document.querySelectorAll('body *')].filter((element) =>
        [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim()) &&
        element.getClientRects().length && element.getBoundingClientRect().width > 1);
      return {
        css: [box.width, box.height],
        buffer: [canvas.width, canvas.height],
        ratio: devicePixelRatio,
        canvas_bottom: box.bottom,
        keys_bottom: Math.max(...keys.map((key) => key.bottom)),
        keys_right: Math.max(...keys.map((key) => key.right)),
        window: [innerWidth, innerHeight],
        page_width: document.documentElement.scrollWidth,
        smallest_text: Math.min(...text.map((element) => parseFloat(getComputedStyle(element).fontSize))),
      };
    });
    const [width, height] = layout.window;
    assert.equal(layout.css[0], layout.css[1], 'the canvas is square');
    assert.equal(layout.css[0], side, 'the canvas is as large as fits');
    assert.deepEqual(layout.buffer, layout.css.map((side) => Math.round(side * layout.ratio)),
      'the drawing buffer has a pixel for each of the screen\'s');
    assert.ok(layout.canvas_bottom <= height && layout.keys_bottom <= height,
      `the canvas (to y = ${layout.canvas_bottom}) and every key (to ${layout.keys_bottom}) are in view`);
    assert.ok(layout.keys_right <= width && layout.page_width <= width, 'nothing overflows sideways');
    if (touch) assert.ok(layout.smallest_text >= 14, `text at least 14 px (${layout.smallest_text})`);
    for (const [name, keys, words] of pressed) {
      for (const key of keys) {
        const button = await page.$(`#keys button[data-key="${key}"]`);
        await (touch ? button.tap() : button.click());
      }
      await wait_for_picture(() => capture(page), name, 'Chromium');
      assert.equal(await state(page), words);
      assert.equal(await focused(page), 'canvas', 'after a tap or a click the keys typed go to the picture');
      await page.reload();
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
    }
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

test('the canvas follows the window: its size, its resolution and the picture', async () => {
  const { page, complaints } = await open_page();
  await page.keyboard.type('`');
  await wait_for_picture(() => capture(page), 'scene-1', 'Chromium');
  const buffer = () => page.$eval('canvas', (canvas) => [canvas.width, canvas.height]);
  for (const [viewport, side] of [[{ width: 1024, height: 768, deviceScaleFactor: 2 }, 1144],
    [laptop, 700]]) {
    await page.setViewport(viewport);
    await page.waitForFunction((side) => document.querySelector('canvas').width === side, {}, side);
    assert.deepEqual(await buffer(), [side, side]);
    await wait_for_picture(() => capture(page), 'scene-1', 'Chromium');
  }
  assert.deepEqual(complaints, []);
  await page.close();
});

test('unassigned keys write their lines to the panel and the console; others, and Tab, write nothing', async () => {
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
  await page.waitForFunction((count) => document.querySelectorAll('#output > div').length >= count,
    { timeout: 5_000 }, lines.length);
  assert.deepEqual(await output_lines(page), lines);
  for (const line of lines) assert.ok(console_lines.includes(line), `"${line}" on the console`);
  await page.close();
});

test('Tab and Shift+Tab move the focus on and back, with an outline that survives forced colours', async () => {
  const { page } = await open_page();
  const session = await page.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
  const outline = () => page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  });
  assert.ok(await outline(), 'the focused canvas has an outline');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'n', 'Tab goes on to the first key');
  assert.ok(await outline(), 'the focused key has an outline');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(page), 'canvas', 'Shift+Tab comes back to the picture');
  // Enter on a focused key sends it, and the focus stays on the key.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  assert.equal(await state(page), 'Scene 1 of 5, projection 1 of 3, selected pin: 2 of 2');
  assert.equal(await focused(page), 'n');
  assert.deepEqual(await output_lines(page), [], 'no line for Tab or Enter on a key');
  await page.close();
});

test('a dead key brings up the hint beside the grave accent\'s key, and writes nothing', async () => {
  const { page } = await open_page();
  const hint = () => page.$eval('#dead-key-hint', (element) => element.checkVisibility());
  assert.equal(await hint(), false);
  // As a German layout sends Shift and the key left of Backspace: a keydown whose key is "Dead".
  const session = await page.createCDPSession();
  for (const type of ['rawKeyDown', 'keyUp']) {
    await session.send('Input.dispatchKeyEvent', { type, key: 'Dead', code: 'Equal', modifiers: 8 });
  }
  assert.equal(await hint(), true);
  assert.match(await page.$eval('#dead-key-hint', (element) => element.textContent), /then Space/);
  assert.deepEqual(await output_lines(page), []);
  await page.close();
});

test('after "q" the page has ended: nothing more is drawn or handled, and "Start again" starts afresh', async () => {
  const { page, complaints } = await open_page();
  await page.evaluate(() => {
    window.draw_calls = 0;
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      const context = document.querySelector('canvas').getContext('webgl2') ?? document.querySelector('canvas').getContext('webgl');
      const call = context[name];
      context[name] = (...args) => {
        window.draw_calls++;
        return call.apply(context, args);
      };
    }
  });
  await page.keyboard.type('`');
  await wait_for_picture(() => capture(page), 'scene-1', 'Chromium');
  await page.keyboard.press('q');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('has ended'),
    { timeout: 5_000 });
  const draws = await page.evaluate(() => window.draw_calls);
  assert.equal(await focused(page), 'start-again');
  await page.keyboard.type('`va');
  await page.click('canvas');
  await page.evaluate(() => new Promise((resolve) => {
    let frames = 30;
    const step = () => (--frames <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }));
  assert.equal(await page.evaluate(() => window.draw_calls), draws, 'nothing drawn after "q"');
  assert.deepEqual(await output_lines(page), []);
  const looks = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    return { dimmed: parseFloat(getComputedStyle(canvas).opacity) < 1, focusable: canvas.tabIndex >= 0 };
  });
  assert.deepEqual(looks, { dimmed: true, focusable: false });
  await Promise.all([page.waitForNavigation(), page.click('#start-again')]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  await wait_for_picture(() => capture(page), 'start-up', 'Chromium');
  assert.equal(await state(page), 'Scene 1 of 5, projection 1 of 3, selected pin: none');
  assert.deepEqual(complaints, []);
  await page.close();
});

test('without WebGL the page says it needs WebGL and what to try, and does not say it ended', async () => {
  const { page, complaints } = await open_page(laptop, {
    before_load: () => {
      const get_context = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get_context.call(this, kind, ...rest);
      };
    },
  });
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('WebGL'),
    { timeout: 10_000 });
  const status = await page.$eval('#status', (line) => line.textContent);
  assert.match(status, /needs WebGL/);
  assert.match(status, /switched off or lacks it/);
  assert.match(status, /another browser/);
  assert.doesNotMatch(status, /ended|exit status/);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('a lost WebGL context is said, and once restored the world is drawn as it was', async () => {
  const { page, complaints } = await open_page();
  await page.keyboard.type('nrrtttyyyy8866+++');
  await wait_for_picture(() => capture(page), 'select-turn-move', 'Chromium');
  const before = await state(page);
  // The extension is asked for while the context is there: a lost context gives none.
  await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    window.lose_context = (canvas.getContext('webgl2') ?? canvas.getContext('webgl'))
      .getExtension('WEBGL_lose_context');
    window.lose_context.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('graphics were lost'),
    { timeout: 5_000 });
  await page.evaluate(() => window.lose_context.restoreContext());
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
    { timeout: 5_000 });
  await wait_for_picture(() => capture(page), 'select-turn-move', 'Chromium');
  assert.equal(await state(page), before);
  // And it goes on from there: three more "+" as in no case, then three "-" back.
  await page.keyboard.type('+++---');
  await wait_for_picture(() => capture(page), 'select-turn-move', 'Chromium');
  assert.deepEqual(complaints, []);
  await page.close();
});

test('axe-core finds no violation, at load and with the output panel scrolled', async () => {
  for (const device of [laptop, phone]) {
    const { page } = await open_page(device);
    await page.addScriptTag({ path: axe_source });
    const violations = () => page.evaluate(async () =>
      (await axe.run(document)).violations.map((violation) =>
        `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`));
    assert.deepEqual(await violations(), []);
    await page.keyboard.type('a'.repeat(60));
    await page.waitForFunction(() => {
      const output = document.getElementById('output');
      return output.childElementCount === 60 && output.scrollTop > 0;
    });
    assert.deepEqual(await violations(), []);
    await page.close();
  }
});

test('the output panel keeps the last 1,000 lines and says how many it dropped', async () => {
  const { page } = await open_page();
  await page.keyboard.type('ab'.repeat(501) + 'z');
  await page.waitForFunction(() => document.getElementById('output').lastElementChild?.textContent.endsWith('z'),
    { timeout: 30_000 });
  const lines = await output_lines(page);
  assert.equal(lines.length, 1000);
  assert.deepEqual([lines[0], lines[998]], ['the key stroke is: b', 'the key stroke is: b']);
  assert.equal(await page.$eval('#dropped', (line) => line.textContent),
    '3 earlier lines dropped; the last 1,000 are kept.');
  // However many lines come, the panel holds 1,000 elements.
  const held = await page.evaluate(() => {
    for (let i = 0; i < 100_000; i++) Module.print(`line ${i}`);
    return [document.getElementById('output').childElementCount,
      document.getElementById('output').lastElementChild.textContent,
      document.getElementById('dropped').textContent];
  });
  assert.deepEqual(held, [1000, 'line 99999', '100,003 earlier lines dropped; the last 1,000 are kept.']);
  await page.close();
});

test('the console stays clean over http:// with the wheel, touches and keys, and no icon is fetched', async () => {
  const page_file = fileURLToPath(page_url);
  const requested = [];
  const server = http.createServer((request, response) => {
    requested.push(request.url);
    if (request.url !== '/ostrel.html') return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': 'text/html' }).end(fs.readFileSync(page_file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const url = `http://127.0.0.1:${server.address().port}/ostrel.html`;
    const { page, complaints } = await open_page({ ...phone }, { url });
    await page.touchscreen.tap(100, 300);
    await page.mouse.move(150, 250);
    await page.mouse.wheel({ deltaY: 120 });
    await page.keyboard.type('`vva');
    await page.tap('#keys button[data-key="v"]');
    await wait_for_picture(() => capture(page), 'projection-0-again', 'Chromium');
    assert.deepEqual(complaints, []);
    assert.deepEqual(requested, ['/ostrel.html']);
    await page.close();
  } finally {
    server.close();
  }
});
