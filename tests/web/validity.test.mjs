// The page and the example course page as the W3C's HTML checker reads them (vnu.jar, from
// npm's vnu-jar, run by Java): valid HTML, with no error.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { course_file } from './course.mjs';
import { page_url } from './pictures.mjs';

const vnu = createRequire(import.meta.url).resolve('vnu-jar/build/dist/vnu.jar');
const no_java = spawnSync('java', ['-version']).error?.code === 'ENOENT' && 'java is not installed';

test('the W3C HTML checker finds no error in the page or the example course page', { skip: no_java }, () => {
  const run = spawnSync('java', ['-jar', vnu, '--errors-only', '--format', 'json', fileURLToPath(page_url), course_file],
    { encoding: 'utf8' });
  assert.equal(run.error, undefined);
  const { messages } = JSON.parse(run.stderr);
  assert.deepEqual(messages.map((message) => `${message.url}, line ${message.lastLine}: ${message.message}`), []);
  assert.equal(run.status, 0);
});
