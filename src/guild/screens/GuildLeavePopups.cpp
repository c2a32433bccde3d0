/*
 * Asks two questions before a player leaves or disbands a guild, then sends the request and shows
 * a closing notice. The base popup holds the flow as a state that moves from the first question to
 * the second and then to sending; a subclass supplies its title, its two warnings, the request and
 * the end scene. What a button does depends on the current state alone. The closing notice is
 * pushed over the warning, and its button hands control to the guild entry.
 */
#include "guild/screens/GuildLeavePopups.h"

#include "guild/requests/GuildManageConnects.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/screens/GuildReturn.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr float kWidth = 300;
constexpr const char* kWithdrawalTitle = "ギルド脱退";
constexpr const char* kBreakupTitle = "ギルド解散";

} // namespace

bool GuildWarningPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Goes through changeState so the first question is built the same way as the second; a null
    // m_frame afterwards means the frame could not be made, and the popup fails to initialise.
    changeState(FirstQuestion);
    return m_frame != nullptr;
}

bool GuildWarningPopup::showQuestion(const Warning& warning)
{
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(kWidth, warning.height), m_title, "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!frame)
        return false;
    // The old frame goes only once the new one exists, so a failed build leaves the current
    // question on screen and m_state, which changeState sets afterwards, unchanged.
    if (m_frame)
        m_frame->removeFromParentAndCleanup(true);
    m_frame = frame;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* label = makeText(warning.text, NoticePopup::kTextSize);
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + warning.rise);
        base->addChild(label);
    }
    return true;
}

void GuildWarningPopup::changeState(std::uint32_t state)
{
    switch (state) {
    case FirstQuestion:
        if (!showQuestion(m_first))
            return;
        break;
    case SecondQuestion:
        setInsertFlg(false);
        if (!showQuestion(m_second))
            return;
        onScaling();
        break;
    case Sending: {
        ConnectBase* request = makeRequest();
        if (!request)
            return;
        // Set before the request starts, because both callbacks test it: from here yes and no do
        // nothing. A null request returns earlier and leaves SecondQuestion, so yes can be tapped
        // again.
        m_state = state;
        GuildReturn::send(this, request, [this] { connectEnd(); });
        return;
    }
    default:
        return;
    }
    m_state = state;
}

void GuildWarningPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_state == FirstQuestion)
        changeState(SecondQuestion);
    else if (m_state == SecondQuestion)
        changeState(Sending);
}

void GuildWarningPopup::callbackNo(engine::Ref* button)
{
    if (m_state != Sending)
        popOnce(button);
}

void GuildWarningPopup::connectEnd()
{
    // The state stays Sending, so the warning under the end popup remains inert.
    if (MyScene* end = makeEnd())
        engine::Director::getInstance()->pushScene(end);
}

GuildWithdrawalPopup::GuildWithdrawalPopup()
    : GuildWarningPopup(kWithdrawalTitle, { 200, "ギルドを脱退します\n本当によろしいですか？", 4 },
          { 220, "ギルドを脱退すると、\n所持しているギルドコインが全て失われます\n\n本当によろしいですか？", 6 })
{
}

MyScene* GuildWithdrawalPopup::scene()
{
    auto* popup = new GuildWithdrawalPopup();
    return namedSceneOver(popup, popup->init(), "GuildWithdrawalPopup");
}

ConnectBase* GuildWithdrawalPopup::makeRequest() { return GuildWithdrawalConnect::create(); }

MyScene* GuildWithdrawalPopup::makeEnd() { return GuildWithdrawalEndPopup::scene(); }

GuildBreakupPopup::GuildBreakupPopup()
    : GuildWarningPopup(kBreakupTitle,
          { 230, "ギルドを解散すると、\nこのギルドで強化した設備は\n全て消えてしまいます\n\n本当によろしいですか？", 8 },
          { 220, "ギルドを解散すると、\n所持しているギルドコインが全て失われます\n\n本当によろしいですか？", 6 })
{
}

MyScene* GuildBreakupPopup::scene()
{
    auto* popup = new GuildBreakupPopup();
    return namedSceneOver(popup, popup->init(), "GuildBreakupPopup");
}

ConnectBase* GuildBreakupPopup::makeRequest() { return GuildBreakupConnect::create(); }

MyScene* GuildBreakupPopup::makeEnd() { return GuildBreakupEndPopup::scene(); }

void GuildLeaveEndPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_closed)
        return;
    m_closed = true;
    GuildReturn::toGuildEntry();
}

MyScene* GuildWithdrawalEndPopup::scene()
{
    auto* popup = new GuildWithdrawalEndPopup();
    return namedSceneOver(
        popup, popup->initNotice("ギルドを脱退しました", 4, kHeight, kWithdrawalTitle), "GuildWithdrawalEndPopup");
}

MyScene* GuildBreakupEndPopup::scene()
{
    auto* popup = new GuildBreakupEndPopup();
    return namedSceneOver(
        popup, popup->initNotice("ギルドを解散しました", 4, kHeight, kBreakupTitle), "GuildBreakupEndPopup");
}
