#pragma once

// What the main-quest lesson's screens share: the guide's texts (the
// beginning tutorial's texts of the main-quest story step), a page of them
// in the guide's window on a screen's overlay, and pointing.
//
// Threads: main thread only.

#include "avatar/NpcMessageWindow.h"

#include <cstdint>
#include <functional>

class BarPointedArrow;
class BarPointedBase;
class BarPointedFinger;
class BubbleNodeLayer;
class TutorialText;
namespace engine {
class Node;
}

// A screen's overlay with a hidden finger and arrow, and the screen's start
// once the texts are there.
struct TutorialQuestLessonOverlay {
    BubbleNodeLayer* layer { nullptr };
    BarPointedFinger* finger { nullptr };
    BarPointedArrow* arrow { nullptr };

    // Makes the overlay on the screen at the depth.
    bool build(engine::Node* screen, int z = 0);
    // The start function: play at once when the texts are held, else fetch
    // them (a request on the screen) and play on the frame after they came.
    static std::function<void()> starter(engine::Node* screen, std::function<void()> play);
};

class TutorialMainQuestParts final {
public:
    // The step whose texts the lesson shows (its id as the text flag).
    static std::uint64_t textFlag();
    // The held texts, or null while they are not loaded.
    static TutorialText* texts();

    // The page in the guide's window on the overlay (its touches frozen and
    // turned into taps that advance it), with the fast button and the skip
    // button when skip is set. At its end the arrow is hidden, the lifted
    // nodes go back and onEnd runs; without the page onEnd runs at once, so
    // the lesson goes on rather than stand still.
    static NpcMessageWindow* talk(BubbleNodeLayer* overlay, BarPointedBase* arrow, std::uint32_t page,
        NpcMessageWindow::Callback skip, std::function<void()> onEnd);
    // The pointer at the node, (angle, distance) from it, shown.
    static void point(BarPointedBase* pointer, const engine::Node* node, float angle, float distance);

    TutorialMainQuestParts() = delete;
};
