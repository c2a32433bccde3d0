/*
 * Builds the frames and labels that the popups derived from this class are made of, and takes such
 * a popup off its layer. Both initNotice overloads run the base scene's init and then set a frame
 * with one button; setQuestionFrame sets a frame with two buttons and leaves the base init to its
 * caller. The texts go onto the node that baseOf picks.
 */
#include "quest/screens/QuestLayerPopup.h"

#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

} // namespace

void QuestLayerPopup::callbackClose(engine::Ref*)
{
    // The button's handler is still running.
    const engine::RefPtr<QuestLayerPopup> keep(this);
    // Leaving the parent can drop the last reference to the popup; keep holds the object until
    // this method returns.
    removeFromParentAndCleanup(true);
}

engine::Node* QuestLayerPopup::initNotice(float height, const std::string& title)
{
    if (!PopupBaseScene::init(nullptr))
        return nullptr;
    // The button calls callbackClose virtually, so a popup that overrides it gets the press.
    PopupBase* frame = PopupBase::create(engine::Size(kWidth, height), title, "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return nullptr;
    setFrame(frame, visibleCentre());
    return baseOf(frame);
}

PopupBase* QuestLayerPopup::setQuestionFrame(const engine::Size& size, const std::string& title,
    const std::string& yes, PopupBase::Callback onYes, const std::string& no, PopupBase::Callback onNo)
{
    PopupBase* frame = PopupBase::create(size, title, yes, std::move(onYes), no, std::move(onNo), "", nullptr);
    if (frame)
        setFrame(frame, visibleCentre());
    return frame;
}

engine::Node* QuestLayerPopup::baseOf(PopupBase* frame)
{
    // With a frame that has no base the frame itself is written on, so the result is null in no
    // case; frame must not be null.
    return frame->getBase() ? frame->getBase() : frame;
}

engine::Label* QuestLayerPopup::makeOutlined(const std::string& text, float size, const engine::Color4B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline(outline, 1);
    return label;
}

bool QuestLayerPopup::initNotice(float height, const std::string& title, const std::string& text, float offsetY)
{
    engine::Node* base = initNotice(height, title);
    if (!base)
        return false;
    addText(base, text, offsetY);
    return true;
}

engine::Label* QuestLayerPopup::addText(engine::Node* base, const std::string& text, float offsetY, float size)
{
    engine::Label* label = makeText(text, size);
    const engine::Size area = base->getContentSize();
    // On a base of 300 by 180 an offset of 10 puts the label at 150, 100.
    label->setPosition(area.width / 2, area.height / 2 + offsetY);
    base->addChild(label);
    return label;
}
