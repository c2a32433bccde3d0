/*
 * Runs a popup that picks a list's sort key, order and filters and keeps them in that list's
 * settings file. A branch number selects the file, the two layouts and the shaded filter groups;
 * init then loads the saved flags and builds the sort page, from which the filter page is opened.
 * Both pages work on the same members (key, order and a map of flags by key name), and marks on
 * the items mirror them. Taps change memory only: OK on either page writes everything and answers
 * 1, cancel on the sort page answers 0, and cancel on the filter page rereads the file and goes
 * back.
 */
#include "equip/screens/SortMenu.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kSceneMask = "define_scene_mask";
constexpr float kScaleTime = 0.15f;
// Tags on the sort page: 1 to 6 are the sort keys, 7 is ascending, 8 descending, and 9 opens the
// filter page.
constexpr int kSortItems = 9;
constexpr int kFilterButton = 9;
// Foppery items 9 to 28 are hair colours, and 29 up to kFopperyFilterItems are eye colours. Key
// names, widget lookup and tap checks share these bounds, so a change here must also change the
// offsets 8 and 28 in getMapFilterFopperyKey.
constexpr int kHairColourFirst = 9;
constexpr int kHairColourLast = 28;
constexpr int kEyeColourFirst = 29;

// Null when the base is null, has no child with the tag, or has one that is not a widget; callers
// skip such items, so a layout may lack some of them.
engine::ui::Widget* widgetIn(engine::Node* base, int tag)
{
    return base ? dynamic_cast<engine::ui::Widget*>(base->getChildByTag(tag)) : nullptr;
}

void setPressAnimation(engine::Node* node)
{
    if (auto* button = dynamic_cast<engine::ui::Button*>(node))
        button->setPressedActionEnabled(true);
}

// Returns the root without adding it to a parent. A failed load returns null and leaves base as it
// was; a loaded layout without "base_popup" returns the root with base null, so the two need
// separate checks.
engine::Node* loadLayout(const char* file, int tag, bool visible, engine::Node*& base)
{
    engine::Node* root = engine::layout::createNode(file);
    if (!root)
        return nullptr;
    root->setAnchorPoint({ 0.5f, 0.5f });
    // Needed for the centre anchor to count in positioning; otherwise a layer-like root would be
    // placed by its lower left corner.
    root->setIgnoreAnchorPointForPosition(false);
    root->setTag(tag);
    root->setVisible(visible);
    base = engine::layout::findNodeByName(root, "base_popup");
    return root;
}

void scaleIn(engine::Node* node)
{
    // The layout's own scale is the animation's target, so it has to be read before the node is
    // set to 0.
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    node->setScale(0);
    node->runAction(engine::ScaleTo::create(kScaleTime, scaleX, scaleY));
}

// Mirrors the branch table of the lists: file, sort layout, filter layout,
// shaded groups, locked item.
SortMenu::BranchType branchRow(const char* file, std::uint8_t sort, std::uint8_t filter, std::set<int> disabled,
    std::int8_t locked = 0)
{
    return SortMenu::BranchType { file, sort, filter, std::move(disabled), locked };
}

} // namespace

SortMenu::BranchType SortMenu::setBranchTypeSetting(std::uint8_t branch)
{
    // A row's disabled set holds group numbers, while its last value is an item number. Branch 4
    // shades groups 1, 3 and 9 and locks item 10, the one item of group 2. Branch 10 shades 1, 2,
    // 3, 4 and 9, which leaves items 12 to 16, whose group is 0.
    switch (branch) {
    case 1: return branchRow("SMTELiEDat.plist", 0, kFilterEquip, {});
    case 2: return branchRow("SMTELiFDat.plist", 1, kFilterFoppery, {});
    case 3: return branchRow("SMTEChWeDat.plist", 0, kFilterEquip, { 2, 3, 9 });
    case 4: return branchRow("SMTEChClDat.plist", 0, kFilterEquip, { 1, 3, 9 }, 10);
    case 5: return branchRow("SMTEChAcDat.plist", 0, kFilterEquip, { 1, 2, 9 }, 11);
    case 6: return branchRow("SMTESaEDat.plist", 0, kFilterEquip, {});
    case 7: return branchRow("SMTESaFDat.plist", 1, kFilterFoppery, {});
    case 8: return branchRow("SMTEPoBDat.plist", 0, kFilterEquip, {});
    case 9: return branchRow("SMTEPoMDat.plist", 0, kFilterEquip, {});
    case 10: return branchRow("SMTEStDat.plist", 0, kFilterEquip, { 1, 2, 3, 4, 9 });
    case 11: return branchRow("SMTEFoHaDat.plist", 1, kFilterFoppery, { 6, 7, 8 }, 5);
    case 12: return branchRow("SMTEFoEbDat.plist", 1, kFilterFoppery, { 5, 6, 8 }, 7);
    case 13: return branchRow("SMTEFoEyDat.plist", 1, kFilterFoppery, { 5, 7, 8 }, 6);
    case 14: return branchRow("SMTEFoMoDat.plist", 1, kFilterFoppery, { 5, 6, 7 }, 8);
    case 15: return branchRow("SMTEFoWeDat.plist", 0, kFilterEquip, { 2, 3, 9 });
    case 16: return branchRow("SMTEFoClDat.plist", 0, kFilterEquip, { 1, 3, 9 });
    case 17: return branchRow("SMTEFoBoAcDat.plist", 0, kFilterEquip, { 1, 2, 9 });
    case 18: return branchRow("SMTEFoSkAcDat.plist", 0, kFilterEquip, { 1, 2, 9 });
    case 19: return branchRow("SMTEFoFaAcDat.plist", 0, kFilterEquip, { 1, 2, 9 });
    case 20: return branchRow("SMTEFoHeAcDat.plist", 0, kFilterEquip, { 1, 2, 9 });
    case 21: return branchRow("SMTERDEDat.plist", 0, kFilterEquip, {});
    case 22: return branchRow("SMTERDFDat.plist", 1, kFilterFoppery, {});
    case 23: return branchRow("SMTERREDat.plist", 0, kFilterEquip, {});
    case 24: return branchRow("SMTERRFDat.plist", 1, kFilterFoppery, {});
    // An unknown branch has no file and no filter: the popup still opens with the default order,
    // but nothing is read or saved.
    default: return branchRow("", 0, kFilterNone, {});
    }
}

const char* SortMenu::getSortCsbFile(std::uint8_t sortKind)
{
    return sortKind == 1 ? "Layouts/Equip/SortSimplePopup.csb" : "Layouts/Equip/SortPopup.csb";
}

const char* SortMenu::getFilterCsbFile(std::uint8_t filterKind)
{
    if (filterKind == kFilterEquip)
        return "Layouts/Equip/FilterPopupEquip.csb";
    if (filterKind == kFilterFoppery)
        return "Layouts/Equip/FilterEquipFoppery.csb";
    return "";
}

// These names are the keys in the settings file, so changing one loses saved choices. Each range
// restarts its numbering at 1: item 14 gives "equip_attr_3", item 17 "equip_rarity_1", item 21
// "equip_kind_special_material_1". An item out of range gives an empty string, which the tap
// handler takes as "ignore".
std::string SortMenu::getMapFilterEquipKey(int item)
{
    if (item >= 1 && item <= 9)
        return "equip_kind_weapon_" + std::to_string(item);
    if (item == 10)
        return "equip_kind_clothes";
    if (item == 11)
        return "equip_kind_acc";
    if (item >= 12 && item <= 16)
        return "equip_attr_" + std::to_string(item - 11);
    if (item >= 17 && item <= 20)
        return "equip_rarity_" + std::to_string(item - 16);
    if (item >= 21 && item <= kEquipFilterItems)
        return "equip_kind_special_material_" + std::to_string(item - 20);
    return std::string();
}

int SortMenu::getFilterEquipGroup(int item)
{
    if (item >= 1 && item <= 9)
        return 1;
    if (item == 10)
        return 2;
    if (item == 11)
        return 3;
    if (item >= 17 && item <= 20)
        return 4;
    if (item >= 21 && item <= kEquipFilterItems)
        return 9;
    // Items 12 to 16 end here as well. No branch row lists group 0, so they are never shaded.
    return 0;
}

std::string SortMenu::getMapFilterFopperyKey(int item)
{
    static const char* const kParts[] = { "equip_kind_hair", "equip_kind_eye", "equip_kind_eye_brow", "equip_kind_mouth" };
    if (item >= 1 && item <= 4)
        return "equip_rarity_" + std::to_string(item);
    if (item >= 5 && item <= 8)
        return kParts[item - 5];
    if (item >= kHairColourFirst && item <= kHairColourLast)
        return "equip_hair_color_" + std::to_string(item - 8);
    // Item 29 becomes "equip_eye_color_1", just as item 9 above becomes "equip_hair_color_1" and
    // item 28 "equip_hair_color_20".
    if (item >= kEyeColourFirst && item <= kFopperyFilterItems)
        return "equip_eye_color_" + std::to_string(item - 28);
    return std::string();
}

int SortMenu::getFilterFopperyGroup(int item)
{
    // For the four parts the group is the item number itself: 5 hair, 6 eye, 7 eyebrow, 8 mouth.
    // Rarities and colours have no group; colours are locked through the limit methods instead.
    return item >= 5 && item <= 8 ? item : 0;
}

MyScene* SortMenu::scene(
    engine::Node*, std::uint8_t branch, std::uint8_t* result, std::int8_t lockedItem, std::int8_t rarityItem)
{
    auto* layer = new SortMenu();
    return namedSceneOver(layer, layer->init(branch, result, lockedItem, rarityItem), "SortMenu");
}

bool SortMenu::init(std::uint8_t branch, std::uint8_t* result, std::int8_t lockedItem, std::int8_t rarityItem)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_lockedItem = lockedItem;
    // Kept as a raw pointer and written when the popup closes, so the caller's byte must outlive
    // the popup. Null means no answer is wanted.
    m_result = result;
    m_rarityItem = rarityItem;
    if (!getChildByName(kSceneMask)) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::LayerColor* mask = engine::LayerColor::create({ 0, 0, 0, 100 }, visible.width, visible.height);
        mask->setPosition(0, 0);
        mask->setName(kSceneMask);
        addChild(mask, -1);
    }
    BranchType type = setBranchTypeSetting(branch);
    m_settingFile = std::move(type.settingFile);
    m_sortKind = type.sortKind;
    m_filterKind = type.filterKind;
    m_disabledGroups = std::move(type.disabledGroups);
    // A lock in the branch row overrides the caller's: branch 4 locks item 10 whatever was passed
    // in. 0 means the row has none, and the argument stands.
    if (type.lockedItem != 0)
        m_lockedItem = type.lockedItem;
    loadFilterData();
    // Has to exist before sortInit, which hooks the back key through wireButtons.
    m_keys = KeyBoardBase::create(0);
    if (m_keys)
        addChild(m_keys);
    sortInit();
    // Without a usable sort layout the popup fails to initialise.
    return m_sortBase != nullptr;
}

VariantMap SortMenu::readSetting() const
{
    if (m_settingFile.empty())
        return VariantMap {};
    return FileAsync::getInstance()->readValueMap(m_settingFile, true);
}

void SortMenu::loadFilterItems(int count, std::string (*key)(int))
{
    const VariantMap setting = readSetting();
    // With no saved settings the map stays empty, and flag() reads a missing key as off.
    if (setting.empty())
        return;
    for (int item = 1; item <= count; ++item) {
        const std::string name = key(item);
        m_filterFlags[name] = ServerResponse::getIVal(setting, name, 0) != 0;
    }
}

void SortMenu::loadFilterData()
{
    // Clearing first makes this a full return to the saved state, so taps not yet confirmed are
    // lost. The filter page relies on that both when it opens and when it is cancelled.
    m_filterFlags.clear();
    if (m_filterKind == kFilterEquip)
        loadFilterItems(kEquipFilterItems, &getMapFilterEquipKey);
    else if (m_filterKind == kFilterFoppery)
        loadFilterItems(kFopperyFilterItems, &getMapFilterFopperyKey);
}

bool SortMenu::flag(const char* key) const
{
    const auto found = m_filterFlags.find(key);
    return found != m_filterFlags.end() && found->second;
}

void SortMenu::sortInit()
{
    // These defaults hold only when there is no saved file. A file that lacks "select_order" reads
    // as 0 and so ends as 8, not 7.
    m_selectItem = 1;
    m_selectOrder = 7;
    const VariantMap setting = readSetting();
    if (!setting.empty()) {
        m_selectItem = static_cast<std::uint8_t>(ServerResponse::getIVal(setting, "select_item", 0));
        m_selectOrder = static_cast<std::uint8_t>(ServerResponse::getIVal(setting, "select_order", 0));
    }
    // Shown as the lists read the file: a key outside 1 to 6 orders as
    // acquired, an order other than ascending descends.
    if (m_selectItem < 1 || m_selectItem > 6)
        m_selectItem = 1;
    if (m_selectOrder != 7)
        m_selectOrder = 8;
    engine::Node* root = loadLayout(getSortCsbFile(m_sortKind), kSortLayoutTag, true, m_sortBase);
    if (!root || !m_sortBase) {
        // init tests this pointer to report the failure, so it must be null even when only the
        // root was missing.
        m_sortBase = nullptr;
        return;
    }
    setFrame(root, visibleCentre());
    scaleIn(root);
    for (int tag = 1; tag <= kSortItems; ++tag) {
        engine::ui::Widget* item = widgetIn(m_sortBase, tag);
        if (!item)
            continue;
        // Two items match, one key and one order. The current choice takes no touches until
        // another item of its set is picked.
        if (tag == m_selectItem || tag == m_selectOrder) {
            item->setTouchEnabled(false);
            createActiveMask(item);
        }
        if (tag == kFilterButton) {
            if (m_filterKind != kFilterNone) {
                setPressAnimation(item);
            } else {
                createMask(item);
                item->setTouchEnabled(false);
            }
        }
        TouchWidget::addTouchWidget(
            item, [this](engine::ui::Widget* tapped) { callBackSortItem(tapped); }, nullptr, nullptr, TouchSe::Select);
    }
    wireButtons(root, [this] { callBackCancell(nullptr); });
}

// Shared by both pages: OK always leads to callBackOk, while cancel and the back key run the given
// action. The back key holds one action at a time, so the page wired last owns it, and leaving the
// filter page must hand it back.
void SortMenu::wireButtons(engine::Node* root, const std::function<void()>& no)
{
    if (auto* yes = dynamic_cast<engine::ui::Widget*>(engine::layout::findNodeByName(root, "yButton"))) {
        setPressAnimation(yes);
        TouchWidget::addTouchWidget(
            yes, [this](engine::ui::Widget* w) { callBackOk(w); }, nullptr, nullptr, TouchSe::Yes);
    }
    if (auto* cancel = dynamic_cast<engine::ui::Widget*>(engine::layout::findNodeByName(root, "nButton"))) {
        setPressAnimation(cancel);
        TouchWidget::addTouchWidget(cancel, [no](engine::ui::Widget*) { no(); }, nullptr, nullptr, TouchSe::No);
    }
    // The back key does what the popup's cancel does.
    if (m_keys)
        m_keys->setCallBackAndroidBackKey(no);
}

void SortMenu::callBackSortItem(engine::Ref* tapped)
{
    auto* item = dynamic_cast<engine::Node*>(tapped);
    if (m_filterMode || !item || m_closed)
        return;
    const int tag = item->getTag();
    if (tag == kFilterButton) {
        if (m_filterKind == kFilterNone)
            return;
        // Set before the page is built; from here callBackSortItem ignores taps and
        // callBackFilterItem accepts them.
        m_filterMode = true;
        filterInit();
        if (engine::Node* sort = getChildByTag(kSortLayoutTag))
            sort->setVisible(false);
        if (engine::Node* filter = getChildByTag(kFilterLayoutTag))
            filter->setVisible(true);
        return;
    }
    const bool key = tag >= 1 && tag <= 6;
    const bool order = tag == 7 || tag == 8;
    if (!key && !order)
        return;
    // Keys and order are two separate radio sets. Tapping 8 clears the marks and restores touch on
    // 7 and 8 only, so the chosen key among 1 to 6 keeps its mark.
    const int first = key ? 1 : 7;
    const int last = key ? 6 : 8;
    for (int other = first; other <= last; ++other) {
        if (engine::ui::Widget* widget = widgetIn(m_sortBase, other)) {
            widget->removeChildByTag(kMarkTag);
            widget->setTouchEnabled(true);
        }
    }
    (key ? m_selectItem : m_selectOrder) = static_cast<std::uint8_t>(tag);
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(item))
        widget->setTouchEnabled(false);
    createActiveMask(item);
}

engine::ui::Widget* SortMenu::filterItem(int item) const
{
    if (!m_filterBase)
        return nullptr;
    // Colour items sit under their own group nodes, not directly under the base, so they are
    // looked up there by the same running number.
    if (m_filterKind == kFilterFoppery && item >= kHairColourFirst) {
        const char* group = item <= kHairColourLast ? "hair_color_filter" : "eye_color_filter";
        return widgetIn(engine::layout::findNodeByName(m_filterBase, group), item);
    }
    return widgetIn(m_filterBase, item);
}

void SortMenu::filterInit()
{
    if (m_filterKind == kFilterNone)
        return;
    removeChildByTag(kFilterLayoutTag);
    // The old base belonged to the layout just removed; clearing it keeps filterItem from using it
    // if the load below fails.
    m_filterBase = nullptr;
    engine::Node* root = loadLayout(getFilterCsbFile(m_filterKind), kFilterLayoutTag, false, m_filterBase);
    if (!root)
        return;
    root->setPosition(visibleCentre());
    addChild(root, 0);
    scaleIn(root);
    // Must come before the per-kind setup, which draws the marks from these flags.
    loadFilterData();
    if (m_filterKind == kFilterEquip)
        filterEquipInit();
    else
        filterFopperyInit();
    const int count = m_filterKind == kFilterEquip ? kEquipFilterItems : kFopperyFilterItems;
    for (int number = 1; number <= count; ++number) {
        if (engine::ui::Widget* item = filterItem(number))
            TouchWidget::addTouchWidget(
                item, [this](engine::ui::Widget* tapped) { callBackFilterItem(tapped); }, nullptr, nullptr,
                TouchSe::Select);
    }
    wireButtons(root, [this] { callBackReturnSort(nullptr); });
}

void SortMenu::filterEquipInit()
{
    for (int number = 1; number <= kEquipFilterItems; ++number) {
        engine::ui::Widget* item = filterItem(number);
        if (!item)
            continue;
        if (flag(getMapFilterEquipKey(number).c_str()) && number != m_lockedItem) {
            // The locked item falls through to the next test, so it gets no mark even when its
            // flag is saved.
            createActiveMask(item);
        } else if (number == m_lockedItem) {
            item->setTouchEnabled(false);
        } else if (groupDisabled(getFilterEquipGroup(number))) {
            item->setTouchEnabled(false);
            // The rarity a card cell asks for stays readable.
            if (getFilterEquipGroup(number) != 4 || number != m_rarityItem + 16)
                createMask(item);
        }
    }
}

void SortMenu::filterFopperyInit()
{
    for (int number = 1; number <= kFopperyFilterItems; ++number) {
        engine::ui::Widget* item = filterItem(number);
        if (!item)
            continue;
        // Mark first, shade second: both use kMarkTag, so in a disabled group the shade replaces
        // the mark.
        if (flag(getMapFilterFopperyKey(number).c_str()))
            createActiveMask(item);
        const int group = getFilterFopperyGroup(number);
        if (group != 0 && groupDisabled(group)) {
            item->setTouchEnabled(false);
            createMask(item);
        }
    }
    updateColorMasks();
}

// Shows the colour locks by fading each group's "mask" node in or out. The locks depend on the
// part flags, so this has to run after any change to them.
void SortMenu::updateColorMasks()
{
    if (m_filterKind != kFilterFoppery || !m_filterBase)
        return;
    const std::pair<const char*, bool> groups[] = { { "hair_color_filter", getHairColorFilterLimit() },
        { "eye_color_filter", getEyeColorFilterLimit() } };
    for (const auto& [name, locked] : groups) {
        engine::Node* group = engine::layout::findNodeByName(m_filterBase, name);
        if (engine::Node* mask = group ? group->getChildByName("mask") : nullptr)
            mask->setOpacity(locked ? 175 : 0);
    }
}

// Hair colours are open when hair is chosen or when no part is chosen at all. Choosing only eye
// locks them; choosing hair and eye leaves both colour groups open. A shaded hair group locks them
// whatever the flags say.
bool SortMenu::getHairColorFilterLimit() const
{
    if (groupDisabled(5))
        return true;
    if (flag("equip_kind_hair"))
        return false;
    return flag("equip_kind_eye") || flag("equip_kind_eye_brow") || flag("equip_kind_mouth");
}

// The mirror of the hair rule: with only mouth chosen, both colour groups are locked.
bool SortMenu::getEyeColorFilterLimit() const
{
    if (groupDisabled(6))
        return true;
    if (flag("equip_kind_eye"))
        return false;
    return flag("equip_kind_hair") || flag("equip_kind_eye_brow") || flag("equip_kind_mouth");
}

void SortMenu::callBackFilterItem(engine::Ref* tapped)
{
    auto* item = dynamic_cast<engine::Node*>(tapped);
    if (!m_filterMode || !item || m_closed)
        return;
    const int number = item->getTag();
    if (number == m_lockedItem)
        return;
    // The colour masks are only a display; this is where taps on locked colours are refused.
    if (m_filterKind == kFilterFoppery) {
        if (number >= kHairColourFirst && number <= kHairColourLast && getHairColorFilterLimit())
            return;
        if (number >= kEyeColourFirst && getEyeColorFilterLimit())
            return;
    }
    const std::string key
        = m_filterKind == kFilterEquip ? getMapFilterEquipKey(number) : getMapFilterFopperyKey(number);
    if (key.empty())
        return;
    // The mark child is the on/off state of the item. Shades carry the same tag, so a shaded item
    // must stay untouchable, or a tap would read it as on.
    if (item->getChildByTag(kMarkTag)) {
        item->removeChildByTag(kMarkTag);
        m_filterFlags[key] = false;
    } else {
        createActiveMask(item);
        m_filterFlags[key] = true;
    }
    updateColorMasks();
}

void SortMenu::callBackOk(engine::Ref*)
{
    if (m_closed)
        return;
    // Without a list of its own there is no file to write.
    if (!m_settingFile.empty()) {
        VariantMap setting;
        setting["select_item"] = std::to_string(m_selectItem);
        setting["select_order"] = std::to_string(m_selectOrder);
        setting["filter_type"] = static_cast<int>(m_filterKind);
        // The flags cover the filters even when OK is pressed on the sort page: they were loaded
        // from the file at the start, so saving a new order keeps the saved filters. Each is
        // stored as the text "1" or "0".
        for (const auto& [key, set] : m_filterFlags)
            setting[key] = std::string(set ? "1" : "0");
        FileAsync::getInstance()->writeValueMap(m_settingFile, setting, true);
    }
    close(1);
}

void SortMenu::callBackCancell(engine::Ref*) { close(0); }

void SortMenu::callBackReturnSort(engine::Ref*)
{
    if (!m_filterMode || m_closed)
        return;
    m_filterMode = false;
    // Drops the taps made on the filter page; otherwise a later OK on the sort page would save
    // them.
    loadFilterData();
    if (engine::Node* sort = getChildByTag(kSortLayoutTag)) {
        sort->setVisible(true);
        scaleIn(sort);
    }
    removeChildByTag(kFilterLayoutTag);
    m_filterBase = nullptr;
    if (m_keys)
        m_keys->setCallBackAndroidBackKey([this] { callBackCancell(nullptr); });
}

void SortMenu::close(std::uint8_t answer)
{
    if (m_closed)
        return;
    // Set before the pop, so a further tap or back key during the closing cannot change the answer
    // or pop twice.
    m_closed = true;
    if (m_result)
        *m_result = answer;
    popOnce(nullptr);
}

// Greys an item out. The old kMarkTag child is removed first, so an item carries one shade or one
// active frame, not both.
void SortMenu::createMask(engine::Node* item)
{
    const engine::Size size = item->getContentSize();
    engine::Scale9Sprite* shade = Layout::makeClearBtn(size);
    shade->setPosition(size.width / 2, size.height / 2);
    item->removeChildByTag(kMarkTag);
    item->addChild(shade, 0, kMarkTag);
}

// Frames an item as chosen. The frame is placed at half the item's size because a child's position
// counts from its parent's lower left corner.
void SortMenu::createActiveMask(engine::Node* item)
{
    const engine::Size size = item->getContentSize();
    engine::Scale9Sprite* frame = Layout::makeActiveBtn(size);
    frame->setPosition(size.width / 2, size.height / 2);
    item->removeChildByTag(kMarkTag);
    item->addChild(frame, 0, kMarkTag);
}
