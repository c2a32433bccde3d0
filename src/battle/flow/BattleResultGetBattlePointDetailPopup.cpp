/*
 * Picks title, icon and base height by quest kind, sizes the frame from them and then draws one of
 * three layouts. All of them count rows down from y0 in steps of 30, put a frame around the rows
 * and hang the total boxes below it. The guild and partner layouts have fixed rows; the event
 * layout adds up to two optional ones, so its frame and totals move with them. Row numbers, frame
 * bounds and the height calculation therefore have to be changed together.
 */
#include "battle/flow/BattleResultGetBattlePointDetailPopup.h"

#include "data/Define.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"

namespace {

constexpr float kRowSize = 14;

} // namespace

BattleResultGetBattlePointDetailPopup::Variant BattleResultGetBattlePointDetailPopup::variantOf(std::uint8_t questKind)
{
    // The kinds are values read at run time, hence comparisons rather than a switch. Any kind that
    // matches neither gets the event variant, just as init falls through to the event layout.
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        return { " 獲得GP ", "Parts/General/IconEventPointSmallGreen.png", 410 };
    if (questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        return { " 獲得PP ", "Parts/General/IconEventPointSmallPurple.png", 240 };
    return { " 獲得イベントPT ", "Parts/General/IconEventPointSmall.png", 354 };
}

MyScene* BattleResultGetBattlePointDetailPopup::scene(const ResultEventDetailData& detail, std::uint8_t questKind)
{
    return pushScene(create(detail, questKind));
}

BattleResultGetBattlePointDetailPopup* BattleResultGetBattlePointDetailPopup::create(
    const ResultEventDetailData& detail, std::uint8_t questKind)
{
    auto* popup = new BattleResultGetBattlePointDetailPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(detail, questKind));
}

float BattleResultGetBattlePointDetailPopup::getPopupSizeHeight(float baseHeight, const ResultEventDetailData& detail)
{
    // Only the difficulty and clear count flags add to the six standard rows. With a base height
    // of 354, a scale factor of 2 and one flag set, this is 177 + 210 = 387, to which init adds
    // 80.
    const int rows = 6 + (detail.difficulty_bonus.flg != 0 ? 1 : 0) + (detail.clear_cnt_bonus.flg != 0 ? 1 : 0);
    return baseHeight / engine::Director::getInstance()->getContentScaleFactor() + 30.0f * rows;
}

bool BattleResultGetBattlePointDetailPopup::init(const ResultEventDetailData& detail, std::uint8_t questKind)
{
    const Variant variant = variantOf(questKind);
    if (!initFrame({ 300, getPopupSizeHeight(variant.baseHeight, detail) + 80 }, variant.title))
        return false;
    const Define define = DefineUtil::getDefine();
    const float y0 = baseSize().height - 90;
    const auto row = [y0](int n) { return y0 - 30.0f * n; };
    const float top = y0 + 20;
    // Fills rows 0 to 3, each score followed by the points it gave, so whatever is drawn after it
    // starts at row 4. Shared by the guild and event layouts.
    const auto scores = [&] {
        drawScore("ダメージスコア：", detail.damage_score_value, row(0), kRowSize, "");
        drawScore("", detail.damage_score_point, row(1), kRowSize, variant.icon);
        drawScore("サポートスコア：", detail.support_score_value, row(2), kRowSize, "");
        drawScore("", detail.support_score_point, row(3), kRowSize, variant.icon);
    };
    const engine::Color3B totalColours[] { NamedColor::YELLOW, NamedColor::WHITE, NamedColor::WHITE };
    if (questKind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        scores();
        drawBonus("協力ボーナス：", multiplierText(detail.cooperation_bonus), row(4), kRowSize, "");
        drawBonus("おまけ特効ボーナス：", multiplierText(detail.bonus_equip_data1), row(5), kRowSize, "");
        // The bounds are y0 + 30 and y0 - 170, and the third value is their midpoint, y0 - 70.
        // Another row would lower the bottom by 30 and the midpoint by 15.
        drawFrameAround(top + 10, row(6) + 10, top - 90);
        drawTotal({ "合計：", "個人累計：", "ギルド累計：" }, { detail.total_point, detail.user_point, detail.guild_point },
            { totalColours[0], totalColours[1], totalColours[2] }, row(6), -19, variant.icon);
        return true;
    }
    if (questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        drawBonus("獲得PP：", std::to_string(detail.base_point), row(0), kRowSize, variant.icon);
        drawBonus("協力ボーナス：", multiplierText(detail.cooperation_bonus), row(1), kRowSize, "");
        // Drawn whether or not the flag is set, unlike in the event layout, so the rows below keep
        // their numbers; an unset bonus reads as 1.0.
        drawBonus("難易度ボーナス：", multiplierText(detail.difficulty_bonus), row(2), kRowSize, "");
        drawBonus("特別ルールボーナス：", multiplierText(detail.quest_rule_bonus), row(3), kRowSize, "");
        drawBonus("おまけ特効ボーナス：", multiplierText(detail.bonus_equip_data1), row(4), kRowSize, "");
        drawFrameAround(top + 10, row(5) + 10, top - 75);
        drawTotal({ "合計：", "累計：" }, { detail.total_point, detail.user_point }, { totalColours[0], totalColours[1] },
            row(5), -50, variant.icon);
        return true;
    }
    scores();
    drawBonus("協力ボーナス：", multiplierText(detail.cooperation_bonus), row(4), kRowSize, "");
    drawBonus("特効ボーナス：", multiplierText(detail.bonus_equip_data1), row(5), kRowSize, "");
    int next = 6;
    // The height of the six standard rows, 30 each. It grows by 30 per optional row so that half
    // of it still leads to the frame's midpoint: with both rows, top - 120 is y0 - 100, midway
    // between y0 + 30 and y0 - 230.
    float extent = 180;
    if (detail.difficulty_bonus.flg != 0) {
        drawBonus("難易度ボーナス：", multiplierText(detail.difficulty_bonus), row(next++), kRowSize, "");
        extent += 30;
    }
    if (detail.clear_cnt_bonus.flg != 0) {
        // Takes row 6 when the difficulty row is absent and row 7 when it is there, leaving no
        // gap.
        drawBonus("クリア回数ボーナス：", multiplierText(detail.clear_cnt_bonus), row(next++), kRowSize, "");
        extent += 30;
    }
    drawFrameAround(top + 10, row(next) + 10, top - extent / 2);
    drawTotal({ "合計：", "累計：" }, { detail.total_point, detail.user_point }, { totalColours[0], totalColours[1] },
        row(next), -50, variant.icon);
    return true;
}

void BattleResultGetBattlePointDetailPopup::drawScore(
    const std::string& label, std::int32_t value, float y, float size, const std::string& icon)
{
    drawRow(label, std::to_string(value), y, size, icon, true);
}

void BattleResultGetBattlePointDetailPopup::drawBonus(
    const std::string& label, const std::string& value, float y, float size, const std::string& icon)
{
    drawRow(label, value, y, size, icon, false);
}

void BattleResultGetBattlePointDetailPopup::drawTotal(const std::vector<std::string>& labels,
    const std::vector<std::int32_t>& values, const std::vector<engine::Color3B>& colours, float y, float xOffset,
    const std::string& icon)
{
    const float width = baseSize().width;
    const float boxWidth = width * 0.47f;
    // Stops at the shortest of the three lists, so a missing value or colour drops the box instead
    // of reading past the end.
    for (std::size_t i = 0; i < labels.size() && i < values.size() && i < colours.size(); ++i) {
        // The first box sits 25 below the given y and the others 35 apart: three boxes land at y -
        // 25, y - 60 and y - 95.
        y -= i == 0 ? 25 : 35;
        drawTotalBox(labels[i], std::to_string(values[i]), colours[i], { width / 2 + xOffset, y },
            engine::Vec2::ANCHOR_MIDDLE_RIGHT, 0.47f, 10, icon, 2, engine::Vec2::ANCHOR_MIDDLE_RIGHT,
            { boxWidth - 11, 31.0f / 2 - 9 });
    }
}
