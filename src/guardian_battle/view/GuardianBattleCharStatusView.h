#pragma once

// The panel under a guardian on the battle field: the owner's name, the
// attribute icon and the HP bar with its figures. The server sends a hit's
// damage and, before or after it, the authoritative HP after that hit; the
// panel shows the damage at once and corrects itself with the HP, by hit id.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <map>

namespace engine {
class Sprite;
}
namespace engine::ui {
class Text;
}

class GuardianBattleChar;
class GuardianBattlePlayer;

class GuardianBattleCharStatusView final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleCharState.csb";
    static constexpr int kAttrIconTag = 131;
    static constexpr int kNameTag = 137;
    static constexpr int kBarFrameTag = 141;
    static constexpr int kBarImageTag = 159;
    static constexpr int kHpTextTag = 158;

    static GuardianBattleCharStatusView* create(GuardianBattleChar* character, GuardianBattlePlayer* player);

    std::int32_t getShownHp() const { return m_shownHp; }
    engine::Node* getLayout() const { return m_layout; }

private:
    GuardianBattleCharStatusView() = default;
    using Node::init;
    bool init(GuardianBattleChar* character, GuardianBattlePlayer* player);
    const char* getDumpKind() const override { return "GuardianBattleCharStatusView"; }

    void listenSetHp(std::int32_t hp, std::int32_t unique);
    void listenSetDamageHp(std::int32_t unique, std::int32_t damage, bool stand);
    void listenPlayerFlgSet();
    void setShownHp(std::int32_t hp);
    void redraw();

    GuardianBattleChar* m_character { nullptr };
    GuardianBattlePlayer* m_player { nullptr };
    engine::ui::Text* m_nameText { nullptr };
    engine::Sprite* m_barSprite { nullptr };
    engine::Node* m_layout { nullptr };
    std::int32_t m_shownHp { 0 };
    std::map<std::int32_t, std::int32_t> m_hpByHit;
    std::int32_t m_lastAppliedHit { 0 };
    std::int32_t m_pendingHit { 0 };
};
