/*
 * Asks twice whether to leave the guild, sends the request and then pushes a closing notice.
 * changeState drives the steps: init enters the first question, the yes button moves on through
 * callbackYes, and the finished request calls connectEnd. m_state changes only once a step has its
 * frame or its request, so a step that could not be built leaves the one before it active and its
 * yes button can try again.
 */
#include "guild/screens/GuildWithdrawalPopup.h"

#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/screens/GuildReturn.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr const char* kTitle = "ギルド脱退";
constexpr float kWidth = 300;

} // namespace

MyScene* GuildWithdrawalPopup::scene()
{
    auto* popup = new GuildWithdrawalPopup();
    return namedSceneOver(popup, popup->init(), "GuildWithdrawalPopup");
}

bool GuildWithdrawalPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    changeState(FirstQuestion);
    // changeState returns nothing, so the frame tells whether the first question was built;
    // without one the whole popup counts as failed.
    return m_frame != nullptr;
}

bool GuildWithdrawalPopup::showQuestion(float height, const char* text, float textRise)
{
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(kWidth, height), kTitle, "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!frame)
        return false;
    // The old question is removed only after the new frame exists. A failed build therefore keeps
    // the shown question, and m_frame never points at a removed frame.
    if (m_frame)
        m_frame->removeFromParentAndCleanup(true);
    m_frame = frame;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* label = makeText(text, NoticePopup::kTextSize);
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + textRise);
        base->addChild(label);
    }
    return true;
}

void GuildWithdrawalPopup::changeState(std::uint32_t state)
{
    switch (state) {
    case FirstQuestion:
        if (!showQuestion(200, "ギルドを脱退します\n本当によろしいですか？", 4))
            return;
        break;
    case SecondQuestion:
        setInsertFlg(false);
        if (!showQuestion(220, "ギルドを脱退すると、\n所持しているギルドコインが全て失われます\n\n本当によろしいですか？", 6))
            return;
        onScaling();
        break;
    case Sending: {
        GuildWithdrawalConnect* request = GuildWithdrawalConnect::create();
        if (!request)
            return;
        addChild(request);
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([this] { connectEnd(); });
        request->setOnErr([] { GuildReturn::toLobby(); });
        // Set before connect(), so callbackYes and callbackNo already ignore presses when the
        // request starts, and a callback run from within connect() would find the state in place.
        m_state = state;
        request->connect();
        return;
    }
    default:
        return;
    }
    // Reached only by the two questions once their frame is shown; a failed build, the request and
    // an unknown state have returned above.
    m_state = state;
}

void GuildWithdrawalPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_state == FirstQuestion)
        changeState(SecondQuestion);
    else if (m_state == SecondQuestion)
        changeState(Sending);
}

void GuildWithdrawalPopup::callbackNo(engine::Ref* button)
{
    if (m_state != Sending)
        popOnce(button);
}

void GuildWithdrawalPopup::connectEnd()
{
    if (MyScene* end = GuildWithdrawalEndPopup::scene())
        engine::Director::getInstance()->pushScene(end);
}

MyScene* GuildWithdrawalEndPopup::scene()
{
    auto* popup = new GuildWithdrawalEndPopup();
    return namedSceneOver(popup, popup->init(), "GuildWithdrawalEndPopup");
}

bool GuildWithdrawalEndPopup::init()
{
    return initNotice("ギルドを脱退しました", 4, kHeight, kTitle);
}

void GuildWithdrawalEndPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_closed)
        return;
    // However often the button is pressed, the guild entry is restarted once.
    m_closed = true;
    GuildReturn::toGuildEntry();
}
