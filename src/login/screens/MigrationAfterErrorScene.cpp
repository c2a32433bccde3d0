/*
 * Shows a one-button popup frame in the middle of the screen, with a white explanation and a
 * yellow warning laid on it. The frame's button leads to callbackClose(), which announces the
 * replacement and then swaps in the title through SceneTable, so the title's class isn't needed
 * here.
 */
#include "login/screens/MigrationAfterErrorScene.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/ResourceRepairScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"

engine::Scene* MigrationAfterErrorScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    auto* layer = new MigrationAfterErrorScene();
    if (auto* created = engine::autoreleaseIfInitialised(layer, layer->init()))
        scene->addChild(created);
    return scene;
}

bool MigrationAfterErrorScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    m_frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 250), "データ引継ぎ", "閉じる",
        [this](engine::Ref*) { callbackClose(); }, "", nullptr, "", nullptr);
    if (m_frame == nullptr)
        return true; // the notice still stands, without its frame
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    m_frame->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(m_frame);
    // The labels are placed in the base's own coordinates, or in the frame's when it has no base.
    engine::Node* base = m_frame->getBase() ? m_frame->getBase() : m_frame;
    const engine::Size size = base->getContentSize();
    // belowTop is measured down from the upper edge: on a base 250 high, 90 gives y 160 and 140
    // gives y 110.
    const auto text = [&](const char* content, float belowTop, bool yellow) {
        engine::Label* label = Layout::createDefaultLabel(content, 12);
        label->setAlignment(engine::TextHAlignment::Center);
        label->setLineHeight(label->getLineHeight() * 0.6f);
        if (yellow)
            label->setTextColor(engine::Color4B(255, 255, 0, 255));
        label->setPosition(size.width / 2, size.height - belowTop);
        base->addChild(label);
    };
    text("他の端末にデータが\n引継がれました", 90, false);
    text("※最初から始めるには\n再インストールが\n必要となります", 140, true);
    return true;
}

void MigrationAfterErrorScene::callbackClose()
{
    // The event goes out before the transition starts, so its listeners hear of the replacement
    // while this notice is still there.
    ResourceRepairScene::kMainReplaceEvent.post();
    MyTransition::openAndCloseReplace([] { return SceneTable::create(SceneTable::Screen::Title); }, false);
}
