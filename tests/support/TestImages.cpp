/*
 * Generates image fixtures: single-colour PNGs, and sprite sheets made of a plist and its PNG. A
 * sheet holds one frame that covers the whole texture, so both files are built from the same width
 * and height.
 */
#include "support/TestImages.h"

#include "engine/PngEncoder.h"

#include <filesystem>
#include <fstream>

namespace support {

std::vector<std::uint8_t> makePng(
    int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    // Widening before the multiplication keeps the byte count, four per pixel, from overflowing
    // int.
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return engine::PngEncoder::encodeRgba(pixels.data(), width, height);
}

void writeFrameSheet(const std::string& dir, const std::string& name, const std::string& frame, int width, int height)
{
    // For 64 by 32 this gives {64,32}, used for the frame, its source and the texture.
    const std::string size = "{" + std::to_string(width) + "," + std::to_string(height) + "}";
    // The plist names its texture without folders: ui/icons gives icons.png. With no slash, npos +
    // 1 wraps to 0 and the whole name is kept.
    const std::string texture = name.substr(name.rfind('/') + 1) + ".png";
    // The strings are simply joined, so dir has to end with a slash.
    std::filesystem::create_directories(std::filesystem::path(dir + name).parent_path());
    std::ofstream(dir + name + ".plist", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>"
        << frame << "</key><dict><key>frame</key><string>{{0,0}," << size
        << "}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>"
        << size << "</string></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        << "<key>textureFileName</key><string>" << texture << "</string><key>size</key><string>" << size
        << "</string></dict></dict></plist>";
    const std::vector<std::uint8_t> png = makePng(width, height, 200, 100, 50, 255);
    std::ofstream(dir + name + ".png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
        static_cast<std::streamsize>(png.size()));
}

} // namespace support
