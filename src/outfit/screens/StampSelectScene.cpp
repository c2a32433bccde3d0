/*
 * Lists the owned items that meet the conditions of one card cell and lets the player place one
 * there or empty the cell. init reads the worn items, the owned store and the card, then builds
 * the frame from the top down. Count and pages share getNowWhere and the same setting file, so the
 * rows match the items fetched for them. A tap goes through equipSelect, an optional release
 * question and checkTransition to StampSelectCheck; the remove tile goes straight to
 * StampRemoveScene. After a change of sort or store, recount must run before the table is
 * reloaded.
 */
#include "outfit/screens/StampSelectScene.h"

#include "outfit/data/EquipStampRules.h"
#include "outfit/data/UserEquipStamp.h"
#include "outfit/screens/StampPopups.h"
#include "outfit/screens/StampTopScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipReleaseCheck.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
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

#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// Returns a label without parent or position; the caller must set the place and add it.
engine::Label* text(const std::string& value, float size, const engine::Color3B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    label->setColor(colour);
    return label;
}

// A white label followed one point later by its yellow value, from x.
void labelled(engine::Node* parent, const std::string& title, const std::string& value, float x, float y, float size)
{
    engine::Label* head = text(title, size, NamedColor::WHITE);
    // Both labels are anchored at their left middle, so head and value share one line and the
    // value can start from the head's width.
    head->setAnchorPoint({ 0, 0.5f });
    head->setPosition(x, y);
    parent->addChild(head, 2);
    engine::Label* shown = text(value, size, NamedColor::YELLOW);
    shown->setAnchorPoint({ 0, 0.5f });
    shown->setPosition(x + head->getContentSize().width + 1, y);
    parent->addChild(shown, 2);
}

// Looks up without inserting and gives the type's zero value for a cell that has no entry.
template <class Map> auto cellOf(const Map& map, std::uint8_t cell) -> typename Map::mapped_type
{
    const auto found = map.find(cell);
    return found == map.end() ? typename Map::mapped_type {} : found->second;
}

} // namespace

MyScene* StampSelectScene::scene(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell)
{
    auto* layer = new (std::nothrow) StampSelectScene();
    if (!layer)
        return nullptr;
    // The layer's ownership is settled here together with init's result, so the early return needs
    // no clean-up of its own.
    if (!engine::autoreleaseIfInitialised(layer, layer->init(cardId, line, cell)))
        return nullptr;
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("StampSelectScene");
    scene->addChild(layer);
    return scene;
}

bool StampSelectScene::init(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell)
{
    // The range check has to come first: cell is unsigned and is used below as cell - 1, so a 0
    // would index far outside the list.
    if (!engine::Layer::init() || cell < 1 || cell > 5)
        return false;
    m_cardId = cardId;
    m_line = line;
    m_cell = cell;
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    m_worn = AvatarEquipManager::createWithAvatarId(avatarId);
    m_owned = UserEquipmentManager::createWithNowAvatar();
    if (!m_worn || !m_owned)
        return false;
    // As children, both stores live as long as this layer, unless tableReCreate swaps m_owned for
    // a new one.
    addChild(m_worn);
    addChild(m_owned);
    // Read once when the screen opens; markOf compares against this copy for as long as the list
    // is shown.
    m_outfitUids = AvatarAppearance::setData(AvatarData::readAppearanceFoppery()).part_uid_list;
    // A cell of a line the card does not hold (locked) has no list.
    const UserEquipStamp::Lines lines = UserEquipStamp::getInstance()->getStampSlotData(cardId);
    const auto found = lines.find(line);
    if (found == lines.end())
        return false;
    // A list shorter than the cell number means an empty cell: with three entries, cell 3 reads
    // index 2, while cell 4 gives 0.
    m_currentUid = found->second.size() >= cell ? found->second[cell - 1] : 0;
    m_conditions = EquipStampData::getEquipStampConditionsData(cardId, line);
    // Needs m_currentUid, m_conditions and m_cell, which go into the filter and the row count, so
    // it cannot move further up.
    recount();
    m_sortSetting[1] = EquipStampRules::presetKind(m_conditions, cell, m_sortSetting[1]);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Built before the panel, the bar and the table, since their places come from the header's and
    // footer's heights.
    const EquipScreenParts::ScreenFrame frame
        = EquipScreenParts::addScreenFrame(this, "ルモスタカード", [this] { callbackReturn(); }, 3, 2, 3, -1);
    m_header = frame.header;
    const float headerHeight = m_header->getContentSize().height;
    const float footerHeight = frame.footer->getContentSize().height;
    EquipScreenParts::setSortButton(m_header, kSettingFile, [this] { sortCallback(); });

    // The cell's conditions under the header.
    const float panelTop = origin.y + visible.height - headerHeight + 3;
    // panelTop lies three points above the header's lower edge, so the panel reaches slightly
    // under the header and leaves no gap.
    engine::Scale9Sprite* panel = Layout::makeEquipBase(engine::Size(visible.width, 70));
    panel->setAnchorPoint({ 0.5f, 1 });
    panel->setPosition(origin.x + visible.width / 2, panelTop);
    panel->setName("conditions");
    addChild(panel, 2);
    engine::Scale9Sprite* grey = Layout::makeGrayWheel(engine::Size(315, 40));
    grey->setPosition(visible.width / 2, 15 + 20);
    panel->addChild(grey, 1);
    if (engine::Sprite* title = Layout::createSpriteOrEmpty("Parts/Equipment/Stamp/TextStampRequire.png")) {
        title->setAnchorPoint({ 0, 0.5f });
        title->setPosition(10, 40);
        grey->addChild(title, 2);
    }
    engine::Scale9Sprite* strip = Layout::makeBlackBase(engine::Size(305, 20));
    strip->setPosition(grey->getPosition() + engine::Vec2(0, -2));
    panel->addChild(strip, 1);
    // Centres content 320 points wide on wider screens: at a width of 375 it starts at 27.5. The
    // labels and the table share this edge.
    const float left = (visible.width - 320) / 2;
    const float y = grey->getPositionY() - 8;
    const std::uint8_t kind = cellOf(m_conditions.equipKind, cell);
    labelled(panel, "レア度:", EquipmentData::getRarityName(cellOf(m_conditions.rarity, cell)), left + 20, y, 11);
    labelled(panel, "レベル:", std::to_string(cellOf(m_conditions.lv, cell)) + "以上", left + 120, y, 11);
    labelled(panel, "種類:", EquipmentData::getPartsName(kind, cellOf(m_conditions.kind, cell)), left + 230, y, 11);

    m_optionBar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 22));
    m_optionBar->setAnchorPoint({ 0.5f, 1 });
    // The panel is 70 high and hangs from panelTop, so the bar starts exactly at the panel's lower
    // edge.
    m_optionBar->setPosition(origin.x + visible.width / 2, panelTop - 70);
    addChild(m_optionBar, 2, 3);
    optionFrameUpdate();

    // The + 3 gives back the panel's overlap with the header. With a height of 568, header 60,
    // footer 50 and bar 22 this is 369; from the footer's top at 50 the table reaches 419, where
    // the bar ends (511 - 70 - 22).
    const float tableHeight
        = visible.height - footerHeight - headerHeight - m_optionBar->getContentSize().height - 70 + 3;
    const EquipScreenParts::ListTable list = EquipScreenParts::addListTable(
        this, this, this, tableHeight, engine::Vec2(left, origin.y + footerHeight), 1, 0);
    m_table = list.table;
    m_range = list.range;
    if (!m_table)
        return false;
    m_table->reloadData();
    // Uses the m_items that recount has set, so it must follow recount.
    notHavePopView();
    scheduleUpdate();
    return true;
}

std::string StampSelectScene::getNowWhere() const
{
    // The owned-item filter and the cell's conditions must both hold. Counting and paging both use
    // this text; a change in one place only would shift the pages against the row count.
    return EquipScreenParts::ownedWhere(false) + " and " + EquipStampRules::conditionWhere(m_conditions, m_cell);
}

std::vector<UserEquipment*> StampSelectScene::getNowItemList(std::size_t count, std::size_t offset) const
{
    // The filter is built again for each page, and the sort order comes from the setting file, so
    // a new order shows at the next reload.
    return EquipScreenParts::ownedPage(m_owned, kSettingFile, getNowWhere(), count, offset);
}

void StampSelectScene::recount()
{
    m_items = m_owned->getDataSizeSettingFile(kSettingFile, getNowWhere(), "");
    // The row count also depends on whether the cell is filled, because the remove tile then takes
    // a place in the list.
    m_rows = EquipStampRules::rowCount(m_items, m_currentUid != 0);
}

void StampSelectScene::optionFrameUpdate()
{
    if (!m_optionBar)
        return;
    // Clears the labels of the previous call, which would otherwise pile up. m_ownedLabel points
    // at one of them until it is set again below.
    m_optionBar->removeAllChildren();
    const float height = m_optionBar->getContentSize().height;
    engine::Label* hint = text("サムネイル長押しで詳細を表示出来ます", 10, NamedColor::MAGENTA);
    hint->setAnchorPoint({ 0, 0.5f });
    hint->setPosition(5, height / 3);
    m_optionBar->addChild(hint);
    // Always what the avatar owns against its room, also after a sort.
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    // Without an avatar the room shows as 0, for example 所持数[12/0].
    m_ownedLabel = text("所持数[" + std::to_string(m_owned->getDataSize("", "", "")) + "/"
            + std::to_string(avatar ? avatar->getEquipmentMax() : 0) + "]",
        10, NamedColor::MAGENTA);
    m_ownedLabel->setName("owned");
    m_ownedLabel->setAnchorPoint({ 1, 0.5f });
    m_ownedLabel->setPosition(m_optionBar->getContentSize().width - 5, height / 3);
    m_optionBar->addChild(m_ownedLabel);
}

void StampSelectScene::notHavePopView()
{
    // The old notice goes first, so repeated calls leave one at most, and none once the list has
    // items.
    removeChildByTag(kEmptyNoticeTag);
    if (m_items > 0)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* frame = Layout::makeBrackFrame(engine::Size(260, 160));
    frame->setPosition(engine::Director::getInstance()->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    frame->setName("empty");
    addChild(frame, 4, kEmptyNoticeTag);
    engine::Label* notice = text("条件を満たす装備を\n所持していません", 18, NamedColor::YELLOW);
    notice->setAlignment(engine::TextHAlignment::Center);
    notice->setLineHeight(notice->getLineHeight() * 0.6f);
    // The middle of the 260 by 160 frame.
    notice->setPosition(130, 80);
    frame->addChild(notice);
}

std::uint8_t StampSelectScene::markOf(std::uint32_t uid) const
{
    // The first match wins: an item worn in slot 2 that is also on a card gives 2, not 255. A card
    // gives 255, the outfit 254 and none of them 0.
    if (const std::uint8_t slot = m_worn->getSlotId(uid))
        return slot;
    if (UserEquipStamp::getInstance()->getStampInstallationSearch(uid) != 0)
        return 255;
    return AvatarAppearance::getFopperyJudge(m_outfitUids, uid) ? 254 : 0;
}

bool StampSelectScene::isBlocked(std::uint32_t uid) const
{
    // The main slot's item and the one already in this cell cannot be chosen. Items worn in other
    // slots can, after the question in equipSelect.
    return m_worn->getSlotId(uid) == DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT || uid == m_currentUid;
}

engine::Node* StampSelectScene::makeThumb(UserEquipment* item, std::size_t position)
{
    const std::uint32_t uid = item->getUId();
    const bool blocked = isBlocked(uid);
    // The mark narrows to a signed byte here, so 255 arrives as -1 and 254 as -2, apart from the
    // positive slot numbers.
    engine::Node* thumb = Thum::makeEquipThumBlackFrame(
        EquipThumSources::valuesOf(*item), 60, 105, static_cast<std::int8_t>(markOf(uid)), blocked);
    if (!thumb)
        return nullptr;
    thumb->setTag(static_cast<int>(uid));
    // A blocked thumbnail gets an empty tap callback but keeps the long press, so its detail can
    // still be opened. The tap captures the uid, not the item, because tableReCreate replaces the
    // store the item came from.
    if (TouchNode* touch = TouchNode::addTouchNode(thumb,
            blocked ? TouchNode::Callback {} : TouchNode::Callback([this, uid](engine::Ref*) { equipSelect(uid); }),
            [this, thumb](engine::Ref*) { equipSelectLong(thumb); }, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select)) {
        touch->setEffectiveRangeNode(m_range);
        touch->setScaleFlg(!blocked, 0, blocked ? 0 : 1.2f);
        // The item's place in the whole list, counted from 1, not its place in the row.
        touch->setValue(engine::Value(static_cast<int>(position)));
    }
    return thumb;
}

engine::ui::TableViewCell* StampSelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    // Negative rows stop here, before the cast to an unsigned type would turn -1 into a huge
    // index.
    if (idx < 0)
        return cell;
    // The page accounts for the remove tile: it says whether this row shows it, and gives the
    // offset, count and first x of the items beside it.
    const EquipStampRules::RowPage page = EquipStampRules::rowPage(static_cast<std::size_t>(idx), m_currentUid != 0);
    if (page.removeCell) {
        engine::Scale9Sprite* base = Layout::makeBlackBase(engine::Size(60, 105));
        base->setPosition(32, 60);
        base->setName("remove");
        cell->addChild(base);
        if (engine::Sprite* image = Layout::createSpriteOrEmpty("Parts/Equipment/ThumRemoveLarge.png")) {
            image->setPosition(30, 52.5f);
            base->addChild(image);
        }
        if (TouchNode* touch = TouchNode::addTouchNode(base, [this](engine::Ref*) { removeStamp(); }, nullptr, nullptr,
                nullptr, nullptr, nullptr, TouchSe::Select))
            touch->setScaleFlg(true, 0, 1.05f);
    }
    const std::vector<UserEquipment*> items = getNowItemList(page.count, page.offset);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With an offset of 4, the row's first item gets position 5.
        engine::Node* thumb = makeThumb(items[i], page.offset + i + 1);
        // A thumbnail that could not be made leaves its place empty; the others keep theirs, since
        // x comes from the index.
        if (!thumb)
            continue;
        // A step of 64 leaves four points between thumbnails 60 wide: from a first x of 32 they
        // stand at 32, 96 and 160.
        thumb->setPosition(page.firstX + 64 * static_cast<float>(i), 60);
        cell->addChild(thumb);
    }
    return cell;
}

void StampSelectScene::update(float)
{
    // Sampled each frame so that a touch that scrolls the list is not taken as a tap, a long press
    // or a removal.
    m_dragging = m_table && m_table->isTouchMoved();
}

void StampSelectScene::equipSelect(std::uint32_t uid)
{
    if (m_dragging)
        return;
    m_chosenUid = uid;
    // Starts as yes, so the path without a question passes checkTransition; the release question
    // gets the address and can change the answer.
    m_confirm = 1;
    if (uid == m_currentUid || isBlocked(uid))
        return;
    // Gathers the three uses that can call for a question: worn slot, card cell and saved set.
    EquipUseState use;
    use.wornSlot = m_worn->getSlotId(uid);
    use.cardCell = UserEquipStamp::getInstance()->getStampInstallationSearch(uid);
    use.equipSet = EquipmentSave::getEquipSaveMain(uid);
    // Worn, on a card or in a saved set asks first; the outfit asks nothing.
    const std::int8_t caveat = EquipReleaseCheck::caseFor(use, DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT);
    if (caveat != EquipReleaseCheck::kNone) {
        EquipScreenParts::push(EquipReleaseCheckPopup::scene(&m_confirm, caveat, "設置", use.cardCell));
        // The answer is read once by this one-shot, which must not fire before the question has
        // closed.
        scheduleOnce([this](float) { checkTransition(); }, 0.1f, "push");
        return;
    }
    checkTransition();
}

void StampSelectScene::checkTransition()
{
    if (m_confirm != 1)
        return;
    // This is the second question for an item in use: the first is about its present use, this one
    // about placing it.
    EquipScreenParts::push(StampSelectCheck::scene(this, m_cardId, m_line, m_cell, m_chosenUid));
}

void StampSelectScene::equipSelectLong(engine::Node* thumb)
{
    if (m_dragging)
        return;
    // The pager gets the total and a page getter with the list's own filter, so it follows the
    // same order. tableReCreate goes along as its callback.
    EquipScreenParts::pushListPager(thumb, m_items,
        [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); },
        [this] { tableReCreate(); }, 0);
}

void StampSelectScene::tableReCreate()
{
    // A new store reads the favourite locks the pager changed.
    m_owned->removeFromParent();
    // Item pointers taken from the old store must not be used after this; the thumbnails' taps
    // keep uids, and the rows fetch their items again.
    m_owned = UserEquipmentManager::createWithNowAvatar();
    addChild(m_owned);
    recount();
    EquipScreenParts::reloadList(m_table, true);
}

void StampSelectScene::removeStamp()
{
    if (m_dragging)
        return;
    // Nothing is sent here; the change starts only with the yes of that popup.
    EquipScreenParts::push(StampRemoveScene::scene(this, m_cardId, m_line, m_cell));
}

void StampSelectScene::sortCallback()
{
    // The menu gets the address of m_sortChanged, which callBackSortInit reads to see whether
    // there is anything to redo.
    EquipScreenParts::openSortMenu(this, kSortKind, &m_sortChanged, [this] { callBackSortInit(); });
}

void StampSelectScene::callBackSortInit()
{
    // Without a change the list is left alone and is not reloaded.
    if (m_sortChanged == 0)
        return;
    EquipScreenParts::setSortButton(m_header, kSettingFile, [this] { sortCallback(); });
    // Counts before the reload, because the table's rows and the empty notice depend on the new
    // numbers.
    recount();
    if (m_table)
        m_table->reloadData();
    optionFrameUpdate();
    notHavePopView();
}

void StampSelectScene::callbackReturn()
{
    // Builds the card screen anew instead of going back to a kept one.
    engine::Director::getInstance()->replaceRootScene(StampTopScene::scene());
}
