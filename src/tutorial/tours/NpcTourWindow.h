#pragma once

// The guide's window of a feature tour on a tutorial overlay: the hidden
// overlay with its two pointers, a text of the tour's set (by its flag) in
// the NPC window, and the overlay's touch freeze turned into taps (touch
// sound 1, no press scaling) that advance it.
//
// Threads: main thread only.

#include "avatar/NpcMessageWindow.h"

#include <cstdint>
#include <functional>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class TutorialText;
namespace engine {
class Node;
}

namespace engine {
class Node;
}

class NpcTourWindow final {
public:
    struct Overlay {
        BubbleNodeLayer* layer { nullptr };
        BarPointedFinger* finger { nullptr }; // null without its animation file
        BarPointedArrow* arrow { nullptr };
    };

    // A hidden overlay (not yet added) holding a hidden finger and a hidden
    // arrow, both made with 135 and 5.
    static Overlay createOverlay();
    // Shows the overlay, freezes its touches and opens the window of the
    // tour's text on it, with the fast button and, when skip is set, the
    // skip button. Without the text in the tour's set: the overlay shown, no
    // freeze, no window (nullptr).
    static NpcMessageWindow* open(
        BubbleNodeLayer* overlay, std::uint64_t tour, std::uint32_t textId, NpcMessageWindow::Callback skip);
    // The same with a text of the given set (a step's of the beginning
    // tutorial); none counts as without the text.
    static NpcMessageWindow* open(
        BubbleNodeLayer* overlay, TutorialText* texts, std::uint32_t textId, NpcMessageWindow::Callback skip);
    // The same for a page of any text set (null: no window).
    static NpcMessageWindow* openText(BubbleNodeLayer* overlay, TutorialTextModel* page, NpcMessageWindow::Callback skip);
    // The start of a screen's tour: a key handler named lockName that takes
    // the back key and does nothing with it, and the overlay of
    // createOverlay, both added to the screen.
    static Overlay addLockedOverlay(engine::Node* screen, const char* lockName);
    // One page of the tour in the guide's window (open); when its messages
    // end, the freeze goes and next runs. Without the page's text next runs
    // at once. The window, or nullptr.
    static NpcMessageWindow* openPage(BubbleNodeLayer* overlay, std::uint64_t tour, std::uint32_t textId,
        NpcMessageWindow::Callback skip, std::function<void()> next);
    static NpcMessageWindow* openPage(BubbleNodeLayer* overlay, TutorialText* texts, std::uint32_t textId,
        NpcMessageWindow::Callback skip, std::function<void()> next);

    // The tour's end: the lifted nodes put back and the touches freed on the
    // overlay (when there is one), then the tour reported by a request added
    // to the parent; onReported or onFailed follows its answer.
    static void endAndReport(engine::Node* parent, BubbleNodeLayer* overlay, std::uint64_t tour,
        std::function<void()> onReported, std::function<void()> onFailed);

    NpcTourWindow() = delete;
};
