#pragma once

// The popup in which the player edits one guardian list's sort setting (a
// value map {"sort", "filter"} under the list's own name): a sort page (key
// and direction) and a filter page (attributes, tribes, rarities). Confirming
// on either page stores the setting and calls the list back; "やめる" on the
// filter page returns to the sort page with its edits kept, on the sort page
// it closes without storing.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class PopupBase;

namespace engine::ui {
class Widget;
}

class GuardianSortMenu : public PopupBaseScene {
public:
    static constexpr const char* kSortLayout = "Layouts/Guardian/GuardianListSort.csb";
    static constexpr const char* kFilterLayout = "Layouts/Guardian/GuardianListFilter.csb";
    static constexpr int kFilterMarkTag = 1;

    // The menu over a still picture of the running screen; the caller pushes it.
    static MyScene* scene(const std::string& settingName, std::function<void()> onFinish);
    static GuardianSortMenu* create(const std::string& settingName, std::function<void()> onFinish);

    using PopupBaseScene::init;
    virtual bool init(const std::string& settingName, std::function<void()> onFinish);

    void callBackOk();
    void callBackCancell();
    void callBackSortView();
    void callBackFilterView();
    void callBackSortItem(engine::Node* button);
    void callBackOrderItem(engine::Node* button);
    void callBackFilterItem(engine::Node* button);

    std::int16_t getSortValue() const { return m_sortValue; }
    std::int16_t getFilterValue() const { return m_filterValue; }
    PopupBase* getSortPage() const { return m_sortPage; }
    PopupBase* getFilterPage() const { return m_filterPage; }
    engine::Node* getSortMark() const { return m_sortMark; }
    engine::Node* getOrderMark() const { return m_orderMark; }

protected:
    GuardianSortMenu() = default;

private:
    PopupBase* sortMake();
    PopupBase* filterMake();
    static engine::Node* markOn(engine::Node* button);

    std::string m_settingName;
    std::function<void()> m_onFinish;
    std::int16_t m_sortValue { 0 };
    std::int16_t m_filterValue { 0 };
    engine::Node* m_frame { nullptr };
    PopupBase* m_sortPage { nullptr };
    PopupBase* m_filterPage { nullptr };
    std::map<engine::Node*, std::uint8_t> m_sortKeys;
    std::map<engine::Node*, std::uint8_t> m_orderBits;
    std::map<engine::Node*, std::uint8_t> m_filterBits;
    engine::Node* m_sortMark { nullptr };
    engine::Node* m_orderMark { nullptr };
    bool m_closed { false };
};
