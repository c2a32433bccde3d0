#pragma once

// The transparent layer through which the player aims a manual skill: the
// skill's icon follows the finger, every character the skill would reach on
// the character under the finger shows its target mark, and the release
// confirms (the callback gets the entry under the finger) or cancels. It
// does not swallow touches, so the skill buttons beneath still get theirs;
// being drawn above them, it hears each touch's start first.
//
// Threads: main thread only.

#include "core/MyEmitter.h"
#include "ui/TouchComplex.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class Sprite;
}

class GuardianBattleChar;
class GuardianBattleCharView;
class GuardianBattleSkill;

class GuardianBattleSelectTarget final : public engine::Layer, public TouchComplex, public MyEmitter {
public:
    static constexpr const char* kTargetSuccess = "targetSuccess";
    static constexpr const char* kTargetCancel = "targetCancel";
    static constexpr float kHitBoxWidth = 170;
    static constexpr float kHitBoxHeight = 130;

    using EntryList = std::vector<std::int8_t>;
    using Callback = std::function<void(EntryList)>;
    using CharMap = std::map<std::uint32_t, GuardianBattleChar*>;
    using ViewMap = std::map<std::uint32_t, GuardianBattleCharView*>;

    static GuardianBattleSelectTarget* create(std::uint8_t ownEntryId, const CharMap& chars, const ViewMap& views);

    // The characters a skill reaches when the finger is on `hit`, the acting
    // character being `acting`: a limit list replaces the range rules; the
    // dead are never targets.
    static EntryList targetsFor(const GuardianBattleSkill& skill, const GuardianBattleChar& acting, const GuardianBattleChar& hit,
        const EntryList& limits);

    // Ignored while a selection runs.
    void targetSelect(GuardianBattleSkill* skill, const Callback& callback);
    void targetLimitOn(const EntryList& entries) { m_limitList = entries; }
    void targetLimitOn(std::int8_t entry) { m_limitList = { entry }; }
    void targetLimitOff() { m_limitList.clear(); }
    void targetSelectCancel();
    void targetSelectSuccess();

    GuardianBattleSkill* getCurrentSkill() const { return m_skill; }
    engine::Sprite* getIcon() const { return m_icon; }
    const EntryList& getTouchedList() const { return m_touchedList; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    GuardianBattleSelectTarget() = default;
    using Layer::init;
    bool init(std::uint8_t ownEntryId, const CharMap& chars, const ViewMap& views);
    const char* getDumpKind() const override { return "GuardianBattleSelectTarget"; }

    void endSelection(bool success);
    void showMarks();

    std::uint8_t m_ownEntryId { 0 };
    CharMap m_chars;
    ViewMap m_views;
    std::map<std::uint32_t, engine::Node*> m_hitBoxes;
    Callback m_callback;
    GuardianBattleSkill* m_skill { nullptr };
    engine::Sprite* m_icon { nullptr };
    engine::Vec2 m_dragStart;
    engine::Vec2 m_lastTouch;
    EntryList m_touchedList;
    EntryList m_targetList;
    EntryList m_limitList;
};
