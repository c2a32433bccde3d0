/*
 * Compares two states of one guardian and lays the differences out as a popup. changedRows() and
 * newSkillText() do the comparing and return plain text without touching the UI. popup() stacks a
 * level line, one drawParamUp() row for each changed value and the skill text, then adds the
 * button. scene() wraps that popup in a scene for the caller to push.
 */
#include "guardian_battle/screens/GuardianBattleResultRankupPopup.h"

#include "guardian/data/GuardianOperation.h"
#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/UserGuardian.h"

#include "core/Str.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFrameWidth = 230;
constexpr float kRowWidth = 230;
constexpr float kRowSize = 14;
const engine::Color3B kSkyBlue { 0, 191, 255 };
const engine::Color3B kYellow { 255, 255, 0 };

// Placement for one item of the vertical stack: only the gaps above and below it vary, the other
// offsets stay 0.
FlexibleLayerChildData stacked(float top, float bottom)
{
    return FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, top, bottom, 0 };
}

// A slot counts as filled only if it has an entry and that entry is not null, so a null pointer
// under an existing key is the same as an empty slot.
bool hasSkill(const UserGuardian& guardian, std::uint32_t slot)
{
    const auto found = guardian.getSkill().find(slot);
    return found != guardian.getSkill().end() && found->second;
}

} // namespace

std::vector<GuardianBattleResultRankupPopup::Row> GuardianBattleResultRankupPopup::changedRows(
    const UserGuardian& before, const UserGuardian& after)
{
    std::vector<Row> rows;
    // Equal values add no row. HP going from 1200 to 1350 gives "1200 → " and "1350": the arrow
    // belongs to the before text, so that only the new value takes the highlight colour in
    // drawParamUp().
    const auto add = [&rows](const char* title, std::uint32_t b, std::uint32_t a) {
        if (b != a)
            rows.push_back({ title, std::to_string(b) + " → ", std::to_string(a) });
    };
    add("体力：", before.getHp(), after.getHp());
    add("気力：", before.getSp(), after.getSp());
    add("攻撃力：", before.getAtk(), after.getAtk());
    // Grades are compared as numbers but shown by name, which add() cannot do as it prints the
    // numbers themselves.
    if (before.getGrade() != after.getGrade()) {
        rows.push_back({ "グレード：", GuardianOperation::getGradeString(before.getGrade()) + " → ",
            GuardianOperation::getGradeString(after.getGrade()) });
    }
    return rows;
}

std::string GuardianBattleResultRankupPopup::newSkillText(const UserGuardian& before, const UserGuardian& after)
{
    // The search runs upwards and stops at the first hit: if slots 2 and 3 were both filled, only
    // the skill in slot 2 is named.
    for (std::uint32_t slot = 1; slot <= 4; ++slot) {
        if (!hasSkill(before, slot) && hasSkill(after, slot))
            return "新しく「" + after.getSkill().at(slot)->getSkillName() + "」を覚えました";
    }
    return "";
}

engine::Node* GuardianBattleResultRankupPopup::drawParamUp(
    const std::string& title, const std::string& before, const std::string& after, float size)
{
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(engine::Size(kRowWidth, size + 10));
    if (!base)
        return nullptr;
    const engine::Size box = base->getContentSize();
    engine::Label* titleLabel = engine::Label::createWithTTF(title, kFont, size);
    engine::Label* afterLabel = engine::Label::createWithTTF(after, kFont, size);
    engine::Label* beforeLabel = engine::Label::createWithTTF(before, kFont, size);
    // If a label is missing the bare base is returned, so the row keeps its place in the stack but
    // shows no text.
    if (!titleLabel || !afterLabel || !beforeLabel)
        return base;
    titleLabel->setAnchorPoint(engine::Vec2(0, 0.7f));
    titleLabel->setPosition(box.width * 0.05f, box.height / 2);
    afterLabel->setColor(kSkyBlue);
    afterLabel->setAnchorPoint(engine::Vec2(1, 0.7f));
    afterLabel->setPosition(box.width * 0.95f - 7, box.height / 2);
    beforeLabel->setAnchorPoint(engine::Vec2(1, 0.7f));
    // The before value is placed from the after value, so the two never overlap whatever their
    // length. On a base 230 wide the after text ends at 230 * 0.95 - 7 = 211.5; if it is 40 wide,
    // the before text ends at 211.5 - 40 - 2 = 169.5.
    beforeLabel->setPosition(afterLabel->getPositionX() - afterLabel->getContentSize().width - 2, box.height / 2);
    for (engine::Label* label : { titleLabel, afterLabel, beforeLabel })
        base->addChild(label, 2);
    return base;
}

MyScene* GuardianBattleResultRankupPopup::scene(const UserGuardian* before, const UserGuardian* after)
{
    PopupBase* made = popup(before, after, nullptr);
    return made ? PopupBaseScene::scene(made, nullptr) : nullptr;
}

PopupBase* GuardianBattleResultRankupPopup::popup(const UserGuardian* before, const UserGuardian* after, std::function<void()> onNext)
{
    if (!before || !after)
        return nullptr;
    FlexibleLayer* outer = FlexibleLayer::create(FlexibleLayerData {});
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(kFrameWidth, 10));
    FlexibleLayerData innerData;
    innerData.width = kFrameWidth;
    FlexibleLayer* inner = FlexibleLayer::create(frame, innerData);
    if (!outer || !inner)
        return nullptr;

    // Unlike the rows below, the level line is shown even when both levels are equal.
    const std::string level = "レベル  " + std::to_string(before->getLv()) + " → " + std::to_string(after->getLv());
    if (engine::Label* label = engine::Label::createWithTTF(level, kFont, 20)) {
        engine::Node* line = engine::Node::create();
        line->setContentSize(engine::Size(240, label->getContentSize().height));
        label->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
        label->setPosition(120, line->getContentSize().height / 2);
        line->addChild(label);
        inner->nodePush(line, stacked(10, 5));
    }
    for (const Row& row : changedRows(*before, *after)) {
        // The grade row is recognised by its title, so this text must stay the same as the one in
        // changedRows(). It comes last and gets a gap of 15 below it instead of 5.
        const bool grade = row.title == "グレード：";
        if (engine::Node* made = drawParamUp(row.title, row.before, row.after, kRowSize))
            inner->nodePush(made, grade ? stacked(0, 15) : stacked(0, 5));
    }
    outer->nodePush(inner, stacked(5, 5));
    engine::Label* skill = engine::Label::createWithTTF(newSkillText(*before, *after), kFont, 15);
    engine::Label* empty = engine::Label::createWithTTF("", kFont, 15);
    if (skill && empty) {
        Str::bracketsConversion(skill, "「", "」");
        skill->setColor(kYellow);
        empty->setColor(kYellow);
        outer->nodePush(skill, stacked(0, 0));
        outer->nodePush(empty, stacked(0, 0));
    }
    // Keeps room at the bottom of the stack for the button, which is added to the popup later at a
    // height of 56 and is not part of the stack.
    outer->nodePushVoidNode(engine::Size(1, 50));

    PopupBase* popup = PopupBase::createWithNode(outer, kTitle, "", nullptr, "", nullptr, "", nullptr);
    if (!popup)
        return nullptr;
    // The lambda holds its own copy of onNext, since it runs long after this call has returned.
    // scene() passes nullptr, which gives an empty function, so the button pops the running scene;
    // with a callback given, popping is left to that callback.
    popup->addYesArrowButton(engine::Vec2(popup->getContentSize().width / 2, 56), "次へ", [onNext](engine::Ref*) {
        if (onNext)
            onNext();
        else
            engine::Director::getInstance()->popScene();
    });
    const engine::Director* director = engine::Director::getInstance();
    popup->setPosition(director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2));
    return popup;
}
