/*
 * Turns encoded or raw bytes into a size, a format and, for PNG and raw input, pixels. A file load
 * resolves the path, reads the bytes and hands them to initWithImageData, which picks one decoder
 * by signature; the CCZ decoder inflates a header's worth and passes that on to the PVR decoder.
 * Each init begins with clear(), and refusals go through fail(), so after a failure only the error
 * text remains. Size, format and pixels are stored once the last check has passed, which keeps a
 * half-decoded image from showing.
 */
#include "engine/Image.h"

#include "engine/FileUtils.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
// Versions 2 and 3 are both held to 52 bytes here, so decodeCcz can inflate this much without
// knowing yet which version it will find.
constexpr std::size_t kPvrHeaderSize = 52;
constexpr std::size_t kCczHeaderSize = 16;

// Puts the value together byte by byte, so neither the alignment of p nor the byte order of the
// host matters: the bytes 34 00 00 00 (hex) give 52. The caller must have checked that four bytes
// are there.
std::uint32_t readLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint32_t readBe32(const std::uint8_t* p)
{
    return std::uint32_t(p[3]) | std::uint32_t(p[2]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[0]) << 24;
}

std::uint16_t readBe16(const std::uint8_t* p) { return std::uint16_t(p[0] << 8 | p[1]); }

// The size is compared first, so a buffer shorter than the prefix answers false without being
// read.
bool startsWith(const std::uint8_t* data, std::size_t size, const void* prefix, std::size_t length)
{
    return size >= length && std::memcmp(data, prefix, length) == 0;
}

// Needs four bytes only, so a true answer does not promise a whole header. bigEndian is written on
// a match and left alone otherwise.
bool isPvrV3(const std::uint8_t* data, std::size_t size, bool* bigEndian)
{
    if (startsWith(data, size, "PVR\x03", 4)) {
        *bigEndian = false;
        return true;
    }
    // The tag of the other byte order is the same four bytes reversed. The hex escape ends at R
    // because R is no hex digit; a letter from A to F there would be swallowed by it.
    if (startsWith(data, size, "\x03RVP", 4)) {
        *bigEndian = true;
        return true;
    }
    return false;
}

// Version 2 has its tag at bytes 44 to 47, not at the start. Asking for the full 52 bytes first
// keeps the comparison inside the buffer and lets decodePvr read the header without another size
// check.
bool isPvrV2(const std::uint8_t* data, std::size_t size)
{
    return size >= kPvrHeaderSize && std::memcmp(data + 44, "PVR!", 4) == 0;
}

} // namespace

const char* Image::formatName(Format format)
{
    switch (format) {
    case Format::None: return "none";
    case Format::RGBA8888: return "RGBA8888";
    case Format::RGB888: return "RGB888";
    case Format::AI88: return "AI88";
    case Format::I8: return "I8";
    case Format::Pvr: return "PVR";
    case Format::Jpeg: return "JPEG";
    }
    // Reached only by a value cast from outside the enum. With no default label in the switch,
    // compilers can warn when a new format has no name.
    return "none";
}

int Image::getChannels() const
{
    // The format alone is not enough: after initWithPngFileHeader it may be RGBA8888 with no
    // pixels held, and the answer must then be 0 so that getPixel does not index an empty vector.
    if (m_data.empty())
        return 0;
    switch (m_format) {
    case Format::RGBA8888: return 4;
    case Format::RGB888: return 3;
    case Format::AI88: return 2;
    case Format::I8: return 1;
    default: return 0;
    }
}

std::vector<std::uint8_t> Image::getPixel(int x, int y) const
{
    int channels = getChannels();
    if (channels == 0 || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    // Rows are packed without padding. In an RGBA image 10 pixels wide, the pixel at x 3, y 2
    // starts at (2 * 10 + 3) * 4 = 92 and the answer is bytes 92 to 95.
    std::size_t offset = (std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * std::size_t(channels);
    return { m_data.begin() + std::ptrdiff_t(offset), m_data.begin() + std::ptrdiff_t(offset + std::size_t(channels)) };
}

void Image::clear()
{
    m_width = 0;
    m_height = 0;
    m_format = Format::None;
    m_data.clear();
    m_data.shrink_to_fit();
    m_filePath.clear();
    m_error.clear();
}

// Answers false so that callers can return it directly. The path is moved out before clear() wipes
// it and is appended to the reason, as in "bad PNG: ... (/dir/a.png)". The reason is taken by
// value, so clearing m_error cannot empty it.
bool Image::fail(std::string reason)
{
    std::string path = std::move(m_filePath);
    clear();
    m_error = std::move(reason);
    if (!path.empty())
        m_error += " (" + path + ")";
    return false;
}

bool Image::initWithImageFile(const std::string& path)
{
    clear();
    auto* files = FileUtils::getInstance();
    std::string full = files->fullPathForResource(path);
    if (full.empty())
        return fail("image file not found: \"" + path + "\"");
    FileUtils::Data data = files->getDataFromFile(full);
    // Set before the emptiness test so that fail() can name the file. When the path could not be
    // resolved, m_filePath is still empty and the message quotes the requested name instead.
    m_filePath = full;
    if (data.empty())
        return fail("image file is empty or unreadable");
    if (!initWithImageData(data.data(), data.size())) {
        // initWithImageData cleared the path; put it into the reason.
        std::string reason = m_error;
        m_filePath = full;
        return fail(reason);
    }
    // Set again because the clear() inside initWithImageData dropped it.
    m_filePath = full;
    return true;
}

// The decoders count on the signature matched here; decodeJpeg, for one, starts at the third byte
// without testing the first two. The data must not point into this object's own pixels, which
// clear() gives up before anything is read.
bool Image::initWithImageData(const std::uint8_t* data, std::size_t size)
{
    clear();
    if (data == nullptr || size == 0)
        return fail("no image data");
    if (startsWith(data, size, kPngSignature, sizeof kPngSignature))
        return decodePng(data, size);
    if (startsWith(data, size, "CCZ!", 4) || startsWith(data, size, "CCZp", 4))
        return decodeCcz(data, size);
    bool bigEndian = false;
    if (isPvrV3(data, size, &bigEndian) || isPvrV2(data, size))
        return decodePvr(data, size);
    if (startsWith(data, size, "\xff\xd8\xff", 3))
        return decodeJpeg(data, size);
    return fail("not an image (unknown format)");
}

bool Image::initWithRawData(const std::uint8_t* data, std::size_t size, int width, int height, Format format)
{
    clear();
    int channels = 0;
    switch (format) {
    case Format::RGBA8888: channels = 4; break;
    case Format::RGB888: channels = 3; break;
    case Format::AI88: channels = 2; break;
    case Format::I8: channels = 1; break;
    default: return fail("raw data needs a pixel format");
    }
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return fail("raw image size out of range");
    // The limits above keep the product at 8192 * 8192 * 4 = 268435456 at most, so it cannot
    // overflow even a 32-bit size_t. A buffer that is too long is refused as well as one too
    // short.
    std::size_t expected = std::size_t(width) * std::size_t(height) * std::size_t(channels);
    if (data == nullptr || size != expected)
        return fail("raw data size does not match the image size");
    m_data.assign(data, data + size);
    m_width = width;
    m_height = height;
    m_format = format;
    return true;
}

// Common end of the decoders that yield no pixels. The sides arrive as 64-bit values and are
// range-checked before the cast, so a header claiming 4294967295 is refused instead of becoming a
// negative int. The what text opens the error message.
bool Image::setSizeOnly(std::uint64_t width, std::uint64_t height, Format format, const char* what)
{
    if (width == 0 || height == 0)
        return fail(std::string(what) + ": zero width or height");
    if (width > std::uint64_t(kMaxDimension) || height > std::uint64_t(kMaxDimension))
        return fail(std::string(what) + ": size out of range");
    m_width = int(width);
    m_height = int(height);
    m_format = format;
    return true;
}

namespace {

// What a PNG whose header libpng has read decodes to: 8-bit samples with the
// file's own channels (a palette becomes direct colour, linear 16-bit
// becomes 8-bit); the reason when it cannot be taken.
const char* pngShape(png_image& image, Image::Format* format)
{
    if (image.width == 0 || image.height == 0 || image.width > png_uint_32(Image::kMaxDimension)
        || image.height > png_uint_32(Image::kMaxDimension))
        return "bad PNG: size out of range";
    // Drops the flags for linear samples, colour maps and channel order. This changes the caller's
    // image too, and that is intended: png_image_finish_read converts to whatever format this
    // field then holds.
    image.format &= PNG_FORMAT_FLAG_ALPHA | PNG_FORMAT_FLAG_COLOR;
    switch (image.format) {
    case PNG_FORMAT_RGBA: *format = Image::Format::RGBA8888; return nullptr;
    case PNG_FORMAT_RGB: *format = Image::Format::RGB888; return nullptr;
    case PNG_FORMAT_GA: *format = Image::Format::AI88; return nullptr;
    case PNG_FORMAT_GRAY: *format = Image::Format::I8; return nullptr;
    default: return "bad PNG: unsupported colour type";
    }
}

} // namespace

bool Image::initWithPngFileHeader(const std::string& fullPath)
{
    clear();
    // libpng reads the chunks before the pixels and stops there.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Stored ahead of the read so that the failures below carry the path in their message.
    m_filePath = fullPath;
    if (!png_image_begin_read_from_file(&image, fullPath.c_str())) {
        std::string reason = std::string("bad PNG header: ") + image.message;
        png_image_free(&image);
        return fail(reason);
    }
    Format format = Format::None;
    // The reason is a string literal, so it stays valid after png_image_free, and one call to that
    // can serve both outcomes.
    const char* bad = pngShape(image, &format);
    const int width = int(image.width);
    const int height = int(image.height);
    png_image_free(&image);
    if (bad)
        return fail(bad);
    m_width = width;
    m_height = height;
    m_format = format;
    return true;
}

bool Image::decodePng(const std::uint8_t* data, std::size_t size)
{
    // The simplified API keeps libpng's longjmp inside libpng: every error,
    // truncation included, comes back as a zero result with a message.
    png_image image;
    // libpng needs the structure zeroed and its version field set before the first call; it
    // refuses a structure of another version.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        std::string reason = std::string("bad PNG: ") + image.message;
        png_image_free(&image);
        return fail(reason);
    }
    Format format = Format::None;
    if (const char* bad = pngShape(image, &format)) {
        png_image_free(&image);
        return fail(bad);
    }

    std::vector<std::uint8_t> pixels;
    // Caught here because an exception leaving the function would skip png_image_free and leak the
    // read state. The size comes from the format pngShape has just reduced, so the two must stay
    // in this order.
    try {
        pixels.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return fail("bad PNG: not enough memory for its pixels");
    }
    // A row stride of 0 means rows without gaps, which getPixel relies on. No background is given
    // because alpha is kept where the file has it, and no colour map because pngShape removed that
    // flag.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::string reason = std::string("bad PNG: ") + image.message;
        png_image_free(&image);
        return fail(reason);
    }
    int width = int(image.width);
    int height = int(image.height);
    png_image_free(&image);

    m_data = std::move(pixels);
    m_width = width;
    m_height = height;
    m_format = format;
    return true;
}

bool Image::decodePvr(const std::uint8_t* data, std::size_t size)
{
    bool bigEndian = false;
    if (isPvrV3(data, size, &bigEndian)) {
        // The version 3 signature vouches for four bytes only, while the fields below reach up to
        // byte 35.
        if (size < kPvrHeaderSize)
            return fail("bad PVR: truncated version 3 header");
        auto read32 = [&](std::size_t offset) { return bigEndian ? readBe32(data + offset) : readLe32(data + offset); };
        // version, flags, pixel format (8), colour space, channel type,
        // height, width, depth, surfaces, faces, mipmaps, metadata size.
        std::uint32_t height = read32(24);
        std::uint32_t width = read32(28);
        std::uint32_t depth = read32(32);
        // A depth of 0 passes like a depth of 1; from 2 on, the texture is a stack of slices that
        // one width and height cannot describe.
        if (depth > 1)
            return fail("bad PVR: a volume texture");
        return setSizeOnly(width, height, Format::Pvr, "bad PVR");
    }
    if (isPvrV2(data, size)) {
        // header length, height, width, mipmaps, flags, data length, bpp,
        // four bit masks, "PVR!", surfaces.
        std::uint32_t headerLength = readLe32(data);
        if (headerLength != kPvrHeaderSize)
            return fail("bad PVR: version 2 header length is not 52");
        // The header stores height at 4 and width at 8, hence the descending offsets.
        return setSizeOnly(readLe32(data + 8), readLe32(data + 4), Format::Pvr, "bad PVR");
    }
    return fail("bad PVR: no PVR header");
}

bool Image::decodeCcz(const std::uint8_t* data, std::size_t size)
{
    if (startsWith(data, size, "CCZp", 4))
        return fail("bad PVR.CCZ: encrypted archives are not supported");
    if (size < kCczHeaderSize)
        return fail("bad PVR.CCZ: truncated header");
    // "CCZ!", compression type (big-endian 16 bits, 0 = zlib), version (16),
    // reserved (32), uncompressed length (32).
    std::uint16_t compression = readBe16(data + 4);
    std::uint16_t version = readBe16(data + 6);
    std::uint32_t length = readBe32(data + 12);
    if (compression != 0)
        return fail("bad PVR.CCZ: compression other than zlib");
    if (version > 2)
        return fail("bad PVR.CCZ: unknown version");
    if (length < kPvrHeaderSize)
        return fail("bad PVR.CCZ: content too short for a PVR");

    // Inflate only the first bytes: enough for the PVR header.
    std::uint8_t header[kPvrHeaderSize];
    // Zeroed allocator fields make zlib use its own defaults, and inflateInit also looks at the
    // input fields.
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK)
        return fail("bad PVR.CCZ: zlib failed to start");
    stream.next_in = const_cast<Bytef*>(data + kCczHeaderSize);
    // zlib counts its input in a uInt, so the size is capped before it is narrowed.
    stream.avail_in = uInt(std::min<std::size_t>(size - kCczHeaderSize, 0x7fffffff));
    stream.next_out = header;
    stream.avail_out = sizeof header;
    int result = Z_OK;
    // Stops when the 52 bytes are full, at the end of the stream or at an error. When the input
    // runs out, inflate can make no progress and answers Z_BUF_ERROR, so a cut-off stream does not
    // loop for ever.
    while (stream.avail_out > 0 && result == Z_OK)
        result = inflate(&stream, Z_SYNC_FLUSH);
    std::size_t produced = sizeof header - stream.avail_out;
    inflateEnd(&stream);
    // The byte count decides, not the result code: damage behind the header goes unnoticed because
    // nothing past it is inflated. A stream that ends early, properly or not, is reported as
    // truncated.
    if (produced < kPvrHeaderSize) {
        if (result == Z_DATA_ERROR || result == Z_STREAM_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR)
            return fail("bad PVR.CCZ: corrupt zlib stream");
        return fail("bad PVR.CCZ: truncated zlib stream");
    }
    bool bigEndian = false;
    if (!isPvrV3(header, produced, &bigEndian) && !isPvrV2(header, produced))
        return fail("bad PVR.CCZ: the content is not a PVR");
    // The inflated bytes sit in a local array, which is enough because decodePvr keeps two numbers
    // and no pointer.
    return decodePvr(header, produced);
}

bool Image::decodeJpeg(const std::uint8_t* data, std::size_t size)
{
    // Walk the marker segments after SOI up to the first frame header.
    std::size_t pos = 2;
    while (true) {
        // Markers start with 0xFF, possibly repeated as fill.
        if (pos >= size || data[pos] != 0xff)
            return fail("bad JPEG: no frame header");
        // Skips the fill bytes and leaves pos on the marker code, the first byte that is not 0xFF.
        while (pos < size && data[pos] == 0xff)
            ++pos;
        if (pos >= size)
            return fail("bad JPEG: truncated");
        std::uint8_t marker = data[pos++];
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // no length
        if (marker == 0xd9 || marker == 0xda)
            return fail("bad JPEG: no frame header before the image data");
        if (pos + 2 > size)
            return fail("bad JPEG: truncated");
        std::size_t length = readBe16(data + pos);
        // The length counts its own two bytes, so anything below 2 is impossible. With the check,
        // pos moves forward on each pass and the walk must end.
        if (length < 2)
            return fail("bad JPEG: bad segment length");
        // C4, C8 and CC lie within the range of frame markers but do not start a frame, so they
        // are stepped over like other segments.
        bool isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (isFrame) {
            // length, precision, height, width, components: the whole
            // segment must be there.
            if (length < 8 || pos + length > size)
                return fail("bad JPEG: truncated frame header");
            // Counted from the length field: two bytes of length, one of precision, then the
            // sides. For 00 11 08 01 00 02 00 (hex) the height is 256 and the width 512.
            std::uint16_t height = readBe16(data + pos + 3);
            std::uint16_t width = readBe16(data + pos + 5);
            return setSizeOnly(width, height, Format::Jpeg, "bad JPEG");
        }
        // May land past the end of the data; the test at the top of the loop catches that before
        // the next read.
        pos += length;
    }
}

} // namespace engine
