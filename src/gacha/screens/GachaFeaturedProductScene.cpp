/*
 * Shows the big-prize rewards of one gacha as a table under category tabs. Setup puts up the frame
 * and banner and hands a callback to the contents loader; the callback sorts the rewards into maps
 * by category and rarity, builds the tabs and makes the first table. A tab tap stores the new
 * category and rebuilds the table from those maps without loading again. While the table is built,
 * each reward row is recorded under its cell index, and the cell callback finds its rewards by
 * that index, so cells and row maps have to be filled in step.
 */
#include "gacha/screens/GachaFeaturedProductScene.h"

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaManager.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "reward/screens/ItemDetailListView.h"
#include "reward/screens/ItemDetailPart.h"
#include "reward/screens/RewardDetailPart.h"
#include "ui/ActionWrap.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

const engine::Color4B kFrameBackColor(83, 69, 58, 255);
const engine::Color4B kOutlineColor(90, 71, 57, 255);
constexpr const char* kCampaignImage = "Parts/Gacha/GachaCampaignArrival.png";

engine::Director* director() { return engine::Director::getInstance(); }

// The height is captured by value because the factory inside the returned cell outlives this call.
MyTableViewLayer::MyTableViewCell spacer(float height)
{
    return { engine::Size(1, height), [height](int) { return GachaContentsParts::makeSizedNode(1, height); } };
}

} // namespace

MyScene* GachaFeaturedProductScene::scene(GachaData* gacha)
{
    return GachaContentsParts::inScene(create(gacha), "GachaFeaturedProductScene");
}

GachaFeaturedProductScene* GachaFeaturedProductScene::create(GachaData* gacha)
{
    auto* layer = new GachaFeaturedProductScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(gacha));
}

bool GachaFeaturedProductScene::init(GachaData* gacha)
{
    if (!gacha || !engine::Layer::init())
        return false;
    // Set before loadContents(), as are the header and footer, because onLoadInit() reads the
    // gacha and the footer's height.
    m_gachaData = gacha;
    const GachaContentsParts::Frame frame = GachaContentsParts::addFrame(this, kTitle);
    m_header = frame.header;
    m_footer = frame.footer;
    GachaContentsParts::loadContents(this, gacha, 0, [this] { onLoadInit(); });
    addBanner();
    return true;
}

// The banner is centred 80 below the top edge at z-order 2, over the tabs that onLoadInit() adds
// at 1. Without a sprite the screen simply has no banner.
void GachaFeaturedProductScene::addBanner()
{
    // A name that could leave the banner folder loads nothing.
    engine::Sprite* banner = GachaManager::getGachaBannerImg(m_gachaData->getBannerImg(), true);
    if (!banner)
        return;
    const engine::Size size = getContentSize();
    banner->setName(kBannerName);
    banner->setPosition(size.width / 2, size.height - 80);
    addChild(banner, 2);
}

void GachaFeaturedProductScene::onLoadInit()
{
    const engine::Size size = getContentSize();
    m_selectCategory = Category::None;
    // The loop below only appends, so entries left from an earlier run would appear twice.
    m_categoryRewardMap.clear();
    m_detailPartMap.clear();
    for (const auto& [rarity, rewards] : m_gachaData->getGachaList())
        for (const GachaRewardModel& reward : rewards) {
            if (!reward.getBigPrizeFlg())
                continue;
            const Category category = GachaContentsRows::featuredCategory(reward);
            m_categoryRewardMap[category][rarity].push_back(reward);
            // Works on a copy, so that the level set for the detail page does not reach the reward
            // stored for the thumbnails.
            RewardModel page = reward;
            page.reward_lv = 999;
            // A reward whose part can't be made stays in m_categoryRewardMap: its thumbnail is
            // still listed, but the detail view has no page for it.
            if (ItemDetailPart* part = RewardDetailPart::create(reward.reward_img_id, page))
                m_detailPartMap[{ static_cast<std::uint8_t>(rarity), category }].emplace_back(part);
        }

    const std::uint8_t kind = m_gachaData->getKind();
    // An event box gacha gets an empty category list; the other kinds get the categories listed
    // for their kind.
    const std::vector<Category> categories = kind == static_cast<std::uint8_t>(GachaKind::EventBox)
        ? std::vector<Category> {}
        : GachaContentsRows::tabCategories(kind);
    engine::Node* tabs = GachaContentsParts::makeTabs(
        categories, m_categoryRewardMap,
        [this](Category category) {
            // Stored before tabReset(), which reads it for both the tabs and the table.
            m_selectCategory = category;
            tabReset();
        },
        m_tabList, m_selectCategory);
    // Anchored at the bottom centre, so the tabs' lower edge lies 154 below the top of the layer.
    tabs->setAnchorPoint(engine::Vec2(0.5f, 0));
    tabs->setPosition(size.width / 2, size.height - 154);
    addChild(tabs, 1);

    const float footerHeight = m_footer->getContentSize().height;
    // With a layer 568 high and a footer 50 high the frame is 568 - 50 - 150 = 368 high. The lower
    // bound of 1 keeps the height positive on a very short layer.
    const GachaContentsParts::TabFrame frame = GachaContentsParts::addTabFrame(this,
        engine::Size(size.width, std::max(1.0f, size.height - footerHeight - 150)),
        engine::Vec2(size.width / 2, footerHeight - 2), kFrameBackColor);
    m_tabFrame = frame.frame;
    m_tabFrameBack = frame.back;
    tabReset();
}

// Brings the tabs and the table in line with m_selectCategory, which has to be set beforehand.
void GachaFeaturedProductScene::tabReset()
{
    GachaContentsParts::showTabs(m_tabList, m_selectCategory);
    remake();
}

void GachaFeaturedProductScene::remake()
{
    // m_tableView is a plain pointer, so it is cleared once the table is detached; thumbnail taps
    // test it for null.
    if (m_tableView) {
        m_tableView->removeFromParent();
        m_tableView = nullptr;
    }
    // Row indices belong to one table. Entries of the previous category would attach its rewards
    // to cells that are now headings or spacers.
    m_rowRewardMap.clear();
    m_rowRarityMap.clear();
    std::vector<MyTableViewLayer::MyTableViewCell> cells { spacer(15) };
    if (GachaContentsRows::hasRewards(m_categoryRewardMap, m_selectCategory)) {
        const GachaContentsRows::ByRarity& byRarity = m_categoryRewardMap.at(m_selectCategory);
        // shownRarities() sets the order of the sections, and a rarity it does not list gets no
        // rows even if the map holds rewards for it.
        for (const std::int8_t rarity : GachaContentsRows::shownRarities()) {
            const auto found = byRarity.find(rarity);
            if (found == byRarity.end() || found->second.empty())
                continue;
            cells.push_back(GachaContentsParts::measuredCell([rarity] { return GachaContentsParts::makeRarityHeading(rarity, 20, 0); }));
            const std::vector<GachaRewardModel>& rewards = found->second;
            // Ten rewards give starts 0, 4 and 8, and so rows of 4, 4 and 2.
            for (std::size_t first = 0; first < rewards.size(); first += kPerRow) {
                // Taken before the push, so it equals the position of the cell added below. The
                // first section has the spacer at 0, its heading at 1 and its first reward row at
                // 2.
                const int index = static_cast<int>(cells.size());
                const std::size_t last = std::min(rewards.size(), first + kPerRow);
                m_rowRewardMap[index].assign(rewards.begin() + static_cast<std::ptrdiff_t>(first),
                    rewards.begin() + static_cast<std::ptrdiff_t>(last));
                m_rowRarityMap[index] = rarity;
                cells.push_back({ engine::Size(kRowWidth, kRowHeight), [this](int at) { return makeViewItemContents(at); } });
            }
            cells.push_back(spacer(10));
        }
    } else {
        cells.push_back(GachaContentsParts::measuredCell([]() -> engine::Node* { return GachaContentsParts::makeNothingLabel(kOutlineColor); }));
    }
    cells.push_back(spacer(30));
    m_tableView = GachaContentsParts::addTable(m_tabFrame, getContentSize().width, cells);
}

// Builds the row that remake() recorded under this cell index; an index with no recorded rewards
// gets an empty node.
engine::Node* GachaFeaturedProductScene::makeViewItemContents(int index)
{
    const auto found = m_rowRewardMap.find(index);
    if (found == m_rowRewardMap.end())
        return engine::Node::create();
    // remake() fills both row maps with the same indices, so this lookup finds an entry and does
    // not insert one.
    const std::int8_t rarity = m_rowRarityMap[index];
    engine::Scale9Sprite* row = Layout::makeLightBrownBase(engine::Size(kRowWidth, kRowHeight));
    row->setName("featured_row");
    FlexibleLayer* thumbs = FlexibleLayer::create(FlexibleLayerData {});
    // The row puts the first node pushed at the right.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
        thumbs->nodePush(makeThumb(*it, rarity),
            FlexibleLayerChildData { FlexibleLayerChildData::kHorizontalCenter, 0, 0, 0, 0 });
    // Needed for the top-left anchor set next to count when the layer is positioned.
    thumbs->setIgnoreAnchorPointForPosition(false);
    thumbs->setAnchorPoint(engine::Vec2(0, 1));
    thumbs->setPosition(14.75f, kRowHeight - 3);
    row->addChild(thumbs);
    // The last row of a rarity is followed by a spacer, which has no entry in the map, so lines
    // appear only between rows of the same rarity.
    if (m_rowRewardMap.contains(index + 1)) {
        engine::DrawNode* line = engine::DrawNode::create(2);
        line->setName("row_separator");
        line->setPosition(kRowWidth / 2, 0);
        line->drawDashedLine(engine::Vec2(-0.45f * kRowWidth, 0), engine::Vec2(0.45f * kRowWidth, 0), 2, 4,
            engine::Color4F(83 / 255.0f, 69 / 255.0f, 58 / 255.0f, 1));
        row->addChild(line);
    }
    return row;
}

// Returns the thumbnail centred in a holder 4 larger each way, which leaves a margin of 2 on all
// sides.
engine::Node* GachaFeaturedProductScene::makeThumb(const GachaRewardModel& reward, std::int8_t rarity)
{
    RewardModel shown = reward;
    shown.reward_lv = 0;
    engine::Node* thumb = RewardOperation::getRewardThum(shown, true, false);
    // An empty 60 by 60 node takes the place of a missing thumbnail, so the row keeps its spacing
    // and the code below has a node to work on.
    if (!thumb)
        thumb = GachaContentsParts::makeSizedNode(60, 60);
    thumb->setName("featured_thum");
    const Define d = DefineUtil::getDefine();
    if (reward.reward_id == d.DEF_REWARD_KIND_EQUIPMENT || reward.reward_id == d.DEF_REWARD_KIND_GUARDIAN) {
        // Copied because the tap callback runs after this call and must not depend on the reward
        // reference. The category is read at tap time instead, which fits because a tab change
        // rebuilds the table.
        const std::uint32_t startId = reward.reward_img_id;
        TouchNode* touch = TouchNode::addTouchNode(
            thumb,
            [this, rarity, startId](engine::Ref*) {
                // Taps are dropped while the table reports scrolling, so a drag across a thumbnail
                // does not open the detail view.
                if (!m_tableView || m_tableView->getScrollFlg())
                    return;
                std::vector<ItemDetailPart*> pages = getDetailPages(rarity, m_selectCategory);
                if (MyScene* view = ItemDetailListView::scene(pages, startId, [] {}, false, true, 0))
                    director()->pushScene(view);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        touch->setEffectiveRangeNode(m_tabFrameBack);
    }
    if (reward.gacha_change_add > 0) {
        if (engine::Sprite* mark = Layout::createSpriteOrEmpty(kCampaignImage)) {
            mark->setName("campaign");
            mark->setScale(1 / director()->getContentScaleFactor());
            const engine::Size image = mark->getContentSize();
            mark->setPosition(thumb->getContentSize().width - image.width / 4, image.height / 4);
            // Comes after setScale(), because the repeating action takes the mark's current scale
            // as its base.
            mark->runAction(ActionWrap::createRoopExpansion(mark->getScale()));
            thumb->addChild(mark, 200);
        }
    }
    const engine::Size size = thumb->getContentSize() + engine::Size(4, 4);
    engine::Node* holder = GachaContentsParts::makeSizedNode(size.width, size.height);
    thumb->setPosition(size.width / 2, size.height / 2);
    holder->addChild(thumb);
    return holder;
}

// The returned pointers are borrowed: m_detailPartMap holds the references. A rarity and category
// without pages gives an empty list.
std::vector<ItemDetailPart*> GachaFeaturedProductScene::getDetailPages(std::int8_t rarity, Category category) const
{
    std::vector<ItemDetailPart*> pages;
    // The rarity is cast just as in onLoadInit(), so both sides form the same key; -1, for
    // instance, would become 255 in both places.
    const auto found = m_detailPartMap.find({ static_cast<std::uint8_t>(rarity), category });
    if (found != m_detailPartMap.end())
        for (const engine::RefPtr<ItemDetailPart>& part : found->second)
            pages.push_back(part.get());
    return pages;
}
