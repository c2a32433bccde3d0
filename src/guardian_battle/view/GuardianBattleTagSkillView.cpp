/*
 * Plays the tag skill in two stages, the cut-in and then the hit burst, and reports kHitTagSkill
 * at the end. kRunTagSkill starts listenTagRunSkill, and endCutIn follows either from the cut-in's
 * callback or directly when there is no cut-in. If the burst cannot be made either, the report
 * goes out at once, so a run that was accepted still leads to it. Positions use the content size
 * at the time of the run; init sets none.
 */
#include "guardian_battle/view/GuardianBattleTagSkillView.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/staging/GuardianBattleEffectAnimOperation.h"
#include "guardian_battle/staging/GuardianBattleTagSkillAnim.h"

#include "core/MyListener.h"
#include "core/SoundManager.h"
#include "ui/AnimBase.h"

#include "engine/Layer.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <vector>

GuardianBattleTagSkillView* GuardianBattleTagSkillView::create(GuardianBattleGroup* group, bool sideFlg)
{
    auto* view = new GuardianBattleTagSkillView();
    if (view->init(group, sideFlg)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuardianBattleTagSkillView::init(GuardianBattleGroup* group, bool sideFlg)
{
    if (!Node::init() || !MyEmitter::init() || !group)
        return false;
    m_group = group;
    m_sideFlg = sideFlg;
    MyListener* listener = MyListener::create(group);
    listener->setCallBack(GuardianBattleEvent::kRunTagSkill, std::function<void()>([this] { listenTagRunSkill(); }));
    addChild(listener);
    return true;
}

void GuardianBattleTagSkillView::listenTagRunSkill()
{
    if (m_playing)
        return;
    std::vector<GuardianBattleChar*> pair;
    m_group->loopGroupChar([&pair](GuardianBattleChar* character) {
        // The loop still visits the remaining characters, but only the first two are kept. With
        // fewer than two there is no cut-in.
        if (pair.size() < 2)
            pair.push_back(character);
    });
    m_cutIn = pair.size() == 2 ? GuardianBattleTagSkillAnim::create(pair[0], pair[1], m_sideFlg) : nullptr;
    // Set before the test below, because endCutIn clears it on both paths.
    m_playing = true;
    if (!m_cutIn) {
        endCutIn();
        return;
    }
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(getContentSize());
    addChild(layer);
    m_cutIn->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    layer->addChild(m_cutIn);
    m_cutIn->playAnim([this] { endCutIn(); });
    // The delayed sound runs on this view and not on the cut-in, so removing the cut-in does not
    // stop it.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::CallFunc::create([] { SoundManager::getInstance()->playSe(kCutInSound); })));
}

void GuardianBattleTagSkillView::endCutIn()
{
    m_playing = false;
    m_hit = GuardianBattleEffectAnimOperation::makeEffect(GuardianBattleEffectAnimOperation::SummonAll, 0);
    if (m_hit) {
        // In a view 640 by 960 the burst stands at x 360 with m_sideFlg set, at 280 without, and
        // at y 560 in both cases.
        m_hit->setPosition(getContentSize().width / 2 + (m_sideFlg ? 40 : -40), getContentSize().height / 2 + 80);
        addChild(m_hit);
        m_hit->playMotion("start", AnimBase::Once, AnimBase::AnimCallback(), [this](engine::Node*, std::string) {
            emitListener(kHitTagSkill);
            AnimBase* hit = m_hit;
            m_hit = nullptr;
            // The effect leaves after its report returns.
            hit->runAction(engine::RemoveSelf::create());
        });
    } else {
        emitListener(kHitTagSkill);
    }
    if (GuardianBattleTagSkillAnim* cutIn = m_cutIn) {
        m_cutIn = nullptr;
        // endCutIn may be running inside the cut-in's own callback, so the node is removed by an
        // action instead of being taken away under its caller.
        cutIn->runAction(engine::RemoveSelf::create());
    }
}
