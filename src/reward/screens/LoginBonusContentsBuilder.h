#pragma once

// What a login bonus sheet writes into its card: for one kind and that
// kind's map of the login bonus record, the parts that take a reward
// thumbnail or a panel at once, the queue of part replacements applied at
// the end (a later entry for the same part wins), today's cell and reward,
// the presenter NPC and, for the period bonus, its dates. Pure: the sheet
// turns the result into nodes, so every rule here is checked without a
// screen. Also the sheet's tables that depend on the day or the NPC: the
// stamp's cell, the NPC's place and the balloon's two lines.
//
// Threads: any (no state).

#include "reward/data/RewardModel.h"

#include "core/Variant.h"
#include "data/Define.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The drawing of one reward slot: its reward (for the thumbnail) and the
// images of the seven small count parts beside it.
struct LoginAnimationModel {
    RewardModel reward;
    std::map<std::uint8_t, std::string> countCovers;
};

struct LoginBonusContents {
    struct Thumbnail {
        std::string part;
        std::string textureKey;
        RewardModel reward;
    };
    // Put into the card at once, in this order.
    std::vector<Thumbnail> thumbnails;
    std::vector<std::pair<std::string, std::string>> panels;
    // Applied after the thumbnails, in order.
    std::vector<std::pair<std::string, std::string>> queue;
    // Today's cell, 1-based; 0 when no cell is today's.
    std::uint32_t day { 0 };
    RewardModel todayReward;
    std::int32_t npcId { 0 };
    // The period bonus's "start 〜 end" label and its part; empty for the other kinds.
    std::string periodLabel;
    std::string periodLabelPart;
};

class LoginBonusContentsBuilder final {
public:
    // The three part-name maps of a kind, by slot.
    struct PartNames {
        std::map<std::uint8_t, std::string> motionStampParts;
        std::map<std::uint8_t, std::string> completeStampParts;
        std::map<std::uint8_t, std::string> iconSuffixes;
    };

    static std::string animationFile(std::uint8_t kind, const Define& define);
    static std::string partPrefix(std::uint8_t kind, const Define& define);
    static PartNames partNames(std::uint8_t kind, const Define& define);

    // Empty contents for a kind outside the four.
    static LoginBonusContents build(std::uint8_t kind, const VariantMap& values, const Define& define);

    static LoginAnimationModel getAnimationPath(const RewardModel& reward, const Define& define);

    // Where the stamp goes on the card; nothing when `day` lies outside the
    // kind's cells (a total count that matches no milestone leaves it 0).
    static std::optional<engine::Vec2> stampPosition(std::uint8_t kind, std::uint32_t day, const Define& define);
    static engine::Vec2 npcPosition(std::int32_t npcId, const Define& define);
    // The balloon's two lines for today's reward.
    static std::pair<std::string, std::string> balloonLines(const RewardModel& reward, const Define& define);

private:
    LoginBonusContentsBuilder() = delete;
};
