#pragma once

// The frame the guardian list, evolution, feeding and farewell screens
// share: the brown pattern, a header whose back returns to the guardian hub
// and the footer (or, for a pushed list, a header whose close pops it), the head layout under the header (none for the list), the
// white bar under it with a hint and the owned count, the header's sort
// item, and the detail pages of a grid.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Footer;
class GuardianListTableIndex;
class GuardianListTableLayer;
class HeaderEx;
class UserGuardianManager;

namespace engine {
class Label;
}

class GuardianCareSceneBase : public engine::Layer {
public:
    static constexpr int kHeadTag = 71;
    static constexpr const char* kEmptySoulSlot = "Parts/Guardian/Sale/ItemSmallEmpty.png";

    HeaderEx* getHeader() const { return m_header; }
    Footer* getFooter() const { return m_footer; }
    // A node of the head layout by its tags under the tag 71 group.
    engine::Node* headNode(std::initializer_list<int> tags) const;
    engine::Label* getCountLabel() const { return m_count; }

    // "held(" in white, change in yellow, ")" in white, one row of labels
    // anchored at its right middle, as wide as they are together.
    static engine::Node* makeCountRow(const std::string& held, const std::string& change, float fontSize);
    // The soul icons of the items (id to count, shown in id order) on the
    // slots with a "×count" label; the slots past the items show the empty
    // frame.
    static void fillSoulSlots(const std::vector<engine::Node*>& slots, const std::map<std::uint32_t, std::uint32_t>& items);

    // Runs the function set with setOnEntered, once.
    void onEnterTransitionDidFinish() override;

protected:
    GuardianCareSceneBase() = default;
    using engine::Layer::init;
    static constexpr const char* kLongPressHint = "サムネイルを長押しで詳細を表示出来ます";

    // A pushed screen's frame: the header's close pops the scene and there is
    // no footer. Set before initFrame.
    void usePushedFrame() { m_pushedFrame = true; }
    // Everything above the grid; false when a head layout named does not load.
    // The header's back returns to the guardian hub unless back is given.
    bool initFrame(const std::string& title, const std::string& headLayout, UserGuardianManager* manager,
        const std::string& hint = kLongPressHint, std::function<void()> back = nullptr);
    // The size a grid gets between the bar and the footer, and its place.
    engine::Size getListSize() const;
    void placeList(GuardianListTableLayer* list);
    // "所持数[n/max]" for the manager's size.
    void reloadCount();
    // The header's sort item of the sort file; onSort runs once the menu is
    // confirmed.
    void addSortItem(const std::string& sortFile, std::function<void()> onSort);
    // After the sort menu: the header's items made again by addItems (the
    // sort item with the new sort's name among them), the grid in the new
    // order.
    void resortList(GuardianListTableLayer* list, const std::string& sortFile, const std::function<void()>& addItems);
    // The detail pages of every guardian of the grid, opened on the pressed
    // one; onClose runs when they close.
    static void openDetailPages(GuardianListTableLayer* list, GuardianListTableIndex* index,
        std::function<void()> onClose);
    // Run once when the screen has finished coming in (a tour's start).
    void setOnEntered(std::function<void()> function) { m_onEntered = std::move(function); }
    // An invisible node over the grid's visible table, for a tour to cut out
    // of its dim.
    engine::Node* addTourListArea(GuardianListTableLayer* list);

private:
    UserGuardianManager* m_manager { nullptr };
    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    engine::Node* m_head { nullptr };
    engine::Node* m_bar { nullptr };
    engine::Label* m_count { nullptr };
    std::function<void()> m_onEntered;
    bool m_pushedFrame { false };
};
