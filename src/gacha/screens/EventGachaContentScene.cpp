/*
 * Fills the rate screen with a box gacha's remaining counts in place of draw rates. create admits
 * only EventGachaData, and the overrides rely on that when they cast the record back. Rows come in
 * two forms: icon rows for the ordinary categories and thumbnail rows for the event category, both
 * greyed when nothing of the reward is left.
 */
#include "gacha/screens/EventGachaContentScene.h"

#include "gacha/data/GachaData.h"
#include "gacha/screens/GachaScreenParts.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

void greyOut(engine::Label* label) { label->setTextColor(engine::Color4B(engine::Color3B::GRAY, 255)); }

} // namespace

MyScene* EventGachaContentScene::scene(GachaData* gacha) { return GachaContentsParts::inScene(create(gacha), "EventGachaContentScene"); }

EventGachaContentScene* EventGachaContentScene::create(GachaData* gacha)
{
    // The cast gives null for a null record as well as for another kind of gacha, so both are
    // refused. The static_casts below are valid only because of this check.
    if (!dynamic_cast<EventGachaData*>(gacha))
        return nullptr;
    auto* layer = new EventGachaContentScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(gacha));
}

std::vector<GachaRareRateData> EventGachaContentScene::makeRareRateList()
{
    auto* box = static_cast<EventGachaData*>(getGachaData());
    return GachaRareRate::makeBoxRareRateList(box->getGachaList(), box->getUserGachaList());
}

GachaRewardCategory EventGachaContentScene::checkCategory(const GachaRewardModel& reward)
{
    return GachaContentsRows::boxCategory(reward);
}

GachaPercentageScene::Cells EventGachaContentScene::makeItemCellData(
    int firstIndex, std::int8_t rarity, const GachaContentsRows::ByRarity& rewards)
{
    // A rarity with no rewards in the box gets no cells.
    const auto found = rewards.find(rarity);
    return found == rewards.end() ? Cells {} : makeRowPerRewardCells(firstIndex, found->second);
}

std::string EventGachaContentScene::getRareRateTitle()
{
    return GachaRareRate::boxRareRateTitle(static_cast<EventGachaData*>(getGachaData())->getBoxNum());
}

std::string EventGachaContentScene::getSceneTitle() { return kTitle; }

engine::Node* EventGachaContentScene::makeViewItemContents(int index)
{
    // An index without a reward gets an empty node, not null.
    const auto found = getCellRewardMap().find(index);
    if (found == getCellRewardMap().end())
        return engine::Node::create();
    const GachaRewardModel& reward = found->second;
    if (getSelectCategory() == Category::Event)
        return makeEventRow(reward);
    // makeIconRow hands its two labels back through these pointers, so that they can be greyed
    // afterwards.
    engine::Label* name = nullptr;
    engine::Label* count = nullptr;
    engine::Node* row = makeIconRow(reward, GachaContentsRows::kindIconPath(reward, false, true), 9,
        GachaContentsRows::boxCountText(reward), 260, &name, &count);
    if (reward.gacha_rest_num == 0) {
        greyOut(name);
        greyOut(count);
    }
    return row;
}

engine::Node* EventGachaContentScene::makeEventRow(const GachaRewardModel& reward)
{
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(engine::Size(275, 70));
    const Define d = DefineUtil::getDefine();
    // Without a thumbnail the row is still built; the texts have fixed positions and do not move.
    if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
        thumb->setName("reward_thum");
        // Leaves 3 points at the left edge: a thumbnail 60 wide is centred at x 33. 35 is half the
        // base's height of 70.
        thumb->setPosition(3 + thumb->getContentSize().width * 0.5f, 35);
        base->addChild(thumb);
        if (reward.reward_id == d.DEF_REWARD_KIND_EQUIPMENT || reward.reward_id == d.DEF_REWARD_KIND_GUARDIAN) {
            // The tap handler gets copies of the values, as it runs long after this call, when the
            // reference to the reward may no longer hold.
            const std::uint8_t id = reward.reward_id;
            const std::uint32_t uId = reward.reward_u_id;
            const auto level = static_cast<std::uint16_t>(reward.reward_lv);
            TouchNode* touch = TouchNode::addTouchNode(
                thumb, [id, uId, level](engine::Ref*) { RewardOperation::openDetail(id, uId, level); }, nullptr,
                nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
            // Ties the thumbnail's touches to the table's area, since scrolling can carry a row
            // partly outside it.
            touch->setTouchArea(getTableArea());
            touch->setTouchAreaFlg(true);
        }
    }
    const float height = base->getContentSize().height;
    engine::Label* name = engine::Label::createWithTTF(GachaContentsRows::nameText(reward), GachaScreenParts::kFont, 12);
    name->setName("reward_name");
    name->setAnchorPoint(engine::Vec2(0, 0.75f));
    name->setPosition(85, height / 2);
    base->addChild(name);
    engine::Label* count
        = engine::Label::createWithTTF(GachaContentsRows::boxCountText(reward), GachaScreenParts::kFont, 12);
    count->setName("reward_value");
    // Anchored at its right edge, so counts of different lengths all end at x 260, while the names
    // start at x 85.
    count->setAnchorPoint(engine::Vec2(1, 0.75f));
    count->setPosition(260, height / 2);
    base->addChild(count);
    if (reward.gacha_rest_num == 0) {
        greyOut(name);
        greyOut(count);
    }
    // The row is 4 points higher than its base, which sits in the middle: 2 points stay free above
    // and below, so a base of 70 makes a row of 74.
    const engine::Size size = base->getContentSize() + engine::Size(0, 4);
    engine::Node* row = engine::Node::create();
    row->setContentSize(size);
    base->setPosition(size.width / 2, size.height / 2);
    row->addChild(base);
    return row;
}
