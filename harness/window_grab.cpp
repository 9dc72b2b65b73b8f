// Window grabs through the MIT-SHM extension, and the conversion of X images to pictures.
#include "window_grab.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstring>

namespace {

// Counts the zero bits below the mask's lowest set bit: 0xff00 gives 8. A zero mask gives 0, since
// without that test the loop would never end.
int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Looks at the byte of a 16-bit 1 at the lowest address, which is 1 only where the low byte comes
// first.
bool host_is_lsb_first() {
    const std::uint16_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

}  // namespace

Picture picture_of(const XImage& image) {
    // With masks 0xff0000, 0xff00 and 0xff the shifts are 16, 8 and 0, so pixel 0x336699 yields
    // the bytes 0x33, 0x66, 0x99; the casts below drop the higher bits.
    const int red = shift_of(image.red_mask), green = shift_of(image.green_mask),
              blue = shift_of(image.blue_mask);
    // The usual 24-bit visual keeps each pixel in a 32-bit word in the host's own order: read
    // it straight. Any other layout goes through XGetPixel.
    const bool words =
        image.bits_per_pixel == 32 && (image.byte_order == LSBFirst) == host_is_lsb_first();
    std::vector<unsigned char> rgb(static_cast<size_t>(image.width) * image.height * 3);
    unsigned char* out = rgb.data();
    for (int y = 0; y < image.height; ++y) {
        // Rows start bytes_per_line apart, which may be more than the pixels fill.
        const char* row = image.data + static_cast<size_t>(y) * image.bytes_per_line;
        for (int x = 0; x < image.width; ++x) {
            unsigned long pixel;
            if (words) {
                std::uint32_t word;
                std::memcpy(&word, row + 4 * x, 4);
                pixel = word;
            } else {
                pixel = XGetPixel(const_cast<XImage*>(&image), x, y);
            }
            *out++ = static_cast<unsigned char>(pixel >> red);
            *out++ = static_cast<unsigned char>(pixel >> green);
            *out++ = static_cast<unsigned char>(pixel >> blue);
        }
    }
    return Picture(image.width, image.height, std::move(rgb));
}

// Each early return leaves `shared` null, which sends grab() to XGetImage.
WindowGrab::WindowGrab(Display* display, Window window, int width, int height)
    : display(display), window(window), w(width), h(height) {
    if (!XShmQueryExtension(display)) return;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a)) return;
    // Only the image header is made here; its bytes_per_line then sizes the segment.
    shared = XShmCreateImage(display, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr,
                             &segment, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (shared == nullptr) return;
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(shared->bytes_per_line) * h, IPC_CREAT | 0600);
    void* memory = segment.shmid < 0 ? nullptr : shmat(segment.shmid, nullptr, 0);
    if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
        // A segment outlives the process unless removed, so one that could not be attached is
        // removed here.
        if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(shared);
        shared = nullptr;
        return;
    }
    segment.shmaddr = shared->data = static_cast<char*>(memory);
    segment.readOnly = False;
    XShmAttach(display, &segment);
    // The server must have handled the attach before the segment is marked for removal, or it may
    // find the id gone.
    XSync(display, False);
    // Marked for removal at once, so that it goes however this process ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
}

WindowGrab::~WindowGrab() {
    if (shared == nullptr) return;
    // The server lets go first. XDestroyImage frees only the header of a shared image, so shmdt
    // must release the pixels.
    XShmDetach(display, &segment);
    XSync(display, False);
    XDestroyImage(shared);
    shmdt(segment.shmaddr);
}

Picture WindowGrab::grab() {
    if (shared != nullptr && XShmGetImage(display, window, shared, 0, 0, AllPlanes)) {
        return picture_of(*shared);
    }
    // Reached without shared memory or when the shared grab fails; this image owns its pixels, and
    // XDestroyImage frees both.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    Picture picture = picture_of(*image);
    XDestroyImage(image);
    return picture;
}
