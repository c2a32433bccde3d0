#pragma once

// What the letter screens share: the frame (background, header with its back
// action, footer), leaving the scene stack for a new root, the lobby, the
// empty-list panel with its shortcut button, the owned stationery, and
// whether the letter tutorial is done.
//
// Threads: main thread only.

#include "tutorial/tours/NpcTourWindow.h"
#include "reward/data/ItemData.h"

#include "engine/Geometry.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

class ConnectBase;
class Footer;
class HeaderEx;
class MyScene;
class PopupBase;
namespace engine {
class Node;
class Scene;
namespace ui {
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}
}

class LetterScreenParts final {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kPatternBackground = "Bg/BgPatternBrown.png";
    static constexpr float kDesignHalfHeight = 284;
    static constexpr int kEmptyPanelTag = 6;

    struct Frame {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
    };
    static Frame addFrame(
        engine::Node* layer, const char* background, const std::string& title, std::function<void()> back);
    // A new scene of that name holding the layer; none without the layer.
    static MyScene* sceneOf(engine::Node* layer, const char* name);
    // Every pushed scene popped and the root replaced; nothing without a scene.
    static void replaceRoot(engine::Scene* scene);
    static void backToLobby();
    // Starts the request as a child of the owner that removes itself when
    // done: the action on success, the lobby when the player gives up; false
    // without a request.
    static bool start(engine::Node* owner, ConnectBase* request, std::function<void()> done);

    // A yellow select frame of the size with its label (12, white, deep-yellow
    // outline, 8 right of and 4 below the middle) and its icon; it grows to
    // the scale while pressed and plays the select sound.
    static engine::Node* makeShortcutButton(const engine::Size& size, const std::string& label, const char* icon,
        float iconX, float iconDy, std::function<void()> action);
    // The black-framed 260 by 160 panel (tag kEmptyPanelTag) at the visible
    // centre's x and half the design height: the text 30 above its middle,
    // the button 30 below it.
    static engine::Node* makeEmptyPanel(const std::string& text, const std::string& label, const char* icon,
        float iconX, float iconDy, std::function<void()> action);

    // During the tour, a check popup's "はい" lifted over a dimming overlay
    // the popup takes, with the finger on it.
    static void pointTourAtYes(engine::Node* popup, PopupBase* frame);
    // A popup's part of the tour, kept in the popup's tour: a dimming overlay
    // the popup takes, shown, with the talk of the tour's text (its skip
    // reports the tour's end); when its messages end the freeze goes and next
    // runs. The talk is null without the text (next has run).
    struct PopupTour {
        NpcTourWindow::Overlay overlay;
        NpcMessageWindow* talk { nullptr };
    };
    static void openPopupTour(engine::Node* popup, std::uint32_t textId, PopupTour& tour, std::function<void()> next);
    // The same for a popup whose talk ends on its yes button: at the first
    // message the dimming around all but the body, with the arrow pointed
    // down at the body's top; at the end the yes button lifted under the finger.
    static void openPopupTourToYes(
        engine::Node* popup, std::uint32_t textId, engine::Node* body, engine::Node* yes, PopupTour& tour);
    // The dimming plain again, the node lifted with the finger on it (225, 10).
    static void liftWithFinger(const NpcTourWindow::Overlay& overlay, engine::Node* node);

    // The two stationery lists: the table between the header and the footer,
    // vertical and filled from the top. With rows, its scroll bar of 2 by the
    // table's height less barShortening, 5 inside the right edge, its middle
    // at half the screen (barAtScreenMiddle) or at the table's; without, the
    // empty panel whose "交換所" pushes the exchange choice.
    static engine::ui::TableView* addStationeryList(engine::Node* layer, const Frame& frame,
        engine::ui::TableViewDataSource* source, engine::ui::TableViewDelegate* delegate, bool hasRows,
        float barShortening, bool barAtScreenMiddle);
    // A list's cell, emptied, with row idx's picture (300 by 70) at its middle,
    // tagged by the index; row is null when idx is past the rows.
    static engine::ui::TableViewCell* stationeryCell(
        engine::ui::TableView* table, const std::vector<UserItemData>& rows, ssize_t idx, engine::Node*& row);

    // The owned stationery items, by the master's sort id ascending.
    static std::vector<UserItemData> ownedStationery();
    static bool tutorialDone();
    static std::uint64_t tutorialFlag();

private:
    LetterScreenParts() = delete;
};
