// The web page in WebKitGTK (the engine family of Safari: the tested path for iPhone, iPad and
// Mac users) against the native viewer: the same keys draw the same pictures and the same
// placement in words and calls, a number typed for the selected pin is the keys that reach it,
// the link leads back to them, with a clean console, in a dark scheme its words and controls
// turn light on dark, and in the example course page's frames it works as on its own
// (course.mjs). WebKitWebDriver drives MiniBrowser with a window on the tests' own X server
// (script/test-web), over plain W3C WebDriver.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cases, crop, log_largest, make_native, page_settled, page_url, read_png, settled_picture, wait_for_picture, wait_for_same_picture } from './pictures.mjs';
import { expect_dark_colours, read_colours } from './handout.mjs';
import { code_cases, code_shown, compacted, copy_link, everything_shown, exact_numbers, link_cases, link_of, link_written, longest_link, number_cases, numbers_shown, placement_cases, placement_shown, q_link, stale_note, stale_offer, words_written } from './placement.mjs';
import { typed_expected, typed_keys, typed_seen, watch_typed_keys } from './typed.mjs';
import { task_tests } from './tasks.mjs';
import { teaching_tests } from './teaching.mjs';
import { course_tests } from './course.mjs';
import { start_session } from './webdriver.mjs';

const driver = process.env.OSTREL_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const mini_browser = process.env.OSTREL_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
let browser;

before(async () => {
  make_native();
  browser = await start_session(driver, {
    'webkitgtk:browserOptions': { binary: mini_browser, args: ['--automation'] },
  });
  // Room for the 700 x 700 canvas beside the keys under MiniBrowser's toolbar.
  await browser.set_window(1280, 1000);
});

after(async () => {
  await browser?.end();
  log_largest();
});

// The canvas cut out of a screenshot of the whole view: one of the element alone comes back
// with its top rows black, and toDataURL is black, since the drawing buffer is not kept. In a
// frame, `at` is where the frame's view lies in the whole view.
async function capture(session = browser, at = [0, 0]) {
  const [x, y, width, height] = await session.run(`
    const box = document.querySelector('canvas').getBoundingClientRect();
    return [box.x + arguments[0], box.y + arguments[1], box.width, box.height]
      .map((value) => Math.round(value * devicePixelRatio));`, ...at);
  return crop(read_png(await session.screenshot()), x, y, width, height);
}

const settle = (session = browser) => () =>
  session.run_async(`(${page_settled})().then(arguments[arguments.length - 1])`);
const picture_is = (name, label = 'WebKitGTK', session = browser) =>
  wait_for_picture(() => capture(session), name, label, settle(session));

// The driver passes on no console messages: the page's console is wrapped after each load,
// and what it says of errors and warnings is collected, with the page's errors.
const collect_complaints = `
  window.complaints = [];
  for (const kind of ['error', 'warn', 'assert']) {
    const original = console[kind];
    console[kind] = (...args) => {
      if (kind !== 'assert' || !args[0]) window.complaints.push(kind + ': ' + args.join(' '));
      original.apply(console, args);
    };
  }
  window.addEventListener('error', (event) => window.complaints.push('page error: ' + event.message));`;

// The program starts once its script has been read and its WebAssembly compiled.
const wait_for_running = `
  const done = arguments[arguments.length - 1];
  const status = document.getElementById('status');
  const check = () => status.textContent.startsWith('Running') && (done(), true);
  if (!check()) new MutationObserver(check).observe(status, { childList: true });`;

// Loads `url` afresh (by way of a blank page, so that a link to the page already shown loads it
// again) and waits until the program runs there.
async function open_page(url = page_url, session = browser) {
  await session.go('about:blank');
  await session.go(url);
  await session.run(collect_complaints);
  await session.run_async(wait_for_running);
}
// Resolves with what `expression`, run in the page, resolves with.
const shown = (expression, session = browser) =>
  session.run_async(`${expression}.then(arguments[arguments.length - 1])`);
const placement = () => shown(placement_shown);
const wait_for_link = () => shown(link_written);

for (const [name, keys] of cases) {
  test(`WebKitGTK: the picture after ${JSON.stringify(keys)} is the native one (${name})`, async () => {
    await open_page();
    if (keys) await browser.type('canvas', keys);
    await picture_is(name);
    assert.deepEqual(await browser.run('return window.complaints'), []);
  });
}

test('WebKitGTK: keys typed on the picture reach the program, Space, "\'" and "/" too, and the browser does nothing with them', async () => {
  await open_page();
  await browser.run(`(${watch_typed_keys})()`);
  await browser.type('canvas', typed_keys);
  assert.deepEqual(await shown(typed_seen), typed_expected);
  assert.deepEqual(await browser.run('return window.complaints'), []);
});

test('WebKitGTK: the placement in words and the world\'s tree follow the scenes and the keys', async () => {
  for (const [name, keys, selected, tree] of placement_cases) {
    await open_page();
    if (keys) await browser.type('canvas', keys);
    assert.deepEqual(await placement(), { selected, tree }, name);
    assert.deepEqual(await browser.run('return window.complaints'), []);
  }
});

test('WebKitGTK: the link holds what is on the screen, and opened, shows it again', async () => {
  for (const [name, keys, link] of link_cases) {
    await open_page();
    await browser.type('canvas', keys);
    await wait_for_link();
    const [hash, url] = await browser.run('return [location.hash, location.href]');
    assert.equal(hash, link, name);
    const before = await placement();
    await open_page(url);
    await picture_is(name);
    assert.deepEqual(await placement(), before, name);
    assert.deepEqual(await browser.run('return window.complaints'), []);
  }
});

test('WebKitGTK: under n and 149 fast "+", which would pass its limit of 100 writes of the address in 10 s, the link ends complete, without an error', async () => {
  await open_page();
  const keys = `n${'+'.repeat(149)}`;
  await browser.type('canvas', keys);
  await wait_for_link();
  assert.equal(await browser.run('return location.hash'), `#keys=${keys}`);
  assert.deepEqual(await browser.run('return window.complaints'), []);
});

test('WebKitGTK: a link with q is followed up to it, and says that a link never ends the program', async () => {
  await open_page(page_url + q_link.url);
  await picture_is(q_link.picture);
  await wait_for_link();
  assert.deepEqual(await browser.run('return [document.getElementById(\'link-note\').textContent, location.hash]'),
    [q_link.note, q_link.hash]);
  assert.deepEqual(await browser.run('return window.complaints'), []);
});

test('WebKitGTK: where no link leads to the screen, Copy link copies nothing and offers the earlier view\'s link, named as such', async () => {
  await open_page(page_url + longest_link);
  await browser.type('canvas', '6');
  await wait_for_link();
  assert.equal(await browser.run('return document.getElementById(\'link-note\').textContent'), stale_note);
  assert.deepEqual(await shown(`(${copy_link})()`), { note: stale_offer, offered: page_url + longest_link,
    name: 'The link of an earlier view', focused: true, copied: null });
  assert.deepEqual(await browser.run('return window.complaints'), []);
});

test('WebKitGTK: keys that undo one another leave the link where the numbers stay bit for bit, and the link reopens them', async () => {
  await open_page();
  await browser.type('canvas', compacted.keys);
  await wait_for_link();
  const [hash, url] = await browser.run('return [location.hash, location.href]');
  assert.equal(hash, compacted.hash);
  const numbers = await browser.run(`return (${exact_numbers})()`);
  assert.equal(numbers.z, compacted.z);
  await open_page(url);
  assert.deepEqual(await browser.run(`return (${exact_numbers})()`), numbers);
  assert.deepEqual(await browser.run('return window.complaints'), []);
});

test('WebKitGTK: the calls that place the selected pin\'s gel follow the keys', async () => {
  for (const [name, keys, expected] of code_cases) {
    await open_page();
    await browser.type('canvas', keys);
    assert.equal(await shown(code_shown), expected, name);
    assert.deepEqual(await browser.run('return window.complaints'), []);
  }
});

test('WebKitGTK: a number typed for the selected pin is the keys that reach it', async () => {
  for (const [name, keys, field, value, note, same_as] of number_cases) {
    await open_page();
    await browser.type('canvas', same_as);
    const by_keys = await shown(everything_shown);
    const picture = await settled_picture(capture, settle());
    await open_page();
    await browser.type('canvas', keys);
    // The fields hold the keys' values once the words are written, as the words show them.
    const { fields, words } = await shown(numbers_shown);
    assert.deepEqual(fields, words, name);
    const selector = `[data-edit="${field}"]`;
    await browser.run(`document.querySelector('${selector}').value = ''`);
    await browser.type(selector, `${value}\uE007`);
    assert.match(await browser.run('return document.getElementById(\'number-note\').textContent'), note, name);
    assert.deepEqual(await shown(everything_shown), by_keys, name);
    await wait_for_link();
    assert.equal(await browser.run('return location.hash'), link_of(same_as), name);
    await wait_for_same_picture(capture, picture, `${name}: the picture of the keys`, settle());
    assert.deepEqual(await browser.run('return window.complaints'), []);
  }
});

// WebKitWebDriver has no command to print a page, so only the dark scheme is checked here.
test('WebKitGTK: in a dark colour scheme the words and controls are light on dark, and the picture the native one', async () => {
  // The reader's scheme, as GTK's dark theme gives it.
  const dark = await start_session(driver, {
    'webkitgtk:browserOptions': { binary: mini_browser, args: ['--automation'] },
  }, { ...process.env, GTK_THEME: 'Adwaita:dark' });
  try {
    await dark.set_window(1280, 1000);
    await open_page(page_url + link_of('nrrtttyyyy8866+++'), dark);
    await shown(words_written, dark);
    await picture_is('select-turn-move', 'WebKitGTK, dark', dark);
    expect_dark_colours('WebKitGTK', await dark.run(`return (${read_colours})()`));
    assert.deepEqual(await dark.run('return window.complaints'), []);
  } finally {
    await dark.end();
  }
});

// The page as the tests of what it teaches drive it (teaching.mjs).
// As a person clicks: once the element is on the screen and drawn there. The calls and the
// tree are rendered only while on the screen (content-visibility), which moves what comes after
// them, and WebKit's driver looks for the element where it scrolled it before the frame that
// renders it there.
async function click_in_view(selector) {
  await browser.run_async(`document.querySelector(arguments[0]).scrollIntoView({ block: 'nearest' });
    requestAnimationFrame(() => requestAnimationFrame(arguments[1]));`, selector);
  await browser.click(selector);
}

const teaching_page = {
  open: async (fragment) => {
    await open_page(page_url + fragment);
    await shown(words_written);
  },
  run: (fn, ...args) => browser.run(`return (${fn})(...arguments)`, ...args),
  wait: (expression) => shown(expression),
  click: click_in_view,
  press: (selector, key) => browser.type(selector, { Escape: '\uE00C' }[key]),
  picture: () => settled_picture(capture, settle()),
  shows: (picture, what) => wait_for_same_picture(capture, picture, what, settle()),
  picture_is,
  complaints: () => browser.run('return window.complaints'),
};
for (const [name, run] of [...teaching_tests, ...task_tests]) test(`WebKitGTK: ${name}`, () => run(teaching_page));

// The course page's frame as course.mjs drives it. The driver keeps to the frame's document,
// leaving it only to click in the course page; the complaints of each document that the frame
// shows are collected before it goes.
function course_driver() {
  const complaints = [];
  const into_frame = async () => {
    await browser.frame(null);
    await browser.frame('iframe');
    await browser.run(`if (!window.complaints) {${collect_complaints}}`);
  };
  const in_frame = async (expression) => {
    await into_frame();
    return shown(expression);
  };
  // The canvas of the frame, the frame scrolled into the view.
  const capture_frame = async () => {
    await browser.frame(null);
    const at = await browser.run(`
      const frame = document.querySelector('iframe');
      frame.scrollIntoView();
      const box = frame.getBoundingClientRect();
      return [box.x + frame.clientLeft, box.y + frame.clientTop];`);
    await into_frame();
    return capture(browser, at);
  };
  const settle_frame = async () => {
    await into_frame();
    await browser.run_async(`(${page_settled})().then(arguments[arguments.length - 1])`);
  };
  return {
    open_alone: (fragment) => open_page(page_url + fragment),
    alone: shown,
    open_host: async (url) => {
      await browser.go('about:blank');
      await browser.go(url);
      await browser.run(collect_complaints);
    },
    in_frame,
    // As a reader clicks the picture first: WebKit lets a script give the focus to an element
    // of a sandboxed frame only after a click in it.
    type: async (keys) => {
      await into_frame();
      await browser.click('canvas');
      await browser.type('canvas', keys);
    },
    click: async (selector) => {
      await into_frame();
      complaints.push(...await browser.run('return window.complaints'));
      await browser.frame(null);
      await browser.click(selector);
    },
    click_in_frame: async (selector) => {
      await into_frame();
      await click_in_view(selector);
    },
    picture_is: (name) => wait_for_picture(capture_frame, name, 'WebKitGTK, in a frame', settle_frame),
    complaints: async () => {
      await into_frame();
      const frame = await browser.run('return window.complaints');
      await browser.frame(null);
      return [...complaints, ...frame, ...await browser.run('return window.complaints')];
    },
    close: () => browser.frame(null),
  };
}
for (const [name, run] of course_tests) {
  test(`WebKitGTK: ${name}`, async () => {
    const driver = course_driver();
    try {
      await run(driver);
    } finally {
      await driver.close();
    }
  });
}
