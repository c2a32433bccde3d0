#pragma once

// The breakdown of the points a guild battle, a partner battle or a special
// event battle earned: the scores, the bonuses as multipliers (1.0 for a
// bonus whose flag is not set) and the totals, in the variant of the quest
// kind.
//
// Threads: main thread only.

#include "battle/flow/BattleResultPopup.h"

#include <cstdint>
#include <string>
#include <vector>

class BattleResultGetBattlePointDetailPopup final : public BattleResultPopup {
public:
    struct Variant {
        std::string title;
        std::string icon;
        float baseHeight;
    };
    static Variant variantOf(std::uint8_t questKind);

    static MyScene* scene(const ResultEventDetailData& detail, std::uint8_t questKind);
    static BattleResultGetBattlePointDetailPopup* create(const ResultEventDetailData& detail, std::uint8_t questKind);
    static float getPopupSizeHeight(float baseHeight, const ResultEventDetailData& detail);

    void drawScore(const std::string& label, std::int32_t value, float y, float size, const std::string& icon);
    void drawBonus(const std::string& label, const std::string& value, float y, float size, const std::string& icon);
    void drawTotal(const std::vector<std::string>& labels, const std::vector<std::int32_t>& values,
        const std::vector<engine::Color3B>& colours, float y, float xOffset, const std::string& icon);

private:
    BattleResultGetBattlePointDetailPopup() = default;
    using PopupBaseScene::init;
    bool init(const ResultEventDetailData& detail, std::uint8_t questKind);
    const char* getDumpKind() const override { return "BattleResultGetBattlePointDetailPopup"; }
};
