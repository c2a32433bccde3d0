/*
 * Shows a single message in a scene of its own. scene() makes the layer, init() fills a titled
 * frame with the text, and the close button pops the scene.
 */
#include "profile/screens/MyStatusIdCopyPopup.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"

MyScene* MyStatusIdCopyPopup::scene()
{
    auto* layer = new MyStatusIdCopyPopup();
    return namedSceneOver(layer, layer->init(), "MyStatusIdCopyPopup");
}

bool MyStatusIdCopyPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        "確認", "閉じる", [this](engine::Ref* sender) { callbackSelect(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* text = makeText(kText, 12);
        // Just above the middle: on a base 100 high the label's y is 52.
        text->setPosition(base->getContentSize().width / 2, base->getContentSize().height * 0.52f);
        base->addChild(text);
    }
    return true;
}

void MyStatusIdCopyPopup::callbackSelect(engine::Ref* sender) { popOnce(sender); }
