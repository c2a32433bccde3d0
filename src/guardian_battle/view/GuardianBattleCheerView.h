#pragma once

// The cheer panel: the phase's target direction as a red arrow and the
// player's elapsed time. It closes on the phase's end, or by itself one
// second after the phase's answer time should the end never come.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include "engine/Node.h"

#include <cstdint>

namespace engine {
class Label;
class Sprite;
}

class GuardianBattleCheer;

class GuardianBattleCheerView final : public engine::Node, public MyEmitter {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleCheer.csb";
    static constexpr const char* kArrowImage = "Parts/General/ArrowRed.png";
    static constexpr const char* kSuccessSound = "Se/General/FlickBonus.ogg";
    static constexpr const char* kFallbackKey = "cheer fallback";
    static constexpr int kPanelTag = 352;
    static constexpr int kArrowFrameTag = 124;
    static constexpr int kArrowTag = 1;

    static GuardianBattleCheerView* create(GuardianBattleCheer* cheer, std::int8_t ownEntryId, std::int8_t ownGroupId);

    engine::Node* getPanel() const { return m_panel; }
    engine::Label* getTimeLabel() const { return m_timeLabel; }
    engine::Sprite* getArrow() const;

private:
    GuardianBattleCheerView() = default;
    using Node::init;
    bool init(GuardianBattleCheer* cheer, std::int8_t ownEntryId, std::int8_t ownGroupId);
    const char* getDumpKind() const override { return "GuardianBattleCheerView"; }

    void listenSetStamp(std::int32_t dig);
    void listenProcessTime(std::int32_t milliseconds);
    void listenSuccessInput(std::int32_t entryId, std::int32_t milliseconds);
    void listenEndCheer();
    engine::Node* arrowFrame() const;

    GuardianBattleCheer* m_cheer { nullptr };
    std::int8_t m_ownEntryId { 0 };
    std::int8_t m_ownGroupId { 0 };
    engine::Node* m_panel { nullptr };
    engine::Label* m_timeLabel { nullptr };
};
