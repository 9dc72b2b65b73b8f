// The page in a frame of the example course page (docs/course/example.html), plain and sandboxed
// as course platforms embed it, shared by the tests of the three browser engines: it starts,
// keys typed on its picture change the picture, the words and the address as on a page of its
// own, "Copy link" copies or shows the link, the course's links open in the frame at their keys
// and from the top, and nothing reaches the console.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { cases, page_settled, page_url, read_png, wait_for_picture } from './pictures.mjs';
import { link_of, link_written, placement_shown } from './placement.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const course_file = path.join(root, 'docs/course/example.html');
const course = fs.readFileSync(course_file, 'utf8');

// The course page as it is, and with its frame sandboxed: scripts allowed, and an opaque origin.
const frames = {
  plain: course,
  sandboxed: course.replace('<iframe ', '<iframe sandbox="allow-scripts" '),
};
assert.notEqual(frames.sandboxed, course, 'the course page has a frame');

// The course's links, in order: the keys of the fragment as the address holds them.
export const course_links = [...course.matchAll(/<a href="ostrel\.html#([^"]*)"/g)]
  .map(([, fragment]) => fragment.replaceAll('&amp;', '&'));

// The keys that a link's keys= part stands for, unescaped.
const start_keys = (fragment) => decodeURIComponent(fragment.match(/^keys=([^&]*)/)[1]);

// A server on 127.0.0.1 of the course page, plain at /plain.html and sandboxed at
// /sandboxed.html, beside the viewer's page at /ostrel.html, as a teacher puts them.
export async function serve_course() {
  const routes = {
    '/ostrel.html': fs.readFileSync(fileURLToPath(page_url)),
    '/plain.html': frames.plain,
    '/sandboxed.html': frames.sandboxed,
  };
  const server = http.createServer((request, response) => {
    // The browsers ask for an icon, which the course page has none of.
    if (request.url === '/favicon.ico') return response.writeHead(204).end();
    const body = routes[request.url];
    if (body === undefined) return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: (kind) => `http://127.0.0.1:${server.address().port}/${kind}.html`,
    // Closed with every connection, so that none keeps this process from ending.
    close: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}

// Run in the frame before it is sent elsewhere: its document is marked, so that the one that
// replaces it is told from it.
const mark_frame = 'Promise.resolve(window.course_old = true)';
// Resolves with true once the frame's program runs in a document that mark_frame has not
// marked, or with false after a frame while the marked one is still there. Run in the frame.
const running_anew = `new Promise((resolve) => {
  const running = () => document.getElementById('status')?.textContent.startsWith('Running');
  if (window.course_old) return requestAnimationFrame(() => resolve(false));
  if (running()) return resolve(true);
  new MutationObserver(() => running() && resolve(true))
    .observe(document, { subtree: true, childList: true, characterData: true });
})`;

// Waits until the frame's program runs in a document that mark_frame has not marked; `in_frame`
// runs an expression in the frame, and fails where the frame's document goes while it runs.
async function until_running(in_frame) {
  for (;;) {
    try {
      if (await in_frame(running_anew)) return;
    } catch (error) {
      if (!/context|detached|navigat|unload|frame/i.test(error.message)) throw error;
    }
  }
}

// What a page on its own shows after `keys`, for the frame to show the same.
const select_turn_move = 'nrrtttyyyy8866+++';

// The course's task links, and its links to look at a scene.
const task_links = course_links.filter((link) => link.includes('&goal='));
const look_links = course_links.filter((link) => !task_links.includes(link));

// Each: a name, the check, given an engine's driver of the course page.
// The driver:
// - open_alone(fragment): the viewer's page on its own, at page_url and `fragment`, running;
// - alone(expression), in_frame(expression): what `expression`, a promise, resolves with in the
//   page on its own, and in the course page's frame;
// - open_host(url): the course page at `url`;
// - type(keys): keys typed on the frame's picture;
// - click(selector), click_in_frame(selector): the element that `selector` names clicked, in
//   the course page, and in its frame;
// - picture_is(name): waits until the frame's picture is the native picture `name`;
// - complaints(): the console's errors and warnings and the uncaught exceptions of the course
//   page and its frame.
export const course_tests = ['plain', 'sandboxed'].flatMap((kind) => [
  [`in a ${kind} frame of the course page the page starts, keys typed on its picture change ` +
    'the picture, the words and the address as on its own, "Copy link" copies or shows the ' +
    'link, and a link opened in the frame is followed from the top',
    (driver) => with_course(driver, kind, look_links)],
  [`in a ${kind} frame of the course page the course's task links open at their start keys`,
    (driver) => with_course(driver, kind, task_links)],
]);

// What the frame shows of its address, its Full screen button and, once it has said what became
// of "Copy link", its note. Run in the frame.
const frame_tools = `new Promise((resolve) => {
  const note = document.getElementById('link-note');
  const done = () => {
    const field = note.querySelector('input');
    resolve({ address: location.href, full_screen: !document.getElementById('full-screen').hidden,
      note: note.textContent,
      offered: field && { link: field.value, selected: document.activeElement === field } });
  };
  if (note.textContent) return done();
  new MutationObserver(done).observe(note, { childList: true });
})`;

// The course page served, and checked in `driver`: keys typed in its frame, then `links` (the
// course's links) followed, each as it comes.
async function with_course(driver, kind, links) {
  const server = await serve_course();
  try {
    const alone = {};
    for (const keys of [select_turn_move, ...links.map(start_keys)]) {
      await driver.open_alone(link_of(keys));
      alone[keys] = await driver.alone(placement_shown);
    }
    await driver.open_host(server.url(kind));
    await until_running(driver.in_frame);
    await driver.picture_is('start-up');
    await driver.type(select_turn_move);
    assert.deepEqual(await driver.in_frame(placement_shown), alone[select_turn_move], kind);
    await driver.picture_is('select-turn-move');
    await driver.in_frame(link_written);
    // The clipboard is the browser's to grant: Firefox and WebKitGTK let a sandboxed frame write
    // to it when the reader clicks, Chromium does not, and the page then shows the link.
    await driver.click_in_frame('#copy-link');
    const tools = await driver.in_frame(frame_tools);
    const address = server.url('ostrel') + link_of(select_turn_move);
    assert.equal(tools.address, address, `${kind}: the address follows the keys`);
    // Chromium lets a sandboxed frame with allow="fullscreen" show it full screen too.
    if (kind === 'plain') assert.ok(tools.full_screen, 'Full screen is offered');
    assert.deepEqual([tools.note, tools.offered], tools.offered
      ? ['Copy this link: ', { link: address, selected: true }] : ['Link copied.', null], kind);
    for (const link of links) {
      await driver.in_frame(mark_frame);
      await driver.click(`li:nth-child(${course_links.indexOf(link) + 1}) a`);
      await until_running(driver.in_frame);
      const what = `${kind}: ${link}`;
      assert.deepEqual(await driver.in_frame(placement_shown), alone[start_keys(link)], what);
      assert.equal(await driver.in_frame('Promise.resolve(scrollY)'), 0, `${what}, from the top`);
      const picture = cases.find(([, keys]) => keys === start_keys(link));
      if (picture) await driver.picture_is(picture[0]);
    }
    assert.deepEqual(await driver.complaints(), [], kind);
  } finally {
    server.close();
  }
}

// The driver of course_tests for a browser that puppeteer drives (Chromium, Firefox), in tabs
// of its own; `label` names the engine in the pictures' log.
export function puppeteer_course_driver(browser, label) {
  const tabs = [];
  const complaints = [];
  let alone;
  let host;
  const frame = async () => (await host.$('iframe')).contentFrame();
  const in_frame = async (expression) => (await frame()).evaluate(expression);
  const open = async (url) => {
    const page = await browser.newPage();
    tabs.push(page);
    page.on('console', (message) => {
      if (['error', 'warn', 'warning', 'assert'].includes(message.type())) {
        complaints.push(`${message.type()}: ${message.text()}`);
      }
    });
    page.on('pageerror', (error) => complaints.push(`page error: ${error.message}`));
    await page.setViewport({ width: 1280, height: 1000 });
    await page.goto(url);
    return page;
  };
  // The course page scrolled back to its top first, where it shows the frame's picture: a
  // click in the frame may have scrolled it, and Firefox then cuts the picture from the wrong
  // place.
  const capture = async () => {
    await host.evaluate(() => scrollTo(0, 0));
    return read_png(await (await (await frame()).$('canvas')).screenshot({ type: 'png' }));
  };
  const settle = () => in_frame(page_settled);
  return {
    open_alone: async (fragment) => {
      alone = await open(page_url + fragment);
      await alone.waitForFunction(() =>
        document.getElementById('status').textContent.startsWith('Running'));
    },
    alone: (expression) => alone.evaluate(expression),
    open_host: async (url) => {
      host = await open(url);
    },
    in_frame,
    type: async (keys) => {
      await (await frame()).click('canvas');
      await host.keyboard.type(keys);
    },
    click: (selector) => host.click(selector),
    click_in_frame: async (selector) => (await frame()).click(selector),
    picture_is: (name) => wait_for_picture(capture, name, `${label}, in a frame`, settle),
    complaints: () => complaints,
    close: () => Promise.all(tabs.map((tab) => tab.close())),
  };
}
