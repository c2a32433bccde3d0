// The maker of the package's pictures and sounds (tools/package), run as the
// build runs it over a package folder of the test's own.

#include "support/TempDir.h"

#include "engine/Image.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs the real maker as a child process on lists written into a temporary package folder, then
// decodes the pictures it left and looks at single pixels. make() rewrites both lists on each
// call, so a run knows only the lines it was given, and the folder carries over from one run to
// the next within a test. The tests cover sizes, clear sides, line frames, digit cells, stale
// files, repeatable bytes, readable captions and the refusal of bad lines.
class MakePackageTest : public testing::Test {
protected:
    // The maker's status; its standard error goes to m_errors.
    int make(const std::string& pictures, const std::string& sounds = "")
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the maker opens it.
        std::ofstream(m_dir.path() + "pictures.txt") << pictures;
        std::ofstream(m_dir.path() + "sounds.txt") << sounds;
        // The shell sends standard error to errors.txt, which is read back after the run, so
        // m_errors holds the last run's messages only.
        const std::string command = std::string("'") + VELMORA_MAKE_PACKAGE + "' --package '" + m_dir.path()
            + "' --font " + kFont + " --oggenc oggenc 2>'" + m_dir.path() + "errors.txt'";
        const int status = std::system(command.c_str());
        m_errors = support::readFile(m_dir.path() + "errors.txt");
        // std::system gives a wait status, not an exit code, and WEXITSTATUS means something only
        // after a normal exit. The -1 matches neither the 0 nor the 1 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string file(const std::string& name) const { return m_dir.path() + name; }

    // Passed by its full path, so the captions need this font installed on the machine that runs
    // the tests.
    static constexpr const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    support::TempDir m_dir { "make-package" };
    std::string m_errors;
};

TEST_F(MakePackageTest, PicturesAndSoundsAreMadeAtTheirSizesAndStaleOnesGo)
{
    // One file that no list names and one that is not a picture: the first must go and the second
    // must stay.
    fs::create_directories(file("Images/Old"));
    std::ofstream(file("Images/Old/Stale.png")) << "stale";
    std::ofstream(file("Images/Old/Notes.txt")) << "kept";
    // The list shows each form a line may take: a comment, a blank line, a colour of six or eight
    // digits, a caption, and a name in quotes because it holds a space.
    ASSERT_EQ(make("# a comment\n\nImages/A/Frame.png 57 55 #f2c230\n"
                   "Images/A/Label.png 120 24 #00000000 \"読み込み中 Loading\"\n"
                   "Images/A/Dot.png 1 1 #ff000080\n"
                   "\"Images/A/With Space.png\" 4 2 #ffffff\n",
                  "Sounds/Se/Tap.ogg 0.1 880\n"),
        0)
        << m_errors;
    const struct {
        const char* name;
        int width;
        int height;
    } made[] = { { "Images/A/Frame.png", 57, 55 }, { "Images/A/Label.png", 120, 24 }, { "Images/A/Dot.png", 1, 1 },
        { "Images/A/With Space.png", 4, 2 } };
    for (const auto& picture : made) {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(file(picture.name))) << picture.name;
        EXPECT_EQ(image.getWidth(), picture.width);
        EXPECT_EQ(image.getHeight(), picture.height);
    }
    // Only a floor that rules out an empty or header-only file; the length and tone are not
    // measured.
    EXPECT_GT(fs::file_size(file("Sounds/Se/Tap.ogg")), 100u);

    // Clear sides: the picture keeps its size, and only the rest is painted.
    ASSERT_EQ(make("Images/A/Button.png 20 10 #40a060 +2,3,4,5 \"B\"\n"), 0) << m_errors;
    engine::Image button;
    ASSERT_TRUE(button.initWithImageFile(file("Images/A/Button.png")));
    ASSERT_EQ(button.getWidth(), 20);
    ASSERT_EQ(button.getHeight(), 10);
    // Four bytes a pixel with alpha last, rows from the top: pixel (10, 2) has its alpha at (2 *
    // 20 + 10) * 4 + 3 = 203. The row length is fixed at 20, which is why the width is asserted
    // first.
    auto alpha = [&](int x, int y) { return button.getData()[(std::size_t(y) * 20 + std::size_t(x)) * 4 + 3]; };
    // The sides are top, right, bottom, left. Of 20 by 10, the sides 2, 3, 4, 5 leave columns 5 to
    // 16 and rows 2 to 5, and the points stand on both sides of each of these edges.
    const struct {
        int x, y;
        bool painted;
    } pixels[] = { { 10, 1, false }, { 10, 2, true }, { 16, 4, true }, { 17, 4, false }, { 10, 5, true },
        { 10, 6, false }, { 4, 4, false }, { 5, 4, true } };
    for (const auto& p : pixels)
        EXPECT_EQ(alpha(p.x, p.y) != 0, p.painted) << p.x << "," << p.y;

    // A line frame: a painted ring inside the clear sides, its middle clear.
    ASSERT_EQ(make("Images/A/Line.png 20 12 #f2c230 +1,0,0,0 ~3\n"), 0) << m_errors;
    engine::Image line;
    ASSERT_TRUE(line.initWithImageFile(file("Images/A/Line.png")));
    auto lineAlpha = [&](int x, int y) { return line.getData()[(std::size_t(y) * 20 + std::size_t(x)) * 4 + 3]; };
    const struct {
        int x, y;
        bool painted;
    } ring[] = { { 10, 0, false }, { 10, 1, true }, { 10, 3, true }, { 10, 4, false }, { 10, 8, false },
        { 10, 9, true }, { 2, 6, true }, { 3, 6, false }, { 16, 6, false }, { 17, 6, true } };
    for (const auto& p : ring)
        EXPECT_EQ(lineAlpha(p.x, p.y) != 0, p.painted) << p.x << "," << p.y;

    // A digit strip: the game cuts it into ten cells and shows one, so each
    // cell holds its whole digit, clear of its neighbours'.
    ASSERT_EQ(make("Images/A/Digits.png 200 26 #00000000 *10 \"0123456789\"\n"), 0) << m_errors;
    engine::Image strip;
    ASSERT_TRUE(strip.initWithImageFile(file("Images/A/Digits.png")));
    // Counts the pixels that are not fully clear from column x0 up to but not including x1, over
    // all 26 rows.
    auto inkIn = [&](int x0, int x1) {
        int ink = 0;
        for (int y = 0; y < 26; ++y)
            for (int x = x0; x < x1; ++x)
                ink += strip.getData()[(std::size_t(y) * 200 + std::size_t(x)) * 4 + 3] != 0;
        return ink;
    };
    // 200 pixels in ten cells make 20 each. Cell 3 covers columns 60 to 79: its digit must leave
    // ink in 63 to 76, and column 60 must be empty, so nothing spills over from the digit before.
    for (int cell = 0; cell < 10; ++cell) {
        EXPECT_GT(inkIn(cell * 20 + 3, cell * 20 + 17), 20) << "digit " << cell;
        EXPECT_EQ(inkIn(cell * 20, cell * 20 + 1), 0) << "the left edge of cell " << cell;
    }
    // The runs since the first named one picture each, so the full lists are made again before the
    // files are compared.
    ASSERT_EQ(make("# a comment\n\nImages/A/Frame.png 57 55 #f2c230\n"
                   "Images/A/Label.png 120 24 #00000000 \"読み込み中 Loading\"\n"
                   "Images/A/Dot.png 1 1 #ff000080\n"
                   "\"Images/A/With Space.png\" 4 2 #ffffff\n",
                  "Sounds/Se/Tap.ogg 0.1 880\n"),
        0);
    EXPECT_FALSE(fs::exists(file("Images/Old/Stale.png")));
    EXPECT_TRUE(fs::exists(file("Images/Old/Notes.txt")));

    // The same lists again give the same bytes.
    const std::string sound = support::readFile(file("Sounds/Se/Tap.ogg"));
    // Read before the next run overwrites them. That run's list is shorter, but the lines for the
    // label and the sound are unchanged, and their bytes must not depend on the other lines.
    const std::string bytes = support::readFile(file("Images/A/Label.png"));
    ASSERT_EQ(make("Images/A/Frame.png 57 55 #f2c230\nImages/A/Label.png 120 24 #00000000 \"読み込み中 Loading\"\n"
                   "Images/A/Dot.png 1 1 #ff000080\n",
                  "Sounds/Se/Tap.ogg 0.1 880\n"),
        0);
    EXPECT_EQ(support::readFile(file("Sounds/Se/Tap.ogg")), sound);
    EXPECT_EQ(support::readFile(file("Images/A/Label.png")), bytes);
}

// A caption on a small picture still reads on the phone, and one on a clear
// picture (a text laid over whatever lies behind) reads on light and dark.
TEST_F(MakePackageTest, CaptionsReadOnSmallAndClearPictures)
{
    ASSERT_EQ(make("Images/A/Atk.png 56 24 #00000000 \"ATK\"\nImages/A/Lv.png 30 20 #ffffff \"Lv\"\n"), 0) << m_errors;
    // The height counts rows from the first to the last with ink; ringed means that dark pixels
    // were found around a light caption.
    struct Ink {
        int height { 0 };
        bool ringed { false };
    };
    // The flag says which fill to look for: light for a caption on a clear picture, dark for one
    // on a white face. Only red and alpha are read.
    auto inkOf = [&](const std::string& name, bool light) {
        engine::Image image;
        EXPECT_TRUE(image.initWithImageFile(file(name))) << name;
        Ink ink;
        // Starting values that any ink replaces. Without ink the height becomes -1 - top + 1, for
        // a picture 24 high -24, so the height checks fail.
        int top = image.getHeight(), bottom = -1;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                const std::uint8_t* p = &image.getData()[(std::size_t(y) * std::size_t(image.getWidth()) + std::size_t(x)) * 4];
                // Skips the clear ground and the faint half of smoothed edges, which would
                // otherwise add to the height.
                if (p[3] < 128)
                    continue;
                if (light ? p[0] > 200 : p[0] < 80) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                } else if (light && p[0] < 80) {
                    ink.ringed = true;
                }
            }
        }
        ink.height = bottom - top + 1;
        return ink;
    };
    const Ink atk = inkOf("Images/A/Atk.png", true);
    EXPECT_GE(atk.height, 11) << "capitals of a 16-pixel font";
    EXPECT_TRUE(atk.ringed);
    // On an opaque face the fill is what lies behind: no ring.
    EXPECT_GE(inkOf("Images/A/Lv.png", false).height, 10);
}

TEST_F(MakePackageTest, BadLinesStopTheMakerWithTheLineAndWriteNothing)
{
    const struct {
        // The lone \xc3 is a literal of its own because a hex escape takes every hex digit that
        // follows, and the A would become part of it.
        const char* pictures;
        const char* sounds;
        // A part of the expected message; some rows include the list's name and line number,
        // counted with comment lines. Two rows turn on sums: sides of 5 and 5 use up a height of
        // 10, and sides of 2 and 2 leave 6 rows, which two lines of 3 fill completely.
        const char* why;
    } cases[] = {
        { "Images/A.png 10\n", "", "pictures.txt:1: width and height" },
        { "\"Images/A b.png 10 10 #ffffff\n", "", "pictures.txt:1: the file must be" },
        { "Images/A.png 0 10 #ffffff\n", "", "width and height" },
        { "Images/A.png 10 99999 #ffffff\n", "", "width and height" },
        { "Images/A.png -1 10 #ffffff\n", "", "width and height" },
        { "Images/A.png 1e3 10 #ffffff\n", "", "width and height" },
        { "Images/A.png 10 10 #fff\n", "", "the colour" },
        { "Images/A.png 10 10 #gggggg\n", "", "the colour" },
        { "Images/A.png 10 10 ffffff\n", "", "the colour" },
        { "Images/A.png 10 10\n", "", "the colour" },
        { "/tmp/A.png 10 10 #ffffff\n", "", "relative path" },
        { "Images/../../A.png 10 10 #ffffff\n", "", "relative path" },
        { "Images//A.png 10 10 #ffffff\n", "", "relative path" },
        { "Images\\A.png 10 10 #ffffff\n", "", "relative path" },
        { "Images/A.jpg 10 10 #ffffff\n", "", "ending in .png" },
        { "# ok\nImages/A.png 10 10 #ffffff Caption\n", "", "pictures.txt:2: the caption is written in double quotes" },
        { "Images/A.png 10 10 #ffffff \"open\n", "", "double quotes" },
        { "Images/A.png 10 10 #ffffff \"\xff\xfe\"\n", "", "not UTF-8" },
        { "Images/A.png 10 10 #ffffff \"\xe3\x81\"\n", "", "not UTF-8" },
        { "Images/A.png 10 10 #ffffff \"\xc3" "A\"\n", "", "not UTF-8" },
        { "Images/A.png 10 10 #ffffff\nImages/A.png 10 10 #000000\n", "", "names Images/A.png twice" },
        { "Images/A.png 10 10 #ffffff +1,2,3\n", "", "the clear sides are" },
        { "Images/A.png 10 10 #ffffff +1,2,3,-4\n", "", "the clear sides are" },
        { "Images/A.png 10 10 #ffffff +1,2,3,4x\n", "", "the clear sides are" },
        { "Images/A.png 10 10 #ffffff +5,0,5,0\n", "", "leave nothing to paint" },
        { "Images/A.png 10 10 #ffffff ~0\n", "", "the line frame is" },
        { "Images/A.png 10 10 #ffffff ~2x \"A\"\n", "", "the line frame is" },
        { "Images/A.png 10 10 #ffffff +2,0,2,0 ~3\n", "", "leaves no clear middle" },
        { "Images/A.png 10 10 #ffffff *0 \"01\"\n", "", "the cells are" },
        { "Images/A.png 10 10 #ffffff *11 \"01\"\n", "", "the cells are" },
        { "", "Sounds/A.ogg 0 440\n", "sounds.txt:1: the length" },
        { "", "Sounds/A.ogg 31 440\n", "the length" },
        { "", "Sounds/A.ogg nan 440\n", "the length" },
        { "", "Sounds/A.ogg 1 5\n", "the tone" },
        { "", "Sounds/A.ogg 1 440 loud\n", "FILE SECONDS HERTZ" },
        { "", "Sounds/A.wav 1 440\n", "ending in .ogg" },
        { "", "../A.ogg 1 440\n", "relative path" },
        { "Images/A.png 10 10 #ffffff\n", "Images/A.png 1 440\n", "ending in .ogg" },
    };
    for (const auto& c : cases) {
        // Exactly 1, the maker's own refusal, so a crash does not pass for one.
        EXPECT_EQ(make(c.pictures, c.sounds), 1) << c.pictures << c.sounds;
        EXPECT_NE(m_errors.find(c.why), std::string::npos) << m_errors;
        // Holds even where the picture's line is good and a later line or the sound list is bad,
        // so both lists must be checked in full before anything is written. It also keeps the
        // shared folder empty for the next case.
        EXPECT_FALSE(fs::exists(file("Images/A.png"))) << c.pictures;
        EXPECT_FALSE(fs::exists(file("Sounds/A.ogg"))) << c.sounds;
    }
}

} // namespace
