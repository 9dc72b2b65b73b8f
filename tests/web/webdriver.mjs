// A small client of W3C WebDriver over HTTP, enough to drive WebKitGTK's MiniBrowser through
// WebKitWebDriver: open a page, run a script, type into an element, take a screenshot. The driver
// and the browser it starts are a process group of their own, which ends with the session, and
// with this process however it ends.
import { spawn } from 'node:child_process';
import net from 'node:net';

// The process groups started and not yet ended, killed when this process exits or is signalled.
const groups = new Set();
const kill_group = (pid) => {
  try {
    process.kill(-pid, 'SIGKILL');
  } catch (gone) {}
  groups.delete(pid);
};
process.on('exit', () => groups.forEach(kill_group));
for (const [signal, number] of [['SIGINT', 2], ['SIGTERM', 15], ['SIGHUP', 1]]) {
  process.once(signal, () => {
    groups.forEach(kill_group);
    process.exit(128 + number);
  });
}

async function free_port() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Starts `driver` and a browser session on it with the given capabilities, the driver and the
// browser in `environment`; `end()` ends both.
export async function start_session(driver, capabilities, environment = process.env) {
  const port = await free_port();
  const process_ = spawn(driver, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'], env: environment, detached: true });
  groups.add(process_.pid);
  const exited = new Promise((resolve) => process_.once('exit', resolve));
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const response = await fetch(base + where, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${value?.error}: ${value?.message}`);
    return value;
  };
  // The driver listens once it has started: until then a connection is refused.
  for (;;) {
    if (process_.exitCode !== null) throw new Error(`${driver} ended at start`);
    try {
      if ((await call('GET', '/status')).ready) break;
    } catch (error) {
      if (error.cause?.code !== 'ECONNREFUSED') throw error;
    }
    await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 50))]);
  }
  let id;
  try {
    ({ sessionId: id } = await call('POST', '/session', { capabilities: { alwaysMatch: capabilities } }));
  } catch (error) {
    kill_group(process_.pid);
    throw error;
  }
  const session = (method, where, body) => call(method, `/session/${id}${where}`, body);
  const element = async (selector) =>
    Object.values(await session('POST', '/element', { using: 'css selector', value: selector }))[0];
  return {
    go: (url) => session('POST', '/url', { url }),
    run: (script, ...args) => session('POST', '/execute/sync', { script, args }),
    // The script's last argument is the function that it calls with its result.
    run_async: (script, ...args) => session('POST', '/execute/async', { script, args }),
    set_window: (width, height) => session('POST', '/window/rect', { width, height }),
    type: async (selector, text) => session('POST', `/element/${await element(selector)}/value`, { text }),
    // Later commands go to the document of the frame that `selector` names, or with null, to
    // the top-level page.
    frame: async (selector) => session('POST', '/frame', { id: selector &&
      await session('POST', '/element', { using: 'css selector', value: selector }) }),
    click: async (selector) => session('POST', `/element/${await element(selector)}/click`, {}),
    screenshot: async () => Buffer.from(await session('GET', '/screenshot'), 'base64'),
    // The session is asked to end, for a while: a browser that does not answer is ended all
    // the same, with the driver.
    end: async () => {
      let timer;
      const given_up = new Promise((resolve) => { timer = setTimeout(resolve, 5000); });
      await Promise.race([session('DELETE', '').catch(() => {}), given_up]);
      clearTimeout(timer);
      kill_group(process_.pid);
      await exited;
    },
  };
}
