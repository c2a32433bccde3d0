#pragma once

// The raid boss and the player's own raid battle as two panels: the quest
// list's (RaidBossQuestSelectLayer: the boss banner, the level, HP, players
// and challenge time, and the button that starts, resumes or checks the
// raid) and the raid popups' button-less summary (RaidBossPopupLayer). Both
// read the stored raid records afresh when built. RaidBossBaseLayer holds
// the labels and gauges they share.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Label;
}
class SpecialEventRaidData;

// The own battle as a panel draws it: with it, the boss's HP and the players
// joined; the state is NONE without one.
struct RaidOwnBattle {
    bool own { false };
    std::uint8_t state { 0 };
    std::int32_t remainSeconds { 0 };
    std::int32_t hpNow { 0 };
    std::int32_t hpMax { 0 };
    std::uint8_t joined { 0 };
    std::uint8_t joinMax { 0 };

    // The quest list's reading: an own battle whose own request is NONE (or
    // missing) counts as none.
    static RaidOwnBattle readForQuestSelect();
    // The popups' reading: an own battle counts while its own request has a
    // second or more of challenge time left.
    static RaidOwnBattle readForPopup();
};

// The raid quest of the player's subjugation level among the raid kind's
// visible quests; none when the level table or the quests name none.
std::optional<QuestModel> findRaidQuest(const SpecialEventRaidData* raid);
// A quest's Norap need as the panels pass it on (8 bits, saturated).
std::uint8_t raidFee(std::uint32_t needNorap);

class RaidBossBaseLayer : public engine::Layer {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr float kFontSize = 9;
    static constexpr const char* kLvIcon = "Parts/General/IconBossLvSmall.png";
    static constexpr const char* kBossTitle = "Parts/Quest/TextBossGold.png";
    static constexpr const char* kLvTitle = "Parts/Quest/TextBossLvWhite.png";
    static constexpr const char* kHpTitle = "Parts/Quest/TextHpWhite.png";
    static constexpr const char* kPeopleIcon = "Parts/General/IconPeople.png";
    static constexpr const char* kClockIcon = "Parts/General/IconClock.png";
    static constexpr const char* kGaugeName = "hpGauge";
    static constexpr const char* kHpName = "hp";
    static constexpr const char* kJoinName = "joined";
    static constexpr const char* kTimeName = "challengeTime";
    static constexpr const char* kBannerName = "bossBanner";

    // A red bar of the gauge node's size over it, cut to the ratio.
    static engine::Node* createMainGaugeSprite(engine::Node* gauge, std::int32_t value, std::int32_t maximum);
    static void createBossLvLabel(engine::Node* node, std::int32_t level);
    static void createHpLabel(engine::Node* node, std::int32_t hp);
    static void createHpLabel(engine::Node* node, std::int32_t hpNow, std::int32_t hpMax);
    static void createJoinNumLabel(engine::Node* node, std::int32_t number);
    static void createJoinNumLabel(engine::Node* node, std::int32_t joined, std::int32_t maximum);
    static void createTimeNode(engine::Node* node, std::int32_t seconds, bool running);

protected:
    RaidBossBaseLayer() = default;
    static engine::Label* makeLabel(const std::string& text);
    // The level bar and the HP bar (each of the given size) centred on x in
    // the frame, and the grey gauge bar at gaugeY with an own battle.
    static void addBars(engine::Node* frame, float x, float barWidth, float gaugeY, std::int32_t level,
        const RaidOwnBattle& battle);
    // The people icon at the point with its join count, and the clock with
    // the challenge time when shown.
    static void addPeople(engine::Node* frame, const engine::Vec2& at, const RaidOwnBattle& battle);
    static void addClock(engine::Node* frame, const engine::Vec2& at, const RaidOwnBattle& battle);
};

class RaidBossQuestSelectLayer final : public RaidBossBaseLayer {
public:
    static constexpr const char* kFightAgain = "Parts/Quest/ButtonEventRaidFightAgain.png";
    static constexpr const char* kConfirm = "Parts/Quest/ButtonEventRaidConfirm.png";
    static constexpr const char* kFightSimple = "Parts/Quest/ButtonEventRaidFightSimple.png";
    static constexpr const char* kQuestTitle = "Parts/Quest/TextBossQuestFlag.png";
    static constexpr const char* kNorapIcon = "Parts/General/IconNorapSmall.png";
    static constexpr const char* kButtonName = "raidButton";
    static constexpr const char* kFeeName = "raidFee";
    // The panel's height when the event has no boss banner to size it.
    static constexpr float kNoBannerHeight = 150;

    using Callback = std::function<void(std::uint8_t state, std::uint8_t fee)>;

    // The button's picture and fee for the own battle read for the list.
    struct Button {
        const char* image;
        std::uint8_t fee;
    };
    static Button chooseButton(const RaidOwnBattle& battle, const SpecialEventRaidData* raid);

    // Draws into the parent and returns the layer of the parent's size (not
    // added); null without a parent.
    static RaidBossQuestSelectLayer* create(engine::Node* parent, SpecialEventRaidData* raid, Callback callback);

private:
    RaidBossQuestSelectLayer() = default;
    using engine::Layer::init;
    bool init(engine::Node* parent, SpecialEventRaidData* raid, Callback callback);
    const char* getDumpKind() const override { return "RaidBossQuestSelectLayer"; }

    Callback m_callback;
};

class RaidBossPopupLayer final : public RaidBossBaseLayer {
public:
    static RaidBossPopupLayer* create(const engine::Size& size, SpecialEventRaidData* raid);

private:
    RaidBossPopupLayer() = default;
    using engine::Layer::init;
    bool init(const engine::Size& size, SpecialEventRaidData* raid);
    const char* getDumpKind() const override { return "RaidBossPopupLayer"; }
};
