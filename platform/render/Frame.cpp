/*
 * Stores RGBA pixels in one byte vector, moves them to and from PNG files, and compares two
 * pictures pixel by pixel. The constructor and resize turn negative sides into 0 and size the
 * vector to width * height * 4 bytes, which the offset arithmetic elsewhere relies on. Saving
 * encodes the picture in memory before the file is written, and loading lets libpng decode
 * straight into a new frame's storage. Comparison reads through the bounds-checked at, so it can
 * walk frames of unequal size.
 */
#include "render/Frame.h"

#include "engine/AtomicFileWriter.h"
#include "engine/Image.h"
#include "engine/PngEncoder.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace render {

Frame::Frame(int width, int height, engine::Color4B fill)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_pixels(std::size_t(m_width) * std::size_t(m_height) * 4)
{
    // The parameter hides the method of the same name, so the call goes through this.
    this->fill(fill);
}

void Frame::reset(int width, int height, engine::Color4B fill)
{
    resize(width, height);
    this->fill(fill);
}

void Frame::resize(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Old bytes keep their offsets and are not moved to fit a new width: going from 4 to 2 wide,
    // the pixel at (2, 0) turns up at (0, 1).
    m_pixels.resize(std::size_t(m_width) * std::size_t(m_height) * 4);
}

engine::Color4B Frame::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    const std::uint8_t* p = &m_pixels[(std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4];
    return { p[0], p[1], p[2], p[3] };
}

void Frame::set(int x, int y, engine::Color4B color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    std::uint8_t* p = &m_pixels[(std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Frame::fill(engine::Color4B color)
{
    fillRows(0, m_height, color);
}

void Frame::fillRows(int y0, int y1, engine::Color4B color)
{
    y0 = std::clamp(y0, 0, m_height);
    // The lower bound is the clamped y0, so a reversed range comes out empty instead of giving a
    // negative count that would wrap as size_t: in 10 rows, 8 to 20 becomes 8 to 10, and 6 to 2
    // becomes 6 to 6.
    y1 = std::clamp(y1, y0, m_height);
    const std::uint8_t bytes[4] = { color.r, color.g, color.b, color.a };
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    std::uint8_t* p = m_pixels.data() + std::size_t(y0) * std::size_t(m_width) * 4;
    // Word by word, which the compiler turns into wide stores.
    for (std::size_t i = 0, n = std::size_t(y1 - y0) * std::size_t(m_width); i < n; ++i)
        std::memcpy(p + i * 4, &word, 4);
}

Frame Frame::flippedVertically() const
{
    Frame out(m_width, m_height);
    const std::size_t row = std::size_t(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&out.m_pixels[std::size_t(m_height - 1 - y) * row], &m_pixels[std::size_t(y) * row], row);
    return out;
}

bool Frame::writePng(const std::string& path, std::string* error) const
{
    if (empty()) {
        if (error)
            *error = path + ": an empty picture";
        return false;
    }
    std::string why;
    const std::vector<std::uint8_t> bytes = engine::PngEncoder::encodeRgba(
        m_pixels.data(), m_width, m_height, &why, engine::PngEncoder::Effort::Fast);
    if (bytes.empty()) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    if (!engine::AtomicFileWriter::writeFile(path, bytes.data(), bytes.size(), engine::AtomicFileWriter::Durability::Cached)) {
        if (error)
            *error = path + ": cannot be written";
        return false;
    }
    return true;
}

std::optional<Frame> Frame::readPng(const std::string& path, std::string* error)
{
    png_image image;
    // libpng needs the structure zeroed and its version set before the first call; the zeroed
    // message also lets fail tell whether a reason was left there.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&]() -> std::optional<Frame> {
        if (error)
            *error = path + ": " + (image.message[0] ? image.message : "cannot read the picture");
        png_image_free(&image);
        return std::nullopt;
    };
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return fail();
    // The engine's bound on images, so a hostile header cannot ask for gigabytes.
    constexpr auto kMax = png_uint_32(engine::Image::kMaxDimension);
    if (image.width == 0 || image.height == 0 || image.width > kMax || image.height > kMax) {
        std::strncpy(image.message, "the picture's size is out of range", sizeof image.message - 1);
        return fail();
    }
    // Set after the header is read, because that step stores the file's own format here; libpng
    // then converts to 8-bit RGBA while decoding.
    image.format = PNG_FORMAT_RGBA;
    Frame frame(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, frame.m_pixels.data(), 0, nullptr))
        return fail();
    return frame;
}

FrameDifference compareFrames(const Frame& actual, const Frame& expected, int tolerance)
{
    FrameDifference result;
    const int width = std::max(actual.width(), expected.width());
    const int height = std::max(actual.height(), expected.height());
    const bool sameSize = actual.width() == expected.width() && actual.height() == expected.height();
    result.picture = Frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Color4B a = actual.at(x, y);
            engine::Color4B e = expected.at(x, y);
            int delta = std::max({ std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a) });
            // A size mismatch overrides the measured difference, so equal pixels count too: 2x2
            // against 3x1 walks 3x2 and reports 6 pixels for a tolerance below 255.
            if (!sameSize)
                delta = 255;
            result.maxChannelDelta = std::max(result.maxChannelDelta, delta);
            // A delta equal to the tolerance still passes.
            if (delta > tolerance) {
                ++result.pixelsOverTolerance;
                result.picture.set(x, y, { 255, 0, 0, 255 });
            } else {
                result.picture.set(x, y, { std::uint8_t(e.r / 3), std::uint8_t(e.g / 3), std::uint8_t(e.b / 3), 255 });
            }
        }
    }
    return result;
}

} // namespace render
