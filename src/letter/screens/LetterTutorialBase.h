#pragma once

// The base of the full letter screens: the letter tutorial's scaffolding
// (the back key locked under "lockKeyBoard", the dimming overlay with its
// finger and arrow, a talk window per numbered text of the tutorial's set)
// and its one way out: the end reported, then a fresh letter top as the
// root (with the free-text notice over it for a player below the chat age);
// a failed report leaves for the lobby and the tutorial runs again next time.
//
// Threads: main thread only.

#include "tutorial/tours/NpcTourWindow.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>

class TutorialEachUpdate;

class LetterTutorialBase : public engine::Layer {
public:
    static constexpr const char* kLockName = "lockKeyBoard";
    static constexpr float kPointerGlobalZ = 4083;

    // The report added to this screen's parent.
    void endTutorialConnect();
    // The report added to the node (the letter popups' way).
    static void noLayerUseEndTutorialConnect(engine::Node* node);
    static void tutorialEndConnectBaseSetting(TutorialEachUpdate* request);

    bool isTutorialRunning() const { return m_tutorialRunning; }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }
    NpcMessageWindow* getTalk() const { return m_talk; }

protected:
    LetterTutorialBase() = default;
    // The key lock and the overlay; once.
    void tutorialInitiraize();
    // One text of the tutorial's set in the talk window, the freeze taking
    // the taps; next runs when its messages end (at once without the text).
    NpcMessageWindow* openSection(std::uint32_t textId, std::function<void()> next);
    // Lowers the lifted nodes, hides the arrow and points the finger at the
    // node (225, 10), lifted.
    void pointFinger(engine::Node* node);
    // Lifts the node and points the arrow at it, moved dy further along.
    void pointArrow(engine::Node* node, float angle, float dy, bool lowerOthers);

    bool m_tutorialRunning { false };
    NpcTourWindow::Overlay m_overlay;
    NpcMessageWindow* m_talk { nullptr };
};
