/*
 * Builds two reward popups from battle data; each create runs init and passes the outcome to
 * autoreleaseIfInitialised. The rank-up popup computes rows twice, once to size the frame and once
 * to fill it, and announcement picks its two closing lines. The treasure popup moves m_section
 * from Waiting through Opening to Opened, driven first by a timer and then by the end of the box's
 * animation.
 */
#include "battle/flow/BattleResultRankupPopups.h"

#include "battle/flow/BattleResultTreasure.h"

#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

std::string upTo(std::int64_t before, std::int64_t gained)
{
    return std::to_string(before + gained);
}

std::string from(std::int64_t before)
{
    return std::to_string(before) + " → ";
}

} // namespace

// ---- BattleResultRankupPopup ----

MyScene* BattleResultRankupPopup::scene(const ResultRankData& rank)
{
    return pushScene(create(rank));
}

BattleResultRankupPopup* BattleResultRankupPopup::create(const ResultRankData& rank)
{
    auto* popup = new BattleResultRankupPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(rank));
}

// A gain of zero adds no row, and the order of the tests is the order on screen.
// getPopupSizeHeight and init both call this, so it must depend on the rank alone, or the frame's
// height and its content would disagree.
std::vector<BattleResultRankupPopup::Row> BattleResultRankupPopup::rows(const ResultRankData& rank)
{
    std::vector<Row> rows;
    if (rank.hp_up != 0)
        rows.push_back({ "体力：", from(rank.before_hp), upTo(rank.before_hp, rank.hp_up) });
    if (rank.sp_up != 0)
        rows.push_back({ "精神：", from(rank.before_sp), upTo(rank.before_sp, rank.sp_up) });
    if (rank.friend_up != 0)
        rows.push_back({ "フレンド枠：", from(rank.before_friend_max), upTo(rank.before_friend_max, rank.friend_up) });
    if (rank.cost_point != 0)
        rows.push_back({ "コスト：", "", "+" + std::to_string(rank.cost_point) });
    if (rank.weapon_slot_add != 0)
        rows.push_back({ "武器装備枠：", from(rank.before_weapon_slot), upTo(rank.before_weapon_slot, rank.weapon_slot_add) });
    if (rank.clothes_slot_add != 0)
        rows.push_back(
            { "服装備枠：", from(rank.before_clothes_slot), upTo(rank.before_clothes_slot, rank.clothes_slot_add) });
    if (rank.acc_slot_add != 0)
        rows.push_back({ "装飾装備枠：", from(rank.before_acc_slot), upTo(rank.before_acc_slot, rank.acc_slot_add) });
    return rows;
}

// Adds 30 per row, the same step init moves down by. With a content scale factor of 2 and three
// rows the height is 177 + 60 + 90 = 327.
float BattleResultRankupPopup::getPopupSizeHeight(const ResultRankData& rank)
{
    return 354 / engine::Director::getInstance()->getContentScaleFactor() + 60 + 30.0f * rows(rank).size();
}

// Several fields can be set at once: with both guild_unlock and friend_up, the guild lines win.
// Moving a test changes which news is shown. With no field set both lines are empty.
std::pair<std::string, std::string> BattleResultRankupPopup::announcement(const ResultRankData& rank)
{
    if (rank.letter_unlock != 0)
        return { "手紙機能が解放されました！", "大切な仲間に特別なメッセージを送ろう！" };
    if (rank.repository_unlock != 0)
        return { "倉庫機能が解放されました！", "更に装備を充実させよう！" };
    if (rank.guardian_unlock != 0)
        return { "ペルモ機能が解放されました！", "頼りになる仲間を育成しよう！" };
    if (rank.guild_unlock != 0)
        return { "ギルド機能が解放されました！", "他のプレイヤーと最強のギルドを作ろう！" };
    if (rank.foppery_unlock != 0)
        return { "おしゃれ機能が解放されました！", "アバターの見た目を変えてみよう！" };
    if (rank.equip_stamp_unlock != 0)
        return { "ルモスタカード機能が解放されました！", "装備を使って色んな効果を発揮しよう！" };
    if (rank.partner_unlock != 0)
        return { "パートナー機能が解放されました！", "最高のタッグを見つけよう！" };
    if (rank.reward_flg)
        return { "ランクアップ報酬を", "プレゼントボックスに贈りました" };
    if (rank.avatar_slot_add != 0)
        return { "アバター枠が解放されました！", "自分の分身となる新アバターを作ろう！" };
    if (rank.weapon_slot_add != 0 || rank.clothes_slot_add != 0 || rank.acc_slot_add != 0)
        return { "解放された装備枠を使って", "新しい組み合わせを試そう！" };
    if (rank.friend_up != 0)
        return { "フレンド枠の上限がアップ！", "新しいフレンドを見つけよう！" };
    if (rank.cost_point != 0 || rank.sp_up != 0 || rank.hp_up != 0)
        return { "ステータスがアップしました！", "" };
    return {};
}

bool BattleResultRankupPopup::init(const ResultRankData& rank)
{
    if (!initFrame({ 300, getPopupSizeHeight(rank) }, " ランクアップ "))
        return false;
    engine::Node* node = base();
    const engine::Size size = baseSize();
    const float v = size.height - 80;
    engine::Label* before = makeLabel("ランク  " + from(rank.before_rank), 20, NamedColor::WHITE);
    engine::Label* after = makeLabel(std::to_string(rank.after_rank), 20, NamedColor::SKYBLUE);
    // Shifts the old rank left by half the new rank's width so the pair looks centred. In a frame
    // 300 wide with labels 100 and 20 wide, the first ends at 190 and the second starts at 192.
    before->setPosition(size.width / 2 - after->getContentSize().width / 2, v);
    after->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    after->setPosition(before->getPositionX() + before->getContentSize().width / 2 + 2, v);
    // Inside the frame drawn around the rows (z 1), so above it.
    node->addChild(before, 2);
    node->addChild(after, 2);

    // After the loop y is one step below the last row, and the frame and the announcement are
    // placed from it. With v at 247 and three rows, they sit at 217, 187 and 157, and y ends at
    // 127.
    float y = v - 30;
    for (const Row& row : rows(rank)) {
        drawParamUp(row.label, row.before, row.after, y, 14);
        y -= 30;
    }
    drawFrameAround(v + 30, y + 10, (v + 30 + y + 10) / 2);
    const auto [first, second] = announcement(rank);
    engine::Label* line1 = makeLabel(first, 15, NamedColor::YELLOW);
    line1->setPosition(size.width / 2, y - 20);
    node->addChild(line1);
    engine::Label* line2 = makeLabel(second, 15, NamedColor::YELLOW);
    line2->setPosition(size.width / 2, y - 40);
    node->addChild(line2);
    return true;
}

void BattleResultRankupPopup::drawParamUp(
    const std::string& label, const std::string& before, const std::string& after, float y, float size)
{
    drawRow(label, "", y, size, "", true, 24 - size);
    const engine::Size frame = baseSize();
    engine::Label* afterText = makeLabel(after, size, NamedColor::SKYBLUE);
    afterText->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    afterText->setPosition(frame.width * 0.9f - 7, y);
    base()->addChild(afterText, 2);
    engine::Label* beforeText = makeLabel(before, size, NamedColor::WHITE);
    beforeText->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    // The new value is anchored at its right edge, so taking off its width gives its left edge.
    // The old value must therefore be placed second; it ends 2 units before the new one, however
    // many digits that has.
    beforeText->setPosition(afterText->getPositionX() - afterText->getContentSize().width - 2, y);
    base()->addChild(beforeText, 2);
}

// ---- BattleResultRareTreasurePopup ----

MyScene* BattleResultRareTreasurePopup::scene(BattleResult* result)
{
    return pushScene(create(result));
}

BattleResultRareTreasurePopup* BattleResultRareTreasurePopup::create(BattleResult* result)
{
    auto* popup = new BattleResultRareTreasurePopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(result));
}

bool BattleResultRareTreasurePopup::init(BattleResult* result)
{
    if (!result || !initFrame({ 300, 250 }, " レアボス撃破報酬 "))
        return false;
    engine::Node* node = base();
    const engine::Size size = baseSize();
    engine::Label* text = makeLabel("レアボスを討伐しました\nおめでとう！", 12, NamedColor::WHITE);
    text->setAlignment(engine::TextHAlignment::Center);
    text->setPosition(size.width / 2, size.height * 0.65f);
    node->addChild(text);
    // A missing box fails the whole popup: it is the box's end callback that brings m_section to
    // Opened, and canClose stays false until then.
    m_treasure = BattleResultTreasure::create(result->getTreasureData().rare_treasure, true, 1.0f);
    if (!m_treasure)
        return false;
    m_treasure->setPosition(size.width / 2, size.height * 0.45f + 2);
    node->addChild(m_treasure);
    return true;
}

void BattleResultRareTreasurePopup::onEnterTransitionDidFinish()
{
    BattleResultPopup::onEnterTransitionDidFinish();
    // The test keeps a repeated entry from scheduling the opening again once the box has started.
    if (m_section == Waiting)
        scheduleOnce([this](float) { nextSection(); }, kOpenDelay, "open");
}

// Runs once from the timer and once from the box's end callback. The second test sees the section
// just set, so the box starts on the step to Opening and not on the step to Opened; later calls
// change nothing.
void BattleResultRareTreasurePopup::nextSection()
{
    if (m_section == Waiting)
        m_section = Opening;
    else if (m_section == Opening)
        m_section = Opened;
    if (m_section == Opening && m_treasure)
        m_treasure->playStart([this] { nextSection(); });
}
