// The web page's stroke font (web/stroke_font.c, from the tables that the build makes of
// freeglut's font data) against freeglut's data drawn as freeglut draws it, for every
// character: stroke_font_check.c, compiled natively beside the tables that script/web made.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));

test('the page draws every character of the stroke font as freeglut does, float for float', () => {
  // freeglut's source as the page's build unpacked it (FREEGLUT_SOURCE, as script/test-web has it).
  const tree = execFileSync(path.join(root, 'script/freeglut-source'), ['build-web'],
    { cwd: root, encoding: 'utf8' }).trim().split(' ').slice(1).join(' ');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ostrel-stroke-font-'));
  try {
    const check = path.join(folder, 'check');
    execFileSync('cc', ['-std=c11', '-Wall', '-Wextra', '-Wpedantic', '-Werror',
      '-I', path.join(tree, 'include'), '-I', path.join(tree, 'src'), '-I', path.join(root, 'build-web/web'),
      path.join(root, 'web/stroke_font.c'), path.join(root, 'tests/web/stroke_font_check.c'), '-o', check]);
    const run = spawnSync(check, { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stdout);
    assert.match(run.stdout, /^[1-9][0-9]* vertices the same\n$/);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
