#pragma once

// The level-up popup of the guardian battle's result: the main guardian's
// level before and after, one row per value that changed (HP, SP, attack,
// grade) and the first skill it learned; "次へ" pops it.
//
// Threads: main thread only.

#include <functional>
#include <string>
#include <vector>

class MyScene;
class PopupBase;
class UserGuardian;

namespace engine {
class Node;
}

class GuardianBattleResultRankupPopup final {
public:
    static constexpr const char* kTitle = "レベルアップ";

    struct Row {
        std::string title;
        std::string before;
        std::string after;
        bool operator==(const Row&) const = default;
    };

    // The popup over a snapshot of the running screen; null without both
    // guardians or when it cannot be built. The caller pushes it.
    static MyScene* scene(const UserGuardian* before, const UserGuardian* after);
    // The popup itself; "次へ" runs onNext, or pops the popup without one.
    static PopupBase* popup(const UserGuardian* before, const UserGuardian* after, std::function<void()> onNext);
    // The rows of the values that differ, in the order HP, SP, attack, grade.
    static std::vector<Row> changedRows(const UserGuardian& before, const UserGuardian& after);
    // "新しく「name」を覚えました" for the lowest of skill slots 1 to 4 that
    // was empty before and holds a skill after; empty when none.
    static std::string newSkillText(const UserGuardian& before, const UserGuardian& after);
    static engine::Node* drawParamUp(const std::string& title, const std::string& before, const std::string& after, float size);

private:
    GuardianBattleResultRankupPopup() = delete;
};
