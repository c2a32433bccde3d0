#pragma once

// The guardian list the match select pushes: every owned guardian in the
// list's own sort order, the owned count against the avatar's limit, the
// detail pages of the whole list on a tap; its close pops it back to the
// match select.
//
// Threads: main thread only.

#include "guardian/screens/GuardianListScene.h"

class GuardianBattleMainSelectScene final : public GuardianListScene {
public:
    static constexpr const char* kName = "GuardianBattleMainSelectScene";

    // A scene holding a new list; the caller pushes it.
    static MyScene* scene();
    static GuardianBattleMainSelectScene* create();
    bool init() override;

private:
    GuardianBattleMainSelectScene()
        : GuardianListScene(true)
    {
    }
    const char* getDumpKind() const override { return kName; }
};
