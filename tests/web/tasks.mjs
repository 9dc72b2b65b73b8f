// Tasks that check themselves, shared by the tests of the three browser engines: a task's link
// draws its goal where the gel stands after its keys, counts the presses down to the goal, says
// when the pin arrives, keeps the task in the page's link, shows its question as text, refuses
// goals that it cannot take, and a task made on the page opens again. The drivers are those of
// teaching.mjs.
import assert from 'node:assert/strict';
import { link_of, link_written, words_written } from './placement.mjs';

// The goal's edges, dark grey (0.35 of each), as the page's GL rounds it.
const goal_colour = [89, 89, 89];
const arrived_words = 'Arrived: the pin is at the goal.';

// The task as the page shows it: hidden or not, data-presses, data-arrived, the words of its
// four lines (question, goal, how far, the live region), how many elements its question holds,
// and the page's link. Run in the page.
export function read_task() {
  const task = document.querySelector('[data-task]');
  const lines = task.querySelectorAll('p');
  return { hidden: task.hidden, presses: task.dataset.presses ?? null, arrived: task.hasAttribute('data-arrived'),
    words: [...lines].map((line) => line.textContent), in_question: lines[0].childElementCount, hash: location.hash };
}

const pixel = (picture, x, y) => [...picture.rgba.subarray((y * picture.width + x) * 4, (y * picture.width + x) * 4 + 3)];
const white = (colour) => colour.every((part) => part === 255);

// The picture with the goal drawn, against the picture of the same start without it and that of
// the page after the start and the goal's keys: every pixel that differs is the goal's colour,
// each lies on the gel where the goal's keys take it (within 2 pixels of it), and the goal's
// pixels span what the gel spans there, within 3 pixels.
function expect_goal(drawn, start, there, what) {
  const { width, height } = drawn;
  const box = [width, height, -1, -1];
  const grow = (b, x, y) => { b[0] = Math.min(b[0], x); b[1] = Math.min(b[1], y); b[2] = Math.max(b[2], x); b[3] = Math.max(b[3], y); };
  const near_gel = (x, y, reach) => {
    for (let ny = Math.max(y - reach, 0); ny <= Math.min(y + reach, height - 1); ny++) {
      for (let nx = Math.max(x - reach, 0); nx <= Math.min(x + reach, width - 1); nx++) if (!white(pixel(there, nx, ny))) return true;
    }
    return false;
  };
  let count = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const colour = pixel(drawn, x, y);
      if (colour.every((part, i) => part === pixel(start, x, y)[i])) continue;
      assert.deepEqual(colour, goal_colour, `${what}: pixel ${x}, ${y}`);
      assert.ok(near_gel(x, y, 2), `${what}: pixel ${x}, ${y} of the goal is off the gel where the keys take it`);
      grow(box, x, y);
      count++;
    }
  }
  assert.ok(count > 100, `${what}: ${count} pixels of the goal`);
  // The gel where the keys take it, near the goal.
  const gel = [width, height, -1, -1];
  for (let y = Math.max(box[1] - 12, 0); y <= Math.min(box[3] + 12, height - 1); y++) {
    for (let x = Math.max(box[0] - 12, 0); x <= Math.min(box[2] + 12, width - 1); x++) if (!white(pixel(there, x, y))) grow(gel, x, y);
  }
  box.forEach((edge, i) => assert.ok(Math.abs(edge - gel[i]) <= 3, `${what}: the goal spans ${box}, the gel ${gel}`));
}

const press = async (page, key) => {
  await page.click(`#keys button[data-key="${key}"]`);
  await page.wait(words_written);
};

// Two tasks: scene 0's turned box pitched three times, and scene 2's box moved twice
// right, once towards the eye and yawed once. Each: the link, the native picture of its start,
// the keys that lead to its goal, the presses shown at first, then keys pressed and the presses
// after each (down to 0, past and back), and the page's link after the first of them.
export const task_cases = [
  { link: '#keys=n&goal=ttt', start: 'start-up', there: 'nttt', presses: 3, keys: 'ttttT', after: [2, 1, 0, 1, 0],
    goal: 'The goal, drawn in dark grey edges: box 2 × 2 × 2 at x −10, y 0, z −15; pitch 37.5, yaw 30, roll 90.',
    far: '3 presses away: pitch: 3 presses of t.', first_link: '#keys=nt&goal=tt' },
  { link: '#keys=%60%60n&goal=66%2By', start: 'scene-2', there: '``n66+y', presses: 4, keys: '6+y64', after: [3, 2, 1, 0, 1],
    goal: 'The goal, drawn in dark grey edges: box 5 × 5 × 5 at x 1, y 0, z −14.5; pitch 45, yaw 47.5, roll 0.',
    far: '4 presses away: x: 2 presses of 6; z: 1 press of +; yaw: 1 press of y.', first_link: '#keys=%60%60n6&goal=6%2By' },
];

// Each: a link whose goal is refused, why, the native picture that it shows all the same (no goal
// drawn), and the page's link then, with the rest of the link followed.
export const refused_cases = [
  ['#keys=n&goal=tc', 'it holds “c”, which is not one of the twelve keys that move and turn the selected pin', 'start-up', '#keys=n'],
  ['#keys=n&goal=ttq', 'it holds “q”, which is not one of the twelve keys that move and turn the selected pin', 'start-up', '#keys=n'],
  ['#keys=%60%60n&goal=6%ZZ', 'it is not well formed', 'scene-2', '#keys=%60%60n'],
  [`#keys=n&goal=${'6'.repeat(1001)}`, 'it is 1,001 presses away, more than the 1,000 that a goal may take', 'start-up', '#keys=n'],
  ['#keys=%60&goal=t', 'no pin is selected where the task starts', 'scene-1', '#keys=%60'],
];

const question = 'Pitch it <b>up</b> & away: 100% + #1 <img src=x onerror="console.error(1)">';

// Run in the page: the clipboard stood in for, then the task's Copy button pressed; what was
// copied.
function copy_task_link() {
  Object.defineProperty(navigator, 'clipboard', { value: { writeText: async (text) => { window.copied = text; } }, configurable: true });
  document.querySelector('[data-task-link]').nextElementSibling.click();
  return new Promise((resolve) => setTimeout(resolve)).then(() => window.copied ?? null);
}

export const task_tests = [
  ['a task\'s link draws the goal where the gel stands after its keys, and data-presses counts down to 0, past and back, with data-arrived and a live region at each arrival', async (page) => {
    for (const task of task_cases) {
      await page.open(link_of(task.there));
      const there = await page.picture();
      await page.open(task.link);
      const drawn = await page.picture();
      await page.open(link_of(task.there.replace(/[^`n]+$/, '')));
      await page.picture_is(task.start);
      expect_goal(drawn, await page.picture(), there, task.link);
      await page.open(task.link);
      const shown = await page.run(read_task);
      assert.deepEqual([shown.hidden, shown.presses, shown.arrived, shown.words.slice(1)], [false, String(task.presses), false, [task.goal, task.far, '']], task.link);
      for (const [i, key] of [...task.keys].entries()) {
        await press(page, key);
        const read = await page.run(read_task);
        const what = `${task.link}, then ${task.keys.slice(0, i + 1)}`;
        assert.deepEqual([read.presses, read.arrived, read.words[3]], [String(task.after[i]), task.after[i] === 0, task.after[i] === 0 ? arrived_words : ''], what);
        assert.equal(read.words[1], task.after[i] === 0 ? task.goal.replace(', drawn in dark grey edges', '') : task.goal, what);
        // Once there, the goal is drawn no more: the picture is that of the keys alone.
        if (task.after[i] === 0) await page.shows(there, `${what}: arrived`);
        if (i === 0) {
          await page.wait(link_written);
          assert.equal((await page.run(read_task)).hash, task.first_link, what);
        }
      }
      assert.deepEqual(await page.complaints(), [], task.link);
    }
    // The page's link keeps the task with its goal from where its keys leave the pin: opened,
    // it is the same goal.
    await page.open(task_cases[0].first_link);
    assert.deepEqual((await page.run(read_task)).words.slice(1, 3), [task_cases[0].goal, '2 presses away: pitch: 2 presses of t.']);
  }],
  ['another pin selected or the scene built afresh: the task says which pin it is for and how to get back, and the page\'s link is the task\'s own', async (page) => {
    const [task] = task_cases;
    await page.open(task.link);
    const drawn = await page.picture();
    const whose = 'This task is for the pin of slot 1 in scene 0, which ';
    const back = '. To get back, open the task\'s link again: from the start, its keys n select it.';
    for (const [key, presses, words, picture] of [
      ['n', '3', `${task.far} ${whose}is not selected${back}`, drawn],
      ['`', null, `${whose}is not in the world now${back}`, 'scene-1'],
    ]) {
      await press(page, key);
      await page.wait(link_written);
      const read = await page.run(read_task);
      assert.deepEqual([read.presses, read.words[2], read.hash], [presses, words, task.link], key);
      assert.equal(read.words[1], key == 'n' ? task.goal : task.goal.replace(', drawn in dark grey edges', ''), key);
      await (typeof picture == 'string' ? page.picture_is(picture) : page.shows(picture, key));
    }
    assert.deepEqual(await page.complaints(), []);
  }],
  ['a task\'s question holding markup is shown as text, and the page\'s link keeps it escaped', async (page) => {
    const link = `#keys=n&goal=ttt&ask=${encodeURIComponent(question)}`;
    await page.open(link);
    const read = await page.run(read_task);
    assert.deepEqual([read.words[0], read.in_question, read.hash], [question, 0, link]);
    assert.deepEqual(await page.complaints(), []);
  }],
  ['a goal that holds another key, a broken escape, or more than 1,000 presses, or no pin selected, is refused with why: no goal drawn, no error, and the rest of the link followed', async (page) => {
    for (const [link, why, picture, hash] of refused_cases) {
      await page.open(link);
      await page.picture_is(picture);
      await page.wait(link_written);
      const read = await page.run(read_task);
      assert.deepEqual([read.words[1], read.presses, read.hash], [`This task's goal is refused: ${why}.`, null, hash], link);
      assert.deepEqual(await page.complaints(), [], link);
    }
  }],
  ['a task made on the page: its link, with a Copy button, opens the same task; other keys since the mark make none', async (page) => {
    await page.open(link_of('n'));
    await page.click('[data-task-start]');
    for (const key of 'ttt') await press(page, key);
    await page.run((text) => { document.querySelector('[data-task-ask]').value = text; }, question);
    await page.click('[data-make-task]');
    const made = await page.run(() => document.querySelector('[data-task-link]').href);
    const fragment = made.slice(made.indexOf('#'));
    assert.equal(fragment, `#keys=n&goal=ttt&ask=${encodeURIComponent(question)}`);
    assert.equal(await page.run(copy_task_link), made);
    await page.open(fragment);
    const opened = await page.run(read_task);
    assert.deepEqual(opened.words.slice(0, 3), [question, task_cases[0].goal, task_cases[0].far]);
    // Another key since the mark: no task.
    await page.click('[data-task-start]');
    await press(page, 't');
    await press(page, 'n');
    await page.click('[data-make-task]');
    assert.deepEqual(await page.run(() => [document.getElementById('task-note').textContent, !!document.querySelector('[data-task-link]')]),
      ['Since the mark, keys other than the pin keys were pressed (n), so no task was made: press Start a task here again.', false]);
    assert.deepEqual(await page.complaints(), []);
  }],
];
