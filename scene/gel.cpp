// The do-nothing defaults that every kind of gel inherits.
#include "scene/gel.h"

void Gel::draw_self() {}

float Gel::get_height() const { return height; }

float Gel::get_width() const { return width; }

float Gel::get_depth() const { return depth; }

void Gel::add_to_face(Pin*, int) {}
