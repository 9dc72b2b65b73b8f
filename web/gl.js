// The viewer's GL and GLU on WebGL, linked as a JS library: the calls that the program makes,
// and no others. Each vertex is brought to clip space as it is given, with the projection and
// model-view matrices then in force, and gathered with its colour into one buffer; a batch of
// triangles (quads split in two) or of lines is drawn with one shader when the frame is swapped,
// or sooner, when the kind of primitive or the drawing state changes. Colours are rounded to
// 8 bits as desktop GL rounds them (0.5 is 128), and flat shading gives every vertex of a
// primitive the colour of its last, as desktop GL does. Lines are one pixel wide, or as wide as
// glLineWidth asks, drawn then as rectangles on the screen; drawn with the depth test disabled
// (glDisable), they lie over everything drawn before them. The model-view and projection
// matrices and the viewport can be read back (glGetFloatv, glGetIntegerv). Polygons may be
// drawn as their edges (glPolygonMode), and lit: with no light and the light model's ambient
// black, as the viewer lights them, a lit vertex takes the material's emission alone.

var fixed_function_gl = {
  // The WebGL context that the window was made with (glut.js), or null before.
  $GLctx: '=null',

  $fixed_gl__deps: ['$GLctx'],
  $fixed_gl: {
    // A vertex in the batch: x, y, z, w in clip space as four floats, then red, green, blue and
    // alpha as four bytes.
    stride: 20,
    capacity: 0,
    floats: null,
    bytes: null,
    count: 0,
    // What the batch holds: WebGL's TRIANGLES (4) or LINES (1).
    kind: 4,
    // The primitive between glBegin and glEnd (-1 outside), and its vertices so far, in clip
    // space with their colours, as many as one primitive needs.
    primitive: -1,
    given: 0,
    corners: [],
    colour: [255, 255, 255, 255],
    flat: false,
    // Whether polygons are drawn as their edges, and whether vertices are lit, in the
    // material's emission.
    edges: false,
    lit: false,
    emission: [0, 0, 0, 255],
    // The width of lines in pixels, and the viewport as x, y, width and height.
    line_width: 1,
    viewport: [0, 0, 1, 1],
    // The model-view and projection stacks, each an array of column-major matrices with the
    // current one last; the current stack; their product, made again when either changes.
    stacks: null,
    current: null,
    product: null,
    product_stale: true,

    // A fresh context: its shader and buffer, and GL's initial state.
    start: function() {
      var gl = GLctx;
      var shader = function(type, source) {
        var made = gl.createShader(type);
        gl.shaderSource(made, source);
        gl.compileShader(made);
        return made;
      };
      var program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER,
        'attribute vec4 p,c;varying vec4 v;void main(){gl_Position=p;v=c;}'));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
        'precision mediump float;varying vec4 v;void main(){gl_FragColor=v;}'));
      gl.bindAttribLocation(program, 0, 'p');
      gl.bindAttribLocation(program, 1, 'c');
      gl.linkProgram(program);
      gl.useProgram(program);
      gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
      gl.vertexAttribPointer(0, 4, gl.FLOAT, false, fixed_gl.stride, 0);
      gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, fixed_gl.stride, 16);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      fixed_gl.count = 0;
      fixed_gl.primitive = -1;
      fixed_gl.colour = [255, 255, 255, 255];
      fixed_gl.flat = false;
      fixed_gl.edges = fixed_gl.lit = false;
      fixed_gl.line_width = 1;
      fixed_gl.viewport = [0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight];
      fixed_gl.stacks = [[fixed_gl.identity()], [fixed_gl.identity()]];
      fixed_gl.current = fixed_gl.stacks[0];
      fixed_gl.product_stale = true;
    },

    // A colour's red, green and blue from 0 to 1 as bytes, with an opaque alpha.
    bytes_of: function(colour) {
      var byte = function(value) { return Math.round(Math.min(Math.max(value, 0), 1) * 255); };
      return [byte(colour[0]), byte(colour[1]), byte(colour[2]), 255];
    },

    identity: function() {
      return new Float32Array([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
    },

    // The product a b of two column-major matrices.
    times: function(a, b) {
      var product = new Float32Array(16);
      for (var column = 0; column < 4; column++) {
        for (var row = 0; row < 4; row++) {
          var sum = 0;
          for (var k = 0; k < 4; k++) sum += a[k * 4 + row] * b[column * 4 + k];
          product[column * 4 + row] = sum;
        }
      }
      return product;
    },

    // The current matrix becomes itself times m.
    multiply: function(m) {
      var stack = fixed_gl.current;
      stack[stack.length - 1] = fixed_gl.times(stack[stack.length - 1], m);
      fixed_gl.product_stale = true;
    },

    // Draws the batch, and empties it.
    flush: function() {
      if (!fixed_gl.count) return;
      GLctx.bufferData(0x8892 /* ARRAY_BUFFER */,
        fixed_gl.bytes.subarray(0, fixed_gl.count * fixed_gl.stride), 0x88E0 /* STREAM_DRAW */);
      GLctx.drawArrays(fixed_gl.kind, 0, fixed_gl.count);
      fixed_gl.count = 0;
    },

    // Adds corner i of the primitive to the batch, in the colour of corner `shade`.
    emit: function(i, shade) {
      if (fixed_gl.count == fixed_gl.capacity) {
        var old = fixed_gl.bytes;
        fixed_gl.capacity = Math.max(2 * fixed_gl.capacity, 1024);
        var buffer = new ArrayBuffer(fixed_gl.capacity * fixed_gl.stride);
        fixed_gl.floats = new Float32Array(buffer);
        fixed_gl.bytes = new Uint8Array(buffer);
        if (old) fixed_gl.bytes.set(old);
      }
      var corner = fixed_gl.corners[i];
      var colour = fixed_gl.corners[fixed_gl.flat ? shade : i].colour;
      var at = fixed_gl.count * fixed_gl.stride;
      fixed_gl.floats.set(corner.position, at >> 2);
      fixed_gl.bytes.set(colour, at + 16);
      fixed_gl.count++;
    },

    // The line of the primitive's two corners.
    line: function() {
      if (fixed_gl.line_width > 1) return fixed_gl.wide_line();
      fixed_gl.emit(0, 1);
      fixed_gl.emit(1, 1);
    },

    // The line of the primitive's two corners, wider than a pixel: the rectangle about it on the
    // screen, line_width pixels across, as two triangles, in the line's colour.
    wide_line: function() {
      var line = fixed_gl.corners;
      var half_width = fixed_gl.viewport[2] / 2;
      var half_height = fixed_gl.viewport[3] / 2;
      var on_screen = function(corner, axis) { return corner.position[axis] / corner.position[3]; };
      var dx = (on_screen(line[1], 0) - on_screen(line[0], 0)) * half_width;
      var dy = (on_screen(line[1], 1) - on_screen(line[0], 1)) * half_height;
      var across = fixed_gl.line_width / 2 / (Math.hypot(dx, dy) || 1);
      var side = function(corner, sign) {
        var p = corner.position;
        return {
          position: [p[0] - sign * dy * across / half_width * p[3],
                     p[1] + sign * dx * across / half_height * p[3], p[2], p[3]],
          colour: corner.colour,
        };
      };
      fixed_gl.corners = [side(line[0], 1), side(line[1], 1), side(line[1], -1), side(line[0], -1)];
      [0, 1, 3, 1, 2, 3].forEach(function(corner) { fixed_gl.emit(corner, 1); });
      fixed_gl.corners = line;
    },
  },

  glMatrixMode__deps: ['$fixed_gl'],
  glMatrixMode: function(mode) {
    // GL_MODELVIEW and GL_PROJECTION.
    if (mode == 0x1700 || mode == 0x1701) fixed_gl.current = fixed_gl.stacks[mode - 0x1700];
  },

  glLoadIdentity__deps: ['$fixed_gl'],
  glLoadIdentity: function() {
    var stack = fixed_gl.current;
    stack[stack.length - 1] = fixed_gl.identity();
    fixed_gl.product_stale = true;
  },

  // Both stacks hold 32 matrices, as desktop GL's do at least; a push beyond them, or a pop of
  // the last, is an error there that changes nothing, and so here.
  glPushMatrix__deps: ['$fixed_gl'],
  glPushMatrix: function() {
    var stack = fixed_gl.current;
    if (stack.length < 32) stack.push(stack[stack.length - 1]);
  },

  glPopMatrix__deps: ['$fixed_gl'],
  glPopMatrix: function() {
    var stack = fixed_gl.current;
    if (stack.length > 1) {
      stack.pop();
      fixed_gl.product_stale = true;
    }
  },

  glTranslatef__deps: ['$fixed_gl'],
  glTranslatef: function(x, y, z) {
    fixed_gl.multiply([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]);
  },

  glScalef__deps: ['$fixed_gl'],
  glScalef: function(x, y, z) {
    fixed_gl.multiply([x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1]);
  },

  // Counter-clockwise by `angle` degrees about the axis (x, y, z), made of unit length; about
  // no axis at all, nothing.
  glRotatef__deps: ['$fixed_gl'],
  glRotatef: function(angle, x, y, z) {
    var length = Math.hypot(x, y, z);
    if (!length) return;
    x /= length;
    y /= length;
    z /= length;
    var c = Math.cos(angle * Math.PI / 180);
    var s = Math.sin(angle * Math.PI / 180);
    var t = 1 - c;
    fixed_gl.multiply([x * x * t + c, y * x * t + z * s, x * z * t - y * s, 0,
                       x * y * t - z * s, y * y * t + c, y * z * t + x * s, 0,
                       x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0,
                       0, 0, 0, 1]);
  },

  glOrtho__deps: ['$fixed_gl'],
  glOrtho: function(left, right, bottom, top, near, far) {
    if (left == right || bottom == top || near == far) return;
    var w = right - left, h = top - bottom, d = far - near;
    fixed_gl.multiply([2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -2 / d, 0,
                       -(right + left) / w, -(top + bottom) / h, -(far + near) / d, 1]);
  },

  glFrustum__deps: ['$fixed_gl'],
  glFrustum: function(left, right, bottom, top, near, far) {
    if (near <= 0 || far <= 0 || left == right || bottom == top || near == far) return;
    var w = right - left, h = top - bottom, d = far - near;
    fixed_gl.multiply([2 * near / w, 0, 0, 0, 0, 2 * near / h, 0, 0,
                       (right + left) / w, (top + bottom) / h, -(far + near) / d, -1,
                       0, 0, -2 * far * near / d, 0]);
  },

  // As GLU makes it: nothing for a zero aspect, field of view or depth.
  gluPerspective__deps: ['$fixed_gl'],
  gluPerspective: function(fovy, aspect, near, far) {
    var half = fovy / 2 * Math.PI / 180;
    var d = far - near;
    var sine = Math.sin(half);
    if (!d || !sine || !aspect) return;
    var cotangent = Math.cos(half) / sine;
    fixed_gl.multiply([cotangent / aspect, 0, 0, 0, 0, cotangent, 0, 0,
                       0, 0, -(far + near) / d, -1, 0, 0, -2 * near * far / d, 0]);
  },

  glColor3f__deps: ['$fixed_gl'],
  glColor3f: function(red, green, blue) {
    fixed_gl.colour = fixed_gl.bytes_of([red, green, blue]);
  },

  // GL_EMISSION, the one material that the viewer sets.
  glMaterialfv__deps: ['$fixed_gl'],
  glMaterialfv: function(face, name, values) {
    if (name == 0x1600) fixed_gl.emission = fixed_gl.bytes_of(HEAPF32.subarray(values >> 2, (values >> 2) + 3));
  },

  // The viewer sets only the ambient, to black, which leaves the emission alone.
  glLightModelfv__deps: [],
  glLightModelfv: function(name, values) {},

  glShadeModel__deps: ['$fixed_gl'],
  glShadeModel: function(mode) {
    fixed_gl.flat = mode == 0x1D00 /* GL_FLAT */;
  },

  // GL_FILL or GL_LINE, for both sides, as the viewer asks. (Where this file names no
  // dependencies, emscripten's own GL would give its own, which are not needed.)
  glPolygonMode__deps: ['$fixed_gl'],
  glPolygonMode: function(face, mode) {
    fixed_gl.edges = mode == 0x1B01 /* GL_LINE */;
  },

  // GL_LINES, GL_LINE_STRIP, GL_TRIANGLES and GL_QUADS; the vertices of any other primitive
  // are left out.
  glBegin__deps: ['$fixed_gl'],
  glBegin: function(mode) {
    var supported = mode == 1 || mode == 3 || mode == 4 || mode == 7;
    var kind = (mode < 4 || fixed_gl.edges) && fixed_gl.line_width <= 1 ? 1 : 4;
    if (supported && kind != fixed_gl.kind) {
      fixed_gl.flush();
      fixed_gl.kind = kind;
    }
    fixed_gl.primitive = supported ? mode : -1;
    fixed_gl.given = 0;
  },

  glEnd__deps: ['$fixed_gl'],
  glEnd: function() {
    fixed_gl.primitive = -1;
  },

  glVertex2f__deps: ['glVertex3f'],
  glVertex2f: function(x, y) {
    _glVertex3f(x, y, 0);
  },

  // The vertex in clip space, then the primitive's triangles or lines once it is complete: a
  // line strip makes a line of each vertex after the first with the one before it, a quad the
  // two triangles that share its last vertex, or drawn as edges, a line for each side.
  glVertex3f__deps: ['$fixed_gl'],
  glVertex3f: function(x, y, z) {
    var mode = fixed_gl.primitive;
    if (mode < 0) return;
    if (fixed_gl.product_stale) {
      var top = function(stack) { return stack[stack.length - 1]; };
      fixed_gl.product = fixed_gl.times(top(fixed_gl.stacks[1]), top(fixed_gl.stacks[0]));
      fixed_gl.product_stale = false;
    }
    var m = fixed_gl.product;
    var size = mode == 7 ? 4 : mode == 4 ? 3 : 2;
    var i = mode == 3 ? Math.min(fixed_gl.given, 1) : fixed_gl.given % size;
    if (mode == 3 && i == 1 && fixed_gl.given > 1) fixed_gl.corners[0] = fixed_gl.corners[1];
    fixed_gl.corners[i] = {
      position: [0, 1, 2, 3].map(function(row) {
        return m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
      }),
      colour: fixed_gl.lit ? fixed_gl.emission : fixed_gl.colour,
    };
    fixed_gl.given++;
    if (i != size - 1) return;
    if (size > 2 && fixed_gl.edges) {
      var polygon = fixed_gl.corners;
      for (var side = 0; side < size; side++) {
        fixed_gl.corners = [polygon[side], polygon[(side + 1) % size]];
        fixed_gl.line();
      }
      fixed_gl.corners = polygon;
      return;
    }
    if (size == 2) return fixed_gl.line();
    var order = mode == 7 ? [0, 1, 3, 1, 2, 3] : mode == 4 ? [0, 1, 2] : [0, 1];
    order.forEach(function(corner) { fixed_gl.emit(corner, size - 1); });
  },

  // The depth test, on for the scene and off for what is drawn over it, and lighting, for the
  // goal's edges in one colour: the capabilities that the viewer uses.
  glEnable__deps: ['$fixed_gl'],
  glEnable: function(cap) {
    if (cap == 0x0B50 /* GL_LIGHTING */) fixed_gl.lit = true;
    if (cap != 0x0B71 /* GL_DEPTH_TEST */) return;
    fixed_gl.flush();
    GLctx.enable(cap);
  },

  glDisable__deps: ['$fixed_gl'],
  glDisable: function(cap) {
    if (cap == 0x0B50 /* GL_LIGHTING */) fixed_gl.lit = false;
    if (cap != 0x0B71 /* GL_DEPTH_TEST */) return;
    fixed_gl.flush();
    GLctx.disable(cap);
  },

  glDepthFunc__deps: ['$fixed_gl'],
  glDepthFunc: function(func) {
    fixed_gl.flush();
    GLctx.depthFunc(func);
  },

  glViewport__deps: ['$fixed_gl'],
  glViewport: function(x, y, width, height) {
    fixed_gl.flush();
    fixed_gl.viewport = [x, y, width, height];
    GLctx.viewport(x, y, width, height);
  },

  glLineWidth__deps: ['$fixed_gl'],
  glLineWidth: function(width) {
    fixed_gl.line_width = width;
  },

  // GL_MODELVIEW_MATRIX and GL_PROJECTION_MATRIX, the current matrix of each stack.
  glGetFloatv__deps: ['$fixed_gl'],
  glGetFloatv: function(name, data) {
    if (name != 0x0BA6 && name != 0x0BA7) return;
    var stack = fixed_gl.stacks[name - 0x0BA6];
    HEAPF32.set(stack[stack.length - 1], data >> 2);
  },

  // GL_VIEWPORT.
  glGetIntegerv__deps: ['$fixed_gl'],
  glGetIntegerv: function(name, data) {
    if (name == 0x0BA2) HEAP32.set(fixed_gl.viewport, data >> 2);
  },

  glClearColor__deps: ['$GLctx'],
  glClearColor: function(red, green, blue, alpha) {
    GLctx.clearColor(red, green, blue, alpha);
  },

  glClear__deps: ['$fixed_gl'],
  glClear: function(mask) {
    fixed_gl.flush();
    GLctx.clear(mask);
  },

  // The batch waits for the swap: the browser shows the canvas only once the frame's task ends.
  glFlush__deps: [],
  glFlush: function() {},
};

mergeInto(LibraryManager.library, fixed_function_gl);
