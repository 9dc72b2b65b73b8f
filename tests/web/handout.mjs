// The page as a handout and in a dark room, checked alike in the engines whose pages puppeteer
// drives: printed to PDF (read back by poppler's pdfinfo, pdftotext and pdftoppm), and its
// colours in a dark colour scheme.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { failures, read_png } from './pictures.mjs';

const installed = (program) => {
  try {
    execFileSync(program, ['-v'], { stdio: 'ignore' });
    return true;
  } catch (error) {
    return error.code !== 'ENOENT';
  }
};
// For a test's skip option: why it cannot run here, or false.
export const no_poppler = !installed('pdftotext') && 'pdftotext and pdftoppm (poppler-utils) are not installed';

// A PDF's pages: the text of each, and the first as a picture at 40 dpi.
function read_pdf(pdf) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-pdf-'));
  try {
    const file = path.join(work, 'page.pdf');
    fs.writeFileSync(file, pdf);
    const count = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
    const texts = [];
    for (let number = 1; number <= count; ++number) {
      texts.push(execFileSync('pdftotext', ['-f', `${number}`, '-l', `${number}`, file, '-'], { encoding: 'utf8' }));
    }
    execFileSync('pdftoppm', ['-f', '1', '-l', '1', '-r', '40', '-singlefile', '-png', file, path.join(work, 'first')]);
    return { texts, first: read_png(fs.readFileSync(path.join(work, 'first.png'))) };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// The PDF `what`, kept in build-web/test-output for a look, as the pictures of a failed comparison are.
function kept(what, pdf) {
  fs.mkdirSync(failures, { recursive: true });
  fs.writeFileSync(path.join(failures, `${what}.pdf`.replace(/[^\w.-]+/g, '_')), pdf);
}

// Text without its blanks, its list's markers and ligatures (which Firefox's PDF holds as text)
// and its hyphens (which pdftotext takes out where a line ends in one).
const collapsed = (text) => text.normalize('NFKC').replace(/[\s\-•◦▪]+/g, '');
const pixels = ({ rgba }, which) => {
  let count = 0;
  for (let i = 0; i < rgba.length; i += 4) if (which(rgba[i], rgba[i + 1], rgba[i + 2])) ++count;
  return count;
};

// The page printed on paper of several sizes, so that the page breaks fall in many places: each
// group whole on one page (the state line, each part of the calls, each explanation with its
// term, each top-level pin of the tree with all that hangs on it), none of the controls' words,
// and the picture on the first page (its red, which scene 0's big box shows, and which no word
// of the page has; unless `picture` is false). The page shows the explanations, and has more than
// a page to print.
export async function expect_printed(label, page, { picture = true } = {}) {
  const groups = await page.evaluate(() => [
    document.getElementById('state'),
    ...document.querySelectorAll('[data-code] li, [data-world] > li'),
    ...[...document.querySelectorAll('dt')].map((term) => [term, term.nextElementSibling]),
  ].map((group) => [group].flat().map((element) => element.innerText).join(' ')));
  for (const format of ['A4', 'Letter', 'A5', 'A6']) {
    const pdf = await page.pdf({ format });
    const what = `${label}, printed on ${format}`;
    kept(what, pdf);
    const { texts, first } = read_pdf(pdf);
    assert.ok(texts.length >= 2, `${what}: ${texts.length} page, so no page break`);
    const pages = texts.map(collapsed);
    for (const group of groups) {
      assert.ok(pages.some((text) => text.includes(collapsed(group))),
        `${what}: not whole on one page: "${group}"\n\n${texts.join('\n---\n')}`);
    }
    for (const control of ['Copy link', 'Full screen', 'Standard output', 'select the next top-level pin',
      'Type keys on the picture', "The selected pin's numbers"]) {
      assert.ok(!pages.some((text) => text.includes(collapsed(control))), `${what}: "${control}" is printed`);
    }
    const red = pixels(first, (r, g, b) => r > 220 && g < 40 && b < 40);
    assert.ok(!picture || red > 100, `${what}: ${red} red pixels on the first page, so no picture`);
  }
}

// The colours of the page's text and background, a key button's, a number field's and the
// output panel's, each as "text on background". Run in the page.
export function read_colours() {
  return Object.fromEntries([['page', 'html'], ['key', '#keys button'], ['field', '[data-edit="x"]'],
    ['output', '#output']].map(([name, selector]) => {
    const style = getComputedStyle(document.querySelector(selector));
    return [name, `${style.color} on ${style.backgroundColor}`];
  }));
}
const luminance = (colour) => {
  const [r, g, b] = colour.match(/\d+/g).map(Number);
  return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
};

// In a dark colour scheme the words and controls are light on dark: `colours` as read_colours
// gives them, with a pin selected, so that the number fields are in use.
export function expect_dark_colours(label, colours) {
  for (const [name, pair] of Object.entries(colours)) {
    const [text, background] = pair.split(' on ');
    assert.ok(luminance(text) > 0.7 && luminance(background) < 0.2, `${label}, dark scheme, ${name}: ${pair}`);
  }
}

// The same in a page that puppeteer drives, and printed, dark on white paper.
export async function expect_dark(label, page) {
  expect_dark_colours(label, await page.evaluate(read_colours));
  const pdf = await page.pdf({ format: 'A4' });
  kept(`${label}, printed in the dark scheme`, pdf);
  const { first } = read_pdf(pdf);
  const paper = pixels(first, (r, g, b) => r > 250 && g > 250 && b > 250);
  const ink = pixels(first, (r, g, b) => r < 80 && g < 80 && b < 80);
  assert.ok(paper > 0.6 * first.width * first.height && ink > 100,
    `${label}, printed in the dark scheme: ${paper} white and ${ink} dark pixels of ${first.width * first.height}`);
}
