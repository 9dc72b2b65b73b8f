// Replacements for pieces of emscripten's GL emulation and GLUT (3.1.6) that behave unlike
// desktop GL and GLUT, linked as a JS library; each says what it makes up for.

var replacements = {
  // Inside glBegin/glEnd the emulation interleaves a colour into the vertex stream only where
  // glColor is called, so one colour followed by several vertices misaligns the stream and
  // garbles the colours; and it truncates (0.5 becomes 127, where desktop GL gives 128). Here
  // glColor only sets the current colour, and every vertex carries it, rounded.
  glColor4f__deps: ['$GLImmediate'],
  glColor4f: function(r, g, b, a) {
    var colour = GLImmediate.clientColor;
    colour[0] = Math.max(Math.min(r, 1), 0);
    colour[1] = Math.max(Math.min(g, 1), 0);
    colour[2] = Math.max(Math.min(b, 1), 0);
    colour[3] = Math.max(Math.min(a, 1), 0);
  },

  glVertex4f__deps: ['$GLImmediate'],
  glVertex4f: function(x, y, z, w) {
    var start = GLImmediate.vertexCounter << 2;
    for (var i = 0; i < 4; i++) {
      GLImmediate.vertexDataU8[start + i] = Math.round(GLImmediate.clientColor[i] * 255);
    }
    GLImmediate.vertexCounter++;
    GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.UNSIGNED_BYTE);
    GLImmediate.vertexData[GLImmediate.vertexCounter++] = x;
    GLImmediate.vertexData[GLImmediate.vertexCounter++] = y;
    GLImmediate.vertexData[GLImmediate.vertexCounter++] = z;
    GLImmediate.vertexData[GLImmediate.vertexCounter++] = w;
    GLImmediate.addRendererComponent(GLImmediate.VERTEX, 4, GLctx.FLOAT);
  },
  glVertex3f__deps: ['glVertex4f'],
  glVertex3f: function(x, y, z) { _glVertex4f(x, y, z, 1); },
  glVertex2f__deps: ['glVertex4f'],
  glVertex2f: function(x, y) { _glVertex4f(x, y, 0, 1); },

  // For the page (state.cpp): while Module.gl_recording is an array, each translation and turn
  // is also noted there, as [name, arguments…]; otherwise these are the emulation's own.
  glTranslatef__deps: ['$GLImmediate'],
  glTranslatef: function(x, y, z) {
    if (Module.gl_recording) Module.gl_recording.push(['glTranslatef', x, y, z]);
    GLImmediate.matricesModified = true;
    GLImmediate.matrixVersion[GLImmediate.currentMatrix] = (GLImmediate.matrixVersion[GLImmediate.currentMatrix] + 1)|0;
    GLImmediate.matrixLib.mat4.translate(GLImmediate.matrix[GLImmediate.currentMatrix], [x, y, z]);
  },
  glRotatef__deps: ['$GLImmediate'],
  glRotatef: function(angle, x, y, z) {
    if (Module.gl_recording) Module.gl_recording.push(['glRotatef', angle, x, y, z]);
    GLImmediate.matricesModified = true;
    GLImmediate.matrixVersion[GLImmediate.currentMatrix] = (GLImmediate.matrixVersion[GLImmediate.currentMatrix] + 1)|0;
    GLImmediate.matrixLib.mat4.rotate(GLImmediate.matrix[GLImmediate.currentMatrix], angle*Math.PI/180, [x, y, z]);
  },

  // WebGL has no flat shading, and emscripten's glShadeModel only logs that it does nothing.
  // It is safe to skip: every quad the viewer draws is one colour and every stroke one line of
  // one colour, so smooth shading gives the same pixels as flat (the browser test compares them
  // with the native pictures).
  glShadeModel: function(mode) {},

  // The window is the page's canvas. The size that the program asks for is the largest it is
  // shown at, in CSS pixels; the page fits it to the screen (square, smaller on narrow screens)
  // and draws it at the screen's own resolution, as Module.fit_window (runtime.js) works out.
  // With no reshape callback, desktop GLUT sets the viewport to the new size, and so does
  // fit_window, through the two functions named here for it.
  glutReshapeWindow__deps: ['glViewport', 'glutPostRedisplay'],
  glutReshapeWindow: function(width, height) {
    document.documentElement.style.setProperty('--window-width', width + 'px');
    Module.fit_window();
  },

  // Emscripten's main loop reshapes the window to the canvas's own size first, which here is in
  // device pixels, not the size the program asked for; the first frame is all it needs.
  glutMainLoop__deps: ['glutPostRedisplay'],
  glutMainLoop: function() {
    _glutPostRedisplay();
    throw 'unwind';
  },

  // Emscripten's GLUT listens to the whole window: it takes every key typed anywhere on the page
  // (Tab too, so the focus cannot leave the picture) and cancels the wheel and touches, so that
  // over the picture a swipe cannot scroll the page nor a pinch zoom it, though the program
  // does nothing with them. Here the keys reach the program only through the canvas, so only
  // while it has the focus; a press on it is a mouse press (a tap too: the browser follows it
  // with the mouse events that it stands for), and a drag that leaves it is still followed to
  // its end through the window. The wheel and touches are left to the page: no listener.
  // After each input callback the idle function runs (see glutIdleFunc).
  glutInit__deps: ['$GLUT', '$Browser', '$run_idle'],
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    ['onKeydown', 'onKeyup', 'onMouseButtonDown', 'onMouseButtonUp', 'onMousemove'].forEach(
      function(name) {
        var handler = GLUT[name];
        GLUT[name] = function(event) {
          handler(event);
          run_idle();
        };
      });
    var canvas = Module['canvas'];
    canvas.addEventListener('keydown', GLUT.onKeydown, true);
    canvas.addEventListener('keyup', GLUT.onKeyup, true);
    canvas.addEventListener('mousedown', GLUT.onMouseButtonDown, true);
    window.addEventListener('mousemove', GLUT.onMousemove, true);
    window.addEventListener('mouseup', GLUT.onMouseButtonUp, true);
  },

  // Desktop GLUT calls the idle function whenever it has no event to deliver, and emscripten's
  // calls it every 4 ms: some 240 timer callbacks a second while nothing happens, which keep
  // the CPU awake and drain a phone's battery. The idle function only turns a raised redraw
  // flag into one redisplay, and only a callback of the program, which GLUT calls on an event,
  // can raise the flag; so here it runs after each input callback, and after the page restores
  // a lost context or resizes the picture (runtime.js), and the page sleeps in between. A key
  // still draws in the next frame, and events between two frames still cost one redraw.
  glutIdleFunc__deps: ['$GLUT'],
  glutIdleFunc: function(func) {
    GLUT.idleFunc = func;
  },
  $run_idle__deps: ['$GLUT'],
  $run_idle: function() {
    if (GLUT.idleFunc && !ABORT) {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
  },

  // While the WebGL context is lost nothing can be drawn: the page asks for the frame again
  // when the context is back (runtime.js).
  glutPostRedisplay__deps: ['$GLUT', '$Browser'],
  glutPostRedisplay: function() {
    if (!GLUT.displayFunc || GLUT.requestedAnimationFrame) return;
    if (Module.ctx && Module.ctx.isContextLost()) return;
    GLUT.requestedAnimationFrame = true;
    Browser.requestAnimationFrame(function() {
      GLUT.requestedAnimationFrame = false;
      Browser.mainLoop.runIter(function() {
        {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
      });
    });
  },

  // Missing from emscripten's GLUT. The page has one window, the canvas: nothing to select.
  glutSetWindow: function(window) {},
};

// The emulation's other entry points (glColor3f, glVertex3fv and the like) call its GL functions
// by their second names, emscripten_glColor4f and so on: those are replaced too.
Object.keys(replacements).forEach(function(name) {
  if (/^gl[A-Z]/.test(name)) replacements['emscripten_' + name] = replacements[name];
});
mergeInto(LibraryManager.library, replacements);
