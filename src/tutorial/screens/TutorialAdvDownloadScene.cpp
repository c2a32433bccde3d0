/*
 * Builds the tutorial's story download layer, held in a scene that keeps the current music, and
 * replaces it with TutorialAdvScene when the base class calls nextScene. A download is described
 * either by script and path or by quest id and kind; both forms end in the same nextScene.
 */
#include "tutorial/screens/TutorialAdvDownloadScene.h"

#include "story/screens/AdvScreenScene.h"
#include "tutorial/screens/TutorialAdvScene.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

MyScene* TutorialAdvDownloadScene::scene(
    std::uint8_t advKind, std::uint32_t advId, const std::string& script, const std::string& scriptPath)
{
    MyScene* held = AdvScreenScene::hold(
        create(advKind, advId, script, scriptPath), &MyScene::createWithDefaultBgmInherit, kSceneName);
    // hold may return null, so the key is only switched off on a real scene.
    if (held)
        held->setKeyEnabled(false);
    return held;
}

MyScene* TutorialAdvDownloadScene::scene(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    return AdvScreenScene::hold(
        create(advKind, advId, questId, questKind), &MyScene::createWithDefaultBgmInherit, kSceneName);
}

TutorialAdvDownloadScene* TutorialAdvDownloadScene::create(
    std::uint8_t advKind, std::uint32_t advId, const std::string& script, const std::string& scriptPath)
{
    auto* layer = new TutorialAdvDownloadScene();
    // Gives null when init fails, which scene passes straight to hold.
    return engine::autoreleaseIfInitialised(layer, layer->init(advKind, advId, script, scriptPath));
}

TutorialAdvDownloadScene* TutorialAdvDownloadScene::create(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    auto* layer = new TutorialAdvDownloadScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(advKind, advId, questId, questKind));
}

void TutorialAdvDownloadScene::nextScene(float)
{
    // The values are copied to locals first, so that the lambda captures them and not this layer,
    // which the transition replaces.
    const std::string script = getReceivedScript();
    const std::uint8_t advKind = getAdvKind();
    const std::uint32_t advId = getAdvId();
    const std::uint32_t questId = getQuestId();
    const std::uint8_t questKind = getQuestKind();
    MyTransition::fadeReplace([=]() -> engine::Scene* {
        // No end callback: TutorialAdvScene then chooses the way on by itself, through the result
        // screen when questId is not 0, otherwise directly to the next step.
        return TutorialAdvScene::scene(script, advKind, advId, questId, questKind, nullptr);
    });
}
