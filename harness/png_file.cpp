// PNG output through libpng.
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

// Writes a picture as an 8-bit RGB PNG by copying its pixels into a buffer that libpng reads row
// by row. Failures to open the file, to start libpng or to write all surface as
// std::runtime_error, and the file is closed on every path by its owner.
void save_png(const Picture& picture, const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) throw std::runtime_error("cannot open " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Either creation may have failed; libpng accepts a null png here.
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    const int width = picture.width(), height = picture.height();
    // Both buffers exist before setjmp, so a long jump skips no destructor of theirs.
    std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        png_bytep row = rgb.data() + static_cast<size_t>(y) * width * 3;
        rows[y] = row;
        for (int x = 0; x < width; ++x) {
            const Colour c = picture.at(x, y);
            row[x * 3] = static_cast<png_byte>(c.red);
            row[x * 3 + 1] = static_cast<png_byte>(c.green);
            row[x * 3 + 2] = static_cast<png_byte>(c.blue);
        }
    }
    // libpng reports its errors by a long jump back here.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    // Only the row pointers are handed over, so rgb and rows must last until png_write_png
    // returns.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
}
