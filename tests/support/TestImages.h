#pragma once

#include <cstdint>
#include <vector>

namespace support {

// A PNG of the size, every pixel the given RGBA, written at test time with
// libpng's simplified writer so that no binary image is committed.
std::vector<std::uint8_t> makePng(
    int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

} // namespace support
