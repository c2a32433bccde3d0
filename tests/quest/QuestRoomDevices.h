#pragma once

// The quest road's fixture for tests of several devices: each further
// device its own director on an empty screen, switched to its player while
// it runs, and the waiting room a director shows at its root.

#include "quest/QuestMatchingTestSupport.h"
#include "support/ClientDirector.h"

#include "battle/engine/BattleRoom.h"
#include "quest/screens/QuestStartingWaitScene.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace questtest {

class QuestRoomDevicesFixture : public QuestRoadFixture {
protected:
    void TearDown() override
    {
        m_devices.clear();
        QuestRoadFixture::TearDown();
    }

    // Another device: `enter` makes the process its player while it runs,
    // `leave` the first device's again.
    support::ClientDirector& device(std::function<void()> enter, std::function<void()> leave)
    {
        m_devices.push_back(std::make_unique<support::ClientDirector>(std::move(enter), std::move(leave)));
        support::ClientDirector& made = *m_devices.back();
        made.run([] { engine::Director::getInstance()->runWithScene(MyScene::create()); });
        made.step();
        return made;
    }
    void dropDevices() { m_devices.clear(); }

    // The room of the waiting room at the root of that director, if any.
    static BattleRoom* waitingRoomOf(engine::Director* director)
    {
        engine::Scene* running = director->getRunningScene();
        if (director->getSceneStackDepth() != 1 || !running || running->getName() != QuestStartingWaitScene::kLayerName)
            return nullptr;
        auto* layer = childOf<QuestStartingWaitScene>(running);
        return layer ? layer->getRoom() : nullptr;
    }

private:
    std::vector<std::unique_ptr<support::ClientDirector>> m_devices;
};

} // namespace questtest
