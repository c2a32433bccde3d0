/*
 * Lets the player pick owned items on two tabs, ordinary equipment and outfit parts, and passes
 * the picks to the check popup. The choice is m_selection, a list of uids in tap order, from which
 * the badges, the totals and the sale button are derived; after a change to it both reloadMoney
 * and reloadTableData have to run. m_listType decides which list, setting file and cell size are
 * in use. A tap goes through equipSelect, which may first ask in a popup, and a long press opens
 * the detail pager. m_busy keeps taps, long presses and the sale button from overlapping.
 */
#include "equip/screens/EquipSaleScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipReleaseCheck.h"
#include "equip/data/EquipSaleValue.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipSalePopups.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"
#include "equip/screens/EquipTopScene.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/UserEquipStamp.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <new>

namespace {
// Holds the setting files of both tabs. The getNow methods ask it with m_listType == 2, so the
// count, the page and the sort file come from the same tab.
constexpr EquipScreenParts::OwnedTabs kTabs { EquipSaleScene::kEquipSettingFile, EquipSaleScene::kFopperySettingFile };

constexpr const char* kLayout = "Layouts/Equip/EquipSaleScene.csb";
const engine::Color3B kPlusColour { 2, 237, 251 };

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// "(+0)" beside a text of the layout, in its size and anchor.
engine::Label* addPlusLabel(engine::Node* holder, int textTag, int tag, std::uint32_t current)
{
    auto* text = holder ? dynamic_cast<engine::ui::Text*>(holder->getChildByTag(textTag)) : nullptr;
    // A missing text gives a null label, which reloadMoney checks for before writing.
    if (!text)
        return nullptr;
    // Set before the width is read, because the gain is placed 2 to the right of the new text.
    text->setString(std::to_string(current));
    engine::Label* plus = EquipScreenParts::label("(+0)", text->getFontSize(), kPlusColour);
    plus->setAnchorPoint(text->getAnchorPoint());
    plus->setPosition(text->getPositionX() + text->getContentSize().width + 2, text->getPositionY());
    holder->addChild(plus, 1, tag);
    return plus;
}

} // namespace

// Gives null if either the scene or the layer can't be made. fopperyTab opens the screen on the
// outfit tab.
MyScene* EquipSaleScene::scene(bool fopperyTab)
{
    MyScene* scene = MyScene::create();
    EquipSaleScene* layer = create(fopperyTab);
    if (!scene || !layer)
        return nullptr;
    scene->setName("EquipSaleScene");
    scene->addChild(layer);
    return scene;
}

EquipSaleScene* EquipSaleScene::create(bool fopperyTab)
{
    auto* layer = new (std::nothrow) EquipSaleScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(fopperyTab)) : nullptr;
}

EquipSaleScene::~EquipSaleScene() = default;

// Builds the screen from the outside in: frame, layout, data, then the table and tabs placed in
// the space that is left. The data has to come before the table, whose cells read m_worn and
// m_owned.
bool EquipSaleScene::init(bool fopperyTab)
{
    if (!engine::Layer::init())
        return false;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // The layout is 320 wide, and margin is the spare width on each side: a visible width of 360
    // gives 20.
    const float margin = (visible.width - 320) / 2;
    const EquipScreenParts::ScreenFrame frame
        = EquipScreenParts::addScreenFrame(this, "装備売却", [this] { callbackReturn(); }, 12, 12, 13, 13);
    m_header = frame.header;
    const float footerHeight = frame.footer->getContentSize().height;

    engine::Node* layout = engine::layout::createNode(kLayout);
    if (!layout)
        return false;
    layout->setAnchorPoint({ 0.5f, 0.5f });
    layout->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(layout, 2, 2);
    engine::Node* sale = engine::layout::findNodeByName(layout, "sale");
    m_saleButton = sale ? dynamic_cast<engine::ui::Button*>(sale->getChildByTag(101)) : nullptr;
    if (m_saleButton) {
        m_saleButton->setPressedActionEnabled(true);
        // The button starts off because nothing is chosen yet; reloadMoney turns it on.
        m_saleButton->setTouchEnabled(false);
        m_saleButton->setBright(false);
        m_saleButton->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
            [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED)
                    pushSecenEquipSailCheck();
            },
            TouchSe::Select, engine::ui::Widget::TouchEventType::ENDED));
    }
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    // gold1 holds the recycle points and gold2 the money. Both show 0 if the avatar can't be read.
    m_recyclePlus = addPlusLabel(engine::layout::findNodeByName(layout, "gold1"), 103, 1000,
        avatar ? avatar->getRecyclePoint() : 0);
    m_goldPlus = addPlusLabel(engine::layout::findNodeByName(layout, "gold2"), 102, 1001, avatar ? avatar->getMoney() : 0);

    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    m_worn = AvatarEquipManager::createWithAvatarId(avatarId);
    m_owned = UserEquipmentManager::createWithNowAvatar();
    // Neither may be missing, since markOf, isSellable and the selection use them without a check.
    // Adding them as children then keeps them alive with this layer.
    if (!m_worn || !m_owned)
        return false;
    addChild(m_worn);
    addChild(m_owned);
    // Read once, when the screen is built; the marks and the sellable test work from this copy
    // afterwards.
    m_outfitUids = AvatarAppearance::setData(AvatarData::readAppearanceFoppery()).part_uid_list;

    if (auto* count = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByName(layout, "haveNumLabel"))) {
        m_countLabel = count;
        // The count moves right by the margin and the hint below moves left by it, so on a wider
        // screen both keep their distance from the edges.
        count->setPositionX(count->getPositionX() + margin);
    }
    if (engine::Node* hint = engine::layout::findNodeByName(layout, "Text_7"))
        hint->setPositionX(hint->getPositionX() - margin);
    // Runs before the table exists, so that the item and row counts are ready when it first asks.
    reloadCellNum();

    const float saleBottom = sale ? layout->convertToWorldSpace(sale->getPosition()).y - sale->getContentSize().height : 0;
    // The table stands on the footer and ends 15 below saleBottom, which leaves a strip for the
    // tab bar. With saleBottom 400, a footer of 60 and an origin of 0 it is 325 high.
    const float tableHeight = saleBottom - footerHeight - origin.y - 15;
    const EquipScreenParts::ListTable list = EquipScreenParts::addListTable(
        this, this, this, tableHeight, engine::Vec2(margin, origin.y + footerHeight), kTableTag, 11);
    // The range is taken over before the first reload, because makeThumb gives it to the touch
    // nodes.
    m_table = list.table;
    m_range = list.range;
    if (!m_table)
        return false;
    m_table->setTag(kTableTag);

    m_tabs = EquipScreenParts::addTabBar(this, engine::Vec2(origin.x + visible.width / 2, saleBottom - 2), 4,
        [this](std::uint8_t tag) { tabTouchEvent(tag); });
    if (m_tabs)
        m_tabs->setVisible(true);
    headerMenuInit();
    // tabTouchEvent reloads the table itself, so the plain reload is needed only when the screen
    // opens on the ordinary tab.
    if (fopperyTab)
        tabTouchEvent(2);
    else
        m_table->reloadData();
    return true;
}

std::string EquipSaleScene::getNowWhere() const
{
    return EquipScreenParts::ownedWhere(m_listType == 2);
}

const char* EquipSaleScene::getNowSettingFile() const
{
    return kTabs.file(m_listType == 2);
}

std::int32_t EquipSaleScene::getNowItemListSize() const
{
    return kTabs.itemCount(m_owned, m_listType == 2);
}

std::int32_t EquipSaleScene::getNowTypeListSize() const
{
    return kTabs.typeCount(m_owned, m_listType == 2);
}

// The table and the detail pager both read through here, so a position means the same item in
// either of them.
std::vector<UserEquipment*> EquipSaleScene::getNowItemList(std::size_t count, std::size_t offset) const
{
    return kTabs.page(m_owned, m_listType == 2, count, offset);
}

// Refreshes the counts that the table works from, so it belongs before a reload whenever the tab
// or the sort changes. The rows are rounded up: with four to a row, 9 items would take 3. A count
// of zero or less gives no rows.
void EquipSaleScene::reloadCellNum()
{
    m_items = getNowItemListSize();
    m_rows = m_items <= 0 ? 0 : static_cast<std::size_t>((m_items + kPerRow - 1) / kPerRow);
    if (m_countLabel)
        m_countLabel->setString(EquipScreenParts::countText(m_listType == 1 ? 0 : 1, m_items, getNowTypeListSize()));
}

// Combines the three places an item can be in use: worn in a slot, set on a stamp card, or part of
// the current outfit.
std::int8_t EquipSaleScene::markOf(std::uint32_t uid) const
{
    return EquipSaleValue::markOf(m_worn->getSlotId(uid), UserEquipStamp::getInstance()->getStampInstallationSearch(uid),
        AvatarAppearance::getFopperyJudge(m_outfitUids, uid));
}

bool EquipSaleScene::selectionFull() const
{
    return m_selection.size() >= DefineUtil::getDefine().DEF_EQUIP_SALE_SELECT_MAX;
}

// Gives the place in tap order, counted from 1, and 0 for an item that isn't chosen: with 40, 7,
// 12 chosen, uid 7 gives 2. The result is eight bits wide, so the choice must not grow past 255.
std::uint8_t EquipSaleScene::positionOf(std::uint32_t uid) const
{
    const auto found = std::find(m_selection.begin(), m_selection.end(), uid);
    return found == m_selection.end() ? 0 : static_cast<std::uint8_t>(found - m_selection.begin() + 1);
}

// Only collects the facts; EquipSaleValue makes the decision. It depends on the current choice as
// well as on the item, so thumbnails have to be rebuilt when the choice changes.
bool EquipSaleScene::isSellable(const UserEquipment& item) const
{
    EquipSaleValue::Use use;
    use.wornSlot = m_worn->getSlotId(item.getUId());
    use.equipKind = item.getEquipKind();
    use.inOutfit = AvatarAppearance::getFopperyJudge(m_outfitUids, item.getUId());
    use.favourite = item.getFavoriteFlg() != 0;
    use.selected = positionOf(item.getUId()) != 0;
    return EquipSaleValue::isSellable(use, m_listType == 2, selectionFull());
}

engine::Node* EquipSaleScene::makeSelectSprite(const engine::Size& size, std::uint8_t number)
{
    return Layout::makeSelectSprite(static_cast<std::int8_t>(number), size);
}

// Makes one thumbnail in the style of the current tab, with its use mark, its touch handling and,
// when chosen, its number. If it can't be made, an empty one fills the place.
engine::Node* EquipSaleScene::makeThumb(UserEquipment* item, std::size_t position)
{
    const std::uint32_t uid = item->getUId();
    const bool sellable = isSellable(*item);
    const std::int8_t mark = markOf(uid);
    engine::Node* thumb = m_listType == 1
        ? Thum::makeEquipThumBlackFrame(EquipThumSources::valuesOf(*item), 60, 105, mark, !sellable)
        : Thum::makeEquipThumSimplicity(item->getImgId(), item->getEquipKind(), item->getAttrId(), item->getRareId(),
              item->getFavoriteFlg(), mark, !sellable);
    if (!thumb)
        return Thum::makeEquipEmptyThum();
    thumb->setTag(static_cast<int>(uid));
    // An item that can't be sold gets an empty tap callback but keeps the long press, so its
    // details can still be opened. The touch zoom is off for it too.
    if (TouchNode* touch = TouchNode::addTouchNode(thumb,
            sellable ? TouchNode::Callback([this, uid](engine::Ref*) { equipSelect(uid); }) : TouchNode::Callback {},
            [this, thumb](engine::Ref*) { equipSelectLong(thumb); }, nullptr, nullptr, nullptr, nullptr, TouchSe::None)) {
        touch->setEffectiveRangeNode(m_range);
        touch->setScaleFlg(sellable, 0, sellable ? 1.2f : 0);
        touch->setValue(engine::Value(static_cast<int>(position)));
    }
    // positionOf gives 0 for an item that isn't chosen, which skips the badge.
    if (const std::uint8_t number = positionOf(uid)) {
        const float width = thumb->getContentSize().width;
        if (engine::Node* badge = makeSelectSprite(engine::Size(width, 60), number)) {
            badge->setName("badge");
            // Centred across and 31 below the top edge: on a thumbnail 105 high the badge sits at
            // 74.
            badge->setPosition(width / 2, thumb->getContentSize().height - 31);
            thumb->addChild(badge, kBadgeTag, kBadgeTag);
        }
    }
    return thumb;
}

engine::ui::TableViewCell* EquipSaleScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    return EquipScreenParts::rowCell(
        table, idx, [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); },
        m_listType == 1, [this](UserEquipment* item, std::size_t position) { return makeThumb(item, position); });
}

// keepOffset is true when the same list is redrawn after a choice, so it doesn't jump under the
// finger, and false when another tab or sort brings a different list.
void EquipSaleScene::reloadTableData(bool keepOffset)
{
    EquipScreenParts::reloadList(m_table, keepOffset);
}

void EquipSaleScene::equipSelect(std::uint32_t uid)
{
    // A touch that has scrolled the table is no tap and must not change the choice.
    if (m_busy || (m_table && m_table->isTouchMoved()))
        return;
    UserEquipment* item = m_owned->getData(uid);
    if (!item || item->getUId() == 0)
        return;
    // Each return from here on has to clear the flag again, or the screen would stop taking taps.
    m_busy = true;
    SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
    // Tapping a chosen item takes it out, and the later ones move up: without 7, the choice 40, 7,
    // 12 makes 12 number 2 and no longer 3. That is why the whole table is redrawn.
    if (positionOf(uid) != 0) {
        m_selection.erase(std::find(m_selection.begin(), m_selection.end(), uid));
        reloadTableData(true);
        reloadMoney();
        m_busy = false;
        return;
    }
    // A full choice or an item that cannot be sold takes nothing (its
    // thumbnail is grey; a tap that reaches it anyway changes nothing).
    if (selectionFull() || !isSellable(*item)) {
        m_busy = false;
        return;
    }
    // Gathers where the item is still in use, including saved equipment and outfit sets, which the
    // thumbnail's mark doesn't cover.
    EquipUseState use;
    use.wornSlot = m_worn->getSlotId(uid);
    use.cardCell = UserEquipStamp::getInstance()->getStampInstallationSearch(uid);
    use.inOutfit = AvatarAppearance::getFopperyJudge(m_outfitUids, uid);
    use.equipSet = EquipmentSave::getEquipSaveMain(uid);
    use.outfitSet = AvatarFopperySave::getInstance()->avatarFopperySaveCheck(uid);
    const std::int8_t caveat = EquipReleaseCheck::caseFor(use, DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT);
    // An item that is still in use isn't added yet; the player is asked first.
    if (caveat != EquipReleaseCheck::kNone) {
        // The popup gets the address of this member and answers through it, so it has to be a
        // field and not a local.
        m_pendingUid = uid;
        EquipScreenParts::push(EquipReleaseCheckPopup::scene(&m_pendingUid, caveat, "売却", use.cardCell));
        // popupRet reads the popup's answer, so it is left to the scheduler and not called
        // directly here.
        scheduleOnce([this](float) { popupRet(); }, 0, "popup_ret");
        m_busy = false;
        return;
    }
    m_selection.push_back(uid);
    reloadTableData(true);
    reloadMoney();
    m_busy = false;
}

void EquipSaleScene::popupRet()
{
    // "いいえ" has cleared the pending uid.
    if (m_pendingUid != 0)
        addSelectList(m_pendingUid);
    // Cleared after use, so that an old answer can't add the item again.
    m_pendingUid = 0;
}

// Tests the limit and duplicates again, because this path joins the choice later than the tap that
// was checked. The totals and the table are refreshed even if nothing was added.
void EquipSaleScene::addSelectList(std::uint32_t uid)
{
    if (!selectionFull() && positionOf(uid) == 0)
        m_selection.push_back(uid);
    reloadMoney();
    reloadTableData(true);
}

// Opens the details at the pressed thumbnail. If the pager doesn't open, the flag is released at
// once; otherwise it stays set until detailRet.
void EquipSaleScene::equipSelectLong(engine::Node* thumb)
{
    if (m_busy || (m_table && m_table->isTouchMoved()))
        return;
    m_busy = true;
    if (!EquipScreenParts::pushListPager(thumb, m_items,
            [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); },
            [this] { reloadTableData(true); }, 0)) {
        m_busy = false;
        return;
    }
    SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
    scheduleOnce([this](float) { detailRet(); }, 0, "detail_ret");
}

void EquipSaleScene::detailRet()
{
    // A new store reads the favourite locks the pager changed; an item
    // locked there leaves the choice.
    m_owned->removeFromParent();
    m_owned = UserEquipmentManager::createWithNowAvatar();
    addChild(m_owned);
    // The choice holds uids and not pointers, so it outlives the old store. Besides locked items,
    // those that the new store no longer has are dropped, and the totals below are then counted
    // from what remains.
    std::erase_if(m_selection, [this](std::uint32_t uid) {
        UserEquipment* item = m_owned->getData(uid);
        return !item || item->getUId() == 0 || item->getFavoriteFlg() != 0;
    });
    reloadMoney();
    reloadTableData(true);
    m_busy = false;
}

void EquipSaleScene::selectEquipReset()
{
    m_selection.clear();
    reloadTableData(true);
    reloadMoney();
}

// Looks the uids up in the current store and keeps the tap order, leaving out any that aren't
// found. The pointers belong to m_owned, which detailRet replaces, so they are fetched afresh for
// each use.
std::vector<UserEquipment*> EquipSaleScene::SelectEquipCopy() const
{
    std::vector<UserEquipment*> items;
    for (std::uint32_t uid : m_selection) {
        UserEquipment* item = m_owned->getData(uid);
        if (item && item->getUId() != 0)
            items.push_back(item);
    }
    return items;
}

void EquipSaleScene::reloadMoney()
{
    const EquipSaleValue::Totals totals = EquipSaleValue::totals(SelectEquipCopy());
    if (m_recyclePlus)
        m_recyclePlus->setString("(+" + std::to_string(totals.recyclePoint) + ")");
    if (m_goldPlus)
        m_goldPlus->setString("(+" + std::to_string(totals.gold) + ")");
    // The button follows the gain and not the number of items: 0 gold with 5 recycle points turns
    // it on, while a choice that brings neither leaves it off.
    const bool worth = totals.gold != 0 || totals.recyclePoint != 0;
    if (m_saleButton) {
        m_saleButton->setTouchEnabled(worth);
        m_saleButton->setBright(worth);
    }
}

// Any value other than 2 counts as the ordinary tab. m_listType is set first because the steps
// after it depend on it. m_selection isn't touched, so the choice carries over from one tab to the
// other.
void EquipSaleScene::tabTouchEvent(std::uint8_t tab)
{
    m_listType = tab == 2 ? 2 : 1;
    // The ordinary tab has taller thumbnails, hence rows of 115 against 72. The size has to change
    // before the reload, which lays the rows out by it.
    m_cellSize = engine::Size(320, m_listType == 1 ? 115 : 72);
    EquipScreenParts::showTab(m_tabs, m_listType == 1 ? 0 : 1);
    reloadCellNum();
    reloadTableData(false);
    headerMenuInit();
}

// Runs again after a tab or sort change, since the sort button is tied to the setting file of the
// current tab. The second entry clears the whole choice.
void EquipSaleScene::headerMenuInit()
{
    EquipScreenParts::setSortButton(m_header, getNowSettingFile(), [this] { selectEquipSortSelect(); });
    if (HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr)
        title->addItem("選択解除", [this] { selectEquipReset(); });
}

void EquipSaleScene::selectEquipSortSelect()
{
    // Each tab has its own sort menu. The menu gets the address of m_sortChanged, and
    // callBackSortInit reads it once the menu reports back.
    EquipScreenParts::openSortMenu(this, m_listType == 1 ? 6 : 7, &m_sortChanged, [this] { callBackSortInit(); });
}

void EquipSaleScene::callBackSortInit()
{
    // Zero means that nothing was changed, so the list keeps its scroll position. Otherwise the
    // counts are read again and the list starts from the top.
    if (m_sortChanged == 0)
        return;
    reloadCellNum();
    reloadTableData(false);
    headerMenuInit();
}

void EquipSaleScene::pushSecenEquipSailCheck()
{
    if (m_busy)
        return;
    const std::vector<UserEquipment*> items = SelectEquipCopy();
    // The check popup refuses an empty choice as well; leaving here avoids building it.
    if (items.empty())
        return;
    MyScene* check = EquipSaleCheck::scene(this, items);
    if (!check)
        return;
    if (auto* layer = dynamic_cast<EquipSaleCheck*>(check->getChildByTag(EquipSaleCheck::kLayerTag)))
        layer->setIsFopperySale(m_listType == 2);
    engine::Director::getInstance()->pushScene(check);
}

// The choice lives in this layer alone, so leaving the screen discards it.
void EquipSaleScene::callbackReturn()
{
    engine::Director::getInstance()->replaceRootScene(EquipTopScene::scene(false));
}
