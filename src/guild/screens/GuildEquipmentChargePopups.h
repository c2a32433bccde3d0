#pragma once

// The investment's popups: GuildEquipmentChargeCheckPopup (the question
// with the coins before and after; its yes sends the investment once, the
// popup taking no more taps until the answer), then by the answer a fresh
// investment screen, the facility level-up popup or the guild level-up
// popup. The facility popup leads to the guild popup when the guild's level
// rose too; every path ends in a fresh investment screen of the facility.
// A failed investment leads to the lobby.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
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

    bool isGuildPopup() const { return m_guild; }

private:
    GuildEquipmentLvUpPopup() = default;
    using PopupBaseScene::init;
    bool init(const GuildEquipmentBefore& before, bool guild);
    const char* getDumpKind() const override { return "GuildEquipmentLvUpPopup"; }

    GuildEquipmentBefore m_before;
    bool m_guild { false };
    bool m_closed { false };
};
