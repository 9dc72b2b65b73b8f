// The real program as a desktop sees it: its window's class hint and icon, --help and --version
// without a display, lines that reach a pipe or a file at once, and under a window manager its
// window's size hints, title and place, and a start iconic.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#if defined(OSTREL_ICON_DIR)
#include <png.h>
#endif

#include "child_process.h"
#include "needs_display.h"
#include "private_x_server.h"
#include "scene_zero.h"
#include "skip_unless_installed.h"
#include "viewer.h"
#include "window_grab.h"

// After GoogleTest, whose names Xlib's macros (None, Bool) would take.
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

// A window's property, item by item: bytes for a text, 32-bit values for cardinals and windows;
// its type goes to `type` when given.
std::vector<unsigned long> property(Display* display, Window window, const char* name,
                                    Atom* type_found = nullptr) {
    const Atom atom = XInternAtom(display, name, False);
    Atom type = None;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, atom, 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands each 32-bit value over in a long, sign-extended.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i) items.push_back(longs[i] & 0xffffffff);
        } else if (format == 8) {
            items.assign(data, data + count);
        }
    }
    if (data != nullptr) XFree(data);
    if (type_found != nullptr) *type_found = type;
    return items;
}

// The value of `key` in the menu entry that this build made.
std::string desktop_entry_value(const std::string& key) {
    std::ifstream entry(OSTREL_DESKTOP_ENTRY);
    std::string line;
    while (std::getline(entry, line)) {
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return {};
}

#if defined(OSTREL_ICON_DIR)
// The pixels of the PNG that the build rendered at this size, as 0xAARRGGBB values row by row,
// read by libpng.
std::vector<unsigned long> icon_png(unsigned long size) {
    const std::string path = OSTREL_ICON_DIR "/ostrel-" + std::to_string(size) + ".png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<png_byte> bytes;
    if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
        image.format = PNG_FORMAT_ARGB;
        bytes.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) bytes.clear();
    }
    EXPECT_FALSE(bytes.empty()) << "cannot read " << path;
    std::vector<unsigned long> pixels;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        pixels.push_back(static_cast<unsigned long>(bytes[i]) << 24 | bytes[i + 1] << 16 |
                         bytes[i + 2] << 8 | bytes[i + 3]);
    }
    return pixels;
}
#endif

// The tests that need the X server.
class Desktop : public NeedsDisplay {};

TEST_F(Desktop, TheWindowCarriesTheClassOfTheMenuEntryAndTheIcon) {
    Viewer viewer;
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    // WM_CLASS holds res_name and res_class, each ended by a null byte.
    const std::vector<unsigned long> bytes = property(display, viewer.window(), "WM_CLASS");
    const std::string hint(bytes.begin(), bytes.end());
    EXPECT_EQ(hint, std::string("ostrel\0Ostrel\0", 14));
    EXPECT_EQ(desktop_entry_value("StartupWMClass"), hint.substr(0, hint.find('\0')));
#ifndef OSTREL_WINDOW_ICON
    XCloseDisplay(display);
    GTEST_SKIP() << "this build left the window's icon out (rsvg-convert or ImageMagick missing)";
#endif

    // Each size is its width, its height and then its pixels as 0xAARRGGBB.
    const std::vector<unsigned long> icon = property(display, viewer.window(), "_NET_WM_ICON");
    std::vector<unsigned long> sizes;
    for (size_t at = 0; at + 2 <= icon.size();) {
        const unsigned long width = icon[at], height = icon[at + 1];
        ASSERT_EQ(width, height);
        ASSERT_LE(at + 2 + width * height, icon.size()) << "a size runs past the property's end";
        sizes.push_back(width);
        const auto first = icon.begin() + static_cast<long>(at + 2);
        const auto last = first + static_cast<long>(width * height);
        EXPECT_EQ(*first >> 24, 0u) << width << " px: the corner is not transparent";
        // The dark outline, and the light edge around it that shows on dark panels.
        auto shows = [&](auto test) {
            return std::any_of(first, last, [&](unsigned long argb) {
                const unsigned long r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff,
                                    b = argb & 0xff;
                return argb >> 24 >= 0x80 && test(r, g, b);
            });
        };
        EXPECT_TRUE(shows([](auto r, auto g, auto b) { return r < 64 && g < 64 && b < 64; }))
            << width << " px: no dark outline";
        EXPECT_TRUE(shows([](auto r, auto g, auto b) { return r > 224 && g > 224 && b > 224; }))
            << width << " px: no light edge";
#if defined(OSTREL_ICON_DIR)
        // Pixel for pixel the PNG of the same size, so no channel is packed out of its place.
        EXPECT_TRUE(std::vector<unsigned long>(first, last) == icon_png(width))
            << width << " px: not the pixels of the PNG of that size";
#endif
        at += 2 + width * height;
    }
    EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 32, 48}));
    XCloseDisplay(display);
}

TEST(CommandLine, HelpAndVersionAsTheFirstArgumentNeedNoDisplay) {
    struct Case {
        std::vector<std::string> arguments;
        const char* output;  // what standard output begins with; null: GLUT has the arguments
    };
    const char help[] = "Usage: ostrel [--help | -h | --version | GLUT options]\n";
    const Case cases[] = {
        {{"--version"}, "ostrel 1.0.0\n"},
        {{"--help"}, help},
        {{"-h"}, help},
        {{"--help", "-iconic"}, help},
        {{"-iconic", "--help"}, nullptr},
        {{"--versions"}, nullptr},
    };
    const std::vector<std::string> environment = environment_with({"DISPLAY"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        Viewer viewer(c.arguments, &environment);
        const int status = viewer.wait_for_exit(Seconds(20));
        ASSERT_NE(status, -1) << "still running";
        if (c.output != nullptr) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(viewer.output().rfind(c.output, 0), 0u) << viewer.output();
            EXPECT_EQ(viewer.errors(), "");
        } else {
            EXPECT_NE(status, 0);
            EXPECT_NE(viewer.errors().find("failed to open display"), std::string::npos)
                << viewer.errors();
        }
    }
    // After the usage, what a newcomer looks for, in the order of other programs' help: what
    // the viewer is, what it does with GLUT's options, the keys, and last where to read more;
    // -h writes the same.
    Viewer long_help({"--help"}, &environment), short_help({"-h"}, &environment);
    ASSERT_EQ(long_help.wait_for_exit(Seconds(20)), 0);
    ASSERT_EQ(short_help.wait_for_exit(Seconds(20)), 0);
    const std::string& text = long_help.output();
    size_t at = 0;
    for (const char* part :
         {"\nOstrel, a small interactive 3-D scene viewer", "GLUT", "-display", "\n  n  ",
          "\n  q  quit\n", "\n\nMore in \"man ostrel\"", "README.md"}) {
        const size_t found = text.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << " is not after " << at << " in:\n" << text;
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(text.find('\n', at), text.size() - 1) << "the line on where to read more is not last";
    EXPECT_EQ(short_help.output(), text);
}

// Runs the binary with one argument and standard output on `out` (closed when -1); returns its
// exit status, -1 when a signal ended it, and puts what it wrote on standard error in `errors`.
int run_writing_to(int out, const char* argument, std::string& errors) {
    int error_pipe[2];
    if (pipe(error_pipe) != 0) return -2;
    const pid_t pid = fork();
    if (pid == 0) {
        if (out == -1) close(STDOUT_FILENO);
        if (out != -1) dup2(out, STDOUT_FILENO);
        dup2(error_pipe[1], STDERR_FILENO);
        execl(OSTREL_BINARY, OSTREL_BINARY, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(error_pipe[1]);
    char buffer[256];
    for (ssize_t n; (n = read(error_pipe[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, n);
    close(error_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, HelpOrVersionThatCannotBeWrittenIsAnError) {
    struct Output {
        const char* name;
        int (*open)();  // the descriptor for standard output, -1 for a closed one
        const char* cause;
    };
    const Output outputs[] = {
        {"a full disk", [] { return ::open("/dev/full", O_WRONLY); }, "No space left on device"},
        {"a closed standard output", [] { return -1; }, "Bad file descriptor"},
        {"a reader that has gone",
         [] {
             int ends[2];
             if (pipe(ends) != 0) return -2;
             close(ends[0]);
             return ends[1];
         },
         "Broken pipe"},
    };
    for (const Output& output : outputs) {
        for (const auto& [argument, what] :
             {std::pair{"--help", "the help"}, std::pair{"--version", "the version"}}) {
            SCOPED_TRACE(std::string(argument) + " to " + output.name);
            const int out = output.open();
            ASSERT_NE(out, -2);
            std::string errors;
            EXPECT_EQ(run_writing_to(out, argument, errors), 1);
            if (out >= 0) close(out);
            EXPECT_EQ(errors,
                      std::string("ostrel: cannot write ") + what + ": " + output.cause + "\n");
        }
    }
}

// Sends unassigned keys, then the grave accent, and waits for scene 1: by then every key before
// it has been handled.
void send_lines_and_wait(Viewer& viewer) {
    viewer.key("Q");
    viewer.key("space");
    viewer.key("grave");
    const Picture picture = viewer.wait_for([](const Picture& p) {
        return p.width() == 700 && p.mismatch({350, 350, 700, 700}, red).empty();
    });
    ASSERT_EQ(picture.mismatch({350, 350, 700, 700}, red), "") << "scene 1 did not come";
}

const char lines[] = "the key stroke is: Q\nthe key stroke is:  \n";

TEST_F(Desktop, LinesReachAPipeWhileTheViewerRuns) {
    Viewer viewer;  // its standard output is a pipe
    ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
    send_lines_and_wait(viewer);
    EXPECT_EQ(viewer.wait_for_output([](const std::string& out) { return out == lines; }), lines);
    EXPECT_TRUE(viewer.running());
}

// A file made in the tests' temporary folder, removed however the test ends.
struct TemporaryFile {
    TemporaryFile() {
        std::string pattern = testing::TempDir() + "ostrel-lines-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            path = pattern;
        }
    }
    ~TemporaryFile() {
        if (!path.empty()) std::remove(path.c_str());
    }
    std::string path;
};

TEST_F(Desktop, LinesWrittenToAFileSurviveASigterm) {
    const TemporaryFile file;
    ASSERT_NE(file.path, "") << "cannot make a file in " << testing::TempDir();
    {
        const std::vector<std::string> environment =
            environment_with({"OSTREL_LINES=" + file.path});
        Viewer viewer({}, &environment, {}, {"sh", "-c", "exec \"$0\" >\"$OSTREL_LINES\""});
        ASSERT_TRUE(viewer.wait_for_window()) << viewer.errors();
        send_lines_and_wait(viewer);
        kill(viewer.process_id(), SIGTERM);
        ASSERT_NE(viewer.wait_for_exit(), -1);
        EXPECT_TRUE(viewer.signalled());
    }
    std::ifstream written_file(file.path);
    std::stringstream written;
    written << written_file.rdbuf();
    EXPECT_EQ(written.str(), lines);
}

// Waits, reading the X server's events as they come, until `done` holds.
bool wait_for_x(Display* display, const std::function<bool()>& done, Seconds limit = Seconds(20)) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (XPending(display) == 0) poll(&connection, 1, static_cast<int>(left.count()));
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    return true;
}

// A window manager from Debian, on the tests' X server for one test.
class UnderOpenbox : public NeedsDisplay {
protected:
    void SetUp() override {
        NeedsDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        skip_unless_installed("openbox");
        if (IsSkipped()) return;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        // A request on the viewer's window while openbox is still settling it may fail: the
        // wait below then goes on, instead of Xlib's default handler ending the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        root = DefaultRootWindow(display);
        XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
        openbox = start_process({"openbox", "--sm-disable"}, {-1, STDOUT_FILENO, STDERR_FILENO});
        ASSERT_NE(openbox, -1);
        // Openbox names itself on the root window early in its start, and manages windows only
        // once it has loaded its theme, which takes long on a loaded machine: a window of the
        // test's own, managed, tells that it has started.
        const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, probe, PropertyChangeMask);
        XMapWindow(display, probe);
        const bool managed = wait_for_x(
            display, [&] { return !property(display, probe, "WM_STATE").empty(); }, Seconds(120));
        XDestroyWindow(display, probe);
        XSync(display, False);
        ASSERT_TRUE(managed) << "openbox did not start";
    }

    void TearDown() override {
        if (openbox > 0) {
            kill(openbox, SIGTERM);
            waitpid(openbox, nullptr, 0);
        }
        // Openbox leaves the root's properties naming its windows, which are gone. Whoever
        // starts next on this server must not take a window manager to be there: GLUT looks
        // at the window named and ends on the X error.
        if (display != nullptr) {
            for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"}) {
                XDeleteProperty(display, root, XInternAtom(display, name, False));
            }
            XSync(display, False);
        }
        if (display != nullptr) XCloseDisplay(display);
    }

    // The window that openbox manages for the viewer, or 0.
    Window managed_viewer() {
        for (const unsigned long window : property(display, root, "_NET_CLIENT_LIST")) {
            char* name = nullptr;
            const bool ours = XFetchName(display, window, &name) != 0 && name != nullptr &&
                              std::strcmp(name, "Ostrel") == 0;
            if (name != nullptr) XFree(name);
            if (ours) return window;
        }
        return 0;
    }

    // ICCCM's states of a top-level window.
    static constexpr long normal_state = 1, iconic_state = 3;

    long wm_state(Window window) {
        const std::vector<unsigned long> state = property(display, window, "WM_STATE");
        return state.empty() ? -1 : static_cast<long>(state[0]);
    }

    Display* display = nullptr;
    Window root = 0;
    pid_t openbox = -1;
};

TEST_F(UnderOpenbox, TheWindowGivesItsRealSizeAndUtf8Title) {
    Viewer viewer;
    Window window = 0;
    ASSERT_TRUE(wait_for_x(display, [&] { return (window = managed_viewer()) != 0; }))
        << viewer.errors();
    XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);

    ASSERT_TRUE(wait_for_x(display, [&] {
        XWindowAttributes a;
        return XGetWindowAttributes(display, window, &a) && a.width == 700 && a.height == 700;
    }));

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display, window, &hints, &supplied));
    EXPECT_EQ(hints.flags & (USSize | PSize), PSize) << "the size is the program's";
    EXPECT_EQ(hints.width, 700);
    EXPECT_EQ(hints.height, 700);

    Atom type = None;
    const std::vector<unsigned long> name = property(display, window, "_NET_WM_NAME", &type);
    EXPECT_EQ(std::string(name.begin(), name.end()), "Ostrel");
    EXPECT_EQ(type, XInternAtom(display, "UTF8_STRING", False));
    EXPECT_TRUE(viewer.running()) << viewer.errors();
}

TEST_F(UnderOpenbox, AWindowStartedIconicShowsSceneZeroWhenRestored) {
    Viewer viewer({"-iconic"});
    Window window = 0;
    ASSERT_TRUE(wait_for_x(display, [&] { return (window = managed_viewer()) != 0; }))
        << viewer.errors();
    XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
    ASSERT_TRUE(wait_for_x(display, [&] { return wm_state(window) == iconic_state; }));

    // Restored as a taskbar does it.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager or taskbar
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    ASSERT_TRUE(wait_for_x(display, [&] {
        XWindowAttributes a;
        return wm_state(window) == normal_state && XGetWindowAttributes(display, window, &a) &&
               a.map_state == IsViewable && a.width == 700 && a.height == 700;
    }));

    // No key is sent: the picture must come by itself.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    WindowGrab grab(display, window, 700, 700);
    Picture picture = grab.grab();
    while (!(picture.width() == 700 && picture.mismatch({400, 400, 450, 450}, red).empty() &&
             same_colour(picture.at(697, 697), white)) &&
           Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        picture = grab.grab();
    }
    expect_scene_zero(picture);
    EXPECT_TRUE(viewer.running()) << viewer.errors();
}

struct Manager {
    const char* name;
    std::vector<std::string> command;
    bool centres;  // a new window on an empty screen; else it goes to the top left
};

struct Placement {
    Manager manager;
    const char* screen;
};

void PrintTo(const Placement& p, std::ostream* out) { *out << p.manager.name << "_" << p.screen; }

// The grown window under a window manager on an X server of the test's own, with a screen of
// the case's size.
class WindowPlace : public testing::TestWithParam<Placement> {};

TEST_P(WindowPlace, HasItsCornerAndTitleBarOnTheScreenCentredWhereTheManagerCentres) {
    const Placement& c = GetParam();
    for (const char* program : {"Xvfb", c.manager.command[0].c_str()}) {
        skip_unless_installed(program);
        if (IsSkipped()) return;
    }
    const XServer server(c.screen);
    ASSERT_EQ(server.failure, "");
    const std::vector<std::string> environment = environment_with({"DISPLAY=" + server.display()});
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    const pid_t manager =
        start_process(c.manager.command, {-1, STDOUT_FILENO, STDERR_FILENO}, &environment);
    ASSERT_NE(manager, -1);
    // A window of the test's own, managed, tells that the manager has started.
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    XMapWindow(display, probe);
    ASSERT_TRUE(wait_for_x(
        display, [&] { return !property(display, probe, "WM_STATE").empty(); }, Seconds(120)))
        << c.manager.name << " did not start";
    XDestroyWindow(display, probe);

    Viewer viewer({}, &environment);
    Window window = 0;
    auto find_viewer = [&] {
        for (const unsigned long listed : property(display, root, "_NET_CLIENT_LIST")) {
            char* name = nullptr;
            if (XFetchName(display, listed, &name) != 0 && name != nullptr &&
                std::strcmp(name, "Ostrel") == 0) {
                window = listed;
            }
            if (name != nullptr) XFree(name);
        }
        return window != 0;
    };
    ASSERT_TRUE(wait_for_x(display, find_viewer)) << viewer.errors();
    XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);

    // The frame, from the window's place and the manager's frame widths, and the screen's free
    // part, without the manager's panels.
    const int screen_width = DisplayWidth(display, 0), screen_height = DisplayHeight(display, 0);
    struct {
        int x, y, width, height;
    } frame{}, area{0, 0, screen_width, screen_height};
    std::string seen = "not grown to 700 x 700";
    auto placed = [&] {
        XWindowAttributes a;
        int x = 0, y = 0;
        Window child;
        const std::vector<unsigned long> widths = property(display, window, "_NET_FRAME_EXTENTS");
        if (!XGetWindowAttributes(display, window, &a) || a.width != 700 || a.height != 700 ||
            widths.size() != 4 ||
            !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) {
            return false;
        }
        const int left = int(widths[0]), right = int(widths[1]), top = int(widths[2]),
                  bottom = int(widths[3]);
        frame = {x - left, y - top, 700 + left + right, 700 + top + bottom};
        const std::vector<unsigned long> work = property(display, root, "_NET_WORKAREA");
        if (work.size() >= 4) {
            area = {int(work[0]), int(work[1]), int(work[2]), int(work[3])};
        }
        seen = "the window at (" + std::to_string(x) + ", " + std::to_string(y) +
               "), its frame at (" + std::to_string(frame.x) + ", " + std::to_string(frame.y) +
               ") " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
               ", the free part at (" + std::to_string(area.x) + ", " + std::to_string(area.y) +
               ") " + std::to_string(area.width) + " x " + std::to_string(area.height);
        // Its corner on the screen, and where the screen can hold the frame, its title bar too.
        if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return false;
        if (frame.height <= screen_height && frame.y < 0) return false;
        if (frame.width <= screen_width && frame.x < 0) return false;
        // Each way, within the free part where that can hold it, centred there or at its
        // start; where it cannot, the frame from the start, or the window itself (icewm keeps
        // the window rather than its title bar on the screen).
        auto fits = [&](int at, int length, int from, int extent, int title) {
            if (length > extent) return at == from || at + title == from;
            const int before = at - from, after = from + extent - (at + length);
            if (before < 0 || after < 0) return false;
            return c.manager.centres ? std::abs(before - after) <= 1 : before == 0;
        };
        return fits(frame.x, frame.width, area.x, area.width, left) &&
               fits(frame.y, frame.height, area.y, area.height, top);
    };
    EXPECT_TRUE(wait_for_x(display, placed)) << seen;
    EXPECT_TRUE(viewer.running()) << viewer.errors();
    XCloseDisplay(display);
    kill(manager, SIGTERM);
    waitpid(manager, nullptr, 0);
}

// Openbox centres a new window, icewm puts it at the top left; a window that grows about its
// centre is moved by icewm to keep that centre, by openbox to keep its frame's centre.
const Manager openbox{"openbox", {"openbox", "--sm-disable"}, true};
const Manager icewm{"icewm", {"icewm"}, false};
INSTANTIATE_TEST_SUITE_P(Managers, WindowPlace,
                         testing::Values(Placement{openbox, "1280x720"},
                                         Placement{openbox, "1920x1080"},
                                         Placement{icewm, "1280x720"},
                                         Placement{icewm, "1920x1080"}),
                         testing::PrintToStringParamName());

}  // namespace
