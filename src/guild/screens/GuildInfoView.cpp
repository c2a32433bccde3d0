/*
 * Turns guild, member and player records into list rows and detail panels by loading a layout and
 * filling the nodes found by tag. The create functions start from load(), which yields the root to
 * return and the panel to fill; small helpers then set texts, stances, badges, comments and
 * buttons. The tag numbers are the contract with the layout files. Without its root or panel a
 * view is null, while a missing inner node just leaves that part unfilled. The size functions load
 * the layout afresh to measure it, so a list can set its cell height before any row exists.
 */
#include "guild/screens/GuildInfoView.h"

#include "guild/data/GuildEquipmentImageData.h"
#include "guild/data/GuildUtilLeague.h"
#include "guild/data/StanceName.h"
#include "guild/screens/GuildUi.h"

#include "avatar/AvatarInfo2.h"
#include "avatar/AvatarThumTouch.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "data/Define.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace {

constexpr int kPanelTag = 1;

// The layout anchored at its middle, and its panel; null without either.
engine::Node* load(const char* file, engine::Node*& panel)
{
    engine::Node* root = engine::layout::createNode(file);
    panel = root ? root->getChildByTag(kPanelTag) : nullptr;
    // The out-parameter is written on each call, null included, and a non-null root guarantees a
    // panel, so callers test the root alone.
    if (!panel)
        return nullptr;
    // Both settings are needed: the list places a row by its middle, and a node that ignores its
    // anchor would be placed by its lower left corner instead.
    root->setAnchorPoint({ 0.5f, 0.5f });
    root->setIgnoreAnchorPointForPosition(false);
    return root;
}

// Builds the whole layout just to read its size. If it cannot be loaded the size is zero, and a
// list cell shrinks to its gap alone: 0 + 15 for guild rows.
engine::Size sizeOf(const char* file)
{
    engine::Node* root = engine::layout::createNode(file);
    return root ? root->getContentSize() : engine::Size();
}

// A null parent is accepted so that calls can nest, as in setText(panel->getChildByTag(4), 5,
// name), without a check at each level. A node of another type at the tag is left alone.
void setText(engine::Node* parent, int tag, const std::string& text)
{
    if (auto* label = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr)
        label->setString(text);
}

AvatarThumTouch* thumbnail(std::uint32_t avatarId, const AvatarAppearanceData& appearance)
{
    return AvatarThumTouch::create(
        avatarId, appearance, GuildInfoView::kMount, GuildInfoView::kFrame, nullptr, nullptr, nullptr);
}

// The thumbnail at the middle of its holder.
void placeThumbnail(engine::Node* holder, AvatarThumTouch* thum)
{
    if (!holder || !thum)
        return;
    // Child positions count from the holder's lower left corner, so a holder of 100 by 80 gives
    // 50, 40.
    const engine::Size size = holder->getContentSize();
    thum->setPosition(size.width / 2, size.height / 2);
    holder->addChild(thum);
}

// A stance row: its icon and its label for the kind and value.
void fillStance(engine::Node* panel, int rowTag, int iconTag, int textTag, std::uint8_t kind, std::uint8_t value)
{
    engine::Node* row = panel->getChildByTag(rowTag);
    if (!row)
        return;
    // The icon depends on the kind alone, the label on kind and value. Both are looked up inside
    // the row, not in the panel.
    if (auto* icon = dynamic_cast<engine::Sprite*>(row->getChildByTag(iconTag)))
        icon->setTexture(StanceName::getIconPath(kind));
    setText(row, textTag, StanceName::getName(kind, value));
}

// Stance rows whose container, icon and text tags run on from firstTag in
// threes, one row per kind and value.
void fillStanceRows(engine::Node* panel, int firstTag,
    std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> stances)
{
    // With first tag 7 and three pairs the rows use 7-9, 10-12 and 13-15. A row the layout lacks
    // still takes its three numbers, so the rows after it keep their places.
    int tag = firstTag;
    for (const auto& [kind, value] : stances) {
        fillStance(panel, tag, tag + 1, tag + 2, kind, value);
        tag += 3;
    }
}

void fillGuildStances(engine::Node* panel, int firstTag, const GuildSummary& guild)
{
    // The order here must match the order of the rows in the layout. The four rows take twelve
    // tags: from 8 they end at 19, just before the comment frame at 20 in the guild row; from 15
    // they end at 26, just before the facilities at 27 in the detail.
    fillStanceRows(panel, firstTag,
        { { StanceName::Battle, guild.guild_battle_stance_id }, { StanceName::Chat, guild.guild_chat_stance_id },
            { StanceName::Equipment, guild.guild_equipment_stance_id },
            { StanceName::Recruitment, guild.guild_recruitment_stance_id } });
}

// std::to_string promotes the 8-bit rank to int, so 7 gives "Rank7" and not the character with
// code 7.
std::string rankText(std::uint8_t rank) { return "Rank" + std::to_string(rank); }

// The guild's comment at the top left of its frame, wrapped to the frame.
void addComment(engine::Node* frame, const std::string& text)
{
    if (!frame)
        return;
    const engine::Size size = frame->getContentSize();
    // The width is fixed at 12 less than the frame's and the height of 0 leaves the label free to
    // grow with its lines. Anchored at the top left, it grows downwards from the frame's upper
    // edge.
    engine::Label* comment = engine::Label::createWithTTF(
        text, GuildUi::kFont, 10, engine::Size(size.width - 12, 0), engine::TextHAlignment::Left);
    comment->setLineHeight(comment->getLineHeight() * 0.6f);
    comment->setAnchorPoint({ 0, 1 });
    comment->setPosition(9, size.height - 10);
    frame->addChild(comment);
}

// A button of the layout that plays the select sound and runs the action.
void wireButton(engine::Node* node, const GuildInfoView::Action& action, bool swallow)
{
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!button)
        return;
    button->setPressedActionEnabled(true);
    button->setSwallowTouches(swallow);
    // The action is copied into the listener because the caller's reference may be gone by the
    // time of the click. The sound plays even when the action is empty.
    button->addClickEventListener([action](engine::Ref* sender) {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
        if (action)
            action(sender);
    });
}

// The badges are built in code and take the place of the layout's nodes at the two tags. The tags
// are parameters because the guild row has them at 23 and 25, the detail layouts at 11 and 13. Any
// nonzero chat flag counts as set.
void placeBadges(engine::Node* panel, int recruitmentTag, int chatTag, const GuildSummary& guild)
{
    engine::layout::replaceChildByTag(panel, recruitmentTag,
        GuildUi::createRecruitmentUi(engine::Size(172.5f, 22.5f), guild.guild_recruitment_type));
    engine::layout::replaceChildByTag(
        panel, chatTag, GuildUi::createChatReleaseUi(engine::Size(105, 22.5f), guild.guild_chat_flg != 0));
}

// A guild's detail: league, name, level, members, coins, master, badges,
// stances, facilities and comment, at the detail layouts' tags.
void fillDetail(engine::Node* panel, const GuildSummary& guild)
{
    if (engine::Node* box = panel->getChildByTag(2)) {
        // The league plate, like the name and the level below, sits one level down in a box of its
        // own, so its tag is searched in that box and not in the panel.
        if (auto* plate = dynamic_cast<engine::Sprite*>(box->getChildByTag(3)))
            plate->setTexture(GuildUtilLeague::getLeagueSpritePath(guild.guild_league));
    }
    setText(panel->getChildByTag(4), 5, guild.guild_name);
    setText(panel->getChildByTag(6), 7, "Lv." + std::to_string(guild.guild_lv));
    setText(panel, 8, std::to_string(guild.guild_member_now) + "/" + std::to_string(guild.guild_member_max));
    setText(panel, 9, std::to_string(guild.guild_total_gc));
    setText(panel, 10, guild.guild_master_name);
    placeBadges(panel, 11, 13, guild);
    fillGuildStances(panel, 15, guild);

    // The facility of id k sits at place k - 1; ids beyond the four places
    // have none.
    const std::uint8_t levels[] = { guild.guild_gym_lv, guild.guild_cafe_lv, guild.guild_training_lv,
        guild.guild_spiritual_lv };
    // Levels, image tags and text tags are parallel arrays and must keep one order. For id 3 the
    // place is 2: levels[2] is the training level, shown by image 32 and text 33.
    constexpr int kImageTags[] = { 28, 30, 32, 34 };
    constexpr int kTextTags[] = { 29, 31, 33, 35 };
    const Define d = DefineUtil::getDefine();
    if (engine::Node* facilities = panel->getChildByTag(27)) {
        // The id bounds come from Define at run time, so the place is checked before it indexes
        // the arrays of four.
        for (int id = d.DEF_GUILD_EQUIPMENT_GYM_ID; id <= d.DEF_GUILD_EQUIPMENT_SPIRITUAL_ID; ++id) {
            const int place = id - 1;
            if (place < 0 || place >= 4)
                continue;
            auto* image = dynamic_cast<engine::Sprite*>(facilities->getChildByTag(kImageTags[place]));
            // The level text is a child of the image, so without the image there is nothing to
            // write it into either.
            if (!image)
                continue;
            // The picture depends on the level as well as on the facility, so both go into the
            // path.
            image->setTexture(GuildEquipmentImageData::getInstance()->getImagePath(
                static_cast<std::uint8_t>(id), levels[place]));
            setText(image, kTextTags[place], "Lv." + std::to_string(levels[place]));
        }
    }
    addComment(panel->getChildByTag(36), guild.guild_comment);
}

} // namespace

engine::Node* GuildInfoView::createMemberView(const BaseGuildMemberData::MemberData& member)
{
    engine::Node* panel = nullptr;
    engine::Node* root = load(kMemberLayout, panel);
    if (!root)
        return nullptr;
    placeThumbnail(panel->getChildByTag(7), thumbnail(member.avatar_id, member.user_avatar_appear_data));
    setText(panel, 2, rankText(member.user_rank));
    setText(panel, 3, member.user_name);
    setText(panel, 4, "総獲得GC:" + std::to_string(member.total_gc));
    setText(panel, 5, BaseGuildMemberData::getLastLoginString(member.user_last_login_date));
    // The mark is part of the layout for each member, so it is set both ways: shown for the
    // master, hidden for the rest.
    if (engine::Node* mark = panel->getChildByTag(6))
        mark->setVisible(member.guild_master_flg);
    return root;
}

engine::Size GuildInfoView::getMemberViewSize() { return sizeOf(kMemberLayout); }

engine::Node* GuildInfoView::createPlayerShortView(const BaseGuildEntryData::Data& player)
{
    engine::Node* panel = nullptr;
    engine::Node* root = load(kPlayerShortLayout, panel);
    if (!root)
        return nullptr;
    // This touch node has no handlers, no sound and its scaling turned off. The tap itself is
    // taken by the list, which addPlayers() creates with cell taps on.
    if (TouchNode* touch = TouchNode::addTouchNode(panel, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None))
        touch->setScaleFlg(false, 0, 1);
    placeThumbnail(panel->getChildByTag(5), thumbnail(player.avatar_id, player.user_avatar_appear_data));
    setText(panel, 2, rankText(player.user_rank));
    setText(panel, 3, player.user_name);
    setText(panel, 4, BaseGuildMemberData::getLastLoginString(player.user_last_login_date));
    return root;
}

engine::Size GuildInfoView::getPlayerShortViewSize() { return sizeOf(kPlayerShortLayout); }

// The mark is fixed when the view is built. To toggle it the list builds the row again through
// refreshRow(), which asks for the mark anew.
engine::Node* GuildInfoView::createPlayerLongView(const BaseGuildEntryData::Data& player, bool marked)
{
    engine::Node* panel = nullptr;
    engine::Node* root = load(kPlayerLongLayout, panel);
    if (!root)
        return nullptr;
    if (engine::Node* holder = panel->getChildByTag(16)) {
        // Added without a position, so the thumbnail stays at the holder's origin, unlike in the
        // other rows, where placeThumbnail() centres it.
        if (AvatarThumTouch* thum = thumbnail(player.avatar_id, player.user_avatar_appear_data))
            holder->addChild(thum);
    }
    setText(panel, 2, rankText(player.user_rank));
    setText(panel, 3, player.user_name);
    setText(panel, 4, AvatarInfo2::cutComment(player.user_comment));
    setText(panel, 5, BaseGuildMemberData::getLastLoginString(player.user_last_login_date));
    if (auto* check = dynamic_cast<engine::Sprite*>(panel->getChildByTag(6)))
        check->setTexture(marked ? kCheckOn : kCheckOff);
    // Players show three stances, without recruitment. They use tags 7 to 15, and the thumbnail's
    // holder follows at 16.
    fillStanceRows(panel, 7,
        { { StanceName::Battle, player.guild_battle_stance_id }, { StanceName::Chat, player.guild_chat_stance_id },
            { StanceName::Equipment, player.guild_equipment_stance_id } });
    return root;
}

engine::Size GuildInfoView::getPlayerLongViewSize() { return sizeOf(kPlayerLongLayout); }

engine::Node* GuildInfoView::createGuildInfoView(
    const BaseGuildNotEntryData::Data& guild, const std::function<void(engine::Ref*)>& onTap)
{
    engine::Node* panel = nullptr;
    engine::Node* root = load(kGuildInfoLayout, panel);
    if (!root)
        return nullptr;
    setText(panel->getChildByTag(2), 3, guild.guild_name);
    setText(panel->getChildByTag(4), 5, "Lv." + std::to_string(guild.guild_lv));
    setText(panel, 6, std::to_string(guild.guild_member_now) + "/" + std::to_string(guild.guild_member_max));
    setText(panel, 7, guild.guild_master_name);
    placeBadges(panel, 23, 25, guild);
    fillGuildStances(panel, 8, guild);
    addComment(panel->getChildByTag(20), guild.guild_comment);
    // The row's button lets the touch on to the list, which scrolls.
    wireButton(panel->getChildByTag(21), onTap, false);
    AvatarThumTouch* thum = thumbnail(guild.guild_master_avatar_id, guild.guild_master_avatar_appear_data);
    // The league plate is placed relative to the thumbnail, so it is made only once the thumbnail
    // has taken its place in the panel.
    if (thum && engine::layout::replaceChildByTag(panel, 22, thum)) {
        const engine::Size size = thum->getContentSize();
        if (engine::Sprite* plate = engine::Sprite::create(GuildUtilLeague::getLeagueSpritePath(guild.guild_league))) {
            plate->setScale(0.45f);
            // Puts the plate over the thumbnail's upper left corner, drawn in by 4 and 8. For a
            // thumbnail of 40 by 40 centred at 50, 60 this gives 50 - 20 + 4 = 34 and 60 + 20 - 8
            // = 72. Being added after the thumbnail, the plate is drawn on top of it.
            plate->setPosition(thum->getPositionX() - size.width / 2 + 4, thum->getPositionY() + size.height / 2 - 8);
            panel->addChild(plate);
        }
    }
    return root;
}

engine::Size GuildInfoView::getGuildInfoViewSize() { return sizeOf(kGuildInfoLayout); }

engine::Node* GuildInfoView::createGuildInfoDetailView(const BaseGuildNotEntryData::Data& guild,
    const std::string& buttonText, const Action& onAction, const Action& onChat, const Action& onMember)
{
    engine::Node* panel = nullptr;
    // An empty button text selects the layout without the action button, and onAction is then not
    // used. The test before the wiring further down must stay the same as this one, or the button
    // would be left without caption and action.
    engine::Node* root = load(buttonText.empty() ? kGuildDetailPlainLayout : kGuildDetailLayout, panel);
    if (!root)
        return nullptr;
    fillDetail(panel, guild);
    if (engine::Node* buttons = panel->getChildByTag(37)) {
        // Unlike the button of a guild row, the buttons of the detail swallow their touches, so
        // nothing beneath them reacts to the same tap.
        wireButton(buttons->getChildByTag(38), onChat, true);
        wireButton(buttons->getChildByTag(39), onMember, true);
    }
    if (!buttonText.empty()) {
        engine::Node* action = panel->getChildByTag(40);
        wireButton(action, onAction, true);
        // The caption is a text inside the button, at tag 41. Should the button be missing, both
        // calls accept the null and do nothing.
        setText(action, 41, buttonText);
    }
    return root;
}

// This layout shares the detail layouts' tags, so fillDetail() serves it too. No buttons are wired
// here; the caller gets a plain display, or null if the layout could not be loaded.
engine::Node* GuildInfoView::createGuildEntryDetailView(const GuildSummary& guild)
{
    engine::Node* panel = nullptr;
    engine::Node* root = load(kGuildEntryLayout, panel);
    if (root)
        fillDetail(panel, guild);
    return root;
}
