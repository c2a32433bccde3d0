#pragma once

// The investment's popups and its staging: GuildEquipmentChargeCheckPopup (the question
// with the coins before and after; its yes sends the investment once, the
// popup taking no more taps until the answer), then by the answer a fresh
// investment screen, the facility level-up popup or the guild level-up
// popup (after GuildEquipmentLevelUpAnim over the confirmation when the
// facility rose). The facility popup leads to the guild popup when the guild's level
// rose too; every path ends in a fresh investment screen of the facility.
// A failed investment leads to the lobby.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "anim/AnimListener.h"

namespace anim {
class AnimNode;
}

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;

// What the level-up popups and the check compare: the levels before.
struct GuildEquipmentBefore {
    std::uint8_t facilityId { 0 };
    std::uint8_t level { 0 };
    std::uint32_t guildLevel { 0 };
    std::uint32_t memberMax { 0 };
};

class GuildEquipmentChargeCheckPopup final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Guild/GuildEquipmentChargeCheckNode.csb";

    static MyScene* scene(const GuildEquipmentBefore& before, std::uint32_t amount);
    void callbackYes();
    void callbackNo();
    // The layout's question with its first "%s" the name and its first "%d"
    // the amount ("%%" a percent sign); nothing else of it is read as a
    // format, so a layout text of another shape cannot reach past them.
    static std::string fillQuestion(const std::string& format, const std::string& name, std::uint32_t amount);

private:
    GuildEquipmentChargeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const GuildEquipmentBefore& before, std::uint32_t amount);
    const char* getDumpKind() const override { return "GuildEquipmentChargeCheckPopup"; }
    void finished();

    GuildEquipmentBefore m_before;
    std::uint32_t m_amount { 0 };
    bool m_sent { false };
};

class GuildEquipmentLvUpPopup final : public PopupBaseScene {
public:
    // The facility's popup, or the guild's.
    static MyScene* facility(const GuildEquipmentBefore& before);
    static MyScene* guild(const GuildEquipmentBefore& before);
    void callbackClose();

private:
    GuildEquipmentLvUpPopup() = default;
    using PopupBaseScene::init;
    bool init(const GuildEquipmentBefore& before, bool guild);
    const char* getDumpKind() const override { return "GuildEquipmentLvUpPopup"; }

    GuildEquipmentBefore m_before;
    bool m_guild { false };
    bool m_closed { false };
};

// The facility's level-up staging: the icons before and after, fireworks,
// and its four sounds, section by section; the music kept at 2 at most
// while it plays. When it ends the node hides, the end runs, the music
// goes back to the player's volume and the node leaves its parent.
class GuildEquipmentLevelUpAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "GuildLevelUp/GuildLevelUp.sam";

    static GuildEquipmentLevelUpAnim* create(
        std::uint8_t facilityId, std::uint8_t before, std::uint8_t after, std::function<void()> onEnd);
    void onAnimSectionEnd(int id, const std::string& label) override;
    anim::AnimNode* getAnim() const { return m_anim; }

private:
    GuildEquipmentLevelUpAnim() = default;
    using engine::Node::init;
    bool init(std::uint8_t facilityId, std::uint8_t before, std::uint8_t after, std::function<void()> onEnd);
    const char* getDumpKind() const override { return "GuildEquipmentLevelUpAnim"; }

    anim::AnimNode* m_anim { nullptr }; // a child
    std::function<void()> m_onEnd;
    bool m_ended { false };
};
