// The battle's preload as the download screen runs it: the sixteen steps in
// order, the progress after each, the room of the last start, and views whose
// makers are missing held as none.

#include "battle/flow/BattlePreload.h"

#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleObjectBg.h"
#include "battle/view/BattleObjectEnergy.h"
#include "battle/view/BattleObjectHelp.h"
#include "battle/view/BattleObjectWave.h"
#include "battle/view/BattleStagingDirection.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "battle/view/BattleStagingTreasure.h"

#include "ui/KitTest.h"

#include "startup/GameStartup.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/UserData.h"

#include "engine/MissingResourceLog.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Feeds downloads of different shapes to a preload on the test scene, runs it to its finish
// callback and checks which views, stagings and shared pools came out. A test sets its makers and
// its battle map before start; runToFinish then steps frames and returns the progress values it
// saw. Makers, battle data, sound and user data are shared by the process, so TearDown drops them
// all.
class BattlePreloadTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        // The makers are static to BattlePreload, and without this reset the start-up's makers
        // would reach tests that count on missing views.
        BattlePreload::setViewMakers({});
        KitTest::TearDown();
        BattleShare::delInstance();
        BattleUtil::delInstance();
        BattleRootEmitter::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        UserData::delInstance();
    }
    // Steps until the finish callback, noting every new progress value.
    std::vector<float> runToFinish(BattlePreload* preload, bool& finished)
    {
        // The first step ran inside start.
        std::vector<float> seen { preload->getNowPercentage() };
        // The loop ends on the flag that the caller's finish callback sets, or after 3000 frames,
        // so callers must assert finished themselves.
        for (int frame = 0; frame < 3000 && !finished; ++frame) {
            step();
            // Progress is sampled once a frame, so two steps done within one frame would leave a
            // gap in the list. The exact comparison in the first test therefore also demands that
            // no step is skipped over.
            if (seen.empty() || seen.back() != preload->getNowPercentage())
                seen.push_back(preload->getNowPercentage());
            // The effect images load in the background.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Holds each change once, in order, including a starting value of 0 if that is what start
        // left.
        return seen;
    }
};

TEST_F(BattlePreloadTest, SixteenStepsReportTheirShareAndTheLastRoomBuildsTheWorld)
{
    const engine::RefPtr<BattlePreload> preload = BattlePreload::create();
    ASSERT_NE(preload.get(), nullptr);
    scene->addChild(preload.get());
    const engine::RefPtr<BattleRoom> first = BattleRoom::create(VariantMap { { "host_id", 1 } });
    const engine::RefPtr<BattleRoom> second = BattleRoom::create(VariantMap { { "host_id", 2 } });
    bool finished = false;
    float atFinish = 0;
    // Progress is read inside the callback, so the value proves that it is already full when the
    // callback runs, not merely some time later.
    preload->setFinishCallback([&] {
        finished = true;
        atFinish = preload->getNowPercentage();
    });
    std::vector<std::string> made;
    // One maker is set and the rest stay empty, so the same run shows a view that is made and
    // views that are none.
    BattlePreload::ViewMakers makers;
    // This maker builds nothing: it notes its call and reports done at once.
    makers.avatarLayers = [&made](BattlePreload&, BattlePreload::Done done) {
        made.push_back("avatars");
        done();
    };
    BattlePreload::setViewMakers(makers);

    preload->start(first.get());
    // The second start comes while the first run is under way. The room changes, but the progress
    // below still climbs once through its shares and the maker is called once, so the work is not
    // doubled.
    preload->start(second.get());
    EXPECT_EQ(preload->getRoom(), second.get());
    const std::vector<float> seen = runToFinish(preload.get(), finished);
    ASSERT_TRUE(finished);
    EXPECT_FLOAT_EQ(atFinish, 1.0f);
    std::vector<float> shares;
    // The shares run from 1/16 = 0.0625 to 16/16 = 1. Sixteenths are exact in a float, so
    // comparing the vectors with plain equality is sound.
    for (int k = 1; k <= BattlePreload::kStepCount; ++k)
        shares.push_back(static_cast<float>(k) / BattlePreload::kStepCount);
    std::vector<float> steps;
    // A leading 0, seen before any step has reported, is not a share and is left out.
    for (float value : seen)
        if (value > 0)
            steps.push_back(value);
    EXPECT_EQ(steps, shares);

    // The field's own views are built; views without a maker are none. A
    // quest without a rare wave gets a wave strip without the red one.
    EXPECT_EQ(made, (std::vector<std::string> { "avatars" }));
    ASSERT_NE(preload->getBattleChara(), nullptr);
    // The world must belong to the room of the second start, not to the room that was set when the
    // first step ran.
    EXPECT_EQ(preload->getBattleChara()->getRoom(), second.get());
    ASSERT_NE(preload->getQuest(), nullptr);
    auto* wave = dynamic_cast<BattleObjectWave*>(preload->getWaveView());
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->getRareMount(), nullptr);
    EXPECT_NE(dynamic_cast<BattleObjectBg*>(preload->getBg()), nullptr);
    EXPECT_NE(dynamic_cast<BattleObjectHelp*>(preload->getHelpView()), nullptr);
    EXPECT_NE(preload->getComboView(), nullptr);
    // The energy view depends on a maker that was not set, while the wave, background, help and
    // combo views above are there without one.
    EXPECT_EQ(preload->getEnergyView(), nullptr);
    EXPECT_TRUE(preload->getSummonView().empty()); // no avatars in this download
}

// A download of two lines: the first of two avatars with guardians, the
// second of one with and one without.
VariantMap twoLines()
{
    VariantMap users;
    const struct {
        int id;
        int line;
        bool guardian;
    } avatars[] = { { 11, 1, true }, { 12, 1, true }, { 13, 2, true }, { 14, 2, false } };
    for (const auto& a : avatars) {
        // The ids are kept apart by offsets: avatar 11 has own id 1011 and guardian 111. The guard
        // flag is the id modulo 2, which puts one guarding avatar on each line.
        VariantMap record { { "avatar_id", a.id }, { "own_id", a.id + 1000 }, { "sort_id", a.id },
            { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "line", a.line }, { "guard", a.id % 2 } } } };
        // The key is left out entirely for avatar 14, rather than being present and empty.
        if (a.guardian)
            record["guardian"] = VariantMap { { "guardian_id", a.id + 100 }, { "attr_id", 1 }, { "tribe_id", 1 } };
        users[std::to_string(a.id)] = record;
    }
    return VariantMap { { "quest_data", VariantMap {} }, { "user_battle_data", users }, { "enemy_data", VariantMap {} },
        { "useful_item_data", VariantMap {} } };
}

TEST_F(BattlePreloadTest, EachLineGetsItsSummonStagingAtTheVisibleCentre)
{
    // The map has to be in BattleUtil before start. No makers are set, so the stagings come from
    // the preload itself.
    ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(twoLines()));
    const engine::RefPtr<BattlePreload> preload = BattlePreload::create();
    scene->addChild(preload.get());
    bool finished = false;
    preload->setFinishCallback([&finished] { finished = true; });
    const engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "host_id", 11 } });
    preload->start(room.get());
    runToFinish(preload.get(), finished);
    ASSERT_TRUE(finished);
    const BattlePreload::SummonViewMap views = preload->getSummonView();
    // The views are keyed by line number, so 1 and 2 are expected; the size is asserted before
    // they are looked up.
    ASSERT_EQ(views.size(), 2u);
    const BattleStagingGuardianSummon* first = views.at(1);
    EXPECT_NE(first->getCutin(11), nullptr);
    EXPECT_NE(first->getCutin(12), nullptr);
    EXPECT_NE(views.at(2)->getCutin(13), nullptr);
    EXPECT_EQ(views.at(2)->getCutin(14), nullptr);
    // Half of a 320 by 568 area; a change of the test's visible size changes this point as well.
    EXPECT_EQ(first->getPosition(), engine::Vec2(160, 284));
}

// A download of a quest of 4 waves with the avatars 21 and 22 on one line.
VariantMap oneLine()
{
    VariantMap users;
    // The guard flag is the id minus 21, so 21 gets 0 and 22 gets 1. Own ids 1021 and 1022 differ
    // from the avatar ids, so mixing up the two would not go unnoticed.
    for (int id : { 21, 22 })
        users[std::to_string(id)] = VariantMap { { "avatar_id", id }, { "own_id", id + 1000 }, { "sort_id", id },
            { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "line", 1 }, { "guard", id - 21 } } } };
    return VariantMap { { "quest_data", VariantMap { { "wave", 4 } } }, { "user_battle_data", users },
        { "enemy_data", VariantMap {} }, { "useful_item_data", VariantMap {} } };
}

TEST_F(BattlePreloadTest, TheStartUpMakersBuildTheOwnAvatarsPanelCommandLayerAndTheDirection)
{
    // Only this test's misses: the log keeps those of every test before it.
    engine::MissingResourceLog::getInstance()->clear();
    // The first round plays as avatar 21, which is in the download, the second as 99, which is
    // not. Both use the same room and the same map.
    for (const std::uint32_t own : { 21u, 99u }) {
        SCOPED_TRACE(own);
        // Installs the start-up's makers, which together with the avatar id must be in place
        // before the preload starts.
        GameStartup::install();
        UserData::getInstance()->setAvatarId(own);
        ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(oneLine()));
        const engine::RefPtr<BattlePreload> preload = BattlePreload::create();
        scene->addChild(preload.get());
        bool finished = false;
        preload->setFinishCallback([&finished] { finished = true; });
        const engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "host_id", 21 } });
        preload->start(room.get());
        runToFinish(preload.get(), finished);
        ASSERT_TRUE(finished);

        // The direction is checked before the rounds part, because it hangs on the quest and the
        // world and must exist even without an own avatar.
        auto* direction = dynamic_cast<BattleStagingDirection*>(preload->getDirection());
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(direction->getQuest(), preload->getQuest());
        EXPECT_EQ(direction->getWorld(), preload->getBattleChara());
        auto* energy = dynamic_cast<BattleObjectEnergy*>(preload->getEnergyView());
        auto* command = dynamic_cast<BattleCommandLayer*>(preload->getBattleCommand());
        if (own == 99) {
            // Not in the download: no panel and no command layer.
            EXPECT_EQ(energy, nullptr);
            EXPECT_EQ(command, nullptr);
            continue;
        }
        // From here on only the round of avatar 21 is left. The check of missing resources below
        // fails just for names holding one of its four words; other misses do not matter to this
        // test.
        ASSERT_NE(energy, nullptr);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getAvatar(), preload->getBattleChara()->getMyAvatar());
        // Everything these three load is in the package.
        for (const std::string& name : engine::MissingResourceLog::getInstance()->getNames())
            EXPECT_TRUE(name.find("Operation") == std::string::npos && name.find("Energy") == std::string::npos
                && name.find("Gardian") == std::string::npos && name.find("Direction") == std::string::npos)
                << name;
        EXPECT_EQ(command->getContentSize(), director()->getVisibleSize());
        // The finished preload leaves the scene before the next round adds its own.
        preload->removeFromParent();
    }
}

// One avatar against a wave of one enemy that drops a reward of the rarity
// given (0: no drop).
VariantMap oneEnemy(int drop)
{
    // The enemy's values are strings while the avatar's below are numbers, so the preload has to
    // read both forms.
    const VariantMap enemy { { "enemy_id", "501" }, { "anim_type", "1" }, { "attr_id", "1" }, { "size_id", "1" },
        { "hp_max", "120" }, { "hp", "120" }, { "atk", "30" }, { "def", "10" }, { "drop", std::to_string(drop) } };
    const VariantMap own { { "avatar_id", 31 }, { "own_id", 1031 }, { "sort_id", 1 },
        { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "line", 1 }, { "guard", 0 } } } };
    // Waves are keyed from "1" and the enemies inside a wave from "0".
    return VariantMap { { "quest_data", VariantMap { { "wave", 1 } } },
        { "user_battle_data", VariantMap { { "31", own } } },
        { "enemy_data",
            VariantMap { { "1",
                VariantMap { { "rare", "0" }, { "view_wave", "1" }, { "data", VariantMap { { "0", enemy } } } } } } },
        { "useful_item_data", VariantMap {} } };
}

TEST_F(BattlePreloadTest, TheSharedPoolsAreSizedByTheEnemiesToo)
{
    // The dropping round comes first. BattleShare is not reset in between, so the round without a
    // drop also proves that the box pool of the earlier battle does not linger.
    for (const int drop : { 1, 0 }) {
        SCOPED_TRACE(drop);
        ASSERT_TRUE(BattleUtil::getInstance()->setBattleMap(oneEnemy(drop)));
        const engine::RefPtr<BattlePreload> preload = BattlePreload::create();
        scene->addChild(preload.get());
        bool finished = false;
        preload->setFinishCallback([&finished] { finished = true; });
        const engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "host_id", 31 } });
        preload->start(room.get());
        runToFinish(preload.get(), finished);
        ASSERT_TRUE(finished);
        // A dropping enemy's box, which the avatars never ask for.
        const auto* boxes = BattleShare::getInstance()->getPool<BattleStagingTreasure>(ShareEffect::Treasure);
        // The pool must exist exactly when there is a drop: for 1 both sides are true, for 0 both
        // are false.
        EXPECT_EQ(boxes != nullptr, drop != 0);
        preload->removeFromParent();
    }
}

} // namespace
