#include "guild/screens/GuildInfoView.h"

#include "guild/data/GuildUtilLeague.h"
#include "guild/data/StanceName.h"
#include "guild/screens/GuildUi.h"

#include "avatar/AvatarInfo2.h"
#include "avatar/AvatarThumTouch.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

constexpr int kPanelTag = 1;

// The layout anchored at its middle, and its panel; null without either.
engine::Node* load(const char* file, engine::Node*& panel)
{
    engine::Node* root = engine::layout::createNode(file);
    panel = root ? root->getChildByTag(kPanelTag) : nullptr;
    if (!panel)
        return nullptr;
    root->setAnchorPoint({ 0.5f, 0.5f });
    root->setIgnoreAnchorPointForPosition(false);
    return root;
}

engine::Size sizeOf(const char* file)
{
    engine::Node* root = engine::layout::createNode(file);
    return root ? root->getContentSize() : engine::Size();
}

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
    if (auto* icon = dynamic_cast<engine::Sprite*>(row->getChildByTag(iconTag)))
        icon->setTexture(StanceName::getIconPath(kind));
    setText(row, textTag, StanceName::getName(kind, value));
}

std::string rankText(std::uint8_t rank) { return "Rank" + std::to_string(rank); }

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
    if (TouchNode* touch = TouchNode::addTouchNode(panel, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None))
        touch->setScaleFlg(false, 0, 1);
    placeThumbnail(panel->getChildByTag(5), thumbnail(player.avatar_id, player.user_avatar_appear_data));
    setText(panel, 2, rankText(player.user_rank));
    setText(panel, 3, player.user_name);
    setText(panel, 4, BaseGuildMemberData::getLastLoginString(player.user_last_login_date));
    return root;
}

engine::Size GuildInfoView::getPlayerShortViewSize() { return sizeOf(kPlayerShortLayout); }

engine::Node* GuildInfoView::createPlayerLongView(const BaseGuildEntryData::Data& player, bool marked)
{
    engine::Node* panel = nullptr;
    engine::Node* root = load(kPlayerLongLayout, panel);
    if (!root)
        return nullptr;
    if (engine::Node* holder = panel->getChildByTag(16)) {
        if (AvatarThumTouch* thum = thumbnail(player.avatar_id, player.user_avatar_appear_data))
            holder->addChild(thum);
    }
    setText(panel, 2, rankText(player.user_rank));
    setText(panel, 3, player.user_name);
    setText(panel, 4, AvatarInfo2::cutComment(player.user_comment));
    setText(panel, 5, BaseGuildMemberData::getLastLoginString(player.user_last_login_date));
    if (auto* check = dynamic_cast<engine::Sprite*>(panel->getChildByTag(6)))
        check->setTexture(marked ? kCheckOn : kCheckOff);
    fillStance(panel, 7, 8, 9, StanceName::Battle, player.guild_battle_stance_id);
    fillStance(panel, 10, 11, 12, StanceName::Chat, player.guild_chat_stance_id);
    fillStance(panel, 13, 14, 15, StanceName::Equipment, player.guild_equipment_stance_id);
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
    engine::layout::replaceChildByTag(
        panel, 23, GuildUi::createRecruitmentUi(engine::Size(172.5f, 22.5f), guild.guild_recruitment_type));
    engine::layout::replaceChildByTag(
        panel, 25, GuildUi::createChatReleaseUi(engine::Size(105, 22.5f), guild.guild_chat_flg != 0));
    fillStance(panel, 8, 9, 10, StanceName::Battle, guild.guild_battle_stance_id);
    fillStance(panel, 11, 12, 13, StanceName::Chat, guild.guild_chat_stance_id);
    fillStance(panel, 14, 15, 16, StanceName::Equipment, guild.guild_equipment_stance_id);
    fillStance(panel, 17, 18, 19, StanceName::Recruitment, guild.guild_recruitment_stance_id);
    if (engine::Node* frame = panel->getChildByTag(20)) {
        const engine::Size size = frame->getContentSize();
        engine::Label* comment = engine::Label::createWithTTF(
            guild.guild_comment, GuildUi::kFont, 10, engine::Size(size.width - 12, 0), engine::TextHAlignment::Left);
        comment->setLineHeight(comment->getLineHeight() * 0.6f);
        comment->setAnchorPoint({ 0, 1 });
        comment->setPosition(9, size.height - 10);
        frame->addChild(comment);
    }
    if (auto* button = dynamic_cast<engine::ui::Button*>(panel->getChildByTag(21))) {
        button->setPressedActionEnabled(true);
        button->setSwallowTouches(false);
        button->addClickEventListener([onTap](engine::Ref* sender) {
            TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
            if (onTap)
                onTap(sender);
        });
    }
    AvatarThumTouch* thum = thumbnail(guild.guild_master_avatar_id, guild.guild_master_avatar_appear_data);
    if (thum && engine::layout::replaceChildByTag(panel, 22, thum)) {
        const engine::Size size = thum->getContentSize();
        if (engine::Sprite* plate = engine::Sprite::create(GuildUtilLeague::getLeagueSpritePath(guild.guild_league))) {
            plate->setScale(0.45f);
            plate->setPosition(thum->getPositionX() - size.width / 2 + 4, thum->getPositionY() + size.height / 2 - 8);
            panel->addChild(plate);
        }
    }
    return root;
}

engine::Size GuildInfoView::getGuildInfoViewSize() { return sizeOf(kGuildInfoLayout); }
