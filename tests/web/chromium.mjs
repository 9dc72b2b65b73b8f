// Headless Chromium as the browser tests run it: WebGL on the CPU, nothing reaching for the
// network, the sandbox off only where Chromium refuses it (as root), and the IPC flooding
// protection on, as in the browsers people run (puppeteer turns it off), so that the tests see
// Chromium throttle a page that writes its address too often.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium_path = process.env.OSTREL_CHROMIUM ?? '/usr/bin/chromium';

// Launches Chromium with a profile of its own; close() closes it and removes the profile.
export async function launch_chromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium_path,
    headless: true,
    userDataDir: profile,
    timeout: 30_000,
    ignoreDefaultArgs: ['--disable-ipc-flooding-protection'],
    args: [
      // WebGL on the CPU: SwiftShader through ANGLE.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Nothing reaches for the network, which is closed here.
      '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      '--force-color-profile=srgb',
      // Chromium's sandbox refuses to run as root.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}
