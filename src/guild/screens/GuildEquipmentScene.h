#pragma once

// "設備", the guild's facilities: the four facility icons (each by its
// level, with its name, level and effect on a plate), a tap on one opening
// its investment screen. GuildEquipmentChargeScene is that screen: the
// facility's level, the progress gauge to the next level and the amount
// popup, whose decision opens GuildEquipmentChargeCheckPopup. Both headers
// carry the guild coins; the overview's back leads to the member home, the
// investment screen's to the overview.
//
// Threads: main thread only.

#include "guild/data/GuildEquipmentData.h"

#include "engine/Layer.h"

#include <cstdint>

namespace engine {
class Label;
}
class HeaderEx;
class InvestmentLayer;
class MyScene;
class PopupInvestmentSelect;

class GuildEquipmentScene final : public engine::Layer {
public:
    static MyScene* scene();
    void callbackReturn();
    // The icon of the facility, tagged by its id.
    engine::Node* getIcon(std::uint8_t facilityId) const { return getChildByTag(facilityId); }

private:
    GuildEquipmentScene() = default;
    using engine::Layer::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildEquipmentScene"; }
};

class GuildEquipmentChargeScene final : public engine::Layer {
public:
    static MyScene* scene(std::uint8_t facilityId);
    void callbackReturn();
    // The amount popup's change and decision.
    void changeAmount(std::uint32_t amount);
    void decide();

    std::uint32_t getChosen() const { return m_chosen; }
    const GuildEquipmentProgress& getProgress() const { return m_progress; }
    PopupInvestmentSelect* getSelect() const { return m_select; }
    InvestmentLayer* getGauge() const { return m_gauge; }
    engine::Label* getProgressText() const { return m_progressText; }

private:
    GuildEquipmentChargeScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t facilityId);
    const char* getDumpKind() const override { return "GuildEquipmentChargeScene"; }
    void updateProgressText();

    std::uint8_t m_facilityId { 0 };
    std::uint32_t m_chosen { 0 };
    std::uint8_t m_level { 0 };
    std::uint32_t m_guildLevel { 0 };
    std::uint32_t m_memberMax { 0 };
    GuildEquipmentProgress m_progress;
    PopupInvestmentSelect* m_select { nullptr };
    InvestmentLayer* m_gauge { nullptr };
    engine::Label* m_progressText { nullptr };
};
