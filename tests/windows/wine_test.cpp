// The Windows build, run under Wine, draws what the native viewer draws for the same keys, and
// ends as it does. script/test-windows unpacks the zip and names its ostrel.exe in
// OSTREL_WINDOWS_EXE; Wine's own settings (WINEPREFIX, WINEDEBUG) come from there too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "needs_display.h"
#include "viewer.h"

namespace {

// One step: keys sent in turn, of which only the last changes the picture.
using Step = std::vector<std::string>;

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Every picture compared is drawn by both programs after the same keys, the first one being
// the start-up picture.
const Sequence sequences[] = {
    {"StartUp", {}},
    {"FiveScenes", {{"grave"}, {"grave"}, {"grave"}, {"grave"}, {"grave"}}},
    {"ThreeProjections", {{"v"}, {"v"}, {"v"}, {"grave"}, {"v"}, {"v"}, {"v"}}},
    {"SelectTurnAndMove",
     {{"n", "plus"}, {"plus"}, {"r"}, {"t"}, {"y"}, {"8"}, {"6"}, {"p", "4"}, {"T"}, {"minus"}}},
    {"PassAndCompose", {{"s"}, {"n", "c"}, {"8"}, {"grave"}, {"n", "c"}, {"p", "4"}}},
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

std::string windows_exe() {
    const char* path = std::getenv("OSTREL_WINDOWS_EXE");
    return path != nullptr ? path : "";
}

Viewer start_under_wine() { return Viewer({}, nullptr, windows_exe(), {"wine"}); }

int differing_pixels(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Colour p = a.at(x, y), q = b.at(x, y);
            count += p.red != q.red || p.green != q.green || p.blue != q.blue;
        }
    }
    return count;
}

class UnderWine : public NeedsDisplay {
protected:
    void SetUp() override {
        NeedsDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_FALSE(windows_exe().empty()) << "OSTREL_WINDOWS_EXE names no ostrel.exe: run these "
                                               "tests through script/test-windows";
    }
};

class SameKeys : public UnderWine, public testing::WithParamInterface<Sequence> {};

// Under Wine the window first shows unmapped at GLUT's size and reaches 700 x 700 about a
// second later, and a fresh prefix makes the first start slower still.
const Seconds wine_start(60);

TEST_P(SameKeys, DrawTheNativePictures) {
    const Sequence& sequence = GetParam();
    std::vector<Picture> native;
    {
        Viewer viewer;
        ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
        native.push_back(viewer.capture());
        for (const Step& step : sequence.steps) {
            for (const std::string& key : step) viewer.key(key);
            native.push_back(viewer.wait_for_change(native.back()));
            ASSERT_FALSE(native.back() == native[native.size() - 2])
                << "no change after " << step.back();
        }
    }

    Viewer viewer = start_under_wine();
    ASSERT_TRUE(viewer.wait_for_window(wine_start)) << viewer.errors();
    // Wine names the process that owns a window in _NET_WM_PID, the native viewer does not: a
    // window owned by the process under Wine is known to be the Windows program's.
    ASSERT_EQ(viewer.window_owner(), viewer.process_id());
    for (size_t i = 0; i < native.size(); ++i) {
        if (i > 0) {
            for (const std::string& key : sequence.steps[i - 1]) viewer.key(key);
        }
        const Picture picture = viewer.wait_for_picture(native[i]);
        if (!(picture == native[i])) {
            const std::string stem = testing::TempDir() + "wine-" + std::to_string(i);
            native[i].save(stem + "-native.ppm");
            picture.save(stem + "-wine.ppm");
            ADD_FAILURE() << "picture " << i << " differs in "
                          << differing_pixels(picture, native[i]) << " pixels; both saved as "
                          << stem << "-*.ppm";
            return;
        }
    }
    EXPECT_TRUE(viewer.running());
}

INSTANTIATE_TEST_SUITE_P(UnderWine, SameKeys, testing::ValuesIn(sequences),
                         testing::PrintToStringParamName());

TEST_F(UnderWine, UnassignedKeysWriteTheirLinesAndQuitEndsWithStatusZero) {
    Viewer viewer = start_under_wine();
    ASSERT_TRUE(viewer.wait_for_window(wine_start)) << viewer.errors();
    for (const char* key : {"Q", "Escape", "space", "Left", "F1"}) viewer.key(key);
    const Picture before = viewer.capture();
    viewer.key("grave");  // still running after Escape, and every key before has been handled
    EXPECT_FALSE(viewer.wait_for_change(before) == before);
    viewer.key("q");
    EXPECT_EQ(viewer.wait_for_exit(), 0);
    EXPECT_FALSE(viewer.signalled());
    // Windows' text mode ends each line with CR LF.
    EXPECT_EQ(viewer.output(),
              "the key stroke is: Q\r\nthe key stroke is: \x1b\r\nthe key stroke is:  \r\n");
    // DISPLAY is set, for Wine: the exe does not hand it to freeglut, which would warn that it
    // is no device.
    EXPECT_EQ(viewer.errors(), "");
}

TEST_F(UnderWine, HelpNamesTheReadmeAndNoX11Option) {
    Viewer viewer({"--help"}, nullptr, windows_exe(), {"wine"});
    ASSERT_EQ(viewer.wait_for_exit(wine_start), 0) << viewer.errors();
    const std::string& text = viewer.output();
    // The usage first and where to read more last, as in the native help.
    EXPECT_EQ(text.rfind("Usage: ostrel [--help | -h | --version | GLUT options]\r\n", 0), 0u)
        << text;
    const size_t keys = text.find("\r\n  q  quit\r\n");
    ASSERT_NE(keys, std::string::npos) << text;
    const size_t more = text.find("\r\n\r\nMore in README.txt");
    ASSERT_NE(more, std::string::npos) << text;
    EXPECT_LT(keys, more) << text;
    EXPECT_EQ(text.find("\r\n", more + 4), text.size() - 2) << "not last:\n" << text;
    for (const char* linux_only : {"man ostrel", "-display"}) {
        EXPECT_EQ(text.find(linux_only), std::string::npos) << linux_only << " in:\n" << text;
    }
}

}  // namespace
