/*
 * Plays a story of the tutorial and decides where its end leads. The scene overloads narrow down
 * to one that wraps the layer in a silent scene with the back key off. At the end finishedPlay
 * takes the first that applies: the end callback, the quest result screen, or the controller's
 * next step. viewError leads to the title instead. Both set m_leaving, so only the first of them
 * to run leaves the scene.
 */
#include "tutorial/screens/TutorialAdvScene.h"

#include "story/screens/AdvError.h"
#include "story/screens/AdvResultScene.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialModel.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <utility>

namespace {

// Handed to fadeReplace as a function, so the controller is asked for its next scene only when the
// transition calls it.
engine::Scene* nextStep()
{
    return TutorialController::getInstance()->createNextScene();
}

} // namespace

MyScene* TutorialAdvScene::scene(std::int8_t part, EndCallback onEnd)
{
    // Parts run from 1 to 4, so 0 and 5 give null. hasInstance is tested before getInstance, so
    // that asking for a story does not start a tutorial.
    if (part < 1 || part > 4 || !TutorialController::hasInstance())
        return nullptr;
    const TutorialModel* model = TutorialController::getInstance()->getModel();
    const TutorialModel::TutorialAdvData* story = model ? model->getAdvData(static_cast<std::uint32_t>(part)) : nullptr;
    // Null as well when the model holds no story for this part; callers must be ready for it.
    if (!story)
        return nullptr;
    return scene(story->getScript(), story->getAdvKind(), story->getAdvId(), std::move(onEnd));
}

MyScene* TutorialAdvScene::scene(const std::string& script, std::uint8_t advKind, std::uint32_t advId, EndCallback onEnd)
{
    // Quest id 0 marks a story without a quest, which makes finishedPlay skip the result screen.
    return scene(script, advKind, advId, 0, 0, std::move(onEnd));
}

MyScene* TutorialAdvScene::scene(const std::string& script, std::uint8_t advKind, std::uint32_t advId,
    std::uint32_t questId, std::uint8_t questKind, EndCallback onEnd)
{
    TutorialAdvScene* layer = create(script, advKind, advId, questId, questKind, std::move(onEnd));
    // Checked before the scene is made, so a failed init leaves no empty scene behind.
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    scene->setName(kSceneName);
    scene->setKeyEnabled(false);
    scene->addChild(layer);
    return scene;
}

TutorialAdvScene* TutorialAdvScene::create(const std::string& script, std::uint8_t advKind, std::uint32_t advId,
    std::uint32_t questId, std::uint8_t questKind, EndCallback onEnd)
{
    auto* layer = new TutorialAdvScene();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(script, advKind, advId, questId, questKind, std::move(onEnd)));
}

bool TutorialAdvScene::init(const std::string& script, std::uint8_t advKind, std::uint32_t advId,
    std::uint32_t questId, std::uint8_t questKind, EndCallback onEnd)
{
    // Stored before the base init, so it is in place should that already lead to finishedPlay or
    // viewError.
    m_onEnd = std::move(onEnd);
    // The base gets no callback of its own; the end is handled by finishedPlay through m_onEnd.
    return AdvScene::init(script, advKind, advId, questId, questKind, nullptr);
}

void TutorialAdvScene::finishedPlay(float)
{
    // The exchange sets the flag and returns its old value: the first call gets false and goes on,
    // a second gets true and stops.
    if (std::exchange(m_leaving, true))
        return;
    if (m_onEnd) {
        // A copy, as the callback may replace this scene and with it m_onEnd.
        const EndCallback onEnd = m_onEnd;
        onEnd();
        return;
    }
    // The quest values are copied out so that the lambda does not need this layer. The next step
    // is asked for only from the result screen's own callback, not when the story ends.
    if (getQuestId() != 0) {
        const std::uint8_t advKind = getAdvKind();
        const std::uint32_t advId = getAdvId();
        const std::uint32_t questId = getQuestId();
        const std::uint8_t questKind = getQuestKind();
        MyTransition::fadeReplace([=]() -> engine::Scene* {
            return AdvResultScene::scene(
                advKind, advId, questId, questKind, [] { MyTransition::fadeReplace(&nextStep); });
        });
        return;
    }
    MyTransition::fadeReplace(&nextStep);
}

void TutorialAdvScene::viewError()
{
    // Shares the flag with finishedPlay, so an error after the end, or a second error, shows no
    // notice and starts no further transition.
    if (std::exchange(m_leaving, true))
        return;
    // The notice is optional: when it cannot be made, the way to the title below is still taken.
    if (MyScene* notice = AdvError::scene(this))
        engine::Director::getInstance()->pushScene(notice);
    // The title ends the run; a fault of the script reports nothing.
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([] {
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Title); });
    })));
}
