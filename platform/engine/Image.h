#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded image: what a texture is made from. Formats are told by their
// first bytes, never the extension. PNG is decoded with libpng into 8-bit
// channels following its own colour type (a palette becomes RGB or RGBA,
// 16-bit samples are reduced), rows top to bottom, alpha not premultiplied.
// PVR v2/v3, ".pvr.ccz" (a "CCZ!" header and a zlib stream, inflated only
// as far as the PVR header) and JPEG give their size without pixels: the
// sheets' textures need no more here. Anything else, truncated or corrupt
// bytes, or a side above kMaxDimension fails with getError() and leaves the
// image empty; hostile bytes never crash or read outside the buffer.
//
// Threads: one thread at a time; decoding may run on a worker.
class Image : public Ref {
public:
    enum class Format {
        None, // empty, or failed
        RGBA8888,
        RGB888,
        AI88, // grey and alpha
        I8,   // grey
        Pvr,  // a PVR or PVR.CCZ texture: size only
        Jpeg, // size only
    };

    // The largest width or height accepted.
    static constexpr int kMaxDimension = 8192;

    // Reference counted, so it may be made with new and given up with
    // release, or kept on the stack.
    Image() = default;
    ~Image() override = default;
    // A copy is a new object with a reference count of its own (see Ref).
    Image(const Image&) = default;
    Image& operator=(const Image&) = default;
    // Takes the pixels over; the reference count stays the object's own.
    Image(Image&&) = default;
    Image& operator=(Image&&) = default;

    // Reads the file (looked up through the search paths, FileUtils) and
    // decodes it. Any earlier content is dropped first.
    bool initWithImageFile(const std::string& path);
    // Decodes bytes held in memory (a download, a zip entry).
    bool initWithImageData(const std::uint8_t* data, std::size_t size);
    bool initWithImageData(const std::vector<std::uint8_t>& data)
    {
        return initWithImageData(data.data(), data.size());
    }
    // Reads only what a PNG file says before its pixels: the size and the
    // format it decodes to, no pixels (hasPixels is false). The path is
    // used as given, not looked up; false for a file that is no PNG or whose
    // header is bad, with getError().
    bool initWithPngFileHeader(const std::string& fullPath);
    // Takes raw 8-bit pixels of one of the four pixel formats, rows top to
    // bottom; false when the sizes disagree.
    bool initWithRawData(const std::uint8_t* data, std::size_t size, int width, int height, Format format);

    bool isValid() const { return m_format != Format::None; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Format getFormat() const { return m_format; }
    // Channels per pixel of the decoded data (4, 3, 2, 1); 0 without pixels.
    int getChannels() const;
    bool hasAlpha() const { return m_format == Format::RGBA8888 || m_format == Format::AI88; }
    // Whether the pixels are held (PNG and raw data); PVR and JPEG have none.
    bool hasPixels() const { return !m_data.empty(); }
    const std::vector<std::uint8_t>& getData() const { return m_data; }
    std::size_t getDataLen() const { return m_data.size(); }
    // Channel values of one pixel in the stored order; empty outside the
    // image or without pixels.
    std::vector<std::uint8_t> getPixel(int x, int y) const;
    // The full path of the file it came from; empty for bytes.
    const std::string& getFilePath() const { return m_filePath; }
    // Why the last init failed; empty after a success.
    const std::string& getError() const { return m_error; }

    static const char* formatName(Format format);

private:
    bool fail(std::string reason);
    void clear();
    bool decodePng(const std::uint8_t* data, std::size_t size);
    bool decodePvr(const std::uint8_t* data, std::size_t size);
    bool decodeCcz(const std::uint8_t* data, std::size_t size);
    bool decodeJpeg(const std::uint8_t* data, std::size_t size);
    bool setSizeOnly(std::uint64_t width, std::uint64_t height, Format format, const char* what);

    int m_width { 0 };
    int m_height { 0 };
    Format m_format { Format::None };
    std::vector<std::uint8_t> m_data;
    std::string m_filePath;
    std::string m_error;
};

} // namespace engine
