#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A PNG of the size, every pixel the given RGBA, written at test time with
// libpng's simplified writer so that no binary image is committed.
std::vector<std::uint8_t> makePng(
    int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// A downloaded sheet of one frame of the size: name + ".plist" and name +
// ".png" below dir (directories made as needed).
void writeFrameSheet(const std::string& dir, const std::string& name, const std::string& frame, int width, int height);

} // namespace support
