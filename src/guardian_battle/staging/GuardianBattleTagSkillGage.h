#pragma once

// A group's tag gauge: the per cent in two digits and a fill that rises from
// the bottom; when full, the glow and section "max" ("half" while the tag is
// half ready).
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>

namespace engine {
class Sprite;
}

class GuardianBattleTagSkillGage final : public AnimBase {
public:
    // The scale is not used: the gauge is always loaded at 2.
    static GuardianBattleTagSkillGage* create(float scale);
    void setTagPoint(std::uint8_t percent);
    void halfPlay();
    void halfCancel();

    std::uint8_t getShownPercent() const { return m_percent; }
    bool getHalfFlg() const { return m_half; }
    engine::Sprite* getFullSprite() const { return m_full; }

private:
    GuardianBattleTagSkillGage() = default;
    using AnimBase::init;
    bool init() override;
    bool isFull() const { return m_percent > 99; }
    const char* getDumpKind() const override { return "GuardianBattleTagSkillGage"; }

    engine::Sprite* m_empty { nullptr }; // a child
    engine::Sprite* m_full { nullptr }; // a child
    bool m_half { false };
    std::uint8_t m_percent { 0 };
};
