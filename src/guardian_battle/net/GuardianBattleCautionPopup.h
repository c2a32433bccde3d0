#pragma once

// The notice of a guardian battle that cannot go on (a lost connection, a
// refused download or result): "通信が切断されました / 試合TOPに戻ります" with
// one button "閉じる", pushed over the running scene with the back key
// locked. Closing it drops every pushed scene and replaces the root with the
// match select screen, which its feature installs; until then the guardian
// top stands in (the match select is reached from there).
//
// Threads: main thread only.

#include <functional>

namespace engine {
class Scene;
}

class GuardianBattleCautionPopup final {
public:
    using SceneBuilder = std::function<engine::Scene*()>;

    // Pushes the notice; false when it could not be built.
    static bool push();
    // What "閉じる" opens; empty restores the stand-in.
    static void setMatchSelectBuilder(SceneBuilder builder);
    // "閉じる": to the match select screen.
    static void backToMatchSelect();

private:
    GuardianBattleCautionPopup() = delete;
};
