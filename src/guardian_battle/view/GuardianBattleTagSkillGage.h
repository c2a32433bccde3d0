#pragma once

// The tag gauge's picture: the full gauge over the empty one, filled from
// the bottom by the tag percentage, and a waiting blink while one member of
// the group has pressed and the partner has not.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

namespace engine {
class Sprite;
}

class GuardianBattleTagSkillGage final : public engine::Node {
public:
    static constexpr const char* kFullImage = "Parts/Guardian/Battle/TagGaugeFull.png";
    static constexpr const char* kEmptyImage = "Parts/Guardian/Battle/TagGaugeEmpty.png";
    static constexpr int kHalfActionTag = 1;

    static GuardianBattleTagSkillGage* create(float scale);

    // 0 to 100; more is drawn as 100.
    void setTagPoint(std::uint8_t percent);
    // Both act only on a full gauge.
    void halfPlay();
    void halfCancel();

    std::uint8_t getTagPoint() const { return m_percent; }
    bool isHalfPlaying() const { return m_halfPlaying; }

private:
    GuardianBattleTagSkillGage() = default;
    using Node::init;
    bool init(float scale);
    const char* getDumpKind() const override { return "GuardianBattleTagSkillGage"; }

    engine::Sprite* m_full { nullptr };
    std::uint8_t m_percent { 0 };
    bool m_halfPlaying { false };
};
