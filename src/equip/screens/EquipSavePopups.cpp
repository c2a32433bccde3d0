/*
 * Draws the dialogs that ask before a request on a saved equipment set and the notices that follow
 * one. A static scene function makes the popup, lets its init fill a frame, and returns a scene
 * for the opener to push, or null when something could not be made. The opener and the
 * confirmation popup share one byte: the yes and no callbacks write the answer there and then pop.
 * The two set popups also hold an owned-item manager and a worn-slot manager, from which the slot
 * tiles and the detail page are looked up, so both must be in place before the list is drawn.
 */
#include "equip/screens/EquipSavePopups.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/data/UserEquipment.h"
#include "equip/screens/EquipThumSources.h"
#include "equip/screens/EquipmentDetailPart.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/RenderSceneBase.h"
#include "ui/ScrollBar.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <functional>
#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kTitle = " 確認 ";
constexpr engine::Size kListFrame { 270, 210 };
// Taller than the view, which shows 200 of it, so the three slot rows scroll. The heights given to
// plates and rows count from the bottom of this container.
constexpr float kContainerHeight = 360;

// Null when the label cannot be made. Callers either test the result or hand it to place, which
// skips a null node.
engine::Label* text(const std::string& value, float size, const engine::Color3B& colour = engine::Color3B::WHITE)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    if (label)
        label->setColor(colour);
    return label;
}

// Tolerates a null parent as well as a null node, so the result of a create call can be passed
// straight in and a missing picture costs that one element, not the popup.
void place(engine::Node* parent, engine::Node* node, float x, float y, engine::Vec2 anchor = { 0.5f, 0.5f })
{
    if (!parent || !node)
        return;
    node->setAnchorPoint(anchor);
    node->setPosition(x, y);
    parent->addChild(node);
}

} // namespace

// ---- Confirmations ----

bool EquipSaveConfirmPopup::initConfirm(std::uint8_t* confirm)
{
    // A null byte is refused here, which is why the two answer callbacks can write through
    // m_confirm without testing it. The inits below call this first and give up when it fails.
    if (!PopupBaseScene::init(nullptr) || !confirm)
        return false;
    m_confirm = confirm;
    return true;
}

bool EquipSaveConfirmPopup::setConfirmFrame(Frame kind, const std::string& title, engine::Node*& base)
{
    // Both factories take the same arguments, so picking one by pointer lets the captions and the
    // answer callbacks be written once for either size.
    const auto make = kind == Frame::Big ? PopupBase::createTitlePopupBranchBig : PopupBase::createTitlePopupBranchMini;
    return setCentredFrame(make(title, "はい", "いいえ", [this](engine::Ref* sender) { callBackPopSceneNext(sender); },
                               [this](engine::Ref* sender) { callBackPopScene(sender); }),
        base);
}

bool EquipSaveConfirmPopup::setConfirmFrame(const engine::Size& size, const std::string& title, engine::Node*& base)
{
    return setCentredFrame(PopupBase::createPopupSizeSpecification(size, title, "はい",
                               [this](engine::Ref* sender) { callBackPopSceneNext(sender); }, "いいえ",
                               [this](engine::Ref* sender) { callBackPopScene(sender); }, "", nullptr),
        base);
}

// Takes over a popup fresh from new, together with the result of its init. The scene functions
// compute ready as popup && popup->init(...), so init is not run on a failed allocation, and null
// arrives here as popup.
MyScene* EquipSaveConfirmPopup::pushable(EquipSaveConfirmPopup* popup, bool ready, const char* name)
{
    if (!popup)
        return nullptr;
    // Comes before the ready test so that a popup whose init failed is released by the pool too,
    // instead of staying behind with the reference that new gave it.
    popup->autorelease();
    if (!ready)
        return nullptr;
    // The picture of the running screen is taken after the ready test, so a popup that failed does
    // not cost a render.
    MyScene* scene = sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName(name);
    return scene;
}

// The answer is stored before the pop because the opener reads the byte once its own screen shows
// again.
void EquipSaveConfirmPopup::callBackPopSceneNext(engine::Ref* sender)
{
    *m_confirm = 1;
    popOnce(sender);
}

// No is written out as 0 instead of leaving the byte alone, so a 1 left by an earlier popup cannot
// be taken for this answer.
void EquipSaveConfirmPopup::callBackPopScene(engine::Ref* sender)
{
    *m_confirm = 0;
    popOnce(sender);
}

// Draws the totals in two columns, with y as the middle of the frame in base coordinates. Plates
// are 120 wide and centred at 72.5 and 197.5, so they cover 12.5 to 132.5 and 137.5 to 257.5, with
// a gap of 5 between the columns.
void EquipSaveSetPopup::drawStatus(engine::Node* base, const TotalEquipStatusData& total, float frameWidth, float y)
{
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(frameWidth, 90));
    if (!frame)
        return;
    const struct {
        float x, y;
        const char* caption;
        std::int32_t value;
    } plates[] = {
        { 72.5f, 68, "Parts/General/TextSynthesisYellow.png", total.total },
        { 72.5f, 45, "Parts/General/TextPhysicalYellow.png", total.hp },
        { 72.5f, 22, "Parts/General/TextMentalYellow.png", total.sp },
        { 197.5f, 68, "Parts/General/TextAtkYellow.png", total.atk },
        { 197.5f, 45, "Parts/General/TextDefYellow.png", total.def },
    };
    for (const auto& plate : plates) {
        engine::Scale9Sprite* mount = Layout::makeDarkBrownBase(engine::Size(120, 20));
        place(frame, mount, plate.x, plate.y);
        place(mount, engine::Sprite::create(plate.caption), 2, 10, { 0, 0.5f });
        if (engine::Label* value = text(std::to_string(plate.value), 12)) {
            value->setName("value");
            // Anchored at its right edge, 4 short of the plate's end, so numbers of different
            // lengths line up on the right.
            place(mount, value, 116, 4, { 1, 0.5f });
        }
    }
    frame->setName("status_frame");
    place(base, frame, base->getContentSize().width / 2, y);
}

void EquipSaveSetPopup::scrollLayerDraw(engine::Node* base)
{
    // Remembered so that slotDetail's closing callback can draw the list again on the same base.
    m_listBase = base;
    // This method may run again on the same base, so the earlier list and its bar are taken off
    // first. Without this a redraw would stack a second list over the first. On the first draw
    // neither name is found.
    for (const char* name : { "slot_list", "slot_list_bar" })
        if (engine::Node* old = base->getChildByName(name))
            old->removeFromParent();
    engine::Scale9Sprite* frame = Layout::makeInLineFrame(kListFrame);
    if (!frame)
        return;
    frame->setName("slot_list");
    // Set before slotDraw runs below, because the tiles hand this frame to their touch nodes as
    // the area in which taps count.
    m_listFrame = frame;
    place(base, frame, base->getContentSize().width / 2 - 3, base->getContentSize().height / 2 - 15);
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(kListFrame.width, kContainerHeight));
    const Define define = DefineUtil::getDefine();
    // Groups are 120 apart, a third of the container's 360, with the weapons on top. A group's
    // tiles are centred 60 below its caption plate: 347 and 287, 227 and 167, 107 and 47.
    const struct {
        const char* caption;
        float plateY, rowY;
        std::uint8_t kind;
    } rows[] = { { "武器", 347, 287, define.DEF_EQUIPMENT_WEAPON }, { "服", 227, 167, define.DEF_EQUIPMENT_CLOTHES },
        { "装飾", 107, 47, define.DEF_EQUIPMENT_ACCESSORY } };
    for (const auto& row : rows) {
        engine::Scale9Sprite* plate = Layout::makeSlantBase(engine::Size(260, 18));
        place(container, plate, 10, row.plateY, { 0, 0.5f });
        if (engine::Label* caption = text(row.caption, 12)) {
            caption->enableOutline(engine::Color4B::BLACK, 1);
            place(plate, caption, 22.5f, 3);
        }
        slotDraw(row.kind, container, row.rowY);
    }
    engine::ui::ScrollView* view = engine::ui::ScrollView::create(
        engine::Size(kListFrame.width - 8, kListFrame.height - 10), container);
    if (!view)
        return;
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setPosition(0, 5);
    // Offsets count from the bottom, so the start position must be negative to show the top: the
    // view is 210 - 10 = 200 high, and 200 - 360 = -160 brings the weapon row into sight first.
    view->setContentOffset(engine::Vec2(0, view->getViewSize().height - kContainerHeight));
    frame->addChild(view);
    // The bar hangs on the base, not in the list frame, so it needs a name of its own to be found
    // and removed at the next redraw.
    if (engine::Node* bar = ScrollBar::createBarNode(view)) {
        bar->setName("slot_list_bar");
        bar->setPosition(base->getContentSize().width - 13, 220);
        base->addChild(bar);
    }
}

void EquipSaveSetPopup::slotDraw(std::uint8_t kind, engine::Node* container, float y)
{
    // Slots are numbered from 1. The tap callback copies kind and slot, since both are gone by the
    // time a tile is tapped.
    for (std::uint8_t slot = 1; slot <= 5; ++slot) {
        engine::Node* tile = Thum::makeEquipSlotStatusThum(kind, slot, EquipThumSources::wornLookup(m_worn.get()),
            EquipThumSources::ownedLookup(m_owned.get()),
            [this, kind, slot](engine::Ref*) { slotDetail(kind, slot); }, Thum::TouchCallback {});
        // A tile that cannot be made leaves its place empty. The others keep theirs, because x
        // follows from the slot number.
        if (!tile)
            continue;
        tile->setScale(0.8f);
        tile->setTag(slot);
        // A row scrolled out of the frame is hidden, and takes no tap.
        for (engine::Node* child : tile->getChildren())
            if (auto* touch = dynamic_cast<TouchNode*>(child))
                touch->setEffectiveRangeNode(m_listFrame);
        // Left edges are 51 apart: slot 1 at 10, slot 2 at 61, slot 5 at 10 + 51 * 4 = 214.
        place(container, tile, 10 + 51 * (slot - 1), y, { 0, 0.5f });
    }
}

void EquipSaveSetPopup::slotDetail(std::uint8_t kind, std::uint8_t slot)
{
    AvatarEquip* entry = m_worn ? m_worn->getData(kind, slot) : nullptr;
    // A uid of 0 marks an empty slot and is not looked up. A uid that the owned items do not
    // contain gives null as well, and in both cases the tap does nothing.
    UserEquipment* item = entry && entry->getUId() != 0 && m_owned ? m_owned->getData(entry->getUId()) : nullptr;
    if (!item)
        return;
    // Stays empty for the load popup, so closing the detail page changes nothing there. The
    // register popup sets the flag and has its tiles built anew. The callback uses this popup,
    // which must still exist when the page closes.
    std::function<void()> onPop;
    if (m_redrawOnDetailClose) {
        onPop = [this] {
            if (m_listBase)
                scrollLayerDraw(m_listBase);
        };
    }
    // No head and no lock here: the popup only shows what a set holds.
    EquipmentDetailPart::pushSingle(item, true, std::move(onPop));
}

MyScene* EquipSaveLoadPopup::scene(std::uint8_t* confirm, std::uint8_t slot)
{
    auto* popup = new (std::nothrow) EquipSaveLoadPopup();
    return pushable(popup, popup && popup->init(confirm, slot), "EquipSaveLoadPopup");
}

bool EquipSaveLoadPopup::init(std::uint8_t* confirm, std::uint8_t slot)
{
    if (!initConfirm(confirm))
        return false;
    const auto sets = EquipmentSave::getEquipmentSaveSlotData();
    const auto found = sets.find(slot);
    // A slot without saved data makes init fail, so scene returns null and there is nothing to
    // push.
    if (found == sets.end())
        return false;
    // Copied into the member because the map it was found in ends with this function, while the
    // popup lives on.
    m_set = found->second;
    m_owned = UserEquipmentManager::createWithNowAvatar();
    m_worn = AvatarEquipManager::createWithEquipSave(m_set);
    engine::Node* base = nullptr;
    if (!m_owned || !m_worn || !setConfirmFrame(Frame::Big, kTitle, base))
        return false;
    // A frame without a base still counts as success: the popup opens with its buttons but without
    // the totals, list and question.
    if (!base)
        return true;
    // The frame is 90 high and centred 92.5 below the top edge, so it covers the stretch from 47.5
    // to 137.5 below it.
    drawStatus(base, EquipmentSave::getEquipmentSaveTotalPoint(slot), 270, base->getContentSize().height - 92.5f);
    scrollLayerDraw(base);
    place(base, text("現在の装備をこのセットに置き換えますか？", 12), base->getContentSize().width / 2, 92.5f);
    return true;
}

MyScene* EquipSaveRegistPopup::scene(std::uint8_t* confirm)
{
    auto* popup = new (std::nothrow) EquipSaveRegistPopup();
    return pushable(popup, popup && popup->init(confirm), "EquipSaveRegistPopup");
}

bool EquipSaveRegistPopup::init(std::uint8_t* confirm)
{
    if (!initConfirm(confirm))
        return false;
    m_owned = UserEquipmentManager::createWithNowAvatar();
    // Reads what the avatar wears at this moment, unlike the load popup, which builds its slots
    // from the saved set.
    m_worn = AvatarEquipManager::createWithNowAvatar();
    // Must be set before a tile can be tapped, since slotDetail decides from it whether closing
    // the page redraws the list.
    m_redrawOnDetailClose = true;
    engine::Node* base = nullptr;
    if (!m_owned || !m_worn || !setConfirmFrame(Frame::Big, kTitle, base))
        return false;
    if (!base)
        return true;
    const float width = base->getContentSize().width;
    drawStatus(base, EquipmentData::createTotalParam(UserData::getInstance()->getAvatarId()), 275,
        base->getContentSize().height - 94);
    scrollLayerDraw(base);
    place(base, text("現在の装備をマイセットに登録しますか？", 12), width / 2, 95);
    // Shown whether or not the chosen slot already holds a set: this popup is not told the slot,
    // so it cannot tell the two cases apart.
    place(base, text("既にマイセットが登録されている場合は上書きされます", 10, engine::Color3B(255, 255, 0)), width / 2, 80);
    return true;
}

MyScene* EquipSaveNameChangeCheckPopup::scene(std::uint8_t* confirm, const std::string& name)
{
    auto* popup = new (std::nothrow) EquipSaveNameChangeCheckPopup();
    return pushable(popup, popup && popup->init(confirm, name), "EquipSaveNameChangeCheckPopup");
}

// The name is just displayed. Nothing but the answer byte goes back, so the opener has to keep the
// edited name for its request.
bool EquipSaveNameChangeCheckPopup::init(std::uint8_t* confirm, const std::string& name)
{
    if (!initConfirm(confirm))
        return false;
    engine::Node* base = nullptr;
    if (!setConfirmFrame(Frame::Mini, kTitle, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    place(base, text("このマイセット名でよろしいですか？", 16), size.width / 2, size.height / 2 - 20);
    engine::Scale9Sprite* mount = Layout::makeDarkBrownBase(engine::Size(size.width * 0.7f, 25));
    place(base, mount, size.width / 2, size.height / 2 + 30);
    if (engine::Label* label = text(name, 12, engine::Color3B(255, 255, 0))) {
        label->setName("name");
        place(mount, label, mount->getContentSize().width / 2, 12.5f - 6);
    }
    return true;
}

std::string EquipSaveSlotAddCheckPopup::priceText(std::uint32_t price)
{
    return "ルモストーン" + std::to_string(price) + "個";
}

std::string EquipSaveSlotAddCheckPopup::stonesText(std::uint64_t stones) { return std::to_string(stones) + "個→"; }

// Unsigned subtraction would wrap to a huge number when the price is higher, hence the test: 500
// stones at a price of 300 leave \"200個\", while 200 stones leave \"0個\".
std::string EquipSaveSlotAddCheckPopup::stonesLeftText(std::uint64_t stones, std::uint32_t price)
{
    return std::to_string(stones >= price ? stones - price : 0) + "個";
}

MyScene* EquipSaveSlotAddCheckPopup::scene(std::uint8_t* confirm)
{
    const auto prices = EquipmentSave::getEquipmentSaveAddSlotData();
    // Asks about the first entry of the price list. With an empty list the popup is still made,
    // showing a price of 0.
    return scene(confirm, prices.empty() ? 0 : prices.begin()->second, "EquipSaveSlotAddCheckPopup");
}

MyScene* EquipSaveSlotAddCheckPopup::scene(std::uint8_t* confirm, std::uint32_t price, const char* name)
{
    auto* popup = new (std::nothrow) EquipSaveSlotAddCheckPopup();
    return pushable(popup, popup && popup->init(confirm, price), name);
}

bool EquipSaveSlotAddCheckPopup::init(std::uint8_t* confirm, std::uint32_t price)
{
    if (!initConfirm(confirm))
        return false;
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    // Without an avatar the balance reads 0. The balance is for display: either answer can be
    // given whatever it is.
    const std::uint64_t stones = avatar ? avatar->getPoint() : 0;
    engine::Node* base = nullptr;
    if (!setConfirmFrame(Frame::Mini, kTitle, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    place(base, text("を消費して", 16), size.width / 2 + 25, size.height / 2 + 45, { 0, 0.5f });
    if (engine::Label* label = text(priceText(price), 16, engine::Color3B(255, 255, 0))) {
        label->setName("price");
        // Price and following words share one x, the price ending there and the words starting
        // there, so they meet without a gap however many digits the price has.
        place(base, label, size.width / 2 + 25, size.height / 2 + 45, { 1, 0.5f });
    }
    place(base, text("枠を拡張しますか？", 16), size.width / 2, size.height / 2 + 20);
    engine::Scale9Sprite* mount = Layout::makeDarkBrownBase(engine::Size(size.width * 0.7f, 25));
    place(base, mount, size.width / 2, size.height / 2 - 20);
    engine::Sprite* icon = engine::Sprite::create("Parts/General/StoneIconSmall.png");
    // A missing icon counts as 0 wide, so the row still gets a position. On a mount 200 wide with
    // an icon of 20, iconX is 100 - 20 - 10 = 70, and the balance starts at 85.
    const float iconX = mount->getContentSize().width / 2 - (icon ? icon->getContentSize().width : 0) - 10;
    place(mount, icon, iconX, 12.5f);
    place(mount, engine::Sprite::create("Parts/Equipment/TextPossession.png"), iconX + 8, 12.5f, { 1, 0.5f });
    if (engine::Label* label = text(stonesText(stones), 12)) {
        label->setName("stones");
        place(mount, label, iconX + 15, 12.5f - 6, { 0, 0.5f });
        if (engine::Label* left = text(stonesLeftText(stones, price), 12, engine::Color3B(255, 255, 0))) {
            left->setName("stonesLeft");
            // Starts 2 after the measured end of the balance, so it moves along with the number of
            // digits.
            place(mount, left, label->getPositionX() + label->getContentSize().width + 2, 12.5f - 6, { 0, 0.5f });
        }
    }
    return true;
}

// ---- Notices ----

std::string EquipSaveNoticePopup::nameChangeErrorText()
{
    // The limits come from the game's definitions, so the message follows them. With 1 and 10 it
    // would read \"1〜10文字で\" on its first line.
    const Define define = DefineUtil::getDefine();
    return "マイセット名は" + std::to_string(define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MIN) + "〜"
        + std::to_string(define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MAX) + "文字で\n入力してください";
}

MyScene* EquipSaveNoticePopup::nameChangeError()
{
    return scene(nameChangeErrorText(), "EquipSaveNameChangeErrorPopup");
}

MyScene* EquipSaveNoticePopup::scene(const std::string& message, const char* name, const EquipSaveNoticeLook& look)
{
    auto* popup = new (std::nothrow) EquipSaveNoticePopup();
    if (!popup)
        return nullptr;
    // The same ownership steps as in pushable, which takes confirmation popups and so cannot serve
    // this class: init first, then autorelease, then the test, so that a failed notice is released
    // as well.
    const bool ready = popup->init(message, look);
    popup->autorelease();
    if (!ready)
        return nullptr;
    MyScene* scene = sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName(name);
    return scene;
}

// Closing just pops, as there is no answer to store. A frame without a base still opens, with its
// close button but no message.
bool EquipSaveNoticePopup::init(const std::string& message, const EquipSaveNoticeLook& look)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        look.title, "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        if (engine::Label* label = makeText(message, look.size)) {
            label->setName("message");
            label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + look.up);
            base->addChild(label);
        }
    }
    return true;
}
