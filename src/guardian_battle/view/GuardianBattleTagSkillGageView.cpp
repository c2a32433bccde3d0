/*
 * Turns group events into the gauge's picture and the player's taps into kInputTagSkill. Touches
 * are first checked against the gauge's rectangle, then passed to TouchComplex, and onTouchSingle
 * decides whether the tap counts. Two flags govern that: m_armed, which a tap clears and events
 * set again, and m_lock, which setLock alone changes after init. The events never touch m_lock, so
 * a locked gauge can be armed and still refuse taps.
 */
#include "guardian_battle/view/GuardianBattleTagSkillGageView.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/staging/GuardianBattleTagSkillGage.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "ui/Layout.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/ActionInterval.h"

namespace {

constexpr std::uint8_t kLockMaskOpacity = 180;

} // namespace

GuardianBattleTagSkillGageView* GuardianBattleTagSkillGageView::create(std::int8_t ownEntryId, GuardianBattleGroup* group)
{
    auto* view = new GuardianBattleTagSkillGageView();
    if (view->init(ownEntryId, group)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuardianBattleTagSkillGageView::init(std::int8_t ownEntryId, GuardianBattleGroup* group)
{
    if (!Node::init() || !MyEmitter::init() || !group)
        return false;
    m_ownEntryId = ownEntryId;
    m_group = group;
    m_lock = false;
    // The gauge is made before the listeners because their callbacks use m_gage without a test.
    m_gage = GuardianBattleTagSkillGage::create(1);
    if (!m_gage)
        return false;
    setContentSize(m_gage->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_gage->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(m_gage);

    namespace ev = GuardianBattleEvent;
    MyListener* groupListener = MyListener::create(group);
    groupListener->setCallBack(ev::kTagPtSet, std::function<void()>([this] { listenTagPtSet(); }));
    groupListener->setCallBack(ev::kTagFlgSet, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenTagFlgSet(ServerResponse::getIVal(payload, "flg", 0));
    }));
    groupListener->setCallBack(ev::kTagFlgReset, std::function<void()>([this] {
        m_gage->setTagPoint(0);
        m_armed = true;
    }));
    addChild(groupListener);
    GuardianBattleGroupManager* manager = group->getParentManager();
    // A group without a manager or model is accepted; the view then goes without kTagEnabledReset
    // and is armed by the group's events alone.
    if (GuardianBattleMainModel* model = manager ? manager->getParentModel() : nullptr) {
        MyListener* modelListener = MyListener::create(model);
        modelListener->setCallBack(ev::kTagEnabledReset, std::function<void()>([this] { m_armed = true; }));
        addChild(modelListener);
    }

    TouchComplex::Init(this);
    setLongTouchTime(0);
    setDoubleTouchWait(0);
    enableTouch(this, this, false);
    m_armed = true;
    m_gage->setCascadeColorEnabled(true);
    return true;
}

void GuardianBattleTagSkillGageView::listenTagPtSet()
{
    const std::uint8_t percent = m_group->getTagPtPar();
    // Only an emptied gauge arms here. A rise from 40 to 60 leaves m_armed as it was, so gaining
    // points does not by itself allow a second press.
    if (percent == 0)
        m_armed = true;
    m_gage->setTagPoint(percent);
}

void GuardianBattleTagSkillGageView::listenTagFlgSet(std::int32_t flg)
{
    // Any flag value arms the gauge, even one that starts no blink.
    m_armed = true;
    // The group's percentage is tested here and the gauge's own in halfPlay, so the blink needs
    // both at 100. Any other flag, or a gauge that is not full, ends the blink.
    if (flg == 2 && m_group->getTagPtPar() > 99)
        m_gage->halfPlay();
    else
        m_gage->halfCancel();
}

bool GuardianBattleTagSkillGageView::isInside(engine::Touch* touch, bool scaled) const
{
    const engine::Size size = getContentSize();
    const float width = scaled ? size.width * getScaleX() : size.width;
    const float height = scaled ? size.height * getScaleY() : size.height;
    // The anchor point is the middle of the node, as init sets it, so this is the gauge's centre
    // in world space. A different anchor would shift the touch area.
    const engine::Vec2 centre = convertToWorldSpace(getAnchorPointInPoints());
    return touch->getLocation().y >= m_touchFloor
        && engine::Rect(centre.x - width / 2, centre.y - height / 2, width, height).containsPoint(touch->getLocation());
}

bool GuardianBattleTagSkillGageView::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // The start of a touch is tested against the scaled size, later moves and the release against
    // the plain size. At scale 1 the two are the same; at 1.5 a gauge 100 wide accepts a start up
    // to 75 points from its centre, but a move only up to 50.
    if (!isVisible() || !isInside(touch, true))
        return false;
    return TouchComplex::onTouchBegan(touch, event);
}

void GuardianBattleTagSkillGageView::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    // Leaving the rectangle is passed on as a cancel, not as a move.
    if (!isInside(touch, false)) {
        TouchComplex::onTouchCancelled(touch, event);
        return;
    }
    TouchComplex::onTouchMoved(touch, event);
}

void GuardianBattleTagSkillGageView::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (!isInside(touch, false)) {
        TouchComplex::onTouchCancelled(touch, event);
        return;
    }
    TouchComplex::onTouchEnded(touch, event);
}

void GuardianBattleTagSkillGageView::onTouchSingle(engine::Touch*, engine::Event*)
{
    GuardianBattleGroupManager* manager = m_group->getParentManager();
    GuardianBattleMainModel* model = manager ? manager->getParentModel() : nullptr;
    // Without a model nothing counts as stopped. With one, a tap passes under kStopNone and
    // kStopInput, and any other stop type drops it.
    const GuardianBattleMainModel::UpdateStopType stop = model ? model->getStopFlg() : GuardianBattleMainModel::kStopNone;
    // The lock is part of the test: the gauge events re-arm a locked gauge too.
    if (m_lock || !m_armed || !m_group->getEnableTagSkill(m_ownEntryId) || !m_group->getEnableInput()
        || (stop != GuardianBattleMainModel::kStopNone && stop != GuardianBattleMainModel::kStopInput))
        return;
    // Disarmed before the emit, so that if a listener's answer arms the gauge at once, that is not
    // overwritten.
    m_armed = false;
    // ScaleTo takes absolute values: the pulse ends at scale 1 whatever scale the view had before.
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.5f), engine::ScaleTo::create(0.3f, 1.0f)));
    emitListener(kInputTagSkill);
}

void GuardianBattleTagSkillGageView::setLock(bool lock)
{
    if (lock == m_lock)
        return;
    if (lock) {
        m_lock = true;
        engine::Node* mask = m_gage->getChildByName(kLockBgName);
        engine::Node* icon = m_gage->getChildByName(kLockImgName);
        // Mask and icon are built at the first lock and afterwards only shown or hidden. They are
        // added together, so finding the icon means the mask is there too.
        if (!icon) {
            engine::Sprite* source = engine::Sprite::create(kLockMaskImage);
            mask = Layout::makeMaskBlack(source, kLockMaskOpacity);
            icon = engine::Sprite::create(kLockImage);
            // An empty sprite stands in for an icon that fails to load. Unlocking looks the icon
            // up by name and returns early without it, which would leave m_lock set for good.
            if (!icon)
                icon = engine::Sprite::create();
            const engine::Vec2 centre(m_gage->getContentSize().width / 2, m_gage->getContentSize().height / 2);
            mask->setPosition(centre);
            icon->setPosition(centre);
            mask->setName(kLockBgName);
            icon->setName(kLockImgName);
            m_armed = false;
            // The gauge's own sprites have order 0, so the mask covers them and the icon lies
            // above the mask.
            m_gage->addChild(mask, 1);
            m_gage->addChild(icon, 100);
        }
        mask->setVisible(true);
        icon->setVisible(true);
        return;
    }
    engine::Node* icon = m_gage->getChildByName(kLockImgName);
    if (!icon)
        return;
    m_lock = false;
    // Unlocking also arms the gauge, so the next tap can count without waiting for a group event.
    m_armed = true;
    icon->setVisible(false);
    if (engine::Node* mask = m_gage->getChildByName(kLockBgName))
        mask->setVisible(false);
}
