// Work that waits until the frame after a key has been drawn: a key's own frame draws its
// picture and shows its output line, and nothing else; what else it changed is written in one
// task after that frame, once for all the keys that came before it. So a key's frame comes
// about as soon as a plain WebGL page's that draws again (the words took a pin key's frame from
// 1.4 to 2.6 ms), and keys that come faster than frames cost one writing between them. The
// panel carries data-pending until then.
const panel = document.getElementById('panel');
const waiting = new Set();
const channel = new MessageChannel();

// Runs `task` in the task after the next frame; a task asked for twice runs once.
export function after_frame(task) {
  if (!waiting.size) {
    panel.dataset.pending = '';
    // A message posted in the frame's callbacks is handled once the frame has been drawn.
    requestAnimationFrame(() => channel.port2.postMessage(0));
  }
  waiting.add(task);
}

// Runs what waits, if anything does. The mark goes first: what watches it sees the change only
// once this task has ended, and a fault in the writing should not leave it on for good.
export function now() {
  if (!waiting.size) return;
  delete panel.dataset.pending;
  const tasks = [...waiting];
  waiting.clear();
  tasks.forEach((task) => task());
}

channel.port1.onmessage = now;
