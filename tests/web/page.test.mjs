// The web page in headless Chromium against the native viewer: the same keys, typed or pressed
// on screen, draw the same pictures on phones, tablets, laptops, HiDPI screens and zoomed
// windows, laid out for each; the page puts the placement in words, links to what is on the
// screen, says plainly when WebGL is missing or lost and when the program has ended; it is
// keyboard- and screen-reader-friendly, keeps its host's focus in a frame and works in the example
// course page's frames (course.mjs), its output panel is bounded and its console clean.
// script/test-web builds both and gives this an X server for the native pictures.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { KnownDevices } from 'puppeteer-core';
import { launch_chromium } from './chromium.mjs';
import { expect_compacted_link } from './compacted_link.mjs';
import { cases, log_largest, make_native, page_settled, page_url, read_png, settled_picture, wait_for_picture, wait_for_same_picture } from './pictures.mjs';
import { typed_expected, typed_keys, typed_seen, watch_typed_keys } from './typed.mjs';
import { code_cases, code_shown, copy_link, everything_shown, link_cases, link_of, link_written, longest_link, number_cases, numbers_shown, placement_cases, placement_shown, q_link, stale_note, stale_offer, text_shown, words_written } from './placement.mjs';
import { task_tests } from './tasks.mjs';
import { expect_overlay, read_calls, teaching_tests } from './teaching.mjs';
import { course_tests, puppeteer_course_driver, serve_course } from './course.mjs';

const axe_source = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
let chromium;
let browser;

before(async () => {
  make_native();
  chromium = await launch_chromium();
  browser = chromium.browser;
});

after(async () => {
  await chromium?.close();
  log_largest();
});

const laptop = { width: 1280, height: 800, deviceScaleFactor: 1 };
// puppeteer's iPhone 13, with the height that Safari's bars leave of its 844.
const iphone = KnownDevices['iPhone 13'];
const phone = { ...iphone, viewport: { ...iphone.viewport, height: 664 } };
const start_words = 'Scene 0, projection 0 (perspective). Selected: none.';

// Opens the page with its console and its errors collected, and its layout shifts added up in
// window.layout_shift; unless `started` is false, waits until the program runs and has drawn
// its first frame, the picture `first` of pictures.mjs. `device` is a viewport, or a device for
// page.emulate.
async function open_page(device = laptop,
  { url = page_url, before_load, loaded = true, started = true, first = 'start-up' } = {}) {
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
  await page.evaluateOnNewDocument(() => {
    window.layout_shift = 0;
    new PerformanceObserver((list) => {
      for (const shift of list.getEntries()) if (!shift.hadRecentInput) window.layout_shift += shift.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
  if (before_load) await page.evaluateOnNewDocument(before_load);
  // Unless `loaded`, the page is still loading when this returns; `loading` waits for it.
  const loading = page.goto(url);
  if (!loaded) return { page, console_lines, complaints, loading };
  await loading;
  if (started) {
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
      { timeout: 10_000 });
    await picture_is(page, first);
  }
  return { page, console_lines, complaints };
}

// The canvas as the screen shows it, in device pixels.
async function capture(page) {
  return read_png(await (await page.$('canvas')).screenshot({ type: 'png' }));
}

// Resolves once the page shows the native picture `name`; fails once it has settled on another.
const settle = (page) => () => page.evaluate(page_settled);
const picture_is = (page, name) => wait_for_picture(() => capture(page), name, 'Chromium', settle(page));

// The output panel's lines, which it holds in blocks.
const output_line = '#output > div > div';
const output_lines = (page) =>
  page.$$eval(output_line, (lines) => lines.map((line) => line.textContent));
const state = (page) => page.evaluate(text_shown('#state'));
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset?.key);
const key_button = (key) => `#keys button[data-key="${key}"]`;
const no_webgl = () => {
  const get_context = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/.test(kind) ? null : get_context.call(this, kind, ...rest);
  };
};

// A server on 127.0.0.1 for the pages of `routes` (path → HTML), and the viewer's page at
// /ostrel.html, gzip-compressed where the browser takes it, as web servers send it (the browser
// then reads it in pieces as it unpacks it); `requested` lists what was asked for.
async function serve(routes = {}) {
  const page = fs.readFileSync(fileURLToPath(page_url));
  const page_gzip = zlib.gzipSync(page, { level: 9 });
  const requested = [];
  const server = http.createServer((request, response) => {
    requested.push(request.url);
    if (request.url === '/ostrel.html' && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      return response.writeHead(200, { 'content-type': 'text/html', 'content-encoding': 'gzip' }).end(page_gzip);
    }
    const body = request.url === '/ostrel.html' ? page : routes[request.url];
    if (body === undefined) return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': 'text/html' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // Closed with every connection, so that none keeps this process from ending.
  const close = () => {
    server.closeAllConnections();
    server.close();
  };
  return { url: `http://127.0.0.1:${server.address().port}`, requested, close };
}

// The key buttons that the build made for the page, from the key map; the unit tests hold them
// to the key map's bindings.
const key_buttons = path.join(path.dirname(fileURLToPath(page_url)), 'web/key_buttons.html');

test('the page: its title, description, viewport, inline icon, state line, key names, and a canvas that takes the keyboard focus', async () => {
  const requests = [];
  const { page, complaints } = await open_page();
  page.on('request', (request) => requests.push(request.url()));
  const facts = await page.evaluate(() => ({
    title: document.title,
    described: document.querySelector('meta[name=description]')?.content.length > 50,
    viewport: document.querySelector('meta[name=viewport]')?.content,
    icon: document.querySelector('link[rel=icon]').href.slice(0, 28),
    picture: ['role', 'aria-describedby'].map((name) => document.querySelector('canvas').getAttribute(name)),
    description: document.getElementById('picture-words').textContent,
  }));
  assert.deepEqual(facts, {
    title: 'Ostrel',
    described: true,
    viewport: 'width=device-width, initial-scale=1',
    icon: 'data:image/svg+xml,%3Csvg%20',
    picture: ['application', 'picture-words'],
    description: 'Scene 0, projection 0 (perspective). At the top level: box 3 × 3 × 3 with 6 pins on ' +
      'its faces; box 2 × 2 × 2.',
  });
  assert.equal(await state(page), start_words);
  // Each key's button reaches the accessibility tree, in order, named by the key and what it
  // does, as the build's key buttons say.
  const snapshot = await page.accessibility.snapshot();
  const buttons = [];
  (function walk(node) {
    if (node.role === 'button') buttons.push([node.name, node.description ?? '']);
    node.children?.forEach(walk);
  })(snapshot);
  const key_names = await page.evaluate((html) => {
    const list = document.createElement('ul');
    list.innerHTML = html;
    return [...list.querySelectorAll('button')].map((button) => button.getAttribute('aria-label'));
  }, fs.readFileSync(key_buttons, 'utf8'));
  assert.ok(key_names.length > 0, `${key_buttons} has key buttons`);
  assert.deepEqual(buttons.slice(0, key_names.length).map(([name]) => name), key_names);
  for (const name of ['capital N: select the previous top-level pin', 'capital R: roll the selected pin back 2.5 degrees about X']) {
    assert.ok(key_names.includes(name), `a button named "${name}"`);
  }
  assert.equal(await focused(page), 'canvas', 'the canvas has the focus on load');
  await page.click('h1');
  assert.notEqual(await focused(page), 'canvas', 'a click beside it takes the focus away');
  await page.keyboard.type('`');
  assert.equal(await state(page), start_words, 'keys typed elsewhere do not reach the program');
  await page.click('canvas');
  assert.equal(await focused(page), 'canvas', 'a click gives the canvas the focus back');
  // Full screen, and back.
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement &&
    document.getElementById('full-screen').textContent === 'Leave full screen');
  await page.click('#full-screen');
  await page.waitForFunction(() => !document.fullscreenElement);
  assert.deepEqual(complaints, []);
  assert.deepEqual(requests, [], 'nothing is fetched after load');
  await page.close();
});

for (const [name, keys] of cases.slice(1)) {
  test(`the picture after typing ${JSON.stringify(keys)} is the native one (${name})`, async () => {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    await picture_is(page, name);
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

// Phones and tablets both ways, a laptop, and windows zoomed to 200 % and 400 % (their CSS
// sizes): each laid out at its final size from the first paint, with and without WebGL. Each:
// a name, the device, and whether every key must be on the first screen (the zoomed windows
// may scroll down to them).
const viewports = [
  ['iPhone SE', KnownDevices['iPhone SE'], true],
  ['iPhone SE landscape', KnownDevices['iPhone SE landscape'], true],
  ['iPhone 13', KnownDevices['iPhone 13'], true],
  ['iPhone 13 landscape', KnownDevices['iPhone 13 landscape'], true],
  ['Pixel 5', KnownDevices['Pixel 5'], true],
  ['Pixel 5 landscape', KnownDevices['Pixel 5 landscape'], true],
  ['iPad', KnownDevices['iPad'], true],
  ['iPad landscape', KnownDevices['iPad landscape'], true],
  ['laptop 1280 x 800', laptop, true],
  ['1280 x 800 at 200 %', { width: 640, height: 400, deviceScaleFactor: 2 }, false],
  ['1024 x 768 at 200 %', { width: 512, height: 384, deviceScaleFactor: 2 }, false],
  ['1280 x 1024 at 400 %', { width: 320, height: 256, deviceScaleFactor: 4 }, false],
];

// In the page: the boxes of the picture, of every button and control, and of the lines of text
// beside them; the canvas's drawing buffer, the window, and how wide the page is.
function measure_layout() {
  const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  const box = (element) => {
    const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
    return { name: element.dataset.key ?? (element.id || element.tagName), left, top, right, bottom, width, height };
  };
  const canvas = document.querySelector('canvas');
  const text = [...document.querySelectorAll('body *')].filter((element) => shown(element) &&
    [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim()));
  return {
    canvas: box(canvas),
    buffer: [canvas.width, canvas.height],
    ratio: devicePixelRatio,
    keys: [...document.querySelectorAll('#keys button')].map(box),
    controls: [...document.querySelectorAll('button, summary')].filter(shown).map(box),
    lines: ['h1', '#status', '#state', '#key-words'].map((selector) => document.querySelector(selector))
      .filter((element) => shown(element) && element.textContent.trim()).map(box),
    window: [innerWidth, innerHeight],
    page_width: document.documentElement.scrollWidth,
    smallest_text: Math.min(...text.map((element) => parseFloat(getComputedStyle(element).fontSize))),
    shift: window.layout_shift,
  };
}

const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
  Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;

for (const [name, device, first_screen] of viewports) {
  test(`the layout on ${name}, with WebGL and without`, async () => {
    for (const webgl of [true, false]) {
      const { page, complaints } = await open_page(device, webgl ? {} : { before_load: no_webgl, started: false });
      if (!webgl) await page.waitForFunction(() => document.getElementById('status').textContent.includes('needs WebGL'));
      const layout = await page.evaluate(measure_layout);
      const [width, height] = layout.window;
      const where = `${name}${webgl ? '' : ' without WebGL'}`;
      const side = layout.canvas.width;
      assert.ok(Math.abs(layout.canvas.height - side) < 0.5, `${where}: the canvas is square`);
      assert.ok(side >= Math.min(width, height) / 2, `${where}: the canvas (${side}) is at least half the shorter side`);
      if (webgl) {
        assert.deepEqual(layout.buffer, [side, side].map((css) => Math.round(css * layout.ratio)),
          `${where}: the drawing buffer has a pixel for each of the screen's`);
        assert.ok(layout.shift <= 0.05, `${where}: the layout shifted by ${layout.shift} while starting`);
      }
      for (const control of layout.controls) {
        assert.ok(control.width >= 44 && control.height >= 44,
          `${where}: "${control.name}" is ${control.width} x ${control.height}`);
      }
      const boxes = [layout.canvas, ...layout.controls, ...layout.lines];
      boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) =>
        assert.ok(!overlap(a, b), `${where}: "${a.name}" and "${b.name}" overlap`)));
      assert.ok(layout.page_width <= width, `${where}: the page (${layout.page_width} wide) scrolls sideways`);
      if (first_screen && webgl) {
        for (const key of [layout.canvas, ...layout.keys]) {
          assert.ok(key.bottom <= height && key.right <= width, `${where}: "${key.name}" is off the first screen`);
        }
      }
      if (device.viewport?.hasTouch) assert.ok(layout.smallest_text >= 14, `${where}: text at least 14 px (${layout.smallest_text})`);
      assert.deepEqual(complaints, []);
      await page.close();
    }
  });
}

// The on-screen keys, tapped or clicked, draw the native pictures and say so, and leave the
// keyboard's focus on the picture.
const pressed = [
  ['scene-1', '`', 'Scene 1, projection 0 (perspective). Selected: none.'],
  ['projection-2', '`vv', 'Scene 1, projection 2 (perspective with the near plane 10 units from the eye). Selected: none.'],
  ['select-turn-move', 'nrrtttyyyy8866+++', 'Scene 0, projection 0 (perspective). Selected: slot 1: ' +
    'box 2 × 2 × 2 at x −9, y 1, z −13.5; pitch 37.5, yaw 40, roll 95.'],
  ['compose-then-move-host', 'cnnYY8866', 'Scene 0, projection 0 (perspective). Selected: slot 0: ' +
    'box 3 × 3 × 3 at x 1, y 1, z −10; pitch 0, yaw −5, roll 0.'],
];
for (const [device_name, device] of [['laptop', laptop], ['HiDPI laptop', { ...laptop, deviceScaleFactor: 2 }],
  ['iPhone 13', phone], ['iPad', KnownDevices['iPad']]]) {
  test(`on a ${device_name}, the on-screen keys draw the native pictures`, async () => {
    const { page, complaints } = await open_page(device);
    const touch = Boolean(device.viewport?.hasTouch);
    for (const [name, keys, words] of pressed) {
      for (const key of keys) {
        const button = await page.$(key_button(key));
        await (touch ? button.tap() : button.click());
      }
      await picture_is(page, name);
      assert.equal(await state(page), words);
      assert.equal(await focused(page), 'canvas', 'after a tap or a click the keys typed go to the picture');
      await page.goto(page_url);
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
    }
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

test('the canvas follows the window: its size, its resolution and the picture', async () => {
  const { page, complaints } = await open_page();
  await page.keyboard.type('`');
  await picture_is(page, 'scene-1');
  const sizes = () => page.$eval('canvas', (canvas) =>
    [canvas.width, Math.round(canvas.getBoundingClientRect().width * devicePixelRatio)]);
  for (const viewport of [{ width: 1024, height: 768, deviceScaleFactor: 2 }, laptop]) {
    await page.setViewport(viewport);
    await page.waitForFunction(() => document.querySelector('canvas').width ===
      Math.round(document.querySelector('canvas').getBoundingClientRect().width * devicePixelRatio));
    const [buffer] = await sizes();
    assert.deepEqual(await page.$eval('canvas', (canvas) => [canvas.width, canvas.height]), [buffer, buffer]);
    await picture_is(page, 'scene-1');
  }
  assert.deepEqual(complaints, []);
  await page.close();
});

test('keys typed on the picture reach the program, Space, "\'" and "/" too, and the browser does nothing with them', async () => {
  const { page, complaints } = await open_page();
  await page.evaluate(watch_typed_keys);
  await page.keyboard.type(typed_keys);
  assert.deepEqual(await page.evaluate(typed_seen), typed_expected);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('the state line is a polite, atomic live region that changes once for each key that changes its words', async () => {
  const { page, complaints } = await open_page();
  assert.deepEqual(await page.$eval('#state', (line) => [line.getAttribute('role'), line.getAttribute('aria-atomic')]),
    ['status', 'true']);
  await page.evaluate(() => {
    window.changes = 0;
    new MutationObserver((records) => { window.changes += records.length; })
      .observe(document.getElementById('state'), { childList: true, subtree: true, characterData: true });
  });
  // Each: the key, typed or pressed on screen, and whether the words change.
  const steps = [
    ['r', 'typed', true], // nothing is selected, and the line says so
    ['r', 'typed', false], // and says it once
    ['n', 'typed', true],
    ['r', 'pressed', true],
    ['N', 'pressed', true],
    ['a', 'typed', false], // unassigned
    ['v', 'pressed', true],
    ['`', 'typed', true],
    ['s', 'typed', true], // the gels change places, and the line says which
    ['c', 'pressed', true], // and says it no more
    ['a', 'typed', false],
    ['+', 'typed', true], // nothing is selected
  ];
  for (const [key, how, changes] of steps) {
    const before = [await state(page), await page.evaluate(() => window.changes)];
    await (how === 'typed' ? page.keyboard.press(key) : page.click(key_button(key)));
    await page.evaluate(() => new Promise(requestAnimationFrame));
    const after = [await state(page), await page.evaluate(() => window.changes)];
    assert.equal(after[1] - before[1], changes ? 1 : 0, `"${key}" ${how}: ${after[1] - before[1]} changes`);
    assert.equal(after[0] !== before[0], changes, `"${key}" ${how}: the words were "${before[0]}", are "${after[0]}"`);
  }
  assert.match(await state(page), /Selected: none\. That key moves or turns the selected pin, and no pin is selected: n selects one\.$/);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('the placement in words and the world\'s tree follow the scenes and the keys', async () => {
  const { page, complaints } = await open_page();
  for (const [name, keys, selected, tree] of placement_cases) {
    await page.goto(page_url);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
    await page.keyboard.type(keys);
    assert.deepEqual(await page.evaluate(placement_shown), { selected, tree }, name);
    const scene = (keys.split('`').length - 1) % 5;
    assert.match(await page.$eval('#picture-words', (words) => words.textContent), new RegExp(`^Scene ${scene},`),
      `${name}: the picture's description says the scene`);
  }
  // Keys that come within one frame are written once, after the last of them, however the tree's
  // shape changed on the way.
  for (const [name, keys, selected, tree] of placement_cases) {
    await page.goto(page_url);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
    await page.$eval('canvas', (canvas, keys) => {
      for (const key of keys) canvas.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    }, keys);
    assert.deepEqual(await page.evaluate(placement_shown), { selected, tree }, `${name}, in one task`);
  }
  assert.deepEqual(complaints, []);
  await page.close();
});

test('the link holds what is on the screen, without history entries; copied and opened, it shows it again', async () => {
  for (const [name, keys, link] of link_cases) {
    const { page, complaints } = await open_page();
    await page.evaluate(() => {
      navigator.clipboard.writeText = async (text) => { window.copied = text; };
    });
    const entries = await page.evaluate(() => history.length);
    await page.keyboard.type(keys);
    await page.evaluate(link_written);
    assert.equal(await page.evaluate(() => location.hash), link, name);
    assert.equal(await page.evaluate(() => history.length), entries, `${name}: no history entry for a key`);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('link-note').textContent === 'Link copied.');
    const copied = await page.evaluate(() => window.copied);
    assert.equal(copied, page_url + link);
    const placement = await page.evaluate(placement_shown);
    const opened = await open_page(laptop, { url: copied, first: name });
    assert.deepEqual(await opened.page.evaluate(placement_shown), placement, name);
    await opened.page.evaluate(link_written);
    assert.equal(await opened.page.evaluate(() => location.hash), link);
    assert.deepEqual([...complaints, ...opened.complaints], []);
    await Promise.all([page.close(), opened.page.close()]);
  }
});

// The times at which the page wrote its address, in window.address_writes; put in before the
// page's own scripts run.
const count_address_writes = () => {
  window.address_writes = [];
  const replace = History.prototype.replaceState;
  History.prototype.replaceState = function (...args) {
    window.address_writes.push(performance.now());
    return replace.apply(this, args);
  };
};

test('under n and 400 fast "+", the address is written at most five times a second and ends complete, with no warning', async () => {
  const { page, complaints } = await open_page(laptop, { before_load: count_address_writes });
  const keys = `n${'+'.repeat(400)}`;
  await page.keyboard.type(keys);
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), `#keys=${keys}`);
  const writes = await page.evaluate(() => window.address_writes);
  const gaps = writes.slice(1).map((time, i) => time - writes[i]);
  assert.ok(writes.length >= 2 && Math.min(...gaps) >= 150,
    `${writes.length} writes, ${Math.min(...gaps).toFixed(0)} ms apart at the least`);
  assert.deepEqual(complaints, []);
  await page.close();
});

// The page in a sandboxed frame as course platforms embed it: made from its text, with no
// address of its own, and loaded from its address, with an origin of its own. Each: the frame,
// and what "Copy link" shows to copy, given the server's address.
const sandboxed_frames = [
  ['made from its text', (page_text) => `<iframe sandbox="allow-scripts" srcdoc="${
    page_text.replace(/&/g, '&amp;').replace(/"/g, '&quot;')}"></iframe>`, () => '#keys=nn4RY'],
  ['with an address', () => '<iframe sandbox="allow-scripts" src="/ostrel.html"></iframe>',
    (url) => `${url}/ostrel.html#keys=nn4RY`],
];
test('in a sandboxed frame, keys and "Copy link" work without a console error, and the link is there to copy', async () => {
  const page_text = fs.readFileSync(fileURLToPath(page_url), 'utf8');
  for (const [name, frame_html, shown] of sandboxed_frames) {
    const server = await serve({ '/course.html': `<!doctype html><title>Course</title><link rel="icon" href="data:,">${frame_html(page_text)}` });
    try {
      const { page, complaints } = await open_page(laptop, { url: `${server.url}/course.html`, started: false });
      await page.$eval('iframe', (frame) => { frame.width = 1000; frame.height = 800; });
      const frame = await (await page.waitForSelector('iframe')).contentFrame();
      await frame.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
        { timeout: 10_000 });
      await frame.click('canvas');
      await page.keyboard.type('nn4RY');
      await frame.evaluate(link_written);
      assert.equal((await frame.evaluate(placement_shown)).selected,
        'Selected: slot 0: box 3 × 3 × 3 at x −0.5, y 0, z −10; pitch 0, yaw −2.5, roll −2.5.', name);
      // The frame's own policy refuses the clipboard: the link is shown, selected.
      await frame.click('#copy-link');
      const note = await frame.$eval('#link-note', (line) => [line.textContent,
        line.querySelector('input')?.value, document.activeElement === line.querySelector('input')]);
      assert.deepEqual(note.slice(1), [shown(server.url), true], name);
      assert.match(note[0], shown(server.url).startsWith('#') ? /add it to the address of Ostrel's page/ : /^Copy this link/, name);
      assert.deepEqual(complaints, [], name);
      await page.close();
    } finally {
      server.close();
    }
  }
});

test('a link that cannot be followed is ignored with a note, and the page starts afresh', async () => {
  const links = [
    ['a character that is no key', '#keys=nx'],
    ['a broken escape', '#keys=n%E0%A4%A'],
    ['no keys', '#scene=4'],
    ['more keys than a link may hold', `#keys=${'n'.repeat(10_001)}`],
    ['a megabyte', `#keys=${'%60'.repeat(350_000)}`],
  ];
  for (const [name, link] of links) {
    const { page, complaints } = await open_page(laptop, { url: page_url + link });
    assert.equal(await state(page), start_words, name);
    assert.match(await page.$eval('#link-note', (note) => note.textContent), /could not be followed/, name);
    await page.evaluate(link_written);
    assert.equal(await page.evaluate(() => location.hash), '', `${name}: the address holds the link no more`);
    assert.deepEqual(complaints, [], name);
    await page.close();
  }
});

test('a link with q is followed up to it, and says that a link never ends the program', async () => {
  const { page, complaints } = await open_page(laptop, { url: page_url + q_link.url, first: q_link.picture });
  await page.evaluate(link_written);
  assert.equal(await page.$eval('#link-note', (note) => note.textContent), q_link.note);
  assert.equal(await page.evaluate(() => location.hash), q_link.hash);
  assert.equal(await page.$eval('#status', (status) => status.textContent), 'Running.');
  assert.deepEqual(complaints, []);
  await page.close();
});

// Opens `url` and waits until the program runs there, whatever the picture.
const open_running = async (url) => {
  const opened = await open_page(laptop, { url, started: false });
  await opened.page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
    { timeout: 10_000 });
  await opened.page.focus('canvas');
  return opened;
};

test('Copy link where no link leads to the screen copies nothing and offers the earlier view\'s link, named as such; a 4 that undoes the 6 makes the link whole again', async () => {
  const { page, complaints } = await open_running(page_url + longest_link);
  await page.keyboard.type('6');
  await page.evaluate(link_written);
  assert.equal(await page.$eval('#link-note', (note) => note.textContent), stale_note);
  assert.equal(await page.evaluate(() => location.hash), longest_link);
  assert.deepEqual(await page.evaluate(copy_link), { note: stale_offer, offered: page_url + longest_link,
    name: 'The link of an earlier view', focused: true, copied: null });
  assert.match(await state(page), / at x 4,?990, /);
  await page.focus('canvas');
  await page.keyboard.type('4');
  await page.evaluate(link_written);
  assert.equal(await page.$eval('#link-note', (note) => note.textContent), '');
  assert.deepEqual(await page.evaluate(copy_link), { note: 'Link copied.', offered: null,
    name: null, focused: false, copied: page_url + longest_link });
  assert.deepEqual(complaints, []);
  await page.close();
});

test('keys that undo one another are left out of the link where the numbers stay bit for bit, and the link reopens them; ten 1,000-press edits leave it short', async () => {
  const { page, complaints } = await open_page();
  complaints.push(...await expect_compacted_link(page, open_running));
  await fresh_page(page);
  await page.keyboard.type('n');
  await page.evaluate(numbers_shown);
  for (let edit = 0; edit < 10; edit++) {
    await type_number(page, 'x', edit % 2 ? '-10' : '490');
    await page.evaluate(numbers_shown);
  }
  assert.equal(await page.$eval('#number-note', (line) => line.textContent), 'x: 1,000 presses of 4, from 490 to −10.');
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), '#keys=n');
  assert.deepEqual(complaints, []);
  await page.close();
});

// The time of the end of the first task that draws with WebGL, in window.first_draw, and, for
// each frame that the browser makes before it, whether the page's script had run and whether
// anything of the page was shown, in window.early_frames; put in before the page's own scripts
// run. A frame's callbacks see what its rendering will show.
const watch_first_draw = () => {
  const draw = WebGLRenderingContext.prototype.drawArrays;
  WebGLRenderingContext.prototype.drawArrays = function (...args) {
    if (window.first_draw === undefined) {
      window.first_draw = null;
      queueMicrotask(() => { window.first_draw = performance.now(); });
    }
    return draw.apply(this, args);
  };
  window.early_frames = [];
  requestAnimationFrame(function frame() {
    if (window.first_draw !== undefined) return;
    const main = document.querySelector('main');
    window.early_frames.push({
      scripted: window.Module !== undefined,
      shown: main?.checkVisibility({ visibilityProperty: true, opacityProperty: true }) ?? false,
    });
    requestAnimationFrame(frame);
  });
};

test('keys given while the program\'s script is on its way wait for it, and none is an error', async () => {
  // The page arrives as over a slow network: all of it but the program's script at once, and
  // the program's script once the test lets it go. Chromium renders nothing meanwhile, and so
  // takes no pointer or key input: the keys come as the page's own events.
  const text = fs.readFileSync(fileURLToPath(page_url), 'utf8');
  const program = text.lastIndexOf('<script>', text.indexOf('var Module='));
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const server = http.createServer(async (request, response) => {
    if (request.url !== '/ostrel.html') return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': 'text/html' });
    response.write(text.slice(0, program));
    await released;
    response.end(text.slice(program));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const { page, complaints, loading } = await open_page(laptop, {
      url: `http://127.0.0.1:${server.address().port}/ostrel.html`,
      loaded: false,
    });
    await page.waitForSelector('#keys button');
    assert.equal(await page.$eval('#status', (line) => line.textContent), 'Starting…');
    for (const key of 'nrr') await page.$eval(key_button(key), (button) => button.click());
    await page.$eval('canvas', (canvas) => {
      for (const key of 'tt') canvas.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    });
    release();
    await loading;
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
    assert.equal((await page.evaluate(placement_shown)).selected,
      'Selected: slot 1: box 2 × 2 × 2 at x −10, y 0, z −15; pitch 35, yaw 30, roll 95.');
    assert.deepEqual(complaints, []);
    await page.close();
  } finally {
    release();
    server.close();
  }
});

// A browser renders while it reads a page: on a slow phone in the time it takes to read it, and
// over a slow network while it waits for the rest. The page shows nothing until the program has
// drawn (page.css), so that no frame before the program's first shows anything of it and the
// first paint with content (text, or the picture) comes after it. Loaded as it is served, a few
// times, since a slow phone's browser does not render early in every load; and as over a slow
// network, held before the page's own script and then before the program's until the browser
// has made frames of what it has, which it does in every load.
test('on a slow phone and over a slow network, nothing of the page is painted before the program\'s first frame', async () => {
  const text = fs.readFileSync(fileURLToPath(page_url), 'utf8');
  const holds = [text.indexOf('<script>', text.indexOf('</main>')), text.lastIndexOf('<script>', text.indexOf('var Module='))];
  let release;
  const server = http.createServer(async (request, response) => {
    if (request.url !== '/held.html') return response.writeHead(200, { 'content-type': 'text/html' }).end(text);
    response.writeHead(200, { 'content-type': 'text/html' });
    let from = 0;
    for (const hold of holds) {
      const released = new Promise((resolve) => { release = resolve; });
      response.write(text.slice(from, hold));
      from = hold;
      await released;
    }
    response.end(text.slice(from));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}`;
  const page = await browser.newPage();
  // Frames made before the program's first, with the page's script run or not.
  const frames_made = (scripted) => page.waitForFunction((scripted) =>
    window.early_frames.filter((frame) => frame.scripted == scripted).length >= 3, {}, scripted);
  try {
    await page.emulate(phone);
    await page.emulateCPUThrottling(4);
    await page.evaluateOnNewDocument(watch_first_draw);
    for (const [load, held] of [[1, false], [2, false], [3, false], [4, true]]) {
      await page.goto('about:blank');
      const loading = page.goto(`${url}/${held ? 'held' : 'ostrel'}.html`);
      if (held) {
        await frames_made(false);
        release();
        await frames_made(true);
        release();
      }
      await loading;
      await page.waitForFunction(() =>
        performance.getEntriesByName('first-contentful-paint').length > 0 && window.first_draw);
      const { first_paint, first_draw, early_frames } = await page.evaluate(() => ({
        first_paint: performance.getEntriesByName('first-contentful-paint')[0].paintTime,
        first_draw: window.first_draw,
        early_frames: window.early_frames,
      }));
      const where = `load ${load}${held ? ', held' : ''}`;
      assert.deepEqual(early_frames.filter((frame) => frame.shown), [],
        `${where}: frames before the program's first showed the page`);
      assert.ok(first_paint >= first_draw, `${where}: the first contentful paint's rendering ` +
        `began at ${first_paint} ms, before the program's first frame was drawn, at ${first_draw} ms`);
    }
  } finally {
    release?.();
    await page.close();
    server.closeAllConnections();
    server.close();
  }
});

test('in a frame far down a course page, the page leaves the focus where the host page has it', async () => {
  const server = await serve({
    '/course.html': '<!doctype html><title>Course</title><input id="notes" autofocus>' +
      '<div style="height: 1500px"></div><iframe src="/ostrel.html" width="900" height="800"></iframe>',
  });
  try {
    const page = await browser.newPage();
    await page.setViewport(laptop);
    await page.goto(`${server.url}/course.html`);
    const frame = await (await page.waitForSelector('iframe')).contentFrame();
    await frame.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
      { timeout: 10_000 });
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'notes');
    assert.equal(await frame.evaluate(() => document.activeElement.tagName), 'BODY');
    assert.equal(await page.evaluate(() => scrollY), 0, 'the host page is not scrolled to the frame');
    await page.close();
  } finally {
    server.close();
  }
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
  await page.waitForFunction((selector, count) => document.querySelectorAll(selector).length >= count,
    { timeout: 5_000 }, output_line, lines.length);
  assert.deepEqual(await output_lines(page), lines);
  await page.evaluate(words_written);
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
  assert.match(await state(page), /Selected: slot 1: box 2 × 2 × 2/);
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

test('"q" on screen asks first; once the page has ended nothing more is drawn or handled, and "Start again" starts afresh', async () => {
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
  // A first "q" asks; another key keeps the program running; a second "q" ends it.
  const status = () => page.$eval('#status', (line) => line.textContent);
  await page.click(key_button('q'));
  assert.match(await status(), /Press q again to end the program/);
  await page.click(key_button('v'));
  assert.equal(await status(), 'Running.');
  await picture_is(page, 'projection-1');
  await page.click(key_button('q'));
  await page.click(key_button('q'));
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
  await picture_is(page, 'start-up');
  assert.equal(await state(page), start_words);
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), '', 'afresh: without the link\'s keys');
  // Typed on the picture, "q" is the program's own key: it ends at once.
  await page.keyboard.press('q');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('has ended'));
  // "n" and "q" within one frame: the words written after it leave the number fields unusable.
  await Promise.all([page.waitForNavigation(), page.click('#start-again')]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  await page.$eval('canvas', (canvas) => {
    for (const key of 'nq') canvas.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
  });
  await page.evaluate(words_written);
  assert.ok(await page.$$eval('[data-edit]', (fields) => fields.every((field) => field.disabled)),
    'the number fields stay unusable once the program has ended');
  assert.deepEqual(complaints, []);
  await page.close();
});

test('without WebGL the page says it needs WebGL and what to try, and does not say it ended', async () => {
  const { page, complaints } = await open_page(laptop, { before_load: no_webgl, started: false });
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
  await picture_is(page, 'select-turn-move');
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
  await picture_is(page, 'select-turn-move');
  assert.equal(await state(page), before);
  // And it goes on from there: three more "+" as in no case, then three "-" back.
  await page.keyboard.type('+++---');
  await picture_is(page, 'select-turn-move');
  assert.deepEqual(complaints, []);
  await page.close();
});

test('axe-core finds no violation, at load, with the output panel scrolled, with a pin selected and hung and the help open, stepping through the calls with their matrices, and with a task open and one made', async () => {
  for (const device of [laptop, phone]) {
    const { page } = await open_page(device);
    await page.addScriptTag({ path: axe_source });
    const violations = () => page.evaluate(async () =>
      (await axe.run(document)).violations.map((violation) =>
        `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`));
    assert.deepEqual(await violations(), []);
    await page.keyboard.type('a'.repeat(60));
    await page.waitForFunction((selector) => document.querySelectorAll(selector).length === 60 &&
      document.getElementById('output').scrollTop > 0, {}, output_line);
    assert.deepEqual(await violations(), []);
    await page.keyboard.type('`nc');
    await page.click('summary');
    assert.deepEqual(await violations(), []);
    // Stepping, with the matrices shown and another pin's calls.
    await page.click('[data-matrices]');
    await page.click('[data-call="2"]');
    assert.deepEqual(await violations(), []);
    await page.click('[data-inspect="0"]');
    assert.deepEqual(await violations(), []);
    await page.close();
  }
  // A task's link opened, in both schemes, and a task made on the page.
  for (const scheme of ['light', 'dark']) {
    const { page } = await open_page(laptop, { url: `${page_url}#keys=n&goal=ttt&ask=Pitch%20it`, started: false });
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
    await page.addScriptTag({ path: axe_source });
    await page.click('[data-task-start]');
    await page.click(key_button('t'));
    await page.type('[data-task-ask]', 'Pitch it');
    await page.click('[data-make-task]');
    assert.deepEqual(await page.evaluate(async () => (await axe.run(document)).violations.map((violation) =>
      `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`)), [], scheme);
    await page.close();
  }
});

test('the output panel keeps the last 1,000 lines and says how many it dropped', async () => {
  const { page } = await open_page();
  await page.keyboard.type('ab'.repeat(501) + 'z');
  await page.waitForFunction(() => document.getElementById('output').textContent.endsWith('z'),
    { timeout: 30_000 });
  const lines = await output_lines(page);
  assert.equal(lines.length, 1000);
  assert.deepEqual([lines[0], lines[998]], ['the key stroke is: b', 'the key stroke is: b']);
  assert.equal(await page.evaluate(text_shown('#dropped')),
    '3 earlier lines dropped; the last 1,000 are kept.');
  // However many lines come, the panel holds 1,000, in blocks of 50.
  const held = await page.evaluate((selector) => {
    for (let i = 0; i < 100_000; i++) Module.print(`line ${i}`);
    const lines = document.querySelectorAll(selector);
    return [lines.length, document.getElementById('output').childElementCount <= 21,
      lines[lines.length - 1].textContent];
  }, output_line);
  assert.deepEqual(held, [1000, true, 'line 99999']);
  assert.equal(await page.evaluate(text_shown('#dropped')),
    '100,003 earlier lines dropped; the last 1,000 are kept.');
  await page.close();
});

test('the console stays clean over http:// with the wheel, touches and keys, and no icon is fetched', async () => {
  const server = await serve();
  try {
    const { page, complaints } = await open_page({ ...phone }, { url: `${server.url}/ostrel.html` });
    await page.touchscreen.tap(100, 300);
    await page.mouse.move(150, 250);
    await page.mouse.wheel({ deltaY: 120 });
    await page.keyboard.type('`vva');
    await page.tap('#keys button[data-key="v"]');
    await picture_is(page, 'projection-0-again');
    assert.deepEqual(complaints, []);
    assert.deepEqual(server.requested, ['/ostrel.html']);
    await page.close();
  } finally {
    server.close();
  }
});

// --- What the page teaches: the calls, the keys' frames, numbers to try, the axes -------------

const fresh_page = async (page) => {
  await page.goto(page_url);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
};

test('the calls that place the selected pin\'s gel, part by part, with the values the last key changed marked', async () => {
  const { page, complaints } = await open_page();
  for (const [name, keys, expected] of code_cases) {
    await fresh_page(page);
    await page.keyboard.type(keys);
    assert.equal(await page.evaluate(code_shown), expected, name);
  }
  // Each: a key, and the values that it marks in the calls of scene 0's pins.
  const marks = [
    ['n', []], // selects a pin
    ['+', ['  glTranslatef(−10, 0, [−14.5]); // x, y, z']],
    ['y', ['  glRotatef([32.5], 0, 0, 1); // yaw']],
    ['6', ['  glTranslatef([−9.5], 0, −14.5); // x, y, z']],
    ['a', []], // no command
    ['r', ['  glRotatef([92.5], 1, 0, 0); // roll']],
    ['v', []], // the projection only
    ['n', []], // selects another pin
    ['8', ['  glTranslatef(0, [0.5], −10); // x, y, z']],
    ['s', []], // passes the gels along: the same pin, which places another gel
    ['`', []], // a scene built afresh: nothing is selected
  ];
  await fresh_page(page);
  for (const [key, marked] of marks) {
    await page.keyboard.type(key);
    const lines = (await page.evaluate(code_shown)).split('\n').filter((line) => line.includes('['));
    assert.deepEqual(lines, marked, `after "${key}"`);
  }
  // A changed value is marked so that it shows: another background and an underline.
  await page.keyboard.type('n+');
  await page.evaluate(code_shown);
  const looks = await page.$$eval('[data-code] code span', (values) => values.map((value) => {
    const style = getComputedStyle(value);
    return `${style.backgroundColor} ${style.textDecorationLine}`;
  }));
  assert.equal(new Set(looks).size, 2, 'a marked value looks unlike the others');
  assert.deepEqual(complaints, []);
  await page.close();
});

test('the line under the keys follows what the focused key does as keys typed there change it', async () => {
  const { page, complaints } = await open_page();
  const line = () => page.evaluate(text_shown('#key-words'));
  await page.focus(key_button('8'));
  assert.equal(await line(), '8: move the selected pin up by 0.5');
  await page.keyboard.type('`nc');
  // Face 1's +Y is the turned big box's back, which its turns have laid up and to the left.
  assert.equal(await line(), '8: move 0.5 along face 1\'s +Y: towards the box\'s back, which is up and left');
  await page.keyboard.type('n');
  assert.equal(await line(), '8: move 0.5 along the eye\'s +Y: up');
  assert.equal(await focused(page), '8');
  assert.deepEqual(complaints, []);
  await page.close();
});

// Types `text` into the number field of the selected pin's `field`, as a reader does, and
// commits it with Enter.
async function type_number(page, field, text) {
  const selector = `[data-edit="${field}"]`;
  await page.$eval(selector, (input) => { input.value = ''; });
  await page.type(selector, text);
  await page.keyboard.press('Enter');
}

test('a number typed for the selected pin becomes the keys that reach it: the same words, picture and link', async () => {
  const { page, complaints } = await open_page();
  assert.deepEqual(await page.$$eval('[data-edit]', (inputs) => inputs.map((input) =>
    [input.dataset.edit, input.type, input.disabled, input.labels[0].textContent.trim()])),
  ['x', 'y', 'z', 'pitch', 'yaw', 'roll'].map((field) => [field, 'text', true, field]),
  'six labelled fields, read by the page, unusable while no pin is selected');
  for (const [name, keys, field, value, note, same_as] of number_cases) {
    await fresh_page(page);
    await page.keyboard.type(same_as);
    const by_keys = await page.evaluate(everything_shown);
    const picture = await picture_now(page);
    await fresh_page(page);
    await page.keyboard.type(keys);
    // The fields hold the keys' values once the words are written, as the words show them.
    const { fields, words } = await page.evaluate(numbers_shown);
    assert.deepEqual(fields, words, name);
    await page.evaluate(() => {
      window.state_changes = 0;
      new MutationObserver((records) => { window.state_changes += records.length; })
        .observe(document.getElementById('state'), { childList: true, subtree: true, characterData: true });
    });
    await type_number(page, field, value);
    assert.match(await page.$eval('#number-note', (line) => line.textContent), note, name);
    assert.deepEqual(await page.evaluate(everything_shown), by_keys, name);
    await page.evaluate(link_written);
    assert.equal(await page.evaluate(() => location.hash), link_of(same_as), name);
    assert.equal(await page.evaluate(() => window.state_changes), same_as === keys ? 0 : 1,
      `${name}: the state line, a live region, changes once for the whole batch`);
    await shows(page, picture, name);
  }
  // As many as 1,000 presses are made; one more is refused.
  await fresh_page(page);
  await page.keyboard.type('n');
  await page.evaluate(numbers_shown);
  const note = () => page.$eval('#number-note', (line) => line.textContent);
  await type_number(page, 'x', '490');
  assert.equal(await note(), 'x: 1,000 presses of 6, from −10 to 490.');
  assert.match(await state(page), / at x 490, /);
  await type_number(page, 'x', '990.5');
  assert.equal(await note(), '990.5 is 1,001 presses of 6 away, more than the 1,000 that a value may take: x stays 490.');
  assert.match(await state(page), / at x 490, /);
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), `#keys=n${'6'.repeat(1000)}`);
  // ArrowUp and ArrowDown send one key each; what is typed in a field never reaches the program.
  await fresh_page(page);
  await page.keyboard.type('n');
  await state(page); // the fields are usable once the words are written
  await page.focus('[data-edit="z"]');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowDown');
  assert.match(await state(page), /z −14\.5;/);
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), '#keys=n+', 'the + and the - that undo each other left out');
  await page.keyboard.type('+-8c');
  assert.match(await state(page), /z −14\.5;/);
  assert.deepEqual(complaints, []);
  await page.close();
});

// The picture once the page has settled; and a wait until the page shows `expected` pixel for
// pixel, which fails once it has settled on another.
const picture_now = (page) => settled_picture(() => capture(page), settle(page));
const shows = (page, expected, what) => wait_for_same_picture(() => capture(page), expected, what, settle(page));

test('the axes of the shown pin\'s gel: off at first; on, over the scene in the axes\' colours at its origin, after every key and a lost context; off again, the picture as it was', async () => {
  const { page, complaints } = await open_page();
  assert.deepEqual(await page.$eval('[data-axes]', (box) => [box.type, box.checked, box.labels[0].textContent.trim()]),
    ['checkbox', false, 'Show the axes of the frame its gel is drawn in']);
  const origin = () => page.evaluate(() => [...document.querySelectorAll('[data-call]')].at(-1).dataset.matrix)
    .then((matrix) => matrix.split(' ').map(Number).slice(12, 15));
  for (const name of ['select-turn-move', 'hung-and-moved']) {
    const [, keys] = cases.find(([case_name]) => case_name === name);
    await fresh_page(page);
    await page.keyboard.type(keys);
    await picture_is(page, name);
    const scene = await picture_now(page);
    await page.click('[data-axes]');
    await page.evaluate(words_written);
    // Long enough to see: three lines of at least 60 of the 700 pixels, their edges and letters.
    assert.ok(expect_overlay(scene, await picture_now(page), await origin(), name) > 600, name);
    await page.click('[data-axes]');
    await shows(page, scene, `${name}, the axes off again`);
  }
  // On, and a key: they follow the pin, moved back by 0.5 along its face's Z.
  await page.click('[data-axes]');
  await page.focus('canvas');
  const scene = await picture_now(page);
  await page.keyboard.type('-');
  await page.evaluate(words_written);
  const before = await picture_now(page);
  assert.notDeepEqual(before.rgba, scene.rgba, 'the axes moved with the pin');
  // A lost context, given back: the same picture, the axes over the scene, the scene depth-tested.
  await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    window.lose_context = (canvas.getContext('webgl2') ?? canvas.getContext('webgl')).getExtension('WEBGL_lose_context');
    window.lose_context.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('graphics were lost'));
  await page.evaluate(() => window.lose_context.restoreContext());
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  await shows(page, before, 'the axes after a lost context');
  assert.deepEqual(complaints, []);
  await page.close();
});

// The page as the tests of what it teaches drive it (teaching.mjs): a tab of its own for each
// link.
function teaching_page() {
  let tab = null;
  let complaints = [];
  return {
    open: async (fragment) => {
      await tab?.close();
      ({ page: tab, complaints } = await open_page(laptop, { url: page_url + fragment, started: false }));
      await tab.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
      await tab.evaluate(words_written);
    },
    run: (fn, ...args) => tab.evaluate(fn, ...args),
    wait: (expression) => tab.evaluate(expression),
    click: (selector) => tab.click(selector),
    press: async (selector, key) => {
      await tab.focus(selector);
      await tab.keyboard.press(key);
    },
    picture: () => picture_now(tab),
    shows: (picture, what) => shows(tab, picture, what),
    picture_is: (name) => picture_is(tab, name),
    complaints: () => complaints,
    close: () => tab?.close(),
  };
}
for (const [name, run] of [...teaching_tests, ...task_tests]) {
  test(name, async () => {
    const page = teaching_page();
    try {
      await run(page);
    } finally {
      await page.close();
    }
  });
}

test('stepping by keyboard: Up and Down choose the call before and after while the calls have the focus; a key of the program ends it, the focus leaving them does not', async () => {
  const { page, complaints } = await open_page(laptop, { url: page_url + link_of('nc'), first: 'select-compose' });
  const scene = await picture_now(page);
  const chosen = async () => (await page.evaluate(read_calls)).current;
  await page.focus('[data-call="0"]');
  await page.keyboard.press('ArrowDown');
  assert.deepEqual(await chosen(), [0], 'Down with none chosen chooses the first');
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowUp']) await page.keyboard.press(key);
  assert.deepEqual(await chosen(), [1]);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.call), '1', 'the focus goes with it');
  await page.focus('canvas');
  assert.deepEqual(await chosen(), [1], 'the focus leaving the calls keeps the step');
  const stepped = await picture_now(page);
  assert.notDeepEqual(stepped.rgba, scene.rgba);
  await page.keyboard.type('a');
  assert.deepEqual(await chosen(), [], 'an unassigned key ends it');
  await shows(page, scene, 'after a key');
  await page.click('[data-call="3"]');
  await page.click(key_button('v'));
  await page.click(key_button('v'));
  await page.click(key_button('v'));
  assert.deepEqual(await chosen(), [], 'a key pressed on its button ends it');
  await shows(page, scene, 'after three "v"');
  assert.deepEqual(complaints, []);
  await page.close();
});

test('after "c" the calls that the hanging added are marked new; after "s" the state line says which gels moved; in the tree only the selected pin\'s words are bold', async () => {
  const { page, complaints } = await open_page();
  await page.keyboard.type('nc');
  await page.evaluate(words_written);
  const marks = await page.$$eval('[data-call]', (calls) => calls.map((call) => call.hasAttribute('data-new')));
  assert.deepEqual(marks, [...Array(8).fill(true), ...Array(4).fill(false)], 'the big box\'s pin, face 1\'s frame and the width shift');
  await page.keyboard.type('+');
  await page.evaluate(words_written);
  assert.equal(await page.$$eval('[data-new]', (marked) => marked.length), 0, 'the next key clears them');
  const bold = await page.$$eval('[data-world] li[data-pin]', (items) => items.flatMap((item) =>
    (parseInt(getComputedStyle(item.querySelector(':scope > span')).fontWeight) >= 600 ? [item.dataset.pin] : [])));
  assert.deepEqual(bold, ['box 2 × 2 × 2 at x −10, y 0, z −14.5; pitch 30, yaw 30, roll 90']);
  await page.keyboard.type('`s');
  assert.match(await state(page), / s passed the gels one place along the top-level pins, which kept their places: slot 0's pin now places the box 1 × 1 × 1, and slot 1's the box 3 × 3 × 3\.$/);
  await page.keyboard.type('``s');
  assert.match(await state(page), / s passes the gels along the top-level pins, and there is only one: nothing moved\.$/);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('a character typed while a key button has the focus reaches the program; Enter and Space press the button', async () => {
  const { page, complaints } = await open_page();
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'n');
  await page.keyboard.press('Enter'); // selects slot 1
  await page.keyboard.type('+a');
  assert.match(await state(page), /Selected: slot 1: box 2 × 2 × 2 at x −10, y 0, z −14\.5;/);
  assert.deepEqual(await output_lines(page), ['the key stroke is: a']);
  assert.equal(await focused(page), 'n', 'the focus stays on the key');
  await page.keyboard.press('Space'); // selects slot 0
  assert.match(await state(page), /Selected: slot 0: box 3 × 3 × 3/);
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), '#keys=n+n');
  // Elsewhere typing is the page's: the checkbox, the output panel, a number field.
  for (const where of ['[data-axes]', '#output', '[data-edit="x"]', '#copy-link']) {
    await page.focus(where);
    await page.keyboard.type('+-`');
  }
  assert.match(await state(page), /Scene 0, .* Selected: slot 0: box 3 × 3 × 3 at x 0, y 0, z −10;/);
  assert.deepEqual(await output_lines(page), ['the key stroke is: a']);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('the text follows the reader\'s font size, and the keys stay at least 44 x 44', async () => {
  const { page, complaints } = await open_page();
  const sizes = () => page.evaluate(() => ['h1', '#state', '#keys kbd', '#output-heading', 'summary']
    .map((selector) => parseFloat(getComputedStyle(document.querySelector(selector)).fontSize)));
  const at_default = await sizes();
  assert.equal(at_default[1], 16, 'the browser\'s default is 16 px');
  const session = await page.createCDPSession();
  await session.send('Page.setFontSizes', { fontSizes: { standard: 24, fixed: 20 } });
  await page.reload();
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  const larger = await sizes();
  larger.forEach((size, i) => assert.ok(Math.abs(size - at_default[i] * 1.5) < 0.5,
    `text ${i}: ${size} px at a default of 24 px, ${at_default[i]} at 16`));
  const keys = await page.$$eval('#keys button', (buttons) => buttons.map((button) => button.getBoundingClientRect())
    .map(({ width, height }) => [width, height]));
  for (const [width, height] of keys) assert.ok(width >= 44 && height >= 44, `a key of ${width} x ${height}`);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('axe-core finds no violation in the example course page, on a laptop and a phone', async () => {
  const server = await serve_course();
  try {
    for (const device of [laptop, phone]) {
      const { page, complaints } = await open_page(device, { url: server.url('plain'), started: false });
      await page.addScriptTag({ path: axe_source });
      assert.deepEqual(await page.evaluate(async () =>
        (await axe.run(document)).violations.map((violation) =>
          `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`)), []);
      assert.deepEqual(complaints, []);
      await page.close();
    }
  } finally {
    server.close();
  }
});

for (const [name, run] of course_tests) {
  test(name, async () => {
    const driver = puppeteer_course_driver(browser, 'Chromium');
    try {
      await run(driver);
    } finally {
      await driver.close();
    }
  });
}
