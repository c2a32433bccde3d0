/*
 * Builds the panel from a layout, replacing the slot nodes by buttons for the skills in those
 * slots, and ties the buttons, the selector and the guardian together. A press runs onPress, which
 * opens a target selection and slides the skill's name up. The selector later calls back with the
 * chosen entry, and the guardian runs the skill set. Both ends of a selection hide the name, and
 * SP events redraw the bar and figures.
 */
#include "guardian_battle/view/GuardianBattleInputView.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"
#include "guardian_battle/view/GuardianBattleInputSkillButton.h"
#include "guardian_battle/view/GuardianBattleSelectTarget.h"

#include "core/MyListener.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <string>

GuardianBattleInputView* GuardianBattleInputView::create(GuardianBattleSelectTarget* selector, GuardianBattleChar* character, GuardianBattlePlayer* player)
{
    auto* view = new GuardianBattleInputView();
    if (view->init(selector, character, player)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuardianBattleInputView::init(GuardianBattleSelectTarget* selector, GuardianBattleChar* character, GuardianBattlePlayer* player)
{
    if (!Node::init() || !selector || !character)
        return false;
    m_layout = engine::layout::createNode(kLayout);
    if (!m_layout)
        return false;
    m_plate = engine::layout::findNodeByTag(m_layout, kPlateTag);
    if (!m_plate)
        return false;
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = m_layout->getContentSize();
    setContentSize(size);
    m_layout->setPosition(size.width / 2, size.height / 2);
    addChild(m_layout, 1);
    if (engine::Node* bar = engine::layout::findNodeByTag(m_plate, kSpBarTag)) {
        // With the anchor in the lower left corner the bar keeps its left edge when drawSp changes
        // its width.
        bar->setAnchorPoint(engine::Vec2(0, 0));
        bar->setPosition(0, 0);
    }

    m_skillName = engine::Label::createWithTTF("", "FOT-RodinPro-B.otf", 16);
    m_skillName->setTextColor(engine::Color4B(255, 105, 180, 255));
    m_skillName->enableOutline(engine::Color4B(255, 255, 255, 255), 3);
    m_skillName->setPosition(size.width / 2, size.height - 10);
    m_skillName->setOpacity(0);
    m_layout->addChild(m_skillName);

    m_character = character;
    m_player = player;
    m_selector = selector;
    // drawSp reads m_character and m_plate, so both must be set before this first call.
    drawSp();

    namespace ev = GuardianBattleEvent;
    MyListener* charListener = MyListener::create(character);
    charListener->setCallBack(ev::kFeaverChar, std::function<void()>([this] {
        // Only a coefficient above 1 starts the pulse, which swings the bar's opacity between 50
        // and 255 once a second.
        if (m_character->getSpCoef() <= 1)
            return;
        if (engine::Node* bar = engine::layout::findNodeByTag(m_plate, kSpBarTag))
            bar->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(0.5f, 50), engine::FadeTo::create(0.5f, 255))));
    }));
    charListener->setCallBack(ev::kSetSp, std::function<void()>([this] { drawSp(); }));
    addChild(charListener);

    // The star takes its place from the slot of id 5 and so has to be set before the loop below
    // removes the slot nodes. For a slot 60 wide it lands 26 to the left of the slot's position,
    // since 4 - 30 = -26.
    if (engine::Node* lastSlot = engine::layout::findNodeByTag(m_plate, kSlotTags[4])) {
        engine::Sprite* star = engine::Sprite::create(kStarImage);
        if (star) {
            star->setPosition(lastSlot->getPosition() + engine::Vec2(4 - lastSlot->getContentSize().width / 2, 0));
            m_plate->addChild(star, 1);
        }
    }
    for (std::int8_t slotId = 1; slotId <= 5; ++slotId) {
        engine::Node* slot = engine::layout::findNodeByTag(m_plate, kSlotTags[slotId - 1]);
        if (!slot)
            continue;
        // Position and scale are read first because the slot node may be gone after its removal;
        // the button takes over both.
        const engine::Vec2 position = slot->getPosition();
        const float scale = slot->getScale();
        slot->removeFromParentAndCleanup(true);
        GuardianBattleSkill* skill = character->getSkillManager() ? character->getSkillManager()->getData(slotId) : nullptr;
        // An unfilled slot, with no skill or skill id 0, stays blank and gets no entry in
        // m_buttons, so getButton returns null for it.
        if (!skill || skill->getSkillId() == 0)
            continue;
        GuardianBattleInputSkillButton* button
            = GuardianBattleInputSkillButton::create(character, skill, selector, [this](GuardianBattleSkill* pressed) { onPress(pressed); });
        if (!button)
            continue;
        button->setPosition(position);
        button->setScale(scale);
        m_plate->addChild(button);
        m_buttons[slotId] = button;
    }

    MyListener* selectorListener = MyListener::create(selector);
    selectorListener->setCallBack(GuardianBattleSelectTarget::kTargetSuccess, std::function<void()>([this] { hideSkillName(); }));
    selectorListener->setCallBack(GuardianBattleSelectTarget::kTargetCancel, std::function<void()>([this] { hideSkillName(); }));
    addChild(selectorListener);
    return true;
}

GuardianBattleInputSkillButton* GuardianBattleInputView::getButton(std::int8_t slotId) const
{
    const auto found = m_buttons.find(slotId);
    return found == m_buttons.end() ? nullptr : found->second;
}

void GuardianBattleInputView::drawSp()
{
    const std::int32_t sp = m_character->getSp();
    const std::int32_t spMax = m_character->getSpMax();
    if (auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(m_plate, kSpTextTag)))
        text->setString(std::to_string(sp) + " / " + std::to_string(spMax));
    // With 30 of 120 SP on a plate 400 wide the bar is cut to 100. A maximum of 0 leaves the bar
    // as it was and avoids the division; the figures are written either way.
    if (auto* bar = dynamic_cast<engine::Sprite*>(engine::layout::findNodeByTag(m_plate, kSpBarTag)); bar && spMax > 0) {
        const float width = static_cast<float>(sp) / static_cast<float>(spMax) * m_plate->getContentSize().width;
        bar->setTextureRect(engine::Rect(0, 0, width, bar->getContentSize().height));
    }
}

void GuardianBattleInputView::onPress(GuardianBattleSkill* skill)
{
    // The set id is copied out so that the callback, which runs when the selection is confirmed,
    // does not need the skill object.
    const std::int32_t setId = skill->getSetId();
    m_selector->targetSelect(skill, [this, setId](GuardianBattleSelectTarget::EntryList targets) {
        m_character->runSkillSetManual(static_cast<std::int8_t>(setId), targets);
    });
    m_skillName->setString(skill->getSkillName());
    const engine::Size size = m_layout->getContentSize();
    // A slide still running would fight with the new one over position and opacity.
    m_skillName->stopAllActions();
    m_skillName->runAction(engine::Spawn::create(engine::FadeIn::create(0.2f), engine::MoveTo::create(0.2f, engine::Vec2(size.width / 2, size.height + 16))));
}

void GuardianBattleInputView::hideSkillName()
{
    const engine::Size size = m_layout->getContentSize();
    m_skillName->stopAllActions();
    // Reverses the move in onPress, 26 down from height + 16 to height - 10, where init placed the
    // label.
    m_skillName->runAction(engine::Spawn::create(engine::FadeOut::create(0.2f), engine::MoveTo::create(0.2f, engine::Vec2(size.width / 2, size.height - 10))));
}
