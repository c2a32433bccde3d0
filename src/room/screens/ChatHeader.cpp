/*
 * Draws a row of chat tabs and tracks which kind is current. init takes the kinds from getTag,
 * corrects the requested kind to a usable one and builds each tab with addTab. A tab's tag carries
 * its kind, which is how taps, rebuilding and badges find the right node. A tap goes to
 * callbackSelect, which rebuilds the two tabs concerned, updates m_kind and then tells the owner.
 * Badges are drawn only when the owner calls createUnreadIcon.
 */
#include "room/screens/ChatHeader.h"

#include "data/Define.h"
#include "room/data/ChatUnreadData.h"
#include "room/screens/ChatBase.h"
#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <limits>

namespace {

using Place = ChatUtil::ChatPlace;

constexpr int kTopZ = std::numeric_limits<int>::max();

std::string tabText(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_CHAT_ROOM_KIND_LOBBY)
        return "ロビー";
    if (kind == d.DEF_CHAT_ROOM_KIND_FRIEND)
        return "フレンド";
    if (kind == d.DEF_CHAT_ROOM_KIND_GUILD)
        return "ギルド";
    if (kind == d.DEF_CHAT_ROOM_KIND_PARTNER)
        return "パートナー";
    if (kind == d.DEF_CHAT_ROOM_KIND_BATTLE_WAIT)
        return "戦闘準備";
    if (kind == d.DEF_CHAT_ROOM_KIND_INVITE)
        return "お誘い";
    return "";
}

} // namespace

// The order also decides the fallback: init takes the first usable kind, which is the lobby in the
// default list and the battle wait room in the other.
std::vector<std::uint8_t> ChatHeader::getTag(Place place)
{
    const Define d = DefineUtil::getDefine();
    switch (place) {
    case Place::Battle:
    case Place::RaidBattle:
    case Place::GuardianBattle:
        return {};
    case Place::BattleWait:
        return { d.DEF_CHAT_ROOM_KIND_BATTLE_WAIT, d.DEF_CHAT_ROOM_KIND_GUILD, d.DEF_CHAT_ROOM_KIND_PARTNER,
            d.DEF_CHAT_ROOM_KIND_FRIEND };
    default:
        return { d.DEF_CHAT_ROOM_KIND_LOBBY, d.DEF_CHAT_ROOM_KIND_INVITE, d.DEF_CHAT_ROOM_KIND_GUILD,
            d.DEF_CHAT_ROOM_KIND_PARTNER, d.DEF_CHAT_ROOM_KIND_FRIEND };
    }
}

std::uint8_t ChatHeader::getTagCnt(Place place)
{
    const std::vector<std::uint8_t> tabs = getTag(place);
    const auto friends = std::count(tabs.begin(), tabs.end(), DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND);
    // The default list gives 5 tabs + 1 = 6 units, the battle wait list 4 + 1 = 5, and the battles
    // 0.
    return static_cast<std::uint8_t>(tabs.size() + static_cast<std::size_t>(friends));
}

// Places with a room of their own start on it, the others on the active chat. The result may be a
// kind whose tab is unusable, such as the guild room's without a guild; init corrects that.
std::uint8_t ChatHeader::getChatKind(Place place)
{
    const Define d = DefineUtil::getDefine();
    switch (place) {
    case Place::Battle:
    case Place::RaidBattle:
        return d.DEF_CHAT_ROOM_KIND_BATTLE;
    case Place::GuildRoom:
        return d.DEF_CHAT_ROOM_KIND_GUILD;
    case Place::Partner:
        return d.DEF_CHAT_ROOM_KIND_PARTNER;
    case Place::Friend:
        return d.DEF_CHAT_ROOM_KIND_FRIEND;
    case Place::BattleWait:
        return d.DEF_CHAT_ROOM_KIND_BATTLE_WAIT;
    case Place::GuardianBattle:
        return d.DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE;
    default:
        return ChatUtil::getActiveChat();
    }
}

// An id of 0 means the player has no such partner, guild or chosen friend. Kinds that depend on no
// id are always usable.
bool ChatHeader::isTabEnabled(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    const ChatUnreadData::Parents parents = ChatUnreadData::currentParents();
    if (kind == d.DEF_CHAT_ROOM_KIND_FRIEND)
        return parents.toChatFriendAvatarId != 0;
    if (kind == d.DEF_CHAT_ROOM_KIND_PARTNER)
        return parents.partnerId != 0;
    if (kind == d.DEF_CHAT_ROOM_KIND_GUILD)
        return parents.guildId != 0;
    return true;
}

ChatHeader* ChatHeader::create(Place place, std::uint8_t kind)
{
    auto* header = new ChatHeader();
    return engine::autoreleaseIfInitialised(header, header->init(place, kind));
}

bool ChatHeader::init(Place place, std::uint8_t kind)
{
    if (!Node::init())
        return false;
    m_place = place;
    m_kind = kind;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::Sprite* line = Layout::createSpriteOrEmpty("Telescopic/General/SmallTabLineYellow.png");
    line->setTextureRect({ 0, 0, width, line->getContentSize().height });
    line->setScaleY(0.3f);
    // The content size ignores the scale, so the drawn height is worked out by hand: a line image
    // 10 high is drawn 3 high.
    m_lineHeight = line->getContentSize().height * 0.3f;
    line->setPosition(width / 2, m_lineHeight / 2);
    addChild(line, 1, kLineTag);

    const std::vector<std::uint8_t> tabs = getTag(place);
    m_tabCount = static_cast<std::uint8_t>(tabs.size());
    // Moves to the first usable tab when the requested kind has no tab here or is disabled: guild
    // without a guild becomes lobby in the default list. Places without tabs keep the kind they
    // were given.
    if (!tabs.empty() && (std::find(tabs.begin(), tabs.end(), m_kind) == tabs.end() || !isTabEnabled(m_kind))) {
        const auto usable = std::find_if(tabs.begin(), tabs.end(), isTabEnabled);
        m_kind = usable == tabs.end() ? DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_NONE : *usable;
    }
    // Tabs start at 2 and advance by 58 + 3, which puts the first centres at 31, 92 and 153.
    float x = 2;
    m_tabY = m_lineHeight / 2 + kTabSize.height / 2 - 2;
    for (std::uint8_t tab : tabs) {
        const bool enabled = isTabEnabled(tab);
        addTab(tab, enabled && tab == m_kind, enabled, { x + kTabSize.width / 2, m_tabY });
        x += kTabSize.width + 3;
    }
    // After five tabs x is 307, so the modal is 307 - 10 + 4 = 301 wide.
    m_tabSize = { x - 2.0f * m_tabCount + 4, kTabSize.height };
    float height = m_lineHeight;
    if (!tabs.empty()) {
        m_tabModal = ModalLayer::create(this, m_tabSize);
        addChild(m_tabModal, kTopZ);
        placeTabModal();
        height += kTabSize.height;
    }
    setContentSize({ width, height });
    setAnchorPoint({ 0.5f, 0.5f });
    // The cover copies the modal's position, so it needs a strip with tabs. It is added after the
    // modal at the same level and therefore lies over it.
    if (m_tabModal && ChatBase::isTutorial(place)) {
        ModalLayer* cover = ModalLayer::create(this, m_tabSize);
        cover->setPosition(m_tabModal->getPosition());
        cover->setEnable(true, true);
        addChild(cover, kTopZ, kTutorialCoverTag);
        TouchNode::addTouchNode(
            cover,
            [this](engine::Ref*) {
                // Read at the moment of the tap, so the callback may be set after creation. The
                // local copy stays valid even if the callback removes the cover, and this lambda
                // with it.
                if (const TutorialCallback callback = m_tutorialCallback)
                    callback();
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    }
    return true;
}

void ChatHeader::placeTabModal()
{
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    m_tabModal->setContentSize(m_tabSize);
    m_tabModal->setPosition(m_tabSize.width / 2 + origin.x, m_tabY + origin.y);
}

engine::Node* ChatHeader::makeTabImgs(std::uint8_t kind, bool selected)
{
    engine::Node* tab = selected ? static_cast<engine::Node*>(Layout::makeYellowTab(kTabSize))
                                 : static_cast<engine::Node*>(Layout::makeYellowTabBtn(kTabSize));
    engine::Label* label = engine::Label::createWithTTF(tabText(kind), "FOT-RodinPro-B.otf", 10);
    const Layout::FontColor colour = Layout::getTabTextColor();
    // The chosen tab has white text outlined in the tab colour; the others use that colour for the
    // text itself.
    if (selected) {
        label->setTextColor({ 255, 255, 255, 255 });
        label->enableOutline(colour.text, 1);
    } else {
        label->setTextColor(colour.text);
    }
    // The strip's line is drawn over the tabs not chosen, across their feet:
    // the caption stands in the middle of the part of the tab above the line,
    // the chosen tab's level with the others'.
    const float lineTop = m_lineHeight - (m_tabY - kTabSize.height / 2);
    label->setPosition(kTabSize.width / 2, (lineTop + kTabSize.height) / 2);
    tab->addChild(label);
    return tab;
}

void ChatHeader::addTab(std::uint8_t kind, bool selected, bool enabled, const engine::Vec2& position)
{
    engine::Node* tab = makeTabImgs(kind, selected);
    tab->setPosition(position);
    // The line is also at level 1 but was added earlier, so the chosen tab covers it while the
    // others at 0 lie beneath it. The tag gives the kind back later: kind 3 is stored as 13.
    addChild(tab, selected ? 1 : 0, kTabTagBase + kind);
    TouchNode* touch = TouchNode::addTouchNode(
        tab, [this, tab](engine::Ref*) { callbackSelect(tab); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    touch->setScaleFlg(true, 0, 1.1f);
    if (!enabled) {
        touch->setEnabled(false);
        // Added after the caption, so the grey lies over it as well.
        engine::Node* grey = Layout::makeSmallTabButtonGry(kTabSize);
        grey->setPosition(kTabSize.width / 2, kTabSize.height / 2);
        tab->addChild(grey);
    }
}

void ChatHeader::callbackSelect(engine::Node* tab)
{
    // The tab callback may drop the whole strip; this reference keeps it alive until the method
    // returns.
    const engine::RefPtr<ChatHeader> keep(this);
    // Taken from the tag before the loop, which removes the tapped tab itself; the pointer must
    // not be used after that.
    const auto kind = static_cast<std::uint8_t>(tab->getTag() - kTabTagBase);
    const std::uint8_t previous = m_kind;
    if (kind != previous) {
        // Image, caption and level all depend on the selection, so both tabs are built anew
        // instead of altered. A previous kind without a tab, such as the none kind, is skipped.
        for (const auto& [rebuilt, selected] : { std::pair { previous, false }, std::pair { kind, true } }) {
            engine::Node* old = getTab(rebuilt);
            if (!old)
                continue;
            const engine::Vec2 position = old->getPosition();
            // An unread badge is a child of the old tab and goes with it; it returns only through
            // createUnreadIcon.
            old->removeFromParentAndCleanup(true);
            addTab(rebuilt, selected, isTabEnabled(rebuilt), position);
        }
        // Set before the callback, which can thus read the new kind from getChatKind while
        // receiving the old one as its argument.
        m_kind = kind;
        if (m_tabModal)
            placeTabModal();
    }
    // Also called when the current tab is tapped again; the argument then equals the current kind.
    if (const TabCallback callback = m_tabCallback)
        callback(previous);
}

std::uint32_t ChatHeader::unreadCount(std::uint8_t kind) const
{
    const Define d = DefineUtil::getDefine();
    const ChatUnreadData::Parents parents = ChatUnreadData::currentParents();
    const engine::RefPtr<ChatUnreadData> unread = ChatUnreadData::create();
    // Without unread data, every kind counts as having nothing unread.
    if (!unread)
        return 0;
    if (kind == d.DEF_CHAT_ROOM_KIND_FRIEND)
        return unread->getFriendNoreadDataCnt();
    // An id of 0 gives zero without asking the unread data.
    if (kind == d.DEF_CHAT_ROOM_KIND_PARTNER)
        return parents.partnerId == 0 ? 0 : unread->getPartnerNoreadDataCnt(parents.partnerId);
    if (kind == d.DEF_CHAT_ROOM_KIND_GUILD)
        return parents.guildId == 0 ? 0 : unread->getGuildNoreadDataCnt(parents.guildId);
    if (kind == d.DEF_CHAT_ROOM_KIND_INVITE)
        return unread->getNoreadDataInviteCnt();
    if (kind == d.DEF_CHAT_ROOM_KIND_LOBBY || kind == d.DEF_CHAT_ROOM_KIND_BATTLE_WAIT)
        return unread->getNoreadDataGeneralCnt(kind);
    return 0;
}

void ChatHeader::createUnreadIcon(std::uint8_t flag)
{
    for (std::uint8_t kind : getTag(m_place)) {
        if (flag != 0 && kind == m_kind)
            continue;
        engine::Node* tab = getTab(kind);
        if (!tab)
            continue;
        // Removed before counting, so a count of zero leaves the tab bare and a repeated call
        // never stacks badges.
        tab->removeChildByTag(kBadgeTag);
        const std::uint32_t count = unreadCount(kind);
        if (count == 0)
            continue;
        // 7 unread messages show as 7, while 120 show as 99.
        engine::Sprite* badge = Layout::makeEmphaisIcon(std::min<std::uint32_t>(count, 99));
        if (!badge)
            continue;
        badge->setPosition(kTabSize.width * 0.83f, kTabSize.height * 0.55f);
        tab->addChild(badge, 0, kBadgeTag);
    }
}

void ChatHeader::removeUnreadIcon(std::uint8_t kind)
{
    const std::uint8_t target = kind == 0 ? m_kind : kind;
    const engine::RefPtr<ChatUnreadData> unread = ChatUnreadData::create();
    // The badge goes only if setRead reports success; otherwise it stays. A kind without a tab
    // here can still be marked read.
    if (unread && unread->setRead(target))
        if (engine::Node* tab = getTab(target))
            tab->removeChildByTag(kBadgeTag);
}

// Takes the cover's touch handling away with it, so taps reach the tabs again unless the tab modal
// holds them back. Does nothing useful to a strip that never had a cover.
void ChatHeader::removeModalLayerHeader() { removeChildByTag(kTutorialCoverTag); }
