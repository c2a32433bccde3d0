/*
 * Lays out the battle's reward boxes and opens them on a timer, each box driving its own
 * animation. The row keeps a map of the boxes that have not yet reported, and the report that
 * empties the map runs the row's end callback. A box hears from its animation through frame
 * labels: one brings out the reward's picture, the later one freezes the motion and reports the
 * end. A reward whose image id is 0 takes a short path both when its box is built and when it is
 * opened.
 */
#include "battle/flow/BattleResultTreasure.h"

#include "reward/data/RewardOperation.h"

#include "core/SoundManager.h"
#include "ui/ActionWrap.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/actions/ActionInterval.h"

#include <string>
#include <utility>

// ---- BattleResultTreasure ----

BattleResultTreasure* BattleResultTreasure::create(const RewardModel& reward, bool bossFlg, float scale)
{
    auto* anim = new BattleResultTreasure();
    return engine::autoreleaseIfInitialised(anim, anim->init(reward, bossFlg, scale));
}

std::pair<std::string, std::string> BattleResultTreasure::getBoxImages(const RewardModel& reward, bool bossFlg)
{
    if (bossFlg)
        return { "Parts/General/TreasureOverBoss.png", "Parts/General/TreasureUnderBoss.png" };
    return RewardOperation::getTreasurePartsSpritePath(reward.reward_rare_id);
}

bool BattleResultTreasure::init(const RewardModel& reward, bool bossFlg, float scale)
{
    if (!AnimBase::init(kFile, scale * engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    m_reward = reward;
    setVisible(true);
    // This return comes before the combo label, the thumbnail and the pictures are set up.
    // playStart tests the same id, so it does not ask for any of them; the two tests must stay
    // alike.
    if (reward.reward_img_id == 0) {
        playMotion("none", true, AnimCallback {});
        return true;
    }
    // playStart plays this combined motion by name and hooks its "sum" and "stop" parts, so those
    // names have to match there.
    setCombolabel("combo_open", { "open", "sum", "stop" });
    // A reward of no known category has no picture: the box opens empty.
    m_thumbnail = RewardOperation::getRewardThum(reward, true, false);
    if (m_thumbnail) {
        const engine::Size size = getAnimNode()->getContentSize();
        // Hidden and at a tenth of its size until the "sum" label, where playStart shows it and
        // starts the pop.
        m_thumbnail->setVisible(false);
        m_thumbnail->setScale(0.1f);
        m_thumbnail->setPosition(size.width / 2, size.height / 2 - 10);
        getAnimNode()->addChild(m_thumbnail);
    }
    const auto [upper, lower] = getBoxImages(reward, bossFlg);
    replaceSprite("Battle/ResultTreasure/ResultTreasure_118x142_2.png", upper, false);
    replaceSprite("Battle/ResultTreasure/ResultTreasure_118x142.png", lower, false);
    playMotion("wait", true, AnimCallback {});
    return true;
}

void BattleResultTreasure::playStart(Callback callback)
{
    // Stored before the image test, because callEnd reads it on the short path too.
    m_endCallback = std::move(callback);
    setVisible(true);
    if (m_reward.reward_img_id == 0) {
        callEnd();
        return;
    }
    SoundManager::getInstance()->playSe(kSound);
    playMotion("combo_open", Once,
        CallbackMap { { "sum", [this](engine::Node*, std::string) {
            if (!m_thumbnail)
                return;
            m_thumbnail->setVisible(true);
            m_thumbnail->runAction(ActionWrap::createPopTreasure(
                m_thumbnail->getContentSize().height / 2, 0.4f, 1.0f, ActionWrap::Callback {}));
        } } },
        CallbackMap { { "stop", [this](engine::Node*, std::string) {
            pauseMotion();
            callEnd();
        } } });
}

void BattleResultTreasure::callEnd()
{
    // Calls a copy, so the running function stays alive even if it replaces or clears
    // m_endCallback.
    if (const Callback callback = m_endCallback)
        callback();
}

// ---- BattleResultTreasureMultiple ----

BattleResultTreasureMultiple* BattleResultTreasureMultiple::create(const std::map<std::uint8_t, RewardModel>& treasure)
{
    auto* node = new BattleResultTreasureMultiple();
    return engine::autoreleaseIfInitialised(node, node->init(treasure));
}

bool BattleResultTreasureMultiple::init(const std::map<std::uint8_t, RewardModel>& treasure)
{
    if (!Node::init())
        return false;
    float width = 0;
    // The map runs in ascending slot order, and a box's index is its place in the row: slots 1 and
    // 3 become indexes 0 and 1. Two boxes 100 wide are centred at x 50 and 150, in a row 200 wide.
    for (const auto& [slot, reward] : treasure) {
        BattleResultTreasure* box = BattleResultTreasure::create(reward, false, kBoxScale);
        if (!box)
            return false;
        const float boxWidth = box->getContentSize().width;
        box->setPosition(width + boxWidth / 2, 25);
        addChild(box);
        m_boxes.push_back(box);
        width += boxWidth;
    }
    setContentSize({ width, 50 });
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void BattleResultTreasureMultiple::playStart()
{
    // Every box is entered before the first opens. A box without an image reports at once, and
    // with a map filled step by step it would look like the last one.
    m_opening.clear();
    for (std::size_t index = 0; index < m_boxes.size(); ++index)
        m_opening[index] = m_boxes[index];
    for (std::size_t index = 0; index < m_boxes.size(); ++index) {
        // One key per box keeps the timers apart; index 0 opens after 0 s, index 2 after 0.5 s.
        const std::string key = "play" + std::to_string(index);
        scheduleOnce([this, index](float) {
            m_boxes[index]->playStart([this, index] {
                // A box that reports twice erases nothing the second time, so it cannot end the
                // row again.
                if (m_opening.erase(index) == 0 || !m_opening.empty())
                    return;
                if (const Callback callback = m_endCallback)
                    callback();
            });
        }, kInterval * static_cast<float>(index), key);
    }
}
