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

  // With no reshape callback, desktop GLUT sets the viewport to the new size; emscripten's
  // leaves it at the canvas's first size (300 x 150).
  glutReshapeWindow__deps: ['$GLUT', '$Browser', 'glutPostRedisplay', 'glViewport'],
  glutReshapeWindow: function(width, height) {
    Browser.exitFullscreen();
    Browser.setCanvasSize(width, height, true);
    if (GLUT.reshapeFunc) {
      {{{ makeDynCall('vii', 'GLUT.reshapeFunc') }}}(width, height);
    } else {
      _glViewport(0, 0, width, height);
    }
    _glutPostRedisplay();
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
