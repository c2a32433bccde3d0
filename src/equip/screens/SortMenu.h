#pragma once

// The sort-and-filter popup of every list of owned equipment and outfit
// parts. Each list (a branch, 1 to 24) keeps its choice in its own value map,
// which the owned-equipment readers turn into where and order texts: the sort
// key ("select_item" 1 to 6), the order ("select_order" 7 ascending, 8
// descending), the filter kind ("filter_type") and one "0"/"1" flag per
// filter item. Only OK writes the file; cancel and the filter's cancel drop
// what was chosen.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine::ui {
class Widget;
}
class KeyBoardBase;
class MyScene;

class SortMenu : public PopupBaseScene {
public:
    static constexpr int kSortLayoutTag = 1;
    static constexpr int kFilterLayoutTag = 2;
    static constexpr int kMarkTag = 1;
    static constexpr std::uint8_t kFilterNone = 0;
    static constexpr std::uint8_t kFilterEquip = 1;
    static constexpr std::uint8_t kFilterFoppery = 2;
    static constexpr int kEquipFilterItems = 23;
    static constexpr int kFopperyFilterItems = 41;

    // What a branch's list is: its settings file (empty for an unknown
    // branch), sort and filter layouts, the filter groups it shades, and the
    // filter item it locks (0: the caller's stays).
    struct BranchType {
        std::string settingFile;
        std::uint8_t sortKind { 0 };
        std::uint8_t filterKind { kFilterNone };
        std::set<int> disabledGroups;
        std::int8_t lockedItem { 0 };
    };
    static BranchType setBranchTypeSetting(std::uint8_t branch);
    static const char* getSortCsbFile(std::uint8_t sortKind);
    static const char* getFilterCsbFile(std::uint8_t filterKind);
    // The key of a filter item (empty outside the kind's items) and its group
    // (0: none, never shaded).
    static std::string getMapFilterEquipKey(int item);
    static int getFilterEquipGroup(int item);
    static std::string getMapFilterFopperyKey(int item);
    static int getFilterFopperyGroup(int item);

    // The menu over a snapshot of the running scene; result gets 1 from OK
    // and 0 from cancel. The caller is not used.
    static MyScene* scene(engine::Node* caller, std::uint8_t branch, std::uint8_t* result, std::int8_t lockedItem,
        std::int8_t rarityItem);

    bool init(std::uint8_t branch, std::uint8_t* result, std::int8_t lockedItem, std::int8_t rarityItem);

    void callBackSortItem(engine::Ref* item);
    void callBackFilterItem(engine::Ref* item);
    void callBackOk(engine::Ref* sender);
    void callBackCancell(engine::Ref* sender);
    void callBackReturnSort(engine::Ref* sender);

    bool getHairColorFilterLimit() const;
    bool getEyeColorFilterLimit() const;

    // For the tests and the lists.
    engine::Node* getSortBase() const { return m_sortBase; }
    engine::Node* getFilterBase() const { return m_filterBase; }
    bool isFilterMode() const { return m_filterMode; }
    const std::map<std::string, bool>& getFilterFlags() const { return m_filterFlags; }
    // The filter item node of a number (under its colour group for the
    // outfit's colours), or nullptr.
    engine::ui::Widget* filterItem(int item) const;

private:
    SortMenu() = default;
    using PopupBaseScene::init;

    void loadFilterData();
    void loadFilterItems(int count, std::string (*key)(int));
    VariantMap readSetting() const;
    void sortInit();
    void filterInit();
    void filterEquipInit();
    void filterFopperyInit();
    void updateColorMasks();
    // OK, the cancel given and the back key.
    void wireButtons(engine::Node* root, const std::function<void()>& no);
    bool groupDisabled(int group) const { return m_disabledGroups.count(group) != 0; }
    bool flag(const char* key) const;
    void close(std::uint8_t answer);

    static void createMask(engine::Node* item);
    static void createActiveMask(engine::Node* item);

    std::string m_settingFile;
    std::uint8_t m_sortKind { 0 };
    std::uint8_t m_filterKind { kFilterNone };
    std::int8_t m_lockedItem { 0 };
    std::int8_t m_rarityItem { 0 };
    bool m_filterMode { false };
    bool m_closed { false };
    std::set<int> m_disabledGroups;
    std::map<std::string, bool> m_filterFlags;
    std::uint8_t m_selectItem { 1 };
    std::uint8_t m_selectOrder { 7 };
    std::uint8_t* m_result { nullptr };
    engine::Node* m_sortBase { nullptr };
    engine::Node* m_filterBase { nullptr };
    KeyBoardBase* m_keys { nullptr };
};
