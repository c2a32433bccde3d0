/*
 * Tests image loading with pictures built in memory, so the expected size, format and pixels are
 * known exactly. Small builders produce valid PNG, PVR, CCZ and JPEG bytes, and the tests then
 * load them whole, cut short, or with chosen bytes overwritten. PNG is decoded to pixels, while
 * PVR and JPEG yield only a size and format from their headers. The fixture points the global
 * resource root at a temporary directory so that file loading and search paths can be tested too.
 * Failed loads are expected to leave an error text and an empty image.
 */
#include "engine/Image.h"

#include "engine/FileUtils.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using engine::FileUtils;
using engine::Image;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A PNG written here with libpng's simplified writer: no binary fixture.
Bytes makePng(int width, int height, png_uint_32 format, const Bytes& pixels)
{
    png_image image;
    // Clearing the struct also nulls its opaque pointer, which libpng requires before a write.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // With no output buffer, libpng only reports the size needed. A row stride of 0 means tightly
    // packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    // The second call sets size to the bytes really written, so the vector ends exactly where the
    // PNG does. The truncation tests count back from that end.
    out.resize(size);
    return out;
}

// 3 x 2 RGBA: red, green, blue / white, black, half-transparent grey.
const Bytes kRgba = {
    255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, //
    255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 64, //
};

Bytes tinyPng() { return makePng(3, 2, PNG_FORMAT_RGBA, kRgba); }

// Writes the lowest byte first: 0x03525650 becomes 50 56 52 03. The four bytes must already exist
// in b, since nothing here grows it.
void putLe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// Writes the highest byte first, so 128 becomes 00 00 00 80.
void putBe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * (3 - i)));
}

// A PVR version 3 header (little-endian) and a few bytes of "pixels".
Bytes pvr3(std::uint32_t width, std::uint32_t height)
{
    // 52 bytes of header and 16 of payload. The payload is far too small for the sizes the tests
    // claim, which works because only the header is read.
    Bytes b(52 + 16, 0);
    putLe32(b, 0, 0x03525650);
    putLe32(b, 8, 7); // pixel format: any
    // Height is stored before width, here and in the version 2 header. Swapping them would go
    // unnoticed in tests with square sizes.
    putLe32(b, 24, height);
    putLe32(b, 28, width);
    putLe32(b, 32, 1); // depth
    putLe32(b, 36, 1);
    putLe32(b, 40, 1);
    putLe32(b, 44, 1);
    return b;
}

// The same field offsets as pvr3 but with the bytes of each word reversed, so the reader has to
// tell the byte order from the first word. There is no payload at all.
Bytes pvr3BigEndian(std::uint32_t width, std::uint32_t height)
{
    Bytes b(52, 0);
    putBe32(b, 0, 0x03525650);
    putBe32(b, 24, height);
    putBe32(b, 28, width);
    putBe32(b, 32, 1);
    return b;
}

Bytes pvr2(std::uint32_t width, std::uint32_t height)
{
    Bytes b(52 + 16, 0);
    // Version 2 opens with its own header length instead of a magic number. What identifies it is
    // the tag at offset 44.
    putLe32(b, 0, 52);
    putLe32(b, 4, height);
    putLe32(b, 8, width);
    putLe32(b, 24, 32); // bpp
    std::memcpy(b.data() + 44, "PVR!", 4);
    putLe32(b, 48, 1);
    return b;
}

Bytes zlibCompress(const Bytes& raw)
{
    // compressBound gives the worst-case size for the buffer. compress then lowers size to the
    // actual length, and the vector is trimmed to it.
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), uLong(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

// "CCZ!", zlib (0), version 2, reserved, length, then the zlib stream.
Bytes ccz(const Bytes& content, std::uint16_t compression = 0, std::uint16_t version = 2)
{
    Bytes b(16, 0);
    std::memcpy(b.data(), "CCZ!", 4);
    // The two 16-bit fields are big-endian, so version 2 is stored as 00 02. The compression
    // argument changes only this field: the content is deflated with zlib whatever it says, so a
    // test can vary the field alone.
    b[4] = std::uint8_t(compression >> 8);
    b[5] = std::uint8_t(compression);
    b[6] = std::uint8_t(version >> 8);
    b[7] = std::uint8_t(version);
    // The length is that of the content before compression, not of the stream that follows.
    putBe32(b, 12, std::uint32_t(content.size()));
    Bytes z = zlibCompress(content);
    b.insert(b.end(), z.begin(), z.end());
    return b;
}

// SOI, an APP0 segment, a baseline frame header.
Bytes jpeg(std::uint16_t width, std::uint16_t height)
{
    // Segment lengths count their own two bytes: 6 covers the length and "JFIF". An extra 0xff
    // stands before the 0xc0 marker as legal padding that a reader must skip. In the frame header
    // height comes before width, so 320 x 200 is stored as 00 c8 01 40. The frame segment ends at
    // offset 24.
    Bytes b = { 0xff, 0xd8, 0xff, 0xe0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xff, 0xff, 0xc0, 0x00, 0x0b, 0x08,
        std::uint8_t(height >> 8), std::uint8_t(height), std::uint8_t(width >> 8), std::uint8_t(width), 0x01, 0x01,
        0x11, 0x00, 0xff, 0xda };
    return b;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read back at once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Redirects file lookup to a temporary directory. The resource root and the search paths are
// process-wide state, so TearDown has to undo what SetUp changed or later tests would look in the
// wrong place.
class ImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The old root must be read before the next line replaces it.
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, m_root.path()));
        // The path is relative to the resource root, so "tiny.png" is looked up as root() +
        // "Images/tiny.png".
        FileUtils::getInstance()->setSearchPaths({ "Images" });
    }
    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths({});
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
    }
    // Callers append names directly, as in root() + "Images/...", so the path has to end with a
    // separator.
    const std::string& root() const { return m_root.path(); }

private:
    // Destroyed after TearDown has run, when the setting no longer names this directory.
    support::TempDir m_root { "images" };
    std::string m_oldRoot;
};

TEST_F(ImageTest, DecodesPngBytesIntoTheirOwnChannels)
{
    Image image;
    ASSERT_TRUE(image.initWithImageData(tinyPng())) << image.getError();
    EXPECT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getFormat(), Image::Format::RGBA8888);
    EXPECT_EQ(image.getChannels(), 4);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.hasPixels());
    EXPECT_EQ(image.getData(), kRgba);
    // 3 * 2 pixels of 4 bytes, with no padding between rows.
    EXPECT_EQ(image.getDataLen(), 24u);
    EXPECT_EQ(image.getPixel(0, 0), (Bytes { 255, 0, 0, 255 }));
    // The first row is the top one: pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20.
    EXPECT_EQ(image.getPixel(2, 1), (Bytes { 128, 128, 128, 64 }));
    // Coordinates outside the image give an empty result instead of a pixel; valid x here is 0 to
    // 2.
    EXPECT_TRUE(image.getPixel(3, 0).empty());
    EXPECT_TRUE(image.getPixel(0, -1).empty());
    EXPECT_EQ(image.getError(), "");
    EXPECT_EQ(image.getFilePath(), "");

    Bytes rgb = { 10, 20, 30, 40, 50, 60 };
    // The same object is loaded again, so size, format and pixels must be replaced and not mixed
    // with the previous picture's.
    ASSERT_TRUE(image.initWithImageData(makePng(2, 1, PNG_FORMAT_RGB, rgb)));
    EXPECT_EQ(image.getFormat(), Image::Format::RGB888);
    EXPECT_EQ(image.getChannels(), 3);
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_EQ(image.getData(), rgb);

    Bytes grey = { 0, 100, 200, 255 };
    ASSERT_TRUE(image.initWithImageData(makePng(2, 2, PNG_FORMAT_GRAY, grey)));
    EXPECT_EQ(image.getFormat(), Image::Format::I8);
    EXPECT_EQ(image.getData(), grey);

    Bytes greyAlpha = { 7, 0, 9, 255 };
    ASSERT_TRUE(image.initWithImageData(makePng(1, 2, PNG_FORMAT_GA, greyAlpha)));
    EXPECT_EQ(image.getFormat(), Image::Format::AI88);
    EXPECT_EQ(image.getChannels(), 2);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_EQ(image.getPixel(0, 1), (Bytes { 9, 255 }));
}

TEST_F(ImageTest, ReadsPngFilesThroughTheSearchPaths)
{
    writeFile(root() + "Images/Parts/tiny.png", tinyPng());
    Image image;
    ASSERT_TRUE(image.initWithImageFile("Parts/tiny.png")) << image.getError();
    EXPECT_EQ(image.getWidth(), 3);
    // The path kept is the resolved one, not the short name that was asked for.
    EXPECT_EQ(image.getFilePath(), root() + "Images/Parts/tiny.png");

    // An absolute path is read as it is.
    Image again;
    ASSERT_TRUE(again.initWithImageFile(root() + "Images/Parts/tiny.png"));
    EXPECT_EQ(again.getData(), image.getData());

    // A name with a space (as "MountRounded CornersPink.png").
    writeFile(root() + "Images/With Space.png", tinyPng());
    EXPECT_TRUE(again.initWithImageFile("With Space.png"));
}

TEST_F(ImageTest, MissingEmptyAndNonImageFilesFailCleanly)
{
    Image image;
    EXPECT_FALSE(image.initWithImageFile("nothing.png"));
    EXPECT_FALSE(image.isValid());
    EXPECT_NE(image.getError().find("not found"), std::string::npos) << image.getError();
    EXPECT_FALSE(image.initWithImageFile(""));
    EXPECT_FALSE(image.initWithImageFile(root() + "nothing.png"));
    EXPECT_FALSE(image.initWithImageFile(root() + "Images")); // a directory

    writeFile(root() + "Images/empty.png", {});
    EXPECT_FALSE(image.initWithImageFile("empty.png"));

    std::string text = "this is not a picture, only text that ends in .png";
    writeFile(root() + "Images/text.png", Bytes(text.begin(), text.end()));
    EXPECT_FALSE(image.initWithImageFile("text.png"));
    EXPECT_NE(image.getError().find("not an image"), std::string::npos) << image.getError();
    // The error names the resolved file, while getFilePath stays empty because nothing was loaded
    // from it.
    EXPECT_NE(image.getError().find(root() + "Images/text.png"), std::string::npos) << image.getError();
    EXPECT_EQ(image.getFilePath(), "");
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getFormat(), Image::Format::None);

    // A failure empties an image that held something.
    ASSERT_TRUE(image.initWithImageData(tinyPng()));
    // Null with length 0 counts as failing input, and the pixels loaded just above must be gone
    // afterwards.
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    EXPECT_FALSE(image.isValid());
    EXPECT_TRUE(image.getData().empty());
}

TEST_F(ImageTest, EveryTruncationOfAPngFails)
{
    Bytes png = tinyPng();
    // Everything up to the last byte of the image data is needed; only the
    // end chunk may be cut without losing pixels.
    std::size_t iend = png.size() - 12;
    // An end chunk has no data and takes 12 bytes: length, name and CRC of 4 each. The loop
    // therefore covers each cut that removes at least one byte before it.
    for (std::size_t length = 0; length < iend; ++length) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(png.data(), length)) << "length " << length;
        EXPECT_FALSE(image.getError().empty());
        EXPECT_FALSE(image.isValid());
    }
    // A truncated file behaves the same.
    writeFile(root() + "Images/cut.png", Bytes(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)));
    Image image;
    EXPECT_FALSE(image.initWithImageFile("cut.png"));
    EXPECT_NE(image.getError().find("PNG"), std::string::npos) << image.getError();
}

TEST_F(ImageTest, CorruptPngHeadersFail)
{
    const Bytes good = tinyPng();
    // IHDR starts at 8: length (4), "IHDR" (4), width (4), height (4), bit
    // depth, colour type, compression, filter, interlace, CRC (4).
    struct Case {
        const char* what;
        std::size_t offset;
        Bytes bytes;
        // Whether to recompute the header's CRC after the damage. Without that, the checksum would
        // reject the file first and the changed field would never be looked at.
        bool fixCrc;
    };
    // Offsets count from the start of the file. The "huge both" entry writes 8 bytes from 16 and
    // so covers width and height together, 1000000 each.
    const Case cases[] = {
        { "bad signature", 1, { 'Q' }, false },
        { "bad IHDR CRC", 29, { 0, 0, 0, 0 }, false },
        { "zero width", 16, { 0, 0, 0, 0 }, true },
        { "zero height", 20, { 0, 0, 0, 0 }, true },
        { "width above the PNG limit", 16, { 0x80, 0, 0, 0 }, true },
        { "height above ours", 20, { 0, 0, 0x40, 0 }, true },
        { "huge both", 16, { 0x00, 0x0f, 0x42, 0x40, 0x00, 0x0f, 0x42, 0x40 }, true },
        { "bit depth 3", 24, { 3 }, true },
        { "colour type 1", 25, { 1 }, true },
        { "colour type 7", 25, { 7 }, true },
        { "compression 1", 26, { 1 }, true },
        { "filter 1", 27, { 1 }, true },
        { "interlace 2", 28, { 2 }, true },
        { "IHDR length 0", 8, { 0, 0, 0, 0 }, false },
        { "IHDR length huge", 8, { 0x7f, 0xff, 0xff, 0xff }, false },
        { "chunk name not IHDR", 12, { 'I', 'D', 'A', 'T' }, true },
    };
    for (const auto& c : cases) {
        Bytes bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + std::ptrdiff_t(c.offset));
        if (c.fixCrc) {
            // A PNG chunk's CRC covers its name and data but not its length: 4 + 13 = 17 bytes
            // from offset 12, which puts the CRC itself at 12 + 17 = 29.
            uLong crc = crc32(0, bytes.data() + 12, 17);
            putBe32(bytes, 29, std::uint32_t(crc));
        }
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes)) << c.what;
        EXPECT_FALSE(image.getError().empty()) << c.what;
        EXPECT_EQ(image.getWidth(), 0) << c.what;
        // Read as a header alone, from a file, the same.
        writeFile(root() + "header.png", bytes);
        Image header;
        // The header-only reader has to reject the same damage as the full decoder, or a texture
        // could be sized from a file that never decodes.
        EXPECT_FALSE(header.initWithPngFileHeader(root() + "header.png")) << c.what;
        EXPECT_NE(header.getError().find("PNG"), std::string::npos) << c.what << ": " << header.getError();
        EXPECT_EQ(header.getWidth(), 0) << c.what;
    }

    // Corrupt image data: the IDAT CRC, then its compressed bytes.
    Bytes bytes = good;
    bytes[bytes.size() - 13] ^= 0xff; // the last byte of the IDAT CRC
    Image image;
    EXPECT_FALSE(image.initWithImageData(bytes));
}

// A texture is sized from its file's header before its pixels are decoded:
// the header says the size and format the decode gives, for every colour
// type, and reads no pixels.
TEST_F(ImageTest, APngHeaderTellsTheSizeAndFormatItsDecodeGives)
{
    // A palette with a clear entry: its tRNS chunk makes the decode RGBA.
    auto palettePng = [] {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 1;
        image.format = PNG_FORMAT_RGBA_COLORMAP;
        image.colormap_entries = 2;
        // Two RGBA entries: opaque red, then blue with alpha 0. The indices use one byte a pixel,
        // so the 2 x 1 image shows each entry once.
        const Bytes colours = { 255, 0, 0, 255, 0, 0, 255, 0 };
        const Bytes indices = { 0, 1 };
        png_alloc_size_t size = 0;
        EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), 0, colours.data()));
        Bytes out(size);
        EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, indices.data(), 0, colours.data()));
        out.resize(size);
        return out;
    };
    struct Case {
        const char* what;
        Bytes png;
    };
    // The linear entry needs 16 bytes: 2 pixels of 4 channels at 2 bytes each. It and the palette
    // are cases where the format stored in the file differs from the one the decode yields.
    const Case cases[] = {
        { "RGBA", tinyPng() },
        { "RGB", makePng(2, 1, PNG_FORMAT_RGB, { 10, 20, 30, 40, 50, 60 }) },
        { "grey", makePng(2, 2, PNG_FORMAT_GRAY, { 0, 100, 200, 255 }) },
        { "grey and alpha", makePng(1, 2, PNG_FORMAT_GA, { 7, 0, 9, 255 }) },
        { "linear 16-bit", makePng(2, 1, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_LINEAR, Bytes(16, 0x80)) },
        { "palette with a clear entry", palettePng() },
    };
    for (const Case& c : cases) {
        writeFile(root() + "header.png", c.png);
        Image header;
        ASSERT_TRUE(header.initWithPngFileHeader(root() + "header.png")) << c.what << ": " << header.getError();
        Image decoded;
        ASSERT_TRUE(decoded.initWithImageData(c.png)) << c.what;
        EXPECT_EQ(header.getWidth(), decoded.getWidth()) << c.what;
        EXPECT_EQ(header.getHeight(), decoded.getHeight()) << c.what;
        // The header reader must foresee the conversions of the decode, such as a palette with
        // transparency becoming RGBA. Changing the decoder's conversions means changing the
        // header's answer with them.
        EXPECT_EQ(header.getFormat(), decoded.getFormat()) << c.what;
        EXPECT_FALSE(header.hasPixels()) << c.what;
        EXPECT_EQ(header.getFilePath(), root() + "header.png") << c.what;
    }

    // The end of the pixel data cut off: the header reads, the pixels do not.
    const Bytes png = tinyPng();
    // Cuts the 12-byte end chunk and 2 bytes of the CRC before it.
    writeFile(root() + "cut.png", Bytes(png.begin(), png.end() - 14));
    Image cut;
    EXPECT_TRUE(cut.initWithPngFileHeader(root() + "cut.png")) << cut.getError();
    EXPECT_FALSE(cut.initWithImageFile(root() + "cut.png"));

    // Not a PNG, empty, missing: false with a reason naming the file.
    writeFile(root() + "sheet.pvr", pvr3(4, 4));
    writeFile(root() + "empty.png", {});
    // The PVR is a valid image, yet this reader takes PNG only. The error must carry the full path
    // in each of the three cases.
    for (const char* name : { "sheet.pvr", "empty.png", "missing.png" }) {
        Image image;
        EXPECT_FALSE(image.initWithPngFileHeader(root() + name)) << name;
        EXPECT_NE(image.getError().find(root() + name), std::string::npos) << image.getError();
        EXPECT_FALSE(image.isValid()) << name;
    }
}

TEST_F(ImageTest, AnySingleByteDamageNeverCrashes)
{
    // A fuzz pass: every byte of a larger PNG flipped in turn, then random
    // damage. Whatever the outcome, a success has consistent pixels.
    Bytes pixels(16 * 16 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i * 7);
    const Bytes good = makePng(16, 16, PNG_FORMAT_RGBA, pixels);
    // Damage may still leave a loadable picture, so neither outcome is a failure by itself. A
    // success must have width * height * channels bytes; a failure must have an error text and no
    // data.
    auto check = [](const Bytes& bytes) {
        Image image;
        if (image.initWithImageData(bytes)) {
            EXPECT_EQ(image.getDataLen(),
                std::size_t(image.getWidth()) * std::size_t(image.getHeight()) * std::size_t(image.getChannels()));
        } else {
            EXPECT_FALSE(image.getError().empty());
            EXPECT_TRUE(image.getData().empty());
        }
    };
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes bytes = good;
        bytes[i] ^= 0xff;
        check(bytes);
    }
    // A constant seed keeps the sequence repeatable, so a failing round can be reproduced.
    std::mt19937 random(20261227);
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = good;
        // 1 to 8 bytes are overwritten; the same byte may be hit twice or get its old value back.
        int hits = 1 + int(random() % 8);
        for (int h = 0; h < hits; ++h)
            bytes[random() % bytes.size()] = std::uint8_t(random());
        // About a third of the rounds also cut the data, to anything from 0 bytes to one less than
        // the whole.
        if (random() % 3 == 0)
            bytes.resize(random() % bytes.size());
        check(bytes);
    }
    // Pure noise, some of it behind a PNG signature.
    for (int round = 0; round < 100; ++round) {
        Bytes bytes(1 + random() % 200);
        for (auto& b : bytes)
            b = std::uint8_t(random());
        // On even rounds the noise gets the real 8-byte signature, which takes it past the format
        // check and into the PNG decoder. Shorter noise is left alone, as the signature would not
        // fit with a byte after it.
        if (round % 2 == 0 && bytes.size() > 8)
            std::copy(good.begin(), good.begin() + 8, bytes.begin());
        check(bytes);
    }
}

TEST_F(ImageTest, NonImageBytesFail)
{
    const std::vector<Bytes> cases = {
        {},
        { 0 },
        { 0x89, 'P', 'N' },                                 // a cut signature
        { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' },    // only the signature
        { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0 },       // another format
        { '<', '?', 'x', 'm', 'l', ' ', '?', '>' },
        { 'P', 'K', 3, 4, 0, 0, 0, 0 },                     // a zip
        Bytes(100, 0xff),
    };
    for (const auto& bytes : cases) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes)) << bytes.size() << " bytes";
        EXPECT_FALSE(image.getError().empty());
    }
}

TEST_F(ImageTest, PvrTexturesHaveTheSizeOfTheirHeader)
{
    Image image;
    ASSERT_TRUE(image.initWithImageData(pvr3(1024, 512))) << image.getError();
    EXPECT_EQ(image.getFormat(), Image::Format::Pvr);
    EXPECT_EQ(image.getWidth(), 1024);
    EXPECT_EQ(image.getHeight(), 512);
    // The image is valid without pixels: code that wants them must ask hasPixels, as the channel
    // count is 0 and getPixel returns nothing.
    EXPECT_FALSE(image.hasPixels());
    EXPECT_EQ(image.getChannels(), 0);
    EXPECT_TRUE(image.getPixel(0, 0).empty());

    ASSERT_TRUE(image.initWithImageData(pvr3BigEndian(256, 128))) << image.getError();
    EXPECT_EQ(image.getWidth(), 256);
    EXPECT_EQ(image.getHeight(), 128);

    ASSERT_TRUE(image.initWithImageData(pvr2(64, 32))) << image.getError();
    EXPECT_EQ(image.getFormat(), Image::Format::Pvr);
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_EQ(image.getHeight(), 32);

    // ".pvr.ccz": the header is inflated from the zlib stream.
    Bytes big = pvr3(2048, 1024);
    big.resize(200000, 0x5a); // pixel bytes that are never inflated in full
    // The CCZ length field says 200000 here, but the size needs only the first 52 inflated bytes.
    ASSERT_TRUE(image.initWithImageData(ccz(big))) << image.getError();
    EXPECT_EQ(image.getFormat(), Image::Format::Pvr);
    EXPECT_EQ(image.getWidth(), 2048);
    EXPECT_EQ(image.getHeight(), 1024);
    ASSERT_TRUE(image.initWithImageData(ccz(pvr2(16, 8))));
    EXPECT_EQ(image.getWidth(), 16);

    // The same from files, whatever their extension says.
    writeFile(root() + "Images/sheet.pvr", pvr3(512, 256));
    writeFile(root() + "Images/sheet2.pvr.ccz", ccz(pvr3(128, 64)));
    // The format is found from the content. The extension plays no part, and the search path
    // applies as it does for PNG.
    ASSERT_TRUE(image.initWithImageFile("sheet.pvr"));
    EXPECT_EQ(image.getWidth(), 512);
    EXPECT_EQ(image.getFilePath(), root() + "Images/sheet.pvr");
    ASSERT_TRUE(image.initWithImageFile("sheet2.pvr.ccz"));
    EXPECT_EQ(image.getHeight(), 64);
}

TEST_F(ImageTest, CorruptPvrAndCczHeadersFail)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes v3 = pvr3(64, 64);
    // One byte less than the 52-byte header.
    Bytes shortV3(v3.begin(), v3.begin() + 51);
    Bytes zeroWidth = pvr3(0, 64);
    Bytes zeroHeight = pvr3(64, 0);
    // The first width past the limit. The limit itself is allowed, as the random pass below
    // accepts it.
    Bytes tooWide = pvr3(Image::kMaxDimension + 1, 64);
    // Read into a signed int these would become -1, so the range must be checked on the unsigned
    // value.
    Bytes hugeV3 = pvr3(0xffffffffu, 0xffffffffu);
    Bytes volume = pvr3(64, 64);
    // Sets the depth field to 4, which makes it a volume texture; the other PVR headers here that
    // load have depth 1.
    putLe32(volume, 32, 4);
    Bytes v2 = pvr2(64, 64);
    Bytes v2BadLength = v2;
    // The tag is still in place, so the data is recognised as version 2 and only its stated header
    // length is wrong.
    putLe32(v2BadLength, 0, 44);
    Bytes v2Huge = pvr2(100000, 64);
    Bytes shortV2(v2.begin(), v2.begin() + 47); // the tag cut off: not recognised at all

    Bytes goodCcz = ccz(pvr3(64, 64));
    // 10 bytes is inside the 16-byte CCZ header, 16 is the header with nothing after it, and 24
    // leaves 8 bytes of the stream.
    Bytes cczShortHeader(goodCcz.begin(), goodCcz.begin() + 10);
    Bytes cczNoStream(goodCcz.begin(), goodCcz.begin() + 16);
    Bytes cczCutStream(goodCcz.begin(), goodCcz.begin() + 24);
    Bytes cczCorrupt = goodCcz;
    // Starts at 18 to keep the CCZ header and the 2-byte zlib header at 16 and 17 intact, so the
    // damage is met while inflating.
    for (std::size_t i = 18; i < cczCorrupt.size(); ++i)
        cczCorrupt[i] ^= 0xa5;
    Bytes cczBadZlibHeader = goodCcz;
    // The low four bits of this byte name the zlib compression method and must be 8.
    cczBadZlibHeader[16] = 0x00;
    Bytes cczEncrypted = goodCcz;
    // Turns the tag "CCZ!" into "CCZp", which is reported as encrypted and not as an unknown
    // format.
    cczEncrypted[3] = 'p';
    Bytes cczShortLength = goodCcz;
    // States 20 bytes of content, fewer than the 52 a PVR header needs, while the stream itself
    // stays good.
    putBe32(cczShortLength, 12, 20);
    Bytes text = { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' };
    // Long enough to hold a PVR header, unlike the 11 bytes of text above, so it must be refused
    // for its content and not its length.
    Bytes longText(200, 'x');

    const Case cases[] = {
        { "v3 header cut at 51", shortV3 },
        { "v3 magic only", Bytes(v3.begin(), v3.begin() + 4) },
        { "v3 zero width", zeroWidth },
        { "v3 zero height", zeroHeight },
        { "v3 too wide", tooWide },
        { "v3 huge", hugeV3 },
        { "v3 volume", volume },
        { "v2 bad header length", v2BadLength },
        { "v2 too wide", v2Huge },
        { "v2 cut before its tag", shortV2 },
        { "ccz header cut", cczShortHeader },
        { "ccz without stream", cczNoStream },
        { "ccz stream cut", cczCutStream },
        { "ccz corrupt stream", cczCorrupt },
        { "ccz bad zlib header", cczBadZlibHeader },
        { "ccz encrypted", cczEncrypted },
        { "ccz length below a header", cczShortLength },
        { "ccz bzip2", ccz(pvr3(64, 64), 1) },
        { "ccz version 9", ccz(pvr3(64, 64), 0, 9) },
        { "ccz of text", ccz(text) },
        { "ccz of a non-PVR", ccz(longText) },
        { "ccz of a broken PVR", ccz(zeroWidth) },
        { "ccz of a PNG", ccz(tinyPng()) },
    };
    for (const auto& c : cases) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes)) << c.what;
        EXPECT_FALSE(image.getError().empty()) << c.what;
        EXPECT_EQ(image.getWidth(), 0) << c.what;
    }
    Image image;
    // The result was already checked in the table. This run is for the message, which should tell
    // the user why the file can't be read.
    image.initWithImageData(cczEncrypted);
    EXPECT_NE(image.getError().find("encrypted"), std::string::npos) << image.getError();

    // Every truncation of a .pvr.ccz and random damage: no crash.
    for (std::size_t length = 0; length < goodCcz.size(); ++length)
        image.initWithImageData(goodCcz.data(), length);
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // Odd rounds damage the compressed file and even ones the plain header. A changed payload
        // byte may still load, so only the width range is checked on success.
        Bytes bytes = (round % 2) ? goodCcz : v3;
        bytes[random() % bytes.size()] = std::uint8_t(random());
        if (image.initWithImageData(bytes)) {
            EXPECT_GT(image.getWidth(), 0);
            EXPECT_LE(image.getWidth(), Image::kMaxDimension);
        }
    }
}

TEST_F(ImageTest, JpegSizeComesFromTheFrameHeader)
{
    Image image;
    ASSERT_TRUE(image.initWithImageData(jpeg(320, 200))) << image.getError();
    EXPECT_EQ(image.getFormat(), Image::Format::Jpeg);
    EXPECT_EQ(image.getWidth(), 320);
    EXPECT_EQ(image.getHeight(), 200);
    EXPECT_FALSE(image.hasPixels());

    Bytes good = jpeg(320, 200);
    // The frame segment ends at 24, so each shorter length lacks part of it. The 2 bytes after it
    // are not needed for the size.
    for (std::size_t length = 0; length < 24; ++length)
        EXPECT_FALSE(image.initWithImageData(good.data(), length)) << length;
    EXPECT_FALSE(image.initWithImageData(jpeg(0, 200)));
    EXPECT_FALSE(image.initWithImageData(jpeg(10000, 200)));
    // The scan marker 0xda comes before any frame header. Compressed data would follow it, so the
    // search for a size has to stop there.
    Bytes noFrame = { 0xff, 0xd8, 0xff, 0xda, 0x00, 0x02 };
    EXPECT_FALSE(image.initWithImageData(noFrame));
    // A segment length includes its own two bytes and can't be below 2. Trusting a 0 would keep
    // the reader from moving past the segment.
    Bytes zeroLength = { 0xff, 0xd8, 0xff, 0xe0, 0x00, 0x00, 0xff, 0xc0 };
    EXPECT_FALSE(image.initWithImageData(zeroLength));
    // The segment of length 4 ends at offset 8, where 0x12 stands in place of the 0xff that begins
    // a marker.
    Bytes stray = { 0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0, 0, 0x12, 0x34 };
    EXPECT_FALSE(image.initWithImageData(stray));
}

TEST_F(ImageTest, RawPixelsMustMatchTheirSize)
{
    Image image;
    Bytes pixels(2 * 3 * 4, 9);
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 2, 3, Image::Format::RGBA8888));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getPixel(1, 2), (Bytes { 9, 9, 9, 9 }));
    // 2 * 3 * 4 = 24 bytes are needed and 23 are given.
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size() - 1, 2, 3, Image::Format::RGBA8888));
    // RGB888 needs only 18 bytes, so too much data is refused as well as too little.
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 2, 3, Image::Format::RGB888));
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), 2, 3, Image::Format::Pvr));
    // The length agrees with a 0 x 0 image, yet an empty size is refused.
    EXPECT_FALSE(image.initWithRawData(nullptr, 0, 0, 0, Image::Format::I8));
    // -2 * -3 * 4 is also 24, so the length check alone would pass; the signs have to be checked
    // first.
    EXPECT_FALSE(image.initWithRawData(pixels.data(), pixels.size(), -2, -3, Image::Format::RGBA8888));
    // One byte a pixel makes 6. The length passed counts, not the size of the vector behind the
    // pointer.
    EXPECT_TRUE(image.initWithRawData(pixels.data(), 6, 2, 3, Image::Format::I8));
    EXPECT_STREQ(Image::formatName(image.getFormat()), "I8");
}

} // namespace
