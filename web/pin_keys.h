// Pin keys applied to a pin's six numbers rather than to the selected pin: what the page asks
// of the program to learn where keys would take a pin, without changing the world.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A pin's position and angles, in the order x, y, z, pitch, yaw, roll.
using PinNumbers = std::array<float, 6>;

class Pin;

// A pin's six numbers.
PinNumbers numbers_of(const Pin& pin);

// `numbers` after the pin keys `keys`, each stepping them as its command steps the selected
// pin, with the same float arithmetic. Returns the place in `keys` of the first key that is not
// a pin key, and leaves `numbers` as they were, or keys.size() when every key is one.
std::size_t apply_pin_keys(std::string_view keys, PinNumbers& numbers);
