/*
 * Initialises the popup, builds a one-button frame whose button calls the subclass's callbackYes,
 * and adds the message to the frame's base.
 */
#include "guild/screens/GuildNoticePopup.h"

#include "ui/PopupBase.h"

#include "engine/Label.h"

bool GuildNoticePopup::initNotice(const std::string& message, float textRise, const std::string& title)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(kWidth, kHeight), title, "閉じる",
        [this](engine::Ref* button) { callbackYes(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* label = makeText(message, kTextSize);
        // Heights grow upwards: a textRise of 4 puts the text 4 above the middle.
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + textRise);
        base->addChild(label);
    }
    return true;
}
