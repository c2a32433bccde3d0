/*
 * Builds the owned-equipment list as a layer of header, tab bar, count band and table, and refills
 * the table when the tab, the sort setting or the detail pager has changed something. The store
 * m_owned is queried through kTabs with the current m_tab; setItemSize turns the answers into
 * m_items and m_rows, which the table reads back through its data source calls. Rows are then
 * filled by tableCellAtIndex, which pages items out of the store and lets makeThumb dress them.
 * The counts therefore have to be renewed before a reload whenever the tab or the filter changes.
 */
#include "equip/screens/EquipListScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"
#include "equip/screens/EquipTopScene.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "outfit/data/UserEquipStamp.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <new>
#include <utility>

namespace {
// The flag passed to its methods is m_tab != 0: false for ordinary equipment, true for outfit
// parts.
constexpr EquipScreenParts::OwnedTabs kTabs { EquipListScene::kEquipSettingFile, EquipListScene::kFopperySettingFile };

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour)
{
    return EquipScreenParts::label(text, size, colour);
}

} // namespace

MyScene* EquipListScene::scene()
{
    MyScene* scene = MyScene::create();
    EquipListScene* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->setName("EquipListScene");
    scene->addChild(layer);
    return scene;
}

EquipListScene* EquipListScene::create()
{
    auto* layer = new (std::nothrow) EquipListScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init()) : nullptr;
}

EquipListScene::~EquipListScene() = default;

std::string EquipListScene::getNowWhere() const
{
    return EquipScreenParts::ownedWhere(m_tab != 0);
}

const char* EquipListScene::getNowSettingFile() const
{
    return kTabs.file(m_tab != 0);
}

std::int32_t EquipListScene::getNowItemListSize() const
{
    return kTabs.itemCount(m_owned, m_tab != 0);
}

std::int32_t EquipListScene::getNowTypeListSize() const
{
    return kTabs.typeCount(m_owned, m_tab != 0);
}

std::vector<UserEquipment*> EquipListScene::getNowItemList(std::size_t count, std::size_t offset) const
{
    return kTabs.page(m_owned, m_tab != 0, count, offset);
}

// Division rounded up: 11 items give 11 / 5 = 2 full rows plus one for the remainder, so 3, while
// 10 give exactly 2. Zero and negative counts are caught first, because a negative one would
// become a huge number in the unsigned cast.
std::size_t EquipListScene::getCellNum(std::int32_t items)
{
    if (items <= 0)
        return 0;
    const auto count = static_cast<std::size_t>(items);
    return count / kPerRow + (count % kPerRow != 0 ? 1 : 0);
}

// The first match wins, so an item that is worn in slot 3 and also set on a card shows 3, not -1.
// Slot 0 means not worn, and a slot id has to stay below 128 to pass the signed cast without
// running into the negative marks.
std::int8_t EquipListScene::markOf(std::uint32_t uid) const
{
    const std::uint8_t slot = m_worn->getSlotId(uid);
    if (slot != 0)
        return static_cast<std::int8_t>(slot);
    if (UserEquipStamp::getInstance()->getStampInstallationSearch(uid) != 0)
        return -1;
    if (AvatarAppearance::getFopperyJudge(m_outfitUids, uid))
        return -2;
    return 0;
}

bool EquipListScene::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    m_worn = AvatarEquipManager::createWithAvatarId(avatarId);
    m_owned = UserEquipmentManager::createWithNowAvatar();
    if (!m_worn || !m_owned)
        return false;
    // As children the two stores live as long as the layer keeps them attached; m_worn and m_owned
    // are plain pointers and hold nothing themselves.
    addChild(m_worn);
    addChild(m_owned);
    // Read once here, so markOf compares against the outfit as it was when the screen was built.
    m_outfitUids = AvatarAppearance::setData(AvatarData::readAppearanceFoppery()).part_uid_list;

    const EquipScreenParts::ScreenFrame frame
        = EquipScreenParts::addScreenFrame(this, "装備一覧", [this] { callbackReturn(); }, 2, 1, 2, -1);
    m_header = frame.header;
    const float headerHeight = m_header->getContentSize().height;
    const float footerHeight = frame.footer->getContentSize().height;
    // Works on m_header, so it can only follow the frame.
    sortButtonChange();
    scheduleUpdate();

    float y = origin.y + visible.height - headerHeight - 25;
    float tabHeight = 0;
    m_tabs = EquipScreenParts::addTabBar(
        this, engine::Vec2(origin.x + visible.width / 2, y), 1, [this](std::uint8_t tag) { tabTouchEvent(tag); });
    if (m_tabs)
        tabHeight = m_tabs->getContentSize().height;
    // The band below the tabs: the hint, the count and what is owned.
    const float bandHeight = 40;
    engine::Node* band = nullptr;
    m_countLabel = EquipScreenParts::addCountBand(this, engine::Vec2(origin.x, y - tabHeight / 2),
        engine::Size(visible.width, bandHeight), "サムネイルをタップで詳細を表示出来ます", &band);
    // Without an avatar record the label shows a capacity of 0 and the screen still opens.
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    m_ownedLabel = label("所持数 [" + std::to_string(m_owned->getDataSize("", "", "")) + "/"
            + std::to_string(avatar ? avatar->getEquipmentMax() : 0) + "]",
        10, NamedColor::WHITE);
    m_ownedLabel->setName("owned");
    m_ownedLabel->setAnchorPoint({ 1, 0.5f });
    // Its top just under the band's top (higher, it would lie across the foot of the tabs), where the band is
    // still clear over the brown ground: hence white.
    m_ownedLabel->setPosition(visible.width - 5, bandHeight - m_ownedLabel->getContentSize().height / 2 - 1);
    band->addChild(m_ownedLabel);

    // The row count must be known before the table is built and loaded, since the table asks
    // numberOfCellsInTableView for it.
    setItemSize();
    // Takes off the same gap of 25 that lowers the tab bar. With 568 visible, a footer of 60, a
    // header of 50 and tabs of 40, 568 - 60 - 50 - 40 - 40 - 25 leaves 353 for the table.
    const float tableHeight = visible.height - footerHeight - headerHeight - tabHeight - bandHeight - 25;
    const EquipScreenParts::ListTable list = EquipScreenParts::addListTable(
        this, this, this, tableHeight, engine::Vec2((visible.width - 320) / 2, origin.y + footerHeight), 1, 0);
    m_table = list.table;
    // Stored before reloadData, because makeThumb hands it to the touch nodes as their effective
    // range.
    m_range = list.range;
    if (!m_table)
        return false;
    m_table->reloadData();
    return true;
}

void EquipListScene::update(float)
{
    // Sampled on every update so that callbackEquipSelect can tell a tap from the end of a scroll.
    m_dragged = m_table && m_table->isTouchMoved();
}

void EquipListScene::setItemSize()
{
    m_items = getNowItemListSize();
    m_rows = getCellNum(m_items);
    if (m_countLabel) {
        m_countLabel->setString(EquipScreenParts::countText(m_tab, m_items, getNowTypeListSize()));
    }
}

engine::Node* EquipListScene::makeThumb(UserEquipment* item, std::size_t position)
{
    const std::int8_t mark = markOf(item->getUId());
    engine::Node* thumb = nullptr;
    if (m_tab == 0) {
        thumb = Thum::makeEquipThumBlackFrame(EquipThumSources::valuesOf(*item), 60, 105, mark, false);
    } else {
        thumb = Thum::makeEquipThumSimplicity(
            item->getImgId(), item->getEquipKind(), item->getAttrId(), item->getRareId(), item->getFavoriteFlg(), mark, false);
        // An outfit thumbnail that cannot be made is replaced by an empty one, which gets no tag
        // and no touch node and so opens nothing. On tab 0 the result is null instead.
        if (!thumb)
            return Thum::makeEquipEmptyThum();
    }
    if (!thumb)
        return nullptr;
    thumb->setTag(static_cast<int>(item->getUId()));
    if (TouchNode* touch = TouchNode::addTouchNode(
            thumb, [this](engine::Ref* sender) { callbackEquipSelect(sender); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select)) {
        touch->setEffectiveRangeNode(m_range);
        // Carries the item's position, as the tap callback receives only the sender and no index.
        touch->setValue(engine::Value(static_cast<int>(position)));
    }
    return thumb;
}

engine::ui::TableViewCell* EquipListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    // The row's items are fetched by count and offset when the cell is asked for, so the layer
    // keeps no item list of its own that could go stale after a sort.
    return EquipScreenParts::rowCell(
        table, idx, [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); }, m_tab == 0,
        [this](UserEquipment* item, std::size_t position) { return makeThumb(item, position); });
}

void EquipListScene::callbackEquipSelect(engine::Ref* sender)
{
    // A scroll can also end on a thumbnail; without this test it would open the pager.
    if (m_dragged || m_items <= 0)
        return;
    EquipScreenParts::pushListPager(dynamic_cast<engine::Node*>(sender), m_items,
        [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); },
        [this] { callBackDetailInit(); }, 0);
}

// Only the store and the cells are renewed. m_items and m_rows keep their values, as does m_worn.
void EquipListScene::callBackDetailInit()
{
    // A new store reads the locks the pager changed.
    if (m_owned)
        m_owned->removeFromParent();
    m_owned = UserEquipmentManager::createWithNowAvatar();
    addChild(m_owned);
    EquipScreenParts::reloadList(m_table, true);
}

void EquipListScene::tabTouchEvent(std::uint8_t tab)
{
    // The bar's tags count from 1 and m_tab from 0: tag 2 gives 1, any other tag gives 0. Cell
    // size and counts are set before reloadData because the table asks for both; rows are 115 high
    // on tab 0 and 65 on tab 1.
    m_tab = tab == 2 ? 1 : 0;
    m_spacing = m_tab == 0 ? 10 : 15;
    m_cellSize = engine::Size(visibleSize().width, m_tab == 0 ? 115 : 65);
    EquipScreenParts::showTab(m_tabs, m_tab);
    setItemSize();
    if (m_table)
        m_table->reloadData();
    sortButtonChange();
}

// Called again after a tab change and after sorting, because the button is set up from the current
// tab's setting file.
void EquipListScene::sortButtonChange()
{
    EquipScreenParts::setSortButton(m_header, getNowSettingFile(), [this] { sortCallback(); });
}

void EquipListScene::sortCallback()
{
    // The menu gets the address of m_sortChanged, and callBackSortInit reads that flag to decide
    // whether a reload is needed.
    EquipScreenParts::openSortMenu(this, m_tab == 0 ? 1 : 2, &m_sortChanged, [this] { callBackSortInit(); });
}

void EquipListScene::callBackSortInit()
{
    if (m_sortChanged == 0)
        return;
    // A changed filter can alter the number of items, so the rows are counted again before the
    // reload.
    setItemSize();
    if (m_table)
        m_table->reloadData();
    sortButtonChange();
}

void EquipListScene::callbackReturn()
{
    // Replaces the root scene instead of popping, so the way back does not depend on which scenes
    // lie below.
    engine::Director::getInstance()->replaceRootScene(EquipTopScene::scene(false));
}
