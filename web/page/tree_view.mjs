// The world as a tree, under "The world": the top-level pins in slot order, and under each box
// the pins on its faces, face by face; the selected pin's own words in bold, a pin that hangs on
// a face saying how the keys reach it, and each with a button that shows its calls ("Show its
// calls", pressed on the pin whose calls are shown: inspect.mjs). And the picture's description
// for a screen reader.
import { state } from './state.mjs';
import { each_pin, shape_of } from './tree.mjs';
import { face_words, picture_words, pin_words } from './words.mjs';

const world_list = document.querySelector('[data-world]');
const described = document.getElementById('picture-words');
// The items as pin_item made them, in the tree's order, each with its text node; and the shape
// of the tree they show (tree.mjs), with the pin whose calls are shown. While that stays, a key
// rewrites only the words that changed, rather than making the whole tree again, which cost the
// page most of a key's time in style and layout.
let items = [];
let shown_shape = null;
let shown_world = null;

// What the keys can do with a pin, as the tree says after its words: n, N and p select
// top-level pins only.
// On paper, where there are no keys, a hung pin says nothing of them, as it has no button.
function reach_words(pin, hung) {
  if (!hung) return pin.selected ? ' (selected)' : '';
  const words = document.createElement('span');
  words.className = 'on-screen';
  words.textContent = pin.selected ? ' (selected until the next n, N or p, which select ' +
    'top-level pins)' : ' (on a face, where no key selects it)';
  return words;
}

function pin_item(pin, heading, hung, shown) {
  const drawn = items.length;
  const item = document.createElement('li');
  item.dataset.pin = pin_words(pin);
  const own = document.createElement('span');
  own.id = `pin-${drawn}`;
  const text = document.createTextNode(heading + item.dataset.pin);
  own.append(text);
  items.push({ item, text, heading });
  item.append(own);
  if (pin.selected) item.setAttribute('aria-current', 'true');
  item.append(reach_words(pin, hung));
  const inspect = document.createElement('button');
  inspect.type = 'button';
  inspect.className = 'on-screen';
  inspect.dataset.inspect = drawn;
  inspect.textContent = 'Show its calls';
  inspect.setAttribute('aria-describedby', own.id);
  inspect.setAttribute('aria-pressed', drawn == shown);
  if (drawn == shown) item.dataset.inspected = '';
  item.append(' ', inspect);
  const faces = document.createElement('ul');
  (pin.faces || []).forEach((pins, i) => {
    if (!pins.length) return;
    const face = document.createElement('li');
    face.dataset.face = i + 1;
    face.append(face_words(state.program, i + 1) + ':');
    const list = document.createElement('ul');
    pins.forEach((child) => list.append(pin_item(child, '', true, shown)));
    face.append(list);
    faces.append(face);
  });
  if (faces.childElementCount) item.append(faces);
  return item;
}

// The place in the drawing's order of the pin whose calls are shown: the one chosen in the tree,
// or the selected pin, the first time the drawing comes to it; -1 for none.
function shown_pin(world) {
  if (state.inspected !== null) return state.inspected;
  let drawn = 0;
  let found = -1;
  each_pin(world.pins, (pin) => {
    if (pin.selected && found < 0) found = drawn;
    drawn++;
  });
  return found;
}

function show_tree(world) {
  const shown = shown_pin(world);
  const shape = shape_of(world.pins) + ' ' + shown;
  if (shape != shown_shape) {
    shown_shape = shape;
    items = [];
    world_list.replaceChildren(...world.pins.map((pin, slot) =>
      pin_item(pin, `slot ${slot}: `, false, shown)));
    return;
  }
  let i = 0;
  each_pin(world.pins, (pin) => {
    const item = items[i++];
    const words = pin_words(pin);
    if (words == item.item.dataset.pin) return;
    item.item.dataset.pin = words;
    item.text.data = item.heading + words;
  });
}

// Written only when the world, or the pin whose calls are shown, has changed since they were
// last written.
export function show_world() {
  const world = state.world;
  if (world == shown_world && shown_shape?.endsWith(' ' + shown_pin(world))) return;
  shown_world = world;
  const words = picture_words(state.program, world);
  if (described.textContent != words) described.textContent = words;
  show_tree(world);
}
