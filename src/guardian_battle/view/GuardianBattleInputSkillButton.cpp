/*
 * Draws one skill as a pressable icon and keeps its look in step with the guardian's state. Events
 * from the guardian set or clear single bits through setFlg, and reloadView then derives the touch
 * state, tint, ready mark and lock from the bits. A press goes to the callback and lights the
 * selected frame, which stays lit until the selector reports success or cancel.
 */
#include "guardian_battle/view/GuardianBattleInputSkillButton.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/view/GuardianBattleSelectTarget.h"

#include "guardian/data/GuardianSkillBase.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "ui/AnimBase.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"

#include <string>

GuardianBattleInputSkillButton* GuardianBattleInputSkillButton::create(
    GuardianBattleChar* character, GuardianBattleSkill* skill, GuardianBattleSelectTarget* selector, const PressCallback& onPress)
{
    auto* button = new GuardianBattleInputSkillButton();
    if (button->init(character, skill, selector, onPress)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool GuardianBattleInputSkillButton::init(
    GuardianBattleChar* character, GuardianBattleSkill* skill, GuardianBattleSelectTarget* selector, const PressCallback& onPress)
{
    if (!character || !skill || !selector)
        return false;
    // A missing icon file falls back to an empty sprite, so the button still exists; only a
    // failure of both ends the creation.
    if (!Sprite::initWithFile(GuardianSkillBase::getSkillButtonIconName(skill->getAttrId(), skill->getIconType())) && !Sprite::init())
        return false;
    m_character = character;
    m_skill = skill;
    m_selector = selector;
    m_onPress = onPress;
    const engine::Size size = getContentSize();

    m_spLabel = engine::Label::createWithTTF(std::to_string(skill->getSp()), "FOT-RodinPro-B.otf", 10);
    m_spLabel->setName("spLabel");
    m_spLabel->setTextColor(engine::Color4B(0, 0, 0, 255));
    m_spLabel->enableOutline(engine::Color4B(255, 255, 255, 255), 1);
    m_spLabel->setPosition(size.width / 2, 8);
    addChild(m_spLabel, 0);

    m_touchNode = TouchNode::addTouchNode(this, nullptr, nullptr, nullptr, [this](engine::Ref*) { onTouchBegan(); }, nullptr, nullptr,
        TouchSe::Select);
    m_touchNode->setScaleFlg(false, 0, 0);

    m_readyMark = AnimBase::create(kReadyAnim, 2, 0, nullptr);
    if (m_readyMark) {
        m_readyMark->setVisible(false);
        m_readyMark->setPosition(size.width / 2, size.height - 3);
        addChild(m_readyMark, 1);
    }
    m_selectedFrame = engine::Sprite::create(kSelectedImage);
    if (!m_selectedFrame)
        m_selectedFrame = engine::Sprite::create();
    m_selectedFrame->setPosition(size.width / 2, size.height / 2);
    m_selectedFrame->setVisible(false);
    addChild(m_selectedFrame);

    // Has to come after the label and the touch node are made, because reloadView uses both
    // without a null check.
    reloadView();

    namespace ev = GuardianBattleEvent;
    MyListener* charListener = MyListener::create(character);
    charListener->setCallBack(ev::kSetSp, std::function<void()>([this] {
        // Only a crossing of the skill's cost reaches setFlg, so other SP changes do not restart
        // the ready animation. With a cost of 30, going from 40 to 35 is ignored and 35 to 20 sets
        // the bit; exactly 30 is enough.
        const bool shortSp = m_character->getSp() < m_skill->getSp();
        if (shortSp != ((m_stateFlg & kSpShort) != 0))
            setFlg(kSpShort, shortSp);
    }));
    charListener->setCallBack(ev::kInitSkill, std::function<void()>([this] { setFlg(kManualWaiting, false); }));
    charListener->setCallBack(ev::kSetDead, std::function<void()>([this] { setFlg(kDead, true); }));
    charListener->setCallBack(ev::kSetManualSkill, std::function<void()>([this] { setFlg(kManualWaiting, true); }));
    charListener->setCallBack(ev::kSetMoveFlg, std::function<void(VariantMap)>([this](VariantMap payload) {
        setFlg(kMoving, ServerResponse::getBool(payload, "flg", false));
    }));
    addChild(charListener);
    MyListener* selectorListener = MyListener::create(selector);
    // Both outcomes end the selection, so both hide the frame; on a button that was not pressed
    // this changes nothing.
    const std::function<void()> hideFrame = [this] { m_selectedFrame->setVisible(false); };
    selectorListener->setCallBack(GuardianBattleSelectTarget::kTargetSuccess, hideFrame);
    selectorListener->setCallBack(GuardianBattleSelectTarget::kTargetCancel, hideFrame);
    addChild(selectorListener);
    return true;
}

// Changes one bit and leaves the others. From 5, short of SP and waiting, clearing kManualWaiting
// leaves 1, so the button stays unusable.
void GuardianBattleInputSkillButton::setFlg(std::uint8_t flg, bool on)
{
    m_stateFlg = on ? static_cast<std::uint8_t>(m_stateFlg | flg) : static_cast<std::uint8_t>(m_stateFlg & ~flg);
    reloadView();
}

void GuardianBattleInputSkillButton::setLockFlg(bool locked) { setFlg(kLocked, locked); }

void GuardianBattleInputSkillButton::onTouchBegan()
{
    // While the selector still holds a skill, a further press is dropped; otherwise this button's
    // frame would light up for a selection that belongs to another skill.
    if (m_selector->getCurrentSkill())
        return;
    if (m_onPress)
        m_onPress(m_skill);
    m_selectedFrame->setVisible(true);
}

void GuardianBattleInputSkillButton::reloadView()
{
    m_spLabel->setTextColor((m_stateFlg & kSpShort) != 0 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 0, 0, 255));
    const bool usable = m_stateFlg == 0;
    if (m_readyMark) {
        m_readyMark->setVisible(usable);
        if (usable)
            m_readyMark->playMotion("skilltriangle", AnimBase::RepeatLast, AnimBase::AnimCallback());
        else
            m_readyMark->pauseMotion();
    }
    m_touchNode->setEnabled(usable);
    setColor(usable ? engine::Color3B(255, 255, 255) : engine::Color3B(80, 80, 80));
    engine::Node* lock = getChildByName(kLockName);
    if ((m_stateFlg & kLocked) != 0) {
        // The lock sprite is made on the first locking and afterwards only shown or hidden. If its
        // image cannot be loaded, the button stays disabled without a lock picture.
        if (!lock) {
            lock = engine::Sprite::create(kLockImage);
            if (lock) {
                lock->setName(kLockName);
                lock->setPosition(getContentSize().width / 2, getContentSize().height / 2);
                addChild(lock, 1);
            }
        }
        if (lock)
            lock->setVisible(true);
    } else if (lock) {
        lock->setVisible(false);
    }
}
