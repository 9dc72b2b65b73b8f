/* GLUT's stroke font, which emscripten's GLUT lacks (glutStrokeCharacter and GLUT_STROKE_ROMAN
 * are a link error there): freeglut's own Roman font, drawn as freeglut draws it, from the
 * tables that the build makes of freeglut's font data (cmake/stroke_font.cmake). */
#include <GL/freeglut.h>

#include "stroke_font_tables.h"

/* GLUT_STROKE_ROMAN is this variable's address. */
void* glutStrokeRoman;

/* Each strip of the character as a line strip, then a move to where the next one starts. */
void glutStrokeCharacter(void* font, int character) {
    if (font != &glutStrokeRoman || character < first_character || character > last_character) {
        return;
    }
    int glyph = character - first_character;
    for (int strip = glyph_strips[glyph]; strip < glyph_strips[glyph + 1]; ++strip) {
        glBegin(GL_LINE_STRIP);
        for (int point = strip_points[strip]; point < strip_points[strip + 1]; ++point) {
            glVertex2f(x_values[point_x[point]], y_values[point_y[point]]);
        }
        glEnd();
    }
    glTranslatef(x_values[advances[glyph]], 0, 0);
}
