#pragma once

// What the two screens on the outfit panel (`FopperyMenu`) share, the
// outfit screen and the tutorial's avatar maker: the panel's tab strip,
// undo button (under a dark mask of 125), snap-back switch and the list of
// parts five a row with its touch area; a tab's selected look; the target
// frame on the chosen kind button; the list resized with the panel; the
// figure moved aside or to the middle when the menu hides.
//
// Threads: main thread only.

#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <string>

class FopperyMenu;
namespace engine {
class MenuItemSprite;
class Sprite;
namespace ui {
class Button;
}
}

class FopperyPanelParts final {
public:
    static constexpr const char* kTabLayout = "Layouts/Equip/EquipFopperyTab.csb";
    static constexpr int kMaskTag = 100;
    static constexpr int kMoveTag = 100;

    struct Panel {
        engine::Node* tabBase { nullptr };
        engine::MenuItemSprite* undo { nullptr };
        engine::Sprite* undoMask { nullptr };
        engine::ui::TableView* table { nullptr };
        engine::Node* touchArea { nullptr };
    };
    struct Callbacks {
        std::function<void(std::uint8_t tab)> tab;
        std::function<void()> undo;
        std::function<void()> snapBack;
    };

    // Builds the panel's parts on the menu; the list is named listName.
    static Panel addPanel(FopperyMenu* menu, engine::ui::TableViewDataSource* source,
        engine::ui::TableViewDelegate* delegate, Callbacks callbacks, const std::string& listName);
    // The tab's text and its selected or plain look.
    static void styleTab(engine::ui::Button* tab, const char* text, bool selected);
    // The target frame (tagged) on the button of the base's tag `chosen`,
    // taken off the buttons first to last.
    static void markTarget(engine::Node* base, int first, int last, int chosen, int tag);
    // The snap-back switch's dark mask on or off.
    static void maskSwitch(engine::Node* item, bool masked);
    // The list and touch area at the panel's height, the offset kept as the
    // panel moved; the panel's move lock released.
    static void resizeList(FopperyMenu* menu, engine::ui::TableView* table, engine::Node* touchArea);
    static void reloadKeepingOffset(engine::ui::TableView* table);
    // The figure's move to the middle or beside the kind menu.
    static void moveRig(engine::Node* rig, bool centred);
    static float margin();
};
