#pragma once

// The tag skill's cut-in of a group's two guardians: a dim (layer 1), a
// strip for each guardian with its own cut-in picture and the background and
// frame of its attribute (layers 2 and 3, the second 130 points lower) and
// the caption (layer 4). Its end runs once all four layers have ended their
// section. A guardian of no attribute among the five keeps the strip's own
// background and frame.
//
// Threads: main thread only.

#include "anim/AnimListener.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AnimBase;
class GuardianBattleChar;

class GuardianBattleTagSkillAnim final : public anim::AnimListener, public engine::Node {
public:
    static constexpr std::int8_t kFirstLayer = 1;
    static constexpr std::int8_t kLastLayer = 4;

    // Null when a layer's animation does not load or a guardian is missing.
    static GuardianBattleTagSkillAnim* create(GuardianBattleChar* first, GuardianBattleChar* second, bool flip);
    void playAnim(std::function<void()> onEnd);
    void onAnimSectionEnd(int id, const std::string& label) override;

    AnimBase* getLayer(std::int8_t id) const;

private:
    GuardianBattleTagSkillAnim() = default;
    using Node::init;
    bool init(GuardianBattleChar* first, GuardianBattleChar* second, bool flip);
    void skin(AnimBase* layer, const GuardianBattleChar& character);
    const char* getDumpKind() const override { return "GuardianBattleTagSkillAnim"; }

    std::map<std::int8_t, AnimBase*> m_layers; // children
    std::map<std::int8_t, bool> m_ended;
    std::function<void()> m_onEnd;
};
