#pragma once

// The main guardian's level and experience gauge of the guardian battle's
// result: it fills one experience point a frame from the experience before
// the battle to the experience after it, counting the levels on the way
// ("onRankUp" at each) and sending "end" when it stops. The guardians per
// level gained give each level's range; a level the map lacks, or the
// maximum level, shows "-" and a full bar and gains no further level.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class UserGuardian;

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}

class GuardianBattleResultRankExp final : public engine::Node, public MyEmitter {
public:
    using Guardians = std::map<std::uint32_t, engine::RefPtr<UserGuardian>>;
    static constexpr float kWidth = 260;
    static constexpr float kBarHeight = 17;
    static constexpr const char* kGrayBar = "Telescopic/General/ThickBarGray.png";
    static constexpr const char* kYellowBar = "Telescopic/General/ThickBarYellow.png";
    static constexpr const char* kEnd = "end";
    static constexpr const char* kRankUp = "onRankUp";

    // Target: the guardian's experience after the battle; before: the
    // guardian as it entered; gained: the guardian as it was at each level
    // gained. Null without the guardian before.
    static GuardianBattleResultRankExp* create(std::uint32_t target, UserGuardian* before, const Guardians& gained);

    void playStartGauge();
    void update(float dt) override;
    void addExp(std::int16_t amount);
    void addRank(std::uint32_t levels);

    std::uint32_t getLv() const { return m_lv; }
    std::uint32_t getShownExp() const { return m_exp; }
    // The yellow bar's share of the gauge, 0 to 1.
    float getFill() const { return m_fill; }
    const std::string& getLvText() const;
    const std::string& getNextExpText() const;

private:
    GuardianBattleResultRankExp() = default;
    using Node::init;
    bool init(std::uint32_t target, UserGuardian* before, const Guardians& gained);
    const char* getDumpKind() const override { return "GuardianBattleResultRankExp"; }
    void setFill(float fill);
    void showCapped();
    UserGuardian* guardianOf(std::uint32_t lv) const;

    Guardians m_guardians;
    std::uint32_t m_lv { 0 };
    std::uint32_t m_lvMax { 0 };
    std::uint32_t m_nextExp { 0 };
    std::uint32_t m_exp { 0 };
    std::uint32_t m_target { 0 };
    float m_grayWidth { kWidth };
    float m_fill { 0 };
    engine::Sprite* m_yellow { nullptr };
    engine::Label* m_lvLabel { nullptr };
    engine::Label* m_nextLabel { nullptr };
};
