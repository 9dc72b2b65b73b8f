// Drawing a label: one stroke character per byte, each advancing the matrix along +X.
#include "scene/text.h"

#include "scene/gl.h"

// Stroke-font units to scene units.
constexpr float text_scale = 0.005f;

Text::Text(const char* label) : label(label) {}

void Text::draw_self() {
    glScalef(text_scale, text_scale, text_scale);
    glColor3f(0, 0, 0);
    for (const char* c = label; *c != '\0'; ++c) {
        glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(*c));
    }
}
