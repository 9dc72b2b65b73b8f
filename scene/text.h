// Text: a label in the stroke font, drawn black from its frame's origin along +X.
#pragma once

#include "scene/gel.h"

class Text : public Gel {
public:
    // The characters are the caller's, kept and read, never copied or freed.
    explicit Text(const char* label);

    void draw_self() override;
    const char* get_label() const { return label; }

private:
    const char* label;
};
