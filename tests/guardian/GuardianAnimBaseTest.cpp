// The guardian figure: a figure whose animation does not load is none, the
// body kinds' parts and rectangles with the pack on the device or still
// missing, the attack effect parts and the note through a flip.

#include "guardian/GuardianAnim.h"
#include "guardian/GuardianAnimBase.h"

#include "support/DatabaseTestEnv.h"
#include "support/TestImages.h"

#include "anim/AnimNode.h"
#include "data/Define.h"
#include "data/ResourceSimple.h"

#include "engine/FileUtils.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Builds guardian figures from files it generates: a small motion file for a tribe, 4x4 images
// and, in some tests, an image pack. What a figure needs has to be on disk before create is
// called, because the checks follow directly on it without a frame being run. Results are read
// from the animation node, whose history records an image swap as a part name followed by an image
// path. The four tribe values match the defines stored in SetUp, and the tribe also selects the
// folders.
constexpr int kHuman = 1;
constexpr int kDog = 2;
constexpr int kBird = 3;
constexpr int kFloat = 4;

class GuardianAnimBaseTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_GUARDIAN_TRIBE_HUMAN", kHuman },
            { "DEF_GUARDIAN_TRIBE_DOG", kDog }, { "DEF_GUARDIAN_TRIBE_BIRD", kBird }, { "DEF_GUARDIAN_TRIBE_FLOAT", kFloat } });
        // The local images the figure puts on, found through the writable directory.
        for (const char* image : { "Flash/Guardian/GuardianLoading2/leg_bl.png", "Flash/General/Note/1.png", "Vfx/Common/2/3.png" })
            writeImage(image);
        // Taken before the temporary directory is added, so that TearDown can put the search paths
        // back without it.
        m_savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(writable(), true);
    }
    void writeImage(const std::string& relative)
    {
        const std::vector<std::uint8_t> png = support::makePng(4, 4, 255, 0, 0, 255);
        std::filesystem::create_directories(std::filesystem::path(writable() + relative).parent_path());
        std::ofstream(writable() + relative, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override
    {
        ResourceSimple::delInstance();
        DefineUtil::delInstance();
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
        support::DatabaseTestEnv::TearDown();
    }
    // The tribe's motion file with the parts a figure swaps.
    void writeMotion(int tribe)
    {
        // Only the 53x67 part has the tribe in its name: tribe 2 gives Guardian2_53x67.png, while
        // the other four names stay the same for each tribe. That part gets no image beside the
        // motion file.
        const std::string t = std::to_string(tribe);
        const std::string dir = writable() + "motion/guardian/Guardian" + t + "/";
        std::filesystem::create_directories(dir);
        std::ofstream out(dir + "Guardian" + t + ".sam", std::ios::binary);
        out << R"({ "size": [120, 100], "fps": 30, "sections": [ { "label": "wait", "frames": 30 },
            { "label": "down", "frames": 10 } ], "parts": [ { "name": "Guardian1_32x39_2.png" }, { "name": "Guardian2_73x70.png" },
            { "name": "Guardian2_73x70_2.png" }, { "name": "Guardian)"
            << t << R"(_53x67.png" }, { "name": "Guardian1_700x500_3.png" } ] })";
        out.close();
        // The parts' own images beside the motion file, as the download brings them.
        for (const std::string part : { "Guardian1_32x39_2.png", "Guardian2_73x70.png", "Guardian2_73x70_2.png", "Guardian1_700x500_3.png" })
            writeImage("motion/guardian/Guardian" + t + "/" + part);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // The guardian's image pack as unpacked on the device: its sheet with the
    // humanoid's left leg.
    void writePack(int tribe, int img)
    {
        // The image number names both the folder and the sheet, so tribe 1 with image 11 gives the
        // folder img/guardian/1/11/, the sheet 11 and the frame guardian_11_4.png.
        const std::string i = std::to_string(img);
        support::writeFrameSheet(writable() + "img/guardian/" + std::to_string(tribe) + "/" + i + "/", i, "guardian_" + i + "_4.png", 4, 4);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    std::vector<std::string> m_savedPaths;
};

// There are three ways to fail here: a path that does not exist, a tribe without a motion file,
// and a motion file whose content is no animation. Each gives a null figure.
TEST_F(GuardianAnimBaseTest, aFigureWhoseAnimationDoesNotLoadIsNone)
{
    EXPECT_FALSE(GuardianAnimBase::create(writable() + "missing.sam", 1, 11, kHuman, writable(), "Guardian"));
    EXPECT_FALSE(GuardianAnim::create(1, 11, kHuman));
    const std::string dir = writable() + "motion/guardian/Guardian1/";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "Guardian1.sam") << "not an animation";
    // The create above looked for this same file before it existed. If that miss were remembered,
    // the last check would pass without the bad content being read.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_FALSE(GuardianAnim::create(1, 11, kHuman)) << "a file that does not load";
}

TEST_F(GuardianAnimBaseTest, bodyRectanglesShiftByKindOnceTheGuardiansImagesAreIn)
{
    struct Case {
        int tribe;
        float shift;
    };
    // Only the bird and float kinds move the rectangle, by 20 and 3. Tribe 9 is in none of the
    // defines and keeps 0 like an unshifted kind. The files lie under the tribe's own folders, so
    // the cases do not disturb one another.
    for (const Case c : { Case { kHuman, 0 }, Case { kDog, 0 }, Case { kBird, 20 }, Case { kFloat, 3 }, Case { 9, 0 } }) {
        SCOPED_TRACE(c.tribe);
        writeMotion(c.tribe);
        writePack(c.tribe, 11);
        engine::RefPtr<GuardianAnim> figure = GuardianAnim::create(1, 11, static_cast<std::int8_t>(c.tribe));
        ASSERT_TRUE(figure);
        EXPECT_FLOAT_EQ(figure->getTribeRect().origin.y, c.shift);
        EXPECT_EQ(figure->getImageSheetName(), "img/guardian/" + std::to_string(c.tribe) + "/11/11");
    }
}

TEST_F(GuardianAnimBaseTest, withThePackOnTheDeviceNoPlaceholderShows)
{
    writeMotion(kHuman);
    writePack(kHuman, 11);
    engine::RefPtr<GuardianAnim> figure = GuardianAnim::create(1, 11, kHuman);
    ASSERT_TRUE(figure);
    // The placeholder folder's name begins with this text, so a match in the history would show
    // that the figure had fallen back on it.
    for (const std::string& line : figure->getAnimNode()->getHistory())
        EXPECT_EQ(line.find("GuardianLoading"), std::string::npos) << line;
    EXPECT_EQ(figure->getAnimNode()->getPartSource("Guardian1_32x39_2.png"), anim::AnimNode::PartSource::Frame)
        << "the guardian's own left leg at once";
}

// No pack is written for image 12, which puts the figure on its placeholders. The two legs are
// separate parts, but both take the same leg_bl.png that SetUp wrote, so each needs its own swap
// line.
TEST_F(GuardianAnimBaseTest, whileThePackIsMissingBothBackLegsOfADogShowTheBackLegPlaceholder)
{
    writeMotion(kDog);
    engine::RefPtr<GuardianAnim> figure = GuardianAnim::create(1, 12, kDog);
    ASSERT_TRUE(figure);
    bool left = false;
    bool right = false;
    for (const std::string& line : figure->getAnimNode()->getHistory()) {
        left = left || line == "replace Guardian2_73x70_2.png Flash/Guardian/GuardianLoading2/leg_bl.png";
        right = right || line == "replace Guardian2_73x70.png Flash/Guardian/GuardianLoading2/leg_bl.png";
    }
    // The lambda runs only when the check fails, and then prints the full history.
    EXPECT_TRUE(left && right) << [&] {
        std::string all;
        for (const std::string& line : figure->getAnimNode()->getHistory())
            all += line + "\n";
        return all;
    }();
    EXPECT_FLOAT_EQ(figure->getTribeRect().origin.y, 0) << "no shift before the images are in";
}

TEST_F(GuardianAnimBaseTest, theNoteIsATextureThroughFlipsAndAttacksTakeTheirAttributesImages)
{
    writeMotion(kHuman);
    writePack(kHuman, 11);
    engine::RefPtr<GuardianAnim> figure = GuardianAnim::create(1, 11, kHuman);
    ASSERT_TRUE(figure);
    figure->setFlipX(true);
    EXPECT_EQ(figure->getAnimNode()->getPartSource("Guardian1_53x67.png"), anim::AnimNode::PartSource::Texture);
    EXPECT_TRUE(figure->getAnimNode()->isFlipX());
    figure->setFlipX(false);
    EXPECT_EQ(figure->getAnimNode()->getPartImage("Guardian1_53x67.png"), "Note");
    EXPECT_FALSE(figure->getAnimNode()->isFlipX());
    // Creating the figure already left swaps in the history; once it is emptied, a match can only
    // come from replaceAttackAttr. Its argument 2 is the folder in Vfx/Common/2/3.png.
    figure->getAnimNode()->clearHistory();
    figure->replaceAttackAttr(2);
    bool attack = false;
    for (const std::string& line : figure->getAnimNode()->getHistory())
        attack = attack || line.find("Guardian1_700x500_3.png Vfx/Common/2/3.png") != std::string::npos;
    EXPECT_TRUE(attack);
    const auto labels = GuardianAnimBase::getStatusMotionLabelData();
    // Comparing as sets ignores the order of the labels and any repeats.
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()), (std::set<std::string> { "jump", "healthy2", "healthy1" }));
}

} // namespace
