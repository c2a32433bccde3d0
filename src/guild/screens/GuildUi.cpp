#include "guild/screens/GuildUi.h"

#include "guild/data/StanceName.h"

#include "data/Define.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

engine::Label* badgeText(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, GuildUi::kFont, size);
    label->setColor(NamedColor::WHITE);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

engine::Node* framedText(engine::Node* frame, const engine::Size& size, const std::string& text,
    const engine::Color3B& outline)
{
    engine::Label* label = badgeText(text, 12, outline);
    label->setPosition(size.width / 2, size.height / 2 + 2);
    frame->addChild(label);
    return frame;
}

} // namespace

engine::Node* GuildUi::createStanceUi(std::uint8_t kind, std::uint8_t value)
{
    engine::Sprite* base = engine::Sprite::create(kStanceBase);
    if (!base)
        base = engine::Sprite::create();
    const engine::Size size = base->getContentSize();
    if (engine::Sprite* icon = engine::Sprite::create(StanceName::getIconPath(kind))) {
        icon->setAnchorPoint({ 0, 0.5f });
        icon->setPosition(2, size.height - 6);
        base->addChild(icon);
    }
    engine::Label* label = badgeText(StanceName::getName(kind, value), 10, NamedColor::DEEPGREEN);
    label->setPosition(size.width / 2, size.height / 2 - 4);
    base->addChild(label);
    return base;
}

engine::Node* GuildUi::createChatReleaseUi(const engine::Size& size, bool published)
{
    if (published)
        return framedText(Layout::makeSquareBlueFrame(size), size, "チャット公開中", NamedColor::DEEPBLUE);
    return framedText(Layout::makeSquareRedFrame(size), size, "チャット非公開", NamedColor::DEEPRED);
}

engine::Node* GuildUi::createRecruitmentUi(const engine::Size& size, std::uint8_t recruitmentType)
{
    const Define d = DefineUtil::getDefine();
    std::string text;
    if (recruitmentType == d.DEF_GUILD_RECRUITMENT_TYPE_AUTO)
        text = "メンバー募集中(自動承認)";
    else if (recruitmentType == d.DEF_GUILD_RECRUITMENT_TYPE_MANUAL)
        text = "メンバー募集中(個別承認)";
    else if (recruitmentType == d.DEF_GUILD_RECRUITMENT_TYPE_NO)
        text = "メンバー未募集(個別承認)";
    return framedText(Layout::makeSquarePurpleFrame(size), size, text, NamedColor::DEEPPURPLE);
}

DrumRollMenu* GuildUi::createStancePicker(
    const engine::Size& size, std::uint8_t kind, bool withoutNone, const std::string& shown)
{
    DrumRollData column;
    column.drumId = 1;
    column.size = engine::Size(300, 200);
    column.vecKey = StanceName::getNameData(kind, withoutNone);
    for (std::size_t i = 0; i < column.vecKey.size(); ++i)
        column.list[column.vecKey[i]] = static_cast<std::int32_t>(i);
    column.nowSelect = shown;
    return DrumRollMenu::create(size, column, 16);
}
