// The status line under the title: whether the program runs, and why not.
const status_line = document.getElementById('status');

export const running_text = 'Running.';

// Says `text`, and marks the page with `kind` ('lost', 'ended', 'no-webgl') if given.
export function say(text, kind) {
  document.body.classList.remove('lost');
  if (kind) document.body.classList.add(kind);
  status_line.textContent = text;
}
