/*
 * Shows the caution on free text and closes only after the server has accepted that it was read.
 * init measures the texts first, because the frame's height depends on them, then places them from
 * the top down. The button leads to callbackSelect, which sends the request and leaves the outcome
 * to two handlers: success sets the flag, runs the callback and pops the scene, while an error
 * only gives the button back.
 */
#include "room/screens/ChatFirstPostPopup.h"

#include "core/ConnectBaseEx.h"
#include "core/ServerRequest.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// Does nothing for a null sender or one that is not a widget.
void setButtonEnabled(engine::Ref* button, bool enabled)
{
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(button))
        widget->setEnabled(enabled);
}

} // namespace

ChatFirstPostPopup* ChatFirstPostPopup::create(std::function<void()> callback)
{
    auto* popup = new ChatFirstPostPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(std::move(callback)));
}

MyScene* ChatFirstPostPopup::scene(engine::Node*, std::function<void()> callback)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(std::move(callback)), snapshot, kSceneTag);
}

bool ChatFirstPostPopup::init(std::function<void()> callback)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_callback = std::move(callback);
    engine::Label* caution = engine::Label::createWithTTF(
        "自由文を使用する際は\n下記の項目に注意して利用してください", kFont, 12);
    caution->setAlignment(engine::TextHAlignment::Center);
    caution->setLineHeight(caution->getLineHeight() * 0.6f);
    engine::Label* items = engine::Label::createWithTTF(
        "・誹謗、中傷するような発言\n・個人情報を引きだすような発言\n・他人になりすました発言", kFont, 12);
    items->setLineHeight(items->getLineHeight() * 0.8f);
    items->setTextColor(NamedColor::YELLOW_4B);
    const float cautionHeight = caution->getContentSize().height;
    engine::Node* plate = Layout::makeDarkBrownBase({ 270, items->getContentSize().height - 6 });
    const float plateHeight = plate->getContentSize().height;

    // The frame grows with its contents: a caution 30 high and a plate 50 high give 30 + 150 + 50
    // + 20 = 250.
    PopupBase* frame = PopupBase::createPopupSizeSpecification({ 300, cautionHeight + 150 + plateHeight + 20 }, "注意",
        "閉じる", [this](engine::Ref* button) { callbackSelect(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    caution->setPosition(size.width / 2, size.height - cautionHeight / 2 - 62);
    base->addChild(caution);
    plate->setPosition(size.width / 2, caution->getPositionY() - cautionHeight / 2 - plateHeight / 2 - 20);
    base->addChild(plate);
    // Anchored at its left edge, the list starts 3 units inside the plate however wide its lines
    // are.
    items->setAnchorPoint({ 0, 0.5f });
    items->setPosition(3, plateHeight / 2 - 3);
    plate->addChild(items);
    return true;
}

void ChatFirstPostPopup::callbackSelect(engine::Ref* button)
{
    // Disabled before the request is made, so a second tap cannot send another one while the first
    // is under way.
    setButtonEnabled(button, false);
    ConnectBaseEx* request = ConnectBaseEx::create();
    request->setUrl(kPath);
    request->setMakePostData(ServerRequest::getRequestFlg(0));
    request->setEndRemoveFlg(true);
    // The error handler runs after this method has returned, so it holds its own reference to the
    // button.
    const engine::RefPtr<engine::Ref> keepButton(button);
    request->setOnSuccessFinishedUpdate([this](VariantMap&) {
        // Set before the callback runs, so if the callback rebuilds the chat input,
        // ChatFirstPostLayer::create already returns null.
        UserData::getInstance()->setDisplayedChatWarning(true);
        // Runs a copy, so the function object stays valid even if the callback destroys this
        // popup. Nothing after the call uses the popup's members, and an empty callback is
        // skipped.
        if (const std::function<void()> callback = m_callback)
            callback();
        engine::Director::getInstance()->popScene();
    });
    // The error popup's cancel: the caution stays, its button usable again.
    request->setOnErr([keepButton] { setButtonEnabled(keepButton.get(), true); });
    // The success handler holds the popup only as a plain pointer, so the request is made the
    // popup's own child before it connects.
    addChild(request);
    request->connect();
}
