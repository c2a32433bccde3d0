/*
 * Runs the loading steps of a battle through the base's waterfall runner and keeps their results
 * in reference-counted members. Each step receives a Done and must end through callbackLoadEnd,
 * directly or by way of later, or the chain stops there. Order matters: the caches are cleared
 * first, the quest and the world come next, and later steps read them. When the world could not be
 * built, the steps that need it skip their work but still end. A shared token, m_alive, tells
 * pending callbacks whether the preload still exists.
 */
#include "battle/flow/BattlePreload.h"

#include "battle/flow/BattleScene.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleObjectBg.h"
#include "battle/view/BattleObjectHelp.h"
#include "battle/view/BattleObjectWave.h"
#include "battle/view/BattleStagingCombo.h"
#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingEffectStatus.h"
#include "battle/view/BattleStagingGuardianSummon.h"

#include "data/ResourceManager.h"
#include "ui/Layout.h"

#include "anim/AnimCache.h"
#include "engine/Director.h"

#include <string>
#include <utility>

namespace {

// Built on first use, so owners may install their makers during static initialisation.
BattlePreload::ViewMakers& viewMakers()
{
    static BattlePreload::ViewMakers makers;
    return makers;
}

} // namespace

// Replaces the whole set. An owner adding one maker has to start from getViewMakers, change that
// copy and set it again, or the others' makers are lost.
void BattlePreload::setViewMakers(ViewMakers makers) { viewMakers() = std::move(makers); }

BattlePreload::ViewMakers BattlePreload::getViewMakers() { return viewMakers(); }

BattlePreload* BattlePreload::create()
{
    auto* preload = new BattlePreload();
    return engine::autoreleaseIfInitialised(preload, preload->init());
}

bool BattlePreload::init()
{
    if (!WaitDownloadWaterfallModel::init())
        return false;
    m_quest = nullptr;
    m_chara = nullptr;
    setFinishCallback(nullptr);
    WaterfallFunction* runner = getWaterfall();
    runner->setDebugKey("BattlePreload");
    using Step = void (BattlePreload::*)(Done);
    const std::pair<Step, const char*> steps[] = {
        { &BattlePreload::sectionCacheClear, "sectionCacheClear" },
        { &BattlePreload::sectionMakeData, "sectionMakeData" },
        { &BattlePreload::sectionLoadShareEffect, "sectionLoadShareEffect" },
        { &BattlePreload::sectionLoadRequiredEffect, "sectionLoadRequiredEffect" },
        { &BattlePreload::sectionLoadCharaRelationEffect, "sectionLoadCharaRelationEffect" },
        { &BattlePreload::sectionLoadCharaLayer, "sectionLoadCharaLayer" },
        { &BattlePreload::sectionLoadAvatarLayer, "sectionLoadAvatarLayer" },
        { &BattlePreload::sectionLoadEnemyLayer, "sectionLoadEnemyLayer" },
        { &BattlePreload::sectionLoadBgView, "sectionLoadBgView" },
        { &BattlePreload::sectionLoadWaveView, "sectionLoadWaveView" },
        { &BattlePreload::sectionLoadEnergyView, "sectionLoadEnergyView" },
        { &BattlePreload::sectionLoadHelpView, "sectionLoadHelpView" },
        { &BattlePreload::sectionLoadCommandView, "sectionLoadCommandView" },
        { &BattlePreload::sectionLoadDirection, "sectionLoadDirection" },
        { &BattlePreload::sectionLoadComboView, "sectionLoadComboView" },
        { &BattlePreload::sectionLoadSummonView, "sectionLoadSummonView" },
    };
    // Progress divides by kStepCount, so a step added to the table without raising the constant
    // fails to build.
    static_assert(std::size(steps) == kStepCount);
    for (const auto& [step, name] : steps) {
        // A weak reference, so the queued step does not itself keep the token alive; it expires
        // when the preload is destroyed.
        const std::weak_ptr<int> alive = m_alive;
        runner->pushFunction(
            [this, alive, step = step](WaterfallFunction::Done done) {
                // The runner keeps itself alive; this preload may have gone.
                if (!alive.expired())
                    (this->*step)(std::move(done));
            },
            name);
    }
    return true;
}

void BattlePreload::start(BattleRoom* room)
{
    // Stored before the guard, so a repeated call still changes the room. Only a change made
    // before sectionMakeData runs reaches the world built there.
    m_room = room;
    if (m_started)
        return;
    m_started = true;
    WaitDownloadWaterfallModel::start();
}

// The pointers are borrowed: the preload keeps its references, so a caller that outlives it must
// hold its own.
BattlePreload::SummonViewMap BattlePreload::getSummonView() const
{
    SummonViewMap views;
    for (const auto& [line, view] : m_summonViews)
        views[line] = view.get();
    return views;
}

// Lets a subclass's own data step store the quest that the later steps read.
void BattlePreload::setQuest(BattleQuest* quest) { m_quest = quest; }

void BattlePreload::setBattleChara(BattleCharacter* chara) { m_chara = chara; }

void BattlePreload::setBattleCharaLayer(engine::Node* layer) { m_charaLayer = layer; }

void BattlePreload::callbackLoadEnd(const Done& done)
{
    // Read before done runs, as done may move on to the next step. Index 3 gives 4 / 16 = 0.25,
    // and the last index, 15, gives 1.
    const float finished = static_cast<float>(getWaterfall()->getCurrentIndex() + 1);
    setPercentage(finished / kStepCount, "");
    if (done)
        done();
}

// Wraps done for loaders that answer in a later frame. If the preload has gone by then, neither
// the progress nor done is touched, so the chain ends quietly.
BattlePreload::Done BattlePreload::later(Done done)
{
    const std::weak_ptr<int> alive = m_alive;
    return [this, alive, done = std::move(done)] {
        if (!alive.expired())
            callbackLoadEnd(done);
    };
}

// maker picks one member of the installed set, so one body serves all the simple views. The maker
// receives the preload and can read what earlier steps built.
void BattlePreload::makeView(
    engine::RefPtr<engine::Node>& view, const std::function<engine::Node*(BattlePreload&)> ViewMakers::*maker,
    const Done& done)
{
    const auto& make = viewMakers().*maker;
    view = make ? make(*this) : nullptr;
    callbackLoadEnd(done);
}

void BattlePreload::sectionCacheClear(Done done)
{
    // Has to come first: run later, it would throw away pictures the other steps had loaded.
    ResourceManager::getInstance()->removeImageCacheAll();
    anim::AnimCache::getInstance()->purge();
    callbackLoadEnd(done);
}

void BattlePreload::sectionMakeData(Done done)
{
    BattleUtil* maps = BattleUtil::getInstance();
    m_quest = BattleQuest::create(maps->getQuestMap());
    // Without a quest no world is made either, so later steps mostly test m_chara alone.
    m_chara = m_quest ? BattleCharacter::create(m_quest.get(), m_room.get(), maps->getUserMap(), maps->getEnemyMap())
                      : nullptr;
    callbackLoadEnd(done);
}

void BattlePreload::sectionLoadShareEffect(Done done)
{
    ResourceManager::getInstance()->addSpriteFrameFromLocal("Parts/Battle/Battle");
    // The pools are sized by both sides: the enemies' hits, specials and drops too.
    if (m_chara)
        BattleShare::getInstance()->init(m_chara.get());
    callbackLoadEnd(done);
}

void BattlePreload::sectionLoadRequiredEffect(Done done)
{
    // One continuation ends the whole chain. The three preloads run in turn, each started by the
    // one before, and progress is reported once, after the last.
    Done end = later(std::move(done));
    BattleStagingEffectNormalHit::preload([end] {
        BattleStagingEffectStatusEnergyUp::preload([end] { BattleStagingEffectStatusUp::preload(end); });
    });
}

void BattlePreload::sectionLoadCharaRelationEffect(Done done)
{
    // Ending at once keeps the remaining steps running when there is no world.
    if (!m_chara) {
        callbackLoadEnd(done);
        return;
    }
    m_chara->preload(later(std::move(done)));
}

void BattlePreload::sectionLoadCharaLayer(Done done) { makeView(m_charaLayer, &ViewMakers::charaLayer, done); }

void BattlePreload::sectionLoadAvatarLayer(Done done)
{
    if (!viewMakers().avatarLayers) {
        callbackLoadEnd(done);
        return;
    }
    // The step stays open until the maker calls the continuation, so a maker must call it even
    // when it has nothing to build.
    viewMakers().avatarLayers(*this, later(std::move(done)));
}

void BattlePreload::sectionLoadEnemyLayer(Done done)
{
    if (!viewMakers().enemyLayers) {
        callbackLoadEnd(done);
        return;
    }
    viewMakers().enemyLayers(*this, later(std::move(done)));
}

void BattlePreload::sectionLoadBgView(Done done)
{
    m_bg = BattleObjectBg::create(m_quest ? m_quest->getBg() : 0, BattleObjectBg::Left);
    callbackLoadEnd(done);
}

void BattlePreload::sectionLoadWaveView(Done done)
{
    // The strip needs the world for its current wave; if only the quest is missing, the wave total
    // is given as 0.
    m_wave = m_chara ? BattleObjectWave::create(m_chara->getNowWave(), m_quest ? m_quest->getWave() : 0,
                           m_chara->isExistsRareWave())
                     : nullptr;
    callbackLoadEnd(done);
}

void BattlePreload::sectionLoadEnergyView(Done done) { makeView(m_energy, &ViewMakers::energy, done); }

void BattlePreload::sectionLoadHelpView(Done done)
{
    m_help = BattleObjectHelp::create(m_chara ? m_chara->getMyAvatar() : nullptr);
    callbackLoadEnd(done);
}

void BattlePreload::sectionLoadCommandView(Done done) { makeView(m_command, &ViewMakers::command, done); }

void BattlePreload::sectionLoadDirection(Done done) { makeView(m_direction, &ViewMakers::direction, done); }

void BattlePreload::sectionLoadComboView(Done done)
{
    m_combo = BattleStagingCombo::create();
    callbackLoadEnd(done);
}

void BattlePreload::sectionLoadSummonView(Done done)
{
    // Emptied first, so without a world the map holds no views from before.
    m_summonViews.clear();
    if (m_chara)
        m_summonViews = m_chara->createSummonView();
    // The battle scene's first frame builds only from the cache.
    Layout::setTextureCacheMulti(BattleScene::getImageFiles(), later(std::move(done)));
}
