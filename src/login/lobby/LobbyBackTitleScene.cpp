/*
 * Asks over the running screen whether to leave for the title, and carries out the answer.
 * addNowScene finds a layer to hold the popup, and init builds the mask, the frame and the
 * back-key handler. From there the answer either fades to a new title scene or removes this node.
 */
#include "login/lobby/LobbyBackTitleScene.h"

#include "core/SoundManager.h"
#include "data/ResourceManager.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

LobbyBackTitleScene* LobbyBackTitleScene::addNowScene(engine::Node* layer)
{
    // With no layer given, the first layer of the running scene below kTapLayerZ is used.
    if (!layer) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        // The screen's layer: the scene's own overlays stand above it.
        for (engine::Node* child : running->getChildren())
            if (child->getLocalZOrder() < MyScene::kTapLayerZ && dynamic_cast<engine::Layer*>(child)) {
                layer = child;
                break;
            }
        if (!layer)
            return nullptr;
    }
    LobbyBackTitleScene* question = create();
    if (question)
        layer->addChild(question, kLocalZ);
    return question;
}

LobbyBackTitleScene* LobbyBackTitleScene::create()
{
    auto* layer = new LobbyBackTitleScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool LobbyBackTitleScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Added only when no child bears the name yet. Black at alpha 100 of 255 dims the screen, and
    // order -1 keeps it behind the frame.
    if (!getChildByName(kMaskName)) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
        mask->setName(kMaskName);
        addChild(mask, -1);
    }
    PopupBase* frame = PopupBase::create(engine::Size(300, 180), "確認", "はい",
        [this](engine::Ref*) { callbackYes(); }, "やめる", [this](engine::Ref*) { callbackNo(); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // The text is centred by the size of the same node that holds it.
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    engine::Label* text = makeText("タイトルへ戻りますか？", 12);
    text->setPosition(size.width / 2, size.height / 2 + 4);
    base->addChild(text);

    m_keyHandler = KeyBoardBase::create(kKeyPriority);
    m_keyHandler->setCallBackAndroidBackKey([this] {
        SoundManager::getInstance()->playSe(kNoSe);
        // Removed by an action, so the handler is not freed inside its own call.
        runAction(engine::CallFunc::create([this] { removeFromParent(); }));
    });
    addChild(m_keyHandler);
    return true;
}

void LobbyBackTitleScene::callbackYes()
{
    // The cache is emptied before the factory is handed over, so the title is built after that.
    ResourceManager::getInstance()->removeImageCache();
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Title); });
}

// The popup is a child and not a pushed scene, so no popScene belongs here.
void LobbyBackTitleScene::callbackNo() { removeFromParent(); }
