/*
 * Builds the grid of animated boxes and drives each one through its sections. The slot index ties
 * the parts together: it selects the reward, tags the box as a child and is the id the animation
 * reports back, so onAnimSectionEnd finds its box from the id alone. init leaves filled boxes
 * looping in "wait"; playAnim starts "open", and each section end then leads on through "sum" to
 * "stop". m_opening counts the boxes still under way, and the one that brings it to zero schedules
 * the finish callback.
 */
#include "reward/screens/RewardAnim.h"

#include "reward/data/RewardOperation.h"

#include "core/SoundManager.h"
#include "ui/ActionWrap.h"
#include "ui/AnimBase.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>

RewardAnim* RewardAnim::create(
    std::uint8_t columns, std::uint8_t rows, const std::vector<RewardModel>& rewards, FinishCallback finish)
{
    auto* node = new RewardAnim();
    return engine::autoreleaseIfInitialised(node, node->init(columns, rows, rewards, std::move(finish)));
}

// The range check comes first because the grid may have more slots than there are rewards.
bool RewardAnim::holdsReward(std::size_t slot) const
{
    return slot < m_rewards.size() && m_rewards[slot].reward_img_id != 0;
}

bool RewardAnim::init(
    std::uint8_t columns, std::uint8_t rows, const std::vector<RewardModel>& rewards, FinishCallback finish)
{
    if (!Node::init())
        return false;
    m_columns = columns;
    m_rows = rows;
    m_rewards = rewards;
    m_finish = std::move(finish);
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    float boxWidth = 0;
    float boxHeight = 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Slots run row by row: with 3 columns, row 1 and column 1 give slot 4.
            const int slot = j + i * columns;
            AnimBase* box = AnimBase::create(kFile, kBoxScale * contentScale, slot, this);
            if (!box)
                return false;
            const float w = box->getContentSize().width;
            const float h = box->getContentSize().height;
            boxWidth = w;
            boxHeight = std::max(boxHeight, h);
            box->setPosition(w / 2 + w * static_cast<float>(j), h / 2 - kRowStep * h * static_cast<float>(i));
            addChild(box, 0, slot);
            anim::AnimNode* node = box->getAnimNode();
            if (!holdsReward(static_cast<std::size_t>(slot))) {
                node->playSection("none", false);
                continue;
            }
            const RewardModel& reward = m_rewards[static_cast<std::size_t>(slot)];
            const auto [lid, body] = RewardOperation::getTreasurePartsSpritePath(reward.reward_rare_id);
            const auto replace = [box](const char* sprite, const std::string& image) {
                if (image.empty())
                    box->resumeSprite(sprite);
                else
                    box->replaceSprite(sprite, image, false);
            };
            replace(kLidSprite, lid);
            replace(kBoxSprite, body);
            // Inside the runtime node, so it scales and moves with the box.
            if (engine::Node* thumbnail = RewardOperation::getRewardThum(reward, true, false)) {
                const engine::Size inner = node->getContentSize();
                // Stays hidden at a tenth of its size until "open" ends, when onAnimSectionEnd
                // shows it and runs the pop action.
                thumbnail->setVisible(false);
                thumbnail->setScale(0.1f);
                thumbnail->setPosition(inner.width / 2, inner.height / 2 - 10);
                // This tag is looked up inside the runtime node, so it does not clash with the box
                // of slot 1, which carries the same number as a child of the grid.
                node->addChild(thumbnail, 1, kThumbnailTag);
            }
            node->playSection("wait", true);
        }
    }
    // The rows overlap by the step; the height is that of the rows' span.
    const float height = rows == 0 ? 0 : boxHeight + kRowStep * boxHeight * static_cast<float>(rows - 1);
    // For example, two rows of boxes 100 high give 100 + 71 = 171.
    setContentSize({ static_cast<float>(columns) * boxWidth, height });
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Without rewards playAnim opens nothing, so no section end would ever lead to the callback;
    // it is scheduled here instead.
    if (m_rewards.empty())
        finishLater();
    return true;
}

AnimBase* RewardAnim::getBox(int slot) const { return dynamic_cast<AnimBase*>(getChildByTag(slot)); }

engine::Node* RewardAnim::getThumbnail(int slot) const
{
    AnimBase* box = getBox(slot);
    return box && box->getAnimNode() ? box->getAnimNode()->getChildByTag(kThumbnailTag) : nullptr;
}

void RewardAnim::playAnim()
{
    // Counted afresh on each call. A reward past the grid has no box and must stay uncounted,
    // since no section end would take it off again.
    m_opening = 0;
    for (std::size_t slot = 0; slot < m_rewards.size(); ++slot) {
        AnimBase* box = holdsReward(slot) ? getBox(static_cast<int>(slot)) : nullptr;
        if (!box)
            continue;
        box->getAnimNode()->playSection("open", false);
        SoundManager::getInstance()->playSe(kOpenSound);
        ++m_opening;
    }
}

void RewardAnim::onAnimSectionEnd(int id, const std::string& label)
{
    AnimBase* box = getBox(id);
    if (!box)
        return;
    anim::AnimNode* node = box->getAnimNode();
    if (label == "open") {
        node->playSection("sum", false);
        if (engine::Node* thumbnail = getThumbnail(id)) {
            thumbnail->setVisible(true);
            thumbnail->runAction(
                ActionWrap::createPopTreasure(thumbnail->getContentSize().height / 2, 0.4f, 1.0f, ActionWrap::Callback {}));
        }
    } else if (label == "sum") {
        node->playSection("stop", true);
        // The test for zero comes before the decrement, so the unsigned counter cannot wrap round
        // to 255.
        if (m_opening > 0 && --m_opening == 0)
            finishLater();
    } else if (label == "none") {
        node->pauseAnimation();
    }
}

void RewardAnim::finishLater()
{
    // The callback is copied to a local first, so the function being run stays alive even if it
    // leads to this node's destruction.
    scheduleOnce([this](float) {
        if (const FinishCallback finish = m_finish)
            finish(this);
    }, kFinishDelay, "reward_anim_finish");
}
