// The web page as a handout and in a dark room, in headless Chromium: printed to PDF it holds the
// picture, the placement in words, the calls, the explanations and the tree, with no control or
// output, and no group split across two pages; in a dark colour scheme its words and controls
// turn light on dark, with axe-core's rules met, while the picture stays the native viewer's,
// and printed it is dark on white. (firefox.test.mjs checks the same in Firefox.)
// script/test-web builds the page and gives this an X server for the native pictures.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { launch_chromium } from './chromium.mjs';
import { expect_dark, expect_printed, no_poppler } from './handout.mjs';
import { make_native, page_settled, page_url, read_png, wait_for_picture } from './pictures.mjs';
import { link_of, words_written } from './placement.mjs';

const axe_source = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
let chromium;

before(async () => {
  make_native();
  chromium = await launch_chromium();
});

after(async () => {
  await chromium?.close();
});

// The page after `keys`, in the colour scheme given, once the program runs and has written its
// words for them.
async function open_page(keys, scheme = 'light') {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  await page.goto(page_url + link_of(keys));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  await page.evaluate(words_written);
  return page;
}

const capture = async (page) => read_png(await (await page.$('canvas')).screenshot({ type: 'png' }));

test('printed, the page is the picture, the words, the calls and the tree, with no control, and no group split across two pages', { skip: no_poppler }, async () => {
  // A pin hung on a face, with the explanations open.
  const page = await open_page('nc');
  await page.click('summary');
  await expect_printed('Chromium', page);
  await page.emulateMediaType('print');
  assert.deepEqual(await page.$$eval('button, input, #output', (controls) =>
    controls.filter((control) => control.checkVisibility()).map((control) => control.outerHTML)), []);
  await page.close();
});

test('in a dark colour scheme the words and controls are light on dark, readable by axe-core\'s rules, and the picture the native one; printed, dark on white', { skip: no_poppler }, async () => {
  // A pin selected, moved and turned: the number fields in use, the changed values marked.
  const page = await open_page('nrrtttyyyy8866+++', 'dark');
  await wait_for_picture(() => capture(page), 'select-turn-move', 'Chromium, dark',
    () => page.evaluate(page_settled));
  await expect_dark('Chromium', page);
  await page.addScriptTag({ path: axe_source });
  assert.deepEqual(await page.evaluate(async () => (await axe.run(document)).violations.map((violation) =>
    `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`)), []);
  await page.close();
});
