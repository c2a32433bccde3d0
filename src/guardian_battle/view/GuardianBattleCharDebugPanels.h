#pragma once

// The four pages of a guardian's debug overlay (for accounts the server
// marks as debug): live numbers of its status, the history of its HP
// changes, its running skill and its computer control. Each page is a
// translucent panel of lines in a column and keeps updating while hidden.
//
// Threads: main thread only.

#include "engine/Color.h"
#include "engine/Layer.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {
class Label;
}

class FlexibleLayer;
class GuardianBattleChar;

class GuardianBattleCharDebugPanel : public engine::LayerColor {
public:
    static constexpr float kWidth = 130;
    static constexpr float kHeight = 120;

    std::vector<std::string> getLines() const;

protected:
    GuardianBattleCharDebugPanel() = default;
    using LayerColor::init;
    bool init(GuardianBattleChar* character, const engine::Color3B& colour);

    engine::Label* addLine(const std::string& text, float lineHeight = 19, const engine::Color4B& colour = engine::Color4B(255, 255, 255, 255));
    void clearLines();

    GuardianBattleChar* m_character { nullptr };

private:
    FlexibleLayer* m_column { nullptr };
    std::vector<engine::Label*> m_labels;
};

class GuardianBattleCharDebugViewStatus final : public GuardianBattleCharDebugPanel {
public:
    static GuardianBattleCharDebugViewStatus* create(GuardianBattleChar* character);

private:
    GuardianBattleCharDebugViewStatus() = default;
    using GuardianBattleCharDebugPanel::init;
    bool init(GuardianBattleChar* character);
    const char* getDumpKind() const override { return "GuardianBattleCharDebugViewStatus"; }

    engine::Label* m_hpLine { nullptr };
};

class GuardianBattleCharDebugViewDamage final : public GuardianBattleCharDebugPanel {
public:
    static constexpr std::size_t kHistory = 12;

    static GuardianBattleCharDebugViewDamage* create(GuardianBattleChar* character);

private:
    GuardianBattleCharDebugViewDamage() = default;
    using GuardianBattleCharDebugPanel::init;
    bool init(GuardianBattleChar* character);
    const char* getDumpKind() const override { return "GuardianBattleCharDebugViewDamage"; }

    std::deque<std::string> m_history;
};

class GuardianBattleCharDebugViewSkill final : public GuardianBattleCharDebugPanel {
public:
    static GuardianBattleCharDebugViewSkill* create(GuardianBattleChar* character);

private:
    GuardianBattleCharDebugViewSkill() = default;
    using GuardianBattleCharDebugPanel::init;
    bool init(GuardianBattleChar* character);
    const char* getDumpKind() const override { return "GuardianBattleCharDebugViewSkill"; }

    void rebuild();
};

class GuardianBattleCharDebugViewAi final : public GuardianBattleCharDebugPanel {
public:
    static GuardianBattleCharDebugViewAi* create(GuardianBattleChar* character);

    // The name of an AI type; empty for a type the constants do not name.
    static std::string aiTypeName(std::uint8_t aiType);

    void update(float dt) override;

private:
    GuardianBattleCharDebugViewAi() = default;
    using GuardianBattleCharDebugPanel::init;
    bool init(GuardianBattleChar* character);
    const char* getDumpKind() const override { return "GuardianBattleCharDebugViewAi"; }

    void showCoolTime(std::int64_t value);

    std::vector<engine::Label*> m_slotLines;
    engine::Label* m_coolTimeLine { nullptr };
    engine::Label* m_messageLine { nullptr };
};
