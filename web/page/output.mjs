// The output panel: what the program writes on standard output, the last lines only, and on
// the browser's console too.
//
// The panel keeps its lines in blocks of 50: a line goes into the last block and the oldest
// leaves the first, so that adding one moves only the lines of those blocks, not all 1,000
// (which had made a key cost two and a half times as much once the panel was full). The panel
// scrolls once a frame. The count of dropped lines above it is written at most five times a
// second: written on every key, its layout cost a key a third more once the panel was full.
// The lines go to the console after the frame that shows them: logged at once, a line cost its
// key 0.2 to 0.4 ms more.
import { after_frame } from './after_frame.mjs';
import { write_text } from './dom.mjs';
import { throttled } from './link.mjs';
import { grouped } from './words.mjs';

const output = document.getElementById('output');
const dropped_line = document.getElementById('dropped');
const lines_kept = 1000;
const block_size = 50;
let lines_held = 0;
let lines_dropped = 0;
let scroll_asked = false;
let console_lines = [];

const show_dropped = throttled(() => {
  dropped_line.hidden = false;
  write_text(dropped_line, grouped(lines_dropped) + ' earlier line' +
    (lines_dropped == 1 ? '' : 's') + ' dropped; the last ' + grouped(lines_kept) +
    ' are kept.');
}, 200, (waiting) => {
  if (waiting) dropped_line.dataset.pending = '';
  else delete dropped_line.dataset.pending;
});

function log_lines() {
  console_lines.forEach((line) => console.log(line));
  console_lines = [];
}

// A line that the program has written.
export function show(line) {
  console_lines.push(line);
  after_frame(log_lines);
  let block = output.lastElementChild;
  if (!block || block.childElementCount == block_size) {
    block = document.createElement('div');
    output.append(block);
  }
  const item = document.createElement('div');
  item.textContent = line;
  block.append(item);
  if (++lines_held > lines_kept) {
    const oldest = output.firstElementChild;
    oldest.firstElementChild.remove();
    if (!oldest.childElementCount) oldest.remove();
    lines_held--;
    lines_dropped++;
    show_dropped();
  }
  if (!scroll_asked) {
    scroll_asked = true;
    requestAnimationFrame(() => {
      scroll_asked = false;
      output.scrollTop = output.scrollHeight;
    });
  }
}
