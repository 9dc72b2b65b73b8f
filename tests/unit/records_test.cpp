// What the web page is told of the program (web/records.h), through a stand-in for the page's
// record writer that notes every value as a line "where: value", where is the path to it
// ("faces.0.name").
#include "web/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/window.h"
#include "web/record_writer.h"

namespace {

// One record or list that has begun and not yet ended. Its path is settled when it begins, and
// items is the index that the next value takes if it is a list.
struct Open {
    std::string path;
    bool list;
    int items;
};
// The records and lists still open, innermost last, so that an end closes the latest begin.
std::vector<Open> open;
std::vector<std::string> lines;

// Inside a list the name is ignored and the running index stands in for it, so each call uses up
// an index and must be made once for each value. The outermost record has the empty path, which
// keeps a leading dot off its fields: "faces", then "faces.0", then "faces.0.name".
std::string where(const char* name) {
    if (open.empty()) return "";
    Open& inner = open.back();
    const std::string field = inner.list ? std::to_string(inner.items++) : name;
    return inner.path.empty() ? field : inner.path + "." + field;
}

void note(const char* name, const std::string& value) {
    lines.push_back(where(name) + ": " + value);
}

// Both globals are cleared first, so a run starts at the outermost level. The lines come back as a
// copy, which a later run leaves alone.
std::vector<std::string> written(void (*write)()) {
    open.clear();
    lines.clear();
    write();
    return lines;
}

// The value written at `path`, or "none".
std::string value(const std::vector<std::string>& lines, const std::string& path) {
    for (const std::string& line : lines) {
        // The ": " is part of the match, so "faces.1" finds neither "faces.10" nor "faces.1.name".
        if (line.compare(0, path.size() + 2, path + ": ") == 0) return line.substr(path.size() + 2);
    }
    return "none";
}

// The path of the key map's object for `key`.
std::string key_path(const std::vector<std::string>& program, const std::string& key) {
    for (int i = 0; value(program, "keys." + std::to_string(i) + ".key") != "none"; ++i) {
        const std::string path = "keys." + std::to_string(i);
        // Texts are noted with their quotes, so the key is compared with quotes too.
        if (value(program, path + ".key") == "\"" + key + "\"") return path;
    }
    return "no key " + key;
}

// std::to_string gives six decimals, so 2.5 comes as "2.500000" and is cut to "2.5". The zeros go
// only as far back as the point, so 10 becomes "10." and then "10", not "1".
std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

extern "C" {
void record_begin(const char* name, int list) {
    // The path is taken before the push, while the parent is still the innermost, so a record in a
    // list takes its index from that list.
    const std::string path = where(name);
    open.push_back({path, list != 0, 0});
}
void record_end() { open.pop_back(); }
void record_number(const char* name, double value) { note(name, number(value)); }
void record_boolean(const char* name, int value) { note(name, value ? "true" : "false"); }
void record_text(const char* name, const char* value) {
    note(name, std::string("\"") + value + "\"");
}
}

namespace {

// As the box draws them, face by face.
TEST(Records, TheProgramNamesAndColoursEachFaceAsTheBoxDrawsIt) {
    const auto program = written(write_program);
    const char* const faces[][3] = {{"top", "green", "0 1 0"},       {"front", "red", "1 0 0"},
                                    {"bottom", "orange", "1 0.5 0"}, {"back", "yellow", "1 1 0"},
                                    {"left", "blue", "0 0 1"},       {"right", "magenta", "1 0 1"}};
    for (int i = 0; i < 6; ++i) {
        const std::string at = "faces." + std::to_string(i);
        const std::string colour = value(program, at + ".colour.0") + " " +
                                   value(program, at + ".colour.1") + " " +
                                   value(program, at + ".colour.2");
        EXPECT_EQ(
            value(program, at + ".name") + " " + value(program, at + ".colour_name") + " " + colour,
            std::string("\"") + faces[i][0] + "\" \"" + faces[i][1] + "\" " + faces[i][2])
            << "face " << i + 1;
    }
    // Six entries and no seventh: indices run without gaps, so a missing index 6 ends the list.
    EXPECT_EQ(value(program, "faces.6.name"), "none");
}

TEST(Records, TheProgramHasWordsForEveryProjectionAndNoMore) {
    const auto program = written(write_program);
    EXPECT_NE(value(program, "projections." + std::to_string(num_views - 1)), "none");
    EXPECT_EQ(value(program, "projections." + std::to_string(num_views)), "none");
}

// A pin key with the field it steps and by how much; any other key with neither.
TEST(Records, TheProgramsKeysGiveThePinKeysStepsOnly) {
    const auto program = written(write_program);
    const struct {
        const char *key, *field, *change;
    } keys[] = {{"r", "\"roll\"", "2.5"},
                {"-", "\"z\"", "-0.5"},
                {"n", "none", "none"},
                {"v", "none", "none"}};
    for (const auto& key : keys) {
        const std::string path = key_path(program, key.key);
        EXPECT_EQ(value(program, path + ".field") + " " + value(program, path + ".change"),
                  std::string(key.field) + " " + key.change)
            << "key " << key.key;
    }
}

}  // namespace
