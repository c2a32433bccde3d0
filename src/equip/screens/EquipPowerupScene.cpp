/*
 * Runs the power-up screen, where one item is picked as the base and others as its materials. Taps
 * change m_selection, and the panel, the count line and the list are then drawn again from it; the
 * list uses one sort file while there is no base and another once there is. Pushed scenes that ask
 * something are given the address of a member, which a delayed callback here reads afterwards. A
 * confirmed power-up goes from pushPowerup to connectTransition, which takes the snapshot and
 * sends the request, and ends in resultTransition, which pushes the animation. When the store or
 * the base changes, rows must be counted before the table reloads.
 */
#include "equip/screens/EquipPowerupScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipReleaseCheck.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipPowerupConnect.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"
#include "equip/screens/EquipPowerupPaymaster.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"
#include "equip/screens/EquipTopScene.h"
#include "equip/screens/EquipmentDetailPart.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kSelectSound = "Se/General/ButtonSelect.ogg";
constexpr float kPanelHeight = 112;
constexpr float kBarWidth = 110;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Label* text(const std::string& value, float size, const engine::Color3B& colour = NamedColor::WHITE)
{
    return EquipScreenParts::label(value, size, colour);
}

// The touch nodes and the button here are made with TouchSe::None, so the handlers play the sound
// themselves, after the drag and busy checks. A tap that ends a scroll therefore stays silent.
void playSelect() { TouchSePlayer::playSe(kSelectSound); }

// A bar with its caption image at its left, anchored left at the point.
engine::Node* slantBar(engine::Node* panel, const engine::Vec2& at, const char* caption)
{
    engine::Scale9Sprite* bar = Layout::makeSlantBase(engine::Size(kBarWidth, 18));
    bar->setAnchorPoint({ 0, 1 });
    bar->setPosition(at);
    panel->addChild(bar);
    if (engine::Sprite* image = Layout::createSpriteOrEmpty(caption)) {
        // The bar is 18 high, so y = 9 with a vertical anchor of 0.5 centres the caption;
        // rightValue uses the same 9 for the number.
        image->setAnchorPoint({ 0, 0.5f });
        image->setPosition(3, 9);
        bar->addChild(image);
    }
    return bar;
}

// Anchored at its right edge, 3 in from the bar's end, so a longer number grows to the left. On a
// bar of kBarWidth 110 the right edge stays at x = 107.
void rightValue(engine::Node* bar, const std::string& value, const engine::Color3B& colour)
{
    engine::Label* label = text(value, 12, colour);
    label->setAnchorPoint({ 1, 0.5f });
    label->setPosition(bar->getContentSize().width - 3, 9);
    bar->addChild(label);
}

} // namespace

MyScene* EquipPowerupScene::scene()
{
    MyScene* scene = MyScene::create();
    EquipPowerupScene* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->setName("EquipPowerupScene");
    scene->addChild(layer);
    return scene;
}

EquipPowerupScene* EquipPowerupScene::create()
{
    auto* layer = new EquipPowerupScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool EquipPowerupScene::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Both stores are needed by the selection, which holds plain pointers to them. The members own
    // the stores and must outlive its use of them.
    m_owned = UserEquipmentManager::createWithNowAvatar();
    m_worn = AvatarEquipManager::createWithNowAvatar();
    if (!m_owned || !m_worn)
        return false;
    m_selection.setSources(m_owned.get(), m_worn.get(),
        AvatarAppearance::setData(AvatarData::readAppearanceFoppery()).part_uid_list);
    // Gives the selection a new store before the saved base is looked up by equipTargetLoad. It
    // runs again further down because a restored base changes the sort file, and with it the count
    // of items and rows.
    sortBranchAdaptation();

    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background, -1);
    }
    m_header = HeaderEx::create("強化", [] {
        engine::Director::getInstance()->replaceRootScene(EquipTopScene::scene(false));
    });
    const float headerHeight = m_header->getContentSize().height;
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
    addChild(m_header, 2, 2);
    // drawBaseInfo and the count frame both place themselves from this, so it has to be set before
    // either is made.
    m_headerBottom = origin.y + visible.height - headerHeight;
    Footer* footer = TutorialBaseScene::createTutorialBranchFooter();
    const float footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
    addChild(footer, 2);

    // Order matters: the saved base is restored first, then the panel is drawn for it, then the
    // list is counted with the file that fits it.
    equipTargetLoad();
    drawBaseInfo(m_selection.getBaseUid());
    sortBranchAdaptation();

    engine::Scale9Sprite* frame = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 30));
    frame->setAnchorPoint({ 0, 1 });
    // The panel's top is 6.5 above the header's bottom and it is 112 high, so it ends at 6.5 - 112
    // = -105.5. The frame starts exactly there; a change to kPanelHeight needs this number changed
    // too.
    frame->setPosition(origin.x, m_headerBottom - 105.5f);
    addChild(frame, 2, kInfoFrameTag);
    optionFrameUpdate();

    const float tableHeight = visible.height - footerHeight - headerHeight - 130;
    // The x value centres a 320-wide list: on a screen 400 wide it starts at 40, and on one 320
    // wide at 0. The panel's margin is worked out the same way, so the two stay in line.
    const EquipScreenParts::ListTable list = EquipScreenParts::addListTable(
        this, this, this, tableHeight, engine::Vec2((visible.width - 320) / 2, origin.y + footerHeight), 1, 0);
    m_table = list.table;
    m_range = list.range;
    if (!m_table)
        return false;
    m_table->reloadData();
    scheduleUpdate();
    headerMenuInit();
    return true;
}

// Sampled each frame so that the tap handlers can tell the end of a scroll from a real tap.
void EquipPowerupScene::update(float) { m_dragging = m_table && m_table->isTouchMoved(); }

float EquipPowerupScene::getEquipmentPowerupRate() { return EquipmentPowerupRate::getEquipmentPowerupRate(); }

// Chooses between the two lists of the screen. A base uid above 0 means a base is chosen; 0 or
// below, usually -1, means none. The count, the rows and the sort button all go through this, so
// they must be refreshed when the base appears or goes.
const char* EquipPowerupScene::getNowSettingFile() const
{
    return m_selection.getBaseUid() > 0 ? kMaterialSettingFile : kBaseSettingFile;
}

// The limit text is "offset,count", the reverse of the parameter order: count 5 and offset 10 give
// "10,5". The same function serves single rows and the detail pager, so both see the same order.
std::vector<UserEquipment*> EquipPowerupScene::getNowItemList(std::size_t count, std::size_t offset) const
{
    return m_owned->getDataVectorWidthSettingFile(getNowSettingFile(), UserEquipmentManager::makeWhereStringWrap(0),
        std::to_string(offset) + "," + std::to_string(count));
}

std::int32_t EquipPowerupScene::getNowItemListSize() const
{
    return m_owned->getDataSizeSettingFile(getNowSettingFile(), UserEquipmentManager::makeWhereStringWrap(0), "");
}

// With no setting file the sort file's conditions do not apply, so this is the total that stands
// after the slash in the count line, next to the filtered m_items.
std::int32_t EquipPowerupScene::getNowTypeListSize() const
{
    return m_owned->getDataSizeSettingFile("", UserEquipmentManager::makeWhereStringWrap(0), "");
}

// Rounds up so that a last, partly filled row is counted. If kPerRow were 5, 11 items would give
// (11 + 4) / 5 = 3 rows and 10 items (10 + 4) / 5 = 2. A size of 0 or less gives no rows.
void EquipPowerupScene::countItems()
{
    m_items = getNowItemListSize();
    m_rows = m_items <= 0 ? 0 : static_cast<std::size_t>((m_items + kPerRow - 1) / kPerRow);
}

// Replaces the store and recounts the list. Item pointers taken from the old store should not be
// used after this unless something else keeps a reference to them.
void EquipPowerupScene::sortBranchAdaptation()
{
    // A new store reads what the sort file, the pager or the answer changed.
    m_owned = UserEquipmentManager::createWithNowAvatar();
    // The selection holds a plain pointer, so it must be moved to the new store straight after the
    // swap, before anything asks it for an item.
    m_selection.setOwned(m_owned.get());
    // The base is set again by its uid, which stays valid across stores, while an item pointer
    // belongs to the store it came from.
    if (m_selection.getBaseUid() > 0)
        m_selection.setBase(m_selection.getBaseUid());
    countItems();
}

// The key says slot, but the value is the base's uid. With no base, -1 is written, which
// equipTargetLoad reads back as no base.
void EquipPowerupScene::equipTargetSave() const
{
    FileAsync::getInstance()->writeValueMap(
        kTargetFile, { { "base_slot", std::to_string(m_selection.getBaseUid()) } }, false);
}

void EquipPowerupScene::equipTargetLoad()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kTargetFile, false);
    // A missing file entry falls back to -1, the same value that resetBaseSelet saves, so a first
    // visit and a cleared choice start alike.
    m_selection.setBase(ServerResponse::getIVal(stored, "base_slot", -1));
}

// The sort button is tied to the file in force at this moment, so this runs again when a base is
// set or cleared; otherwise the button would still belong to the other list.
void EquipPowerupScene::headerMenuInit()
{
    EquipScreenParts::setSortButton(m_header, getNowSettingFile(), [this] { sortCallback(); });
    if (HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr)
        title->addItem("選択解除", [this] { resetBaseSelet(); });
}

void EquipPowerupScene::optionFrameUpdate()
{
    engine::Node* frame = getChildByTag(kInfoFrameTag);
    // The frame is made late in init, after the first drawing of the panel, so a call before that
    // has nothing to fill.
    if (!frame)
        return;
    // The old count label goes with the other children, which is why m_countLabel is assigned anew
    // below. m_items must already be up to date, so countItems or sortBranchAdaptation comes
    // first.
    frame->removeAllChildren();
    const float height = frame->getContentSize().height / 3;
    engine::Label* hint = text("サムネイル長押しで詳細を表示出来ます", 10, NamedColor::MAGENTA);
    hint->setAnchorPoint({ 0, 0.5f });
    hint->setPosition(5, height);
    frame->addChild(hint);
    m_countLabel = text(
        "通常数 [" + std::to_string(m_items) + "/" + std::to_string(getNowTypeListSize()) + "]", 10, NamedColor::MAGENTA);
    m_countLabel->setName("count");
    m_countLabel->setAnchorPoint({ 1, 0.5f });
    m_countLabel->setPosition(visibleSize().width - 5, height);
    frame->addChild(m_countLabel);
}

// Returns to choosing a base. The base is cleared first because the sort file, and so the recount
// and the count line, depend on it. The materials go too, since they were picked for that base,
// and must be gone before the panel works out its cost.
void EquipPowerupScene::resetBaseSelet()
{
    m_selection.setBase(-1);
    sortBranchAdaptation();
    optionFrameUpdate();
    m_selection.clearMaterials();
    drawBaseInfo(-1);
    equipTargetSave();
    headerMenuInit();
    tableReDraw(false);
}

// The offset is read before the reload so that it can be put back as it was. Callers pass true
// when the same list stays on show, and false when its order or its sort file has changed and the
// old place means nothing.
void EquipPowerupScene::tableReDraw(bool keepOffset)
{
    if (!m_table)
        return;
    const engine::Vec2 offset = m_table->getContentOffset();
    m_table->reloadData();
    if (keepOffset)
        m_table->setContentOffset(offset);
}

// For cases where the number of items may have changed: the rows are counted before the reload,
// and the scroll position is kept.
void EquipPowerupScene::tableReCreate()
{
    countItems();
    tableReDraw(true);
}

engine::ui::TableViewCell* EquipPowerupScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    return makeRow(table, idx, [this](engine::Ref* sender) { equipSelect(sender); });
}

engine::ui::TableViewCell* EquipPowerupScene::makeRow(engine::ui::TableView* table, ssize_t idx, const ThumbTap& tap)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    // Reads just this row's slice: with kPerRow at 5, row 2 would start at offset 10. The last row
    // may come back shorter, and the loop then leaves its right side empty.
    const std::vector<UserEquipment*> items = getNowItemList(kPerRow, static_cast<std::size_t>(idx) * kPerRow);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (engine::Node* thumb = makeThumb(items[i], static_cast<std::size_t>(idx) * kPerRow + i + 1, tap)) {
            // Columns are 64 wide and centred, so thumbs stand at x = 32, 96, 160 and so on; five
            // of them fill the 320-wide list.
            thumb->setPosition(32 + 64 * static_cast<float>(i), 60);
            cell->addChild(thumb);
        }
    }
    return cell;
}

// Builds a thumb from the selection's current verdict on the item. That verdict is fixed when the
// thumb is made, so a change that affects other items needs a table reload to show.
engine::Node* EquipPowerupScene::makeThumb(UserEquipment* item, std::size_t position, const ThumbTap& tap)
{
    const SelectJudge judge = m_selection.checkSelectJudge(item->getUId());
    engine::Node* thumb = Thum::makeEquipThumBlackFrame(
        EquipThumSources::valuesOf(*item), 60, 105, static_cast<std::int8_t>(judge.useState), judge.disabled);
    if (!thumb)
        return nullptr;
    // The uid travels as the tag: equipSelect reads it from the tapped node and thumbOf searches
    // by it.
    thumb->setTag(static_cast<int>(item->getUId()));
    const float width = thumb->getContentSize().width;
    const float top = thumb->getContentSize().height;
    const UserEquipment* base = m_selection.getBase();
    const Define define = DefineUtil::getDefine();
    // Marks items that can raise the base's skill. The base must have a skill below the maximum
    // level, and the item must be another one that either carries the same skill or is a special
    // skill-up material of the base's attribute.
    if (base && base->getSkill() && base->getSkillLv() < define.DEF_SKILL_LV_MAX && item->getUId() != base->getUId()
        && ((item->getSkill() && item->getSkillId() == base->getSkillId())
            || (item->getEquipKind() == define.DEF_EQUIPMENT_SPECIAL
                && item->getKind() == define.DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL
                && item->getAttrId() == base->getAttrId()))) {
        if (engine::Sprite* icon = Layout::createSpriteOrEmpty(kSkillUpIcon)) {
            icon->setName("skill_up");
            icon->setPosition(width / 2, 75);
            thumb->addChild(icon, 2);
        }
    }
    if (judge.isBase) {
        engine::Scale9Sprite* frame = Layout::makeTargetBlue(engine::Size(width, 60));
        frame->setName("base_frame");
        frame->setAnchorPoint({ 0.5f, 1 });
        frame->setPosition(width / 2, top);
        thumb->addChild(frame, 3);
    }
    // A number is drawn for a chosen material alone; 0 means it is not in the list.
    if (judge.numbered && judge.materialNumber > 0)
        addSelectIconNumber(thumb, judge.materialNumber);
    if (TouchNode* touch = TouchNode::addTouchNode(
            thumb, tap, [this](engine::Ref* sender) { equipSelectLong(sender); }, nullptr, nullptr, nullptr, nullptr, TouchSe::None)) {
        touch->setScaleFlg(!judge.disabled, 0, 1.2f);
        touch->setEffectiveRangeNode(m_range);
        // The place in the whole list, counted from 1: with kPerRow at 5, the third thumb of row 2
        // would carry 10 + 2 + 1 = 13.
        touch->setValue(engine::Value(static_cast<int>(position)));
    }
    return thumb;
}

void EquipPowerupScene::addSelectIconNumber(engine::Node* thumb, std::int8_t number) const
{
    const float width = thumb->getContentSize().width;
    // Any earlier number is removed first, so the function can be called again on a thumb that is
    // already on screen without stacking two frames.
    thumb->removeChildByName("number");
    engine::Scale9Sprite* frame = Layout::makeTarget(engine::Size(width, 60));
    frame->setName("number");
    frame->setAnchorPoint({ 0.5f, 1 });
    frame->setPosition(width / 2, thumb->getContentSize().height);
    thumb->addChild(frame, 3);
    engine::Sprite* mount = Layout::createSpriteOrEmpty("Parts/General/TargetNumMount.png");
    if (!mount)
        return;
    const engine::Size size = mount->getContentSize();
    // Centred half its own size in from the frame's top right corner, so the mount sits flush with
    // both edges whatever the image's size.
    mount->setPosition(frame->getContentSize().width - size.width / 2, frame->getContentSize().height - size.height / 2);
    frame->addChild(mount);
    engine::Label* label = text(std::to_string(number), 13);
    label->setName("value");
    label->enableOutline(engine::Color4B(100, 20, 0, 255), 1);
    label->setLineHeight(label->getLineHeight() / 2);
    label->setPosition(size.width / 2, size.height / 2);
    mount->addChild(label);
}

// Searches the cells the table holds at the moment, so an owned item that is scrolled out of view
// can give null.
engine::Node* EquipPowerupScene::thumbOf(std::uint32_t uid) const
{
    if (!m_table)
        return nullptr;
    for (engine::Node* cell : m_table->getContainer()->getChildren()) {
        if (engine::Node* thumb = cell->getChildByTag(static_cast<int>(uid)))
            return thumb;
    }
    return nullptr;
}

// Returns true when a question was pushed, in which case the caller must stop and leave the adding
// to checkPushMaterial. The popup is given the address of m_pendingMaterial, so that member must
// already hold the uid.
bool EquipPowerupScene::askBeforeUse(std::uint32_t uid)
{
    const EquipUseState use = EquipReleaseCheck::useOf(uid, m_worn.get(), m_selection.getOutfit());
    const std::int8_t kind = EquipReleaseCheck::caseFor(use, DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT);
    if (kind == EquipReleaseCheck::kNone)
        return false;
    EquipScreenParts::push(EquipReleaseCheckPopup::scene(&m_pendingMaterial, kind, "強化", use.cardCell));
    // The timer does not advance while the popup covers this screen, so the check runs after the
    // popup has closed.
    scheduleOnce([this](float) { checkPushMaterial(); }, 0.1f, "push");
    return true;
}

// Tries the cases in order: a tap on the base clears it, a tap with no base chosen makes the item
// the base, and otherwise the item is added to or taken out of the materials. The favourite check
// comes after the base cases, so a locked item is refused as a material but not for that reason as
// a base.
void EquipPowerupScene::equipSelect(engine::Ref* sender)
{
    auto* thumb = dynamic_cast<engine::Node*>(sender);
    if (m_dragging || m_busy || !thumb)
        return;
    playSelect();
    const auto uid = static_cast<std::uint32_t>(thumb->getTag());
    if (static_cast<std::int32_t>(uid) == m_selection.getBaseUid()) {
        resetBaseSelet();
        return;
    }
    if (m_selection.getBaseUid() <= 0) {
        if (m_selection.checkSelectJudge(uid).disabled)
            return;
        m_selection.setBase(static_cast<std::int32_t>(uid));
        drawBaseInfo(m_selection.getBaseUid());
        equipTargetSave();
        // From here the material file applies, so the rows are counted again before the count
        // line, the sort button and the table are refreshed.
        sortBranchAdaptation();
        optionFrameUpdate();
        headerMenuInit();
        tableReDraw(false);
        return;
    }
    UserEquipment* item = m_owned->getData(uid);
    if (item && item->getFavoriteFlg() != 0)
        return;
    const bool chosen = m_selection.searchUseMaterial(uid) > 0;
    if (!chosen && m_selection.getMaterials().size() < EquipPowerupSelection::kMaterialMax) {
        if (m_selection.checkSelectJudge(uid).disabled)
            return;
        m_pendingMaterial = uid;
        if (askBeforeUse(uid))
            return;
        // The break count is taken on both sides of the add to see whether this material brings a
        // limit break.
        const std::uint8_t before = m_selection.limitOverCheck();
        m_selection.addMaterial(uid);
        const std::uint8_t after = m_selection.limitOverCheck();
        drawBaseInfo(m_selection.getBaseUid());
        const UserEquipment* base = m_selection.getBase();
        // Shows whether the base can still take a further break. With a maximum of 4, a base at 2
        // and one planned break gives 3 < 4, so there is room; a base at 3 gives 4 < 4, which is
        // false.
        const bool roomLeft = base && base->getExceed() + after < DefineUtil::getDefine().DEF_EXCEED_MAX;
        // While the list is not full and breaks are still possible, drawing the number on the
        // tapped thumb is enough and spares a reload. Once either limit is reached, the verdict on
        // other items may change, so the table is built again.
        if (m_selection.getMaterials().size() < EquipPowerupSelection::kMaterialMax && (before == after || roomLeft))
            addSelectIconNumber(thumb, static_cast<std::int8_t>(m_selection.getMaterials().size()));
        else
            tableReDraw(true);
        return;
    }
    // Taking one out can shift the numbers of the materials chosen after it, so the whole table is
    // redrawn at the same scroll position.
    m_selection.deleteUseMaterial(uid);
    drawBaseInfo(m_selection.getBaseUid());
    tableReDraw(true);
}

// Finishes what askBeforeUse began. A 0 in m_pendingMaterial means nothing is to be added;
// otherwise the uid is added once and the member cleared, so a later run does not add it again.
void EquipPowerupScene::checkPushMaterial()
{
    if (m_pendingMaterial == 0)
        return;
    m_selection.addMaterial(m_pendingMaterial);
    m_pendingMaterial = 0;
    tableReCreate();
    drawBaseInfo(m_selection.getBaseUid());
}

void EquipPowerupScene::equipSelectLong(engine::Ref* sender)
{
    if (m_dragging || m_busy)
        return;
    playSelect();
    // The pager gets the same item source as the table, so it pages in the order on screen.
    // callBackDetailInit is handed over to bring this screen up to date afterwards.
    EquipScreenParts::pushListPager(dynamic_cast<engine::Node*>(sender), m_items,
        [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); },
        [this] { callBackDetailInit(); }, 0);
}

// The store is renewed first, so that the favourite flags read below are the new ones. The panel
// follows the dropping of materials, because its preview and cost are worked out from those that
// remain.
void EquipPowerupScene::callBackDetailInit()
{
    sortBranchAdaptation();
    optionFrameUpdate();
    // The pager may have locked chosen items.
    m_selection.dropMaterialsIf([this](std::uint32_t uid) {
        UserEquipment* item = m_owned->getData(uid);
        return item && item->getFavoriteFlg() != 0;
    });
    drawBaseInfo(m_selection.getBaseUid());
    tableReCreate();
}

void EquipPowerupScene::sortCallback()
{
    // The menu number follows the same test as getNowSettingFile, so the menu and the file it
    // belongs to must be changed together.
    EquipScreenParts::openSortMenu(this, m_selection.getBaseUid() > 0 ? 9 : 8, &m_sortChanged, [this] {
        // Once the menu has closed and this screen runs again.
        scheduleOnce([this](float) { callBackSortInit(); }, 0.1f, "sort_init_late");
    });
}

void EquipPowerupScene::callBackSortInit()
{
    // 0 means the sorting was left as it was, and the list keeps its scroll position. After a
    // change the order is new, so the table is reloaded without restoring the offset.
    if (m_sortChanged == 0)
        return;
    headerMenuInit();
    sortBranchAdaptation();
    optionFrameUpdate();
    tableReDraw(false);
}

// Builds the whole panel anew instead of updating its parts, so it can be called after any change
// to the base or the materials. It also sets the base, and a uid of -1 draws the empty panel.
void EquipPowerupScene::drawBaseInfo(std::int32_t uid)
{
    m_selection.setBase(uid);
    removeChildByTag(kPanelTag);
    // Both point into the panel just removed. Clearing m_costLabel matters twice over, since
    // addPowerupButton uses its being null to tell the cost bar from the money bar.
    m_powerupButton = nullptr;
    m_costLabel = nullptr;
    const engine::Size visible = visibleSize();
    engine::Scale9Sprite* panel = Layout::makeEquipBase(engine::Size(visible.width, kPanelHeight));
    panel->setAnchorPoint({ 0.5f, 1 });
    panel->setPosition(visible.width / 2, m_headerBottom + 6.5f);
    // Tucked under the header, whose title its top would cross: a redrawn panel comes after it in the child list.
    addChild(panel, 0, kPanelTag);
    const float margin = (visible.width - 320) / 2;
    engine::Scale9Sprite* thumbFrame = Layout::makeLightBrownBase(engine::Size(63, 63));
    thumbFrame->setName("thumb_frame");
    thumbFrame->setPosition(margin + 36, kPanelHeight - 8 - 31.5f);
    panel->addChild(thumbFrame);
    // The bars must exist before the preview or the dashes are added, as both find them by name.
    addStatusBars(panel, margin + 36 + 31.5f + 4.5f);
    if (UserEquipment* base = m_selection.getBase()) {
        if (engine::Sprite* thumb = Thum::makeEquipThum(base->getImgId(), base->getEquipKind(), base->getAttrId(),
                base->getRareId(), base->getKind(), base->getLv(), 0)) {
            thumb->setName("base_thumb");
            thumb->setScale(0.95f);
            thumb->setPosition(31.5f, 31.5f);
            thumbFrame->addChild(thumb);
            if (TouchNode* touch = TouchNode::addTouchNode(
                    thumb, [this](engine::Ref*) { resetBaseSelet(); },
                    [base = engine::RefPtr<UserEquipment>(base)](engine::Ref*) {
                        // The lambda holds its own reference, so the item stays alive for the
                        // detail view even after sortBranchAdaptation has replaced the store it
                        // came from.
                        EquipmentDetailPart::pushSingle(base.get(), false, nullptr);
                    },
                    nullptr, nullptr, nullptr, nullptr, TouchSe::None))
                touch->setScaleFlg(false, 0, 0);
        }
        addPreview(panel, margin + 36 + 31.5f + 4.5f, *base);
    } else {
        for (const char* name : { "bar_lv", "bar_atk", "bar_def" })
            if (engine::Node* bar = panel->getChildByName(name))
                rightValue(bar, "---", NamedColor::WHITE);
    }
    addPowerupButton(panel, margin);
}

void EquipPowerupScene::addStatusBars(engine::Node* panel, float left)
{
    engine::Scale9Sprite* exp = Layout::makeBarGry(engine::Size(112, 3));
    exp->setName("exp_bar");
    exp->setAnchorPoint({ 0, 1 });
    exp->setPosition(left, kPanelHeight - 10);
    panel->addChild(exp);
    const std::pair<const char*, const char*> bars[] = { { "bar_lv", "Parts/Equipment/TextLv.png" },
        { "bar_atk", "Parts/Equipment/TextAtk.png" }, { "bar_def", "Parts/Equipment/TextDef.png" } };
    // The three bars hang from y = 90, 70 and 50, which leaves 2 between bars 18 high.
    float y = kPanelHeight - 22;
    for (const auto& [name, caption] : bars) {
        slantBar(panel, engine::Vec2(left, y), caption)->setName(name);
        y -= 20;
    }
    engine::Scale9Sprite* notes = Layout::makeLightBrownBase(engine::Size(178, 32));
    notes->setName("notes");
    notes->setAnchorPoint({ 0, 0 });
    // Undoes the offset in left: the caller passes margin + 72, and 72 - 31.5 - 36 + 5 - 4.5 = 5,
    // so the box starts at margin + 5.
    notes->setPosition(left - 31.5f - 36 + 5 - 4.5f, 3);
    panel->addChild(notes);
    if (engine::Sprite* line = Layout::createSpriteOrEmpty("Telescopic/General/VerticalLineBrown.png")) {
        line->setScale(1, 5.5f);
        line->setPosition(left + kBarWidth + 4, kPanelHeight - 52);
        panel->addChild(line);
    }
}

void EquipPowerupScene::addPreview(engine::Node* panel, float left, const UserEquipment& base)
{
    const std::uint8_t breaks = m_selection.limitOverCheck();
    const EquipPowerupPreview preview = m_selection.preview(breaks);
    // Without any experience to work with there is no share to show, and the grey bar stays bare.
    if (preview.totalExp != 0) {
        // The ratio is the part left uncovered: 0.25 gives 112 - 28 = 84 of the 112 units, and 0
        // fills the bar.
        const float width = 112 - 112 * preview.ratio;
        engine::Scale9Sprite* green = Layout::makeBarGreen(engine::Size(width, 3));
        green->setName("exp_green");
        green->setAnchorPoint({ 0, 1 });
        green->setPosition(left, kPanelHeight - 10);
        panel->addChild(green, 1);
    }
    if (engine::Node* bar = panel->getChildByName("bar_lv")) {
        const engine::Color3B colour = base.getLv() < preview.level ? NamedColor::SKYBLUE : NamedColor::WHITE;
        if (engine::Node* sign
            = EquipmentData::getLevelSignage(preview.level, base.getLvMax(), base.getRareId(), 12, colour)) {
            sign->setName("level");
            sign->setPosition(bar->getContentSize().width - 20, 2.5f);
            bar->addChild(sign);
        }
    }
    const auto stat = [panel](const char* name, std::int32_t now, std::uint32_t next) {
        // The current value is signed and the previewed one unsigned. Widening to 64 bits keeps a
        // negative current value from turning into a huge one in the comparison. Blue marks a
        // rise, white no change.
        if (engine::Node* bar = panel->getChildByName(name))
            rightValue(bar, std::to_string(next),
                now < static_cast<std::int64_t>(next) ? NamedColor::SKYBLUE : NamedColor::WHITE);
    };
    stat("bar_atk", base.getAtk(), preview.atk);
    stat("bar_def", base.getDef(), preview.def);
    if (engine::Node* box = panel->getChildByName("notes")) {
        float y = 20;
        for (const std::string& note : m_selection.screenNotes()) {
            engine::Label* label = text(note, 8.9f, NamedColor::YELLOW);
            label->setAnchorPoint({ 0, 0 });
            label->setPosition(3, y);
            box->addChild(label);
            // The first note sits at y = 20 and what follows at 6, so the box is laid out for two
            // lines.
            y = 6;
        }
    }
}

// Draws the button, live when at least one material is chosen and the money covers the cost, else
// as a plain sprite that takes no taps. The cost and money bars hang below it.
void EquipPowerupScene::addPowerupButton(engine::Node* panel, float margin)
{
    const engine::Size visible = visibleSize();
    const bool twice = getEquipmentPowerupRate() > 1;
    const std::string on = twice ? "Parts/Equipment/Strengthening/ButtonStrengtheningTwiceOn.png"
                                 : "Parts/Equipment/Strengthening/ButtonStrengtheningOn.png";
    const std::string off = twice ? "Parts/Equipment/Strengthening/ButtonStrengtheningTwiceOff.png"
                                  : "Parts/Equipment/Strengthening/ButtonStrengtheningOff.png";
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    const std::uint32_t money = avatar ? avatar->getMoney() : 0;
    const std::int32_t gold = m_selection.getPowerupUseGold();
    // Exactly enough is enough: 500 against a cost of 500 passes, 499 does not.
    const bool affordable = money >= static_cast<std::uint32_t>(gold);
    const engine::Vec2 at(visible.width - 3.5f - margin, kPanelHeight - 6);
    engine::Size size;
    if (!m_selection.getMaterials().empty() && affordable) {
        engine::MenuItemSprite* item
            = Layout::createMenuItemSpriteScale(on, [this](engine::Ref*) { pushPowerup(); }, true, 1.05f, TouchSe::None);
        if (item) {
            item->setName(on);
            item->setAnchorPoint({ 1, 1 });
            item->setScale(0.98f);
            engine::Menu* menu = engine::Menu::createWithItem(item);
            menu->setPosition(at);
            panel->addChild(menu, 2);
            item->setPosition(0, 0);
            size = item->getContentSize();
            m_powerupButton = item;
        }
    } else if (engine::Sprite* sprite = Layout::createSpriteOrEmpty(off)) {
        sprite->setName(off);
        sprite->setAnchorPoint({ 1, 1 });
        sprite->setScale(0.98f);
        sprite->setPosition(at);
        panel->addChild(sprite, 2);
        size = sprite->getContentSize();
        m_powerupButton = sprite;
    }
    const std::pair<const char*, std::string> bars[] = { { "Parts/Equipment/TextConsumption.png", std::to_string(gold) },
        { "Parts/Equipment/TextPossession.png", std::to_string(money) } };
    // Starts 10 below the button as drawn, hence the same 0.98 scale as above. If no image could
    // be made, size is zero and the bars start 10 below the panel's button line.
    float y = at.y - size.height * 0.98f - 10;
    for (const auto& [caption, value] : bars) {
        engine::Scale9Sprite* bar = Layout::makeSlantBase(engine::Size(124, 18));
        bar->setAnchorPoint({ 1, 1 });
        bar->setPosition(at.x, y);
        panel->addChild(bar, 2);
        if (engine::Sprite* image = Layout::createSpriteOrEmpty(caption)) {
            image->setAnchorPoint({ 0, 0.5f });
            image->setPosition(3, 9);
            bar->addChild(image);
        }
        if (engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/GoldIcon.png")) {
            icon->setPosition(62, 9);
            bar->addChild(icon);
        }
        // True on the first pass alone, because the label is stored at its end. So the cost can
        // turn red when it is too high, and the money held stays white.
        const bool cost = m_costLabel == nullptr;
        engine::Label* label = text(value, 12, cost && !affordable ? NamedColor::RED : NamedColor::WHITE);
        label->setAnchorPoint({ 1, 0.5f });
        label->setPosition(121, 9);
        bar->addChild(label);
        if (cost)
            m_costLabel = label;
        y -= 21;
    }
}

// Opens the confirmation. Nothing is sent from here; connectTransition decides by the answer left
// in m_confirmAnswer.
void EquipPowerupScene::pushPowerup()
{
    if (m_dragging || m_busy)
        return;
    std::uint8_t breaks = 0;
    const std::string notes = m_selection.confirmationNotes(breaks);
    MyScene* popup = EquipPowerupPaymaster::scene(this, static_cast<std::uint32_t>(m_selection.getBaseUid()),
        m_selection.getMaterials(), m_selection.getPowerupUseGold(), &m_confirmAnswer, breaks, notes);
    if (!popup)
        return;
    // Cleared before the popup opens, so that closing it without an answer counts as a refusal and
    // an earlier yes cannot be read again.
    m_confirmAnswer = 0;
    engine::Director::getInstance()->pushScene(popup);
    // Blocks taps, long presses and a second push until connectTransition has read the answer.
    m_busy = true;
    scheduleOnce([this](float) { connectTransition(); }, 0.1f, "equip_branch");
}

// Collects image paths while the materials can still be looked up. The order of choice is kept,
// and a uid the store does not know is skipped, so the result may be shorter than the list given.
std::vector<MaterialImgInfo> EquipPowerupScene::materialImages(UserEquipmentManager* owned, const std::vector<std::uint32_t>& uids)
{
    std::vector<MaterialImgInfo> images;
    for (std::uint32_t uid : uids) {
        const UserEquipment* item = owned ? owned->getData(uid) : nullptr;
        if (!item)
            continue;
        images.push_back({ Thum::getThumImagePath(item->getImgId(), item->getEquipKind(), 1),
            Thum::getAttrIconPath(item->getAttrId()), Thum::getEquipKindIconPath(item->getEquipKind(), item->getKind()),
            Thum::getRareIconPath(item->getRareId()), Thum::getRareFramePath(item->getRareId()),
            Thum::getRareBasePath(item->getRareId()) });
    }
    return images;
}

void EquipPowerupScene::connectTransition()
{
    // A refusal frees the screen again with the base and materials as they were.
    if (m_confirmAnswer == 0) {
        m_busy = false;
        return;
    }
    m_confirmAnswer = 0;
    // The snapshot comes from a store of its own and is taken before the request is sent, so the
    // result can be compared with the old values and the materials' pictures are already gathered.
    engine::RefPtr<UserEquipmentManager> fresh(UserEquipmentManager::createWithNowAvatar());
    m_before = fresh ? fresh->getData(static_cast<std::uint32_t>(m_selection.getBaseUid())) : nullptr;
    m_materialImages = materialImages(fresh.get(), m_selection.getMaterials());
    m_request = EquipPowerupConnect::create();
    if (!m_request) {
        m_busy = false;
        return;
    }
    // The request's store is kept until the result is read (the owner drops it when done).
    m_request->setAvatarId(UserData::getInstance()->getAvatarId());
    m_request->setBaseId(static_cast<std::uint32_t>(m_selection.getBaseUid()));
    m_request->setMaterialList(m_selection.getMaterials());
    // m_busy stays set here, so taps are ignored while the answer is awaited.
    EquipScreenParts::send(this, m_request.get(), [this] { resultTransition(); });
}

void EquipPowerupScene::resultTransition()
{
    // The request is dropped below once it has been read, so a repeated call ends here and does
    // not push a second animation.
    if (!m_request)
        return;
    // Held by value, so it remains usable after the request is released. The base id is also read
    // from the request before that.
    const EquipPowerupResultInfo result = m_request->getEquipPowerupResultInfo();
    EquipPowerupAnim* anim = EquipPowerupAnim::create(
        result.bigSuccess, m_request->getBaseId(), m_materialImages, result.addEffects, nullptr, m_before);
    m_request = nullptr;
    EquipScreenParts::push(EquipPowerupAnimPlayScene::scene(anim, m_before));
}
