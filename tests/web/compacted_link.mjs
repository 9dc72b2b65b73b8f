// The compacted link's check, shared by the engines that puppeteer drives (Chromium, Firefox):
// keys that undo one another typed on a page, the link left without them where the numbers stay
// bit for bit, and the link opened again giving those same numbers.
import assert from 'node:assert/strict';
import { page_url } from './pictures.mjs';
import { compacted, exact_numbers, link_written } from './placement.mjs';

// `open(url)` gives { page, complaints } once the program runs at `url`; the opened page's
// complaints are returned, and the opened page closed.
export async function expect_compacted_link(page, open) {
  await page.keyboard.type(compacted.keys);
  await page.evaluate(link_written);
  assert.equal(await page.evaluate(() => location.hash), compacted.hash);
  const numbers = await page.evaluate(exact_numbers);
  assert.equal(numbers.z, compacted.z);
  const opened = await open(page_url + compacted.hash);
  assert.deepEqual(await opened.page.evaluate(exact_numbers), numbers);
  await opened.page.close();
  return opened.complaints;
}
