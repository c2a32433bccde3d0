/*
 * Asks the host whether to start, or shows a notice with a single button, and writes the outcome
 * through the caller's flag. init chooses the form from the departure state and prepares m_notice,
 * the chat line that callbackNo sends. After sending, the matching echo in onSetNewMessage or a
 * timer ends the wait. The buttons, the echo and the timer all end in finish, which writes the
 * flag before popping, so the caller can read it once the popup is gone.
 */
#include "quest/screens/QuestCheckDeparturePopup.h"

#include "core/Str.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "quest/data/QuestChatData.h"
#include "quest/screens/QuestPushScene.h"
#include "room/data/ChatLog.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/RefPtr.h"

namespace {

std::uint8_t battleWaitKind() { return DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_BATTLE_WAIT; }

// The notice as its echo reads: the chat log turns "#n" into line feeds.
std::string asEchoed(const std::string& message)
{
    // Runs the text through the same parser as incoming chat, so a notice "A#nB" is kept as two
    // lines and compares equal to its echo.
    return ChatLog::parseData(VariantMap { { "message", message } }).message;
}

} // namespace

MyScene* QuestCheckDeparturePopup::scene(std::uint8_t departureState, bool* answer)
{
    // A null flag is refused here because finish writes through it without a check.
    if (answer == nullptr || departureState == DefineUtil::getDefine().DEF_QUEST_CHECK_DEPARTURE_STATE_START)
        return nullptr;
    auto* popup = new QuestCheckDeparturePopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(departureState, answer)));
}

bool QuestCheckDeparturePopup::init(std::uint8_t departureState, bool* answer)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_answer = answer;
    const Define define = DefineUtil::getDefine();
    // An empty means later selects the one-button form, so a state that matches none of the three
    // branches needs no branch of its own.
    std::string means;
    int lines = 1;
    if (departureState == define.DEF_QUEST_CHECK_DEPARTURE_STATE_GUARDIAN_ATTACK_CHECK_START) {
        means = "ペルモカモ〜ン！";
    } else if (departureState == define.DEF_QUEST_CHECK_DEPARTURE_STATE_CPU_ATTACK_CHECK_START) {
        means = "助っ人の攻撃スキル";
    } else if (departureState == define.DEF_QUEST_CHECK_DEPARTURE_STATE_GUARDIAN_CPU_ATTACK_CHECK_START) {
        means = "ペルモカモ〜ン！\n助っ人の攻撃スキル";
        lines = 2;
    }
    PopupBase* frame = nullptr;
    if (!means.empty()) {
        frame = PopupBase::create(engine::Size(kWidth, kQuestionHeight), "確認", "はい",
            [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
            [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
        // Only prepared here; callbackNo sends it, and answering yes leaves it unsent.
        m_notice = kCancelMessage;
    } else {
        // No means of attack, or a state this client does not know: a notice
        // with one way out. Only the known state tells the party.
        frame = PopupBase::create(engine::Size(kWidth, kNoticeHeight), "確認", "閉じる",
            [this](engine::Ref* button) { callbackNo(button); }, "", nullptr, "", nullptr);
        if (departureState == define.DEF_QUEST_CHECK_DEPARTURE_STATE_NOT_START)
            m_notice = kNotStartMessage;
    }
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    // Without a base the popup still counts as made; just the box and the texts are left out.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const float middle = size.height / 2 + 8;
    if (!means.empty()) {
        const float boxHeight = 24.0f * static_cast<float>(lines);
        engine::Node* box = Layout::makeDarkBrownBase(engine::Size(size.width - 30, boxHeight));
        box->setPosition(size.width / 2, middle);
        base->addChild(box);
        engine::Label* label = engine::Label::createWithTTF(
            means, "FOT-RodinPro-B.otf", kTextSize, engine::Size::ZERO, engine::TextHAlignment::Center);
        label->setTextColor(NamedColor::YELLOW_4B);
        label->setPosition(size.width / 2, middle);
        base->addChild(label);
        // The two sentences keep 16 units from the box edges whatever its height: one line gives a
        // box of 24 and offsets of 28 from the middle, two lines give 48 and 40.
        addText(base, "攻撃手段が下記の方法しかありません", middle + boxHeight / 2 + 16, false);
        addText(base, "それでも戦闘を開始しますか？", middle - boxHeight / 2 - 16, false);
    } else if (!m_notice.empty()) {
        addText(base, "攻撃手段がありません\n装備を変更するなどして\n戦闘準備をやり直してください", middle, true);
    }
    return true;
}

void QuestCheckDeparturePopup::addText(engine::Node* base, const std::string& text, float y, bool brackets)
{
    engine::Label* label = makeText(text, kTextSize);
    if (brackets)
        Str::bracketsConversion(label, "「", "」");
    label->setPosition(base->getContentSize().width / 2, y);
    base->addChild(label);
}

void QuestCheckDeparturePopup::onEnter()
{
    PopupBaseScene::onEnter();
    // An earlier connection is dropped first, and the listener is set before connecting so that it
    // is in place when messages begin to arrive.
    disconnectSocketBase();
    setChatSocketListener(this);
    connectSocket(this, battleWaitKind(), false);
}

void QuestCheckDeparturePopup::onExit()
{
    disconnectSocketBase();
    PopupBaseScene::onExit();
}

std::uint32_t QuestCheckDeparturePopup::onGetChatParentId(const std::uint8_t&)
{
    return QuestChatData::readOrganizerAvatarId();
}

void QuestCheckDeparturePopup::callbackYes(engine::Ref*) { finish(true); }

void QuestCheckDeparturePopup::callbackNo(engine::Ref*)
{
    // A second tap while the echo is awaited is ignored, so the notice goes out once.
    if (m_closed || !m_sentNotice.empty())
        return;
    const std::uint8_t kind = battleWaitKind();
    // With nothing to tell, or no room joined, no echo could come, so the popup closes without
    // waiting.
    if (m_notice.empty() || getRoomName(kind).empty()) {
        close();
        return;
    }
    // Recorded before the send, so that even an echo delivered immediately is recognised.
    m_sentNotice = asEchoed(m_notice);
    emitSystemMsg(kind, m_notice, VariantMap {});
    scheduleOnce([this](float) { close(); }, kEchoWaitSeconds, kEchoWaitKey);
}

void QuestCheckDeparturePopup::close() { finish(false); }

void QuestCheckDeparturePopup::onSetNewMessage(const ChatLogData& entry, const std::uint8_t&)
{
    // The sender and the system flag are checked as well as the text, since another member's line
    // could carry the same words.
    if (m_sentNotice.empty() || !entry.system_flg || entry.avatar_id != UserData::getInstance()->getAvatarId()
        || entry.message != m_sentNotice)
        return;
    close();
}

void QuestCheckDeparturePopup::finish(bool answer)
{
    // The echo, the timer and a button can each arrive here. Only the first may act: a second
    // popScene would remove the scene underneath.
    if (m_closed)
        return;
    m_closed = true;
    unschedule(kEchoWaitKey);
    *m_answer = answer;
    engine::Director::getInstance()->popScene();
}
