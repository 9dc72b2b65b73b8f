// The tools beside the picture: the link copied, full screen, and starting again.
import { set_address } from './address.mjs';
import { now } from './after_frame.mjs';
import { max_keys } from './link.mjs';
import { state } from './state.mjs';
import { grouped } from './words.mjs';

const link_note = document.getElementById('link-note');

// Shows `text` in `note` after `words`, selected, to copy, in a field named `name`.
function offer(note, text, name, words) {
  const field = document.createElement('input');
  field.readOnly = true;
  field.value = text;
  field.setAttribute('aria-label', name);
  note.replaceChildren(words, field);
  field.select();
}

// Copies `text` and says `done` in `note`; where the clipboard is refused (by the frame's
// policy, which the browser may tell beforehand), offers it there, named `name`, after `words`.
export function copy(text, note, done, name, words) {
  const refused = () => offer(note, text, name, words);
  const policy = document.permissionsPolicy || document.featurePolicy;
  if (!navigator.clipboard || policy && !policy.allowsFeature('clipboard-write')) return refused();
  navigator.clipboard.writeText(text).then(() => { note.textContent = done; }, refused);
}

// A link of the page's from its fragment: where the page has no address of its own (in a frame
// made from its text) only the fragment, to add to the address of the page's file.
export const own_address = () => location.protocol != 'about:';
export const address_of = (fragment) =>
  (own_address() ? location.href.replace(/#.*/, '') : '') + fragment;
const add = 'add it to the address of Ostrel\'s page (this one has none of its own here)';

// Copying the link, built from the page's own record of the keys. Where what is on the screen
// takes more keys than a link holds, no link leads to it: nothing is copied, and the link of
// the earlier view that the address holds is shown, named as such.
document.getElementById('copy-link').addEventListener('click', () => {
  now();
  const own = own_address();
  const text = address_of(state.link);
  if (state.link_stale) {
    return offer(link_note, text, 'The link of an earlier view', 'No link leads to what is on ' +
      `the screen: it takes more than the ${grouped(max_keys)} keys that a link holds, so ` +
      'nothing was copied. ' + (own ? 'The address holds the link of an earlier view: '
        : 'This is the end of the link of an earlier view; ' + add + ': '));
  }
  if (!text) {
    link_note.textContent = 'The page is as it starts: its address needs no keys.';
    return;
  }
  copy(text, link_note, own ? 'Link copied.' : 'Copied ' + text + ': ' + add + '.', 'The link',
    own ? 'Copy this link: ' : 'Copy this and ' + add + ': ');
});

// Full screen, for a projector: the whole page, which lays itself out again for the screen.
const full_screen = document.getElementById('full-screen');
const page = document.documentElement;
const request = page.requestFullscreen || page.webkitRequestFullscreen;
const leave = document.exitFullscreen || document.webkitExitFullscreen;
const full = () => document.fullscreenElement || document.webkitFullscreenElement;
full_screen.hidden = !(request && (document.fullscreenEnabled || document.webkitFullscreenEnabled));
full_screen.addEventListener('click', () => {
  const done = full() ? leave.call(document) : request.call(page);
  if (done) done.catch(() => {});
});
['fullscreenchange', 'webkitfullscreenchange'].forEach((type) => {
  document.addEventListener(type, () => {
    full_screen.textContent = full() ? 'Leave full screen' : 'Full screen';
  });
});

// A link opened in this page's own tab or frame, or typed over its fragment, is followed
// afresh, from the top of the page: the browser would keep where the page was scrolled to (in a
// course page's frame, under the picture after "Copy link").
window.addEventListener('hashchange', () => {
  if (location.hash == state.written_link) return;
  history.scrollRestoration = 'manual';
  location.reload();
});

// Afresh: without the link's keys.
document.getElementById('start-again').addEventListener('click', () => {
  set_address('');
  location.reload();
});
