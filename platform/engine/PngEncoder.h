#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

// The one PNG encoder of the project: screenshots and golden pictures, the
// application package's pictures and the tests' fixtures. Header-only, so
// that the package's maker, a build tool that links no engine, shares it.
struct PngEncoder final {
    // 8-bit RGBA pixels, rows top to bottom, stride width × 4. Empty (and
    // `error` set) when the picture cannot be encoded.
    static std::vector<std::uint8_t> encodeRgba(
        const std::uint8_t* pixels, int width, int height, std::string* error = nullptr)
    {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> out;
        // The first call only measures; the second writes.
        png_alloc_size_t size = 0;
        if (width > 0 && height > 0 && pixels
            && png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
            out.resize(size);
            if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr))
                out.clear();
            out.resize(size);
        }
        if (out.empty() && error)
            *error = image.message[0] ? image.message : "nothing to encode";
        png_image_free(&image);
        return out;
    }
};

} // namespace engine
