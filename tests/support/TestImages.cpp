#include "support/TestImages.h"

#include "engine/PngEncoder.h"

namespace support {

std::vector<std::uint8_t> makePng(
    int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return engine::PngEncoder::encodeRgba(pixels.data(), width, height);
}

} // namespace support
