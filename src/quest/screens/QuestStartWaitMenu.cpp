/*
 * Loads a layout with three tagged buttons, 1 to dissolve, 2 for equipment and 3 to start, and
 * ties each to a callback handed in by the creator. Creation fails unless all three buttons are
 * found, and the later setters rely on that by using the buttons without a null check. Afterwards
 * the owner can grey out a button, pulse the start button, or switch that button between its ready
 * and not-ready looks. The Android back key runs the dissolve callback too.
 */
#include "quest/screens/QuestStartWaitMenu.h"

#include "core/SoundManager.h"
#include "ui/KeyBoardBase.h"
#include "ui/NamedColor.h"
#include "ui/TouchWidget.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// The lambda holds its own copy of the callback and tests it at tap time, so an empty callback
// makes the tap do nothing instead of throwing.
void wire(engine::ui::Button* button, const QuestStartWaitMenu::Callback& callback, TouchSe sound)
{
    if (!button)
        return;
    button->setPressedActionEnabled(true);
    TouchWidget::addTouchWidget(
        button, [callback](engine::ui::Widget* widget) {
            if (callback)
                callback(widget);
        },
        nullptr, nullptr, sound);
}

} // namespace

QuestStartWaitMenu* QuestStartWaitMenu::create(const std::string& dissolveText, const std::string& startText,
    Callback dissolve, Callback start, Callback equip)
{
    auto* menu = new QuestStartWaitMenu();
    return engine::autoreleaseIfInitialised(
        menu, menu->init(dissolveText, startText, std::move(dissolve), std::move(start), std::move(equip)));
}

bool QuestStartWaitMenu::init(const std::string& dissolveText, const std::string& startText, Callback dissolve,
    Callback start, Callback equip)
{
    if (!engine::Node::init())
        return false;
    m_layout = engine::layout::createNode(kLayoutFile);
    // button() searches through m_layout, so the layout has to be assigned before this check.
    if (!m_layout || !m_layout->getChildByTag(kButtonsTag) || !button(1) || !button(2) || !button(3))
        return false;
    addChild(m_layout);
    // Start and dissolve are kept as members because they are needed after init: setTextStart
    // wires start again and the back key calls dissolve. The equip callback is only wired once, so
    // it is not stored.
    m_start = std::move(start);
    m_dissolve = std::move(dissolve);
    wire(button(1), m_dissolve, TouchSe::No);
    setText(1, dissolveText);
    wire(button(2), equip, TouchSe::Select);
    wire(button(3), m_start, TouchSe::Yes);
    setText(3, startText);
    KeyBoardBase* keys = KeyBoardBase::create(0);
    keys->setCallBackAndroidBackKey([this] {
        // As an action of the menu, so the press runs outside the key dispatch.
        runAction(engine::CallFunc::create([this] {
            SoundManager::makeSoundFunction(m_dissolve, TouchSe::No)(getPushDissolution());
        }));
    });
    addChild(keys);
    return true;
}

engine::ui::Button* QuestStartWaitMenu::button(int tag) const
{
    // Gives null when the layout, the button group or the tag is missing, or when the tagged node
    // is not a button.
    engine::Node* buttons = m_layout ? m_layout->getChildByTag(kButtonsTag) : nullptr;
    return buttons ? dynamic_cast<engine::ui::Button*>(buttons->getChildByTag(tag)) : nullptr;
}

void QuestStartWaitMenu::setText(int tag, const std::string& text)
{
    // A button without a text child keeps its look and the text is dropped, but the button itself
    // must exist.
    if (auto* label = dynamic_cast<engine::ui::Text*>(button(tag)->getChildByTag(kTextTag)))
        label->setString(text);
}

void QuestStartWaitMenu::setButtonEnabled(int tag, bool enabled)
{
    // The layout's buttons have no disabled picture: a button that cannot act
    // is greyed, so a tap that does nothing is seen to do nothing.
    engine::ui::Button* target = button(tag);
    target->setEnabled(enabled);
    target->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
}

void QuestStartWaitMenu::setEquipEnabled(bool enabled) { setButtonEnabled(2, enabled); }

void QuestStartWaitMenu::setBattleStartEnabled(bool enabled) { setButtonEnabled(3, enabled); }

void QuestStartWaitMenu::setBattleDissolutionEnabled(bool enabled) { setButtonEnabled(1, enabled); }

void QuestStartWaitMenu::startBattleStartAction()
{
    engine::ui::Button* start = button(3);
    // Stopping the tagged pulse first keeps repeated calls from stacking two scale actions on one
    // button.
    start->stopActionByTag(kPulseActionTag);
    // One cycle takes four times kPulseSeconds and goes 1.05, 1.0, 0.95, 1.0, so it ends at normal
    // size and repeats without a jump.
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseSeconds, 1.05f), engine::ScaleTo::create(kPulseSeconds, 1.0f),
        engine::ScaleTo::create(kPulseSeconds, 0.95f), engine::ScaleTo::create(kPulseSeconds, 1.0f)));
    pulse->setTag(kPulseActionTag);
    start->runAction(pulse);
}

void QuestStartWaitMenu::stopBattleStartAction()
{
    engine::ui::Button* start = button(3);
    // This ends every action on the button, not just the pulse.
    start->stopAllActions();
    // A pulse can be cut off mid-step, for example at 1.03, and the button would stay that size
    // without this reset.
    start->setScale(1.0f);
}

void QuestStartWaitMenu::setTextStart(const std::string& text, bool ready)
{
    engine::ui::Button* start = button(3);
    setText(3, text);
    const char* texture = ready ? "Telescopic/General/ButtonThickSquareGreen.png" : "Telescopic/General/ButtonThickSquareBlue.png";
    start->loadTextureNormal(texture);
    start->loadTexturePressed(texture);
    if (auto* label = dynamic_cast<engine::ui::Text*>(start->getChildByTag(kTextTag)))
        label->enableOutline(ready ? NamedColor::DEEPGREEN_4B : NamedColor::DEEPBLUE_4B, 1);
    if (auto* mark = dynamic_cast<engine::ui::ImageView*>(start->getChildByTag(kMarkTag)))
        mark->loadTexture(ready ? "Parts/General/MarkBack.png" : "Parts/General/MarkYes.png");
    // The tap sound is given at wiring, so a change of state wires the button again; the callback
    // is m_start in both states.
    wire(start, m_start, ready ? TouchSe::Return : TouchSe::Yes);
}
