// Pin construction and the one placement transform shared by every caller that draws a pin.
#include "scene/pin.h"

#include "scene/gl.h"

Pin::Pin(float x, float y, float z, Gel* gel) : Pin(x, y, z, 0, 0, 0, gel) {}

Pin::Pin(float x, float y, float z, float pitch, float yaw, float roll, Gel* gel)
    : x(x), y(y), z(z), pitch(pitch), yaw(yaw), roll(roll), gel(gel) {}

void place_at(const Pin& pin) {
    glTranslatef(pin.get_x(), pin.get_y(), pin.get_z());
    glRotatef(pin.get_roll(), 1, 0, 0);
    glRotatef(pin.get_pitch(), 0, 1, 0);
    glRotatef(pin.get_yaw(), 0, 0, 1);
}
