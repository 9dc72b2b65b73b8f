// A small client of W3C WebDriver over HTTP, enough to drive WebKitGTK's MiniBrowser through
// WebKitWebDriver: open a page, run a script, type into an element, take a screenshot.
import { spawn } from 'node:child_process';
import net from 'node:net';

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
  const process_ = spawn(driver, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'], env: environment });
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
    process_.kill();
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
    click: async (selector) => session('POST', `/element/${await element(selector)}/click`, {}),
    screenshot: async () => Buffer.from(await session('GET', '/screenshot'), 'base64'),
    end: async () => {
      try {
        await session('DELETE', '');
      } finally {
        process_.kill();
        await exited;
      }
    },
  };
}
