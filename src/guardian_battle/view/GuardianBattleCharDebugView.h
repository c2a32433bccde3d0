#pragma once

// The debug overlay over one guardian: one of its four pages (status,
// damage, skill, AI) or none, switched for every guardian at once by the
// battle screen's debug button.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <map>

class GuardianBattleChar;

class GuardianBattleCharDebugView final : public engine::LayerColor {
public:
    enum ViewType : std::int8_t { kNone = 0, kStatus = 1, kDamage = 2, kSkill = 3, kAi = 4 };
    static constexpr float kWidth = 130;
    static constexpr float kHeight = 175;

    static GuardianBattleCharDebugView* create();
    using LayerColor::init;
    bool init(GuardianBattleChar* character);

    void setViewType(std::int8_t type);
    // None, status, damage, skill, AI, none again.
    void changeViewType();
    void updateView();

    std::int8_t getViewType() const { return m_viewType; }
    engine::Node* getPanel(std::int8_t type) const;

private:
    GuardianBattleCharDebugView() = default;
    const char* getDumpKind() const override { return "GuardianBattleCharDebugView"; }

    GuardianBattleChar* m_character { nullptr };
    std::int8_t m_viewType { kNone };
    std::map<std::int8_t, engine::Node*> m_panels;
};
