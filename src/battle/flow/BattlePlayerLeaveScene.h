#pragma once

// The disconnection notices of the battle scene: another player's connection
// was lost (computer control takes over), or the own one (single play). Both
// share one layer name, so a new notice replaces the one on screen; each
// closes itself after 2 seconds.
//
// Threads: main thread only.

#include "battle/flow/BattlePopup.h"

#include <string>

class BattleLeaveNoticeBase : public BattlePopupLayer {
public:
    static constexpr float kShowTime = 2;

protected:
    BattleLeaveNoticeBase() = default;
    // The frame with one "閉じる", the message and the self-closing timer.
    bool initNotice(const std::string& message);
};

class BattlePlayerLeaveScene final : public BattleLeaveNoticeBase {
public:
    static constexpr const char* LAYER_NAME = "BattlePlayerLeaveScene";

    static BattlePlayerLeaveScene* create(const std::string& playerName);
    static BattlePlayerLeaveScene* addNowScene(engine::Node* parent, const std::string& playerName);

private:
    BattlePlayerLeaveScene() = default;
};

class BattleOwnLeaveScene final : public BattleLeaveNoticeBase {
public:
    static BattleOwnLeaveScene* create();
    static BattleOwnLeaveScene* addNowScene(engine::Node* parent);

private:
    BattleOwnLeaveScene() = default;
};
