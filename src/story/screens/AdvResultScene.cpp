/*
 * Reports a read story to the server, downloads resources and then leaves the screen. init
 * prepares the request but onEnter sends it; its success starts the resource download, whose end
 * calls returnScene. A failed download can be started again without repeating the report.
 */
#include "story/screens/AdvResultScene.h"

#include "story/screens/AdvScreenScene.h"

#include "quest/data/BaseQuestData.h"
#include "quest/requests/QuestAdventureConnect.h"

#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

MyScene* AdvResultScene::scene(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind, ReturnCallback onReturn)
{
    return AdvScreenScene::hold(create(advKind, advId, questId, questKind, std::move(onReturn)),
        &MyScene::createWithDefaultBgmQuest, "AdvResultScene");
}

AdvResultScene* AdvResultScene::create(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind, ReturnCallback onReturn)
{
    auto* layer = new AdvResultScene();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(advKind, advId, questId, questKind, std::move(onReturn)));
}

bool AdvResultScene::init(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind, ReturnCallback onReturn)
{
    if (!engine::Layer::init())
        return false;
    m_advKind = advKind;
    m_advId = advId;
    m_questId = questId;
    m_questKind = questKind;
    m_onReturn = std::move(onReturn);
    QuestAdventureConnect* request = QuestAdventureConnect::create();
    if (request == nullptr)
        return false;
    // As a child the request lives as long as this layer, which keeps both the plain pointer and
    // the captured this valid.
    addChild(request);
    request->setQuestKind(questKind);
    request->setQuestId(questId);
    request->setAdvId(advId);
    request->setAdvKind(advKind);
    request->setOnFinishedUpdate([this] { startResourceDownload(); });
    // Captures nothing: giving up needs no state of this screen.
    request->setOnErr([] {
        if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
            engine::Director::getInstance()->replaceRootScene(lobby);
    });
    m_request = request;
    return true;
}

void AdvResultScene::onEnter()
{
    engine::Layer::onEnter();
    // Sent once the screen runs: an answer handled before the scene change
    // would start the way back on the screen being left.
    if (m_request) {
        m_request->connect();
        // onEnter runs again when a popup pushed over this screen closes; the cleared pointer
        // keeps the report from being sent twice.
        m_request = nullptr;
    }
}

void AdvResultScene::onFinishedResourceDownload()
{
    returnScene();
}

void AdvResultScene::onErrorResourceDownload(std::int16_t code)
{
    if (MyScene* popup = PopupError::scene(code, [this] { startResourceDownload(); }))
        engine::Director::getInstance()->pushScene(popup);
}

void AdvResultScene::returnScene()
{
    // The callback takes over completely, including the change of scene.
    if (m_onReturn) {
        m_onReturn();
        return;
    }
    MyTransition::fadeReplace([]() -> engine::Scene* {
        // The scene is made inside the factory handed to the transition; without a remembered
        // entry screen the lobby is used.
        if (engine::Scene* entry = BaseQuestData::getEntrySceneData(true))
            return entry;
        return SceneTable::create(SceneTable::Screen::Lobby);
    });
}
