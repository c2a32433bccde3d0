// The NPC figures over downloaded animations in the writable directory: which
// ids are animated, the placeholders filled from the character's packs, a
// file without its normal expression, expressions held on their last frame,
// an unknown section falling back to the normal one, and the still figure's
// stand picture.

#include "AvatarRigTestEnv.h"

#include "avatar/NpcBase.h"
#include "avatar/data/OfficialChara.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds figures from files written per test. Two ids are at work: the character id picks the
// animation file, and the record's img_id picks the picture sheets, so character 1 uses the sheets
// under "npc/5/" and character 13 those under "npc/77/".
class NpcBaseTest : public rigtest::AvatarRigTestEnv {
protected:
    void SetUp() override
    {
        AvatarRigTestEnv::SetUp();
        // Both paths end in a slash because the rest is appended as it is, giving
        // "npc_motion/Ch01/Ch01.sam" and "npc/5/5_2".
        DefinePathUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_PATH_REFERENCE_NPC_MOTION", "npc_motion/" }, { "DEF_PATH_REFERENCE_NPC", "npc/" } });
        // The table has to exist before the character records are written.
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        ASSERT_TRUE(OfficialChara::writeOfficialCharaData(VariantMap {
            { "a", VariantMap { { "chara_id", 1 }, { "img_id", 5 } } },
            { "b", VariantMap { { "chara_id", 13 }, { "img_id", 77 } } } }));
    }
    // "npc_motion/ChNN/ChNN.sam" with the sections and parts given; each part
    // has its default picture beside the file.
    void writeFigure(const std::string& nn, const std::vector<std::string>& sections,
        const std::vector<std::string>& parts)
    {
        const std::string dir = files()->getWritablePath() + "npc_motion/Ch" + nn + "/";
        std::filesystem::create_directories(dir);
        std::string json = R"({"size": [100, 200], "fps": 60, "sections": [)";
        // A section lasts 6 frames at 60 a second, 0.1 s, short enough for a test to step past its
        // end. The comma goes before every entry but the first, which keeps the list valid JSON,
        // also when it is empty.
        for (std::size_t i = 0; i < sections.size(); ++i)
            json += std::string(i ? "," : "") + R"({"label": ")" + sections[i] + R"(", "frames": 6})";
        json += R"(], "parts": [)";
        const std::vector<std::uint8_t> png = support::makePng(8, 8, 90, 90, 90, 255);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            json += std::string(i ? "," : "") + R"({"name": ")" + parts[i] + R"(", "position": [50, 100]})";
            // The temporary stream closes at the end of the statement, so the picture is complete
            // on disk before anything looks for it.
            std::ofstream(dir + parts[i], std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        std::ofstream(dir + "Ch" + nn + ".sam") << json << "]}";
        // Lookups are remembered, so an earlier miss could otherwise hide the files just written.
        files()->purgeCachedEntries();
    }
};

} // namespace

TEST_F(NpcBaseTest, AnimatedFiguresFillTheirPlaceholdersFromTheCharactersPacks)
{
    writeFigure("01", { "ch01_normal", "ch01_happy" }, { "Ch01_295x357.png", "Ch01_279x332.png", "Ch01_366x361.png" });
    // The sheet number picks the placeholder: 5_1, 5_2 and 5_3 fill the three parts in the order
    // in which they are checked below.
    writeSheet("npc/5/", "5_1", { "npc_5_1.png" });
    writeSheet("npc/5/", "5_2", { "npc_5_2.png" });
    writeSheet("npc/5/", "5_3", { "npc_5_3.png" });
    // The figure is not added to a scene here, so the RefPtr is what keeps it alive for the
    // checks.
    const engine::RefPtr<NpcBase> figure(NpcBase::create(1, 1));
    auto* anim = dynamic_cast<NpcAnim*>(figure.get());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getPrefix(), "ch01_");
    EXPECT_EQ(anim->getAnimNode()->getPartImage("Ch01_295x357.png"), "npc_5_1.png");
    EXPECT_EQ(anim->getAnimNode()->getPartImage("Ch01_279x332.png"), "npc_5_2.png");
    EXPECT_EQ(anim->getAnimNode()->getPartImage("Ch01_366x361.png"), "npc_5_3.png");

    // Id 10 is animated and replaces nothing; id 13 is a still picture.
    writeFigure("10", { "ch10_normal" }, { "Ch10_1x1.png" });
    const engine::RefPtr<NpcBase> ten(NpcBase::create(10, 1));
    ASSERT_NE(dynamic_cast<NpcAnim*>(ten.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<NpcAnim*>(ten.get())->getAnimNode()->getPartImage("Ch10_1x1.png").ends_with("Ch10/Ch10_1x1.png"));
    EXPECT_FALSE(NpcBase::isAnimated(13));
    EXPECT_TRUE(NpcBase::isAnimated(18));
    EXPECT_EQ(NpcBase::getBasePath(5, 2), "npc/5/5_2");
}

TEST_F(NpcBaseTest, AFileWithoutItsNormalExpressionOrOutsideTheGamesFilesMakesNoFigure)
{
    // The file is there but holds only "ch02_happy". Unknown sections fall back to the normal
    // expression, so a figure without one is refused at creation.
    writeFigure("02", { "ch02_happy" }, {});
    EXPECT_EQ(NpcBase::create(2, 1), nullptr);
    EXPECT_EQ(NpcBase::create(3, 1), nullptr); // no file at all
    writeFigure("04", { "ch04_normal" }, {});
    // Changed only after the figure was written: "../" leads out of the directory that writeFigure
    // fills.
    DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_NPC_MOTION", "../" } });
    EXPECT_EQ(NpcBase::create(4, 1), nullptr);
}

TEST_F(NpcBaseTest, ExpressionsHoldTheirLastFrameAndAnUnknownSectionPlaysTheNormalOne)
{
    // The expressions carry the figure's prefix "ch12_"; "wave" does not and is asked for by its
    // bare name.
    writeFigure("12", { "ch12_normal", "ch12_angry", "wave" }, {});
    NpcAnim* figure = NpcAnim::create(12, 1);
    ASSERT_NE(figure, nullptr);
    scene->addChild(figure);
    figure->playMotionAngry();
    step(20);
    // Paused on the expression: the node keeps its section, stopped.
    EXPECT_EQ(figure->getAnimNode()->getCurrentSection(), "ch12_angry");
    EXPECT_FALSE(figure->getAnimNode()->isPlaying());

    figure->playMotion("missing", AnimBase::RepeatAll, AnimBase::CallbackMap {}, AnimBase::CallbackMap {});
    step(2);
    // There is no section "missing", so the figure leaves the held angry expression and plays its
    // normal one.
    EXPECT_EQ(figure->getAnimNode()->getCurrentSection(), "ch12_normal");
    figure->playMotion("wave", AnimBase::RepeatAll, AnimBase::CallbackMap {}, AnimBase::CallbackMap {});
    step(20);
    EXPECT_EQ(figure->getAnimNode()->getCurrentSection(), "wave");
    // Still playing after 20 steps because RepeatAll starts the section over, while the angry
    // expression had stopped by then.
    EXPECT_TRUE(figure->getAnimNode()->isPlaying());
    figure->setFlipX(true);
    // Asked through the base class, since callers may hold no more than an NpcBase.
    EXPECT_TRUE(static_cast<NpcBase*>(figure)->isFlipX());
}

TEST_F(NpcBaseTest, AStillFigureShowsItsPackOrElseItsStandPicture)
{
    // No sheet for img_id 77 exists yet, so character 13 falls back to its stand picture.
    const engine::RefPtr<NpcBase> stand(NpcBase::create(13, 0.5f));
    auto* image = dynamic_cast<NpcImage*>(stand.get());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->getSprite()->getTexture(), nullptr);
    EXPECT_TRUE(image->getSprite()->getTexture()->getPath().ends_with("Flash/Npc/13/Stand.png"));
    EXPECT_FLOAT_EQ(image->getContentSize().width, 50);
    image->setFlipX(true);
    EXPECT_TRUE(image->isFlipX());

    // Written under 77, the img_id of character 13. From here on the same id shows the sheet's
    // frame instead of the stand picture.
    writeSheet("npc/77/", "77_1", { "npc_77_1.png" });
    const engine::RefPtr<NpcBase> packed(NpcBase::create(13, 1));
    // The sheet's 8-pixel frame, in points.
    EXPECT_FLOAT_EQ(dynamic_cast<NpcImage*>(packed.get())->getSprite()->getContentSize().width, 4);
    // Neither picture: an empty figure.
    const engine::RefPtr<NpcBase> none(NpcBase::create(40, 1));
    // Unlike an animated id without its file, which gives null, a still id without a picture gives
    // a figure of width 0.
    ASSERT_NE(none, nullptr);
    EXPECT_FLOAT_EQ(none->getContentSize().width, 0);
}
