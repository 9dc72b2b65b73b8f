// The web page in Firefox (Debian's firefox-esr, through puppeteer-core's WebDriver BiDi) against
// the native viewer: the same keys draw the same pictures and the same placement in words and
// calls, a number typed for the selected pin is the keys that reach it, the link leads back to
// them, with a clean console; printed and in a dark scheme it is what handout.mjs checks, a
// reload leaves the axes off as the program starts them, and in the example course page's
// frames it works as on its own (course.mjs). Headless
// Firefox has no WebGL on machines without a GPU, so it runs with a window on the tests' own
// X server (script/test-web).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { expect_compacted_link } from './compacted_link.mjs';
import { cases, log_largest, make_native, page_settled, page_url, read_png, settled_picture, wait_for_picture, wait_for_same_picture } from './pictures.mjs';
import { expect_dark, expect_printed, no_poppler } from './handout.mjs';
import { code_cases, code_shown, copy_link, everything_shown, link_cases, link_of, link_written, longest_link, number_cases, numbers_shown, placement_cases, placement_shown, q_link, stale_note, stale_offer, words_written } from './placement.mjs';
import { task_tests } from './tasks.mjs';
import { teaching_tests } from './teaching.mjs';
import { course_tests, puppeteer_course_driver } from './course.mjs';
import { typed_expected, typed_keys, typed_seen, watch_typed_keys } from './typed.mjs';

const firefox = process.env.OSTREL_FIREFOX ?? '/usr/bin/firefox-esr';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-firefox-'));
let browser;

before(async () => {
  make_native();
  browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    headless: false,
    userDataDir: profile,
    timeout: 60_000,
    defaultViewport: { width: 1280, height: 800 },
  });
});

after(async () => {
  await browser?.close();
  fs.rmSync(profile, { recursive: true, force: true });
  log_largest();
});

async function capture(page) {
  return read_png(await (await page.$('canvas')).screenshot({ type: 'png' }));
}

const settle = (page) => () => page.evaluate(page_settled);
const picture_is = (page, name, label = 'Firefox') => wait_for_picture(() => capture(page), name, label, settle(page));

// A new tab at `url` once the program runs there, with its console's complaints collected.
async function open_page(url = page_url) {
  const page = await browser.newPage();
  const complaints = [];
  page.on('console', (message) => {
    if (['error', 'warn', 'warning', 'assert'].includes(message.type())) {
      complaints.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => complaints.push(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'),
    { timeout: 10_000 });
  await page.focus('canvas');
  return { page, complaints };
}

for (const [name, keys] of cases) {
  test(`Firefox: the picture after ${JSON.stringify(keys)} is the native one (${name})`, async () => {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    await picture_is(page, name);
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

test('Firefox: keys typed on the picture reach the program, Space, "\'" and "/" too, and the browser does nothing with them', async () => {
  const { page, complaints } = await open_page();
  await page.evaluate(watch_typed_keys);
  await page.keyboard.type(typed_keys);
  assert.deepEqual(await page.evaluate(typed_seen), typed_expected);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('Firefox: the placement in words and the world\'s tree follow the scenes and the keys', async () => {
  for (const [name, keys, selected, tree] of placement_cases) {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    assert.deepEqual(await page.evaluate(placement_shown), { selected, tree }, name);
    assert.deepEqual(complaints, []);
    await page.close();
  }
});

test('Firefox: the link holds what is on the screen, and opened, shows it again', async () => {
  for (const [name, keys, link] of link_cases) {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    await page.evaluate(link_written);
    const [hash, url] = await page.evaluate(() => [location.hash, location.href]);
    const placement = await page.evaluate(placement_shown);
    assert.equal(hash, link, name);
    const opened = await open_page(url);
    await picture_is(opened.page, name);
    assert.deepEqual(await opened.page.evaluate(placement_shown), placement, name);
    assert.deepEqual([...complaints, ...opened.complaints], []);
    await Promise.all([page.close(), opened.page.close()]);
  }
});

test('Firefox: under n and 149 fast "+", the link ends complete, without a warning or an error', async () => {
  const { page, complaints } = await open_page();
  const keys = `n${'+'.repeat(149)}`;
  await page.keyboard.type(keys);
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), `#keys=${keys}`);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('Firefox: a link with q is followed up to it, and says that a link never ends the program', async () => {
  const { page, complaints } = await open_page(page_url + q_link.url);
  await picture_is(page, q_link.picture);
  await page.evaluate(link_written);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('link-note').textContent, location.hash]),
    [q_link.note, q_link.hash]);
  assert.deepEqual(complaints, []);
  await page.close();
});

test('Firefox: where no link leads to the screen, Copy link copies nothing and offers the earlier view\'s link, named as such', async () => {
  const { page, complaints } = await open_page(page_url + longest_link);
  await page.keyboard.type('6');
  await page.evaluate(link_written);
  assert.equal(await page.$eval('#link-note', (note) => note.textContent), stale_note);
  assert.deepEqual(await page.evaluate(copy_link), { note: stale_offer, offered: page_url + longest_link,
    name: 'The link of an earlier view', focused: true, copied: null });
  assert.deepEqual(complaints, []);
  await page.close();
});

test('Firefox: keys that undo one another leave the link where the numbers stay bit for bit, and the link reopens them', async () => {
  const { page, complaints } = await open_page();
  const opened_complaints = await expect_compacted_link(page, open_page);
  assert.deepEqual([...complaints, ...opened_complaints], []);
  await page.close();
});

test('Firefox: the calls that place the selected pin\'s gel follow the keys', async () => {
  for (const [name, keys, expected] of code_cases) {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    assert.equal(await page.evaluate(code_shown), expected, name);
    assert.deepEqual(complaints, []);
    await page.close();
  }
});

test('Firefox: a number typed for the selected pin is the keys that reach it', async () => {
  for (const [name, keys, field, value, note, same_as] of number_cases) {
    const by_keys = await open_page();
    await by_keys.page.keyboard.type(same_as);
    const shown = await by_keys.page.evaluate(everything_shown);
    const picture = await settled_picture(() => capture(by_keys.page), settle(by_keys.page));
    await by_keys.page.close();
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    // The fields hold the keys' values once the words are written, as the words show them.
    const { fields, words } = await page.evaluate(numbers_shown);
    assert.deepEqual(fields, words, name);
    const selector = `[data-edit="${field}"]`;
    await page.$eval(selector, (input) => { input.value = ''; });
    await page.type(selector, value);
    await page.keyboard.press('Enter');
    assert.match(await page.$eval('#number-note', (line) => line.textContent), note, name);
    assert.deepEqual(await page.evaluate(everything_shown), shown, name);
    await page.evaluate(link_written);
    assert.equal(await page.evaluate(() => location.hash), link_of(same_as), name);
    await wait_for_same_picture(() => capture(page), picture, `${name}: the picture of the keys`, settle(page));
    assert.deepEqual([...by_keys.complaints, ...complaints], []);
    await page.close();
  }
});

test('Firefox: printed, the page is the words, the calls and the tree, with no control, and no group split across two pages', { skip: no_poppler }, async () => {
  const { page, complaints } = await open_page(page_url + link_of('nc'));
  await page.evaluate(words_written);
  await page.click('summary');
  await expect_printed('Firefox', page, { picture: false });
  assert.deepEqual(complaints, []);
  await page.close();
});

// The program's WebGL context keeps no drawing buffer once a frame is shown, and Firefox prints
// the canvas from that buffer: the page draws the frame again as printing begins.
test('Firefox: printed, the page has the picture', { skip: no_poppler }, async () => {
  const { page } = await open_page(page_url + link_of('nc'));
  await page.evaluate(words_written);
  await page.click('summary');
  await expect_printed('Firefox', page);
  await page.close();
});

test('Firefox: in a dark colour scheme the words and controls are light on dark, and the picture the native one; printed, dark on white', { skip: no_poppler }, async () => {
  const dark_profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-firefox-dark-'));
  const dark = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    headless: false,
    userDataDir: dark_profile,
    timeout: 60_000,
    defaultViewport: { width: 1280, height: 800 },
    // The reader's scheme, as the system's dark theme gives it.
    extraPrefsFirefox: { 'layout.css.prefers-color-scheme.content-override': 0 },
  });
  try {
    const page = await dark.newPage();
    await page.goto(page_url + link_of('nrrtttyyyy8866+++'));
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
    await page.evaluate(words_written);
    await picture_is(page, 'select-turn-move', 'Firefox, dark');
    await expect_dark('Firefox', page);
  } finally {
    await dark.close();
    fs.rmSync(dark_profile, { recursive: true, force: true });
  }
});

test('Firefox: the axes and the matrices, turned on, are off again after a reload, and the picture is the native one', async () => {
  const { page, complaints } = await open_page(page_url + link_of('nrrtttyyyy8866+++'));
  await page.evaluate(words_written);
  await page.click('[data-axes]');
  await page.click('[data-matrices]');
  await page.reload();
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  await page.evaluate(words_written);
  assert.deepEqual(await page.$$eval('#code-switches input', (boxes) => boxes.map((box) => box.checked)), [false, false]);
  await picture_is(page, 'select-turn-move');
  assert.deepEqual(complaints, []);
  await page.close();
});

// The page as the tests of what it teaches drive it (teaching.mjs): a tab of its own for each
// link.
function teaching_page() {
  let opened = null;
  return {
    open: async (fragment) => {
      await opened?.page.close();
      opened = await open_page(page_url + fragment);
      await opened.page.evaluate(words_written);
    },
    run: (fn, ...args) => opened.page.evaluate(fn, ...args),
    wait: (expression) => opened.page.evaluate(expression),
    click: (selector) => opened.page.click(selector),
    press: async (selector, key) => {
      await opened.page.focus(selector);
      await opened.page.keyboard.press(key);
    },
    picture: () => settled_picture(() => capture(opened.page), settle(opened.page)),
    shows: (picture, what) => wait_for_same_picture(() => capture(opened.page), picture, what, settle(opened.page)),
    picture_is: (name) => picture_is(opened.page, name),
    complaints: () => opened.complaints,
    close: () => opened?.page.close(),
  };
}
for (const [name, run] of [...teaching_tests, ...task_tests]) {
  test(`Firefox: ${name}`, async () => {
    const page = teaching_page();
    try {
      await run(page);
    } finally {
      await page.close();
    }
  });
}

for (const [name, run] of course_tests) {
  test(`Firefox: ${name}`, async () => {
    const driver = puppeteer_course_driver(browser, 'Firefox');
    try {
      await run(driver);
    } finally {
      await driver.close();
    }
  });
}
