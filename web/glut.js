// The viewer's GLUT on the page, linked as a JS library: its one window is the page's canvas,
// with a WebGL context for gl.js; keys typed on the canvas, and presses and drags that start
// there, reach the program's callbacks; a redisplay is drawn in the next animation frame. Only
// the calls that the program makes are here.

var glut = {
  // (Where this file names no dependencies, emscripten's own GLUT would give its own, which are
  // not needed.)
  $GLUT__deps: [],
  $GLUT: {
    // The program's callbacks, as table indices (0 for none).
    display: 0,
    keyboard: 0,
    mouse: 0,
    motion: 0,
    idle: 0,
    display_mode: 0,
    // The buttons pressed on the canvas and not yet released, as bits, and the pointer in the
    // window's pixels.
    buttons: 0,
    x: 0,
    y: 0,
    redisplay_asked: false,

    // The character that a key gives the keyboard callback, or null for none: the one the
    // browser says the key produces (event.key), and the control characters of Backspace,
    // Enter, Escape and Delete, as desktop GLUT gives them. Keys with Ctrl, Alt or Meta stay the
    // browser's, and so do Tab, which moves the focus on, and keys that give no character.
    character: function(event) {
      if (event.ctrlKey || event.altKey || event.metaKey) return null;
      var code = { Backspace: 8, Enter: 13, Escape: 27, Delete: 127 }[event.key];
      if (code === undefined) code = event.key.length == 1 ? event.key.charCodeAt(0) : 256;
      return code < 256 ? code : null;
    },

    // Where the pointer is, in the window's pixels; false when it has not moved.
    locate: function(event) {
      var canvas = Module.canvas;
      var box = canvas.getBoundingClientRect();
      var x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      var y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      var moved = x != GLUT.x || y != GLUT.y;
      GLUT.x = x;
      GLUT.y = y;
      return moved;
    },

    on_keydown: function(event) {
      var key = GLUT.character(event);
      if (key === null || !GLUT.keyboard || ABORT) return;
      event.preventDefault();
      {{{ makeDynCall('viii', 'GLUT.keyboard') }}}(key, GLUT.x, GLUT.y);
      run_idle();
    },

    on_mousedown: function(event) {
      GLUT.buttons |= 1 << event.button;
      GLUT.on_button(event, 0 /* GLUT_DOWN */);
    },

    // A release, as on the desktop, goes to the window where its button was pressed.
    on_mouseup: function(event) {
      var bit = 1 << event.button;
      if (!(GLUT.buttons & bit)) return;
      GLUT.buttons &= ~bit;
      GLUT.on_button(event, 1 /* GLUT_UP */);
    },

    on_button: function(event, state) {
      GLUT.locate(event);
      if (!GLUT.mouse || ABORT) return;
      event.preventDefault();
      {{{ makeDynCall('viiii', 'GLUT.mouse') }}}(event.button, state, GLUT.x, GLUT.y);
      run_idle();
    },

    // A drag: the pointer moved while a button pressed on the canvas is held, wherever it is.
    on_mousemove: function(event) {
      if (!GLUT.buttons || !GLUT.locate(event) || !GLUT.motion || ABORT) return;
      event.preventDefault();
      {{{ makeDynCall('vii', 'GLUT.motion') }}}(GLUT.x, GLUT.y);
      run_idle();
    },
  },

  // Desktop GLUT calls the idle function whenever it has no event to deliver. It only turns a
  // raised redraw flag into one redisplay, and only a callback of the program, which GLUT calls
  // on an event, can raise the flag; so here it runs after each input callback, and after the
  // page restores a lost context or resizes the picture (runtime.js), and the page sleeps in
  // between, with no timer. A key still draws in the next frame, and events between two frames
  // still cost one redraw.
  $run_idle__deps: ['$GLUT'],
  $run_idle: function() {
    if (GLUT.idle && !ABORT) {{{ makeDynCall('v', 'GLUT.idle') }}}();
  },

  // The picture is the canvas, square, as large as the page's layout lets it be (CSS), with one
  // pixel for each of the screen's: its CSS size times devicePixelRatio, which the page learns
  // from a ResizeObserver (runtime.js), after the layout that a frame makes anyway. When that
  // changes, the window has been resized: with no reshape callback, GLUT sets the viewport to
  // the new size and draws again, here at once, so that the frame being made shows the picture
  // at its new size.
  $fit_window__deps: ['$GLctx', '$draw_now', 'glViewport'],
  $fit_window: function(width, height) {
    var canvas = Module.canvas;
    if (!width || !height || canvas.width == width && canvas.height == height) return;
    canvas.width = width;
    canvas.height = height;
    if (!GLctx || GLctx.isContextLost()) return;
    _glViewport(0, 0, width, height);
    draw_now();
  },

  // The program's display callback, now; nothing once the program has ended, or while the
  // context is lost.
  $draw_now__deps: ['$GLUT', '$GLctx'],
  $draw_now: function() {
    if (GLUT.display && !ABORT && !GLctx.isContextLost()) {{{ makeDynCall('v', 'GLUT.display') }}}();
  },

  // Keys reach the program only through the canvas, so only while it has the focus; a press on
  // it is a mouse press (a tap too: the browser follows it with the mouse events that it stands
  // for), and a drag that leaves it is still followed to its end through the window. The wheel
  // and touches are left to the page, which scrolls and zooms with them.
  // WebGL keeps a frame's drawing only until the frame is shown, and Firefox prints the canvas
  // from it (black, once shown): the frame is drawn again as printing begins, so that the print
  // finds it there; the frames in between cost nothing more.
  // (The page's side of the program, runtime.js, runs fit_window and run_idle.)
  glutInit__deps: ['$GLUT', '$run_idle', '$fit_window', '$draw_now'],
  glutInit: function(argcp, argv) {
    var canvas = Module.canvas;
    canvas.addEventListener('keydown', GLUT.on_keydown, true);
    canvas.addEventListener('mousedown', GLUT.on_mousedown, true);
    addEventListener('mousemove', GLUT.on_mousemove, true);
    addEventListener('mouseup', GLUT.on_mouseup, true);
    addEventListener('beforeprint', draw_now);
  },

  glutInitDisplayMode__deps: ['$GLUT'],
  glutInitDisplayMode: function(mode) {
    GLUT.display_mode = mode;
  },

  // The canvas's WebGL context, with the buffers that the display mode asks for; made again on
  // a context that the browser has given back. Without WebGL the program goes no further, as a
  // desktop GLUT program goes no further without a display; Module.ctx stays unset, which tells
  // the page.
  glutCreateWindow__deps: ['$GLUT', '$GLctx', '$fixed_gl'],
  glutCreateWindow: function(title) {
    var mode = GLUT.display_mode;
    GLctx = Module.canvas.getContext('webgl', {
      alpha: (mode & 8 /* GLUT_ALPHA */) != 0,
      depth: (mode & 16 /* GLUT_DEPTH */) != 0,
      stencil: (mode & 32 /* GLUT_STENCIL */) != 0,
      antialias: (mode & 128 /* GLUT_MULTISAMPLE */) != 0,
    });
    if (!GLctx) throw 'unwind';
    Module.ctx = GLctx;
    fixed_gl.start();
    return 1;
  },

  // The size that the program asks for is the largest that the picture is shown at, in CSS
  // pixels; the page fits it to the screen (square, smaller on narrow screens), and the drawing
  // buffer follows once the page is laid out (fit_window), not before: reading the layout here
  // would make the browser lay the page out an extra time before the first frame.
  glutReshapeWindow__deps: [],
  glutReshapeWindow: function(width, height) {
    document.documentElement.style.setProperty('--window-width', width + 'px');
  },

  // The page has one window, the canvas: nothing to select.
  glutSetWindow__deps: [],
  glutSetWindow: function(window) {},

  glutDisplayFunc__deps: ['$GLUT'],
  glutDisplayFunc: function(func) { GLUT.display = func; },
  glutKeyboardFunc__deps: ['$GLUT'],
  glutKeyboardFunc: function(func) { GLUT.keyboard = func; },
  glutMouseFunc__deps: ['$GLUT'],
  glutMouseFunc: function(func) { GLUT.mouse = func; },
  glutMotionFunc__deps: ['$GLUT'],
  glutMotionFunc: function(func) { GLUT.motion = func; },
  glutIdleFunc__deps: ['$GLUT'],
  glutIdleFunc: function(func) { GLUT.idle = func; },

  // One frame in the next animation frame, however many are asked for before it; none once the
  // program has ended. While the context is lost nothing can be drawn: the page asks again when
  // it is back (runtime.js).
  glutPostRedisplay__deps: ['$GLUT', '$GLctx', '$draw_now'],
  glutPostRedisplay: function() {
    if (!GLUT.display || GLUT.redisplay_asked || ABORT || GLctx.isContextLost()) return;
    GLUT.redisplay_asked = true;
    requestAnimationFrame(function() {
      GLUT.redisplay_asked = false;
      draw_now();
    });
  },

  // The frame is drawn; the browser shows the canvas once the task that drew it ends.
  glutSwapBuffers__deps: ['$fixed_gl'],
  glutSwapBuffers: function() {
    fixed_gl.flush();
  },

  // The window is shown at once, so its first frame is drawn at once, as desktop GLUT draws it
  // when the window first appears; then the program returns to the browser, which calls it on
  // events from then on.
  glutMainLoop__deps: ['$draw_now'],
  glutMainLoop: function() {
    draw_now();
    throw 'unwind';
  },
};

mergeInto(LibraryManager.library, glut);
