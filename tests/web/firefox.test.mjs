// The web page in Firefox (Debian's firefox-esr, through puppeteer-core's WebDriver BiDi) against
// the native viewer: the same keys draw the same pictures and the same placement in words and
// calls, a number typed for the selected pin is the keys that reach it, the link leads back to
// them, with a clean console; printed and in a dark scheme it is what handout.mjs checks, and a
// reload leaves the axes off as the program starts them. Headless
// Firefox has no WebGL on machines without a GPU, so it runs with a window on the tests' own
// X server (script/test-web).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { cases, log_largest, make_native, page_settled, page_url, read_png, settled_picture, wait_for_picture, wait_for_same_picture } from './pictures.mjs';
import { expect_dark, expect_printed, no_poppler } from './handout.mjs';
import { typed_expected, typed_keys, typed_seen, watch_typed_keys } from './typed.mjs';
import { code_cases, code_shown, everything_shown, link_cases, link_of, link_written, number_cases, numbers_shown, placement_cases, placement_shown, words_written } from './placement.mjs';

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
// the canvas from that buffer.
test('Firefox: printed, the page has the picture', { skip: no_poppler, todo: 'Firefox prints the picture black' }, async () => {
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

test('Firefox: the axes, turned on, are off again after a reload, and the picture is the native one', async () => {
  const { page, complaints } = await open_page(page_url + link_of('nrrtttyyyy8866+++'));
  await page.evaluate(words_written);
  await page.click('[data-axes]');
  await page.reload();
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  await page.evaluate(words_written);
  assert.equal(await page.$eval('[data-axes]', (box) => box.checked), false);
  await picture_is(page, 'select-turn-move');
  assert.deepEqual(complaints, []);
  await page.close();
});
