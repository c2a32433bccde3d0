#pragma once

// What the partner battle's list screens share: the two-tab bar under the
// header, the cells of their tables (a gap, a node centred on the width)
// and the table itself between the given top and the footer.
//
// Threads: main thread only.

#include "ui/MyTableViewLayer.h"
#include "ui/SelectTabLayer.h"

#include <cstdint>
#include <string>
#include <vector>

class HeaderEx;

class PartnerBattleParts final {
public:
    // Two tabs centred under the header (2 points below it), z 2.
    static SelectTabLayer* addTabs(engine::Node* layer, const HeaderEx* header, std::vector<SelectTabLayer::TabData> tabs);
    // The tab whose id is selected takes the selected state, the other the selectable one.
    static void select(SelectTabLayer* tabs, std::int32_t selected);
    // The point of the node its position places: its anchor, or its bottom
    // left for a node that ignores its anchor (a layer).
    static engine::Vec2 anchorOf(const engine::Node* node);
    static MyTableViewLayer::MyTableViewCell gap(float width, float height);
    // The node centred in a cell of its height and the width; the node is built when the row is.
    static MyTableViewLayer::MyTableViewCell centred(float width, float height, std::function<engine::Node*()> build);
    // The caution box of a title and its text, 290 wide.
    static engine::Node* caution(const std::string& title, const std::string& text);
    // The table's bottom left at (origin x, bottom), scroll bar on; added at z 1.
    static MyTableViewLayer* addTable(
        engine::Node* layer, const engine::Size& size, float bottom, const std::vector<MyTableViewLayer::MyTableViewCell>& cells);

private:
    PartnerBattleParts() = delete;
};
