// Pin keys applied to a copy of a pin (pin_keys.h).
#include "web/pin_keys.h"

#include "scene/pin.h"
#include "shell/keyboard.h"
#include "world/commands.h"

namespace {

// The row of pin_steps that `key` runs, or null for a key that is no pin key.
const PinStep* step_of(char key) {
    const Binding* binding = binding_of(static_cast<unsigned char>(key));
    if (binding == nullptr) return nullptr;
    for (const PinStep& step : pin_steps) {
        if (step.command == binding->command) return &step;
    }
    return nullptr;
}

}  // namespace

std::size_t apply_pin_keys(std::string_view keys, PinNumbers& numbers) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (step_of(keys[i]) == nullptr) return i;
    }
    auto [x, y, z, pitch, yaw, roll] = numbers;
    Pin pin(x, y, z, pitch, yaw, roll, nullptr);
    for (char key : keys) apply_step(*step_of(key), pin);
    numbers = numbers_of(pin);
    return keys.size();
}

PinNumbers numbers_of(const Pin& pin) {
    return {pin.get_x(), pin.get_y(), pin.get_z(), pin.get_pitch(), pin.get_yaw(), pin.get_roll()};
}
