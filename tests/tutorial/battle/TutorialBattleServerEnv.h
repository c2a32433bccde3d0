#pragma once

// A tutorial run against the stand-in server that reaches one of the
// scripted battles: that battle when it is the running screen, and at the
// end the screen replaced and the battle's state dropped, so the next test
// starts with no battle left.

#include "battle/BattleStateDrop.h"
#include "tutorial/TutorialRunTest.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

namespace tutorialtest {

template <class BattleSceneT>
class TutorialBattleServerEnv : public TutorialRunTest {
public:
    TutorialBattleServerEnv()
        : TutorialRunTest(true)
    {
    }

protected:
    void TearDown() override
    {
        engine::Director::getInstance()->replaceScene(MyScene::create());
        step(2);
        battletest::dropBattleState();
        TutorialRunTest::TearDown();
    }

    static BattleSceneT* battle()
    {
        engine::Scene* running = runningScene();
        return running && running->getName() == BattleSceneT::kSceneName ? childOf<BattleSceneT>(running) : nullptr;
    }
};

} // namespace tutorialtest
