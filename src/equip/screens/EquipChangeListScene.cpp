/*
 * Lists the owned items that could go into one equipment slot and leads a tap on one of them to
 * the change confirmation. init reads what the avatar wears and derives the cost left, the remove
 * cell and the weapon restriction; the table then builds its rows from these, querying the items
 * row by row. A tap comes back with the uid in the node's tag and goes to openConfirmation, for
 * some items by way of a caveat that answers through m_confirm. scene() only attaches the layer,
 * so init with a kind and slot has to follow.
 */
#include "equip/screens/EquipChangeListScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipChangePopupScene.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"
#include "equip/screens/EquipmentDetailPart.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "outfit/data/UserEquipStamp.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kColumns[] = { 32, 96, 160, 224, 288 };

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

} // namespace

EquipChangeListScene::~EquipChangeListScene() = default;

MyScene* EquipChangeListScene::scene()
{
    MyScene* scene = MyScene::create();
    EquipChangeListScene* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->addChild(layer, 0, kLayerTag);
    scene->setName("EquipChangeListScene");
    return scene;
}

// Rounds up to whole rows, the remove cell counting like an item: 10 items with it make 11 cells,
// and (11 + 4) / 5 gives 3 rows. Nothing to show gives 0.
std::size_t EquipChangeListScene::rowsFor(std::size_t items, bool removeCell)
{
    const std::size_t cells = items + (removeCell ? 1 : 0);
    return (cells + kPerRow - 1) / kPerRow;
}

// With a remove cell the first row has room for 4 items only, so later offsets fall back by one:
// row 0 is {0, 4}, row 1 {4, 5}, row 2 {9, 5}. Without it row 1 is {5, 5}. The count is an upper
// bound, as the last row may hold fewer.
std::pair<std::size_t, std::size_t> EquipChangeListScene::rowRange(std::size_t row, bool removeCell)
{
    if (!removeCell)
        return { row * kPerRow, kPerRow };
    if (row == 0)
        return { 0, kPerRow - 1 };
    return { row * kPerRow - 1, kPerRow };
}

bool EquipChangeListScene::init(std::uint8_t kind, std::uint8_t slot, bool overlay)
{
    if (!engine::Layer::init())
        return false;
    const Define define = DefineUtil::getDefine();
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float margin = (visible.width - 320) / 2;
    if (engine::Sprite* bg = engine::Sprite::create("Bg/BgPatternBrown.png")) {
        bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(bg, -1);
    }
    m_kind = kind;
    m_slot = slot;
    m_overlay = overlay;
    m_avatar = UserAvatar::createWithNowAvatar();
    m_owned = UserEquipmentManager::createWithNowAvatar();
    m_wornManager = AvatarEquipManager::createWithNowAvatar();
    if (!m_avatar || !m_owned || !m_wornManager)
        return false;
    // The members are raw pointers, so making the managers children of the layer keeps them alive
    // for the cells and callbacks that use them later.
    addChild(m_owned);
    addChild(m_wornManager);
    // A missing entry is stored as uid 0, the same value getNowUid gives for a slot absent from
    // the map, so both read as empty.
    for (const auto& [number, entry] : m_wornManager->getData(kind))
        m_worn[number] = entry ? entry->getUId() : 0;
    m_outfitUids = AvatarAppearance::setData(AvatarData::readAppearanceFoppery()).part_uid_list;

    std::int32_t limit = 0;
    // The kind picks the sort file, shared by title, count and item queries, and the cost limit.
    // Whatever is neither weapon nor clothes counts as an accessory.
    if (kind == define.DEF_EQUIPMENT_WEAPON) {
        m_sortFile = "SMTEChWeDat.plist";
        limit = m_avatar->getWeaponCost();
    } else if (kind == define.DEF_EQUIPMENT_CLOTHES) {
        m_sortFile = "SMTEChClDat.plist";
        limit = m_avatar->getClothesCost();
    } else {
        m_sortFile = "SMTEChAcDat.plist";
        limit = m_avatar->getAccessoryCost();
    }
    m_remainingCost = limit;
    // The slot being changed is left out, because its item makes way for the new one. With a limit
    // of 100, 30 worn here and 25 and 20 elsewhere, 55 is left for the candidate.
    for (const auto& [number, uid] : m_worn) {
        if (number == slot || uid == 0)
            continue;
        if (UserEquipment* item = m_owned->getData(uid))
            m_remainingCost -= item->getCost();
    }
    const std::uint32_t now = getNowUid();
    // A main weapon or main clothes can only be replaced, so removal is offered for accessories in
    // whichever slot and for the other kinds above the main slot, provided the slot holds
    // something.
    m_removeCell = now != 0 && (kind == define.DEF_EQUIPMENT_ACCESSORY || slot > define.DEF_EQUIPMENT_MAIN_SLOT);
    // Sub weapons have to share the main weapon's kind. In the other cases the value stays 0,
    // which isGreyed takes as no restriction.
    if (kind == define.DEF_EQUIPMENT_WEAPON && slot > define.DEF_EQUIPMENT_MAIN_SLOT) {
        const auto main = m_worn.find(define.DEF_EQUIPMENT_MAIN_SLOT);
        if (main != m_worn.end())
            m_restrictedKind = m_owned->getData(main->second)->getKind();
    }

    m_header = HeaderEx::create("装備変更", HeaderEx::Callback([this] { callbackReturn(nullptr); }));
    if (!m_header)
        return false;
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    addChild(m_header, 2, 1);
    if (HeaderTitle* title = m_header->getHeaderTitle())
        title->addSortItem(EquipmentData::getNowSortTypeName(m_sortFile), HeaderTitle::Callback {});
    engine::Scale9Sprite* hint = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 20));
    float hintHeight = 0;
    if (hint) {
        hintHeight = hint->getContentSize().height;
        hint->setAnchorPoint({ 0, 1 });
        // Hangs from the header's foot: a child stands in its parent's own space, origin bottom left.
        hint->setPosition(0, 0);
        const engine::Color3B magenta(255, 0, 255);
        if (engine::Label* left = engine::Label::createWithTTF("サムネイルを長押しで詳細を表示出来ます", kFont, 10)) {
            left->setColor(magenta);
            left->setAnchorPoint({ 0, 0.5f });
            left->setPosition(5, hintHeight / 3);
            hint->addChild(left);
        }
        if (engine::Label* cost = engine::Label::createWithTTF(
                "[残りコスト:" + std::to_string(m_remainingCost) + "]", kFont, 10)) {
            cost->setName("remaining_cost");
            cost->setColor(magenta);
            cost->setAnchorPoint({ 1, 0.5f });
            cost->setPosition(visible.width - 5, hintHeight / 3);
            hint->addChild(cost);
        }
        m_header->addChild(hint);
    }
    float footerHeight = 0;
    if (!overlay) {
        if (Footer* footer = Footer::create()) {
            footerHeight = footer->getContentSize().height;
            footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
            addChild(footer, 3, 1000);
        }
    }
    // A negative count becomes 0 before the narrowing cast, which would turn -1 into 65535.
    m_items = static_cast<std::uint16_t>(std::max(getItemSize(), 0));
    m_rows = rowsFor(m_items, m_removeCell);
    const engine::Vec2 position(origin.x + margin, origin.y + footerHeight);
    const engine::Size size(320, visible.height - footerHeight - m_header->getContentSize().height - hintHeight);
    m_table = engine::ui::TableView::create(this, size);
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(position);
    addChild(m_table);
    // Covers the same rectangle as the table. The cells' touch nodes take it as their effective
    // range, so it has to exist before reloadData builds them.
    m_touchRange = engine::Node::create();
    m_touchRange->setContentSize(size);
    m_touchRange->setPosition(position);
    addChild(m_touchRange);
    m_table->reloadData();
    return true;
}

std::uint32_t EquipChangeListScene::getNowUid() const
{
    const auto found = m_worn.find(m_slot);
    return found == m_worn.end() ? 0 : found->second;
}

std::string EquipChangeListScene::getNowWhere() const
{
    return "equip_kind = " + std::to_string(m_kind);
}

std::int32_t EquipChangeListScene::getItemSize() const
{
    return m_owned->getDataSizeSettingFile(m_sortFile, getNowWhere(), "");
}

// The range is written offset first, the reverse of the argument order: count 5 at offset 4
// becomes "4,5".
std::vector<UserEquipment*> EquipChangeListScene::getNowItemList(std::size_t count, std::size_t offset) const
{
    return m_owned->getDataVectorWidthSettingFile(
        m_sortFile, getNowWhere(), std::to_string(offset) + "," + std::to_string(count));
}

// The first match wins: an item worn in slot 3 and also placed on a card is marked 3, and the card
// mark is left for items neither worn nor in the outfit.
std::int8_t EquipChangeListScene::markOf(const UserEquipment& item) const
{
    const std::uint8_t slot = m_wornManager->getSlotId(item.getUId());
    if (slot != 0)
        return static_cast<std::int8_t>(slot);
    if (AvatarAppearance::getFopperyJudge(m_outfitUids, item.getUId()))
        return -2;
    if (UserEquipStamp::getInstance()->getStampInstallationSearch(item.getUId()) != 0)
        return -1;
    return 0;
}

// With 55 cost left, an item of 55 passes and one of 56 is greyed. makeThumb turns a true result
// into a thumbnail without a tap callback.
bool EquipChangeListScene::isGreyed(const UserEquipment& item) const
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t worn = m_wornManager->getSlotId(item.getUId());
    if (item.getCost() > m_remainingCost || item.getUId() == getNowUid())
        return true;
    // Taking the main item away would leave the main slot empty.
    if (worn == define.DEF_EQUIPMENT_MAIN_SLOT && m_kind != define.DEF_EQUIPMENT_ACCESSORY && getNowUid() == 0)
        return true;
    // The main item gets this far when the sub slot already holds something; choosing it then
    // meets the caveat in equipSelect.
    return m_restrictedKind != 0 && item.getKind() != m_restrictedKind;
}

engine::Node* EquipChangeListScene::makeThumb(UserEquipment* item, std::size_t position)
{
    const bool greyed = isGreyed(*item);
    engine::Node* thumb = Thum::makeEquipThumBlackFrame(EquipThumSources::valuesOf(*item), 60, 105, markOf(*item), greyed);
    if (!thumb)
        return nullptr;
    const std::uint32_t uid = item->getUId();
    TouchNode* touch = TouchNode::addTouchNode(thumb,
        greyed ? TouchNode::Callback {} : TouchNode::Callback([this](engine::Ref* sender) { equipSelect(sender); }),
        [this](engine::Ref* sender) { equipSelectLong(sender); }, nullptr, nullptr, nullptr, nullptr,
        greyed ? TouchSe::None : TouchSe::Select);
    if (touch) {
        // The uid travels in the tag as an int and equipSelect casts it back. The value holds the
        // item's place in the list, counted from 1, for the detail pager.
        touch->setTag(static_cast<int>(uid));
        touch->setEffectiveRangeNode(m_touchRange);
        touch->setScaleFlg(!greyed, 0, greyed ? 0 : 1.2f);
        touch->setValue(engine::Value(static_cast<int>(position)));
    }
    thumb->setTag(static_cast<int>(uid));
    equipSetViewFunc(uid, thumb);
    return thumb;
}

engine::ui::TableViewCell* EquipChangeListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    if (idx < 0)
        return cell;
    const auto row = static_cast<std::size_t>(idx);
    std::size_t column = 0;
    if (m_removeCell && row == 0) {
        engine::Scale9Sprite* base = Layout::makeBlackBase(engine::Size(60, 105));
        if (engine::Sprite* remove = engine::Sprite::create("Parts/Equipment/ThumRemoveLarge.png")) {
            remove->setPosition(30, 52.5f);
            base->addChild(remove, 2);
        }
        base->setPosition(kColumns[0], 55);
        base->setName("remove_cell");
        if (TouchNode* touch = TouchNode::addTouchNode(base, [this](engine::Ref* sender) { removeEquip(sender); },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select)) {
            touch->setEffectiveRangeNode(m_touchRange);
            touch->setScaleFlg(true, 0, 1.05f);
        }
        cell->addChild(base);
        column = 1;
    }
    const auto [offset, count] = rowRange(row, m_removeCell);
    std::size_t position = offset;
    // rowRange returns offset then count, while this query takes count then offset. position is
    // raised before use, so row 1 under a remove cell starts at 5, the list's fifth item.
    for (UserEquipment* item : getNowItemList(count, offset)) {
        ++position;
        if (column >= kPerRow)
            break;
        if (engine::Node* thumb = makeThumb(item, position)) {
            thumb->setPosition(kColumns[column], 55);
            cell->addChild(thumb);
        }
        ++column;
    }
    return cell;
}

void EquipChangeListScene::equipSelect(engine::Ref* sender)
{
    if (m_table && m_table->isTouchMoved())
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node)
        return;
    const auto uid = static_cast<std::uint32_t>(node->getTag());
    const std::uint8_t worn = m_wornManager->getSlotId(uid);
    const std::uint32_t cell = UserEquipStamp::getInstance()->getStampInstallationSearch(uid);
    // An item on a card or in the main slot is asked about first. m_confirm is cleared before its
    // address goes to the caveat, so that an earlier yes cannot open the confirmation. The caveat
    // writes through that pointer, so this layer has to outlive it.
    if (cell != 0 || worn == DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT) {
        m_confirm = 0;
        m_chosenUid = uid;
        if (MyScene* caveat = EquipChangeCaveat::scene(this, cell, &m_confirm)) {
            engine::Director::getInstance()->pushScene(caveat);
            scheduleOnce([this](float delta) { checkTransition(delta); }, 0, "check_transition");
        }
        return;
    }
    openConfirmation(uid);
}

// Acts on the uid kept by equipSelect, and only after a yes; a no leaves m_confirm at 0 and the
// list as it was.
void EquipChangeListScene::checkTransition(float)
{
    if (m_confirm != 0)
        openConfirmation(m_chosenUid);
}

void EquipChangeListScene::removeEquip(engine::Ref*)
{
    openConfirmation(0);
}

// uid 0 asks for the slot to be emptied. The popup is initialised after its scene exists, and the
// scene is pushed only if that succeeds, so on failure the list stays in front.
void EquipChangeListScene::openConfirmation(std::uint32_t uid)
{
    MyScene* scene = EquipChangePopupScene::scene(this);
    auto* popup = scene ? dynamic_cast<EquipChangePopupScene*>(scene->getChildByTag(EquipChangePopupScene::kLayerTag)) : nullptr;
    if (!popup || !popup->init(uid, getNowUid(), m_slot))
        return;
    engine::Director::getInstance()->pushScene(scene);
}

void EquipChangeListScene::equipSelectLong(engine::Ref* sender)
{
    if (m_table && m_table->isTouchMoved())
        return;
    // The thumbnail reports itself; its touch node holds the position.
    UserEquipmentNotInstanceDetailPart::pushListPager(dynamic_cast<engine::Node*>(sender), m_items,
        [this](std::uint32_t at) -> UserEquipment* {
            // The pager counts from 1 and the query from 0, so its first item is fetched at offset
            // 0. An empty result is passed on as null.
            const std::vector<UserEquipment*> items = getNowItemList(1, at - 1);
            return items.empty() ? nullptr : items.front();
        },
        [this] { callBackDetailInit(); });
}

// The locks changed in the viewer show on the thumbnails.
void EquipChangeListScene::callBackDetailInit()
{
    if (m_table)
        m_table->reloadData();
}

void EquipChangeListScene::callbackReturn(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
}
