// Changes to emscripten's runtime and GLUT (3.1.6), run before the program starts (a pre-js);
// each says what it makes up for. The page (page.js) calls Module.send_key, fit_window and
// the exported ostrel_* functions (state.cpp), and hears of the program's end through onExit.

Module.preRun = (Module.preRun || []).concat(function () {
  // Emscripten's GLUT turns key codes into characters through a table of US keys that has no
  // grave accent (code 192) and ignores Shift for symbols ("!" arrives as "1", "X" as "x").
  // The browser already tells the character a key produces: event.key. Keys with Ctrl, Alt or
  // Meta stay the browser's, as they are in emscripten's GLUT; so does Tab, which moves the
  // focus on, as everywhere on a page.
  var control_characters = new Map([['Backspace', 8], ['Enter', 13], ['Escape', 27],
                                    ['Delete', 127]]);
  GLUT.getASCIIKey = function (event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return null;
    if (control_characters.has(event.key)) return control_characters.get(event.key);
    var code = event.key.length == 1 ? event.key.charCodeAt(0) : 256;
    return code < 256 ? code : null;
  };
  // It also takes Backspace and Delete for special keys, where desktop GLUT delivers their
  // characters to the keyboard callback.
  var special_key = GLUT.getSpecialKey;
  GLUT.getSpecialKey = function (code) {
    return code == 8 || code == 46 ? null : special_key(code);
  };
});

// An on-screen key sends its character through GLUT's own key handler, as a typed key does:
// the same command, the same redraw, the same output line. Until the program has registered
// its keyboard callback, and after it has ended, the handler calls nothing, so a key sent then
// is no error (the page holds the keys pressed while the program starts until it runs).
Module.send_key = function (character) {
  GLUT.onKeydown({ key: character, keyCode: 0, preventDefault: function () {} });
};

// The canvas is square, as large as the page's layout lets it be (CSS), and its drawing buffer
// has one pixel for each of the screen's: the CSS size times devicePixelRatio. The program sees
// a change of size as a window resized under GLUT: it has no reshape callback, so the viewport
// follows, and the picture is drawn again.
Module.fit_window = function () {
  var canvas = Module.canvas;
  var box = canvas.getBoundingClientRect();
  var width = Math.round(box.width * window.devicePixelRatio);
  var height = Math.round(box.height * window.devicePixelRatio);
  if (!width || !height) return;
  if (canvas.width != width) canvas.width = width;
  if (canvas.height != height) canvas.height = height;
  if (!Module.ctx || Module.ctx.isContextLost()) return;
  _glViewport(0, 0, width, height);
  _glutPostRedisplay();
};
// Watching the canvas's size in device pixels also catches a change of devicePixelRatio alone
// (zoom, another screen); browsers that cannot watch that (WebKit) watch its CSS size. After a
// resize the idle function runs, as after an input event (gl_and_glut.js).
(function () {
  var observer = new ResizeObserver(function () {
    Module.fit_window();
    run_idle();
  });
  try {
    observer.observe(Module.canvas, { box: 'device-pixel-content-box' });
  } catch (error) {
    observer.observe(Module.canvas);
  }
})();

// A lost WebGL context is given back only if the loss is cancelled. While it is lost nothing is
// drawn (glutPostRedisplay waits, gl_and_glut.js); once it is back, the GL emulation makes its
// buffers and programs again on it, the program sets its state up again over the same world,
// and the picture is drawn as it was.
Module.canvas.addEventListener('webglcontextlost', function (event) {
  event.preventDefault();
  if (Module.on_graphics_lost) Module.on_graphics_lost();
});
Module.canvas.addEventListener('webglcontextrestored', function () {
  if (ABORT) return;
  GLImmediate.lastRenderer = GLImmediate.lastArrayBuffer = GLImmediate.lastProgram = null;
  GLImmediate.currentRenderer = GLImmediate.fixedFunctionProgram = null;
  GLctx.currentArrayBufferBinding = GLctx.currentElementArrayBufferBinding = null;
  GLImmediate.init();
  Module._ostrel_restore_graphics();
  run_idle();
  Module.fit_window();
  if (Module.on_graphics_restored) Module.on_graphics_restored();
});

// std::exit only throws while the runtime is kept alive, as it is for a program that returns to
// the browser from main: the redisplays and the input callbacks would go on. Here the program
// ends: GLUT forgets its callbacks, the aborted runtime runs no more frames, and the page hears
// of it through Module.onExit, which emscripten calls only when it ends the runtime itself.
Module.quit = function (status, to_throw) {
  GLUT.keyboardFunc = GLUT.keyboardUpFunc = GLUT.specialFunc = GLUT.specialUpFunc = null;
  GLUT.mouseFunc = GLUT.motionFunc = GLUT.passiveMotionFunc = GLUT.idleFunc = null;
  ABORT = true;
  if (Module.onExit) Module.onExit(status);
  throw to_throw;
};

// What std::exit throws to unwind the program reaches the key handler that ran "q": it is the
// program's end, not an error to report.
window.addEventListener('error', function (event) {
  if (event.error instanceof ExitStatus) event.preventDefault();
});
