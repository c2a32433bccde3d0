/*
 * Builds the popup that chooses where an invitation goes and gathers its data for sending. init
 * fills the state (chats ticked, rank limits, the on/off switch) from the stored condition and the
 * quest kind, then lays the panels out from the top down, each placed from the one before. Taps
 * change that state first and redraw the affected check mark, label or button from it, so the
 * nodes never hold a choice themselves. "はい" turns the state into a message, a chat map and string
 * parameters, opens the sending popup beside this one and removes this one.
 */
#include "quest/screens/QuestInviteSelectPopup.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "quest/data/QuestInviteData.h"
#include "quest/screens/QuestInviteFriendSelectPopup.h"
#include "quest/screens/QuestInviteSelectConnectPopup.h"
#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kCheckOn = "Parts/General/CheckOn.png";
constexpr const char* kCheckOff = "Parts/General/CheckOff.png";

// The one source shared by all popups, held in a function-local static so that it exists on first
// use, even if another file installs a source during its own static initialisation.
std::function<QuestInviteSelectPopup::RankRange()>& rankSource()
{
    static std::function<QuestInviteSelectPopup::RankRange()> source;
    return source;
}

// Changes the tint and the touch together, so a grey button doesn't answer. The button must not be
// null; one without a touch child is only tinted, which is why callers add the touch first.
void setTouchable(engine::Node* button, bool enabled)
{
    button->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
    if (auto* touch = dynamic_cast<TouchNode*>(button->getChildByName(TouchNode::kName)))
        touch->setEnabled(enabled);
}

std::string rankText(std::uint16_t rank) { return "Rank." + std::to_string(rank); }

} // namespace

// Affects popups opened afterwards: an open one keeps the range it copied into m_range during
// init.
void QuestInviteSelectPopup::setRankRangeSource(std::function<RankRange()> source) { rankSource() = std::move(source); }

QuestInviteSelectPopup::RankRange QuestInviteSelectPopup::rankRange()
{
    // The source is asked afresh on each call. With none installed the std::function is empty,
    // calling it would throw, and the range is 1 to 100.
    return rankSource() ? rankSource()() : RankRange { 1, kDefaultRankMax };
}

QuestInviteSelectPopup* QuestInviteSelectPopup::addNowScene(engine::Node* layer, std::uint8_t questKind,
    const std::string& questName, std::uint16_t questLevel, const std::string& roomName, const std::string& roomKey,
    std::function<void()> completion)
{
    auto* popup = new QuestInviteSelectPopup();
    // init runs as an argument, before addOnTop is entered, so it must not count on having a
    // parent. Its result tells addOnTop whether the popup was built.
    return addOnTop(layer, popup,
        popup->init(QuestInviteRoom { questKind, questName, questLevel, roomName, roomKey }, std::move(completion)));
}

std::string QuestInviteSelectPopup::makeMessage(const std::string& avatarName, const std::string& questName,
    std::uint16_t questLevel, bool condition, std::uint16_t lowest, std::uint16_t highest)
{
    // With ranks 10 and 30 the condition reads "Rank.10〜Rank.30" and starts with its own #n; the
    // text for no condition follows the caption directly. The ranks are ignored when the condition
    // is off.
    const std::string conditionText = condition
        ? "#n<COLOR>" + rankText(lowest) + "〜" + rankText(highest) + "</COLOR>"
        : std::string("<COLOR>指定なし</COLOR>");
    return avatarName + "さんから#nパーティーのお誘いです。#n<COLOR>" + questName + "</COLOR>#n<COLOR>クエストLv."
        + std::to_string(questLevel) + "</COLOR>#n<COLOR>参加条件:</COLOR>" + conditionText;
}

bool QuestInviteSelectPopup::init(const QuestInviteRoom& room, std::function<void()> completion)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_room = room;
    m_completion = std::move(completion);
    const QuestInviteModel stored = QuestInviteData::readQuestInviteParticipationConditions();
    m_condition = stored.enable;
    m_lowest = stored.min_rank;
    m_highest = stored.max_rank;
    m_range = rankRange();
    // A stored rank of 0 stands for "not chosen" and takes the matching end of the range: 0 and 0
    // with a range of 1 to 100 become Rank.1 and Rank.100. This runs even when the switch is off,
    // because the rank buttons show both values anyway.
    if (m_lowest == 0)
        m_lowest = m_range.first;
    if (m_highest == 0)
        m_highest = m_range.second;

    const Define define = DefineUtil::getDefine();
    // All four kinds start unticked. The friend entry is not a chat to post into; it mirrors
    // whether friends were picked, so that checkYesButton can treat it like the others.
    m_selectedChats = { { define.DEF_CHAT_ROOM_KIND_INVITE, false }, { define.DEF_CHAT_ROOM_KIND_GUILD, false },
        { define.DEF_CHAT_ROOM_KIND_PARTNER, false }, { define.DEF_CHAT_ROOM_KIND_FRIEND, false } };
    // Guild and partner quests, battles included, get their one chat ticked here and no chat
    // buttons below, so the choice can't be undone and "はい" is available from the start.
    std::string fixedChat;
    if (room.questKind == define.DEF_QUEST_KIND_GUILD || room.questKind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        fixedChat = "ギルド";
        m_selectedChats[define.DEF_CHAT_ROOM_KIND_GUILD] = true;
    } else if (room.questKind == define.DEF_QUEST_KIND_PARTNER || room.questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        fixedChat = "パートナー";
        m_selectedChats[define.DEF_CHAT_ROOM_KIND_PARTNER] = true;
    }
    const bool fixed = !fixedChat.empty();

    // The frame is 87 lower in the fixed case (345 against 432), the same difference as between
    // the chat panels (65 against 152). Change one pair and the other must follow, or the rank
    // panel and question shift against the frame's lower edge.
    m_frame = setQuestionFrame(engine::Size(kWidth, fixed ? 345 : 432), "お誘い", "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); });
    if (!m_frame)
        return false;
    engine::Node* base = baseOf(m_frame);
    const engine::Size size = base->getContentSize();

    // The chat panel.
    engine::Scale9Sprite* panel = Layout::makeLightBrownBase({ size.width - 45, fixed ? 65.0f : 152.0f });
    const engine::Size panelSize = panel->getContentSize();
    panel->setPosition(size.width / 2, size.height - 64 - panelSize.height / 2);
    panel->setTag(kChatPanelTag);
    base->addChild(panel);
    m_chatPanel = panel;
    engine::Scale9Sprite* strip = Layout::makeDarkBrownBase({ panelSize.width - 8, 30 });
    const engine::Size stripSize = strip->getContentSize();
    strip->setPosition(panelSize.width / 2, panelSize.height - 6 - stripSize.height / 2);
    panel->addChild(strip);
    engine::Label* heading = engine::Label::createWithTTF("通知するチャット", kFont, kTextSize);
    heading->setPosition(stripSize.width / 2, stripSize.height / 2);
    strip->addChild(heading);
    const float stripBottom = strip->getPositionY() - stripSize.height / 2;
    if (fixed) {
        engine::Label* name = engine::Label::createWithTTF(fixedChat, kFont, kTextSize);
        name->setPosition(panelSize.width / 2, stripBottom - 2 - name->getContentSize().height / 2);
        name->setName("fixed_chat");
        panel->addChild(name);
    } else {
        // Two buttons of half the strip less 4, each 2 in from the strip's end, leave a gap of 4
        // between them. Downwards, 6 + 30 + 6 + 50 + 3 + 50 uses 145 of the panel's 152.
        const engine::Size buttonSize(stripSize.width / 2 - 4, 50);
        const float leftX = strip->getPositionX() - stripSize.width / 2 + 2 + buttonSize.width / 2;
        const float rightX = strip->getPositionX() + stripSize.width / 2 - 2 - buttonSize.width / 2;
        const float firstY = stripBottom - 6 - buttonSize.height / 2;
        const float secondY = firstY - buttonSize.height - 3;
        struct Button {
            const char* text;
            std::uint8_t kind;
            bool enabled;
            std::function<void(engine::Ref*)> callback;
            float x;
            float y;
        };
        // The guild and partner buttons need a non-zero id, and the friend button a non-empty
        // friend list. A disabled button stays visible but grey, and its entry stays false because
        // only its tap could set it.
        const Button buttons[] {
            { "お誘い", define.DEF_CHAT_ROOM_KIND_INVITE, true, [this](engine::Ref* b) { callbackCheckLobby(b); },
                leftX, firstY },
            { "ギルド", define.DEF_CHAT_ROOM_KIND_GUILD, UserGuild::getInstance()->getData().guild_id != 0,
                [this](engine::Ref* b) { callbackCheckGuild(b); }, rightX, firstY },
            { "パートナー", define.DEF_CHAT_ROOM_KIND_PARTNER, UserPartner::getInstance()->getData().partner_id != 0,
                [this](engine::Ref* b) { callbackCheckPartner(b); }, leftX, secondY },
            { "フレンド:", define.DEF_CHAT_ROOM_KIND_FRIEND, !QuestInviteFriendSelectPopup::readFriends().empty(),
                [this](engine::Ref* b) { callbackCheckfriend(b); }, rightX, secondY },
        };
        // makeChatButton has to come first: it tags the button with its kind and puts it in the
        // panel, which is how changeChatCheckBox finds it.
        for (const Button& entry : buttons) {
            engine::Node* button = makeChatButton(entry.text, entry.kind, buttonSize, entry.enabled, entry.callback);
            button->setPosition(entry.x, entry.y);
            changeChatCheckBox(entry.kind);
        }
    }

    // The rank panel.
    engine::Scale9Sprite* rank = Layout::makeLightBrownBase({ panelSize.width, 80 });
    const engine::Size rankSize = rank->getContentSize();
    rank->setPosition(size.width / 2, panel->getPositionY() - panelSize.height / 2 - 20 - rankSize.height / 2);
    rank->setTag(kRankPanelTag);
    base->addChild(rank);
    m_rankPanel = rank;
    // Drawn before the caption and the tilde, since both take their position from the check box.
    changeRankCheckBox();
    engine::Node* box = rank->getChildByTag(kRankCheckTag);
    const engine::Size boxSize = box->getContentSize();
    engine::Label* caption = engine::Label::createWithTTF("参加条件を設定する", kFont, kTextSize);
    caption->setAnchorPoint({ 0, 0.5f });
    caption->setPosition(box->getPositionX() + boxSize.width / 2 + 4, box->getPositionY());
    rank->addChild(caption);
    engine::Label* tilde = makeOutlined("〜", 16, NamedColor::DEEPGRAY_4B);
    tilde->setPosition(rankSize.width / 2, box->getPositionY() - boxSize.height / 2 - 8 - tilde->getContentSize().height / 2);
    tilde->setName("tilde");
    rank->addChild(tilde);
    for (const bool lowest : { true, false }) {
        engine::Node* button = makeRankButton(lowest);
        // Distance from the tilde's centre to the button's centre. With a tilde 16 wide and a
        // button 104 wide it is 8 + 4 + 52 = 64, to the left for the lowest rank and to the right
        // for the highest.
        const float half = tilde->getContentSize().width / 2 + 4 + button->getContentSize().width / 2;
        button->setPosition(tilde->getPositionX() + (lowest ? -half : half), tilde->getPositionY() + 6);
    }
    // Only now do both rank buttons exist; earlier the call would have found null slots and left
    // them enabled with the condition off.
    changeRankButton();

    engine::Label* question = makeText("上記の内容でお誘いしますか？", kTextSize);
    question->setPosition(size.width / 2,
        rank->getPositionY() - rankSize.height / 2 - 12 - question->getContentSize().height / 2);
    base->addChild(question);
    // Sets the first state of "はい": off when the chats are free to choose, since none is ticked
    // yet, on when the chat is fixed.
    checkYesButton();
    return true;
}

engine::Node* QuestInviteSelectPopup::makeChatButton(const std::string& text, std::uint8_t kind,
    const engine::Size& size, bool enabled, const std::function<void(engine::Ref*)>& callback)
{
    engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(size);
    // The chat kind doubles as the tag, so another tagged child of the chat panel must not use a
    // kind's value.
    button->setTag(kind);
    m_chatPanel->addChild(button);
    // The friend button carries two texts, so its caption moves up and the count sits below on the
    // right: at a height of 50, y is 36 and 18, where the other captions sit at 25.
    const bool friendButton = kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND;
    engine::Label* label = makeOutlined(text, kTextSize, NamedColor::BROWN_4B);
    label->setAnchorPoint({ 0, 0.5f });
    label->setPosition(38, size.height / 2 + (friendButton ? 11 : 0));
    button->addChild(label);
    if (friendButton) {
        engine::Label* count = makeOutlined("0名", kTextSize, NamedColor::BROWN_4B);
        count->setAnchorPoint({ 1, 0.5f });
        count->setPosition(size.width - 4, size.height / 2 - 7);
        count->setTag(kCountTag);
        button->addChild(count);
    }
    TouchNode::addTouchNode(button, callback, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    setTouchable(button, enabled);
    return button;
}

engine::Node* QuestInviteSelectPopup::makeRankButton(bool lowest)
{
    engine::Scale9Sprite* button = Layout::makeGreenBtn({ 104, 30 });
    button->setName(lowest ? "rank_lowest" : "rank_highest");
    m_rankPanel->addChild(button);
    // The slot must be filled before setRankLabel, which reaches the button through m_rankButtons:
    // index 0 is the lowest rank, 1 the highest.
    m_rankButtons[lowest ? 0 : 1] = button;
    engine::Label* arrow = makeOutlined("▼", kTextSize, NamedColor::DEEPGREEN_4B);
    arrow->setPosition(104 - 10 - arrow->getContentSize().width / 2, 15);
    button->addChild(arrow);
    setRankLabel(lowest);
    TouchNode::addTouchNode(button, [this, lowest](engine::Ref*) { openRankPicker(lowest); }, nullptr, nullptr,
        nullptr, nullptr, nullptr, TouchSe::Select);
    return button;
}

void QuestInviteSelectPopup::setRankLabel(bool lowest)
{
    engine::Node* button = m_rankButtons[lowest ? 0 : 1];
    // The old label goes first, or the new rank would be drawn over it. On the first call there is
    // nothing to remove.
    button->removeChildByName("rank", true);
    engine::Label* label = makeOutlined(rankText(lowest ? m_lowest : m_highest), kTextSize, NamedColor::DEEPGREEN_4B);
    label->setPosition(45, 15 - 4);
    label->setName("rank");
    button->addChild(label);
}

engine::Node* QuestInviteSelectPopup::chatButton(std::uint8_t kind) const
{
    // Null before the chat panel is built, and also for a fixed chat, which has no buttons.
    return m_chatPanel ? m_chatPanel->getChildByTag(kind) : nullptr;
}

void QuestInviteSelectPopup::changeChatCheckBox(std::uint8_t kind)
{
    engine::Node* button = chatButton(kind);
    if (!button)
        return;
    // The mark is replaced rather than altered, so calling this again without a change is
    // harmless. The friend count is refreshed in the same pass, from the size of
    // m_selectedFriends.
    button->removeChildByTag(kCheckImageTag, true);
    engine::Sprite* check = Layout::createSpriteOrEmpty(m_selectedChats[kind] ? kCheckOn : kCheckOff);
    check->setPosition(8 + check->getContentSize().width / 2, button->getContentSize().height / 2);
    check->setTag(kCheckImageTag);
    button->addChild(check);
    if (kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND)
        if (auto* count = dynamic_cast<engine::Label*>(button->getChildByTag(kCountTag)))
            count->setString(std::to_string(m_selectedFriends.size()) + "名");
}

void QuestInviteSelectPopup::changeRankCheckBox()
{
    m_rankPanel->removeChildByTag(kRankCheckTag, true);
    engine::Sprite* box = Layout::createSpriteOrEmpty(m_condition ? kCheckOn : kCheckOff);
    const engine::Size boxSize = box->getContentSize();
    box->setPosition(12 + boxSize.width / 2, m_rankPanel->getContentSize().height - 8 - boxSize.height / 2);
    box->setTag(kRankCheckTag);
    m_rankPanel->addChild(box);
    TouchNode::addTouchNode(box,
        [this](engine::Ref*) {
            // The value flips at once, so a "はい" pressed before the redraw already sees the new
            // setting; only the drawing waits.
            m_condition = !m_condition;
            // The box is replaced: its touch must not be removed while it answers.
            scheduleOnce([this](float) {
                changeRankCheckBox();
                changeRankButton();
            }, 0, "rank_check");
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
}

void QuestInviteSelectPopup::changeRankButton()
{
    for (engine::Node* button : m_rankButtons)
        if (button)
            setTouchable(button, m_condition);
}

void QuestInviteSelectPopup::checkYesButton()
{
    // The friend entry counts too, so friends alone are enough to send, with no chat ticked.
    const bool any = std::any_of(
        m_selectedChats.begin(), m_selectedChats.end(), [](const auto& entry) { return entry.second; });
    m_frame->setYesButtonEnable(any);
}

void QuestInviteSelectPopup::flipChat(std::uint8_t kind)
{
    m_selectedChats[kind] = !m_selectedChats[kind];
    changeChatCheckBox(kind);
    checkYesButton();
}

void QuestInviteSelectPopup::callbackCheckLobby(engine::Ref*) { flipChat(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_INVITE); }

void QuestInviteSelectPopup::callbackCheckGuild(engine::Ref*) { flipChat(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD); }

void QuestInviteSelectPopup::callbackCheckPartner(engine::Ref*)
{
    flipChat(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_PARTNER);
}

void QuestInviteSelectPopup::callbackCheckfriend(engine::Ref*)
{
    // The picker gets a pointer to this popup's own list, so this popup must outlive it. The tick
    // is then derived from the list instead of flipped: opening the picker twice and keeping two
    // friends leaves it on, emptying the list turns it off.
    QuestInviteFriendSelectPopup::addNowScene(this, &m_selectedFriends, [this] {
        scheduleOnce([this](float) {
            const std::uint8_t friendKind = DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND;
            m_selectedChats[friendKind] = !m_selectedFriends.empty();
            changeChatCheckBox(friendKind);
            checkYesButton();
        }, 0, kCheckUpdateKey);
    });
}

void QuestInviteSelectPopup::openRankPicker(bool lowest)
{
    // Blocks "はい" and "いいえ" while the picker is up. Each way out has to clear it again: the failed
    // create below does so directly, choosing and cancelling through drumClose.
    m_pickerOpen = true;
    DrumRollData column;
    column.drumId = 1;
    column.size = engine::Size(300, 500);
    // The counter is wider than the 16-bit ranks so that the loop also ends with an upper limit of
    // 65535, where a 16-bit counter would wrap to 0.
    for (std::uint32_t rank = m_range.first; rank <= m_range.second; ++rank) {
        column.list[rankText(static_cast<std::uint16_t>(rank))] = static_cast<std::int32_t>(rank);
        // vecKey receives the texts in numeric order; sorted as text, "Rank.10" would come before
        // "Rank.2". The same text is the key of list and of nowSelect, so all three must use
        // rankText.
        column.vecKey.push_back(rankText(static_cast<std::uint16_t>(rank)));
    }
    column.nowSelect = rankText(lowest ? m_lowest : m_highest);
    DrumRollMenu* menu = DrumRollMenu::create(getContentSize(), column, 16);
    if (!menu) {
        m_pickerOpen = false;
        return;
    }
    menu->setName("rank_picker");
    menu->setOnFinished([this, lowest](DrumRollMenu* picked) {
        // Read before the menu is removed; the 1 is the drumId given to the column above. The two
        // ranks aren't compared here, so the lowest may exceed the highest until "はい" puts them in
        // order.
        const auto rank = static_cast<std::uint16_t>(picked->getSelectNum(1));
        (lowest ? m_lowest : m_highest) = rank;
        setRankLabel(lowest);
        picked->removeFromParentAndCleanup(true);
        drumClose();
    });
    menu->setOnCancel([this](DrumRollMenu* picked) {
        picked->removeFromParentAndCleanup(true);
        drumClose();
    });
    addChild(menu, INT_MAX);
}

// Shared by choosing and cancelling. The flag stays set for another 0.1 seconds, which holds back
// "はい" as well as "いいえ".
void QuestInviteSelectPopup::drumClose()
{
    // The tap that closed the picker must not reach "いいえ" as well.
    scheduleOnce([this](float) { m_pickerOpen = false; }, kDrumCloseSeconds, kDrumCloseKey);
}

void QuestInviteSelectPopup::callbackNo(engine::Ref* button)
{
    if (m_pickerOpen)
        return;
    callbackClose(button);
}

void QuestInviteSelectPopup::callbackYes(engine::Ref*)
{
    if (m_pickerOpen)
        return;
    // Picks of 30 and 10 become 10 and 30. It has to happen before the message, the parameters and
    // the stored condition are made, so that all three agree. With the condition off the ranks are
    // kept as picked.
    if (m_condition && m_lowest > m_highest)
        std::swap(m_lowest, m_highest);
    std::string avatarName;
    // Without a current avatar the name stays empty and the invitation still goes out.
    if (const engine::RefPtr<UserAvatar> own { UserAvatar::createWithNowAvatar() })
        avatarName = own->getAvatarName();
    const std::string message = makeMessage(avatarName, m_room.questName, m_room.questLevel, m_condition, m_lowest, m_highest);
    const std::uint8_t friendKind = DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND;
    // Holds just the ticked chats. Friends are left out because they travel as their own list, so
    // this map is empty when only friends were chosen.
    std::map<std::uint8_t, bool> chats;
    for (const auto& [kind, selected] : m_selectedChats)
        if (selected && kind != friendKind)
            chats.emplace(kind, true);
    // Every value is text. A rank of "0" at both ends means no condition, matching the switch
    // being off; with 10 to 30 set they are "10" and "30".
    const VariantMap parameters { { "room_name", m_room.roomName }, { "lock_key", m_room.roomKey },
        { "quest_kind", std::to_string(m_room.questKind) },
        { "rank_min", m_condition ? std::to_string(m_lowest) : std::string("0") },
        { "rank_max", m_condition ? std::to_string(m_highest) : std::string("0") } };
    // The ranks are kept even with the switch off, to come back next time.
    QuestInviteData::writeQuestInviteParticipationConditions(QuestInviteModel { m_lowest, m_highest, m_condition });
    // getParent() and the members are needed here, so the removal comes last. The completion is
    // passed on and not run by this popup.
    QuestInviteSelectConnectPopup::addNowScene(getParent(), message, m_room.questKind, chats, m_selectedFriends, parameters, m_completion);
    removeFromParentAndCleanup(true);
}
