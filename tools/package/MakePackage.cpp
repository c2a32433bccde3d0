// Makes the pictures and sounds of the application package from its lists
// (package/pictures.txt, package/sounds.txt; each gives its line format in
// its header). Every PNG and Ogg file below the package folder is made
// here: a file whose bytes would not change is not rewritten, and a PNG or
// Ogg file that no list names any more is removed. "baked_captions.txt" beside
// them says where the caption of each picture that is a text in the game
// lies, for the screen check (app/ScreenCheck.h, BakedCaptions).
//
//   velmora_make_package --package DIR --font FILE --oggenc PROGRAM [--stamp FILE]

#include "engine/PngEncoder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string file;
    int width { 0 };
    int height { 0 };
    std::uint8_t rgba[4] { 0, 0, 0, 255 };
    // Clear pixels around the painted part: top, right, bottom, left.
    int clear[4] { 0, 0, 0, 0 };
    // A line frame: only a ring this many pixels wide is painted, the middle left clear.
    int line { 0 };
    // A strip of cells: the caption's characters one to each of this many equal columns.
    int cells { 0 };
    std::string caption;
};

struct Sound {
    std::string file;
    double seconds { 0 };
    double hertz { 0 };
};

constexpr int kMaxSide = 4096;
constexpr double kMaxSeconds = 30;
constexpr int kSampleRate = 22050;

[[noreturn]] void die(const std::string& why)
{
    std::fprintf(stderr, "velmora_make_package: %s\n", why.c_str());
    std::exit(1);
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file only when its bytes change, through a temporary file and
// a rename, so that a reader (another build folder's run, the server) never
// sees a half-written file. An unchanged file is touched: the build knows
// every listed file as an output of this run, and an output older than the
// lists would make it run again on every build.
void writeIfChanged(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && readFile(path) == bytes) {
        fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
        return;
    }
    fs::create_directories(path.parent_path(), ec);
    fs::path temporary = path;
    temporary += ".part-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            die("cannot write " + temporary.string());
    }
    fs::rename(temporary, path, ec);
    if (ec)
        die("cannot rename " + temporary.string() + ": " + ec.message());
}

// A package file name: relative, "/"-separated, no "." or ".." segments.
bool isPlainRelative(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string::npos)
        return false;
    std::stringstream segments(name);
    for (std::string segment; std::getline(segments, segment, '/');)
        if (segment.empty() || segment == "." || segment == "..")
            return false;
    return true;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<int> parseInt(const std::string& text)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return std::nullopt;
    return std::stoi(text);
}

std::optional<double> parseNumber(const std::string& text)
{
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool parseColour(const std::string& text, std::uint8_t* rgba)
{
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#'
        || !std::all_of(text.begin() + 1, text.end(), ::isxdigit))
        return false;
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16));
    if (text.size() == 7)
        rgba[3] = 255;
    return true;
}

// The lines of a list with their numbers: "#" comments and blank lines dropped.
std::vector<std::pair<int, std::string>> listLines(const fs::path& path)
{
    std::ifstream in(path);
    if (!in)
        die("cannot read " + path.string());
    std::vector<std::pair<int, std::string>> lines;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        line.erase(line.find_last_not_of(" \t\r") + 1);
        lines.emplace_back(number, line.substr(start));
    }
    return lines;
}

std::vector<Picture> readPictures(const fs::path& path)
{
    std::vector<Picture> pictures;
    for (const auto& [number, line] : listLines(path)) {
        auto bad = [&](const std::string& why) { die(path.string() + ":" + std::to_string(number) + ": " + why); };
        std::istringstream in(line);
        Picture picture;
        std::string width, height, colour;
        // A name with a space in it is written in double quotes.
        if (!line.empty() && line.front() == '"') {
            in.get();
            std::getline(in, picture.file, '"');
        } else {
            in >> picture.file;
        }
        in >> width >> height >> colour;
        std::string rest;
        std::getline(in, rest);
        rest.erase(0, rest.find_first_not_of(" \t"));
        if (!isPlainRelative(picture.file) || !endsWith(picture.file, ".png"))
            bad("the file must be a relative path ending in .png");
        auto w = parseInt(width);
        auto h = parseInt(height);
        if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide)
            bad("width and height are whole numbers from 1 to " + std::to_string(kMaxSide));
        if (!parseColour(colour, picture.rgba))
            bad("the colour is #rrggbb or #rrggbbaa");
        if (!rest.empty() && rest.front() == '+') {
            const std::size_t end = rest.find_first_of(" \t");
            std::istringstream sides(rest.substr(1, end == std::string::npos ? std::string::npos : end - 1));
            char comma = ',';
            for (int i = 0; i < 4; ++i) {
                if ((i > 0 && !(sides >> comma)) || comma != ',' || !(sides >> picture.clear[i]) || picture.clear[i] < 0)
                    bad("the clear sides are +TOP,RIGHT,BOTTOM,LEFT in whole pixels");
            }
            if (!sides.eof() && sides.peek() != EOF)
                bad("the clear sides are +TOP,RIGHT,BOTTOM,LEFT in whole pixels");
            rest = end == std::string::npos ? "" : rest.substr(end);
            rest.erase(0, rest.find_first_not_of(" \t"));
        }
        if (!rest.empty() && rest.front() == '~') {
            const std::size_t end = rest.find_first_of(" \t");
            const auto line = parseInt(rest.substr(1, end == std::string::npos ? std::string::npos : end - 1));
            if (!line || *line < 1)
                bad("the line frame is ~WIDTH in whole pixels from 1");
            picture.line = *line;
            rest = end == std::string::npos ? "" : rest.substr(end);
            rest.erase(0, rest.find_first_not_of(" \t"));
        }
        if (!rest.empty() && rest.front() == '*') {
            const std::size_t end = rest.find_first_of(" \t");
            const auto cells = parseInt(rest.substr(1, end == std::string::npos ? std::string::npos : end - 1));
            if (!cells || *cells < 1 || *cells > *w)
                bad("the cells are *COUNT, from 1 to the width");
            picture.cells = *cells;
            rest = end == std::string::npos ? "" : rest.substr(end);
            rest.erase(0, rest.find_first_not_of(" \t"));
        }
        if (!rest.empty()) {
            if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
                bad("the caption is written in double quotes");
            picture.caption = rest.substr(1, rest.size() - 2);
        }
        picture.width = *w;
        picture.height = *h;
        if (picture.clear[0] + picture.clear[2] >= *h || picture.clear[1] + picture.clear[3] >= *w)
            bad("the clear sides leave nothing to paint");
        if (picture.line > 0
            && (2 * picture.line >= *h - picture.clear[0] - picture.clear[2]
                || 2 * picture.line >= *w - picture.clear[1] - picture.clear[3]))
            bad("the line frame leaves no clear middle");
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::vector<Sound> readSounds(const fs::path& path)
{
    std::vector<Sound> sounds;
    for (const auto& [number, line] : listLines(path)) {
        auto bad = [&](const std::string& why) { die(path.string() + ":" + std::to_string(number) + ": " + why); };
        std::istringstream in(line);
        Sound sound;
        std::string seconds, hertz, extra;
        in >> sound.file >> seconds >> hertz >> extra;
        if (!isPlainRelative(sound.file) || !endsWith(sound.file, ".ogg"))
            bad("the file must be a relative path ending in .ogg");
        auto s = parseNumber(seconds);
        auto f = parseNumber(hertz);
        if (!s || *s <= 0 || *s > kMaxSeconds)
            bad("the length is above 0 and at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
        if (!f || *f < 20 || *f > 8000)
            bad("the tone is 20 to 8000 Hz");
        if (!extra.empty())
            bad("a line is FILE SECONDS HERTZ");
        sound.seconds = *s;
        sound.hertz = *f;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

// --- Pictures ---------------------------------------------------------------

class Canvas {
public:
    Canvas(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
    }

    void fill(const std::uint8_t* rgba)
    {
        for (std::size_t i = 0; i < m_pixels.size(); i += 4)
            std::copy(rgba, rgba + 4, m_pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The outermost ring of pixels, so that stretched nine-slice frames show their edges.
    void border(const std::uint8_t* rgba)
    {
        for (int x = 0; x < m_width; ++x) {
            set(x, 0, rgba);
            set(x, m_height - 1, rgba);
        }
        for (int y = 0; y < m_height; ++y) {
            set(0, y, rgba);
            set(m_width - 1, y, rgba);
        }
    }
    // Every pixel more than `ring` pixels in from the sides made fully clear.
    void clearInside(int ring)
    {
        const std::uint8_t clear[4] = { 0, 0, 0, 0 };
        for (int y = ring; y < m_height - ring; ++y)
            for (int x = ring; x < m_width - ring; ++x)
                set(x, y, clear);
    }
    // Coverage 0 to 255 of `rgb` over the pixel, keeping the pixel's alpha at least as high.
    void blend(int x, int y, const std::uint8_t* rgb, int coverage)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0)
            return;
        std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)
                                        + static_cast<std::size_t>(x))
            * 4];
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>((p[c] * (255 - coverage) + rgb[c] * coverage) / 255);
        p[3] = static_cast<std::uint8_t>(std::max<int>(p[3], coverage));
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Another canvas copied in with its top-left corner at (x, y).
    void place(const Canvas& inner, int x, int y)
    {
        for (int row = 0; row < inner.m_height; ++row)
            std::copy_n(inner.m_pixels.begin() + static_cast<std::ptrdiff_t>(row) * inner.m_width * 4,
                inner.m_width * 4,
                m_pixels.begin() + (static_cast<std::ptrdiff_t>(y + row) * m_width + x) * 4);
    }

    std::string encodePng() const
    {
        std::string why;
        const std::vector<std::uint8_t> bytes = engine::PngEncoder::encodeRgba(m_pixels.data(), m_width, m_height, &why);
        if (bytes.empty())
            die("libpng failed to encode a picture: " + why);
        return std::string(bytes.begin(), bytes.end());
    }

private:
    void set(int x, int y, const std::uint8_t* rgba)
    {
        std::copy(rgba, rgba + 4,
            m_pixels.begin()
                + static_cast<std::ptrdiff_t>(
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x))
                    * 4));
    }

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            die("a caption is not UTF-8: " + text);
        char32_t code = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80)
                die("a caption is not UTF-8: " + text);
            code = (code << 6) | (next & 0x3f);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

class CaptionWriter {
public:
    explicit CaptionWriter(const std::string& fontFile)
    {
        if (FT_Init_FreeType(&m_library) != 0 || FT_New_Face(m_library, fontFile.c_str(), 0, &m_face) != 0)
            die("cannot open the caption font " + fontFile);
    }
    ~CaptionWriter()
    {
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    CaptionWriter(const CaptionWriter&) = delete;
    CaptionWriter& operator=(const CaptionWriter&) = delete;

    // One line, centred, as large as fits: at most half the height, but on a
    // small picture up to its height less a margin, so that it reads at 16
    // pixels where it has the room (at least 4). With a ring, each letter is
    // first drawn in the ring's colour a pixel around.
    void draw(Canvas& canvas, const std::string& caption, const std::uint8_t* rgb, const std::uint8_t* ring = nullptr)
    {
        const std::u32string text = decodeUtf8(caption);
        const int height = canvas.height();
        int pixels = std::clamp(std::max(height / 2, std::min(height - 4, kReadablePixels)), 4, 48);
        for (; pixels > 4 && advance(text, pixels) > canvas.width() - 4; --pixels) { }
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels));
        const int start = (canvas.width() - advance(text, pixels)) / 2;
        if (ring) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int penX = start + dx;
                    for (char32_t code : text)
                        penX += drawGlyph(canvas, code, penX, ring, dy);
                }
        }
        int penX = start;
        for (char32_t code : text)
            penX += drawGlyph(canvas, code, penX, rgb);
    }

    // One character to a column of `cells` equal columns, each centred in its
    // own: the game cuts such a strip into cells and shows one at a time.
    void drawInCells(Canvas& canvas, const std::string& caption, const std::uint8_t* rgb, int cells)
    {
        const std::u32string text = decodeUtf8(caption);
        const int cell = canvas.width() / cells;
        auto widest = [&](int pixels) {
            int most = 0;
            for (char32_t code : text)
                most = std::max(most, advance(std::u32string(1, code), pixels));
            return most;
        };
        // A digit fills its cell's height, as the strip's own digits do.
        int pixels = std::clamp(canvas.height() - 2, 4, 48);
        for (; pixels > 4 && widest(pixels) > cell - 2; --pixels) { }
        for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(cells); ++i) {
            const int width = advance(std::u32string(1, text[i]), pixels);
            drawGlyph(canvas, text[i], static_cast<int>(i) * cell + (cell - width) / 2, rgb);
        }
    }

private:
    int advance(const std::u32string& text, int pixels)
    {
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels));
        int width = 0;
        for (char32_t code : text)
            if (FT_Load_Char(m_face, code, FT_LOAD_DEFAULT) == 0)
                width += static_cast<int>(m_face->glyph->advance.x >> 6);
        return width;
    }

    // The size a caption reads at on the phone, where its picture has the room.
    static constexpr int kReadablePixels = 16;

    // Draws one glyph at the size last set, on the line's baseline (moved down
    // by `shiftY`); its advance.
    int drawGlyph(Canvas& canvas, char32_t code, int penX, const std::uint8_t* rgb, int shiftY = 0)
    {
        const int ascender = static_cast<int>(m_face->size->metrics.ascender >> 6);
        const int descender = static_cast<int>(m_face->size->metrics.descender >> 6);
        const int baseline = (canvas.height() + ascender + descender) / 2 + shiftY;
        if (FT_Load_Char(m_face, code, FT_LOAD_RENDER) != 0)
            return 0;
        const FT_GlyphSlot glyph = m_face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = penX + glyph->bitmap_left + static_cast<int>(column);
                const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
                const std::uint8_t cover = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                canvas.blend(x, y, rgb, cover);
                if (cover > 0 && x >= 0 && y >= 0 && x < canvas.width() && y < canvas.height())
                    inked(x, y);
            }
        return static_cast<int>(glyph->advance.x >> 6);
    }

    FT_Library m_library { nullptr };
    FT_Face m_face { nullptr };

public:
    // The box of the letters drawn since the last take, [x0, x1) by [y0, y1)
    // in the canvas's pixels; empty when none was.
    struct Ink {
        int x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    Ink takeInk() { return std::exchange(m_ink, {}); }

private:
    void inked(int x, int y)
    {
        if (m_ink.empty()) {
            m_ink = { x, y, x + 1, y + 1 };
            return;
        }
        m_ink = { std::min(m_ink.x0, x), std::min(m_ink.y0, y), std::max(m_ink.x1, x + 1), std::max(m_ink.y1, y + 1) };
    }
    Ink m_ink;
};

// The picture's file; `caption`, where its caption's letters lie in it (a
// digit strip's cells are shown one at a time, so they give none).
std::string makePicture(const Picture& picture, CaptionWriter& captions, CaptionWriter::Ink* caption)
{
    *caption = {};
    const int width = picture.width - picture.clear[1] - picture.clear[3];
    const int height = picture.height - picture.clear[0] - picture.clear[2];
    Canvas canvas(width, height);
    canvas.fill(picture.rgba);
    if (width >= 6 && height >= 6) {
        const std::uint8_t edge[4] = { static_cast<std::uint8_t>(picture.rgba[0] * 3 / 5),
            static_cast<std::uint8_t>(picture.rgba[1] * 3 / 5), static_cast<std::uint8_t>(picture.rgba[2] * 3 / 5),
            picture.rgba[3] };
        canvas.border(edge);
    }
    if (picture.line > 0)
        canvas.clearInside(picture.line);
    if (!picture.caption.empty()) {
        const int luma = (picture.rgba[0] * 299 + picture.rgba[1] * 587 + picture.rgba[2] * 114) / 1000;
        const std::uint8_t ink[3] = { luma > 140 ? std::uint8_t(30) : std::uint8_t(255),
            luma > 140 ? std::uint8_t(30) : std::uint8_t(255), luma > 140 ? std::uint8_t(30) : std::uint8_t(255) };
        // A clear picture is a text drawn over whatever lies behind it: a ring
        // of the other shade keeps it readable on light and dark alike.
        const std::uint8_t shade = ink[0] == 255 ? std::uint8_t(30) : std::uint8_t(255);
        const std::uint8_t ring[3] = { shade, shade, shade };
        if (picture.cells > 0)
            captions.drawInCells(canvas, picture.caption, ink, picture.cells);
        else
            captions.draw(canvas, picture.caption, ink, picture.rgba[3] == 0 ? ring : nullptr);
        const CaptionWriter::Ink drawn = captions.takeInk();
        if (picture.cells == 0 && !drawn.empty())
            *caption = { drawn.x0 + picture.clear[3], drawn.y0 + picture.clear[0], drawn.x1 + picture.clear[3],
                drawn.y1 + picture.clear[0] };
    }
    if (width == picture.width && height == picture.height)
        return canvas.encodePng();
    Canvas whole(picture.width, picture.height);
    whole.place(canvas, picture.clear[3], picture.clear[0]);
    return whole.encodePng();
}

// --- Sounds -------------------------------------------------------------------

// A mono tone that fades in and out, encoded by oggenc with a fixed serial
// number so that the same line always gives the same bytes.
std::string makeSound(const Sound& sound, const std::string& oggenc, const fs::path& work)
{
    const auto frames = static_cast<std::size_t>(sound.seconds * kSampleRate);
    std::string raw(frames * 2, '\0');
    const double fade = std::min(0.02 * kSampleRate, static_cast<double>(frames) / 4);
    for (std::size_t i = 0; i < frames; ++i) {
        double envelope = std::min({ 1.0, static_cast<double>(i) / fade, static_cast<double>(frames - i) / fade });
        auto value = static_cast<std::int16_t>(
            0.4 * 32767 * envelope * std::sin(2 * M_PI * sound.hertz * static_cast<double>(i) / kSampleRate));
        raw[i * 2] = static_cast<char>(value & 0xff);
        raw[i * 2 + 1] = static_cast<char>((value >> 8) & 0xff);
    }
    const fs::path rawFile = work / ("tone-" + std::to_string(::getpid()) + ".raw");
    const fs::path oggFile = work / ("tone-" + std::to_string(::getpid()) + ".ogg");
    writeIfChanged(rawFile, raw);
    const std::string rate = std::to_string(kSampleRate);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp(oggenc.c_str(), oggenc.c_str(), "-Q", "-r", "-B", "16", "-C", "1", "-R", rate.c_str(), "-q", "2",
            "-s", "1", "-o", oggFile.c_str(), rawFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die("oggenc (vorbis-tools) failed on " + sound.file);
    std::string bytes = readFile(oggFile);
    std::error_code ignored;
    fs::remove(rawFile, ignored);
    fs::remove(oggFile, ignored);
    if (bytes.empty())
        die("oggenc wrote nothing for " + sound.file);
    return bytes;
}

// Whether the game's picture is a text of its own (a title, a text plate, a
// banner), which the stand-in's caption stands for; the other captions only
// name their stand-in (an icon, a frame, a background).
bool carriesText(const std::string& file)
{
    const std::string name = file.substr(file.rfind('/') + 1);
    return name.find("Text") != std::string::npos || name.find("Title") != std::string::npos
        || file.find("/banner/") != std::string::npos;
}

// The end of the path the game loads a picture from: below its search path's
// folder, or, for what the hosts serve, below the writable folder, where a
// pack's folder is named without ".zip".
std::string loadedName(const std::string& file)
{
    std::string name = file.substr(file.find('/') + 1);
    for (std::size_t at; (at = name.find(".zip/")) != std::string::npos;)
        name.erase(at, 4);
    return name;
}

// Every PNG and Ogg file below the package that no list names.
void removeUnlisted(const fs::path& package, const std::set<std::string>& listed)
{
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(package)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = fs::relative(entry.path(), package).generic_string();
        if ((endsWith(name, ".png") || endsWith(name, ".ogg")) && !listed.count(name))
            stale.push_back(entry.path());
    }
    for (const auto& path : stale) {
        std::error_code ignored;
        fs::remove(path, ignored);
        std::printf("velmora_make_package: removed %s, which no list names\n", path.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    if (argc % 2 == 0 || !options.count("--package") || !options.count("--font") || !options.count("--oggenc"))
        die("usage: velmora_make_package --package DIR --font FILE --oggenc PROGRAM [--stamp FILE]");
    const fs::path package = options["--package"];
    const std::vector<Picture> pictures = readPictures(package / "pictures.txt");
    const std::vector<Sound> sounds = readSounds(package / "sounds.txt");

    std::set<std::string> listed;
    for (const auto& picture : pictures)
        if (!listed.insert(picture.file).second)
            die("pictures.txt names " + picture.file + " twice");
    for (const auto& sound : sounds)
        if (!listed.insert(sound.file).second)
            die("sounds.txt names " + sound.file + " twice");

    CaptionWriter captions(options["--font"]);
    std::string baked = "# Made by tools/package: where each picture's caption lies, NAME X0 Y0 X1 Y1 in its pixels\n";
    for (const auto& picture : pictures) {
        CaptionWriter::Ink caption;
        writeIfChanged(package / picture.file, makePicture(picture, captions, &caption));
        if (!caption.empty() && carriesText(picture.file))
            baked += loadedName(picture.file) + " " + std::to_string(caption.x0) + " " + std::to_string(caption.y0) + " "
                + std::to_string(caption.x1) + " " + std::to_string(caption.y1) + "\n";
    }
    writeIfChanged(package / "baked_captions.txt", baked);
    const fs::path work = options.count("--stamp") ? fs::path(options["--stamp"]).parent_path() : fs::temp_directory_path();
    for (const auto& sound : sounds)
        writeIfChanged(package / sound.file, makeSound(sound, options["--oggenc"], work));
    removeUnlisted(package, listed);

    if (options.count("--stamp"))
        writeIfChanged(options["--stamp"],
            std::to_string(pictures.size()) + " pictures, " + std::to_string(sounds.size()) + " sounds\n");
    return 0;
}
