// The page's side of the program, run before it starts (a pre-js): the page (page/) calls
// Module.send_key, Module.read_record and the exported ostrel_* functions (state.cpp), and
// hears of a lost and a restored context and of the program's end through
// Module.on_graphics_lost, on_graphics_restored and onExit.

// The WebAssembly, which the build puts into the page in hex (cmake/web_program.cmake): gzip
// makes less of hex than of base64, whose six-bit letters cut across the bytes whose repeats it
// would find. A digit's character code modulo 39, less 9, is its value, for 0-9 and a-f alike.
Module.wasmBinary = (function (hex) {
  var bytes = new Uint8Array(hex.length / 2);
  for (var i = 0; i < hex.length; i += 2) {
    bytes[i / 2] = ((hex.charCodeAt(i) % 39) - 9) * 16 + (hex.charCodeAt(i + 1) % 39) - 9;
  }
  return bytes;
})('@OSTREL_WASM_HEX@');

// An on-screen key sends its character through GLUT's own key handler (glut.js), as a typed key
// does: the same command, the same redraw, the same output line. Until the program has
// registered its keyboard callback, and after it has ended, the handler calls nothing, so a key
// sent then is no error (the page holds the keys pressed while the program starts until it
// runs).
Module.send_key = function (character) {
  GLUT.on_keydown({ key: character, preventDefault: function () {} });
};

// The record that an export of the program writes (web/records.h), as web/records.js makes it:
// { record, written }, `written` every name and value in the order written, by which the page
// tells a record from the one before.
Module.read_record = function (exported) {
  records.open = [];
  records.written = [];
  exported();
  return { record: records.record, written: records.written };
};

// The record that `exported` writes (Module.read_record) given `keys` as UTF-8 on the stack, as
// a pointer and a length; or null for more keys than the program's stack (5 MiB) takes in one
// piece.
function with_keys(keys, exported) {
  var length = lengthBytesUTF8(keys);
  if (length > 1 << 20) return null;
  var top = stackSave();
  try {
    var bytes = stackAlloc(length + 1);
    stringToUTF8(keys, bytes, length + 1);
    return Module.read_record(function () { exported(bytes, length); }).record;
  } finally {
    stackRestore(top);
  }
}

// Where the pin keys `keys` would take a pin with the numbers of `pin` (its x, y, z, pitch, yaw
// and roll), as the program works it out (state.cpp), without changing the world: the six
// numbers, or { refused: the place of the first key that is no pin key }; or null for too many
// keys. Every byte before the first that is no pin key is one character.
Module.pin_keys = function (pin, keys) {
  return with_keys(keys, function (bytes, length) {
    _ostrel_pin_keys(pin.x, pin.y, pin.z, pin.pitch, pin.yaw, pin.roll, bytes, length);
  });
};

// The goal of a task set to where the pin keys `keys` take the selected pin, and drawn: the
// goal's record (web/records.h), or null for too many keys.
Module.set_goal = function (keys) {
  return with_keys(keys, _ostrel_set_goal);
};

// The canvas's size in device pixels, as the layout makes it (glut.js): its CSS size times
// devicePixelRatio, the observer told of a change of devicePixelRatio alone too (zoom, another
// screen); browsers that cannot tell that (WebKit) watch its CSS size. After a resize the idle
// function runs, as after an input event (glut.js).
(function () {
  var observer = new ResizeObserver(function (entries) {
    var box = entries[entries.length - 1].contentRect;
    fit_window(Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio));
    run_idle();
  });
  try {
    observer.observe(Module.canvas, { box: 'device-pixel-content-box' });
  } catch (error) {
    observer.observe(Module.canvas);
  }
})();

// A lost WebGL context is given back only if the loss is cancelled. While it is lost nothing is
// drawn (glut.js); once it is back, the window's set-up makes the GL layer's shader and buffer
// again on it and sets the program's state up again over the same world, and the picture is
// drawn as it was.
Module.canvas.addEventListener('webglcontextlost', function (event) {
  event.preventDefault();
  if (Module.on_graphics_lost) Module.on_graphics_lost();
});
Module.canvas.addEventListener('webglcontextrestored', function () {
  if (ABORT || !GLctx) return;
  Module._ostrel_restore_graphics();
  run_idle();
  if (Module.on_graphics_restored) Module.on_graphics_restored();
});

// std::exit only throws while the runtime is kept alive, as it is for a program that returns to
// the browser from main: the redisplays and the input callbacks would go on. Here the program
// ends: GLUT calls nothing more (glut.js), and the page hears of it through Module.onExit,
// which emscripten calls only when it ends the runtime itself.
Module.quit = function (status, to_throw) {
  ABORT = true;
  if (Module.onExit) Module.onExit(status);
  throw to_throw;
};

// What std::exit throws to unwind the program reaches the key handler that ran "q": it is the
// program's end, not an error to report.
window.addEventListener('error', function (event) {
  if (event.error instanceof ExitStatus) event.preventDefault();
});
