// Pin keys applied to a copy of a pin's numbers, as the web page asks the program to.
#include "web/pin_keys.h"

#include <string>

#include "helpers.h"
#include "scene/pin.h"
#include "shell/keyboard.h"
#include "world/commands.h"

namespace {

// Every pin key, back and forth; "+++---" takes scene 1's unit box from z -0.3 through 1.2,
// where a float keeps fewer of its digits, so that it does not come back to -0.3.
TEST(PinKeys, StepACopyOfAPinsNumbersAsTheKeysStepTheSelectedPinBitForBit) {
    build_scene(1);
    select_next();
    const PinNumbers start = numbers_of(*selected);
    for (const std::string keys : {"+++---", "++--", "6464rRtTyY8282", "rrrrtyyyYY+-"}) {
        SCOPED_TRACE(keys);
        build_scene(1);
        select_next();
        PinNumbers copy = start;
        EXPECT_EQ(apply_pin_keys(keys, copy), keys.size());
        EXPECT_EQ(numbers_of(*selected), start) << "the world is left as it was";
        for (char key : keys) keyboard(static_cast<unsigned char>(key), 0, 0);
        EXPECT_EQ(copy, numbers_of(*selected));
    }
    PinNumbers there_and_back = start;
    apply_pin_keys("+++---", there_and_back);
    EXPECT_NE(there_and_back[2], start[2]);
}

TEST(PinKeys, AKeyThatIsNoPinKeyIsRefusedAtItsPlaceAndNothingIsStepped) {
    const struct {
        std::string keys;
        std::size_t refused;
    } cases[] = {
        {"n", 0},
        {"+q", 1},
        {"66c4", 2},
        {"N", 0},
        {"`", 0},
        {"v", 0},
        {"x", 0},
        {std::string("6\0"
                     "4",
                     3),
         1},
        {"6\xb6", 1},
        {"", 0},
    };
    for (const auto& [keys, refused] : cases) {
        SCOPED_TRACE(keys);
        PinNumbers numbers = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(apply_pin_keys(keys, numbers), refused);
        EXPECT_EQ(numbers, (PinNumbers{1, 2, 3, 4, 5, 6}));
    }
}

}  // namespace
