// Gel: the drawable that a pin places. The base draws nothing and carries no pins.
#pragma once

class Pin;

class Gel {
public:
    Gel() = default;
    virtual ~Gel() = default;

    // Draws in the frame the caller has pushed and placed; may leave that matrix changed.
    virtual void draw_self();
    virtual float get_height() const;
    virtual float get_width() const;
    virtual float get_depth() const;
    // Faces are numbered 1 to 6; a gel that cannot carry pins ignores the call.
    virtual void add_to_face(Pin* pin, int face);

private:
    // Nothing writes these; they start at 0 so a text on a face stands at the face's corner.
    float width = 0;
    float height = 0;
    float depth = 0;
};
