/*
 * Builds the one-button notice on a PopupBase frame and manages the scenes around it: takeRequest
 * clears a request away and pushes its notice, popScenes takes scenes off when a notice closes.
 */
#include "ui/NoticePopup.h"

#include "ui/PopupBase.h"

#include "core/ConnectBase.h"
#include "ui/MyScene.h"

#include "engine/RefPtr.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <algorithm>

bool NoticePopup::initNotice(const std::string& message, float textRise, float height, const std::string& title)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // With only a yes text, PopupBase makes one centred close button carrying it. The frame is at
    // least 216 high, so a height of 180 becomes 216.
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(kWidth, height), title, "閉じる",
        [this](engine::Ref* button) { callbackYes(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* label = makeText(message, kTextSize);
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + textRise);
        base->addChild(label);
    }
    return true;
}

void NoticePopup::popScenes(std::size_t count)
{
    engine::Director* director = engine::Director::getInstance();
    // Scenes above the root, counted before the first pop: at depth 3 a count of 5 pops 2.
    const std::size_t above = director->getSceneStackDepth() > 0 ? director->getSceneStackDepth() - 1 : 0;
    for (std::size_t popped = 0; popped < std::min(count, above); ++popped)
        director->popScene();
}

void NoticePopup::takeRequest(ConnectBase& request, const std::function<MyScene*()>& notice)
{
    // Leaving its parent may release the request.
    const engine::RefPtr<ConnectBase> keep(&request);
    if (request.getEndRemoveFlg() && request.getParent())
        request.removeFromParent();
    if (MyScene* made = notice ? notice() : nullptr)
        engine::Director::getInstance()->pushScene(made);
}
