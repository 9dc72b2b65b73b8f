// A long pseudo-random key stream through the keyboard callback and the frame loop, with the
// world and the frame checked after every key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

#include "key_stream.h"
#include "recorded_gl.h"
#include "shell/keyboard.h"
#include "world/world.h"

namespace {

// The stream's length: OSTREL_SOAK_KEYS when set (script/test sets a million), otherwise one
// that takes a few seconds without optimisation and still passes through hundreds of scene
// builds.
long soak_key_count() {
    const char* text = std::getenv("OSTREL_SOAK_KEYS");
    if (text == nullptr || *text == '\0') return 30000;
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    return *end == '\0' && count > 0 ? count : -1;
}

// Every byte but the quit key, which would end the process. The keys of the Binding table come
// often, and the five that reshape the world most come most often, so that a stream passes
// through many cycles of scene builds, selections, moves, swaps and compositions.
const std::string reshaping_keys = "`nscv";
const int reshaping_weight = 30, bound_weight = 12, other_byte_weight = 1;

class KeyPicker {
public:
    explicit KeyPicker(unsigned seed) : random(seed) {
        int total = 0;
        for (int byte = 0; byte < 256; ++byte) {
            total += weight_of(static_cast<unsigned char>(byte));
            upper.push_back(total);
        }
    }
    unsigned char next() {
        const int r = static_cast<int>(random() % static_cast<unsigned>(upper.back()));
        return static_cast<unsigned char>(std::upper_bound(upper.begin(), upper.end(), r) -
                                          upper.begin());
    }

private:
    static int weight_of(unsigned char byte) {
        const Binding* binding = binding_of(byte);
        if (binding == nullptr) return other_byte_weight;
        if (std::string(binding->words) == "quit") return 0;
        if (reshaping_keys.find(static_cast<char>(byte)) != std::string::npos) {
            return reshaping_weight;
        }
        return bound_weight;
    }
    std::mt19937 random;
    std::vector<int> upper;  // cumulative weights, by byte
};

class QuietStandardOutput {
public:
    QuietStandardOutput() : saved(std::cout.rdbuf(&discard)) {}
    ~QuietStandardOutput() { std::cout.rdbuf(saved); }

private:
    key_stream::Discard discard;
    std::streambuf* saved;
};

// How often the stream reached the states worth reaching, so a weak stream shows.
struct Cycles {
    long scenes = 0, swaps = 0, compositions = 0, hung_moves = 0;
};

// The keys that move or turn the selected pin, by their words.
bool moves_a_pin(unsigned char key) {
    const Binding* binding = binding_of(key);
    return binding != nullptr &&
           std::string(binding->words).find("the selected pin") != std::string::npos;
}

std::string recent(const std::vector<unsigned char>& keys) {
    std::ostringstream out;
    const size_t from = keys.size() > 40 ? keys.size() - 40 : 0;
    for (size_t i = from; i < keys.size(); ++i) out << int(keys[i]) << ' ';
    return out.str();
}

TEST(KeyStreamSoak, ALongKeyStreamKeepsTheWorldAndEveryFrameSound) {
    const long key_count = soak_key_count();
    ASSERT_GT(key_count, 0) << "OSTREL_SOAK_KEYS is not a count of keys: "
                            << std::getenv("OSTREL_SOAK_KEYS");
    const unsigned seed = 20261222;
    KeyPicker picker(seed);
    Cycles cycles;
    std::vector<unsigned char> keys;
    {
        QuietStandardOutput quiet;
        key_stream::start_over();
        for (long i = 0; i < key_count; ++i) {
            const unsigned char key = picker.next();
            keys.push_back(key);
            const int pins_before = number_of_pins;
            const bool hung_selection = number_of_selected == 1 && cur_selected >= number_of_pins;
            const std::string fault = key_stream::press(key);
            ASSERT_EQ(fault, "") << "key " << i << " (byte " << int(key) << ") of seed " << seed
                                 << "; the keys up to it: " << recent(keys);
            if (key == '`') ++cycles.scenes;
            if (key == 's' && pins_before == 2) ++cycles.swaps;
            if (key == 'c' && number_of_pins < pins_before) ++cycles.compositions;
            if (hung_selection && moves_a_pin(key)) ++cycles.hung_moves;
        }
    }
    std::cout << key_count << " keys: " << cycles.scenes << " scene builds, " << cycles.swaps
              << " swaps, " << cycles.compositions << " compositions, " << cycles.hung_moves
              << " moves of a hung pin\n";
    EXPECT_GT(cycles.scenes, key_count / 100);
    EXPECT_GT(cycles.swaps, key_count / 100);
    EXPECT_GT(cycles.compositions, key_count / 100);
    EXPECT_GT(cycles.hung_moves, key_count / 1000);
    key_stream::start_over();
    recorded_gl::reset();
}

}  // namespace
