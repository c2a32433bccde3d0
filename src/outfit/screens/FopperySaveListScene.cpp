/*
 * Draws one row per slot from a copy of the save store and runs the actions that change that
 * store. readStore fills the maps and the row count, tableCellAtIndex draws from them and notes
 * each owned row's state, and rowTap acts on that state. Saving and buying share one pattern:
 * clear m_confirm, push a popup that holds its address, and let a short timer on this layer look
 * at the answer once the popup has closed. After a request and its notice the store is read again
 * and the table reloaded at the same offset.
 */
#include "outfit/screens/FopperySaveListScene.h"

#include "outfit/requests/AvatarFopperyConnects.h"
#include "outfit/screens/FopperySavePopups.h"
#include "outfit/screens/FopperySaveRegitEditTop.h"

#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipScreenParts.h"
#include "shop/screens/PointBuyCheckPopup.h"

#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"
#include "ui/Thum.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Gives null when the label can't be made, so callers test the result before placing it.
engine::Label* outlined(const std::string& value, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    if (label)
        label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

// A part thumbnail's mount: the placeholder picture on the empty mount.
engine::Node* placeholder(const char* picture)
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    // Child positions count from the parent's lower left corner, so half the picture's size
    // centres the mount; order -1 draws it behind the picture.
    if (engine::Sprite* mount = engine::Sprite::create("Parts/Equipment/EquipThumMount.png")) {
        mount->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
        sprite->addChild(mount, -1);
    }
    return sprite;
}

} // namespace

// ---- The preview window ----

AvatarViewWindow* AvatarViewWindow::create(const AvatarAppearanceData& appearance)
{
    auto* window = new (std::nothrow) AvatarViewWindow();
    return window ? engine::autoreleaseIfInitialised(window, window->init(appearance)) : nullptr;
}

// The background and the frame are centred on the node's origin, so callers place the window by
// its middle. Only a missing background fails the window; without the rig, the clip or the frame
// it still opens with less in it.
bool AvatarViewWindow::init(const AvatarAppearanceData& appearance)
{
    if (!engine::Node::init())
        return false;
    m_appearance = appearance;
    engine::Sprite* bg = engine::Sprite::create("Parts/General/AvatarBackgroundHorizontal.png");
    if (!bg)
        return false;
    const engine::Size size = bg->getContentSize();
    addChild(bg);
    // The stencil has no picture, just a rectangle of the background's size. Anchored at the
    // corner it covers the background exactly, as the clip is the background's child, and it cuts
    // off what the enlarged rig would draw outside.
    engine::Sprite* stencil = engine::Sprite::create();
    stencil->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    stencil->setAnchorPoint({ 0, 0 });
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (clip) {
        clip->setInverted(false);
        clip->setAlphaThreshold(0);
        bg->addChild(clip);
        if (AvatarAnimLobby* rig = AvatarAnimLobby::create(1.8f)) {
            rig->setPosition(size.width / 2, size.height / 2 + 10);
            rig->changeAppearance(appearance);
            rig->playMotionWait(true, nullptr);
            clip->addChild(rig);
        }
    }
    // Ten more in each direction leaves a rim of five on every side. The content size follows the
    // frame, because viewAvatarWindowOpen places its title plate by it.
    engine::Scale9Sprite* frame = Layout::makeMountClearFrameYellow(engine::Size(size.width + 10, size.height + 10));
    if (frame) {
        frame->setPosition(0, 0);
        addChild(frame, 1);
        setContentSize(frame->getContentSize());
    } else {
        setContentSize(size);
    }
    return true;
}

// ---- The list ----

MyScene* FopperySaveListScene::scene(const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn)
{
    MyScene* scene = MyScene::create();
    FopperySaveListScene* layer = create(edited, worn);
    if (!scene || !layer)
        return nullptr;
    scene->addChild(layer);
    scene->setName("FopperySaveListScene");
    return scene;
}

FopperySaveListScene* FopperySaveListScene::create(
    const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn)
{
    auto* layer = new (std::nothrow) FopperySaveListScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(edited, worn)) : nullptr;
}

// Works on a copy, so the caller's map keeps its entries. The three keys are written last and
// replace what the worn map held there: with head_acc_off set, key 18 becomes 1 whatever it was.
// Under these keys stand plain values and not item uids.
AvatarAppearanceData::PartUidMap FopperySaveListScene::requestList(
    const AvatarAppearanceData::PartUidMap& worn, const AvatarAppearanceData& appearance)
{
    AvatarAppearanceData::PartUidMap list = worn;
    list[6] = appearance.skin;
    list[18] = appearance.head_acc_off ? 1 : 0;
    list[2] = appearance.hair_color;
    return list;
}

// The maps, the states and the row count belong together: the table asks for m_rows while cells
// look in the maps, so a reload has to follow any later call. States are dropped here and come
// back as the owned rows are drawn.
void FopperySaveListScene::readStore()
{
    m_saved = AvatarFopperySave::getInstance()->getFopperySaveData();
    m_prices = AvatarFopperySave::getInstance()->getAddSaveSlotData();
    m_states.clear();
    m_rows = getCellNum();
}

// Everything a cell reads must be set before the table exists, since the table gets this layer as
// its data source: m_base and m_owned feed the thumbnails, readStore the rows. Adding m_owned as a
// child keeps it alive as long as the layer.
bool FopperySaveListScene::init(const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn)
{
    if (!engine::Layer::init())
        return false;
    m_edited = edited;
    m_worn = worn;
    m_base = AvatarAppearance::setData(AvatarData::readAppearance());
    m_owned = UserEquipmentManager::createWithNowAvatar();
    if (!m_owned)
        return false;
    addChild(m_owned);
    readStore();
    float footerHeight = 0;
    m_table = EquipScreenParts::addListScreen(
        this, "マイセット一覧", [this] { callbackReturn(); }, true, this, this, &footerHeight);
    if (!m_table)
        return false;
    const engine::Size size = m_table->getViewSize();
    if (engine::Node* bar = ScrollBar::createBarNode(m_table, size.height - 5)) {
        bar->setPosition(size.width - 5, (size.height - 5) / 2 + footerHeight);
        addChild(bar, 1);
    }
    m_table->reloadData();
    return true;
}

// Gives 0 for a slot that is for sale, and also for an owned one whose cell hasn't been drawn
// since the last readStore.
std::uint8_t FopperySaveListScene::rowState(std::uint8_t slot) const
{
    const auto found = m_states.find(slot);
    return found == m_states.end() ? 0 : found->second;
}

// Row and slot differ by one, and owned and sale slots are taken to run on from 1 without a gap:
// with three owned and two for sale, rows 0 to 4 are slots 1 to 5, and slot 4 carries the price
// button.
engine::ui::TableViewCell* FopperySaveListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    if (idx < 0)
        return cell;
    const auto slot = static_cast<std::uint8_t>(idx + 1);
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(305, 80));
    if (!frame)
        return cell;
    frame->setPosition(visibleSize().width / 2 - 5, 50);
    // Named by slot so that a road taps the row it means wherever the list scrolls.
    frame->setName("slot_" + std::to_string(slot));
    cell->addChild(frame);
    cell->setTag(slot);
    engine::Scale9Sprite* plate = Layout::makeThickSquareBlue(engine::Size(127, 40));
    plate->setPosition(71, 50);
    frame->addChild(plate);
    engine::Scale9Sprite* info = Layout::makeLightBrownBase(engine::Size(127, 17));
    info->setPosition(71, 18.5f);
    frame->addChild(info);
    if (engine::Sprite* divider = engine::Sprite::create("Telescopic/General/VerticalLineBrown.png")) {
        divider->setPosition(147.5f, 40);
        divider->setScale(1, 3.2f);
        frame->addChild(divider);
    }
    const auto saved = m_saved.find(slot);
    const bool owned = saved != m_saved.end();
    if (engine::Label* name = outlined(owned ? saved->second.name : "マイセット" + std::to_string(slot), 13,
            NamedColor::DEEPBLUE)) {
        name->setName("name");
        name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2 - 3);
        plate->addChild(name);
    }
    if (owned) {
        const bool registered = saved->second.registFlg;
        // Drawing the cell is what makes the row tappable: rowTap finds the state noted here,
        // while a row for sale never gets one.
        m_states[slot] = registered ? kRowRegistered : kRowEmpty;
        if (engine::Label* label = outlined(registered ? "登録済" : "未登録", 10, NamedColor::DEEPGRAY)) {
            label->setName("state");
            label->setAnchorPoint({ 0, 0.5f });
            label->setPosition(5, 3.5f);
            info->addChild(label);
        }
        slotThumDraw(frame, slot);
        return cell;
    }
    if (engine::Scale9Sprite* shade = Layout::makeClearBtn(plate->getContentSize())) {
        shade->setPosition(plate->getPosition());
        frame->addChild(shade);
    }
    if (engine::Label* label = outlined("未拡張", 10, NamedColor::DEEPGRAY)) {
        label->setName("state");
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(5, 3.5f);
        info->addChild(label);
    }
    // Only the lowest slot for sale offers the purchase.
    if (m_prices.empty() || slot != m_prices.begin()->first)
        return cell;
    // Kept for buyTap, which compares the balance with it and passes it to the popups, so the
    // player is asked for the same price the button shows.
    m_slotPrice = m_prices.begin()->second;
    if (engine::Node* price = EquipScreenParts::addPriceButton(frame,
            engine::Vec2(frame->getContentSize().width - 140, 7.5f), 1.1f, m_slotPrice, [this] { buyTap(); }))
        price->setScale(0.9f);
    return cell;
}

// The slot must be an owned one, as at() throws for a missing key; tableCellAtIndex calls this
// only after finding it in m_saved.
void FopperySaveListScene::slotThumDraw(engine::Node* frame, std::uint8_t slot)
{
    const AvatarFopperySaveData& saved = m_saved.at(slot);
    if (!saved.registFlg) {
        if (engine::Node* chara = placeholder("Parts/Equipment/MySet/FopperyMySetChara.png")) {
            chara->setPosition(192.5f, 40);
            frame->addChild(chara);
        }
        if (engine::Node* clothes = placeholder("Parts/Equipment/MySet/FopperyMySetClothes.png")) {
            clothes->setPosition(260, 40);
            frame->addChild(clothes);
        }
        return;
    }
    // The saved look is laid over m_base, just as viewAvatarWindowOpen does it, so the small and
    // the large picture agree. Of the three callbacks the first does nothing, and the other two
    // open and close the large picture.
    const AvatarAppearanceData preview = AvatarAppearance::setOverWritingData(m_base, saved.appearance);
    AvatarThumTouch* thumb = AvatarThumTouch::create(UserData::getInstance()->getAvatarId(), slot, 0, preview,
        "Parts/Thum/RoundThumbnailMountBlue.png", "Parts/Thum/RoundThumbnailFrameBlue.png", [](engine::Ref*) { },
        [this, slot](engine::Ref*) { viewAvatarWindowOpen(slot); }, [this](engine::Ref*) { viewAvatarWindowClose(); });
    // Stands in when there is no avatar thumbnail; otherwise the thumbnail's height replaces it,
    // so that the clothes' base is as tall as the avatar's.
    float height = 60;
    if (thumb) {
        thumb->setTouchNodeTag(slot);
        if (engine::Sprite* mount = thumb->getThumBg())
            mount->setTag(slot);
        height = thumb->getContentSize().height;
        engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(thumb->getContentSize().width + 5, height));
        base->setPosition(192.5f, 40);
        frame->addChild(base);
        thumb->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
        thumb->setName("avatar_thumb");
        base->addChild(thumb);
    }
    // Key 8 holds the clothes. A missing entry is looked up as uid 0, and an item that reports uid
    // 0 counts as no clothes and gets the placeholder.
    const auto clothesUid = saved.appearance.part_uid_list.find(8);
    UserEquipment* clothes
        = m_owned->getData(clothesUid == saved.appearance.part_uid_list.end() ? 0 : clothesUid->second);
    if (clothes->getUId() == 0) {
        if (engine::Node* empty = placeholder("Parts/Equipment/MySet/FopperyMySetClothes.png")) {
            empty->setPosition(260, 40);
            frame->addChild(empty);
        }
        return;
    }
    engine::Sprite* picture = Thum::makeEquipThum(clothes->getImgId(), clothes->getEquipKind(), clothes->getAttrId(),
        clothes->getRareId(), clothes->getKind(), clothes->getLv(), 0);
    if (!picture)
        return;
    picture->setScale(0.95f);
    // The content size ignores the scale, so the width is multiplied by hand: a picture 60 wide is
    // drawn 57 wide, and its base must match.
    engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(picture->getContentSize().width * 0.95f, height));
    base->setPosition(260, 40);
    frame->addChild(base);
    picture->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    base->addChild(picture);
}

// Lets a tap through only if it neither ended a scroll nor belongs to a press that showed the
// large picture.
void FopperySaveListScene::tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell)
{
    if (!cell || table->isTouchMoved() || m_previewOpen)
        return;
    rowTap(static_cast<std::uint8_t>(cell->getIdx() + 1));
}

void FopperySaveListScene::rowTap(std::uint8_t slot)
{
    // Remembered because the request is sent later, from registConnectStart, which takes no slot
    // of its own.
    m_slot = slot;
    const std::uint8_t state = rowState(slot);
    if (state == 0)
        return;
    SoundManager::getInstance()->playSe(SoundManager::getTouchSePath(TouchSe::Select));
    if (state == kRowEmpty) {
        // Cleared before the popup opens, so that a yes left from an earlier question can't start
        // this save.
        m_confirm = 0;
        EquipScreenParts::push(FopperySaveRegistPopup::scene(&m_confirm, m_base, m_edited, m_worn));
        // The timer belongs to this layer and stands still while another scene covers it, so it
        // fires after the popup has closed and the answer is in m_confirm.
        scheduleOnce([this](float) { registConnectStart(); }, 0.1f, "regist_slot_connect_start");
        return;
    }
    // No answer is passed back from this screen, so the list is read again on return whether or
    // not anything was changed there.
    EquipScreenParts::push(FopperySaveRegitEditTop::scene(slot, m_base, m_edited, m_worn));
    scheduleOnce([this](float) { fopperySaveListUpdate(); }, 0.1f, "edit_end");
}

// Static, so everything it needs comes from the caller. The owner and the key are kept as bare
// pointers until the request succeeds: the owner has to live that long, and the key should be a
// string literal, as it is here. The notice is pushed before the timer is set on the owner, which
// holds then back until the notice is gone.
void FopperySaveListScene::sendRegist(engine::Node* owner, std::uint8_t slot,
    const AvatarAppearanceData::PartUidMap& worn, const AvatarAppearanceData& appearance, std::function<void()> then,
    const char* key)
{
    AvatarFopperyRegistConnect* request = AvatarFopperyRegistConnect::create();
    if (request) {
        request->setSlotId(slot);
        request->setAvatarFopperySaveUpdateList(requestList(worn, appearance));
    }
    EquipScreenParts::send(owner, request, [owner, then = std::move(then), key] {
        EquipScreenParts::push(FopperySaveNotices::registEnd());
        owner->scheduleOnce([then](float) { then(); }, 0.1f, key);
    });
}

// Only 1 means yes. The answer is used up before sending, so a second call without a new question
// sends nothing.
void FopperySaveListScene::registConnectStart()
{
    if (m_confirm != 1)
        return;
    m_confirm = 0;
    sendRegist(this, m_slot, m_worn, m_edited, [this] { fopperySaveListUpdate(); }, "regist_slot_connect_after");
}

// The button lies inside a scrolling row, so a touch that moved the list doesn't buy. The balance
// is read anew at each tap and may equal the price: at a price of 5, a balance of 5 gets the
// question and 4 the popup for buying points. An avatar that can't be read is treated like too
// small a balance.
void FopperySaveListScene::buyTap()
{
    if (m_table && m_table->isTouchMoved())
        return;
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (!avatar || avatar->getPoint() < m_slotPrice) {
        EquipScreenParts::push(PointBuyCheckPopup::scene(m_slotPrice));
        return;
    }
    m_confirm = 0;
    EquipScreenParts::push(EquipSaveSlotAddCheckPopup::scene(&m_confirm, m_slotPrice, "FopperySaveSlotAddCheckPopup"));
    scheduleOnce([this](float) { addSlotConnectStart(); }, 0.1f, "add_slot_connect_start");
}

void FopperySaveListScene::addSlotConnectStart()
{
    if (m_confirm != 1)
        return;
    m_confirm = 0;
    // The request is given no slot and no price; which slot was added shows only when the store is
    // read again afterwards.
    EquipScreenParts::send(this, AvatarFopperyAddConnect::create(), [this] {
        EquipScreenParts::push(FopperySaveNotices::addSlotEnd());
        scheduleOnce([this](float) { fopperySaveListUpdate(); }, 0.1f, "add_slot_connect_after");
    });
}

// The offset is taken before reloadData, which would otherwise throw the player back to the list's
// starting position. It still fits after a purchase if the slot just moves from the prices to the
// saved ones: 3 + 2 rows become 4 + 1.
void FopperySaveListScene::fopperySaveListUpdate()
{
    readStore();
    if (!m_table)
        return;
    const float y = m_table->getContentOffset().y;
    m_table->reloadData();
    m_table->setContentOffset(engine::Vec2(0, y));
}

// The tag allows one large picture at a time. m_previewOpen is set at the very end, so a window
// that couldn't be made doesn't block row taps.
void FopperySaveListScene::viewAvatarWindowOpen(std::uint8_t slot)
{
    if (getChildByTag(kPreviewTag))
        return;
    const auto saved = m_saved.find(slot);
    if (saved == m_saved.end())
        return;
    AvatarViewWindow* window
        = AvatarViewWindow::create(AvatarAppearance::setOverWritingData(m_base, saved->second.appearance));
    if (!window)
        return;
    const engine::Size visible = visibleSize();
    window->setScale(0.9f);
    window->setPosition(visible.width / 2, visible.height / 2);
    addChild(window, 0, kPreviewTag);
    const engine::Size size = window->getContentSize();
    if (engine::Scale9Sprite* plate = Layout::makeMountBlackFrameYellowDecor(engine::Size(size.width - 7, 30))) {
        // Half the window's height is its top edge. For a height of 200 the plate's middle lies at
        // 112.5, and being 30 tall it overlaps the window by 2.5.
        plate->setPosition(0, 12.5f + size.height / 2);
        window->addChild(plate, 2);
        if (engine::Label* title = engine::Label::createWithTTF("着用イメージ", kFont, 12)) {
            title->setColor(NamedColor::DEEPYELLOW);
            title->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2 - 6);
            plate->addChild(title);
        }
    }
    m_previewOpen = true;
}

void FopperySaveListScene::viewAvatarWindowClose()
{
    removeChildByTag(kPreviewTag);
    // The picture goes at once but the flag stays for another 0.1 seconds, so that lifting the
    // finger doesn't also count as a tap on the row beneath.
    scheduleOnce([this](float) { m_previewOpen = false; }, 0.1f, "avatar_view_close");
}

void FopperySaveListScene::callbackReturn() { engine::Director::getInstance()->popScene(); }
