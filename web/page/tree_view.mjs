// The world as a tree, under "The world": the top-level pins in slot order, and under each box
// the pins on its faces, face by face; and the picture's description for a screen reader.
import { state } from './state.mjs';
import { each_pin, shape_of } from './tree.mjs';
import { face_words, picture_words, pin_words } from './words.mjs';

const world_list = document.querySelector('[data-world]');
const described = document.getElementById('picture-words');
// The items as pin_item made them, in the tree's order, each with its text node; and the shape
// of the tree they show (tree.mjs). While the shape stays, a key rewrites only the words that
// changed, rather than making the whole tree again, which cost the page most of a key's time in
// style and layout.
let items = [];
let shown_shape = null;
let shown_world = null;

function pin_item(pin, heading) {
  const item = document.createElement('li');
  item.dataset.pin = pin_words(pin);
  const text = document.createTextNode(heading + item.dataset.pin);
  items.push({ item, text, heading });
  item.append(text);
  if (pin.selected) {
    item.setAttribute('aria-current', 'true');
    item.append(' (selected)');
  }
  const faces = document.createElement('ul');
  (pin.faces || []).forEach((pins, i) => {
    if (!pins.length) return;
    const face = document.createElement('li');
    face.dataset.face = i + 1;
    face.append(face_words(state.program, i + 1) + ':');
    const list = document.createElement('ul');
    pins.forEach((child) => list.append(pin_item(child, '')));
    face.append(list);
    faces.append(face);
  });
  if (faces.childElementCount) item.append(faces);
  return item;
}

function show_tree(world) {
  const shape = shape_of(world.pins);
  if (shape != shown_shape) {
    shown_shape = shape;
    items = [];
    world_list.replaceChildren(...world.pins.map((pin, slot) => pin_item(pin, `slot ${slot}: `)));
    return;
  }
  let i = 0;
  each_pin(world.pins, (pin) => {
    const shown = items[i++];
    const words = pin_words(pin);
    if (words == shown.item.dataset.pin) return;
    shown.item.dataset.pin = words;
    shown.text.data = shown.heading + words;
  });
}

// Written only when the world has changed since they were last written.
export function show_world() {
  const world = state.world;
  if (world == shown_world) return;
  shown_world = world;
  const words = picture_words(state.program, world);
  if (described.textContent != words) described.textContent = words;
  show_tree(world);
}
