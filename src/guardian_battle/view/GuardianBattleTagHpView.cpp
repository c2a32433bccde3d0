/*
 * Shows a group's HP by moving a stencil over a bar that stays still on screen. init builds the
 * nodes, draws once and then listens for kTagHpSet, whose callback runs redraw. There the share is
 * read from the group again, and bar and figure are set from that one value. The group is kept as
 * a plain pointer and is not retained here.
 */
#include "guardian_battle/view/GuardianBattleTagHpView.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"

#include "guardian_battle/staging/GuardianBattleTagHpPer.h"

#include "core/MyListener.h"

#include "engine/ClippingNode.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

GuarduanBattleTagHpView* GuarduanBattleTagHpView::create(GuardianBattleGroup* group)
{
    auto* view = new GuarduanBattleTagHpView();
    if (view->init(group)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuarduanBattleTagHpView::init(GuardianBattleGroup* group)
{
    if (!Node::init() || !group)
        return false;
    m_group = group;
    m_bar = engine::Sprite::create(kBarImage);
    engine::Sprite* stencil = engine::Sprite::create(kBarImage);
    if (!m_bar || !stencil)
        return false;
    setContentSize(m_bar->getContentSize());
    m_clipping = engine::ClippingNode::create(stencil);
    m_clipping->setInverted(false);
    m_clipping->setAlphaThreshold(0);
    m_clipping->addChild(m_bar);
    m_clipping->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(m_clipping);
    m_perFigure = GuardianBattleTagHpPer::create(2);
    if (!m_perFigure)
        return false;
    m_perFigure->setPosition(-30, 33);
    m_perFigure->playMotion("hppercent", AnimBase::RepeatAll, AnimBase::AnimCallback());
    addChild(m_perFigure);
    setPer(100);
    redraw();
    MyListener* listener = MyListener::create(group);
    listener->setCallBack(GuardianBattleEvent::kTagHpSet, std::function<void()>([this] { redraw(); }));
    addChild(listener);
    return true;
}

void GuarduanBattleTagHpView::setPerFlipX(bool flip) { m_perFigure->setFlipX(flip); }

void GuarduanBattleTagHpView::setPer(std::int32_t per)
{
    m_per = std::clamp(per, 0, 100);
    m_perFigure->setPer(static_cast<std::int8_t>(m_per));
}

void GuarduanBattleTagHpView::redraw()
{
    const float p = m_group->getTagHpPar();
    // The window moves right by slide and the bar, its child, moves back by as much, so only the
    // window seems to move. With a bar 205 wide and p = 0.25, slide is 200 * 0.75 = 150 and the
    // right 55 points stay visible. At p = 0 the 5-point sliver would remain, hence the hiding
    // below.
    const float slide = (m_bar->getContentSize().width - kSliver) * (1 - p);
    m_clipping->setPositionX(getContentSize().width / 2 + slide);
    m_bar->setPositionX(-slide);
    if (p <= 0)
        m_bar->setVisible(false);
    // The cast drops the fraction: 0.996 gives 99, and 0.004 gives 0 while some of the bar still
    // shows.
    setPer(static_cast<std::int32_t>(p * 100));
}
