/*
 * Lists items and moves a selection of them between the player's equipment and one warehouse slot.
 * m_deposit sets the direction: a deposit lists m_owned, a take-out lists m_stored, and the room
 * is counted in the other store. Taps change m_selection, from which the table and the panel are
 * redrawn. Moves, enlargements and the release question share one pattern: a popup gets a pointer
 * to a member and a named timer acts on the value left there. When items may have changed, the
 * stores are rebuilt first, then the room is read, then table and panel are drawn.
 */
#include "equip/screens/EquipRepositoryMoveListScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipReleaseCheck.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentRepository.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipRepositoryTopScene.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/UserEquipStamp.h"
#include "shop/requests/ShopConnect.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "shop/screens/ShopExtensionPopups.h"
#include "shop/screens/ShopRepositoryPopups.h"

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
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kPanelHeight = 112;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour = NamedColor::WHITE)
{
    return EquipScreenParts::label(text, size, colour);
}

// Asks for a new UserAvatar on each call, so a limit raised meanwhile is picked up. Without an
// avatar it is 0.
std::int32_t equipmentMax()
{
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    return avatar ? avatar->getEquipmentMax() : 0;
}

// Without an avatar this gives 0, which sends enlargeTap to the point purchase popup for any price
// above 0.
std::uint64_t stones()
{
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    return avatar ? avatar->getPoint() : 0;
}

void push(MyScene* scene)
{
    EquipScreenParts::push(scene);
}

template <class Request> void send(engine::Node* owner, Request* request, std::function<void()> done)
{
    EquipScreenParts::send(owner, request, std::move(done));
}

} // namespace

MyScene* EquipRepositoryDepositListScene::scene(std::uint8_t slot)
{
    auto* layer = new (std::nothrow) EquipRepositoryDepositListScene();
    return layer ? sceneOf(layer, layer->initList(slot, true), "EquipRepositoryDepositListScene") : nullptr;
}

MyScene* EquipRepositoryRecieveListScene::scene(std::uint8_t slot)
{
    auto* layer = new (std::nothrow) EquipRepositoryRecieveListScene();
    return layer ? sceneOf(layer, layer->initList(slot, false), "EquipRepositoryRecieveListScene") : nullptr;
}

MyScene* EquipRepositoryMoveListScene::sceneOf(EquipRepositoryMoveListScene* layer, bool ready, const char* name)
{
    // Done before the check, so that a layer whose initList failed is released as well; a ready
    // one is kept by its scene.
    layer->autorelease();
    if (!ready)
        return nullptr;
    MyScene* scene = MyScene::create();
    scene->setName(name);
    scene->addChild(layer);
    return scene;
}

EquipRepositoryMoveListScene::~EquipRepositoryMoveListScene() = default;

// Builds the whole screen, and returns false for a slot the warehouse does not list or when the
// worn equipment, a store or the table cannot be made; sceneOf then returns null. The slot and the
// direction must be set before the stores are built, because these choose the store, the filter
// file and the room.
bool EquipRepositoryMoveListScene::initList(std::uint8_t slot, bool deposit)
{
    if (!engine::Layer::init())
        return false;
    const UserEquipmentRepository::Slots slots = UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryData();
    const auto found = slots.find(slot);
    if (found == slots.end())
        return false;
    m_slot = slot;
    m_deposit = deposit;
    m_slotName = found->second.name;
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    m_worn = AvatarEquipManager::createWithAvatarId(avatarId);
    if (!m_worn)
        return false;
    addChild(m_worn);
    // Read once for the life of the screen. markOf, isUsable and caveatFor all test uids against
    // this list.
    m_outfitUids = AvatarAppearance::setData(AvatarData::readAppearanceFoppery()).part_uid_list;
    equipDataAdaptation();
    if (!m_owned || !m_stored)
        return false;
    // Has to follow the check above, since it uses the stores directly, and come before the panel,
    // which prints the numbers it sets.
    readRoom();

    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background, -1);
    }
    m_header = HeaderEx::create("倉庫", [this] { callbackReturn(); });
    const float headerHeight = m_header->getContentSize().height;
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
    addChild(m_header, 1000);
    headerMenuInit();
    Footer* footer = Footer::create();
    const float footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
    addChild(footer, 1000);
    // The panel hangs from this point, 6.5 above the header's lower edge, so its top lies under
    // the header, which is drawn at 1000.
    m_panelTop = origin.y + visible.height - headerHeight + 6.5f;
    infomationDraw();
    // The two halves take off one full header height, which puts the tabs 105.5 below the header.
    // That is the panel's foot too: 112 high less the 6.5 overlap.
    const float tabsY = origin.y + visible.height - headerHeight / 2 - headerHeight / 2 - 105.5f;
    m_tabs = EquipScreenParts::addTabBar(
        this, engine::Vec2(origin.x + visible.width / 2, tabsY), 2, [this](std::uint8_t tag) { tabTouchEvent(tag); });
    const float bandHeight = 40;
    m_countLabel = EquipScreenParts::addCountBand(this, engine::Vec2(origin.x, tabsY),
        engine::Size(visible.width, bandHeight), "サムネイル長押しで詳細を表示出来ます");
    // The call inside equipDataAdaptation came before the label was made, so the text is filled in
    // here.
    possesionTextUpdate();

    // The table stands on the footer and ends 130 below the header, 24.5 under the middle of the
    // tabs.
    const float tableHeight = visible.height - footerHeight - headerHeight - 130;
    const EquipScreenParts::ListTable list = EquipScreenParts::addListTable(
        this, this, this, tableHeight, engine::Vec2((visible.width - 320) / 2, origin.y + footerHeight), 1, 11);
    // Both are stored before reloadData, because makeThumb passes m_range to the touch node of
    // each thumbnail.
    m_table = list.table;
    m_range = list.range;
    if (!m_table)
        return false;
    m_range->setTag(11);
    m_table->reloadData();
    return true;
}

// Replaces both stores and counts the rows for the current tab and direction. Item pointers taken
// from the old stores must not be kept across this call, and the table has to be reloaded after
// it. Callers that depend on the room also call readRoom.
void EquipRepositoryMoveListScene::equipDataAdaptation()
{
    // New stores read what changed elsewhere.
    for (UserEquipmentManager* old : { m_owned, m_stored }) {
        if (old)
            old->removeFromParent();
    }
    m_owned = UserEquipmentManager::createWithNowAvatar();
    m_stored = UserEquipmentDepositManager::create(m_slot);
    if (m_owned)
        addChild(m_owned);
    if (m_stored)
        addChild(m_stored);
    UserEquipmentManager* source = m_deposit ? m_owned : m_stored;
    m_items = source ? source->getDataSizeSettingFile(getNowSettingFile(), getNowWhere(), "") : 0;
    // Rounds up so that a part-filled last row gets its cell: if a row held five, 11 items would
    // need (11 + 4) / 5 = 3 rows. No items means no rows.
    m_rows = m_items <= 0 ? 0 : static_cast<std::size_t>((m_items + kPerRow - 1) / kPerRow);
    possesionTextUpdate();
}

void EquipRepositoryMoveListScene::possesionTextUpdate()
{
    // m_items is counted with the setting file, the last value without it, so the text can set the
    // filtered count against the tab's total.
    UserEquipmentManager* source = m_deposit ? m_owned : m_stored;
    if (m_countLabel && source)
        m_countLabel->setString(EquipScreenParts::countText(m_tab, m_items, source->getDataSize(getNowWhere(), "", "")));
}

void EquipRepositoryMoveListScene::headerMenuInit()
{
    // The button is tied to the setting file of the current tab, so this method has to run again
    // whenever the tab or the sort settings change.
    EquipScreenParts::setSortButton(m_header, getNowSettingFile(), [this] { sortCallback(); });
    if (HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr)
        title->addItem("選択解除", [this] { resetSelect(); });
}

std::uint8_t EquipRepositoryMoveListScene::getSortKind() const
{
    // Each list has its own kind: 21 and 22 for the two deposit tabs, 23 and 24 for the take-out
    // tabs.
    const std::uint8_t first = m_deposit ? 21 : 23;
    return static_cast<std::uint8_t>(first + m_tab);
}

void EquipRepositoryMoveListScene::sortCallback()
{
    EquipScreenParts::openSortMenu(this, getSortKind(), &m_sortChanged, [this] { callBackSortInit(); });
}

void EquipRepositoryMoveListScene::callBackSortInit()
{
    // Zero means the menu changed nothing, and the list with its scroll position is left as it is.
    // After a change the old position has no meaning, so it is not kept.
    if (m_sortChanged == 0)
        return;
    headerMenuInit();
    equipDataAdaptation();
    tableReCreate(false);
}

void EquipRepositoryMoveListScene::equipSelectLong(engine::Node* thumb)
{
    // A press that turned into a scroll of the list must not open the details.
    if (m_table && m_table->isTouchMoved())
        return;
    // The pager reads items through the same getNowItemList as the table, so both follow one
    // order. It gets the slot for stored items and 0 for owned ones, and the sound plays only if
    // it reports success.
    if (EquipScreenParts::pushListPager(thumb, m_items,
            [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); },
            [this] { callBackDetailInit(); }, m_deposit ? 0 : m_slot))
        SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
}

void EquipRepositoryMoveListScene::callBackDetailInit()
{
    // Comes first because the test below looks up the favourite flag, which the pager may have
    // changed, in the new store.
    equipDataAdaptation();
    // An item locked as a favourite in the pager stays with the owner.
    if (m_deposit) {
        m_selection.dropIf([this](std::uint32_t uid) {
            UserEquipment* item = m_owned ? m_owned->getData(uid) : nullptr;
            return item && item->getFavoriteFlg() != 0;
        });
    }
    readRoom();
    tableReCreate(true);
    infomationDraw();
}

// Tells the selection how full the destination is, not the list on show: a deposit passes the
// slot's item count and maximum, a take-out the player's item count and limit. A slot holding 48
// of 50 is passed as 48 and 50; one no longer listed gets a maximum of 0. Both stores must exist.
void EquipRepositoryMoveListScene::readRoom()
{
    if (m_deposit) {
        const UserEquipmentRepository::Slots slots = UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryData();
        const auto found = slots.find(m_slot);
        m_selection.setRoom(m_stored->getDataSize("", "", ""), found == slots.end() ? 0 : found->second.max);
    } else {
        m_selection.setRoom(m_owned->getDataSize("", "", ""), equipmentMax());
    }
}

std::string EquipRepositoryMoveListScene::getNowWhere() const
{
    return UserEquipmentManager::makeWhereStringWrap(
        m_tab == 0 ? UserEquipmentManager::Equipment : UserEquipmentManager::Foppery);
}

// One file for each direction and tab, so a sort or filter set in one list leaves the other three
// as they were.
const char* EquipRepositoryMoveListScene::getNowSettingFile() const
{
    if (m_deposit)
        return m_tab == 0 ? "SMTERDEDat.plist" : "SMTERDFDat.plist";
    return m_tab == 0 ? "SMTERREDat.plist" : "SMTERRFDat.plist";
}

std::vector<UserEquipment*> EquipRepositoryMoveListScene::getNowItemList(std::size_t count, std::size_t offset) const
{
    UserEquipmentManager* source = m_deposit ? m_owned : m_stored;
    // The offset goes first in the string although it is the second parameter: count 5 at offset
    // 10 becomes "10,5". The source is not tested here because without one m_items is 0 and the
    // table asks for no rows.
    return source->getDataVectorWidthSettingFile(
        getNowSettingFile(), getNowWhere(), std::to_string(offset) + "," + std::to_string(count));
}

// Gives the thumbnail's in-use mark, with the first match winning: the slot number if worn, -1 if
// placed on a stamp, -2 if part of the outfit, else 0. An item both worn in slot 2 and in the
// outfit shows 2. Stored items get no mark.
std::int8_t EquipRepositoryMoveListScene::markOf(std::uint32_t uid) const
{
    if (!m_deposit)
        return 0;
    const std::uint8_t slot = m_worn->getSlotId(uid);
    if (slot != 0)
        return static_cast<std::int8_t>(slot);
    if (UserEquipStamp::getInstance()->getStampInstallationSearch(uid) != 0)
        return -1;
    return AvatarAppearance::getFopperyJudge(m_outfitUids, uid) ? -2 : 0;
}

// Any stored item can be taken out. For a deposit this only gathers the facts; the rule itself is
// in EquipRepositorySelection::isDepositable.
bool EquipRepositoryMoveListScene::isUsable(const UserEquipment& item) const
{
    if (!m_deposit)
        return true;
    const Define d = DefineUtil::getDefine();
    const std::int32_t kind = item.getEquipKind();
    const bool equipmentKind = kind == d.DEF_EQUIPMENT_WEAPON || kind == d.DEF_EQUIPMENT_CLOTHES || kind == d.DEF_EQUIPMENT_ACCESSORY;
    return EquipRepositorySelection::isDepositable(m_worn->getSlotId(item.getUId()), d.DEF_EQUIPMENT_MAIN_SLOT, kind,
        d.DEF_EQUIPMENT_ACCESSORY, AvatarAppearance::getFopperyJudge(m_outfitUids, item.getUId()), equipmentKind);
}

// Decides whether choosing the item needs a question first. Only a deposit can ask, as only there
// is the item still with the player.
std::int8_t EquipRepositoryMoveListScene::caveatFor(std::uint32_t uid) const
{
    if (!m_deposit)
        return EquipReleaseCheck::kNone;
    return EquipReleaseCheck::caseFor(
        EquipReleaseCheck::useOf(uid, m_worn, m_outfitUids), DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT);
}

engine::Node* EquipRepositoryMoveListScene::getPanel() const
{
    return getChildByTag(kPanelTag);
}

// Draws the panel from scratch out of m_selection and m_slotName. It must be called after each
// change to the selection or the room, otherwise the count and the move button show the old state.
void EquipRepositoryMoveListScene::infomationDraw()
{
    // The old panel goes first, so that the tag names one panel only and getPanel finds the
    // current one.
    removeChildByTag(kPanelTag);
    const engine::Size visible = visibleSize();
    engine::Scale9Sprite* panel = Layout::makeEquipBase(engine::Size(visible.width, kPanelHeight));
    panel->setAnchorPoint({ 0.5f, 1 });
    panel->setPosition(visible.width / 2, m_panelTop);
    // Under the tabs, which straddle its foot: a redrawn panel comes after them in the child list.
    addChild(panel, 0, kPanelTag);
    const float left = (visible.width - 320) / 2;
    // A running left edge: the icon, if its picture loads, pushes what follows to the right by its
    // width plus 5; without it everything moves left.
    float x = left + 5;
    if (engine::Sprite* icon = Layout::createSpriteOrEmpty(
            m_deposit ? "Parts/Equipment/Warehouse/IconEquipIn.png" : "Parts/Equipment/Warehouse/IconEquipOut.png")) {
        const engine::Vec2 at(x + icon->getContentSize().width / 2, kPanelHeight / 2 + 8);
        engine::Scale9Sprite* under = Layout::makeLightBrownBase(engine::Size(icon->getContentSize().width + 2, 80));
        under->setPosition(at);
        panel->addChild(under);
        icon->setPosition(at);
        panel->addChild(icon, 2);
        x += icon->getContentSize().width + 5;
    }
    engine::Scale9Sprite* mount = Layout::makeMountBlackFrameYellow(engine::Size(133, 25));
    mount->setPosition(x + 66.5f, kPanelHeight - 20);
    panel->addChild(mount);
    engine::Label* name = label(m_slotName, 10);
    name->setName("name");
    name->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
    name->setPosition(66.5f, 12.5f - 5 + 5);
    mount->addChild(name);
    // The count strip is drawn squeezed to 0.7 of its width, its captions with it.
    constexpr float kStripWidth = 130;
    constexpr float kStripSqueeze = 0.7f;
    engine::Scale9Sprite* strip = Layout::makeSlantBase(engine::Size(kStripWidth, 18));
    strip->setScaleX(kStripSqueeze);
    // The squeezed strip is 130 * 0.7 = 91 wide, so its middle is set 45.5 to the right of x to
    // keep its left edge on x.
    strip->setPosition(x + kStripWidth * kStripSqueeze / 2, kPanelHeight - 45);
    panel->addChild(strip);
    engine::Label* caption = label(m_deposit ? "格納数" : "所持数", 8);
    caption->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    // Works against the strip's squeeze: 1.3 * 0.7 = 0.91, so the letters come out only slightly
    // narrow. The count below is treated the same way.
    caption->setScale(1.3f);
    caption->setPosition(12.5f + caption->getContentSize().width / 2, 9 - 4);
    strip->addChild(caption);
    engine::Label* count = label(
        std::to_string(m_selection.getAlready()) + "/" + std::to_string(m_selection.getCapacity()), 9);
    count->setName("count");
    count->setScale(1.3f);
    count->setAnchorPoint({ 1, 0.5f });
    count->setPosition(kStripWidth, 9 - 5);
    strip->addChild(count);
    engine::Scale9Sprite* wheel = Layout::makeGrayWheel(engine::Size(133, 30));
    wheel->setPosition(x + 66.5f, kPanelHeight - 72.5f);
    panel->addChild(wheel);
    engine::Label* hint
        = label(m_deposit ? "所持している装備を預けることができます" : "装備を引き出すことができます", 9);
    hint->setLineHeight(hint->getDefaultLineHeight() * 0.6f);
    hint->setDimensions(130, 0);
    hint->setPosition(66.5f, 15);
    wheel->addChild(hint);
    const float lineX = x + 133 + 5;

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    panel->addChild(menu);
    if (engine::MenuItemSprite* enlarge = Layout::createMenuItemSpriteScale(
            "Parts/Equipment/Warehouse/ButtonExpandPink.png", [this](engine::Ref*) { enlargeTap(); }, true, 1.2f,
            TouchSe::Select)) {
        enlarge->setName("enlarge");
        // lineX divides the two buttons: this one ends 5 to its left, the move button starts 5 to
        // its right.
        enlarge->setPosition(lineX - enlarge->getContentSize().width / 2 - 5, kPanelHeight - 45);
        menu->addChild(enlarge);
    }
    // Settled once, so the picture, the node's name and the touch handler cannot disagree.
    const bool active = m_selection.canMove();
    const char* image = m_deposit ? (active ? "Parts/Equipment/Warehouse/ButtonEquipIn.png" : "Parts/Equipment/Warehouse/ButtonEquipInGray.png")
                                  : (active ? "Parts/Equipment/Warehouse/ButtonEquipOut.png" : "Parts/Equipment/Warehouse/ButtonEquipOutGray.png");
    engine::Sprite* button = Layout::createSpriteOrEmpty(image);
    if (!button)
        return;
    button->setName(active ? "move" : "move_gray");
    button->setPosition(lineX + button->getContentSize().width / 2 + 5, kPanelHeight / 2 + 10);
    panel->addChild(button, 2);
    // The grey button is a bare picture without a handler; it carries the text about missing room
    // when that is the reason.
    if (active) {
        TouchNode::addTouchNode(
            button, [this](engine::Ref*) { moveTap(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    } else if (m_selection.showsFull()) {
        engine::Label* full = label(m_deposit ? "格納数が一杯です" : "所持数が一杯です", 9, NamedColor::YELLOW);
        full->setName("full");
        full->setPosition(button->getContentSize().width / 2, 10);
        button->addChild(full);
    }
}

// Builds one thumbnail with its state: in-use mark, grey shade, tap, long press and the number of
// its place in the selection. All this is fixed when it is built, so a changed selection shows
// only after the table is reloaded.
engine::Node* EquipRepositoryMoveListScene::makeThumb(UserEquipment* item, std::size_t position)
{
    const std::uint32_t uid = item->getUId();
    // The place in the selection counted from 1; 0 means not chosen.
    const std::uint8_t number = m_selection.searchPush(uid);
    const bool usable = isUsable(*item);
    // With a full selection, unchosen items turn grey while chosen ones stay lit: number 3 remains
    // bright, number 0 is shaded.
    const bool greyed = !usable || (number == 0 && m_selection.isFull());
    const bool tappable = m_selection.isTappable(uid, usable);
    const std::int8_t mark = markOf(uid);
    engine::Node* thumb = m_tab == 0
        ? Thum::makeEquipThumBlackFrame(EquipThumSources::valuesOf(*item), 60, 105, mark, greyed)
        : Thum::makeEquipThumSimplicity(
              item->getImgId(), item->getEquipKind(), item->getAttrId(), item->getRareId(), item->getFavoriteFlg(), mark, greyed);
    // An item whose picture cannot be made still fills its place, with an empty frame that takes
    // no touches.
    if (!thumb)
        return Thum::makeEquipEmptyThum();
    thumb->setTag(static_cast<int>(uid));
    if (TouchNode* touch = TouchNode::addTouchNode(thumb,
            tappable ? TouchNode::Callback([this, uid](engine::Ref*) { equipSelect(uid); }) : TouchNode::Callback {},
            [this, thumb](engine::Ref*) { equipSelectLong(thumb); }, nullptr, nullptr, nullptr, nullptr,
            TouchSe::None)) {
        touch->setEffectiveRangeNode(m_range);
        touch->setScaleFlg(tappable, 0, tappable ? 1.2f : 0);
        touch->setValue(engine::Value(static_cast<int>(position)));
    }
    if (number != 0) {
        engine::Scale9Sprite* frame = Layout::makeTarget(engine::Size(thumb->getContentSize().width, 60));
        // Hung from the top edge with a fixed height of 60, so on a taller thumbnail the lower
        // part stays uncovered.
        frame->setAnchorPoint({ 0.5f, 1 });
        frame->setName("target");
        frame->setPosition(thumb->getContentSize().width / 2, thumb->getContentSize().height);
        thumb->addChild(frame, 3);
        if (engine::Sprite* mount = Layout::createSpriteOrEmpty("Parts/General/TargetNumMount.png")) {
            mount->setPosition(frame->getContentSize().width, frame->getContentSize().height);
            frame->addChild(mount, 1, 1);
            engine::Label* digits = label(std::to_string(number), 13);
            digits->setName("number");
            digits->enableOutline(engine::Color4B(160, 0, 0, 255), 1);
            digits->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
            mount->addChild(digits);
        }
    }
    return thumb;
}

engine::ui::TableViewCell* EquipRepositoryMoveListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    // rowCell gets two helpers: one reads the items of the row through the current filter, the
    // other turns each into a thumbnail. The flag tells it which tab's layout to use.
    return EquipScreenParts::rowCell(
        table, idx, [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); }, m_tab == 0,
        [this](UserEquipment* item, std::size_t position) { return makeThumb(item, position); });
}

void EquipRepositoryMoveListScene::tableReCreate(bool keepScroll)
{
    if (!m_table)
        return;
    // Read before the reload, which may move the list. Callers keep the position after a tap or
    // the details, and drop it when the tab, the order or the moved items make a new list.
    const float y = m_table->getContentOffset().y;
    m_table->reloadData();
    if (keepScroll)
        m_table->setContentOffset(engine::Vec2(0, y));
}

// Takes a chosen item out of the selection, or adds an unchosen one if there is room. An item in
// use is not added at once: the question opens and checkAfterPush finishes the work.
void EquipRepositoryMoveListScene::equipSelect(std::uint32_t uid)
{
    if (m_table && m_table->isTouchMoved())
        return;
    // On a deposit the sound comes first, because the question below leaves the method early. A
    // take-out never asks, so it reaches the sound further down.
    if (m_deposit)
        SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
    // A full selection takes no further item (its thumbnails are grey, and
    // a tap that comes anyway only redraws).
    if (m_selection.searchPush(uid) != 0) {
        m_selection.deletePush(uid);
    } else if (!m_selection.isFull()) {
        const std::int8_t caveat = caveatFor(uid);
        if (caveat != EquipReleaseCheck::kNone) {
            // One member serves as both the uid and the answer: the popup sets it to 0 for "いいえ"
            // and leaves it for "はい". This works because uid 0 stands for no item.
            m_pendingUid = uid;
            push(EquipReleaseCheckPopup::scene(&m_pendingUid, caveat, "格納",
                UserEquipStamp::getInstance()->getStampInstallationSearch(uid)));
            scheduleOnce([this](float) { checkAfterPush(); }, 0.1f, "push");
            // The item is not in the selection yet, so there is nothing to redraw here;
            // checkAfterPush does that.
            return;
        }
        m_selection.push(uid);
    }
    if (!m_deposit)
        SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
    tableReCreate(true);
    infomationDraw();
}

void EquipRepositoryMoveListScene::checkAfterPush()
{
    // "いいえ" has cleared the pending uid.
    if (m_pendingUid != 0)
        m_selection.push(m_pendingUid);
    // Used up after either answer, so a later run of this method cannot add the same item again.
    m_pendingUid = 0;
    tableReCreate(true);
    infomationDraw();
}

void EquipRepositoryMoveListScene::resetSelect()
{
    // Empties the selection of both tabs, while the scroll position is kept because the list
    // itself has not changed.
    m_selection.reset();
    tableReCreate(true);
    infomationDraw();
}

void EquipRepositoryMoveListScene::tabTouchEvent(std::uint8_t tab)
{
    // Tag 2 is the second tab and any other value the first. It is set before the calls below,
    // since the filter, the setting file, the count and the sort kind are all derived from m_tab.
    // The selection is left alone, so one move can hold items from both tabs.
    m_tab = tab == 2 ? 1 : 0;
    // Rows of the first tab are 115 high and those of the second 65; set before tableReCreate so
    // the reload works with the new size.
    m_cellSize = engine::Size(visibleSize().width, m_tab == 0 ? 115 : 65);
    EquipScreenParts::showTab(m_tabs, m_tab);
    equipDataAdaptation();
    tableReCreate(false);
    headerMenuInit();
}

void EquipRepositoryMoveListScene::moveTap()
{
    // Tested again at the tap, as the button's handler reflects the state at the time the panel
    // was drawn.
    if (!m_selection.canMove())
        return;
    // Cleared before the popup gets the pointer, so that a leftover 1 cannot start a move nobody
    // agreed to.
    m_confirm = 0;
    push(EquipRepositoryMoveCheckScene::scene(&m_confirm, m_selection.getList(), m_slot, m_deposit));
    scheduleOnce([this](float) { moveConnectStart(); }, 0.1f,
        m_deposit ? "deposit_equipment_repository_connect_start" : "recieve_equipment_repository_connect_start");
}

void EquipRepositoryMoveListScene::moveConnectStart()
{
    // Without a "はい" nothing is sent, and the selection stays for another try.
    if (m_confirm == 0)
        return;
    m_confirm = 0;
    // The two requests are of different classes, so both are cast to their common base; the
    // conditional would not compile without it.
    EquipRepositoryMoveConnect* request = m_deposit ? static_cast<EquipRepositoryMoveConnect*>(EquipRepositoryDepositConnect::create())
                                                    : static_cast<EquipRepositoryMoveConnect*>(EquipRepositoryRecieveConnect::create());
    if (!request)
        return;
    request->setSlotId(m_slot);
    // The selection is still complete here; it is emptied in moveAfterUpdate, once the request has
    // finished.
    request->setPushList(m_selection.getList());
    send(this, request, [this] { moveConnectEnd(); });
}

void EquipRepositoryMoveListScene::moveConnectEnd()
{
    // Only the deposit's title goes without the spaces the others carry.
    EquipSaveNoticeLook look;
    look.title = m_deposit ? "確認" : " 確認 ";
    look.up = 4;
    push(EquipSaveNoticePopup::scene(m_deposit ? "装備を預けました" : "装備を引き出しました",
        m_deposit ? "EquipRepositoryDepositEndPopup" : "EquipRepositoryRecieveEndPopup", look));
    // The notice opens first and the list behind it is refreshed by a timer of its own.
    scheduleOnce([this](float) { moveAfterUpdate(); }, 0.1f,
        m_deposit ? "deposit_equipment_repository_after_update" : "recieve_equipment_repository_after_update");
}

// The order matters: the selection is emptied because its items have left this list, the stores
// are rebuilt, the room is counted from the new stores, and only then are the table and the panel
// drawn from the results.
void EquipRepositoryMoveListScene::moveAfterUpdate()
{
    m_selection.reset();
    equipDataAdaptation();
    readRoom();
    tableReCreate(false);
    infomationDraw();
}

// Enlarges whichever side receives the items: the slot for a deposit, the player's own equipment
// for a take-out. Each branch tests the upper limit first, then the price, and only then asks, so
// no purchase is offered at the limit.
void EquipRepositoryMoveListScene::enlargeTap()
{
    const Define d = DefineUtil::getDefine();
    m_confirm = 0;
    if (m_deposit) {
        // The capacity is the slot's maximum as last set by readRoom, so that method has to run
        // after each enlargement for this test to hold.
        if (m_selection.getCapacity() >= d.DEF_EXTENSION_LIMIT_EQUIPMENT_REPOSITORY) {
            push(ShopEquipmentRepositorySizeExtensionLimitPopup::scene(m_slot));
            return;
        }
        // Owning exactly the price is enough: at a price of 5, 5 stones lead to the question and 4
        // to the purchase popup.
        if (stones() < d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION) {
            push(PointBuyCheckPopup::scene(d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION));
            return;
        }
        push(ShopEquipmentRepositorySizeExtensionCheck::scene(&m_confirm, m_slot));
        scheduleOnce([this](float) { enlargeConnectStart(); }, 0.1f, "extension_equipment_repository_size_connect_start");
        return;
    }
    // Here the limit is read anew from the avatar and not taken from the selection.
    if (equipmentMax() >= d.DEF_EXTENSION_LIMIT_EQUIPMENT) {
        push(ShopExtensionLimitPopup::scene(ShopExtensionKind::Equipment));
        return;
    }
    if (stones() < d.DEF_SHOP_PRICE_EQUIPMENT_EXTENSION) {
        push(PointBuyCheckPopup::scene(d.DEF_SHOP_PRICE_EQUIPMENT_EXTENSION));
        return;
    }
    push(ShopExtensionCheck::scene(ShopExtensionKind::Equipment, &m_confirm));
    scheduleOnce([this](float) { enlargeConnectStart(); }, 0, "extension_equipment_connect_start");
}

void EquipRepositoryMoveListScene::enlargeConnectStart()
{
    if (m_confirm == 0)
        return;
    // Used up before sending; the member is shared with moveConnectStart, so a 1 left behind could
    // be taken for the answer to another question.
    m_confirm = 0;
    if (m_deposit) {
        ShopExtensionEquipmentRepositorySizeConnect* request = ShopExtensionEquipmentRepositorySizeConnect::create();
        // The slot has to be set before sending, since it tells the server which part of the
        // warehouse grows; the player's own equipment needs no such number.
        if (request)
            request->setSlotId(m_slot);
        send(this, request, [this] { enlargeConnectEnd(); });
        return;
    }
    send(this, ShopExtensionEquipmentConnect::create(), [this] { enlargeConnectEnd(); });
}

void EquipRepositoryMoveListScene::enlargeConnectEnd()
{
    push(m_deposit ? ShopEquipmentRepositorySizeExtensionEndPopup::scene(m_slot, false)
                   : ShopExtensionEndPopup::scene(ShopExtensionKind::Equipment));
    // Only the limit has changed, not the items, so the stores are kept and just the room is read
    // again.
    readRoom();
    scheduleOnce([this](float) { infomationDraw(); }, 0.1f, "update_infomation");
    // The table is redrawn as well, because more room can turn thumbnails that were grey for a
    // full selection back to normal.
    scheduleOnce([this](float) { tableReCreate(true); }, 0.1f, "table_re_draw");
}

void EquipRepositoryMoveListScene::callbackReturn()
{
    // The root scene is replaced by a newly built one, so the selection ends with this screen.
    engine::Director::getInstance()->replaceRootScene(EquipRepositoryTopScene::scene());
}

// ---- The question before a move ----

MyScene* EquipRepositoryMoveCheckScene::scene(
    std::uint8_t* confirm, const std::vector<std::uint32_t>& uids, std::uint8_t slot, bool deposit)
{
    auto* popup = new (std::nothrow) EquipRepositoryMoveCheckScene();
    // Both directions share this class; the scene's name is what tells them apart from outside.
    return popup ? pushable(popup, popup->init(confirm, uids, slot, deposit),
                       deposit ? "EquipRepositoryDepositCheckScene" : "EquipRepositoryRecieveCheckScene")
                 : nullptr;
}

bool EquipRepositoryMoveCheckScene::init(
    std::uint8_t* confirm, const std::vector<std::uint32_t>& uids, std::uint8_t slot, bool deposit)
{
    if (!initConfirm(confirm))
        return false;
    // The popup opens its own copy of the store the items come from: the player's for a deposit,
    // the slot's for a take-out. Looking in the other one would not find them, as nothing has
    // moved yet.
    m_items = deposit ? UserEquipmentManager::createWithNowAvatar() : UserEquipmentDepositManager::create(slot);
    if (!m_items)
        return false;
    addChild(m_items);
    engine::Node* base = nullptr;
    if (!setConfirmFrame(engine::Size(300, 370), " 確認 ", base))
        return false;
    // The buttons belong to the frame, so the question can be answered even if its contents cannot
    // be drawn.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* count = label(std::to_string(uids.size()) + "個選択されています", 12);
    count->setName("count");
    count->setPosition(size.width / 2, size.height / 2 - 80);
    base->addChild(count);
    engine::Label* question = label(deposit ? "預けてもよろしいですか？" : "引き出してもよろしいですか？", 12);
    question->setPosition(size.width / 2, size.height / 2 - 100);
    base->addChild(question);
    engine::Scale9Sprite* cells = Layout::makeDarkBrownBase(engine::Size(260, 190));
    cells->setPosition(size.width / 2, 225);
    base->addChild(cells);
    // Runs over all places and not just the chosen items, so that the unused ones show an empty
    // mount.
    for (std::size_t i = 0; i < EquipRepositorySelection::kMax; ++i) {
        // Four to a row, filled from the top left: item 5 is in column 1 of row 1, at 35 + 62.5 =
        // 97.5 across and 155 - 60 = 95 up.
        const engine::Vec2 at(35 + 62.5f * static_cast<float>(i % 4), 155 - 60 * static_cast<float>(i / 4));
        engine::Node* shown = nullptr;
        if (i < uids.size()) {
            UserEquipment* item = m_items->getData(uids[i]);
            if (item && item->getUId() != 0)
                shown = Thum::makeUserEquipThum(EquipThumSources::valuesOf(*item), 0, 0);
        }
        // One fallback covers an unused place, an item the store does not have and a thumbnail
        // that could not be made.
        if (!shown)
            shown = Layout::createSpriteOrEmpty("Parts/Equipment/EquipThumMount.png");
        if (!shown)
            continue;
        shown->setPosition(at);
        cells->addChild(shown, 0, static_cast<int>(i));
    }
    return true;
}
