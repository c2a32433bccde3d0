#pragma once

#include "engine/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace render {

// A picture: straight (not premultiplied) RGBA, 8 bits a channel, rows top to
// bottom. What the renderer draws into and what screenshots are written from.
class Frame final {
public:
    Frame() = default;
    Frame(int width, int height, engine::Color4B fill = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    std::uint8_t* data() { return m_pixels.data(); }
    const std::uint8_t* data() const { return m_pixels.data(); }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    // Outside the frame: transparent black, and nothing is written.
    engine::Color4B at(int x, int y) const;
    void set(int x, int y, engine::Color4B color);
    void fill(engine::Color4B color);
    // Rows [y0, y1) only, clamped to the frame.
    void fillRows(int y0, int y1, engine::Color4B color);
    // Takes the size and fills it, keeping the storage it had: a frame drawn
    // again and again allocates once.
    void reset(int width, int height, engine::Color4B fill);
    // The same without the fill, for a caller that writes every pixel.
    void resize(int width, int height);
    // The same picture with its rows in the opposite order.
    Frame flippedVertically() const;

    // Writes an 8-bit RGBA PNG; false with the reason in `error`.
    bool writePng(const std::string& path, std::string* error = nullptr) const;
    // Any PNG, converted to RGBA; nothing with the reason for a missing,
    // truncated or corrupt file.
    static std::optional<Frame> readPng(const std::string& path, std::string* error = nullptr);

private:
    int m_width { 0 };
    int m_height { 0 };
    std::vector<std::uint8_t> m_pixels;
};

// How two pictures differ: the largest difference of any channel, the pixels
// differing by more than the tolerance, and a picture of them (differing
// pixels red over a dimmed copy of `expected`). Pictures of different sizes
// differ everywhere.
struct FrameDifference {
    int maxChannelDelta { 0 };
    int pixelsOverTolerance { 0 };
    Frame picture;
};
FrameDifference compareFrames(const Frame& actual, const Frame& expected, int tolerance);

} // namespace render
