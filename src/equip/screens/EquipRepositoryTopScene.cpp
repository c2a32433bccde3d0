/*
 * Shows the warehouse slots as a scrolling table and leads from a row to opening that slot or
 * buying another one. The slot records are read into m_slots by row number, the table builds its
 * cells from that map, and listReload reads the records again after a visit or a purchase. While
 * the tour flag is unset, m_slots holds demonstration rows instead and taps on the rows do
 * nothing. The tour starts once the scene has finished entering, walks through its pages with a
 * bubble and an arrow, then brings the real rows back and reports its end.
 */
#include "equip/screens/EquipRepositoryTopScene.h"

#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/screens/EquipRepositoryEditTop.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipTopScene.h"
#include "shop/requests/ShopConnect.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "shop/screens/ShopExtensionPopups.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kSlotIcon = "Parts/Equipment/Warehouse/IconEquipWarehouseSingle.png";
constexpr const char* kOfferIcon = "Parts/Equipment/Warehouse/IconEquipWarehouseExpand.png";
constexpr const char* kMaskName = "define_scene_mask";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

std::int64_t tourFlag() { return DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_REPOSITORY11; }

void toLobby()
{
    EquipScreenParts::toLobby();
}

void push(MyScene* scene)
{
    EquipScreenParts::push(scene);
}

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour = NamedColor::WHITE)
{
    return EquipScreenParts::label(text, size, colour);
}

engine::Label* outlined(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* made = label(text, size);
    made->enableOutline(engine::Color4B(outline, 255), 1);
    return made;
}

// The slot a row stands for: its record's own id, which the server gives
// every open slot; a slot without one takes the row's number.
std::uint8_t slotOf(const UserEquipmentRepositoryData& row, std::uint8_t number)
{
    return row.slot_id != 0 ? row.slot_id : number;
}

} // namespace

MyScene* EquipRepositoryTopScene::scene()
{
    MyScene* scene = MyScene::create();
    EquipRepositoryTopScene* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->setName("EquipRepositoryTopScene");
    scene->addChild(layer);
    return scene;
}

EquipRepositoryTopScene* EquipRepositoryTopScene::create()
{
    auto* layer = new (std::nothrow) EquipRepositoryTopScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init()) : nullptr;
}

EquipRepositoryTopScene::~EquipRepositoryTopScene() = default;

void EquipRepositoryTopScene::readSlots()
{
    // Clearing first matters because this runs again after each visit or purchase, and also drops
    // the demonstration rows when the tour ends.
    m_slots.clear();
    // Keys start at 1 and follow the order of the repository's list, so table index 0 is key 1.
    // tableCellAtIndex counts on this numbering having no gaps.
    std::uint8_t number = 1;
    for (const UserEquipmentRepositoryData& row : UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryListData())
        m_slots[number++] = row;
}

bool EquipRepositoryTopScene::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgEquipTop.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    if (!getChildByName(kMaskName)) {
        engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
        mask->setPosition(origin);
        addChild(mask, 0, kMaskName);
    }
    HeaderEx* header = HeaderEx::create("倉庫", [this] { callbackReturn(); });
    const float headerHeight = header->getContentSize().height;
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
    addChild(header, 1000);
    m_footer = Footer::create();
    const float footerHeight = m_footer->getContentSize().height;
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
    addChild(m_footer, 1000);

    // The slots, and the tour's replacement for them, must be in place before the table is loaded
    // below, since building a cell reads m_slots, m_tutorialMode and m_tutorialSlot.
    readSlots();
    if (!UserTutorialData::getEachFlgFromFile(tourFlag())) {
        m_tutorialMode = true;
        std::vector<UserEquipmentRepositoryData> rows;
        for (const auto& [number, row] : m_slots)
            rows.push_back(row);
        // The demonstration rows are built from the real ones and live only in m_slots; readSlots
        // restores the real list later.
        m_slots = UserEquipmentRepository::demonstrationList(rows);
        m_tutorialSlot = 1;
        // The text download is put off until onEnterTransitionDidFinish, so the tour cannot open
        // its first page while the scene is still coming in. Its callbacks are set before connect,
        // so that a result finds them in place.
        m_afterEnter = [this] {
            TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
            if (!texts)
                return;
            texts->setTutorialFlg(static_cast<std::uint64_t>(tourFlag()));
            texts->setEndRemoveFlg(true);
            texts->setOnSuccessCallback([this] { tutorialSectionFirst(); });
            texts->setOnErr(toLobby);
            addChild(texts, INT_MAX);
            texts->connect();
        };
    }

    // The 5 extra units let the table reach under the header, which hides the overlap with its
    // order of 1000. With a height of 568, a footer of 50, a header of 40 and an origin of 0, the
    // table is 483 high and ends at 533, while the header begins at 528.
    m_table = engine::ui::TableView::create(
        this, engine::Size(visible.width, visible.height - footerHeight - headerHeight + 5));
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(0, footerHeight);
    addChild(m_table, 1);
    m_table->reloadData();
    return true;
}

void EquipRepositoryTopScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    if (!m_afterEnter)
        return;
    // The step is moved out and the member cleared before the call, so it runs once even though
    // this method is entered again when the player comes back from a pushed scene. It also leaves
    // the step free to set a new m_afterEnter.
    const std::function<void()> once = std::move(m_afterEnter);
    m_afterEnter = nullptr;
    once();
}

// Builds one row from its record: the kind of row decides the button, its action and the icon.
// Slot rows get their text from repositoryDetailDraw, the purchase row from offerDraw, and a
// rank-locked row gets a shade in place of details.
engine::ui::TableViewCell* EquipRepositoryTopScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A dequeued cell still carries the children of the row it showed before, so it is emptied
    // before anything is added. An index without a record gives back this blank cell.
    cell->removeAllChildren();
    const auto number = static_cast<std::uint8_t>(idx + 1);
    const auto found = m_slots.find(number);
    if (idx < 0 || found == m_slots.end())
        return cell;
    const UserEquipmentRepositoryData& row = found->second;
    const engine::Size frameSize(kCellSize.width - 60, kCellSize.height - kCellSpacing);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    cell->addChild(menu);
    engine::MenuItemSprite* item = nullptr;
    const char* icon = kSlotIcon;
    using Kind = UserEquipmentRepository::RowKind;
    const Kind kind = UserEquipmentRepository::rowKind(row);
    if (kind == Kind::Purchase) {
        icon = kOfferIcon;
        item = Layout::createMenuItemSpriteRenderScale(
            offerDraw(frameSize), [this](engine::Ref*) { buyTap(); }, true, 1.2f, TouchSe::Select);
        // Kept so that the tour's third page can point at it; listReload clears it before the rows
        // are rebuilt.
        m_purchaseButton = item;
    } else {
        engine::Scale9Sprite* frame = Layout::makeSelectYellowFrame(frameSize);
        if (kind == Kind::RankLocked) {
            item = Layout::createMenuItemSpriteRenderScale(frame, [](engine::Ref*) {}, true, 1.2f, TouchSe::None);
            if (item)
                item->setEnabled(false);
        } else {
            repositoryDetailDraw(frame, number);
            // The slot id is copied for the tap handler. The handler must not hold on to row,
            // which refers into m_slots and dies when listReload clears the map.
            const std::uint8_t slot = slotOf(row, number);
            item = Layout::createMenuItemSpriteRenderScale(
                frame, [this, slot](engine::Ref*) { openSlot(slot); }, true, 1.2f, TouchSe::Select);
            // The tour points at this button only if the row it has chosen is of the RankOpened
            // kind; otherwise m_tutorialButton stays null and pointAt leaves the page as talk
            // alone.
            if (kind == Kind::RankOpened && number == m_tutorialSlot)
                m_tutorialButton = item;
        }
    }
    if (!item)
        return cell;
    item->setPosition(visibleSize().width / 2, kCellSize.height / 2);
    item->setTag(number);
    menu->addChild(item);
    // The button under the shade is already disabled. A release_rank of 5 reads "ランク5" 9 units
    // above the shade's middle, with "で解放" 9 below it, both 40 to the right to leave room for the
    // icon.
    if (kind == Kind::RankLocked) {
        engine::Scale9Sprite* shade = Layout::makeShadowMaskButton(frameSize);
        shade->setOpacity(200);
        shade->setName("rank_lock");
        shade->setPosition(item->getPosition());
        cell->addChild(shade, 1);
        const engine::Size size = shade->getContentSize();
        engine::Label* rank = outlined("ランク" + std::to_string(row.release_rank), 18, NamedColor::BLACK);
        rank->setName("rank");
        rank->setPosition(size.width / 2 + 40, size.height / 2 + 9);
        shade->addChild(rank);
        engine::Label* opens = outlined("で解放", 18, NamedColor::BLACK);
        opens->setPosition(rank->getPositionX(), rank->getPositionY() - 18);
        shade->addChild(opens);
    }
    // The icon belongs to the cell and not to the button, so its order of 2 keeps it above the
    // lock shade at 1. Its left edge meets the button's: with the button at 160 and 260 wide, the
    // edge is 30, and an icon 60 wide is centred at 60.
    if (engine::Sprite* picture = Layout::createSpriteOrEmpty(icon)) {
        const float left = item->getPositionX() - item->getContentSize().width / 2;
        picture->setPosition(left + picture->getContentSize().width / 2, kCellSize.height / 2);
        cell->addChild(picture, 2);
    }
    return cell;
}

// Draws the face of the purchase button. The price is placed from the stone's position, so without
// the stone picture neither is added and the caption stands alone.
engine::Node* EquipRepositoryTopScene::offerDraw(const engine::Size& frameSize)
{
    engine::Scale9Sprite* mount = Layout::makeButtonPriceMount(frameSize);
    const engine::Size size = mount->getContentSize();
    engine::Label* caption = outlined("購入する", 17, NamedColor::DEEPYELLOW);
    caption->setPosition(size.width / 2, size.height / 2 - 6);
    mount->addChild(caption);
    if (engine::Sprite* stone = Layout::createSpriteOrEmpty("Parts/General/StoneIconSmall.png")) {
        const engine::Size stoneSize = stone->getContentSize();
        stone->setPosition(size.width - 60, 4 + stoneSize.height / 2);
        mount->addChild(stone);
        // Deep brown as the rows' counts: white does not read on the light
        // mount. The mount becomes a picture of its own size, which cuts
        // whatever hangs below it, so a small stone lifts the price.
        engine::Label* price
            = label("× " + std::to_string(DefineUtil::getDefine().DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION),
                12, NamedColor::DEEPBROWN);
        price->setName("price");
        price->setAnchorPoint({ 0, 0.5f });
        // The price sits 8 below the stone's middle, but its lower edge never comes closer than 2
        // to the mount's bottom. A stone 20 high has its middle at 14, which gives 6; a price 16
        // high needs 10, so 10 is used. A stone 40 high gives 16, which stands.
        price->setPosition(stone->getPositionX() + stoneSize.width / 2,
            std::max(stone->getPositionY() - 8, price->getContentSize().height / 2 + 2));
        mount->addChild(price);
    }
    return mount;
}

// Adds the name and the stored count to a slot's frame. The number is the row's key in m_slots,
// not the slot id; an unknown key adds nothing.
void EquipRepositoryTopScene::repositoryDetailDraw(engine::Node* node, std::uint8_t number)
{
    const auto found = m_slots.find(number);
    if (found == m_slots.end())
        return;
    const UserEquipmentRepositoryData& row = found->second;
    const engine::Size size = node->getContentSize();
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(engine::Size(135, 20));
    base->setPosition(size.width / 2 + 135 / 2.0f - 20, 45);
    node->addChild(base);
    engine::Label* name = label(row.name, 12);
    name->setName("name");
    name->setPosition(135 / 2.0f, 10 - 6 + 6);
    base->addChild(name);
    engine::Label* caption = label("格納数:", 10, NamedColor::DEEPBROWN);
    caption->setPosition(size.width / 2 + 15, 15);
    node->addChild(caption);
    engine::Label* count
        = label(std::to_string(storedCount(number)) + " / " + std::to_string(row.max), 10, NamedColor::DEEPBROWN);
    count->setName("count");
    count->setPosition(size.width / 2 + 65, 15);
    node->addChild(count);
}

// Counts the items in a row's slot through a deposit manager made for this one call, so a rebuilt
// row shows the current number. Demonstration rows count as 0 without any lookup, as does a row or
// manager that is not there.
std::int32_t EquipRepositoryTopScene::storedCount(std::uint8_t number) const
{
    const auto found = m_slots.find(number);
    if (m_tutorialMode || found == m_slots.end())
        return 0;
    engine::RefPtr<UserEquipmentDepositManager> deposit(UserEquipmentDepositManager::create(slotOf(found->second, number)));
    return deposit ? deposit->getDataSize("", "", "") : 0;
}

void EquipRepositoryTopScene::listReload()
{
    readSlots();
    // Both pointers lead to buttons inside cells that reloadData is about to rebuild. They are
    // cleared first, and tableCellAtIndex sets them again if their rows are drawn.
    m_tutorialButton = nullptr;
    m_purchaseButton = nullptr;
    if (m_table)
        m_table->reloadData();
}

void EquipRepositoryTopScene::openSlot(std::uint8_t slot)
{
    if (m_tutorialMode)
        return;
    push(EquipRepositoryEditTop::scene(slot));
    // Items may have moved while the slot was open, so the rows and their counts are read again
    // afterwards.
    scheduleOnce([this](float) { listReload(); }, 0.1f, "list_reload");
}

// Starts a purchase: a player without enough points is sent to the point popup and nothing else
// happens; otherwise the confirmation is shown and the request waits for its answer.
void EquipRepositoryTopScene::buyTap()
{
    if (m_tutorialMode)
        return;
    const std::uint16_t price = DefineUtil::getDefine().DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION;
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    // Having exactly the price is enough. A missing avatar is treated like too few points, so no
    // purchase starts without a known balance.
    if (!avatar || avatar->getPoint() < price) {
        push(PointBuyCheckPopup::scene(price));
        return;
    }
    // The popup gets the address of m_confirm for its answer, so the member is cleared first: a
    // value left from an earlier purchase would otherwise count as consent. The layer must outlive
    // the popup for that pointer to hold.
    m_confirm = 0;
    push(ShopExtensionCheck::scene(ShopExtensionKind::Repository, &m_confirm));
    scheduleOnce([this](float) { extensionEquipmentRepositoryConnectStart(); }, 0, "extension_equipment_repository_connect_start");
}

void EquipRepositoryTopScene::extensionEquipmentRepositoryConnectStart()
{
    if (m_confirm == 0)
        return;
    // One answer pays for one request; the member is back to 0 before anything is sent.
    m_confirm = 0;
    ShopExtensionEquipmentRepositoryConnect* request = ShopExtensionEquipmentRepositoryConnect::create();
    if (!request)
        return;
    request->setEndRemoveFlg(true);
    addChild(request, 10);
    request->setOnFinishedUpdate([this] { extensionEquipmentRepositoryConnectEnd(); });
    request->setOnErr(toLobby);
    request->connect();
}

void EquipRepositoryTopScene::extensionEquipmentRepositoryConnectEnd()
{
    push(ShopExtensionEndPopup::scene(ShopExtensionKind::Repository));
    scheduleOnce([this](float) { listReload(); }, 0.1f, "list_reload");
}

// Back is ignored until the tour's flag reads as set. It asks the file and not m_tutorialMode,
// which is already false while the report of the tour's end is still under way.
void EquipRepositoryTopScene::callbackReturn()
{
    if (!UserTutorialData::getEachFlgFromFile(tourFlag()))
        return;
    engine::Director::getInstance()->replaceRootScene(EquipTopScene::scene(false));
}

// ---- The warehouse tour ----

void EquipRepositoryTopScene::tutorialInitiraize()
{
    // The overlay's nodes are kept as plain pointers; they are set to null together when the
    // bubble is removed, so later code tests them before use.
    const NpcTourWindow::Overlay overlay = NpcTourWindow::addLockedOverlay(this, kLockKeyName);
    m_bubble = overlay.layer;
    m_finger = overlay.finger;
    m_arrow = overlay.arrow;
}

NpcMessageWindow* EquipRepositoryTopScene::talk(std::uint32_t page, void (EquipRepositoryTopScene::*next)())
{
    // A page without its text runs the next one at once, which may open its
    // own window meanwhile: only a window of this page is kept.
    NpcMessageWindow* window = NpcTourWindow::openPage(m_bubble, static_cast<std::uint64_t>(tourFlag()), page,
        [this] { tutorialEndConnect(); }, [this, next] {
            m_talk = nullptr;
            (this->*next)();
        });
    if (window)
        m_talk = window;
    return window;
}

void EquipRepositoryTopScene::pointAt(engine::Node* node, float angle, bool below)
{
    // Without the button the tour only talks.
    if (!node || !m_bubble)
        return;
    m_bubble->floatNode(node, 0);
    if (!m_arrow)
        return;
    m_arrow->setVisible(true);
    m_arrow->setPointMove(node, angle, 20, false, 0);
    const float half = node->getContentSize().height / 2;
    // setPointMove comes first, and this shift is added to the height it leaves. For a button 80
    // high the arrow moves 40 down when it stands below, or 40 up when above.
    m_arrow->setPositionY(m_arrow->getPositionY() + (below ? -half : half));
}

void EquipRepositoryTopScene::tutorialSectionFirst()
{
    tutorialInitiraize();
    talk(1, &EquipRepositoryTopScene::tutorialSectionSecond);
}

void EquipRepositoryTopScene::tutorialSectionSecond()
{
    // Skipping may have started the final report already; a page that ends after that must not
    // open another window.
    if (m_reporting)
        return;
    if (NpcMessageWindow* window = talk(2, &EquipRepositoryTopScene::tutorialSectionThird)) {
        window->setMsgFunc(1, [this] {
            // The first two rows lie at the top of the list, so the arrow goes below the button
            // and is turned by 180; for a later row it would stand above with an angle of 0.
            const bool low = m_tutorialSlot <= 2;
            pointAt(m_tutorialButton, low ? 180 : 0, low);
        });
    }
}

void EquipRepositoryTopScene::tutorialSectionThird()
{
    if (m_reporting)
        return;
    if (NpcMessageWindow* window = talk(3, &EquipRepositoryTopScene::tutorialEndConnect)) {
        window->setMsgFunc(1, [this] {
            // The slot button is put back before the purchase button is raised. The arrow is
            // hidden first because pointAt does nothing without a purchase button, and the arrow
            // would go on pointing at the slot.
            if (m_bubble)
                m_bubble->endFloatNodeAll();
            if (m_arrow)
                m_arrow->setVisible(false);
            pointAt(m_purchaseButton, 0, false);
        });
    }
}

void EquipRepositoryTopScene::tutorialEndConnect()
{
    // The skip button and the last page's end both lead here; one report.
    if (m_reporting)
        return;
    m_reporting = true;
    m_talk = nullptr;
    // This must be false before listReload, or storedCount would still give 0 for the real rows.
    m_tutorialMode = false;
    if (m_bubble) {
        m_bubble->endFloatNodeAll();
        m_bubble->removeTouchLayer();
    }
    listReload();
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    if (!report)
        return;
    report->setUpdateEachId(static_cast<std::uint64_t>(tourFlag()));
    report->setEndRemoveFlg(true);
    // The key lock and the overlay stay until the report has succeeded; a failed report leaves for
    // the lobby instead.
    report->setOnSuccessCallback([this] {
        removeChildByName(kLockKeyName);
        if (m_bubble) {
            m_bubble->removeFromParent();
            m_bubble = nullptr;
            m_finger = nullptr;
            m_arrow = nullptr;
        }
        if (m_footer)
            m_footer->reload();
    });
    report->setOnErr(toLobby);
    addChild(report, INT_MAX);
    report->connect();
}
