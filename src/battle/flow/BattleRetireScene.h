#pragma once

// The confirmation of leaving a running quest battle: "はい" runs the
// caller's retire action and then tells the battle to retire ("Retire" to
// the section controller), "いいえ" (and the back key) runs the cancel action.
// It sends nothing to the server itself.
//
// Threads: main thread only.

#include "battle/flow/BattlePopup.h"

#include <functional>

class BattleRoom;

class BattleRetireScene final : public BattlePopupLayer {
public:
    static constexpr const char* LAYER_NAME = "BattleRetireScene";
    using Action = std::function<void()>;

    // Gives the pause popup its way to this confirmation.
    static void install();

    // The room (may be none) only chooses the note: a raid's names the event
    // points too. Either action may be empty.
    static BattleRetireScene* create(BattleRoom* room, bool emphasis, Action retire, Action cancel);
    static BattleRetireScene* addNowScene(engine::Node* parent, BattleRoom* room, bool emphasis, Action retire, Action cancel);

    engine::Label* getQuestion() const { return m_question; }
    engine::Label* getNote() const { return m_note; }

private:
    BattleRetireScene() = default;
    using BattlePopupLayer::init;
    bool init(BattleRoom* room, bool emphasis, Action retire, Action cancel);

    engine::Label* m_question { nullptr }; // on the frame
    engine::Label* m_note { nullptr };
};
