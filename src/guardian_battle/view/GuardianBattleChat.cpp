/*
 * Joins the battle's chat on entering the stage, logs what arrives and lets the player answer with
 * text, phrases or stamps. Footer callbacks lead either to a send or to the picker, a balloon
 * found by its tag that holds the phrase or stamp list. The picker opens and closes together with
 * the cancel layer beneath it. Incoming lines come back through onSetNewMessage(), which logs them
 * and passes them to the emitter's listeners.
 */
#include "guardian_battle/view/GuardianBattleChat.h"

#include "avatar/AvatarThumCache.h"
#include "data/Define.h"
#include "room/data/ChatUtil.h"
#include "room/screens/ChatHeader.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/MyEditBox.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

// The cancel catcher leaves this much room beside the picker.
constexpr float kPickerMargin = 20;

} // namespace

GuardianBattleChat* GuardianBattleChat::create(const std::string& roomName, engine::Node* layer)
{
    auto* chat = new GuardianBattleChat();
    return engine::autoreleaseIfInitialised(chat, chat->init(roomName, layer));
}

bool GuardianBattleChat::init(const std::string& roomName, engine::Node* layer)
{
    if (!BattleChatBase::init(ChatUtil::ChatPlace::GuardianBattle, layer, kLogBgHeightMini) || !MyEmitter::init())
        return false;
    m_uniqueKey = "chat_" + roomName;
    m_footer->setBtnCallback([this](ChatFooter::FooterBtn button, engine::Node* node) { callbackBtn(button, node); });
    m_footer->setEditCallback([this](ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text) {
        callbackEditBox(proc, box, text);
    });
    if (!initLogList(ChatUtil::ChatPlace::GuardianBattle))
        return false;
    m_cancelLayer = ChatCancelLayer::create(this, this);
    return m_cancelLayer != nullptr;
}

GuardianBattleChat::~GuardianBattleChat()
{
    disconnectSocket(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE);
    AvatarThumCache::delInstance();
}

void GuardianBattleChat::onEnter()
{
    ChatBase::onEnter();
    // Emptied before the chat is joined, so a second entry starts fresh and no line brought by the
    // connection is wiped. m_offline is read here and again in onExit(), so changing it in between
    // would unpair joining and leaving.
    emptyLog();
    const std::uint8_t kind = getChatKind();
    if (!m_offline)
        connectSocket(getParent(), kind, false);
    chatAdaptation(kind);
}

void GuardianBattleChat::onExit()
{
    if (!m_offline)
        disconnectSocket(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE);
    ChatBase::onExit();
}

void GuardianBattleChat::onSetNewMessage(const ChatLogData& entry, const std::uint8_t&)
{
    appendLog(entry);
    const VariantMap writer { { "ownId", static_cast<std::int64_t>(entry.own_id) }, { "avatarId", static_cast<std::int64_t>(entry.avatar_id) } };
    VariantMap payload = writer;
    // stamp_id decides what kind of line this is, but listeners receive stamp_img_id.
    if (entry.stamp_id != 0) {
        payload["stampId"] = static_cast<std::int64_t>(entry.stamp_img_id);
        emitListener(kInputStamp, payload);
    } else {
        payload["msg"] = entry.message;
        emitListener(kInputMessage, payload);
    }
}

void GuardianBattleChat::callbackEditBox(ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string&)
{
    if (proc != ChatFooter::EditBoxProc::Return || !box)
        return;
    // The text is copied before the box is cleared. An empty entry sends nothing.
    const std::string text = box->getText();
    box->setText("");
    if (!text.empty())
        emitFreeMsg(getChatKind(), text, false);
}

void GuardianBattleChat::onSendFixedWord(const std::uint8_t wordId, const std::string& text)
{
    emitFixedMsg(getChatKind(), wordId, text);
    closePicker();
}

void GuardianBattleChat::onSendStamp(std::uint32_t stampId, bool bonus)
{
    emitStamp(getChatKind(), stampId, bonus);
    closePicker();
}

BalloonDetailLayer* GuardianBattleChat::getPicker() const { return dynamic_cast<BalloonDetailLayer*>(getChildByTag(kPickerTag)); }

void GuardianBattleChat::callbackBtn(ChatFooter::FooterBtn button, engine::Node* node)
{
    if (button != ChatFooter::FooterBtn::FixWord && button != ChatFooter::FooterBtn::Stamp)
        return;
    // Either button closes an open picker: pressing the stamp button over the phrase list only
    // closes it, and a second press opens the stamps.
    if (getPicker()) {
        closePicker();
        return;
    }
    openPicker(button == ChatFooter::FooterBtn::Stamp, node ? node->getPosition() : engine::Vec2::ZERO);
}

void GuardianBattleChat::openPicker(bool stamps, const engine::Vec2& buttonPosition)
{
    engine::Node* base = m_footer->getBaseLayer();
    const engine::Size baseSize = base->getContentSize();
    // Half the base size is taken off the base's position to reach its corner, from which the
    // button is measured. A 640 by 100 base at (320, 50) with a button at (600, 50) gives (600,
    // 50) in the footer, then converted to world space.
    const engine::Vec2 anchor = m_footer->convertToWorldSpace(
        base->getPosition() + buttonPosition - engine::Vec2(baseSize.width / 2, baseSize.height / 2));
    const engine::Size size = stamps ? ChatUtil::getChatStampLayerSize() : ChatUtil::getChatFixedWordLayerSize();
    BalloonDetailLayer* balloon = BalloonDetailLayer::create(BalloonDetailLayer::TipBottom, size, anchor, engine::Vec2::ZERO);
    if (!balloon)
        return;
    addChild(balloon, 3, kPickerTag);
    engine::Scale9Sprite* window = balloon->getWindow();
    const engine::Size windowSize = window->getContentSize();
    const engine::Vec2 centre = window->convertToWorldSpace(engine::Vec2(windowSize.width / 2, windowSize.height / 2));
    // A window 400 wide centred at x 320 gives a rectangle from 100 to 540; the margin is added on
    // both sides but not above or below.
    m_cancelLayer->setDenialRect(engine::Rect(centre.x - windowSize.width / 2 - kPickerMargin, centre.y - windowSize.height / 2,
        windowSize.width + 2 * kPickerMargin, windowSize.height));
    // A node must have no parent when it is added. The RefPtr keeps the layer alive while
    // detached, so one layer serves every opening.
    m_cancelLayer->removeFromParent();
    addChild(m_cancelLayer.get(), 2, kCancelLayerTag);
    engine::Node* picker = stamps ? static_cast<engine::Node*>(ChatStampLayer::create(this, {}, windowSize))
                                  : static_cast<engine::Node*>(ChatFixedWordLayer::create(this, windowSize));
    if (picker) {
        picker->setPosition(windowSize.width / 2, windowSize.height / 2 + 3);
        window->addChild(picker);
    }
    balloon->showNoAction();
}

void GuardianBattleChat::closePicker()
{
    if (BalloonDetailLayer* balloon = getPicker()) {
        // While the balloon is busy nothing closes, and the cancel layer stays too, so a later
        // touch can still dismiss the picker.
        if (balloon->isBusy())
            return;
        balloon->hideNoAction();
        balloon->removeFromParent();
    }
    m_cancelLayer->removeFromParent();
}
