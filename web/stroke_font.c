/* GLUT's stroke font, which emscripten's GLUT lacks (glutStrokeCharacter and GLUT_STROKE_ROMAN
 * are a link error there): freeglut's own Roman font data, drawn as freeglut draws it. */
#include <GL/freeglut.h>

/* The font data includes freeglut's internal header, most of which is freeglut's platform code:
 * its guard keeps that out, and the four font structures it would bring are these. */
#define FREEGLUT_INTERNAL_H

typedef struct {
    GLfloat X, Y;
} SFG_StrokeVertex;

typedef struct {
    int Number;
    const SFG_StrokeVertex* Vertices;
} SFG_StrokeStrip;

typedef struct {
    GLfloat Right;
    int Number;
    const SFG_StrokeStrip* Strips;
} SFG_StrokeChar;

typedef struct {
    char* Name;
    int Quantity;
    GLfloat Height;
    const SFG_StrokeChar** Characters;
} SFG_StrokeFont;

#include "fg_stroke_roman.c"

/* GLUT_STROKE_ROMAN is this variable's address. */
void* glutStrokeRoman;

/* Each strip of the character as a line strip, then a move to where the next one starts. */
void glutStrokeCharacter(void* font, int character) {
    if (font != &glutStrokeRoman || character < 0 || character >= fgStrokeRoman.Quantity) return;
    const SFG_StrokeChar* glyph = fgStrokeRoman.Characters[character];
    if (glyph == NULL) return;
    for (int i = 0; i < glyph->Number; ++i) {
        const SFG_StrokeStrip* strip = &glyph->Strips[i];
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < strip->Number; ++j) {
            glVertex2f(strip->Vertices[j].X, strip->Vertices[j].Y);
        }
        glEnd();
    }
    glTranslatef(glyph->Right, 0, 0);
}
