/*
 * Turns a drag from a skill button onto a guardian into a chosen entry. targetSelect stores the
 * skill and its callback and puts a translucent icon under the finger. Each move tests the finger
 * against the hit boxes, asks targetsFor whom the skill would reach there and marks those
 * characters. Release over a valid target calls the callback and ends in success; otherwise the
 * selection is cancelled. endSelection is the common exit, and m_skill is non-null exactly while a
 * selection runs.
 */
#include "guardian_battle/view/GuardianBattleSelectTarget.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/view/GuardianBattleCharView.h"

#include "guardian/data/GuardianSkillBase.h"

#include "core/MyListener.h"
#include "data/DefineGuardianBattle.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace {

constexpr int kIconZOrder = 16777215;
constexpr std::uint8_t kIconOpacity = 150;

bool contains(const GuardianBattleSelectTarget::EntryList& list, std::int8_t entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Lists the entries of the member's group, looked up through its manager by the member's own entry
// id. Without a manager the list is empty. targetsFor takes out the dead afterwards.
GuardianBattleSelectTarget::EntryList membersOf(const GuardianBattleChar& member)
{
    GuardianBattleSelectTarget::EntryList entries;
    if (GuardianBattleCharManager* manager = member.getParentManager()) {
        for (const auto& [entry, character] : manager->getCharMapGroup(member.getEntryId()))
            entries.push_back(entry);
    }
    return entries;
}

} // namespace

GuardianBattleSelectTarget* GuardianBattleSelectTarget::create(std::uint8_t ownEntryId, const CharMap& chars, const ViewMap& views)
{
    auto* layer = new GuardianBattleSelectTarget();
    if (layer->init(ownEntryId, chars, views)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GuardianBattleSelectTarget::init(std::uint8_t ownEntryId, const CharMap& chars, const ViewMap& views)
{
    if (!Layer::init() || !MyEmitter::init())
        return false;
    TouchComplex::Init(this);
    setLongTouchTime(0);
    setDoubleTouchWait(0);
    enableTouch(this, this, false);
    m_ownEntryId = ownEntryId;
    m_chars = chars;
    m_views = views;
    // One box per character, centred on its initial position. The keys match those of m_chars,
    // which is what lets onTouchMoved use at().
    for (const auto& [entry, character] : m_chars) {
        engine::Node* box = engine::Node::create();
        box->setContentSize(engine::Size(kHitBoxWidth, kHitBoxHeight));
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        box->setPosition(character->getInitPos());
        addChild(box);
        m_hitBoxes[entry] = box;
    }
    if (const auto own = m_chars.find(ownEntryId); own != m_chars.end()) {
        MyListener* listener = MyListener::create(own->second);
        // The own guardian's death ends a selection in progress. It also emits kTargetCancel when
        // none is running, so listeners must bear a cancel without a start.
        listener->setCallBack(GuardianBattleEvent::kSetDead, std::function<void()>([this] { targetSelectCancel(); }));
        addChild(listener);
    }
    return true;
}

// Works out whom the skill would reach if dropped on hit; an empty result means the drop is not
// allowed. A non-empty limit list overrides the range rules: with limits 4 and 5, a living hit 4
// gives just 4 and hit 3 gives nothing.
GuardianBattleSelectTarget::EntryList GuardianBattleSelectTarget::targetsFor(
    const GuardianBattleSkill& skill, const GuardianBattleChar& acting, const GuardianBattleChar& hit, const EntryList& limits)
{
    EntryList targets;
    const std::int8_t entry = hit.getEntryId();
    if (!limits.empty()) {
        if (contains(limits, entry))
            targets.push_back(entry);
    } else {
        const std::vector<GuardianBattleSkill::SkillEffectData> effects = skill.getSkillEffect();
        // Only the first effect decides the range, even when the skill has several.
        const GuardianBattleSkill::SkillEffectData effect = effects.empty() ? GuardianBattleSkill::SkillEffectData() : effects.front();
        const DefineGuardianBattle d = DefineGuardianBattleUtil::getDefine();
        const bool sameGroup = acting.getGroupId() == hit.getGroupId();
        if (effect.range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_TARGET) {
            // Healing a single target needs a member of the acting group, other effect types need
            // a member of another group.
            if (effect.type == d.DEF_GUARDIAN_BATTLE_SKILL_HEAL ? sameGroup : !sameGroup)
                targets.push_back(entry);
        } else if (effect.range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_TARGET_GROUP) {
            if (!sameGroup)
                targets = membersOf(hit);
        } else if (effect.range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_OWN_GROUP) {
            if (sameGroup)
                targets = membersOf(acting);
        } else if (effect.range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_OWN) {
            targets.push_back(acting.getEntryId());
        } else if (effect.range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_ALL_GROUP) {
            if (GuardianBattleCharManager* manager = acting.getParentManager())
                manager->loopChild([&](GuardianBattleChar* character) { targets.push_back(character->getEntryId()); });
        } else {
            targets.push_back(entry);
        }
    }
    GuardianBattleCharManager* manager = acting.getParentManager();
    // Drops the dead and the unknown. acting and hit are at hand and are checked without the
    // manager, so a skill on either still works when there is none.
    std::erase_if(targets, [&](std::int8_t target) {
        const GuardianBattleChar* character = target == acting.getEntryId() ? &acting
            : target == entry                                               ? &hit
            : manager                                                       ? manager->getData(target)
                                                                            : nullptr;
        return !character || character->getDead();
    });
    return targets;
}

void GuardianBattleSelectTarget::targetSelect(GuardianBattleSkill* skill, const Callback& callback)
{
    if (m_skill || !skill)
        return;
    m_skill = skill;
    m_callback = callback;
    m_dragStart = m_lastTouch;
    m_icon = engine::Sprite::create(GuardianSkillBase::getSkillButtonIconName(skill->getAttrId(), skill->getIconType()));
    if (!m_icon)
        m_icon = engine::Sprite::create();
    m_icon->setOpacity(kIconOpacity);
    m_icon->setGlobalZOrder(getGlobalZOrder());
    addChild(m_icon, kIconZOrder);
    m_icon->setPosition(convertToNodeSpace(m_lastTouch));
}

bool GuardianBattleSelectTarget::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    m_lastTouch = touch->getLocation();
    // An icon already present at touch down means the button got this touch first and targetSelect
    // used the position of the touch before; both points are corrected here.
    if (m_icon) {
        m_dragStart = m_lastTouch;
        m_icon->setPosition(convertToNodeSpace(m_lastTouch));
    }
    return TouchComplex::onTouchBegan(touch, event);
}

void GuardianBattleSelectTarget::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    m_lastTouch = touch->getLocation();
    if (m_icon) {
        m_icon->setPosition(convertToNodeSpace(m_lastTouch));
        m_touchedList.clear();
        for (const auto& [entry, box] : m_hitBoxes) {
            const engine::Size size = box->getContentSize();
            const engine::Vec2 centre = box->convertToWorldSpace(box->getAnchorPointInPoints());
            const engine::Rect rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
            if (!rect.containsPoint(m_lastTouch))
                continue;
            const auto hit = static_cast<std::int8_t>(entry);
            m_touchedList.push_back(hit);
            m_targetList.clear();
            const auto acting = m_chars.find(m_ownEntryId);
            if (acting != m_chars.end() && m_skill)
                m_targetList = targetsFor(*m_skill, *acting->second, *m_chars.at(entry), m_limitList);
            break;
        }
        // Keeps the two lists in step. Over a box with no legal target the touched entry is
        // dropped, so a release cancels. Off the boxes, m_targetList can still hold the last hit's
        // targets and is emptied by the second check, which clears the marks.
        if (m_targetList.empty())
            m_touchedList.clear();
        if (m_touchedList.empty())
            m_targetList.clear();
        showMarks();
    }
    TouchComplex::onTouchMoved(touch, event);
}

void GuardianBattleSelectTarget::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchEnded(touch, event);
    if (!m_skill)
        return;
    // The touched list is filled by moves alone, so a press released without a move cancels.
    if (m_touchedList.empty()) {
        targetSelectCancel();
        return;
    }
    // The callback gets the one entry under the finger, not the whole marked group. It is a copy
    // because endSelection, should the callback lead there, clears m_touchedList.
    const EntryList chosen = m_touchedList;
    if (m_callback)
        m_callback(chosen);
    targetSelectSuccess();
}

void GuardianBattleSelectTarget::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchCancelled(touch, event);
    if (m_skill)
        targetSelectCancel();
}

void GuardianBattleSelectTarget::targetSelectCancel() { endSelection(false); }

void GuardianBattleSelectTarget::targetSelectSuccess() { endSelection(true); }

void GuardianBattleSelectTarget::endSelection(bool success)
{
    // Cleared before the event goes out, so a listener can start a new selection from its handler.
    m_skill = nullptr;
    if (m_icon) {
        engine::FiniteTimeAction* closing = success
            ? static_cast<engine::FiniteTimeAction*>(engine::Spawn::create(
                  engine::RotateBy::create(0.3f, 720), engine::ScaleTo::create(0.3f, 1.8f), engine::FadeOut::create(0.2f)))
            : engine::Spawn::create(engine::MoveTo::create(0.3f, convertToNodeSpace(m_dragStart)), engine::FadeOut::create(0.2f));
        m_icon->runAction(engine::Sequence::create(closing, engine::RemoveSelf::create()));
        // The closing action now removes the icon by itself; with the pointer cleared, further
        // moves leave it alone and the next selection makes its own.
        m_icon = nullptr;
    }
    m_touchedList.clear();
    for (const auto& [entry, view] : m_views)
        view->setTargetIcon(false);
    emitListener(success ? kTargetSuccess : kTargetCancel);
}

void GuardianBattleSelectTarget::showMarks()
{
    for (const auto& [entry, view] : m_views)
        view->setTargetIcon(contains(m_targetList, static_cast<std::int8_t>(entry)));
}
