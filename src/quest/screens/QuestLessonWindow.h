#pragma once

// The guide's window of the cooperative lesson on a tutorial overlay, shared
// by the stage map and the quest entry popup: the feature tour's window
// (avatar/NpcTourWindow) with a text of the lesson's set.
//
// Threads: main thread only.

#include "tutorial/tours/NpcTourWindow.h"

#include <cstdint>

class QuestLessonWindow final {
public:
    using Overlay = NpcTourWindow::Overlay;

    // A hidden overlay (not yet added) holding a hidden finger and a hidden
    // arrow, both made with 135 and 5.
    static Overlay createOverlay();
    // Shows the overlay, freezes its touches and opens the window of the
    // text on it, with the fast button and, when skip is set, the skip
    // button. Without the text in the lesson's set: the overlay shown, no
    // freeze, no window (nullptr).
    static NpcMessageWindow* open(BubbleNodeLayer* overlay, std::uint32_t textId, NpcMessageWindow::Callback skip);

    QuestLessonWindow() = delete;
};
