// What a key costs the web page and the floor (floor.html), for the benchmark (page_bench.mjs):
// keys pressed one at a time, each once the one before it has been handled, in Chromium, with
// the main thread's time by Chromium's trace, and in Firefox. Each round, in turn: the floor's
// keys, which draw it again; the same with a line written for each key (floor.html?lines); a pin
// key ("+" after "n"), after 20 untimed; and an unassigned key
// ("a"), which writes a line to the output panel, the first `keys_timed` (after 20 untimed "N",
// which do nothing) and the 1,401st to 1,500th, with the panel full.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// Put in a page before its own scripts run: for each key pressed, window.key_costs gets the time
// that the browser takes to handle it, as the Event Timing API counts it (from the key's events
// to the frame that shows it), less the waits: the dispatch of its keydown, keypress and keyup
// events (from a listener that runs before the page's own to one that runs after them) and the
// frame that follows the keydown, from its first animation-frame callback to a message posted
// there, which runs once the frame's style, layout, paint and commit are done. The wait for that
// frame is the display's, and left out. The Ostrel page writes its words in a task after that
// frame, marking its panel data-pending until then (page.js): a key counts as timed once that
// mark has gone and the frame after it, which shows the words, has been drawn, so that the next
// key does not share the work that this one left. window.keys_timed(count) resolves once
// `count` keys have been timed.
export function time_keys() {
  window.key_costs = [];
  let key = null;
  let started = 0;
  let waiting = null;
  const check = () => {
    if (waiting && window.key_costs.length >= waiting.count) waiting.resolve();
  };
  window.keys_timed = (count) => new Promise((resolve) => {
    waiting = { count, resolve };
    check();
  });
  // Resolves with the time that the frame after this call takes, as above.
  const next_frame = () => new Promise((resolve) => requestAnimationFrame(() => {
    const start = performance.now();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(performance.now() - start);
    channel.port2.postMessage(0);
  }));
  // Resolves once the panel carries no mark, after the frame that follows its going. Each
  // observer goes once it has seen it: hundreds left watching cost every key more.
  const words_shown = () => new Promise((resolve) => {
    const panel = document.getElementById('panel');
    if (!panel?.hasAttribute('data-pending')) return resolve();
    const observer = new MutationObserver(() => {
      if (panel.hasAttribute('data-pending')) return;
      observer.disconnect();
      next_frame().then(resolve);
    });
    observer.observe(panel, { attributes: true });
  });
  const done = (timed) => {
    if (!timed.shown || !timed.up) return;
    window.key_costs.push(timed.dispatch + timed.frame);
    check();
  };
  for (const type of ['keydown', 'keypress', 'keyup']) {
    addEventListener(type, () => {
      if (type === 'keydown') {
        const timed = key = { dispatch: 0, frame: null, shown: false, up: false };
        next_frame().then(async (frame) => {
          timed.frame = frame;
          await words_shown();
          timed.shown = true;
          done(timed);
        });
      }
      started = performance.now();
    }, true);
    addEventListener(type, () => {
      if (!key) return;
      key.dispatch += performance.now() - started;
      if (type === 'keyup') {
        key.up = true;
        done(key);
      }
    });
  }
}

// A round of keys on pages that `open` opens (each page: press(keys, each), time(kind, keys),
// close()), at `origin`.
async function round(open, origin, keys_timed) {
  const floor = await open(`${origin}/floor.html`);
  await floor.press('+'.repeat(20));
  await floor.time('floor', '+'.repeat(keys_timed));
  await floor.close();
  const lines = await open(`${origin}/floor.html?lines`);
  await lines.press('+'.repeat(20));
  await lines.time('floor_lines', '+'.repeat(keys_timed));
  await lines.close();
  const pin = await open(`${origin}/ostrel.html`);
  await pin.press(`n${'+'.repeat(20)}`);
  await pin.time('pin', '+'.repeat(keys_timed));
  await pin.close();
  const unassigned = await open(`${origin}/ostrel.html`);
  await unassigned.press('N'.repeat(20));
  await unassigned.time('first', 'a'.repeat(keys_timed));
  await unassigned.press('a'.repeat(1400 - keys_timed), false);
  await unassigned.time('full', 'a'.repeat(keys_timed));
  await unassigned.close();
}

// Resolves once the page at `url` is ready and, for the Ostrel page, runs.
const ready = `new Promise((resolve) => {
  const ready = () => document.readyState === 'complete' && crossOriginIsolated && (!window.Module ||
    document.getElementById('status').textContent.startsWith('Running'));
  const check = () => (ready() ? resolve() : setTimeout(check, 20));
  check();
})`;

const empty = () => ({ floor: [], floor_lines: [], pin: [], first: [], full: [] });

// In a Chromium of its own whose pages puppeteer does not attach to: a page that puppeteer
// attaches to sends its every console line to puppeteer, which a browser as people run it does
// not. Each page is opened and driven through a session of the benchmark's own (with no console
// events), at 1280 x 800, from `origin`, which serves the pages with the headers that isolate
// them, so that their clock has the finer resolution. Resolves with each kind's costs, and the
// main thread's time a key, one figure a round.
export async function chromium_key_costs(executable, origin, rounds, keys_timed) {
  const costs = empty();
  const busy = empty();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-bench-keys-'));
  const browser = await puppeteer.launch({
    executablePath: executable,
    headless: true,
    userDataDir: profile,
    waitForInitialPage: false,
    targetFilter: (target) => target.type() !== 'page',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  try {
    const browser_session = await browser.target().createCDPSession();
    // Runs `task` under Chromium's tracing of its tasks, and resolves with the time that the
    // busiest renderer's main thread (the one page open) spent in tasks meanwhile.
    const main_thread_time = async (task) => {
      await browser_session.send('Tracing.start', { traceConfig: { includedCategories: ['toplevel'] },
        transferMode: 'ReturnAsStream' });
      await task();
      const complete = new Promise((resolve) => browser_session.once('Tracing.tracingComplete', resolve));
      await browser_session.send('Tracing.end');
      const { stream } = await complete;
      let text = '';
      for (let eof = false; !eof;) {
        const chunk = await browser_session.send('IO.read', { handle: stream });
        text += chunk.base64Encoded ? Buffer.from(chunk.data, 'base64').toString() : chunk.data;
        eof = chunk.eof;
      }
      await browser_session.send('IO.close', { handle: stream });
      const events = JSON.parse(text).traceEvents;
      const main_threads = new Set(events.filter((event) => event.name === 'thread_name' &&
        event.args.name === 'CrRendererMain').map((event) => `${event.pid} ${event.tid}`));
      const times = new Map();
      for (const event of events) {
        const thread = `${event.pid} ${event.tid}`;
        if (event.ph !== 'X' || event.name !== 'ThreadControllerImpl::RunTask' || !main_threads.has(thread)) continue;
        times.set(thread, (times.get(thread) ?? 0) + event.dur / 1000);
      }
      return Math.max(...times.values());
    };
    const key_codes = { '+': ['Equal', 187], a: ['KeyA', 65], n: ['KeyN', 78], N: ['KeyN', 78] };
    const open = async (url) => {
      const { targetId } = await browser_session.send('Target.createTarget', { url: 'about:blank' });
      const { sessionId } = await browser_session.send('Target.attachToTarget', { targetId, flatten: true });
      const session = browser_session.connection().session(sessionId);
      await session.send('Page.enable');
      await session.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
      await session.send('Emulation.setFocusEmulationEnabled', { enabled: true });
      await session.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${time_keys})()` });
      await session.send('Page.navigate', { url });
      const run = async (expression) => (await session.send('Runtime.evaluate',
        { expression, awaitPromise: true, returnByValue: true })).result.value;
      await run(ready);
      let pressed = 0;
      // Presses the keys, each once the one before it has been timed if `each`; resolves with
      // their costs.
      const press = async (keys, each = true) => {
        const from = pressed;
        for (const key of keys) {
          const [code, virtual] = key_codes[key];
          await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text: key, unmodifiedText: key, windowsVirtualKeyCode: virtual });
          await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: virtual });
          pressed++;
          if (each) await run(`window.keys_timed(${pressed})`);
        }
        await run(`window.keys_timed(${pressed})`);
        return run(`window.key_costs.slice(${from})`);
      };
      // Presses the keys as `press` does, and adds their costs to those of `kind`, with the main
      // thread's time a key.
      const time = async (kind, keys) => {
        busy[kind].push(await main_thread_time(async () => costs[kind].push(...await press(keys))) /
          keys.length);
      };
      return { press, time, close: () => browser_session.send('Target.closeTarget', { targetId }) };
    };
    for (let i = 0; i < rounds; i++) await round(open, origin, keys_timed);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { costs, busy };
}

// In `browser`, a Firefox that puppeteer drives, its keys through WebDriver BiDi: the same
// rounds, from `origin`, at 1280 x 800. Resolves with each kind's costs.
export async function firefox_key_costs(browser, origin, rounds, keys_timed) {
  const costs = empty();
  const open = async (url) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.evaluateOnNewDocument(time_keys);
    await page.goto(url);
    await page.evaluate(ready);
    await page.focus('canvas');
    let pressed = 0;
    const press = async (keys, each = true) => {
      const from = pressed;
      for (const key of keys) {
        await page.keyboard.press(key);
        pressed++;
        if (each) await page.evaluate((count) => window.keys_timed(count), pressed);
      }
      await page.evaluate((count) => window.keys_timed(count), pressed);
      return page.evaluate((from) => window.key_costs.slice(from), from);
    };
    const time = async (kind, keys) => { costs[kind].push(...await press(keys)); };
    return { press, time, close: () => page.close() };
  };
  for (let i = 0; i < rounds; i++) await round(open, origin, keys_timed);
  return costs;
}
