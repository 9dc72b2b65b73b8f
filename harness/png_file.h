// Writing a captured picture as a PNG file, for the pictures in docs/.
#pragma once

#include <string>

#include "picture.h"

// Writes 8-bit RGB with no timestamp, so the same picture always gives the same bytes.
// Throws std::runtime_error when the file cannot be written.
void save_png(const Picture& picture, const std::string& path);
