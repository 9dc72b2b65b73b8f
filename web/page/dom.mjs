// Small helpers for the page's elements.

// An element's one text, changed in place where it has one: no node is made anew, which a key
// would otherwise do for every value it changes.
export function write_text(element, text) {
  if (element.firstChild) element.firstChild.data = text;
  else element.textContent = text;
}

// A key as running text shows it.
export function kbd(key) {
  const element = document.createElement('kbd');
  element.textContent = key;
  return element;
}

// The nodes of a note's parts (numbers.mjs): texts, and { key } as a key.
export function nodes_of(parts) {
  return parts.map((part) => (typeof part == 'string' ? part : kbd(part.key)));
}
