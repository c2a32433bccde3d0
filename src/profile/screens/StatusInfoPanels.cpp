/*
 * Builds the two status info panels, one for the player and one for somebody else, by filling a
 * loaded layout. Both take the same path: load the base, replace the common texts, add the comment
 * label, then add the menu button. Only the base is required; without the holder nodes for
 * comment, copy button or menu, that part is left out. Taps are passed on through callback members
 * that are read at the moment of the tap, so they may be set after the panel is created. The own
 * panel also keeps its comment and login time labels so that both can be rewritten later.
 */
#include "profile/screens/StatusInfoPanels.h"

#include "profile/screens/StatusSpace.h"

#include "avatar/data/UserAvatar.h"
#include "core/ObjCMyStd.h"
#include "core/Str.h"
#include "data/UserData.h"
#include "guild/data/GuildMainData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"

namespace {

// The layout's "base", added under `panel`, which takes its size.
engine::Node* loadBase(engine::Node* panel, const char* layout)
{
    // The root is added to the panel but its "base" child is returned, since the texts and holders
    // are looked up there. If either is missing, nothing is added and the calling init fails.
    engine::Node* root = engine::layout::createNode(layout);
    engine::Node* base = root ? root->getChildByName("base") : nullptr;
    if (!base)
        return nullptr;
    panel->addChild(root);
    panel->setContentSize(base->getContentSize());
    panel->setAnchorPoint({ 0.5f, 0.5f });
    return base;
}

// The texts both panels show; answers the usual-login-time label.
engine::Label* fillCommonTexts(engine::Node* base, const UserAvatarStatusBase* status, const std::string& guild)
{
    StatusInfoSpace::replaceLabel(base, "text_playerid", Str::intToCommaSeparateString(status->getAvatarId()));
    // The icon is placed with the help of the new label, so it is added only when there is one.
    if (engine::Label* specialty = StatusInfoSpace::replaceLabel(base, "text_specialty", status->getSpecialtyName()))
        StatusInfoSpace::addSpecialtyIcon(base, specialty, status->getSpecialityWeapons());
    StatusInfoSpace::replaceLabel(base, "text_guild", guild);
    StatusInfoSpace::replaceLabel(base, "text_birthday", status->getBirthDay());
    // Handed back because the own panel changes this text later; the other panel ignores it.
    return StatusInfoSpace::replaceLabel(base, "text_login_time", status->getUsualLoginTimeName());
}

// The blue button in "menu_base": caption, icon at its left, and the tap
// when enabled; grey and untouchable otherwise.
engine::Node* makeMenuButton(engine::Node* base, const std::string& caption, const char* icon, bool enabled,
    const std::function<void()>& tap)
{
    engine::Node* holder = base->getChildByName("menu_base");
    if (!holder)
        return nullptr;
    const engine::Size size = holder->getContentSize();
    // The button fills nine tenths of its holder: 200 by 40 gives 180 by 36.
    engine::Scale9Sprite* button = Layout::makeThickSquareBlue({ size.width * 0.9f, size.height * 0.9f });
    if (!button)
        return nullptr;
    button->setName("menu");
    // Lets the colour set further down reach the caption and the icon too; without it only the
    // button's own picture would turn grey.
    button->setCascadeColorEnabled(true);
    button->setPosition(size.width / 2, size.height / 2);
    holder->addChild(button);
    const engine::Size inner = button->getContentSize();
    if (engine::Label* label = engine::Label::createWithTTF(caption, StatusInfoSpace::kFont, 12)) {
        label->enableOutline(NamedColor::DEEPBLUE_4B, 1);
        label->setName("title");
        // Moved 8 to the right of the centre to balance the icon. It must be placed before the
        // icon, which takes its position from the caption's bounding box: in a button 180 wide, a
        // caption of 60 is centred at 98 and starts at 68, so the icon ends at 66.
        label->setPosition(inner.width / 2 + 8, inner.height / 2);
        button->addChild(label);
        if (engine::Sprite* mark = engine::Sprite::create(icon)) {
            mark->setAnchorPoint({ 1.0f, 0.5f });
            mark->setPosition(label->getBoundingBox().getMinX() - 2, inner.height / 2);
            button->addChild(mark);
        }
    }
    // White leaves the pictures in their own colours.
    button->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
    // The function is captured by copy, because the reference passed in may be to a temporary that
    // ends with the call, while the tap comes later.
    TouchNode* touch = TouchNode::addTouchNode(button, [tap](engine::Ref*) {
        if (tap)
            tap();
    },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    // A disabled button still gets its touch node, which is then switched off.
    if (touch && !enabled)
        touch->setEnabled(false);
    return button;
}

} // namespace

MyStatusInfo* MyStatusInfo::create(UserAvatarStatusOwn* status, bool menuEnabled)
{
    auto* panel = new MyStatusInfo();
    return engine::autoreleaseIfInitialised(panel, panel->init(status, menuEnabled));
}

bool MyStatusInfo::init(UserAvatarStatusOwn* status, bool menuEnabled)
{
    if (!engine::Node::init() || !status)
        return false;
    m_base = loadBase(this, kLayout);
    if (!m_base)
        return false;
    const GuildMainData::Data guild = GuildMainData::getInstance()->getData();
    // A guild id of 0 means no guild, and kNoGuild is shown in place of the name. The own guild is
    // read from GuildMainData, whereas the other panel takes the name from the status record.
    m_loginTime = fillCommonTexts(m_base, status, guild.guild_id != 0 ? guild.guild_name : kNoGuild);

    if (engine::Node* holder = m_base->getChildByName("comment_base")) {
        const engine::Size size = holder->getContentSize();
        // The label has a fixed box, 5 smaller than its holder both ways. Together with the shrink
        // setting below, a long comment gets smaller letters and does not run out of the box.
        m_comment = engine::Label::createWithTTF(status->getComment(), StatusInfoSpace::kFont, 9,
            { size.width - 5, size.height - 5 }, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        if (m_comment) {
            m_comment->setName("comment");
            m_comment->setLineHeight(9 * engine::Director::getInstance()->getContentScaleFactor());
            // Japanese text has few spaces, so lines must be allowed to break between any two
            // characters.
            m_comment->setLineBreakWithoutSpace(true);
            m_comment->setOverflow(engine::LabelOverflow::Shrink);
            m_comment->setPosition(size.width / 2, size.height / 2);
            holder->addChild(m_comment);
        }
    }
    if (engine::Node* copy = m_base->getChildByName("btn_id_copy")) {
        m_idCopyTouch = TouchNode::addTouchNode(copy, [this](engine::Ref*) {
            // The id goes without commas, as the friend search reads it.
            ObjCMyStd::clipboardCopy(std::to_string(UserData::getInstance()->getAvatarId()));
            // Runs after the copy, so the owner can tell the player that the id is on the
            // clipboard.
            if (m_callbackIdCopy)
                m_callbackIdCopy();
        },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    }
    // The button gets this small wrapper and not m_callbackMenu itself, which is usually still
    // empty while init runs; a copy taken now would miss a callback set later.
    m_menu = makeMenuButton(m_base, "メニュー", "Parts/Status/IconStatsMenu.png", menuEnabled, [this] {
        if (m_callbackMenu)
            m_callbackMenu();
    });
    return true;
}

void MyStatusInfo::setComment(const std::string& text)
{
    // Changes the shown text only; the status record is not touched. Without a comment label the
    // call has no effect.
    if (m_comment)
        m_comment->setString(text);
}

void MyStatusInfo::setUsualLoginTimeName(const std::string& text)
{
    // The label is the one returned by fillCommonTexts and may be null.
    if (m_loginTime)
        m_loginTime->setString(text);
}

engine::Node* MyStatusInfo::getLoginTimeImg() const { return m_base ? m_base->getChildByName("img_login_time") : nullptr; }

OtherStatusInfo* OtherStatusInfo::create(UserAvatarStatusOther* status)
{
    auto* panel = new OtherStatusInfo();
    return engine::autoreleaseIfInitialised(panel, panel->init(status));
}

bool OtherStatusInfo::init(UserAvatarStatusOther* status)
{
    if (!engine::Node::init() || !status)
        return false;
    m_base = loadBase(this, kLayout);
    if (!m_base)
        return false;
    fillCommonTexts(m_base, status, status->getGuildName());
    StatusInfoSpace::replaceLabel(m_base, "text_lastplay", status->getLastLoginDateString());
    if (engine::Node* holder = m_base->getChildByName("comment_base")) {
        const engine::Size size = holder->getContentSize();
        engine::Label* comment = engine::Label::createWithTTF(status->getComment(), StatusInfoSpace::kFont, 9);
        if (comment) {
            comment->setName("comment");
            comment->setAnchorPoint({ 0.0f, 1.0f });
            // Only the width is limited here, and the text hangs from the upper left corner, so
            // further lines grow downwards at their full letter size.
            comment->setMaxLineWidth(size.width - 10);
            comment->setLineBreakWithoutSpace(true);
            // Draws the lines closer together, at 60 percent of the label's own height: 20 becomes
            // 12.
            comment->setLineHeight(comment->getLineHeight() * 0.6f);
            comment->setPosition(5, size.height - 5);
            holder->addChild(comment);
        }
    }
    // No request to befriend oneself.
    const bool own = status->getAvatarId() == UserData::getInstance()->getAvatarId();
    // For the player's own record the button is still shown, but grey and without a reaction to
    // taps.
    m_menu = makeMenuButton(m_base, "フレンド申請", "Parts/Chat/IconChatFriend.png", !own, [this] {
        if (m_callbackFriendApply)
            m_callbackFriendApply();
    });
    return true;
}
