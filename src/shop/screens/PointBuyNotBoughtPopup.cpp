/*
 * Builds and closes the small notice popups shown when a purchase run brought no stones. Each
 * scene() hands a new popup to sceneOf, which runs its init, puts it over a still of the running
 * screen and names the scene. The confirming popup also arms a timer when entered, which asks the
 * store to post a kept receipt again. Closing unwinds the scene stack by the count given to the
 * popup's constructor.
 */
#include "shop/screens/PointBuyNotBoughtPopup.h"

#include "shop/data/StoreService.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"

#include <algorithm>

MyScene* PointBuyNotBoughtPopup::sceneOf(PointBuyNotBoughtPopup* popup, const char* name)
{
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(popup, popup->init()),
        RenderSceneBase::getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName(name);
    return scene;
}

MyScene* PointBuyFailuredPopup::scene() { return sceneOf(new PointBuyFailuredPopup(), "PointBuyFailuredPopup"); }

MyScene* PointBuyLimitOverPopup::scene() { return sceneOf(new PointBuyLimitOverPopup(), "PointBuyLimitOverPopup"); }

MyScene* PointBuyConfirmingPopup::scene() { return sceneOf(new PointBuyConfirmingPopup(), "PointBuyConfirmingPopup"); }

PointBuyConfirmingPopup* PointBuyConfirmingPopup::running()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The other popups made by sceneOf carry the same tag, so the cast decides whether the node
    // found is this kind; otherwise the result is null.
    return scene ? dynamic_cast<PointBuyConfirmingPopup*>(scene->getChildByTag(kSceneTag)) : nullptr;
}

void PointBuyConfirmingPopup::onEnter()
{
    PointBuyNotBoughtPopup::onEnter();
    waitForRetry();
}

void PointBuyConfirmingPopup::waitForRetry()
{
    // Fires once per call, so each further try needs another call to waitForRetry.
    scheduleOnce(
        [](float) {
            // Nothing kept means the server answered it meanwhile, and that answer came here too.
            qiv::StoreService* store = qiv::StoreService::getInstance();
            if (store->hasUnansweredPurchase())
                store->postUnansweredPurchases();
        },
        kRetryDelay, kRetryKey);
}

void PointBuyConfirmingPopup::showOnlyTheScreenBelow(bool only)
{
    // Passing false shows every direct child again, whatever hid it before.
    for (engine::Node* child : getChildren())
        child->setVisible(!only || dynamic_cast<engine::RenderTexture*>(child) != nullptr);
}

bool PointBuyNotBoughtPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::create(engine::Size(300, 180), m_title, "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    engine::Label* text = makeText(m_text, kTextSize);
    text->setName("message");
    // The rise moves the text up from the middle: on a base 180 high, a rise of 8 gives y = 98.
    text->setPosition(base->getContentSize().width * 0.5f, base->getContentSize().height * 0.5f + m_textRise);
    base->addChild(text);
    return true;
}

void PointBuyNotBoughtPopup::callbackClose(engine::Ref*)
{
    engine::Director* director = engine::Director::getInstance();
    // The signed depth lets the subtraction go below zero before the clamp. Depth 4 with a count
    // of 2 returns to level 2; depth 2 gives 0, raised to 1 so that the bottom scene stays.
    const int depth = static_cast<int>(director->getSceneStackDepth());
    director->popToSceneStackLevel(std::max(1, depth - m_popCount));
}
