/*
 * Builds the popup body in one pass inside init: a frame, then a stack of blocks, then a scroll
 * view around the finished stack. The top block comes first, the skill block follows when there is
 * one, and the rewards fill up rows that are pushed as they become full. Texts and pictures are
 * put into the loaded layouts by tag path. Nothing is rebuilt later, so the guardian passed in
 * must already carry its state after the expedition.
 */
#include "guardian/screens/GuardianTreasureResultLayer.h"

#include "guardian/data/GuardianOperation.h"
#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/screens/GuardianTreasureParts.h"
#include "reward/data/RewardOperation.h"

#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// The picture node may be an ImageView or a plain Sprite, which take a file through different
// calls. A path that leads to no node matches neither cast and changes nothing.
void setImage(engine::Node* root, std::initializer_list<int> tags, const std::string& file)
{
    engine::Node* node = engine::layout::getChildByTagPath(root, tags);
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        image->loadTexture(file);
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setTexture(file);
}

} // namespace

void fillTreasureSkillBlock(engine::Node* group, const GuardianSkillBase* skill)
{
    // init passes the result of a tag lookup straight in, so a null group has to be accepted here.
    if (!group || !skill)
        return;
    setImage(group, { 557, 559 }, skill->getSkillIconName());
    GuardianTreasureParts::setText(group, { 557, 558 }, "【" + skill->getSkillName() + "】");
    GuardianTreasureParts::setText(group, { 557, 561 }, skill->getDetail());
}

GuardianTreasureResultLayer* GuardianTreasureResultLayer::create(const engine::Size& size, UserGuardian* guardian,
    std::uint32_t motivationBefore, const std::vector<RewardModel>& rewards, GuardianSkillBase* skill)
{
    auto* layer = new GuardianTreasureResultLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(size, guardian, motivationBefore, rewards, skill));
}

float GuardianTreasureResultLayer::thumbX(float rowWidth, std::size_t i, float thumbWidth)
{
    // Four equal columns between side margins of 15, with x naming the thumbnail's centre. For a
    // row of 280 and thumbnails of 60 the columns are 62.5 apart and the centres lie at 45, 107.5,
    // 170 and 232.5.
    return (rowWidth - 30) * 0.25f * static_cast<float>(i) + thumbWidth / 2 + 15;
}

bool GuardianTreasureResultLayer::init(const engine::Size& size, UserGuardian* guardian, std::uint32_t motivationBefore,
    const std::vector<RewardModel>& rewards, GuardianSkillBase* skill)
{
    if (!engine::Layer::init() || !guardian)
        return false;
    setName("GuardianTreasureResultLayer");
    // GuardianTreasureScene takes the rewards from a request that it removes soon afterwards; the
    // copy makes the layer independent of it.
    m_rewards = rewards;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(size);
    engine::Scale9Sprite* frame = Layout::makeInLineFrame(size);
    frame->setPosition(size.width / 2, size.height / 2);
    addChild(frame, -1);

    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData { size.width, 0, 10, 10, 0, 0 });
    m_top = engine::layout::createNode(kTopLayout);
    if (!m_top)
        return false;
    GuardianTreasureParts::setText(m_top, { 82, 83 }, guardian->getGuardianName());
    // The earlier condition arrives as a raw motivation value and is first turned into an id; the
    // later one is read from the guardian as an id.
    setImage(m_top, { 77, 81 },
        GuardianOperation::getConditionIconFileName(
            static_cast<std::int8_t>(UserGuardianManager::motivationToId(motivationBefore))));
    setImage(m_top, { 77, 80 },
        GuardianOperation::getConditionIconFileName(static_cast<std::int8_t>(guardian->getMotivationId())));
    stack->nodePush(m_top, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 10, 0, 0 });

    // A skill object with id 0 means that no skill came, so its block is left out.
    if (skill && skill->getSkillId() != 0) {
        m_skillBlock = engine::layout::createNode(kSkillLayout);
        if (!m_skillBlock)
            return false;
        fillTreasureSkillBlock(engine::layout::getChildByTagPath(m_skillBlock, { 556 }), skill);
        stack->nodePush(m_skillBlock, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 5, 0, 0 });
    }

    engine::Node* row = nullptr;
    std::size_t inRow = 0;
    // Pushes the row being filled and starts afresh. With 6 rewards it runs after the fourth and
    // once more after the loop for the remaining two; with 8 the last call finds no row and pushes
    // nothing.
    const auto pushRow = [&] {
        if (row && inRow != 0)
            stack->nodePush(row, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 5, 0, 0 });
        row = nullptr;
        inRow = 0;
    };
    for (const RewardModel& reward : m_rewards) {
        engine::Node* thumb = RewardOperation::getRewardThum(reward, true, true);
        // A reward without a thumbnail does not advance inRow, so it leaves no hole in the row.
        if (!thumb)
            continue;
        if (auto* touch = dynamic_cast<TouchNode*>(thumb->getChildByName(TouchNode::kName)))
            touch->setEffectiveRangeNode(this);
        const engine::Size thumbSize = thumb->getContentSize();
        if (!row) {
            row = engine::Node::create();
            row->setName("rewardRow");
            // The first thumbnail of a row sets the height of that row.
            row->setContentSize(engine::Size(size.width, thumbSize.height));
            m_rows.push_back(row);
        }
        thumb->setPosition(thumbX(size.width, inRow, thumbSize.width), row->getContentSize().height / 2);
        row->addChild(thumb);
        if (++inRow == kPerRow)
            pushRow();
    }
    pushRow();

    // The view is 10 points lower than the frame and centred in it, which leaves 5 points free at
    // the top and at the bottom.
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create(engine::Size(size.width, size.height - 10), stack);
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setBounceable(true);
    scroll->setIgnoreAnchorPointForPosition(false);
    scroll->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scroll->setPosition(size.width / 2, size.height / 2);
    // y grows upwards, so offset 0 would show the end of a long list. With a stack of 500 in a
    // view of 290 the smallest offset is -210, which brings the top block into view.
    scroll->setContentOffset(scroll->minContainerOffset(), false);
    addChild(scroll);
    return true;
}
