// The guardian summon staging of a line: who may queue, the cut-ins' places
// for one and for two summoners, the summon's burst and caption, and the end
// report to each summoner's side.

#include "battle/view/BattleStagingGuardianSummon.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleRootEmitter.h"

#include "support/WritableDir.h"
#include "ui/KitTest.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "support/TestImages.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The tribe's id is part of the figure's name: 1 leads to "Guardian1" in the files written by
// SetUp.
constexpr std::uint8_t kFire = 1, kTribe = 1;

// Builds a line of one or two summoners, lets them queue, plays the summon and records what
// becomes visible and what is reported. The figure's animation is written as a file first, because
// the staging reads it from the writable directory. End reports reach "heard" through a listener
// on the battle's emitter, so a test sees them as other battle code would.
class BattleStagingGuardianSummonTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", kFire },
            { "DEF_ATTR_WATER", 2 }, { "DEF_ATTR_WOOD", 3 }, { "DEF_ATTR_SHINE", 4 }, { "DEF_ATTR_DARK", 5 } });
        // The tribe's figure as downloaded.
        const std::string dir = support::writablePath() + "motion/guardian/Guardian1/";
        std::filesystem::create_directories(dir);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before anything looks for it.
        std::ofstream(dir + "Guardian1.sam") << R"({ "size": [120, 100], "fps": 30, "sections": [
            { "label": "wait", "frames": 30 }, { "label": "combo_label_attack", "frames": 20 } ], "parts": [] })";
        // Lookups made before the file existed may be cached, so they are dropped.
        files()->purgeCachedEntries();
        m_listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(32, 0));
        // Keeps the tag of each report in order of arrival. A report without a tag would show up
        // as "-".
        m_listener->setCallBack(BattleEventName::AvatarSummonEnd, std::function<void(VariantMap)>([this](VariantMap payload) {
            heard.push_back(ServerResponse::getString(payload, "tag", "-"));
        }));
    }
    // The listener goes before the emitter it listens to, and the avatars before the scene and the
    // singletons. The writable directory is wiped last, so the next test starts without these
    // files.
    void TearDown() override
    {
        m_listener = nullptr;
        m_avatars.clear();
        KitTest::TearDown();
        BattleRootEmitter::delInstance();
        DefineUtil::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        support::wipeWritable();
    }
    BattleAvatar* avatar(std::uint32_t id, std::uint8_t attr = kFire)
    {
        BattleAvatar* avatar = BattleAvatar::create(id, false);
        avatar->setGuardian(BattleGuardian::create(attr, kTribe));
        // Holding the avatar here keeps it alive for the whole test, whatever the staging itself
        // holds on to.
        m_avatars.emplace_back(avatar);
        return avatar;
    }
    // Passes on null when the staging can't be created, so a test has to check the result where
    // that may happen.
    BattleStagingGuardianSummon* line(BattleAvatar* summoner, BattleAvatar* partner)
    {
        BattleStagingGuardianSummon* staging = BattleStagingGuardianSummon::create(0, 0, summoner, partner);
        if (staging)
            scene->addChild(staging);
        return staging;
    }
    // Steps until the staging is idle again, noting the burst's and the
    // caption's sections as they change.
    std::vector<std::string> runToEnd(BattleStagingGuardianSummon* staging)
    {
        std::vector<std::string> seen;
        std::set<std::string> noted;
        // Ends when the staging goes idle, or after 600 frames if it never does. The caller's own
        // checks then fail, and the test doesn't hang.
        for (int frame = 0; frame < 600 && staging->isPlaying(); ++frame) {
            step();
            BattleStagingSummon* summon = staging->getSummon();
            for (AnimBase* part : { static_cast<AnimBase*>(summon->getBurst()),
                     static_cast<AnimBase*>(summon->getCaption()) }) {
                const std::string now = (part == summon->getBurst() ? "burst " : "caption ") + part->getCurrentSection();
                // Visibility is checked before the insert, so a section set while the part is
                // hidden isn't used up and is still noted once the part shows. Each section is
                // listed once, in the order of first sight.
                if (part->isVisible() && noted.insert(now).second)
                    seen.push_back(now);
            }
        }
        return seen;
    }

    std::vector<std::string> heard;

private:
    std::vector<engine::RefPtr<BattleAvatar>> m_avatars;
    engine::RefPtr<MyListener> m_listener;
};

TEST_F(BattleStagingGuardianSummonTest, OnlyTheLinesGuardedAvatarsQueueAndOnlyWhileIdle)
{
    // Without a single summoner there is no staging at all.
    EXPECT_EQ(BattleStagingGuardianSummon::create(0, 0, nullptr, nullptr), nullptr);
    BattleAvatar* alone = BattleAvatar::create(7, false); // no guardian
    const engine::RefPtr<BattleAvatar> keep(alone);
    BattleStagingGuardianSummon* staging = line(avatar(3), alone);
    ASSERT_NE(staging, nullptr);
    EXPECT_FALSE(staging->isVisible());
    // An avatar without a guardian may stand in the line, but it gets no cut-in.
    EXPECT_EQ(staging->getCutin(7), nullptr);

    staging->playMotionSummon(); // nothing queued
    EXPECT_FALSE(staging->isPlaying());
    // Only the first 3 is taken: 0 and 99 aren't in the line, 7 has no guardian, and the second 3
    // is already queued. That leaves a queue of one.
    for (std::uint32_t id : { 0u, 7u, 99u, 3u, 3u })
        staging->readySummon(id);
    ASSERT_EQ(staging->getQueue().size(), 1u);
    staging->playMotionSummon();
    EXPECT_TRUE(staging->isPlaying());
    // A request during the summon is dropped, not saved for later. The avatar in play stays in the
    // queue until the end, which empties it.
    staging->readySummon(3);
    EXPECT_EQ(staging->getQueue().size(), 1u);
    runToEnd(staging);
    EXPECT_FALSE(staging->isPlaying());
    EXPECT_TRUE(staging->getQueue().empty());
}

TEST_F(BattleStagingGuardianSummonTest, OneSummonerGetsTheMiddleCutinTheWeakBurstAndTagZero)
{
    BattleStagingGuardianSummon* staging = line(avatar(3), avatar(4));
    staging->readySummon(3);
    staging->playMotionSummon();
    const engine::Size size = staging->getContentSize();
    BattleStagingGuardianCutin* cutin = staging->getCutin(3);
    ASSERT_NE(cutin, nullptr);
    EXPECT_TRUE(cutin->isFlipX());
    // A single cut-in is placed from one and a half heights of the line. If the line were 100 high
    // and the cut-in 40, that would be 150 - 20 + 20 = 150.
    EXPECT_FLOAT_EQ(cutin->getPositionY(), size.height * 1.5f - cutin->getContentSize().height * 0.5f + 20);
    // The partner has a cut-in from the start, but it stays hidden as long as the partner hasn't
    // queued.
    EXPECT_FALSE(staging->getCutin(4)->isVisible());
    // The whole list is compared, so this also shows that the caption never appears for a single
    // summoner.
    EXPECT_EQ(runToEnd(staging), (std::vector<std::string> { "burst weak" }));
    EXPECT_EQ(heard, (std::vector<std::string> { "0" }));
    EXPECT_FALSE(staging->isVisible());
}

TEST_F(BattleStagingGuardianSummonTest, TwoSummonersShareTheScreenTheCaptionAndTheStrongBurst)
{
    BattleStagingGuardianSummon* staging = line(avatar(3), avatar(4));
    // Queued against the order in which the line was built, so the checks can tell that the queue
    // decides the places.
    staging->readySummon(4);
    staging->readySummon(3);
    staging->playMotionSummon();
    const engine::Size size = staging->getContentSize();
    BattleStagingGuardianCutin* first = staging->getCutin(4);
    BattleStagingGuardianCutin* second = staging->getCutin(3);
    EXPECT_TRUE(first->isFlipX());
    EXPECT_FLOAT_EQ(first->getPositionY(), 2 * size.height - first->getContentSize().height * 0.5f + 20);
    EXPECT_FALSE(second->isFlipX());
    EXPECT_FLOAT_EQ(second->getPositionY(), size.height - second->getContentSize().height * 0.5f - 10);
    // The queue's order places the figures.
    step(90);
    BattleStagingSummon* summon = staging->getSummon();
    ASSERT_EQ(summon->getShownFigures().size(), 2u);
    // Avatar 4 queued first, so its figure comes first, although it is the partner in the line.
    EXPECT_EQ(summon->getShownFigures()[0], summon->getFigure(4));
    const std::vector<std::string> seen = runToEnd(staging);
    // Ninety frames have passed before the recording starts, so the list may lack early sections.
    // The test therefore looks for the two it needs and doesn't compare the whole list.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "burst strong"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "caption start"), seen.end());
    // One report for each summoner, both with tag "1", where a single summoner's report has "0".
    EXPECT_EQ(heard, (std::vector<std::string> { "1", "1" }));
}

TEST_F(BattleStagingGuardianSummonTest, ACutinIsSkinnedByItsAttributeAndKeepsItsOwnOtherwise)
{
    // 77 is no attribute constant, so the partner's cut-in has no skin to take. Both are skinned
    // on creation: nothing has been queued or played here.
    BattleStagingGuardianSummon* staging = line(avatar(3), avatar(4, 77));
    anim::AnimNode* fire = staging->getCutin(3)->getAnimNode();
    EXPECT_EQ(fire->getPartImage("Guardian_CutIn_2x195.png"), "Parts/Guardian/Battle/GuardianCutInBGFire.png");
    EXPECT_EQ(fire->getPartImage("Guardian_CutIn_185x36.png"), "Parts/Guardian/Battle/GuardianCutInFrameFire.png");
    anim::AnimNode* unknown = staging->getCutin(4)->getAnimNode();
    EXPECT_FALSE(unknown->isPartReplaced("Guardian_CutIn_2x195.png"));
    EXPECT_FALSE(unknown->isPartReplaced("Guardian_CutIn_185x36.png"));
}

// The cut-in shows the guardian's own picture from its downloaded sheet,
// named by the record's image id (a master id of 101 drawn as picture 205).
TEST_F(BattleStagingGuardianSummonTest, ACutinShowsTheSheetOfTheGuardiansImageId)
{
    // The path without its ending, since the sheet's description and its picture differ only in
    // ".plist" and ".png".
    const std::string base = support::writablePath() + "img/guardian/1/205/205_cutin";
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    engine::ValueMap frame;
    frame["frame"] = engine::Value("{{0,0},{2,2}}");
    frame["offset"] = engine::Value("{0,0}");
    frame["sourceSize"] = engine::Value("{2,2}");
    engine::ValueMap frames;
    // This key is the name the cut-in's part has to show in the end. The one frame covers the
    // whole 2x2 picture made below.
    frames["guardian_205_cutin.png"] = engine::Value(frame);
    engine::ValueMap metadata;
    metadata["size"] = engine::Value("{2,2}");
    engine::ValueMap sheet;
    sheet["frames"] = engine::Value(frames);
    sheet["metadata"] = engine::Value(metadata);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(sheet, base + ".plist"));
    const std::vector<std::uint8_t> png = support::makePng(2, 2, 255, 0, 0, 255);
    // Binary mode keeps the bytes as they are; text mode could change line ends on some platforms
    // and spoil the picture.
    std::ofstream(base + ".png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    files()->purgeCachedEntries();

    BattleAvatar* summoner = BattleAvatar::create(3, false);
    engine::RefPtr<BattleAvatar> kept(summoner);
    // The guardian comes from a record here, because the two ids have to differ: only then does
    // the picture's name show that 205 was used and not 101.
    summoner->setGuardian(BattleGuardian::create(VariantMap { { "guardian_id", 101 }, { "img_id", 205 },
        { "attr_id", kFire }, { "tribe_id", kTribe } }));
    BattleStagingGuardianSummon* staging = line(summoner, nullptr);
    ASSERT_TRUE(staging);
    EXPECT_EQ(staging->getCutin(3)->getAnimNode()->getPartImage("Guardian_CutIn_280x195.png"), "guardian_205_cutin.png");
    // The sheet's frames sit in a shared cache, so they are removed before another test could find
    // this picture.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ResourceManager::delInstance();
}

} // namespace
