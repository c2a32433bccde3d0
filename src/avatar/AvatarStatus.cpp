#include "avatar/AvatarStatus.h"

#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Layer.h"

namespace {

constexpr float kWidth = 100;
constexpr float kLine = 14;

engine::Node* makePlate(const std::string& name, const std::string& second, bool own)
{
    engine::Node* plate = engine::Node::create();
    plate->setContentSize({ kWidth, kLine * 2 });
    plate->setAnchorPoint({ 0.5f, 1.0f });
    // The own plate is warm, the others' cool, so the player finds themself.
    engine::LayerColor* frame = engine::LayerColor::create(
        own ? engine::Color4B(200, 120, 40, 160) : engine::Color4B(40, 80, 160, 160), kWidth, kLine);
    frame->setPosition(0, kLine);
    plate->addChild(frame, 0, AvatarStatus::kFrameTag);
    engine::Label* label = Layout::createDefaultLabel(name, 10);
    label->setPosition(kWidth / 2, kLine * 1.5f);
    plate->addChild(label, 1, AvatarStatus::kNameTag);
    engine::Label* line = Layout::createDefaultLabel(second, 9);
    line->setPosition(kWidth / 2, kLine * 0.5f);
    plate->addChild(line, 1, AvatarStatus::kSecondLineTag);
    return plate;
}

std::string rankLine(std::uint16_t rank, std::uint32_t totalPoint)
{
    return "Rank " + std::to_string(rank) + "  " + std::to_string(totalPoint);
}

} // namespace

engine::Node* AvatarStatus::makeRankTotalOwn(const std::string& name, const std::string& guildName)
{
    return makePlate(name, guildName, true);
}

engine::Node* AvatarStatus::makeRankTotalOther(const std::string& name, const std::string& guildName)
{
    return makePlate(name, guildName, false);
}

engine::Node* AvatarStatus::makeRankTotalOwn(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint)
{
    return makePlate(name, rankLine(rank, totalPoint), true);
}

engine::Node* AvatarStatus::makeRankTotalOther(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint)
{
    return makePlate(name, rankLine(rank, totalPoint), false);
}
