#pragma once

// The small animations of the lobby's field: the floating Nice that shows
// the friend points an avatar got (it removes itself when its section ends)
// and the special-event sign, which loops for as long as the lobby stands.
//
// Threads: main thread only.

#include "anim/AnimListener.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

namespace anim {
class AnimNode;
}

class LobbyNiceAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "Nice/Nice.sam";
    static constexpr const char* kDigitFormat = "Num/DamageNumBlue/DamageNumBlue%s.png";
    static constexpr const char* kSe = "Se/General/TreasureGet.ogg";
    // The animation has places for three digits.
    static constexpr std::uint16_t kMaxShown = 999;

    // Null when the animation cannot be loaded. An amount above kMaxShown
    // shows kMaxShown.
    static LobbyNiceAnim* create(std::uint16_t amount);
    // The placeholder of the k-th digit from the right (k = 1 to 3).
    static std::string placeholder(int k);

    anim::AnimNode* getAnim() const { return m_anim; }
    void onAnimSectionEnd(int id, const std::string& label) override;

private:
    LobbyNiceAnim() = default;
    using Node::init;
    bool init(std::uint16_t amount);
    const char* getDumpKind() const override { return "LobbyNiceAnim"; }

    anim::AnimNode* m_anim { nullptr };
};

class LobbyNaviEventAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "NaviEvent/NaviEvent.sam";
    static constexpr const char* kSection = "navievent";

    static LobbyNaviEventAnim* create();

    anim::AnimNode* getAnim() const { return m_anim; }
    void onAnimSectionEnd(int id, const std::string& label) override;

private:
    LobbyNaviEventAnim() = default;
    bool init() override;
    const char* getDumpKind() const override { return "LobbyNaviEventAnim"; }

    anim::AnimNode* m_anim { nullptr };
};
