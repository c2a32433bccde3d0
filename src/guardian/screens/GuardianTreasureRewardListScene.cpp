/*
 * Shows the stored offer of the day as one of two lists, chosen by tab. init places the header,
 * plate and footer, loads the offer, works out the room left for the list and ends by selecting
 * the skill tab. selectTab builds a new list on each call and puts it in place of the old one,
 * found by name. makeStack produces the rows and wrapList makes them scrollable as the single cell
 * of a table. The offer, the list size, the footer's top and the tab bar must all be set before
 * the first selectTab.
 */
#include "guardian/screens/GuardianTreasureRewardListScene.h"

#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/GuardianTreasureToday.h"
#include "guardian/screens/GuardianTreasureParts.h"
#include "reward/data/RewardOperation.h"

#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/SelectTabLayer.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// Puts a line break between the lines but none at the end: "a" and "b" become "a\nb", and no lines
// at all give an empty text.
std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

} // namespace

MyScene* GuardianTreasureRewardListScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    GuardianTreasureRewardListScene* layer = create();
    // The caller in GuardianTreasureParts ignores a null scene, so a missing offer makes the
    // button do nothing instead of opening an empty list.
    if (!scene || !layer)
        return nullptr;
    scene->setName("GuardianTreasureRewardListScene");
    scene->addChild(layer);
    return scene;
}

GuardianTreasureRewardListScene* GuardianTreasureRewardListScene::create()
{
    auto* layer = new GuardianTreasureRewardListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianTreasureRewardListScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianTreasureRewardListScene");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = getContentSize();

    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    m_header = HeaderEx::create("報酬一覧", [] { engine::Director::getInstance()->popScene(); });
    // Stays 0 without a header, and the plate, the list and the tabs then move up into its room.
    float headerHeight = 0;
    if (m_header) {
        headerHeight = m_header->getContentSize().height;
        m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
        addChild(m_header, 2);
    }
    engine::Scale9Sprite* plate = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 20));
    plate->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The plate is tucked 2 points under the header, which has the higher z.
    plate->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight + 2);
    addChild(plate, 1);
    const float plateHeight = plate->getContentSize().height;
    if (engine::Label* note = engine::Label::createWithTTF("技とたましい以外の報酬も手に入ります", kFont, 10)) {
        note->setTextColor(engine::Color4B(255, 0, 255, 255));
        note->setAnchorPoint(engine::Vec2(0, 0.7f));
        note->setPosition(5, plateHeight / 2);
        plate->addChild(note);
    }
    float footerHeight = 0;
    if (Footer* footer = Footer::create()) {
        footerHeight = footer->getContentSize().height;
        footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
        addChild(footer, 2);
    }
    // The list stands on this line whichever tab is chosen.
    m_footerTop = origin.y + footerHeight;

    m_today = GuardianTreasureToday::createWidthFileData();
    if (!m_today)
        return false;
    // As a child of the layer the offer lives as long as the screen does; makeStack reads it again
    // at every change of tab.
    addChild(m_today);
    // The last 50 points are kept for the tab bar. With a height of 568, a header of 44, a plate
    // of 20 and a footer of 50, the list gets 404. The lower bound of 0 keeps a very small screen
    // from giving a negative height.
    m_listSize = engine::Size(size.width, std::max(0.0f, size.height - headerHeight - plateHeight - footerHeight - 50));

    // The tapped tab arrives as a plain Ref, and its tag is taken as the tab id.
    const auto onTab = [this](engine::Ref* tab) {
        if (auto* node = dynamic_cast<engine::Node*>(tab))
            selectTab(node->getTag());
    };
    m_tabs = SelectTabLayer::create({ { kSkillTab, SelectTabLayer::kStateSelectable, "技", onTab, nullptr },
        { kSoulTab, SelectTabLayer::kStateSelectable, "たましい", onTab, nullptr } });
    if (!m_tabs)
        return false;
    // The header is centred on the visible area, so its x less half the width is the left edge,
    // the same value as origin.x in the case without a header.
    m_tabs->setPosition(m_header ? m_header->getPositionX() - visible.width / 2 : origin.x,
        size.height - headerHeight - plateHeight - 30);
    addChild(m_tabs, 1);
    // Comes last because it uses the tab bar, the offer, the list size and the footer's top set
    // above.
    selectTab(kSkillTab);
    return true;
}

void GuardianTreasureRewardListScene::selectTab(std::int32_t tab)
{
    // A tag that is neither tab leaves the present list and the highlighting as they are.
    if (tab != kSkillTab && tab != kSoulTab)
        return;
    m_tabs->setSelectTab(static_cast<std::uint32_t>(tab));
    // The new list is made before the old one is removed, so m_content already points at the new
    // stack when the old stack goes away with its table.
    MyTableViewLayer* list = tab == kSkillTab ? makeSkillList(m_listSize) : makeMaterialList(m_listSize);
    removeChildByName(kContentsName);
    if (list) {
        list->setIgnoreAnchorPointForPosition(false);
        list->setAnchorPoint(engine::Vec2(0.5f, 0));
        list->setPosition(getContentSize().width / 2, m_footerTop);
        list->setName(kContentsName);
        addChild(list);
    }
    std::vector<SelectTabLayer::StateData> states;
    // Disabled tabs are left out of the new states and so are not made selectable by a change of
    // tab. Choosing tab 2 with both enabled gives selectable for 1 and selected for 2.
    for (const SelectTabLayer::TabData& data : m_tabs->getTabs()) {
        if (data.id == tab)
            states.push_back({ data.id, SelectTabLayer::kStateSelected });
        else if (data.state != SelectTabLayer::kStateDisabled)
            states.push_back({ data.id, SelectTabLayer::kStateSelectable });
    }
    m_tabs->setState(states);
    m_tabs->update();
}

MyTableViewLayer* GuardianTreasureRewardListScene::makeSkillList(const engine::Size& size)
{
    return wrapList(makeStack(true), size);
}

MyTableViewLayer* GuardianTreasureRewardListScene::makeMaterialList(const engine::Size& size)
{
    return wrapList(makeStack(false), size);
}

engine::Node* GuardianTreasureRewardListScene::makeStack(bool skills)
{
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData { getContentSize().width, 0, 20, 20, 0, 0 });
    const FlexibleLayerChildData spaced { FlexibleLayerChildData::kVerticalCenter, 0, 25, 0, 0 };
    if (skills) {
        GuardianTreasureToday::SkillList list = m_today->getRewardSkill();
        std::stable_sort(
            list.begin(), list.end(), [](const auto& a, const auto& b) { return a->getSkillId() < b->getSkillId(); });
        for (const auto& skill : list) {
            engine::Node* row = engine::layout::createNode(kSkillRow);
            if (!row || !skill)
                continue;
            row->setName("skillRow");
            if (auto* icon = engine::layout::childAs<engine::ui::ImageView>(row, { 270, 540, 542 }))
                icon->loadTexture(skill->getSkillIconName());
            GuardianTreasureParts::setText(row, { 270, 541 }, "【" + skill->getSkillName() + "】");
            GuardianTreasureParts::setText(row, { 270, 544 }, skill->getDetail());
            stack->nodePush(row, spaced);
        }
    } else {
        // A copy is sorted, so the offer keeps its own order. The sort is stable: items with the
        // same reward id stay in the order in which they were offered.
        std::vector<RewardModel> items = m_today->getRewardItem();
        std::stable_sort(items.begin(), items.end(),
            [](const RewardModel& a, const RewardModel& b) { return a.reward_u_id < b.reward_u_id; });
        const Define d = DefineUtil::getDefine();
        for (const RewardModel& item : items) {
            // Only soul items get a row; the note on the plate tells the player that other rewards
            // exist too.
            if (item.reward_id != d.DEF_REWARD_KIND_ITEM || item.reward_kind != d.DEF_ITEM_KIND_SOUL)
                continue;
            engine::Node* row = engine::layout::createNode(kItemRow);
            engine::Node* group = row ? engine::layout::getChildByTagPath(row, { 270 }) : nullptr;
            // Without the group node there is nothing to fill, so the row is dropped and the list
            // goes on with the next item.
            if (!group)
                continue;
            row->setName("soulRow");
            if (engine::Node* place = group->getChildByTag(528)) {
                // A soul without a thumbnail still gets its row, with name and detail.
                if (engine::Node* thumb = RewardOperation::getRewardThum(item, true, false)) {
                    thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
                    place->addChild(thumb);
                }
            }
            GuardianTreasureParts::setText(group, { 531, 532 }, item.reward_name);
            if (engine::Label* detail = engine::Label::createWithTTF(item.reward_detail, kFont, 11)) {
                detail->setName("detail");
                // The width is fixed at 205 and the height left open, so a long detail wraps.
                // Breaking without spaces is needed because Japanese text has none to break at.
                detail->setDimensions(205, 0);
                detail->setLineHeight(28);
                detail->setLineBreakWithoutSpace(true);
                // Anchored at its top left, the text grows downwards from the marker node as lines
                // are added. Without a marker it starts at (0, 6) of the group.
                detail->setAnchorPoint(engine::Vec2(0, 1));
                const engine::Node* mark = group->getChildByTag(516);
                const engine::Vec2 at = mark ? mark->getPosition() : engine::Vec2();
                detail->setPosition(at.x, at.y + 6);
                group->addChild(detail);
            }
            stack->nodePush(row, spaced);
        }
    }
    // Stands after the branch, so both tabs end with the caution box.
    if (UiCaution* caution
        = UiCaution::create(m_today->getCautionTitle(), joinLines(m_today->getCautionMsgVec()), 290, 12, 20)) {
        caution->setName("caution");
        stack->nodePush(caution, spaced);
    }
    return stack;
}

MyTableViewLayer* GuardianTreasureRewardListScene::wrapList(engine::Node* stack, const engine::Size& size)
{
    m_content = stack;
    // The cell takes the size of the finished stack, so all rows must have been pushed before this
    // call.
    const engine::Size cell = stack->getContentSize();
    // The table may build its one cell again; the list moves to the new cell.
    engine::RefPtr<engine::Node> held { stack };
    return MyTableViewLayer::create(size, { { cell, [held](int) {
                                                 held->removeFromParent();
                                                 return held.get();
                                             } } });
}
