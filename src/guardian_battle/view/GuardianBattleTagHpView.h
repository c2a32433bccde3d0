#pragma once

// A group's HP as one bar with its percentage. The bar empties from its left
// end down to a 5-point sliver by sliding a stencil window over it; at 0 HP
// the bar is gone.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

namespace engine {
class ClippingNode;
class Sprite;
}

class GuardianBattleGroup;
class GuardianBattleTagHpPer;

// The class name keeps the spelling the battle screen knows it by.
class GuarduanBattleTagHpView final : public engine::Node {
public:
    static constexpr const char* kBarImage = "Parts/Guardian/Battle/GuardianBattleTeamBarFull.png";
    static constexpr float kSliver = 5;

    static GuarduanBattleTagHpView* create(GuardianBattleGroup* group);

    void setPerFlipX(bool flip);

    // The figure shown, 0 to 100.
    std::int32_t getPer() const { return m_per; }
    engine::Sprite* getBar() const { return m_bar; }
    engine::ClippingNode* getClipping() const { return m_clipping; }

private:
    GuarduanBattleTagHpView() = default;
    using Node::init;
    bool init(GuardianBattleGroup* group);
    const char* getDumpKind() const override { return "GuarduanBattleTagHpView"; }

    void redraw();
    void setPer(std::int32_t per);

    GuardianBattleGroup* m_group { nullptr };
    engine::Sprite* m_bar { nullptr };
    engine::ClippingNode* m_clipping { nullptr };
    GuardianBattleTagHpPer* m_perFigure { nullptr };
    std::int32_t m_per { 0 };
};
