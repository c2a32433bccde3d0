/*
 * Drives the battle's chat panel, taking what the player taps or types to the socket or the own
 * log and what arrives to the log and the listener. Footer callbacks installed in init open one
 * balloon at a time, holding either the phrase or the stamp picker; the picker calls back into the
 * send methods, which emit Online and otherwise build a local entry. Local entries go through
 * onSetNewMessage, the method that appends to the log and tells the listener. The drawn bonus
 * stamps are shared state: the draw fills them, the picker receives them, sending removes one and
 * the footer icon shows how many remain.
 */
#include "battle/flow/BattleChat.h"

#include "avatar/AvatarThumCache.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleSetting.h"
#include "battle/flow/BattleHelpRequestScene.h"
#include "core/Calculation.h"
#include "core/DateTime.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "room/data/ChatStampManager.h"
#include "room/screens/ChatHeader.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/MyEditBox.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/DumpLine.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cstdio>

namespace {

// The fewest rates a caller's list needs to be used. Two rates fall back to the settings; a longer
// list is used whole, with one draw per entry.
constexpr std::size_t kRateCount = 3;

// The largest 64-bit count has 20 digits, so 24 bytes hold it together with the terminator.
std::string countText(std::size_t count)
{
    char text[24];
    std::snprintf(text, sizeof text, "%zu", count);
    return text;
}

} // namespace

// The constructor leaves the chat without room, footer callbacks or picker layers; init sets them
// up, and its result decides what the caller gets back.
BattleChat* BattleChat::create(BattleChatListener* listener, BattleRoom* room, engine::Node* layer)
{
    auto* chat = new BattleChat();
    return engine::autoreleaseIfInitialised(chat, chat->init(listener, room, layer));
}

bool BattleChat::init(BattleChatListener* listener, BattleRoom* room, engine::Node* layer)
{
    if (room == nullptr)
        return false;
    // The raid flag only chooses the place given to the base; the log list further down is set up
    // for Battle in both cases.
    const bool raid = room->getQuestFlg() == DefineUtil::getDefine().DEF_QUEST_FLG_RAID;
    if (!BattleChatBase::init(raid ? ChatUtil::ChatPlace::RaidBattle : ChatUtil::ChatPlace::Battle, layer, kLogBgHeightMini))
        return false;
    m_room = room;
    m_listener = listener;
    m_layer = layer;
    // A counted snapshot of the favourites at creation. A page 0 draw uses it, while a draw from
    // another page asks the manager again.
    for (ChatStampFavorite* favorite : ChatStampManager::getInstance()->getFavoriteStampVector())
        m_favorites.emplace_back(favorite);
    m_footer->setBtnCallback([this](ChatFooter::FooterBtn button, engine::Node* node) { callbackBtn(button, node); });
    m_footer->setEditCallback([this](ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text) {
        callbackEditBox(proc, box, text);
    });
    // No table: thumbnails in the battle open nothing.
    if (!initLogList(ChatUtil::ChatPlace::Battle))
        return false;
    // Both layers are created once and go in and out of the tree with each balloon. The RefPtr
    // members keep them alive while they have no parent.
    m_cancelLayer = ChatCancelLayer::create(this, this);
    m_modalLayer = ModalLayer::create(this);
    return m_cancelLayer && m_modalLayer;
}

// Closes the socket here as well as in onExit, and drops the shared thumbnail cache together with
// the chat.
BattleChat::~BattleChat()
{
    disconnectSocket(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_BATTLE);
    AvatarThumCache::delInstance();
}

// ---- Connecting ----

void BattleChat::onEnter()
{
    // The connection is made here and only when the level is already Online. setAllowLevel just
    // stores its value, so raising the level on the stage connects nothing until the panel is
    // entered again. The log is emptied before connecting, so entries from an earlier stay do not
    // remain above the new ones.
    ChatBase::onEnter();
    if (m_allowLevel != ChatAllowLevel::Online)
        return;
    emptyLog();
    const std::uint8_t kind = getChatKind();
    connectSocket(getParent(), kind, false);
    chatAdaptation(kind);
}

void BattleChat::onExit()
{
    disconnectSocket(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_BATTLE);
    ChatBase::onExit();
}

void BattleChat::setDisable()
{
    // The level changes first, so a Return reported while the keyboard closes already finds the
    // chat Disabled and leaves the text in the input.
    m_allowLevel = ChatAllowLevel::Disabled;
    emptyLog();
    closeKeyboard();
    disconnectSocket(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_BATTLE);
}

std::uint32_t BattleChat::onGetChatParentId(const std::uint8_t&) { return m_room->getHostId(); }

std::string BattleChat::onGetChatUniqueKey(const std::uint8_t&) { return m_room->getRoomName(); }

// ---- The log ----

void BattleChat::onSetNewMessage(const ChatLogData& entry, const std::uint8_t&)
{
    appendLog(entry);
    if (!m_listener)
        return;
    // The stamp id alone separates the two kinds of entry: 0 is text, anything else a stamp. The
    // listener receives the stamp's image id, not the id tested here.
    if (entry.stamp_id != 0)
        m_listener->onBattleChatStamp(entry.avatar_id, entry.stamp_img_id, entry.bonus);
    else
        m_listener->onBattleChatMessage(entry.avatar_id, entry.message);
}

// Fills an entry with the player's own ids and passes it on as if it were a received message, so
// the listener hears it too. Text comes with stamp id 0, a stamp with an empty message.
void BattleChat::appendLocal(const std::string& message, std::uint32_t stampId, std::uint32_t stampImgId, bool bonus)
{
    UserData* user = UserData::getInstance();
    ChatLogData entry;
    // Numbered from the log's length: with 4 entries shown, the new one gets 5.
    entry.u_id = static_cast<std::uint32_t>(m_logs.size() + 1);
    entry.own_id = user->getOwnId();
    entry.avatar_id = user->getAvatarId();
    entry.message = message;
    entry.stamp_id = stampId;
    entry.stamp_img_id = stampImgId;
    entry.bonus = bonus;
    entry.my_message_flg = true;
    // Milliseconds cut down to whole seconds, then written as Japanese time whatever the device's
    // zone.
    const auto now = static_cast<std::int32_t>(DateTime::currentTimeMillis() / 1000);
    entry.write_date = DateTime::format("Y-m-d H:i:s", now, DateTime::TimeDiff::Japan);
    onSetNewMessage(entry, getChatKind());
}

// ---- Sending ----

void BattleChat::callbackEditBox(ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string&)
{
    // Disabled, the socket is closed for good: the text stays in the input
    // rather than vanish unsent.
    if (proc != ChatFooter::EditBoxProc::Return || !box || m_allowLevel == ChatAllowLevel::Disabled)
        return;
    // Copied before the box is cleared, since the copy is what gets sent. An empty Return ends
    // after the clearing and sends nothing.
    const std::string text = box->getText();
    box->setText("");
    if (text.empty())
        return;
    // Offline there is no socket to carry it: shown in the own log as the
    // phrases and stamps are, instead of lost.
    if (m_allowLevel == ChatAllowLevel::Offline)
        appendLocal(text, 0, 0, false);
    else
        emitFreeMsg(getChatKind(), text, false);
}

void BattleChat::onSendFixedWord(const std::uint8_t wordId, const std::string& text)
{
    if (m_allowLevel == ChatAllowLevel::Online)
        emitFixedMsg(getChatKind(), wordId, text);
    else
        appendLocal(text, 0, 0, false);
    // The balloon goes last: the picker that calls this sits inside it, and the text may be a
    // reference into that picker.
    removeDetailLayer();
}

void BattleChat::onSendStamp(std::uint32_t stampId, bool bonus)
{
    // One matching entry is enough to erase because the draw never stores the same id twice. The
    // icon then counts one less, or disappears after the last.
    if (bonus) {
        const auto used = std::find(m_bonusStamps.begin(), m_bonusStamps.end(), stampId);
        if (used != m_bonusStamps.end())
            m_bonusStamps.erase(used);
        updateBonusIcon();
    }
    if (m_allowLevel == ChatAllowLevel::Online) {
        emitStamp(getChatKind(), stampId, bonus);
    } else {
        // Offline the image has to be looked up among the player's stamps; an id not found there
        // is shown with image id 0.
        const ChatStamp* stamp = ChatStampManager::getInstance()->getUserChatStampFromId(stampId);
        appendLocal("", stampId, stamp ? stamp->getImgId() : 0, bonus);
    }
    if (m_callbackStampSend)
        m_callbackStampSend();
    removeDetailLayer();
}

// ---- Buttons and pickers ----

void BattleChat::callbackBtn(ChatFooter::FooterBtn button, engine::Node* node)
{
    if (m_allowLevel == ChatAllowLevel::Disabled)
        return;
    switch (button) {
    case ChatFooter::FooterBtn::FixWord:
        removeDetailLayer();
        // A balloon still opening stays: a second one over it would never close.
        if (!m_detailLayer)
            doFixWord(node->getPosition());
        break;
    case ChatFooter::FooterBtn::Stamp:
        removeDetailLayer();
        if (!m_detailLayer)
            doStamp(node->getPosition());
        break;
    case ChatFooter::FooterBtn::HelpRequest:
        removeDetailLayer();
        doHelpRequest();
        break;
    case ChatFooter::FooterBtn::Official:
        break;
    }
}

// Turns a button's position inside the footer's base layer into a world point. The base's position
// is taken as its centre, so half its size is subtracted to reach its lower left corner: base at
// (320, 40) sized 640 x 80 and button at (100, 40) give (100, 40) in the footer, which is then
// converted to world space.
engine::Vec2 BattleChat::balloonAnchor(const engine::Vec2& position) const
{
    engine::Node* base = m_footer->getBaseLayer();
    const engine::Size size = base->getContentSize();
    return m_footer->convertToWorldSpace(base->getPosition() + position - engine::Vec2(size.width / 2, size.height / 2));
}

void BattleChat::doFixWord(const engine::Vec2& position)
{
    if (m_allowLevel != ChatAllowLevel::Online)
        return;
    addDetailLayer(balloonAnchor(position), ChatUtil::getChatFixedWordLayerSize());
    engine::Scale9Sprite* frame = m_detailLayer->getWindow();
    const engine::Size size = frame->getContentSize();
    // If the picker cannot be created, the balloon still opens, only empty.
    if (ChatFixedWordLayer* picker = ChatFixedWordLayer::create(this, size)) {
        picker->setPosition(size.width / 2, size.height / 2 + 3);
        frame->addChild(picker);
    }
    m_detailLayer->showNoAction();
}

void BattleChat::doStamp(const engine::Vec2& position)
{
    addDetailLayer(balloonAnchor(position), ChatUtil::getChatStampLayerSize());
    engine::Scale9Sprite* frame = m_detailLayer->getWindow();
    const engine::Size size = frame->getContentSize();
    // The picker gets the bonus stamps as they stand now; clearBonusStamp later reaches it through
    // the tag set here.
    if (ChatStampLayer* picker = ChatStampLayer::create(this, m_bonusStamps, size)) {
        picker->setPosition(size.width / 2, size.height / 2 + 3);
        frame->addChild(picker, 1, kStampLayerTag);
    }
    m_detailLayer->showNoAction();
    if (m_callbackStampView)
        m_callbackStampView();
}

// Null with the phrase balloon open as well, because that picker is added without this tag.
ChatStampLayer* BattleChat::getStampLayer() const
{
    return m_detailLayer ? dynamic_cast<ChatStampLayer*>(m_detailLayer->getWindow()->getChildByTag(kStampLayerTag))
                         : nullptr;
}

// Stacks three children around the balloon: the modal layer at 2, the cancel layer at 3 and the
// balloon at 4. The first two are detached beforehand so that they have no parent when added
// again. Callers make sure that no earlier balloon is left, since m_detailLayer is overwritten.
void BattleChat::addDetailLayer(const engine::Vec2& anchor, const engine::Size& size)
{
    m_cancelLayer->removeFromParent();
    m_modalLayer->removeFromParent();
    m_detailLayer = BalloonDetailLayer::create(BalloonDetailLayer::TipBottom, size, anchor, engine::Vec2::ZERO);
    addChild(m_detailLayer, 4);
    engine::Scale9Sprite* frame = m_detailLayer->getWindow();
    const engine::Size frameSize = frame->getContentSize();
    const engine::Vec2 at = frame->convertToWorldSpace(engine::Vec2(frameSize.width / 2, frameSize.height / 2));
    // The balloon's frame in world space, widened by 15 on each side. A 300 x 200 frame centred at
    // (320, 400) gives x 155, y 300, width 330, height 200.
    const engine::Rect denial(
        at.x - frameSize.width / 2 - 15, at.y - frameSize.height / 2, frameSize.width + 30, frameSize.height);
    m_cancelLayer->setDenialRect(denial);
    addChild(m_cancelLayer.get(), 3, kCancelLayerTag);
    m_modalLayer->setContentSize(denial.size);
    // The modal layer is a child of this panel, so the panel's own height on the screen is taken
    // off the world y.
    m_modalLayer->setPosition(at.x, at.y - getPositionY());
    m_modalLayer->setEnable(true, true);
    addChild(m_modalLayer.get(), 2);
}

void BattleChat::removeDetailLayer()
{
    // A busy balloon keeps its cancel and modal layers too, so callers must test m_detailLayer
    // afterwards rather than assume it is gone.
    if (m_detailLayer && m_detailLayer->isBusy())
        return;
    if (m_detailLayer) {
        m_detailLayer->hideNoAction();
        m_detailLayer->removeFromParent();
        // The tree owns the balloon and this is a plain pointer, so it must be cleared in the same
        // step as the removal.
        m_detailLayer = nullptr;
    }
    m_cancelLayer->removeFromParent();
    m_modalLayer->setEnable(false, true);
    m_modalLayer->removeFromParent();
}

void BattleChat::onCancelTouch()
{
    if (m_allowLevel != ChatAllowLevel::Disabled)
        removeDetailLayer();
}

void BattleChat::doHelpRequest()
{
    if (m_layer == nullptr)
        return;
    // The listener is read when the answer comes, not when the request opens. The callback holds
    // this, so the chat must still exist at that moment.
    BattleHelpRequestScene::addNowScene(m_layer, m_room->getRoomName(), [this](std::uint8_t kind) {
        if (m_listener)
            m_listener->onBattleHelpRequest(kind);
    });
}

void BattleChat::setHelpRequestEnable(bool enable)
{
    engine::Node* button = m_footer->getHelpRequestNode();
    TouchNode* touch = m_footer->getTouchNodeData(ChatFooter::FooterBtn::HelpRequest);
    // Touch and tint change together or not at all; a frame without the rescue button is left
    // alone.
    if (button == nullptr || touch == nullptr)
        return;
    touch->setEnabled(enable);
    button->setColor(enable ? NamedColor::WHITE : NamedColor::GRAY);
}

void BattleChat::setFooterBtmEnabled(bool enable)
{
    for (const ChatFooter::FooterBtn button : { ChatFooter::FooterBtn::Stamp, ChatFooter::FooterBtn::FixWord }) {
        if (TouchNode* touch = m_footer->getFooterBtmTouchNode(button)) {
            touch->setEnabled(enable);
            // Puts a button caught in mid-press back to its normal size.
            touch->resetScale();
        }
    }
}

// ---- Bonus stamps ----

void BattleChat::lotteryBonusStamp(const std::vector<std::uint16_t>& rates, std::uint8_t page)
{
    if (m_drawnFlg)
        return;
    m_bonusStamps.clear();
    // Returns with the drawn flag still unset, so this call does not count as the draw.
    if (m_favorites.empty())
        return;
    const std::vector<std::uint16_t> useRates
        = rates.size() >= kRateCount ? rates : BattleSetting::getInstance()->getData().stampLotteryProb;

    std::vector<std::uint32_t> preferred;
    std::vector<std::uint32_t> plain;
    const auto sort = [&](const ChatStampFavorite* stamp) {
        (stamp->getKind() != 0 ? preferred : plain).push_back(stamp->getChatStampId());
    };
    if (page == 0) {
        for (const auto& stamp : m_favorites)
            sort(stamp.get());
    } else {
        for (const auto& [slot, stamp] : ChatStampManager::getInstance()->getFavoritePageStamps(page))
            if (stamp)
                sort(stamp.get());
    }
    const std::vector<std::uint32_t>* candidates = preferred.empty() ? &plain : &preferred;
    engine::Random& random = engine::Random::shared();
    for (const std::uint16_t rate : useRates) {
        if (!Calculation::checkRatePerThousand(rate))
            continue;
        // An id already drawn is rolled again, up to kBonusTries times. After that this rate
        // yields nothing, which also ends the loop when no new id remains.
        for (std::size_t i = 0; i < kBonusTries && !candidates->empty(); ++i) {
            const std::uint32_t id = (*candidates)[static_cast<std::size_t>(
                random.uniformInt(0, static_cast<std::int32_t>(candidates->size()) - 1))];
            if (std::find(m_bonusStamps.begin(), m_bonusStamps.end(), id) == m_bonusStamps.end()) {
                m_bonusStamps.push_back(id);
                break;
            }
        }
        // Tested after each winning rate: as many stamps as candidates means the preferred ones
        // are spent.
        if (m_bonusStamps.size() >= candidates->size())
            candidates = &plain;
    }
    updateBonusIcon();
    // Set even when no rate won, so a draw without luck is not repeated before clearBonusStamp.
    m_drawnFlg = true;
}

void BattleChat::clearBonusStamp()
{
    m_bonusStamps.clear();
    updateBonusIcon();
    // An open picker was given the old stamps and has to be told that they are gone.
    if (ChatStampLayer* picker = getStampLayer())
        picker->assignBonusStamp(m_bonusStamps);
    m_drawnFlg = false;
}

// Brings the icon in line with the stamp count: removed at zero, relabelled if present, otherwise
// created with its label. The tags are how later calls find both nodes again.
void BattleChat::updateBonusIcon()
{
    engine::Node* button = m_footer->getStampNode();
    if (!button)
        return;
    engine::Node* icon = button->getChildByTag(kBonusIconTag);
    if (m_bonusStamps.empty()) {
        if (icon) {
            icon->stopAllActions();
            icon->removeFromParent();
        }
        return;
    }
    if (icon) {
        if (auto* count = dynamic_cast<engine::Label*>(icon->getChildByTag(kBonusCountTag)))
            count->setString(countText(m_bonusStamps.size()));
        // Stops a shrink still running, so that only the one started below acts on the scale.
        icon->stopAllActions();
    } else {
        const engine::Size buttonSize = button->getContentSize();
        icon = Layout::createSpriteOrEmpty(kBonusIcon);
        icon->setPosition(buttonSize.width * 0.88f, buttonSize.height * 0.85f);
        // Starts enlarged; the action at the end shrinks it to 1.0 in a tenth of a second, a short
        // pop when the icon first appears.
        icon->setScale(1.2f);
        button->addChild(icon, 0, kBonusIconTag);
        engine::Label* count = engine::Label::createWithTTF(countText(m_bonusStamps.size()), "FOT-RodinPro-B.otf", 9);
        const engine::Size iconSize = icon->getContentSize();
        count->setPosition(iconSize.width / 2, iconSize.height / 2 - 4);
        icon->addChild(count, 0, kBonusCountTag);
    }
    icon->runAction(engine::ScaleTo::create(0.1f, 1.0f));
}

void BattleChat::describe(engine::DumpLine& line) const
{
    ChatBase::describe(line);
    line.add("allow", static_cast<int>(m_allowLevel));
    line.add("log", static_cast<int>(m_logs.size()));
    line.add("bonus", static_cast<int>(m_bonusStamps.size()));
}
