/*
 * Builds the rate screen in two stages: init lays the frame and starts the contents load, and
 * onLoadInit fills the screen once the load calls back. onLoadInit stacks its blocks downwards
 * with m_layoutY, sorts the rewards by category and rarity, and ends in tabReset, which a tab tap
 * also calls. tabReset marks the tab and has remake replace the whole table. A reward cell is
 * given just its index and finds its reward in m_cellRewardMap or m_cellPairMap, so the keys of
 * both maps must equal cell positions in the current table.
 */
#include "gacha/screens/GachaPercentageScene.h"

#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaData.h"
#include "gacha/screens/GachaContentsParts.h"

#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/Thum.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <functional>
#include <utility>

// Marks a raised rarity rate and a reward whose gacha_change_add is above 0; the rest of the rate
// block's lines use kTextColor.
const engine::Color3B GachaPercentageScene::kHighlightColor(46, 255, 227);
const engine::Color3B GachaPercentageScene::kTextColor(255, 255, 0);
const engine::Color4B GachaPercentageScene::kOutlineColor(90, 71, 57, 255);

namespace {

constexpr float kRowWidth = 275;
// Leaves 10 on either side of a 275-wide box: the caution box starts at x 10 and ends at 285 of
// 295.
constexpr float kCellWidth = 295;
const engine::Color4B kFrameBackColor(114, 93, 76, 255);

engine::Director* director() { return engine::Director::getInstance(); }

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour = engine::Color3B::WHITE)
{
    return GachaContentsParts::makeLabel(text, size, colour);
}

engine::Node* sizedNode(const engine::Size& size) { return GachaContentsParts::makeSizedNode(size.width, size.height); }

} // namespace

MyScene* GachaPercentageScene::scene(GachaData* gacha) { return GachaContentsParts::inScene(create(gacha), "GachaPercentageScene"); }

GachaPercentageScene* GachaPercentageScene::create(GachaData* gacha)
{
    auto* layer = new GachaPercentageScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(gacha));
}

bool GachaPercentageScene::init(GachaData* gacha)
{
    // A null gacha must fail here, since the steps below use it without another check.
    if (!gacha || !engine::Layer::init())
        return false;
    m_gachaData = gacha;
    const GachaContentsParts::Frame frame = GachaContentsParts::addFrame(this, getSceneTitle());
    // Header and footer are stored before loadContents starts, because onLoadInit measures both,
    // however soon the callback runs.
    m_header = frame.header;
    m_footer = frame.footer;
    GachaContentsParts::loadContents(this, gacha, gacha->getKind(), [this] { onLoadInit(); });
    return true;
}

void GachaPercentageScene::onLoadInit()
{
    const engine::Size visible = getContentSize();
    // The cursor is the top edge for the next block, measured from the bottom of the screen.
    // Blocks hang from it by a top-centre anchor and then lower it. A 568-high screen with a
    // 60-high header starts it at 503.
    m_layoutY = visible.height - m_header->getContentSize().height - 5;

    m_rareRateList = makeRareRateList();
    m_selectCategory = Category::None;
    m_categoryRewardMap.clear();
    // checkCategory is virtual, so a subclass decides here under which tab a reward is filed.
    const GachaContentsRows::Sorted sorted = GachaContentsRows::sort(
        m_gachaData->getGachaList(), [this](const GachaRewardModel& reward) { return checkCategory(reward); });
    m_categoryRewardMap = sorted.rewards;
    // The tabs move it to the leftmost tab with rewards.
    m_selectCategory = sorted.lowest;

    engine::Node* block = makeViewRareRate(m_rareRateList);
    block->setAnchorPoint(engine::Vec2(0.5f, 1));
    block->setPosition(visible.width / 2, m_layoutY);
    addChild(block, 2);
    // Drops by 5 less than the block's height, which moves what follows up by 5: a 150-high block
    // lowers the cursor by 145.
    m_layoutY -= block->getContentSize().height - 5;

    engine::RefPtr<GachaCommonData> common(GachaCommonData::createWithFile());
    // Without common data the title is empty, and an empty title means no button. remake applies
    // the same test before it adds the cell that the button scrolls to.
    const std::string cautionTitle = common ? common->getContentCautionTitle(m_gachaData->getKind()) : std::string();
    if (!cautionTitle.empty()) {
        engine::Node* button = makeCautionButton(cautionTitle);
        m_layoutY -= 14;
        button->setAnchorPoint(engine::Vec2(0.5f, 1));
        button->setPosition(visible.width / 2, m_layoutY);
        addChild(button, 2);
        m_layoutY -= button->getContentSize().height;
    }

    // Needs the sorted rewards and may change the selected category, so it has to run after the
    // sort and before tabReset.
    engine::Node* tabs = makeTabs();
    tabs->setAnchorPoint(engine::Vec2(0.5f, 1));
    tabs->setPosition(visible.width / 2, m_layoutY - 10);
    addChild(tabs, 1);
    // The tabs hang 10 below the cursor, but the cursor drops by their height less 4. From 300,
    // tabs 40 high span 290 down to 250, and the cursor ends at 264, inside them.
    m_layoutY -= tabs->getContentSize().height - 4;

    const float footerHeight = m_footer->getContentSize().height;
    // The frame gets what is left above the footer, less 10: a cursor at 264 over a 50-high footer
    // gives 204. A tall rate block could push this to zero or below, so the height is held at 1 or
    // more.
    const engine::Size frameSize(visible.width, std::max(1.0f, m_layoutY - footerHeight - 10));
    const GachaContentsParts::TabFrame frame = GachaContentsParts::addTabFrame(
        this, frameSize, engine::Vec2(visible.width / 2, footerHeight - 2), kFrameBackColor);
    m_tabFrame = frame.frame;
    m_tabFrameBack = frame.back;
    // Comes last because remake puts the table into m_tabFrame.
    tabReset();
}

engine::Rect GachaPercentageScene::getTableArea() const
{
    // The area starts at the footer's top edge and is 20 narrower than the screen. A 568-high
    // screen with a 60-high header and a 50-high footer leaves 458.
    const engine::Size size = getContentSize();
    const float footer = m_footer->getContentSize().height;
    const float header = m_header->getContentSize().height;
    return engine::Rect(0, footer, size.width - 20, size.height - header - footer);
}

// Sets the rates out in three columns, names, colons and values, so that the colons line up
// however long the names are. Labels at the same place in the three columns belong to one rarity.
engine::Node* GachaPercentageScene::makeViewRareRate(const std::vector<GachaRareRateData>& lines)
{
    const float width = getContentSize().width - 2;
    FlexibleLayer* block = FlexibleLayer::create(Layout::makeHalfBase3(engine::Size(width, 10)),
        FlexibleLayerData { width, 0, 3, 10, 0, 0 });
    block->setName(kRateBlockName);
    engine::Label* title = label(getRareRateTitle(), 14);
    title->enableOutline(kOutlineColor, 1);
    title->setLineHeight(35);
    title->setName("rare_rate_title");
    block->nodePush(title, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 0, 0, 0 });

    FlexibleLayer* names = FlexibleLayer::create(FlexibleLayerData { 30, 0, 0, 0, 0, 0 });
    FlexibleLayer* colons = FlexibleLayer::create(FlexibleLayerData { 50, 0, 0, 0, 0, 0 });
    FlexibleLayer* values = FlexibleLayer::create(FlexibleLayerData { 80, 0, 0, 0, 0, 0 });
    const FlexibleLayerChildData left { FlexibleLayerChildData::kVerticalLeft, 0, 1, 1, 0 };
    const FlexibleLayerChildData centre { FlexibleLayerChildData::kVerticalCenter, 0, 1, 1, 0 };
    const FlexibleLayerChildData right { FlexibleLayerChildData::kVerticalRight, 0, 1, 1, 0 };
    for (const GachaRareRateData& line : lines) {
        const GachaRareRate::Shown shown = GachaRareRate::show(line);
        // Skipping before any label is made leaves no gap for an unlisted rarity and keeps the
        // three columns equally long.
        if (!shown.listed)
            continue;
        engine::Label* name = label(GachaContentsRows::rarityName(line.rare), 14, kTextColor);
        engine::Label* colon = label(":", 14, kTextColor);
        engine::Label* value = label(shown.value, 14, shown.raised ? kHighlightColor : kTextColor);
        // The columns are laid out separately, so a shared line height is what keeps their rows
        // level.
        for (engine::Label* each : { name, colon, value })
            each->setLineHeight(32);
        value->setName("rare_rate_" + std::to_string(line.rare));
        names->nodePush(name, left);
        colons->nodePush(colon, centre);
        values->nodePush(value, right);
    }
    // Only the names column goes through nodePush, which gives it its place in the block. Colons
    // and values are plain children that borrow its y, so that y must be read after this push.
    block->nodePush(names, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalLeft, 0, 12, 0, 0 });
    const float y = names->getPositionY();
    colons->setPosition(60, y);
    values->setPosition(105, y);
    names->setPositionX(30);
    block->addChild(colons);
    block->addChild(values);
    // The shade is as large as the visible area, not the block, and order -1 puts it behind the
    // block's labels.
    engine::LayerColor* shade = engine::LayerColor::create(
        kFrameBackColor, director()->getVisibleSize().width, director()->getVisibleSize().height);
    block->addChild(shade, -1);
    return block;
}

engine::Node* GachaPercentageScene::makeCautionButton(const std::string& title)
{
    // The callback reads the table and the index at the time of the tap, since remake replaces the
    // table and the caution cell can move with the number of rows. The button is made before the
    // first table, hence the null test.
    engine::ui::Button* button = GachaContentsParts::makeBlueButton(title, [this] {
        if (m_tableView)
            m_tableView->setContentOffsetFromIdx(m_cautionCellIndex, 0);
    });
    button->setName(kCautionButtonName);
    return button;
}

engine::Node* GachaPercentageScene::makeTabs()
{
    return GachaContentsParts::makeTabs(
        GachaContentsRows::tabCategories(m_gachaData->getKind()), m_categoryRewardMap,
        [this](Category category) {
            // Stored first, because tabReset takes both the marked tab and the table's rewards
            // from this field.
            m_selectCategory = category;
            tabReset();
        },
        m_tabList, m_selectCategory);
}

void GachaPercentageScene::tabReset()
{
    GachaContentsParts::showTabs(m_tabList, m_selectCategory);
    remake();
}

// Builds the cells of the selected category from scratch: a heading and rows per rarity, or one
// label when there are no rewards, then the caution, the back-to-top button and a 30-high spacer.
void GachaPercentageScene::remake()
{
    if (m_tableView) {
        m_tableView->removeFromParent();
        m_tableView = nullptr;
    }
    // The keys are positions in the table just removed; if they stayed, new cells could show
    // rewards of the previous category.
    m_cellRewardMap.clear();
    m_cellPairMap.clear();
    Cells cells;
    const auto found = m_categoryRewardMap.find(m_selectCategory);
    // The branch dereferences found, so it relies on hasRewards being true only for a category
    // that is in the map.
    if (GachaContentsRows::hasRewards(m_categoryRewardMap, m_selectCategory)) {
        for (const std::int8_t rarity : GachaContentsRows::shownRarities()) {
            const auto list = found->second.find(rarity);
            if (list == found->second.end() || list->second.empty())
                continue;
            cells.push_back(GachaContentsParts::measuredCell([rarity] { return GachaContentsParts::makeRarityHeading(rarity, 30, 10); }));
            // The heading is already in the list when its size is taken, so the rows are numbered
            // from the cell after it. With three single rows the heading is cell 0, the rewards
            // are 1 to 3 and the next heading is 4.
            Cells rows = makeItemCellData(static_cast<int>(cells.size()), rarity, found->second);
            cells.insert(cells.end(), rows.begin(), rows.end());
        }
    } else {
        cells.push_back(GachaContentsParts::measuredCell([]() -> engine::Node* { return GachaContentsParts::makeNothingLabel(kOutlineColor); }));
    }
    engine::RefPtr<GachaCommonData> common(GachaCommonData::createWithFile());
    const std::string cautionTitle = common ? common->getContentCautionTitle(m_gachaData->getKind()) : std::string();
    if (!cautionTitle.empty()) {
        // Taken before the push, so the size is the caution's own index: after 12 cells it becomes
        // cell 12.
        m_cautionCellIndex = static_cast<int>(cells.size());
        cells.push_back(GachaContentsParts::measuredCell([this] { return makeCautionCell(); }, engine::Size(0, 8)));
    }
    cells.push_back(GachaContentsParts::measuredCell([this] { return makeBackToTopCell(); }, engine::Size(0, 8)));
    cells.push_back({ engine::Size(1, 30), [](int) { return sizedNode(engine::Size(1, 30)); } });

    m_tableView = GachaContentsParts::addTable(m_tabFrame, getContentSize().width, cells);
}

GachaPercentageScene::Cells GachaPercentageScene::makeItemCellData(
    int firstIndex, std::int8_t rarity, const GachaContentsRows::ByRarity& rewards)
{
    const auto found = rewards.find(rarity);
    if (found == rewards.end())
        return {};
    const Define d = DefineUtil::getDefine();
    // From DEF_RARE_SR up a reward has a row of its own with icon and rate; below that, two
    // rewards share a row that shows names alone. The cast turns a negative rarity into a large
    // one, -1 into 255.
    if (static_cast<std::uint8_t>(rarity) >= d.DEF_RARE_SR)
        return makeRowPerRewardCells(firstIndex, found->second);
    Cells cells;
    for (std::vector<GachaRewardModel>& row : GachaContentsRows::pairRows(found->second)) {
        // The key is computed before the push and so equals the position of the cell about to be
        // added: with firstIndex 5, the second row is stored under 6.
        m_cellPairMap[firstIndex + static_cast<int>(cells.size())] = std::move(row);
        cells.push_back({ engine::Size(295.5f, 20), [this](int index) { return makeViewItemContentsR(index); } });
    }
    return cells;
}

GachaPercentageScene::Cells GachaPercentageScene::makeRowPerRewardCells(
    int firstIndex, const std::vector<GachaRewardModel>& rewards)
{
    Cells cells;
    std::map<std::pair<int, int>, engine::Size> sizes;
    for (const GachaRewardModel& reward : rewards) {
        const int index = firstIndex + static_cast<int>(cells.size());
        // Must be stored before the row is measured, because makeViewItemContents looks the reward
        // up here and returns an empty node for an unknown index.
        m_cellRewardMap[index] = reward;
        const std::pair<int, int> key(reward.reward_kind, reward.reward_rare_id);
        auto size = sizes.find(key);
        if (size == sizes.end()) {
            // The probe serves for its size alone and is let go at the end of the block; the table
            // gets its node from the callback. Twenty rewards with three different keys cost three
            // probes. An override of makeViewItemContents must therefore give rewards with the
            // same key rows of the same size.
            engine::RefPtr<engine::Node> probe(makeViewItemContents(index));
            size = sizes.emplace(key, probe->getContentSize()).first;
        }
        cells.push_back({ size->second, [this](int at) { return makeViewItemContents(at); } });
    }
    return cells;
}

engine::Node* GachaPercentageScene::makeIconRow(const GachaRewardModel& reward, const std::string& iconPath,
    float fontSize, const std::string& value, float valueRight, engine::Label** nameOut, engine::Label** valueOut)
{
    engine::Sprite* icon = iconPath.empty() ? nullptr : Layout::createSpriteOrEmpty(iconPath);
    engine::Scale9Sprite* base = nullptr;
    if (icon) {
        // The icon is drawn at half scale while its content size stays unscaled, so the half is
        // applied by hand: a 60-high icon gives a 30-high base.
        base = Layout::makeDarkBrownBase(engine::Size(kRowWidth, icon->getContentSize().height * 0.5f));
        const float height = base->getContentSize().height;
        icon->setScale(0.5f);
        icon->setPosition(icon->getContentSize().width * 0.5f - 2, height / 2);
        base->addChild(icon);
        if (engine::Sprite* attr = Thum::getAttrIcon(reward.reward_attr_id)) {
            attr->setScale(0.5f);
            // A quarter of the unscaled width is half the drawn width, so the two icons touch. A
            // 60-wide icon centred at 28 ends at 43; a 20-wide attribute icon is then centred at
            // 48 and starts at 43.
            attr->setPosition(icon->getPositionX() + icon->getContentSize().width * 0.25f
                    + attr->getContentSize().width * 0.25f,
                height / 2);
            base->addChild(attr);
        }
    } else {
        base = Layout::makeDarkBrownBase(engine::Size::ZERO);
    }
    // Read back from the base, since the two branches size it differently.
    const float height = base->getContentSize().height;
    engine::Label* name = label(GachaContentsRows::nameText(reward), fontSize);
    name->setName("reward_name");
    // The point three quarters up the label lies on the row's middle, so the text sits a little
    // low: of a 12-high label, 9 are below the middle and 3 above.
    name->setAnchorPoint(engine::Vec2(0, 0.75f));
    name->setPosition(85, height / 2);
    base->addChild(name);
    engine::Label* shown = label(value, fontSize);
    shown->setName("reward_value");
    // Anchored at the right, so values of different lengths end at the same x.
    shown->setAnchorPoint(engine::Vec2(1, 0.75f));
    shown->setPosition(valueRight, height / 2);
    base->addChild(shown);
    // Either out pointer may be null, for a caller that has no need to change the label
    // afterwards.
    if (nameOut)
        *nameOut = name;
    if (valueOut)
        *valueOut = shown;
    // The added 4 become a gap of 2 above and 2 below the base, which keeps neighbouring rows
    // apart.
    const engine::Size size = base->getContentSize() + engine::Size(0, 4);
    engine::Node* row = sizedNode(size);
    base->setPosition(size.width / 2, size.height / 2);
    row->addChild(base);
    return row;
}

engine::Node* GachaPercentageScene::makeViewItemContents(int index)
{
    const auto found = m_cellRewardMap.find(index);
    if (found == m_cellRewardMap.end())
        return engine::Node::create();
    const GachaRewardModel& reward = found->second;
    engine::Label* name = nullptr;
    engine::Label* value = nullptr;
    engine::Node* row = makeIconRow(reward, GachaContentsRows::kindIconPath(reward, true, false), 9,
        reward.gacha_rate + GachaRareRate::kPercent, 270, &name, &value);
    if (reward.gacha_change_add > 0) {
        name->setTextColor(engine::Color4B(kHighlightColor, 255));
        value->setTextColor(engine::Color4B(kHighlightColor, 255));
        if (engine::Sprite* mark = Layout::createSpriteOrEmpty(kCampaignImage)) {
            mark->setName("campaign");
            mark->setScale(1 / director()->getContentScaleFactor());
            // makeIconRow adds the base as the row's one child. Putting another child before it
            // there would place the mark on the wrong node.
            engine::Node* base = row->getChildren().front();
            mark->setPosition(62, base->getContentSize().height / 2);
            base->addChild(mark);
        }
    }
    return row;
}

engine::Node* GachaPercentageScene::makeViewItemContentsR(int index)
{
    const auto found = m_cellPairMap.find(index);
    if (found == m_cellPairMap.end())
        return engine::Node::create();
    engine::Node* row = sizedNode(engine::Size(kRowWidth, 16));
    float x = 0;
    for (const GachaRewardModel& reward : found->second) {
        engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(engine::Size(135, 16));
        plate->setAnchorPoint(engine::Vec2(0, 0.5f));
        plate->setPosition(x, 8);
        engine::Label* name = label(GachaContentsRows::nameText(reward), 9);
        name->setName("reward_name");
        name->setAnchorPoint(engine::Vec2(0, 0.75f));
        name->setPosition(5, plate->getContentSize().height / 2);
        plate->addChild(name);
        row->addChild(plate);
        // The second plate starts 10 past the end of the 135-wide first one. x goes no further
        // than this, so a row must hold two rewards at most.
        x = 145;
    }
    return row;
}

std::vector<GachaRareRateData> GachaPercentageScene::makeRareRateList()
{
    return GachaRareRate::makeRareRateList(m_gachaData->getRareRate());
}

GachaRewardCategory GachaPercentageScene::checkCategory(const GachaRewardModel& reward)
{
    return GachaRewardCategoryOf::category(reward);
}

std::string GachaPercentageScene::getRareRateTitle() { return kTitle; }

std::string GachaPercentageScene::getSceneTitle() { return kTitle; }

engine::Node* GachaPercentageScene::makeCautionCell()
{
    engine::RefPtr<GachaCommonData> common(GachaCommonData::createWithFile());
    const std::uint8_t kind = m_gachaData->getKind();
    UiCaution* box = UiCaution::create(common->getContentCautionTitle(kind), common->getContentCautionMsg(kind), 275, 12, 10);
    engine::Node* node = sizedNode(engine::Size(kCellWidth, box->getContentSize().height));
    node->setName("caution_cell");
    box->setPosition(10, 0);
    node->addChild(box);
    return node;
}

engine::Node* GachaPercentageScene::makeBackToTopCell()
{
    engine::ui::Button* button = GachaContentsParts::makeBlueButton(kBackToTop, [this] {
        // The inner table is tested too, because the offset is asked of it while the move goes
        // through the outer layer.
        if (m_tableView && m_tableView->getTableView())
            m_tableView->setOffset(m_tableView->getTableView()->minContainerOffset(), 0);
    });
    button->setName("back_to_top");
    engine::Node* node = sizedNode(engine::Size(kCellWidth, button->getContentSize().height));
    button->setAnchorPoint(engine::Vec2(0, 0.5f));
    button->setPosition(80, node->getContentSize().height / 2);
    node->addChild(button);
    return node;
}
