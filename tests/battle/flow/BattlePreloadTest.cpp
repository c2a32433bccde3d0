// The battle's preload as the download screen runs it: the sixteen steps in
// order, the progress after each, the room of the last start, and views whose
// makers are missing held as none.

#include "battle/flow/BattlePreload.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/requests/BattleUtil.h"

#include "ui/KitTest.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

class BattlePreloadTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        BattlePreload::setViewMakers({});
        KitTest::TearDown();
        BattleShare::delInstance();
        BattleUtil::delInstance();
        BattleRootEmitter::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    // Steps until the finish callback, noting every new progress value.
    std::vector<float> runToFinish(BattlePreload* preload, bool& finished)
    {
        // The first step ran inside start.
        std::vector<float> seen { preload->getNowPercentage() };
        for (int frame = 0; frame < 3000 && !finished; ++frame) {
            step();
            if (seen.empty() || seen.back() != preload->getNowPercentage())
                seen.push_back(preload->getNowPercentage());
            // The effect images load in the background.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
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
    preload->setFinishCallback([&] {
        finished = true;
        atFinish = preload->getNowPercentage();
    });
    std::vector<std::string> made;
    BattlePreload::ViewMakers makers;
    makers.wave = [&made](BattlePreload& p) -> engine::Node* {
        made.push_back(p.getBattleChara() != nullptr && !p.getBattleChara()->isExistsRareWave() ? "wave" : "?");
        return engine::Node::create();
    };
    makers.avatarLayers = [&made](BattlePreload&, BattlePreload::Done done) {
        made.push_back("avatars");
        done();
    };
    BattlePreload::setViewMakers(makers);

    preload->start(first.get());
    preload->start(second.get());
    EXPECT_EQ(preload->getRoom(), second.get());
    const std::vector<float> seen = runToFinish(preload.get(), finished);
    ASSERT_TRUE(finished);
    EXPECT_FLOAT_EQ(atFinish, 1.0f);
    std::vector<float> shares;
    for (int k = 1; k <= BattlePreload::kStepCount; ++k)
        shares.push_back(static_cast<float>(k) / BattlePreload::kStepCount);
    std::vector<float> steps;
    for (float value : seen)
        if (value > 0)
            steps.push_back(value);
    EXPECT_EQ(steps, shares);

    // A quest without a rare wave still gets its wave view; views without a
    // maker are none.
    EXPECT_EQ(made, (std::vector<std::string> { "avatars", "wave" }));
    ASSERT_NE(preload->getBattleChara(), nullptr);
    EXPECT_EQ(preload->getBattleChara()->getRoom(), second.get());
    ASSERT_NE(preload->getQuest(), nullptr);
    EXPECT_NE(preload->getWaveView(), nullptr);
    EXPECT_EQ(preload->getBg(), nullptr);
    EXPECT_EQ(preload->getComboView(), nullptr);
    EXPECT_TRUE(preload->getSummonView().empty()); // no avatars in this download
}

} // namespace
