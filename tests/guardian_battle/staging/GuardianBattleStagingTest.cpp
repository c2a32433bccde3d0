// The tag skill's cut-in, the tag gauge and the HP percentage over
// animations written at test time beside their images.

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/staging/GuardianBattleTagHpPer.h"
#include "guardian_battle/staging/GuardianBattleTagSkillAnim.h"
#include "guardian_battle/staging/GuardianBattleTagSkillGage.h"

#include "support/DatabaseTestEnv.h"
#include "support/TestImages.h"

#include "anim/AnimNode.h"
#include "data/Define.h"
#include "data/DefineGuardianBattle.h"
#include "data/ResourceManager.h"

#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// These ids must agree with the definitions loaded in SetUp(), through which the attribute of a
// character gets its meaning.
constexpr int kFire = 1;
constexpr int kNone = 6;

// Writes small animations and plain images into the writable folder. The tests then check which
// image path has replaced which part, so the picture contents do not matter.
class GuardianBattleStagingTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", kFire }, { "DEF_ATTR_WATER", 2 },
            { "DEF_ATTR_WOOD", 3 }, { "DEF_ATTR_SHINE", 4 }, { "DEF_ATTR_DARK", 5 }, { "DEF_ATTR_NONE", kNone } });
        DefineGuardianBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_GUARDIAN_BATTLE_BALANCE1", 1 } });
        // The search paths are global to the file utilities; TearDown() puts this copy back.
        m_savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        // Lets the files written below be found under the same relative names the animations and
        // images are asked for.
        engine::FileUtils::getInstance()->addSearchPath(writable(), true);
        writeAnim("GuardianBattle/Guardian_CutIn/Guardian_CutIn", "guardian_cutin",
            { "Guardian_CutIn_280x195.png", "Guardian_CutIn_2x195.png", "Guardian_CutIn_185x36.png" });
        // The dim and text layers need only a section to play; no test looks at a part of theirs.
        writeAnim("GuardianBattle/Guardian_CutIn_Dim/Guardian_CutIn_Dim", "guardian_cutin_dim", {});
        writeAnim("GuardianBattle/Guardian_CutIn_Text/Guardian_CutIn_Text", "guardian_cutin_text", {});
        // The tests below show the digit places: the part ending in _3 is the ones, _2 the tens
        // and the one without a suffix the hundreds.
        writeAnim("GuardianBattle/HpPercent/HpPercent", "start", { "HpPercent_27x27_3.png", "HpPercent_27x27_2.png", "HpPercent_27x27.png" });
        // The gauge needs the two sections max and half besides start.
        writeAnim("GuardianBattle/TagGauge/TagGauge", "start",
            { "TagGauge_52x86.png", "TagGauge_52x86_2.png", "TagGauge_308x124.png", "TagGauge_169x133.png" }, { "max", "half" });
        for (int digit = 0; digit < 10; ++digit) {
            writeImage("Num/DamageNumRed/DamageNumRed" + std::to_string(digit) + ".png");
            writeImage("Num/DamageNumYellow/DamageNumYellow" + std::to_string(digit) + ".png");
            writeImage("Num/BattleTension/BattleTension" + std::to_string(digit) + ".png");
        }
        // A height of 40 keeps the expected crop whole: 45 percent of it is 18.
        writeImage("Parts/Guardian/Battle/TagGaugeEmpty.png", 10, 40);
        writeImage("Parts/Guardian/Battle/TagGaugeFull.png", 10, 40);
        // Strip and frame are written for fire only, the one attribute whose pictures the cut-in
        // test expects to see.
        writeImage("Parts/Guardian/Battle/GuardianCutInBGFire.png");
        writeImage("Parts/Guardian/Battle/GuardianCutInFrameFire.png");
        writeImage("Dot.png");
        // Comes after the last write, so that a look-up remembered from before the files existed
        // cannot hide them.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void TearDown() override
    {
        // The singletons go before the base fixture, so the definitions and resources of this test
        // do not stay for the next one.
        ResourceManager::delInstance();
        DefineGuardianBattleUtil::delInstance();
        DefineUtil::delInstance();
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
        support::DatabaseTestEnv::TearDown();
    }
    void writeImage(const std::string& relative, int width = 4, int height = 4)
    {
        const std::vector<std::uint8_t> png = support::makePng(width, height, 255, 255, 255, 255);
        // An output stream does not create folders, so the parents have to exist before it opens
        // the file.
        std::filesystem::create_directories(std::filesystem::path(writable() + relative).parent_path());
        std::ofstream(writable() + relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Writes a .sam description at the base path and an image for each part beside it. Every
    // section is 3 frames long, the main one first and then those in more: the tag gauge gets
    // start, max and half.
    void writeAnim(const std::string& base, const std::string& section, const std::vector<std::string>& parts,
        const std::vector<std::string>& more = {})
    {
        std::string json = R"({ "size": [60, 40], "fps": 30, "sections": [ { "label": ")" + section + R"(", "frames": 3 })";
        for (const std::string& label : more)
            json += R"(, { "label": ")" + label + R"(", "frames": 3 })";
        json += R"( ], "parts": [)";
        // Keeps the trailing slash, so a part name can be appended directly: the tag gauge's base
        // gives "GuardianBattle/TagGauge/".
        const std::string dir = base.substr(0, base.rfind('/') + 1);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The comma goes in front of every part but the first, because JSON allows none after
            // the last.
            json += (i ? ", " : " ") + std::string(R"({ "name": ")") + parts[i] + R"(" })";
            writeImage(dir + parts[i]);
        }
        json += " ] }";
        // Needed for animations without parts, where no writeImage() call has made the folder yet.
        std::filesystem::create_directories(writable() + dir);
        std::ofstream(writable() + base + ".sam", std::ios::binary) << json;
    }
    // Only the attribute varies; the other fields are the same for both guardians of the cut-in.
    static engine::RefPtr<GuardianBattleChar> character(int attr)
    {
        return GuardianBattleChar::createWithAiType(1, VariantMap { { "entry_id", 1 }, { "attr_id", attr }, { "img_id", 11 }, { "tribe_id", 1 } });
    }
    std::vector<std::string> m_savedPaths;
};

TEST_F(GuardianBattleStagingTest, hpPercentDigitsAndColours)
{
    engine::RefPtr<GuardianBattleTagHpPer> per = GuardianBattleTagHpPer::create(1);
    ASSERT_TRUE(per);
    anim::AnimNode* node = per->getAnimNode();
    // Parts are asked for by their full path, folder included, and the answer is the image now
    // shown in their place.
    const auto image = [&](const char* part) { return node->getPartImage(std::string("GuardianBattle/HpPercent/") + part); };
    // A single digit uses the ones part alone. The other two must not be replaced, so no leading
    // zeros appear.
    per->setPer(7);
    EXPECT_EQ(image("HpPercent_27x27_3.png"), "Num/DamageNumRed/DamageNumRed7.png");
    EXPECT_FALSE(node->isPartReplaced("GuardianBattle/HpPercent/HpPercent_27x27_2.png"));
    EXPECT_FALSE(node->isPartReplaced("GuardianBattle/HpPercent/HpPercent_27x27.png"));
    // 7 is drawn with the red digits and 26 with the yellow ones, so the colour depends on the
    // value.
    per->setPer(26);
    EXPECT_EQ(image("HpPercent_27x27_3.png"), "Num/DamageNumYellow/DamageNumYellow6.png");
    EXPECT_EQ(image("HpPercent_27x27_2.png"), "Num/DamageNumYellow/DamageNumYellow2.png");
    per->setPer(100);
    EXPECT_EQ(image("HpPercent_27x27.png"), "Num/DamageNumYellow/DamageNumYellow1.png");
    EXPECT_EQ(image("HpPercent_27x27_3.png"), "Num/DamageNumYellow/DamageNumYellow0.png");
    // Below zero counts as 0, in red. The hundreds part replaced for 100 above must be given up
    // again, or the old 1 would still stand in front.
    per->setPer(-5);
    EXPECT_EQ(image("HpPercent_27x27_3.png"), "Num/DamageNumRed/DamageNumRed0.png");
    EXPECT_FALSE(node->isPartReplaced("GuardianBattle/HpPercent/HpPercent_27x27.png"));
}

TEST_F(GuardianBattleStagingTest, theTagGaugeFillsFromTheBottomAndGlowsWhenFull)
{
    engine::RefPtr<GuardianBattleTagSkillGage> gauge = GuardianBattleTagSkillGage::create(1);
    ASSERT_TRUE(gauge);
    anim::AnimNode* node = gauge->getAnimNode();
    const auto image = [&](const char* part) { return node->getPartImage(std::string("GuardianBattle/TagGauge/") + part); };
    // The full picture is cropped from the top: 18 of 40 rows are kept and the crop starts at row
    // 40 - 18 = 22, so the filled part stays at the bottom.
    gauge->setTagPoint(45);
    EXPECT_EQ(image("TagGauge_52x86.png"), "Num/BattleTension/BattleTension5.png");
    EXPECT_EQ(image("TagGauge_52x86_2.png"), "Num/BattleTension/BattleTension4.png");
    EXPECT_FLOAT_EQ(gauge->getFullSprite()->getTextureRect().size.height, 18) << "45 % of 40";
    EXPECT_FLOAT_EQ(gauge->getFullSprite()->getTextureRect().origin.y, 22);
    gauge->halfPlay();
    EXPECT_FALSE(gauge->getHalfFlg()) << "not full: nothing";
    // At 100 the cropped sprite is hidden and the animation's own part shows the full picture
    // instead. The digits still read 45 from the call before.
    gauge->setTagPoint(100);
    EXPECT_FALSE(gauge->getFullSprite()->isVisible());
    EXPECT_EQ(image("TagGauge_308x124.png"), "Parts/Guardian/Battle/TagGaugeFull.png");
    EXPECT_EQ(image("TagGauge_52x86.png"), "Num/BattleTension/BattleTension5.png") << "digits unchanged";
    // The same call that did nothing at 45 sets the flag now that the gauge is full.
    gauge->halfPlay();
    EXPECT_TRUE(gauge->getHalfFlg());
    // Going back to 0 must undo the full state completely: flag cleared, sprite visible again, its
    // crop 0 high and the digit drawn anew.
    gauge->setTagPoint(0);
    EXPECT_FALSE(gauge->getHalfFlg());
    EXPECT_TRUE(gauge->getFullSprite()->isVisible());
    EXPECT_EQ(image("TagGauge_52x86.png"), "Num/BattleTension/BattleTension0.png");
    EXPECT_FLOAT_EQ(gauge->getFullSprite()->getTextureRect().size.height, 0);
}

TEST_F(GuardianBattleStagingTest, theCutInEndsAfterAllFourLayersAndANoAttributeGuardianKeepsItsStrip)
{
    // Both characters are held here for as long as the cut-in uses them.
    const auto fire = character(kFire);
    const auto none = character(kNone);
    // The first guardian appears on layer 2 and the second on layer 3, as the strip images checked
    // below show.
    engine::RefPtr<GuardianBattleTagSkillAnim> cutin = GuardianBattleTagSkillAnim::create(fire.get(), none.get(), false);
    ASSERT_TRUE(cutin);
    const std::string dir = "GuardianBattle/Guardian_CutIn/";
    EXPECT_EQ(cutin->getLayer(2)->getAnimNode()->getPartImage(dir + "Guardian_CutIn_2x195.png"), "Parts/Guardian/Battle/GuardianCutInBGFire.png");
    // No attribute means there is no picture to put in, so both parts keep the animation's own
    // image.
    EXPECT_FALSE(cutin->getLayer(3)->getAnimNode()->isPartReplaced(dir + "Guardian_CutIn_2x195.png"));
    EXPECT_FALSE(cutin->getLayer(3)->getAnimNode()->isPartReplaced(dir + "Guardian_CutIn_185x36.png"));
    EXPECT_FLOAT_EQ(cutin->getLayer(3)->getPositionY(), -130);
    int ends = 0;
    cutin->playAnim([&] { ++ends; });
    // The section ends are reported by hand, without running frames. The order 4, 2, 1 shows that
    // layers may finish in any order and that three of them are not enough.
    for (const int layer : { 4, 2, 1 }) {
        cutin->onAnimSectionEnd(layer, "x");
        EXPECT_EQ(ends, 0);
    }
    // Sent while one layer is still open: if an unknown number were counted, it would complete the
    // four too early.
    cutin->onAnimSectionEnd(9, "x");
    EXPECT_EQ(ends, 0) << "no such layer";
    cutin->onAnimSectionEnd(3, "x");
    EXPECT_EQ(ends, 1);
    // The second guardian is required; without it creation gives null instead of a cut-in with one
    // strip.
    EXPECT_FALSE(GuardianBattleTagSkillAnim::create(fire.get(), nullptr, false));
}

} // namespace
