/*
 * Builds a popup menu about another player's avatar: an info panel on top and a column of five
 * rows below it, each standing for an action code from 0 to 4. Creation takes a set of facts,
 * works out from them which rows are open, and gives a touch node only to those. A tap on an open
 * row or on the close button ends in the same function, which hands the code to the caller's
 * action and then removes the menu. The row index ties icon, text, enabled flag and code together,
 * so their orders must match.
 */
#include "room/screens/LobbyAvatarPopup.h"

#include "ui/AvatarInfoLayer.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace {

struct Entry {
    const char* icon;
    // Added to half the row height when the icon is placed, so 5 sets its centre 5 units above the
    // row's middle.
    float lift;
};

constexpr Entry kIcons[LobbyAvatarPopup::kEntries] = {
    { "Parts/General/IconStatus.png", 5 },
    { "Parts/General/IconNice.png", 3 },
    { "Parts/General/IconFriendHands.png", 5 },
    { "Parts/General/IconGuildFlag.png", 5 },
    { "Parts/General/IconPartnerChara.png", 4 },
};

constexpr float kRowWidth = 210;
constexpr float kRowHeight = 52;

std::string entryText(int code, bool ownInGuild)
{
    switch (code) {
    case 0:
        return "ステータス";
    case 1:
        return "ナイス！";
    case 2:
        return "フレンド申請";
    case 3:
        return LobbyAvatarPopup::guildText(ownInGuild);
    // Code 4 lands here, as would a code outside the range.
    default:
        return "パートナー申請";
    }
}

} // namespace

LobbyAvatarPopup* LobbyAvatarPopup::create(const Facts& facts, Action action)
{
    auto* layer = new LobbyAvatarPopup();
    return engine::autoreleaseIfInitialised(layer, layer->init(facts, std::move(action)));
}

// Chosen by the same flag that picks the case in canGuild, so the text and the condition for the
// row agree.
std::string LobbyAvatarPopup::guildText(bool ownInGuild) { return ownInGuild ? "ギルド勧誘" : "ギルド加入申請"; }

bool LobbyAvatarPopup::canGuild(const Facts& f)
{
    // Both sides need the feature unlocked, whichever way the request goes. Past this check, two
    // players who are both in guilds, or both in none, still get false.
    if (!f.ownGuildUnlocked || !f.guildUnlocked)
        return false;
    // A master invites someone in no guild; someone in no guild asks to join one.
    return f.ownInGuild ? f.ownGuildMaster && !f.inGuild : f.inGuild;
}

bool LobbyAvatarPopup::canPartner(const Facts& f)
{
    return f.ownPartnerUnlocked && f.partnerUnlocked && !f.ownHasPartner && !f.hasPartner;
}

bool LobbyAvatarPopup::init(const Facts& facts, Action action)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_action = std::move(action);
    PopupBase* frame = PopupBase::create(
        engine::Size(300, 520), "メニュー", "", nullptr, "", nullptr, "閉じる", [this](engine::Ref*) { choose(-1); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();

    AvatarInfoLayer* panel = AvatarInfoLayer::create(
        facts.avatarId, facts.appearance, facts.equipKind, facts.rank, facts.name, facts.totalPower);
    // Fallback for when no panel is made: the list then starts 56 below the top of the base, where
    // the panel would have begun.
    float panelBottom = size.height - 56;
    if (panel) {
        const float height = panel->getContentSize().height;
        panel->setPosition(size.width / 2, size.height - height / 2 - 56);
        base->addChild(panel);
        panelBottom = panel->getPositionY() - height / 2;
    }

    m_enabled = { true, true, true, canGuild(facts), canPartner(facts) };
    // The 50 covers the margins of 9 above and below and four gaps of 8, giving 310 for five rows
    // of 52.
    const engine::Size listSize(kRowWidth + 20, 50 + kEntries * kRowHeight);
    engine::Node* list = Layout::makeLightBrownBase(listSize);
    list->setPosition(size.width / 2, panelBottom - 10 - listSize.height / 2);
    base->addChild(list);

    for (int i = 0; i < kEntries; ++i) {
        engine::Node* row = Layout::makeThickWhiteRoundYellow(engine::Size(kRowWidth, kRowHeight));
        row->setName(kRowName);
        // Row centres run downwards at 275, 215, 155, 95 and 35, so the last row ends 9 above the
        // list's bottom edge.
        row->setPosition(listSize.width / 2, listSize.height - kRowHeight / 2 - 9 - i * (kRowHeight + 8));
        list->addChild(row);
        engine::Label* text = engine::Label::createWithTTF(entryText(i, facts.ownInGuild), "FOT-RodinPro-B.otf", 15);
        text->setTextColor(NamedColor::WHITE_4B);
        text->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
        text->setPosition(32 + kRowWidth / 2, kRowHeight / 2 - 3);
        row->addChild(text);
        engine::Sprite* icon = Layout::createSpriteOrEmpty(kIcons[i].icon);
        icon->setPosition(20 + icon->getContentSize().width / 2, kIcons[i].lift + kRowHeight / 2);
        row->addChild(icon);
        m_rows[static_cast<std::size_t>(i)] = row;
        if (!m_enabled[static_cast<std::size_t>(i)]) {
            // Lets the grey set on the row reach its text and icon, which are children.
            row->setCascadeColorEnabled(true);
            row->setColor(NamedColor::GRAY);
            continue;
        }
        const auto code = static_cast<std::int8_t>(i);
        TouchNode* touch = TouchNode::addTouchNode(
            row, [this, code](engine::Ref*) { choose(code); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        touch->setSwallowTouch(true);
    }
    return true;
}

bool LobbyAvatarPopup::isRowEnabled(int code) const
{
    return code >= 0 && code < kEntries && m_enabled[static_cast<std::size_t>(code)];
}

void LobbyAvatarPopup::choose(std::int8_t code)
{
    // The action may free the room that owns this menu, so it is copied first.
    engine::RefPtr<engine::Node> keep(this);
    Action action = m_action;
    if (action)
        action(code);
    // Runs for every code, including -1 from the close button, and also when no action was given.
    removeFromParent();
}
