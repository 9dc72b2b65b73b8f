// The page's runtime in headless Chromium: it sleeps while nothing happens, yet a key, a click or
// a tap draws in the next frame; it leaves the wheel and touches to the page, so that they
// scroll it over the picture too; and keys pressed while it starts wait for it, without an error.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { KnownDevices } from 'puppeteer-core';
import { launch_chromium } from './chromium.mjs';
import { count_callbacks_and_draws } from './page_probe.mjs';
import { page_url } from './pictures.mjs';
import { link_written } from './placement.mjs';

let chromium;
before(async () => { chromium = await launch_chromium(); });
after(async () => { await chromium?.close(); });

const laptop = { width: 1280, height: 800, deviceScaleFactor: 1 };
const phone = KnownDevices['iPhone 13'];

// In the page: draws_in_next_frame(type) resolves, after the next event of `type`, with the
// draws that the first frame after it made.
function define_draws_in_next_frame() {
  window.draws_in_next_frame = (type) => new Promise((resolve) => {
    window.addEventListener(type, () => {
      const before = window.draws;
      requestAnimationFrame(() => resolve(window.draws - before));
    }, { once: true });
  });
}

// Opens the page with its errors and console complaints collected and waits until the program
// runs; `before_load` runs in the page before any of its own scripts.
async function open_page(device, before_load, fragment = '') {
  const page = await chromium.browser.newPage();
  await (device.viewport ? page.emulate(device) : page.setViewport(device));
  const complaints = [];
  page.on('console', (message) => {
    if (['error', 'warn', 'warning', 'assert'].includes(message.type())) complaints.push(message.text());
  });
  page.on('pageerror', (error) => complaints.push(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(count_callbacks_and_draws);
  await page.evaluateOnNewDocument(define_draws_in_next_frame);
  if (before_load) await page.evaluateOnNewDocument(before_load);
  await page.goto(page_url + fragment);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
    { timeout: 10_000 });
  // The first frame, and whatever the page does once at start, are over after two frames.
  await page.waitForFunction(() => window.draws > 0);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  return { page, complaints };
}

// Idle, the page runs no callback at all; the program's idle function ran on a 4 ms timer once,
// some 240 callbacks a second. A window of three seconds observes their absence.
const idle_seconds = 3;
const idle_callbacks_allowed = 5 * idle_seconds;

async function idle_callbacks(page) {
  await page.evaluate(() => { window.callbacks = 0; });
  await new Promise((resolve) => setTimeout(resolve, idle_seconds * 1000));
  return page.evaluate(() => window.callbacks);
}

// Each: what is done, on which device, the event it comes as, how it is done, and the link
// that the page is opened with.
const inputs = [
  ['a typed key', laptop, 'keydown', (page) => page.keyboard.press('v')],
  ['a pin key with a task open', laptop, 'keydown', (page) => page.keyboard.press('t'), '#keys=n&goal=ttt'],
  ['a click on the picture', laptop, 'mousedown', (page) => page.click('canvas')],
  ['an on-screen key', laptop, 'click', (page) => page.click('#keys button[data-key="v"]')],
  ['a tap on the picture', phone, 'mousedown', (page) => page.tap('canvas')],
];

for (const [what, device, type, act, fragment] of inputs) {
  test(`idle, the page sleeps; ${what} draws in the next frame`, async () => {
    const { page, complaints } = await open_page(device, undefined, fragment);
    const callbacks = await idle_callbacks(page);
    assert.ok(callbacks <= idle_callbacks_allowed,
      `${callbacks} callbacks in ${idle_seconds} s while idle, at most ${idle_callbacks_allowed} allowed`);
    await page.evaluate((type) => { window.drawn = window.draws_in_next_frame(type); }, type);
    await act(page);
    assert.ok(await page.evaluate(() => window.drawn) > 0, 'the next frame draws');
    assert.ok(await idle_callbacks(page) <= idle_callbacks_allowed, 'and the page sleeps again');
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

test('the wheel and touches on the picture are not cancelled', async () => {
  const { page, complaints } = await open_page(phone);
  const cancelled = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const box = canvas.getBoundingClientRect();
    const point = { identifier: 1, target: canvas, clientX: box.x + box.width / 2, clientY: box.y + box.height / 2 };
    const touch = (type, touches) => new TouchEvent(type, {
      bubbles: true, cancelable: true, touches, targetTouches: touches, changedTouches: [new Touch(point)],
    });
    const events = [
      new WheelEvent('wheel', { bubbles: true, cancelable: true, deltaY: 100, ...point }),
      touch('touchstart', [new Touch(point)]),
      touch('touchmove', [new Touch(point)]),
      touch('touchend', []),
    ];
    return events.filter((event) => !canvas.dispatchEvent(event)).map((event) => event.type);
  });
  assert.deepEqual(cancelled, []);
  assert.deepEqual(complaints, []);
  await page.close();
});

// Real gestures, through the browser's input, over the middle of the picture, on a page made
// longer than the screen.
const gestures = [
  ['a swipe up', async (page, { x, y }) => {
    const session = await page.createCDPSession();
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    for (let step = 1; step <= 10; step++) {
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y - 10 * step }] });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }],
  ['the wheel', async (page, { x, y }) => {
    await page.mouse.move(x, y);
    await page.mouse.wheel({ deltaY: 150 });
  }],
];

for (const [what, gesture] of gestures) {
  test(`${what} over the picture scrolls the page`, async () => {
    const { page, complaints } = await open_page(phone);
    const centre = await page.$eval('canvas', (canvas) => {
      document.body.style.paddingBottom = '200vh';
      const box = canvas.getBoundingClientRect();
      return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
    });
    await gesture(page, centre);
    await page.waitForFunction(() => scrollY > 0, { timeout: 5_000 });
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

test('keys pressed while the page starts wait for the program, without an error', async () => {
  // Every on-screen key is pressed while the page starts: when the page's script has run and the
  // program's has yet to. Once the program runs, the keys are sent in order ("q" is left out):
  // the grave accent, the last, leaves scene 1 in projection 1.
  const { page, complaints } = await open_page(laptop, () => {
    const press_all = () => document.querySelectorAll('#keys button').forEach((button) => button.click());
    let pressed = false;
    new MutationObserver((records, observer) => {
      if (pressed || !window.Module || window.Module.send_key) return;
      pressed = true;
      observer.disconnect();
      press_all();
    }).observe(document, { childList: true, subtree: true });
  });
  await page.evaluate(link_written);
  const state = await page.evaluate(() => ({
    words: document.getElementById('state').textContent,
    link: location.hash,
    output: document.getElementById('output').textContent,
  }));
  assert.deepEqual(state, {
    words: 'Scene 1, projection 1 (orthographic). Selected: none.',
    link: '#keys=%60v',
    output: '',
  });
  assert.deepEqual(complaints, []);
  await page.close();
});
