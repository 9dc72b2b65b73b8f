/* Draws every character with the web page's stroke font (web/stroke_font.c, from the tables
 * that the build made) and as freeglut draws its own font data, on a GL that writes down each
 * call, and prints the first call in which the two differ, if any. Floats are compared bit for
 * bit: the page's picture must equal the native one. */
#include <GL/freeglut.h>
#include <stdio.h>
#include <string.h>

/* freeglut's font structures, from its internal header, which the font data would include. */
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

/* The calls of one character: a name and up to two floats each. */
typedef struct {
    char name;
    GLfloat a, b;
} Call;
static Call calls[4096];
static int count;

static void note(char name, GLfloat a, GLfloat b) {
    if (count < (int)(sizeof calls / sizeof calls[0])) calls[count] = (Call){name, a, b};
    ++count;
}
void glBegin(GLenum mode) { note('B', (GLfloat)mode, 0); }
void glEnd(void) { note('E', 0, 0); }
void glVertex2f(GLfloat x, GLfloat y) { note('V', x, y); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { note('T', x, y + z); }

/* As freeglut's glutStrokeCharacter draws a character of its data. */
static void freeglut_character(int character) {
    if (character < 0 || character >= fgStrokeRoman.Quantity) return;
    const SFG_StrokeChar* glyph = fgStrokeRoman.Characters[character];
    if (glyph == NULL) return;
    for (int i = 0; i < glyph->Number; ++i) {
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < glyph->Strips[i].Number; ++j) {
            glVertex2f(glyph->Strips[i].Vertices[j].X, glyph->Strips[i].Vertices[j].Y);
        }
        glEnd();
    }
    glTranslatef(glyph->Right, 0, 0);
}

static Call expected[4096];

int main(void) {
    int vertices = 0;
    for (int character = -1; character <= 256; ++character) {
        count = 0;
        freeglut_character(character);
        int expected_count = count;
        memcpy(expected, calls, sizeof calls);
        count = 0;
        glutStrokeCharacter(GLUT_STROKE_ROMAN, character);
        for (int i = 0; i < expected_count && i < count; ++i) {
            if (calls[i].name != expected[i].name ||
                memcmp(&calls[i].a, &expected[i].a, sizeof(GLfloat)) != 0 ||
                memcmp(&calls[i].b, &expected[i].b, sizeof(GLfloat)) != 0) {
                printf("character %d, call %d: %c %.9g %.9g, not %c %.9g %.9g\n", character, i,
                       calls[i].name, calls[i].a, calls[i].b, expected[i].name, expected[i].a,
                       expected[i].b);
                return 1;
            }
            vertices += calls[i].name == 'V';
        }
        if (count != expected_count) {
            printf("character %d: %d calls, not %d\n", character, count, expected_count);
            return 1;
        }
    }
    /* Another font draws nothing. */
    count = 0;
    glutStrokeCharacter(&count, 'A');
    if (count != 0) {
        printf("another font drew %d calls\n", count);
        return 1;
    }
    printf("%d vertices the same\n", vertices);
    return 0;
}
