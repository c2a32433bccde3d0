#pragma once

// The short notice that a player's connection was lost and a computer plays
// on for them: "<name>との接続が切れました / CPU操作に切り替えます" in a 300 x 80
// frame titled "確認" with "閉じる", at the middle of the visible area over
// everything (global z 2), gone by its button or 2 s later. It is a child of
// the screen, not a pushed scene, so the work beneath goes on.
//
// Threads: main thread only.

#include <string>

namespace engine {
class Node;
}

class GuardianBattlePlayerLostNotice final {
public:
    static constexpr float kShowSeconds = 2.0f;

    // Adds the notice to the parent (z 0) under the name; null when it
    // cannot be built. The player's name is shown as text.
    static engine::Node* add(engine::Node* parent, const std::string& name, const std::string& playerName);

private:
    GuardianBattlePlayerLostNotice() = delete;
};
