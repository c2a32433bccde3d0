/*
 * Builds three small popups whose contents are drawn once, in init, from the values handed in. For
 * each, scene passes the popup made by create on to be shown, and init stops with false when
 * initFrame fails, before anything is placed. The chip and Norap popups lay out rows and total
 * boxes downwards from y0, 90 below the top of the base; the third centres a single message. The
 * chips earned are computed here, while the chips and Norap held come straight from the detail
 * data.
 */
#include "battle/flow/BattleResultEventPopups.h"

#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr float kRowSize = 14;

// The text is rounded to one decimal while chipTotal multiplies by the unrounded rate: 1.125 reads
// as 1.1倍, yet 100 base chips without an equipment bonus give 112.
std::string mvpText(float rate)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f倍", static_cast<double>(rate));
    return text;
}

} // namespace

// ---- BattleResultGetEventChipPopup ----

MyScene* BattleResultGetEventChipPopup::scene(const ResultEventDetailData& detail)
{
    return pushScene(create(detail));
}

BattleResultGetEventChipPopup* BattleResultGetEventChipPopup::create(const ResultEventDetailData& detail)
{
    auto* popup = new BattleResultGetEventChipPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(detail));
}

float BattleResultGetEventChipPopup::getPopupSizeHeight(const ResultEventDetailData& detail)
{
    // Each unset flag takes 30 off, the distance between two rows: at a scale factor of 2 the
    // height is 177 + 180 = 357, or 297 with both flags at 0.
    float height = 354 / engine::Director::getInstance()->getContentScaleFactor() + 180;
    if (detail.cooperation_bonus.flg == 0)
        height -= 30;
    if (detail.bonus_equip_data2.flg == 0)
        height -= 30;
    return height;
}

std::uint32_t BattleResultGetEventChipPopup::chipTotal(const ResultEventDetailData& detail)
{
    // The product stays a double until the end, so the fraction is dropped only once: 15 chips at
    // 1.5 and 1.5 make 33.75, which gives 33.
    const double total = static_cast<double>(detail.base_chip) * effectiveRate(detail.bonus_equip_data2)
        * static_cast<double>(detail.mvp_rate);
    // The factors are the server's: a negative or enormous product would not fit the count.
    if (!(total > 0))
        return 0;
    // Casting a double that does not fit the target type is undefined, so the limit is tested
    // before the cast. The negated test above also turns a NaN into 0.
    if (total >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(total);
}

bool BattleResultGetEventChipPopup::init(const ResultEventDetailData& detail)
{
    if (!initFrame({ 300, kHeight }, " 獲得チップ ", -1))
        return false;
    const engine::Size size = baseSize();
    const float y0 = size.height - 90;
    drawScore("クリア報酬：", std::to_string(detail.base_chip), y0, kRowSize, true);
    drawBonus("特効ボーナス：", multiplierText(detail.bonus_equip_data2), y0 - 30, kRowSize);
    drawBonus("MVPボーナス：", mvpText(detail.mvp_rate), y0 - 60, kRowSize);
    // This comes to y0 + 30, y0 - 80 and their midpoint y0 - 25, so the three rows at y0, y0 - 30
    // and y0 - 60 lie inside. Moving a row means adjusting all three values.
    drawFrameAround(y0 + 20 - 45 + 55, y0 + 20 - 45 - 55, y0 + 20 - 45);
    const float boxWidth = size.width * 0.45f;
    const auto total = [&](const char* label, std::uint32_t value, const engine::Color3B& colour, float y) {
        drawTotalBox(label, std::to_string(value), colour, { size.width / 2 - 80, y }, engine::Vec2::ANCHOR_MIDDLE,
            0.45f, 12, kChipIcon, 0, engine::Vec2::ANCHOR_MIDDLE, { boxWidth / 2, 31.0f / 2 - 9 });
    };
    total("合計：", chipTotal(detail), NamedColor::YELLOW, y0 - 115);
    // A negative count becomes 0 before the cast; otherwise -1 would show as 4294967295.
    total("累計：", static_cast<std::uint32_t>(std::max(detail.total_chip, 0)), NamedColor::WHITE, y0 - 150);
    return true;
}

void BattleResultGetEventChipPopup::drawScore(
    const std::string& label, const std::string& value, float y, float size, bool iconFlg)
{
    drawRow(label, value, y, size, iconFlg ? kChipIcon : "", true, 10, 6);
}

void BattleResultGetEventChipPopup::drawBonus(const std::string& label, const std::string& value, float y, float size)
{
    drawRow(label, value, y, size, "", false);
}

// ---- BattleResultGetEventNorapPopup ----

MyScene* BattleResultGetEventNorapPopup::scene(const ResultEventDetailData& detail)
{
    return pushScene(create(detail));
}

BattleResultGetEventNorapPopup* BattleResultGetEventNorapPopup::create(const ResultEventDetailData& detail)
{
    auto* popup = new BattleResultGetEventNorapPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(detail));
}

bool BattleResultGetEventNorapPopup::init(const ResultEventDetailData& detail)
{
    if (!initFrame({ 300, 250 }, " 獲得ノラップ ", -1))
        return false;
    const engine::Size size = baseSize();
    const float y0 = size.height - 90;
    drawScore("獲得ノラップ：", std::to_string(detail.base_norap), y0, 15, true);
    // The span is 50 high and centred 8 above the single row.
    drawFrameAround(y0 + 8 + 25, y0 + 8 - 25, y0 + 8);
    // The same 0.47 goes to drawTotalBox below; change both together, since the icon is placed 11
    // inside the right edge worked out from it.
    const float boxWidth = size.width * 0.47f;
    drawTotalBox("所持：", std::to_string(detail.user_norap), NamedColor::WHITE, { size.width / 2 - 82, y0 - 65 },
        engine::Vec2::ANCHOR_MIDDLE, 0.47f, 26, kNorapIcon, 0, engine::Vec2::ANCHOR_MIDDLE_RIGHT,
        { boxWidth - 11, 31.0f / 2 - 9 });
    return true;
}

void BattleResultGetEventNorapPopup::drawScore(
    const std::string& label, const std::string& value, float y, float size, bool iconFlg)
{
    drawRow(label, value, y, size, iconFlg ? kNorapIcon : "", false, 8, 6);
}

// ---- BattleResultGetPointPopup ----

MyScene* BattleResultGetPointPopup::scene(engine::Node* layer, const std::string& message)
{
    // Without a layer the picture behind the popup is taken from the current scene.
    return sceneOver(create(message), layer ? getSceneRender(layer) : getNowSceneRender(), kSceneTag);
}

BattleResultGetPointPopup* BattleResultGetPointPopup::create(const std::string& message)
{
    auto* popup = new BattleResultGetPointPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(message));
}

bool BattleResultGetPointPopup::init(const std::string& message)
{
    if (!initFrame({ 300, 180 }, " 確認 "))
        return false;
    engine::Label* text = makeLabel(message, 12, NamedColor::WHITE);
    text->setAlignment(engine::TextHAlignment::Center);
    text->setPosition(baseSize().width / 2, baseSize().height / 2 + 6);
    base()->addChild(text);
    return true;
}
