#include "shop/screens/PointBuyNotBoughtPopup.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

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

bool PointBuyNotBoughtPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::create(engine::Size(300, 180), kTitle, "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    engine::Label* text = makeText(m_text, kTextSize);
    text->setName("message");
    text->setPosition(base->getContentSize().width * 0.5f, base->getContentSize().height * 0.5f + m_textRise);
    base->addChild(text);
    return true;
}

void PointBuyNotBoughtPopup::callbackClose(engine::Ref*)
{
    engine::Director* director = engine::Director::getInstance();
    const int depth = static_cast<int>(director->getSceneStackDepth());
    director->popToSceneStackLevel(std::max(1, depth - m_popCount));
}
