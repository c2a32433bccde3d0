/*
 * Lists the bonus of each first meeting as a row, then shows their sum as one reward icon and a
 * note below the rows. The frame height is fixed from the number of entries before any row is
 * drawn, while the rows are spaced by the measured height of their labels, so font or line height
 * changes must be checked against getPopupSizeHeight.
 */
#include "battle/flow/BattleResultFaceMatchingPopup.h"

#include "reward/data/RewardOperation.h"

#include "data/Define.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"

#include <string>

MyScene* BattleResultFaceMatchingPopup::scene(const Rewards& rewards, std::uint8_t rewardImage)
{
    return pushScene(create(rewards, rewardImage));
}

BattleResultFaceMatchingPopup* BattleResultFaceMatchingPopup::create(const Rewards& rewards, std::uint8_t rewardImage)
{
    auto* popup = new BattleResultFaceMatchingPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(rewards, rewardImage));
}

std::string BattleResultFaceMatchingPopup::amountText(std::uint16_t points)
{
    // 5 gives two spaces and then the digit, 12 gives none.
    return (points <= 9 ? "：  " : "：") + std::to_string(points) + "ルモストーン";
}

std::uint16_t BattleResultFaceMatchingPopup::total(const Rewards& rewards)
{
    // The sum is kept in 16 bits and wraps at 65536: 40000 + 30000 is stored as 4464.
    std::uint16_t sum = 0;
    for (const auto& [key, reward] : rewards)
        sum = static_cast<std::uint16_t>(sum + reward.add_point);
    return sum;
}

bool BattleResultFaceMatchingPopup::init(const Rewards& rewards, std::uint8_t rewardImage)
{
    if (!initFrame({ 300, getPopupSizeHeight(rewards) }, " 初顔合わせボーナス "))
        return false;
    engine::Node* node = base();
    const engine::Size size = baseSize();
    float y = size.height - 140;
    // Holds the row drawn last, not the next free one. Starting it at the first row's height gives
    // the note a position even when there are no rewards.
    float lastY = y;
    for (const auto& [key, reward] : rewards) {
        engine::Label* amount = makeLabel(amountText(reward.add_point), 12, NamedColor::WHITE);
        amount->setLineHeight(amount->getLineHeight() * 0.6f);
        amount->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        // Both labels of a row meet at this x: the amount grows to the right of it, the person
        // count to the left.
        amount->setPosition(size.width / 2 - 30, y);
        node->addChild(amount);
        engine::Label* person = makeLabel(std::to_string(reward.matching_cnt) + "人目", 12, NamedColor::YELLOW);
        person->setLineHeight(person->getLineHeight() * 0.6f);
        person->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        person->setPosition(size.width / 2 - 30, y);
        node->addChild(person);
        lastY = y;
        y -= amount->getContentSize().height;
    }
    RewardModel stones;
    stones.reward_kind = DefineUtil::getDefine().DEF_REWARD_KIND_REAL_MONEY;
    stones.reward_img_id = rewardImage;
    stones.reward_num = total(rewards);
    if (engine::Node* icon = RewardOperation::getRewardThum(stones, true, false)) {
        // Adding half the icon's height keeps its lower edge at 121 below the top, whatever the
        // picture's size.
        icon->setPosition(size.width / 2, size.height - 121 + icon->getContentSize().height / 2);
        node->addChild(icon);
    }
    engine::Label* note = makeLabel("プレゼントBOXに送りました", 12, NamedColor::WHITE);
    const engine::Node* next = getFrame()->getYesButton();
    const float nextTop = next ? next->getPositionY() + next->getContentSize().height / 2 + 6 : 56;
    // Centres the note between the button and the last row: with no button and lastY at 100, (56 +
    // 100 + 6) / 2 = 81.
    note->setPosition(size.width / 2, (nextTop + lastY + 6) / 2);
    node->addChild(note);
    return true;
}
