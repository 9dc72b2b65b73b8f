// Start-up, WebGL and the program's end. The page's script runs before the program's own,
// which finds `window.Module` here: once the program runs, the link's keys and those pressed
// while it started are sent, in order, and the words written. Without WebGL the program has
// made no context (Module.ctx) and gone no further. The page shows nothing until the program
// has drawn its first frame, in the task that draws it, or until the page has been read where
// the program never gets so far (page.css).
import { set_address } from './address.mjs';
import { after_frame } from './after_frame.mjs';
import { nodes_of } from './dom.mjs';
import { show_faces } from './faces_view.mjs';
import { key_buttons } from './key_words.mjs';
import { table_keys } from './keys.mjs';
import { read_link } from './link.mjs';
import { number_fields } from './numbers_view.mjs';
import { show } from './output.mjs';
import { axes_switch, show_overlay } from './overlay.mjs';
import { read_program } from './records.mjs';
import { state } from './state.mjs';
import { running_text, say } from './status.mjs';
import { open_task } from './task_view.mjs';
import { after_key, follow_link, read_placement_now, read_records, show_all } from './update.mjs';

const canvas = document.getElementById('canvas');
const link_note = document.getElementById('link-note');
const reveal = () => document.documentElement.classList.remove('starting');
document.addEventListener('DOMContentLoaded', reveal);

// The link that the page was opened with, read (link.mjs). One that cannot be followed leaves
// no keys, with a note, and the address without it.
state.link = state.written_link = location.hash;
const opened_with = read_link(location.hash, (key) => table_keys.has(key) && key != 'q',
  (id) => document.getElementById(id));
if (opened_with.refused) {
  link_note.textContent = `This link could not be followed (${opened_with.refused}), so the ` +
    'page starts afresh.';
  state.link = '';
  set_address('');
}
state.queued = (opened_with.keys || '').split('');

// Said once the link has been followed: the page's own link then replaces it.
function say_where_link_stopped() {
  if (opened_with.after_q === undefined) return;
  link_note.replaceChildren(...nodes_of(['A link never ends the program, so the page followed ' +
    'this one up to its ', { key: 'q' }, ', which would end it, and left ' +
    (opened_with.after_q ? 'out the q and what follows it.' : 'the q out.')]));
}

function end(text, kind) {
  state.ended = true;
  document.body.classList.add(kind);
  say(text, kind);
  canvas.removeAttribute('tabindex');
  canvas.blur();
  key_buttons.forEach((button) => { button.disabled = true; });
  number_fields.forEach((field) => { field.disabled = true; });
  axes_switch.disabled = true;
}

// What the page shows of the program once it runs: written in the task after its first frame,
// as a key's words are, so that the first frame, which the browser shows with the picture
// (shell.html), comes as soon as a plain WebGL page's.
function show_start() {
  say(running_text);
  show_faces(state.program);
  show_all();
  follow_link();
  say_where_link_stopped();
  if (window.top === window) canvas.focus({ preventScroll: true });
}

window.Module = {
  canvas,
  print: show,
  printErr: (line) => console.error(line),
  // The picture takes the keyboard focus only on a page of its own: in a frame the focus stays
  // where the host page has it.
  postRun: [() => {
    state.program = read_program(Module);
    reveal();
    if (!Module.ctx) {
      show_faces(state.program);
      end('This page needs WebGL, and this browser has it switched off or lacks it. Switch ' +
        'on WebGL or hardware acceleration in its settings, update its graphics drivers, or ' +
        'open the page in another browser.', 'no-webgl');
      return;
    }
    state.running = true;
    state.world_version = Module._ostrel_world_version();
    read_placement_now();
    state.queued.forEach((key) => {
      if (key == 'q') return;
      Module.send_key(key);
      after_key(key, true);
    });
    if (opened_with.task) {
      read_records();
      open_task(opened_with.task, opened_with.keys);
    }
    show_overlay();
    after_frame(show_start);
  }],
  on_graphics_lost: () => {
    say('The graphics were lost (the browser took the WebGL context back). The picture ' +
      'comes back when the browser gives it again.', 'lost');
  },
  on_graphics_restored: () => say(running_text),
  onExit: (code) => {
    end(`The program has ended (exit status ${code}).`, 'ended');
    const start_again = document.getElementById('start-again');
    start_again.hidden = false;
    start_again.focus();
  },
};
