/*
 * Each chest is an animation moved from section to section by onSectionEnd: "wait" repeats until
 * playOpen, then come "open", "sum" and "stop". A chest without a reward picture plays "none" and
 * is paused at its end. One number serves as chest index, animation id, child tag and reward
 * index, so m_chests and m_rewards must stay in step. m_opening counts the chests still on their
 * way, and the one that brings it to 0 triggers the closing notice.
 */
#include "guardian_battle/staging/GuardianBattleResultTreasure.h"

#include "reward/data/RewardOperation.h"

#include "ui/ActionWrap.h"
#include "ui/AnimBase.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace {

// Names of the two parts inside the chest animation that replaceSprite exchanges for the rarity's
// pictures.
constexpr const char* kUpperSprite = "Battle/ResultTreasure/ResultTreasure_118x142_2.png";
constexpr const char* kLowerSprite = "Battle/ResultTreasure/ResultTreasure_118x142.png";

} // namespace

GuardianBattleResultTreasure* GuardianBattleResultTreasure::create(const std::vector<RewardModel>& rewards)
{
    auto* node = new GuardianBattleResultTreasure();
    return engine::autoreleaseIfInitialised(node, node->init(rewards));
}

bool GuardianBattleResultTreasure::openable(std::size_t chest) const
{
    // Fewer rewards than chests are fine: with three rewards the chests 3 to 7 fail the first test
    // and stay closed. The range test has to come first, as it guards the access after it.
    return chest < m_rewards.size() && m_rewards[chest].reward_img_id != 0;
}

bool GuardianBattleResultTreasure::init(const std::vector<RewardModel>& rewards)
{
    if (!Node::init())
        return false;
    // A copy is kept because playOpen asks openable again long after the caller's list may be
    // gone.
    m_rewards = rewards;
    setContentSize(engine::Size(kCell * 4, kCell * 2));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const float scale = kScale * engine::Director::getInstance()->getContentScaleFactor();
    for (int id = 0; id < kChests; ++id) {
        AnimBase* chest = AnimBase::create(kFile, scale, id, nullptr);
        // One chest that cannot be loaded fails the whole node, so a finished node holds all
        // kChests of them.
        if (!chest)
            return false;
        // Ids run left to right from the upper row, each chest at the centre of its cell: id 5 is
        // column 1, row 1, at x = 32.5 + 65 = 97.5 and y = 130 - 65 - 32.5 = 32.5.
        const int column = id % 4;
        const int row = id / 4;
        chest->setPosition(kCell / 2 + kCell * column, kCell * 2 - kCell * row - kCell / 2);
        addChild(chest, 0, id);
        m_chests.push_back(chest);
        const auto index = static_cast<std::size_t>(id);
        if (!openable(index)) {
            chest->playMotion("none", false, AnimBase::AnimCallback {},
                [this, index](engine::Node*, const std::string& section) { onSectionEnd(index, section); });
            continue;
        }
        replaceSprite(chest, m_rewards[index]);
        if (engine::Node* thumb = RewardOperation::getRewardThum(m_rewards[index], true, true)) {
            // The reward waits hidden and small inside its chest until "open" has ended; kThumbTag
            // is how onSectionEnd finds it again.
            thumb->setVisible(false);
            thumb->setScale(0.1f);
            thumb->setPosition(chest->getContentSize().width / 2, chest->getContentSize().height / 2);
            chest->addChild(thumb, 1, kThumbTag);
        }
        chest->playMotion("wait", true, AnimBase::AnimCallback {});
    }
    return true;
}

void GuardianBattleResultTreasure::replaceSprite(AnimBase* chest, const RewardModel& reward)
{
    if (!chest)
        return;
    const auto [upper, lower] = RewardOperation::getTreasurePartsSpritePath(static_cast<std::uint8_t>(reward.reward_rare_id));
    if (!upper.empty())
        chest->replaceSprite(kUpperSprite, upper, false);
    if (!lower.empty())
        chest->replaceSprite(kLowerSprite, lower, false);
}

void GuardianBattleResultTreasure::playOpen()
{
    // Counted anew on each call and only for chests that really open; a closed chest would never
    // report back and would hold up the end.
    m_opening = 0;
    for (std::size_t index = 0; index < m_chests.size(); ++index) {
        if (!openable(index))
            continue;
        m_chests[index]->playMotion("open", false, AnimBase::AnimCallback {},
            [this, index](engine::Node*, const std::string& section) { onSectionEnd(index, section); });
        ++m_opening;
    }
}

void GuardianBattleResultTreasure::onSectionEnd(std::size_t index, const std::string& section)
{
    AnimBase* chest = m_chests[index];
    if (section == "none") {
        // Holds the closed chest where "none" ended.
        chest->pauseMotion();
    } else if (section == "open") {
        // Passes the same handler on, so the end of "sum" comes back to this method. The reward
        // pops up while "sum" plays; a chest without a thumbnail still goes on and is counted.
        chest->playMotion("sum", false, AnimBase::AnimCallback {},
            [this, index](engine::Node*, const std::string& ended) { onSectionEnd(index, ended); });
        if (engine::Node* thumb = chest->getChildByTag(kThumbTag)) {
            thumb->setVisible(true);
            thumb->runAction(ActionWrap::createPopTreasure(thumb->getContentSize().height / 2, 0.4f, 1.0f, ActionWrap::Callback {}));
        }
    } else if (section == "sum") {
        // Repeats without a section handler, which ends this chest's chain.
        chest->playMotion("stop", true, AnimBase::AnimCallback {});
        // The test for more than 0 keeps the unsigned count from wrapping below zero. Three chests
        // count 3, 2, 1, 0, and only the last step starts the delay.
        if (m_opening > 0 && --m_opening == 0) {
            runAction(engine::Sequence::create(
                engine::DelayTime::create(kEndDelay), engine::CallFunc::create([this] { emitListener(kEnd); })));
        }
    }
}
