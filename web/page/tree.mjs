// The world's tree, as plain functions of the world (records.mjs): its pins in the order that
// the tree lists them, and its shape.

// Each pin of `pins` and, under each box, the pins on its faces, face by face, depth first.
export function each_pin(pins, act) {
  pins.forEach((pin) => {
    act(pin);
    (pin.faces || []).forEach((face) => each_pin(face, act));
  });
}

// The tree's shape, as a text: each pin a character, which is selected, and what hangs on each
// face of a box. While it stays, the page rewrites only the words that changed.
export function shape_of(pins) {
  return pins.map((pin) => (pin.selected ? '*' : '.') +
    (pin.faces ? '(' + pin.faces.map(shape_of).join('|') + ')' : '')).join();
}
