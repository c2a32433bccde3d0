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
    // Fast trades size for speed (the host's screenshots, written every few
    // seconds of a road); Small is for files kept and shipped.
    enum class Effort { Small, Fast };

    // 8-bit RGBA pixels, rows top to bottom, stride width × 4. Empty (and
    // `error` set) when the picture cannot be encoded.
    static std::vector<std::uint8_t> encodeRgba(const std::uint8_t* pixels, int width, int height,
        std::string* error = nullptr, Effort effort = Effort::Small)
    {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = PNG_FORMAT_RGBA;
        if (effort == Effort::Fast)
            image.flags |= PNG_IMAGE_FLAG_FAST;
        std::vector<std::uint8_t> out;
        // Written once into a buffer of the largest size the picture can take
        // (compressing it a first time only to measure costs as much again).
        if (width > 0 && height > 0 && pixels) {
            png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
            out.resize(size);
            if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr))
                out.resize(size);
            else
                out.clear();
        }
        if (out.empty() && error)
            *error = image.message[0] ? image.message : "nothing to encode";
        png_image_free(&image);
        return out;
    }
};

} // namespace engine
