#pragma once

// The pause popup of a quest battle: "戻る" resumes the battle, "リタイア"
// hands over to the retire confirmation, whose both answers resume first.
//
// Threads: main thread only.

#include "battle/flow/BattlePopup.h"

#include <functional>

class BattleRoom;

class BattlePauseScene final : public BattlePopupLayer {
public:
    static constexpr const char* LAYER_NAME = "BattlePauseScene";

    // Opens the retire confirmation over parent: the room (for the raid
    // note; the pause gives none), the emphasis flag, the retire and the
    // cancel actions. The retire popup installs it.
    using RetireOpener = std::function<void(engine::Node* parent, BattleRoom* room, bool emphasis,
        std::function<void()> retire, std::function<void()> cancel)>;
    static void setRetireOpener(RetireOpener opener);

    static BattlePauseScene* create();
    static BattlePauseScene* addNowScene(engine::Node* parent);

    void callbackYes(engine::Ref* sender) override;

private:
    BattlePauseScene() = default;
    using BattlePopupLayer::init;
    bool init();

    // Emits "ActivePauseEnd" to the section controller.
    static void resume();
};
