// Changes to emscripten's runtime and GLUT (3.1.6), run before the program starts (a pre-js);
// each says what it makes up for.

Module.preRun = (Module.preRun || []).concat(function () {
  // Emscripten's GLUT turns key codes into characters through a table of US keys that has no
  // grave accent (code 192) and ignores Shift for symbols ("!" arrives as "1", "X" as "x").
  // The browser already tells the character a key produces: event.key. Keys with Ctrl, Alt or
  // Meta stay the browser's, as they are in emscripten's GLUT.
  var control_characters = new Map([['Backspace', 8], ['Tab', 9], ['Enter', 13], ['Escape', 27],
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

// std::exit only throws while GLUT's idle timer keeps the runtime alive: the idle loop, the
// redisplays and the input callbacks would go on. Here the program ends: GLUT forgets its input
// callbacks, the aborted runtime runs no more timers or frames, and the page hears of it through
// Module.onExit, which emscripten calls only when it ends the runtime itself.
Module.quit = function (status, to_throw) {
  GLUT.keyboardFunc = GLUT.keyboardUpFunc = GLUT.specialFunc = GLUT.specialUpFunc = null;
  GLUT.mouseFunc = GLUT.motionFunc = GLUT.passiveMotionFunc = null;
  ABORT = true;
  if (Module.onExit) Module.onExit(status);
  throw to_throw;
};

// What std::exit throws to unwind the program reaches the key handler that ran "q": it is the
// program's end, not an error to report.
window.addEventListener('error', function (event) {
  if (event.error instanceof ExitStatus) event.preventDefault();
});
