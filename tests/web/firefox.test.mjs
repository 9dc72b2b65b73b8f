// The web page in Firefox (Debian's firefox-esr, through puppeteer-core's WebDriver BiDi) against
// the native viewer: the same keys draw the same pictures and the same placement in words, the
// link leads back to them, with a clean console. Headless
// Firefox has no WebGL on machines without a GPU, so it runs with a window on the tests' own
// X server (script/test-web).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { cases, log_largest, make_native, page_url, read_png, wait_for_picture } from './pictures.mjs';
import { link_cases, link_written, placement_cases, read_placement } from './placement.mjs';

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
    await wait_for_picture(() => capture(page), name, 'Firefox');
    assert.deepEqual(complaints, []);
    await page.close();
  });
}

test('Firefox: the placement in words and the world\'s tree follow the scenes and the keys', async () => {
  for (const [name, keys, selected, tree] of placement_cases) {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    assert.deepEqual(await page.evaluate(read_placement), { selected, tree }, name);
    assert.deepEqual(complaints, []);
    await page.close();
  }
});

test('Firefox: the link holds what is on the screen, and opened, shows it again', async () => {
  for (const [name, keys, link] of link_cases) {
    const { page, complaints } = await open_page();
    await page.keyboard.type(keys);
    await page.evaluate(link_written);
    const [hash, url, placement] = await page.evaluate(`[location.hash, location.href, (${read_placement})()]`);
    assert.equal(hash, link, name);
    const opened = await open_page(url);
    await wait_for_picture(() => capture(opened.page), name, 'Firefox');
    assert.deepEqual(await opened.page.evaluate(read_placement), placement, name);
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
