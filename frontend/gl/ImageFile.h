// Writing pictures to files: PNG (RGBA, 8 bits a channel, uncompressed deflate blocks, so no
// compression library is needed) and binary PPM (RGB, opacity dropped). Screenshots and test
// pictures go through here.
#pragma once

#include "frontend/gl/Canvas2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// The whole PNG file; empty for an empty picture.
std::vector<std::uint8_t> EncodePng(const Canvas2D& picture);
// True for a name ending in .png or .ppm (in any case): the formats written.
bool IsPictureFileName(const std::string& path);
// Writes .ppm files as PPM and .png files as PNG. False, with an error logged, when the picture
// is empty, the name has another ending, or the file cannot be written.
bool SavePicture(const Canvas2D& picture, const std::string& path);

} // namespace frontend
