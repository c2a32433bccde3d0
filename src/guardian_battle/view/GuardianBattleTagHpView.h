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
class Label;
class Sprite;
}

class GuardianBattleGroup;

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
    engine::Label* getPerLabel() const { return m_perLabel; }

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
    engine::Label* m_perLabel { nullptr };
    std::int32_t m_per { 0 };
};
