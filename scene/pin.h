// Pin: where a gel stands, as a position and three angles in the frame it is drawn in.
#pragma once

class Gel;

class Pin {
public:
    Pin(float x, float y, float z, Gel* gel);
    // The angles come as pitch, yaw, roll; the placement applies them as roll, pitch, yaw.
    Pin(float x, float y, float z, float pitch, float yaw, float roll, Gel* gel);

    float get_x() const { return x; }
    float get_y() const { return y; }
    float get_z() const { return z; }
    float get_pitch() const { return pitch; }
    float get_yaw() const { return yaw; }
    float get_roll() const { return roll; }
    Gel* get_gel() const { return gel; }

    void set_x(float value) { x = value; }
    void set_y(float value) { y = value; }
    void set_z(float value) { z = value; }
    void set_pitch(float value) { pitch = value; }
    void set_yaw(float value) { yaw = value; }
    void set_roll(float value) { roll = value; }
    void set_gel(Gel* value) { gel = value; }

private:
    float x, y, z;
    float pitch;  // degrees about Y
    float yaw;    // degrees about Z
    float roll;   // degrees about X
    Gel* gel;     // not owned
};

// Every pinned gel, top-level or on a face, is placed by this one transform.
void place_at(const Pin& pin);

// The fields that place_at's calls apply, call by call in the order it makes them: the
// translation applies x, y and z along its frame's X, Y and Z, and each turn one angle.
inline constexpr const char* placement_fields[4][3] = {
    {"x", "y", "z"}, {"roll"}, {"pitch"}, {"yaw"}};
