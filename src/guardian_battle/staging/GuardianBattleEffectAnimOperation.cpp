/*
 * Turns an effect number into a new, already started animation. The types differ in how they are
 * started, so each case does it itself, and a failed creation is returned as null before anything
 * is played on it.
 */
#include "guardian_battle/staging/GuardianBattleEffectAnimOperation.h"

#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingSummonEffect.h"

#include "ui/AnimBase.h"

AnimBase* GuardianBattleEffectAnimOperation::makeEffect(std::uint8_t kind, std::uint8_t attrId)
{
    switch (kind) {
    case AttrHit: {
        GuardianBattleStagingEffectAttrHit* hit = GuardianBattleStagingEffectAttrHit::create();
        if (!hit)
            return nullptr;
        // The attribute is set before the start, so the hit plays in its colour from the
        // beginning.
        if (attrId != 0)
            hit->setAttr(attrId);
        hit->playStart({});
        return hit;
    }
    case Recover: {
        GuardianBattleStagingEffectRecover* heal = GuardianBattleStagingEffectRecover::create();
        if (heal)
            heal->playStart({});
        return heal;
    }
    case SummonAll: {
        BattleStagingSummonEffectAll* burst = BattleStagingSummonEffectAll::create();
        if (burst)
            burst->playStart();
        return burst;
    }
    case StatusDown: {
        // This effect is a plain AnimBase made from its file. It gets no listener and an empty
        // callback, so nothing here hears of its end.
        AnimBase* down = AnimBase::create(kStatusDownFile, 2, 0, nullptr);
        if (!down)
            return nullptr;
        down->setRemoveFlg(true);
        down->playMotion("start", AnimBase::Once, AnimBase::AnimCallback());
        return down;
    }
    default:
        return nullptr;
    }
}
