// The page's address, which follows the link (state.link) through replaceState, so that a key
// adds no history entry, at most once every 200 ms and last once keys stop, with "Copy link"
// marked data-pending until then: browsers refuse or throttle more (WebKit throws after 100
// writes in 10 s), and where they refuse every write (a frame with no address of its own) the
// page works on without one.
import { throttled } from './link.mjs';
import { state } from './state.mjs';

const copy_link = document.getElementById('copy-link');

// The address with `fragment` in place of its own, unless the browser refuses.
export function set_address(fragment) {
  if (fragment == state.written_link) return;
  try {
    history.replaceState(history.state, '', fragment || location.pathname + location.search);
    state.written_link = fragment;
  } catch (refused) {}
}

export const write_link = throttled(() => set_address(state.link), 200, (waiting) => {
  if (waiting) copy_link.dataset.pending = '';
  else delete copy_link.dataset.pending;
});
