// The recording stand-in refuses what a real GL would flag as a stack fault, so a drawing fault
// fails the test that meets it instead of passing unnoticed.
#include "recorded_gl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(RecordedGl, MatrixStacksFailOnUnderflowAndOverflowAtGlsLeastDepths) {
    struct Case {
        GLenum mode;
        int depth;  // the least depth that every GL offers
    };
    for (const Case& c : {Case{GL_MODELVIEW, 32}, Case{GL_PROJECTION, 2}}) {
        SCOPED_TRACE(c.mode == GL_MODELVIEW ? "model-view" : "projection");
        recorded_gl::reset();
        glMatrixMode(c.mode);
        EXPECT_THROW(glPopMatrix(), std::logic_error);
        for (int depth = 1; depth < c.depth; ++depth) glPushMatrix();
        EXPECT_THROW(glPushMatrix(), std::logic_error);
        for (int depth = 1; depth < c.depth; ++depth) glPopMatrix();
        EXPECT_THROW(glPopMatrix(), std::logic_error);
    }
    recorded_gl::reset();
}

}  // namespace
