/*
 * Builds the enemies of all waves in init, then moves the iterator m_nowWave along them.
 * setBattleEnemy copies the chosen wave into m_battleEnemies, which shrinks as enemies go down
 * while the wave keeps its full list. The frame steps walk the wave and skip enemies without HP;
 * the scene handlers and the lookups by id walk m_battleEnemies. init leaves m_battleEnemies
 * empty, so setBattleEnemy has to run, directly or through one of the wave setters, before an
 * enemy can be found or started.
 */
#include "battle/engine/BattleEnemyManager.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/data/BattleValueRead.h"
#include "battle/engine/EventSyncManager.h"

#include "battle/view/BattleStagingEffectBase.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/WaterfallFunction.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {

namespace name = BattleEventName;

constexpr std::uint16_t kFilterWorld = 128;
constexpr float kBossHpInterval = 4.0f;

// A decimal key of digits only, within max.
std::optional<long> decimalKey(const std::string& key, long max)
{
    // Nine digits at most keep the value below 2^31, so std::stol cannot throw for range even
    // where long has 32 bits. Signs and spaces are refused as well.
    if (key.empty() || key.size() > 9 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const long value = std::stol(key);
    if (value > max)
        return std::nullopt;
    return value;
}

std::string decimal(std::int64_t value) { return std::to_string(value); }

} // namespace

BattleEnemyManager* BattleEnemyManager::create(const VariantMap& waves, BattleQuest* quest, BattleRoom* room)
{
    auto* manager = new BattleEnemyManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(waves, quest, room));
}

bool BattleEnemyManager::init(const VariantMap& waves, BattleQuest* quest, BattleRoom* room)
{
    if (!BattleSubjectManager::init(room))
        return false;
    m_quest = quest;
    // An earlier m_nowWave may point at a wave removed here, so nothing may read it until it is
    // set again after the loop.
    m_waves.clear();
    m_allEnemies.clear();
    m_battleEnemies.clear();
    m_maxViewEnemy = 0;
    for (const auto& [key, value] : waves) {
        // The limit is the range of the 16-bit wave key; a larger id would be cut down and could
        // replace another wave.
        const std::optional<long> waveId = decimalKey(key, 0xFFFF);
        if (!waveId || !value.isMap())
            continue;
        const VariantMap& record = value.getMap();
        BattleEnemyWave wave;
        wave.rare = ServerResponse::getIVal(record, "rare", 0) > 0;
        wave.viewWave = battleread::u8(record, "view_wave");
        for (const auto& [numberKey, enemyRecord] : ServerResponse::getMap(record, "data")) {
            // Numbers stay below 1000 so that no two waves share an id.
            const std::optional<long> number = decimalKey(numberKey, 998);
            if (!number || !enemyRecord.isMap())
                continue;
            // Number 3 of wave 2 gives 3 + 2000 + 1 = 2004. With numbers from 0 to 998, wave 2
            // covers 2001 to 2999 and wave 3 starts at 3001, so an id is never 0.
            const auto id = static_cast<std::uint32_t>(*number + *waveId * 1000 + 1);
            // A record that builds no enemy is left out rather than failing the battle.
            BattleEnemy* enemy = BattleEnemy::create(id, enemyRecord.getMap(), quest, room);
            if (enemy == nullptr)
                continue;
            addChild(enemy);
            // The enemy keeps just the low byte of the wave id: wave 300 is stored as 44. The full
            // id remains in m_waves and in the enemy's id.
            enemy->setWave(static_cast<std::uint8_t>(*waveId % 256));
            wave.enemies[id] = enemy;
            m_allEnemies.emplace_back(enemy);
        }
        // Has to come before the move below, which takes the enemies out of the local wave. Sizes
        // above 255 are held at 255 instead of wrapping.
        m_maxViewEnemy = std::max<std::uint8_t>(m_maxViewEnemy, static_cast<std::uint8_t>(std::min<std::size_t>(wave.enemies.size(), 255)));
        m_waves[static_cast<std::uint16_t>(*waveId)] = std::move(wave);
    }
    // Without any wave begin() equals end(), which the methods below read as "no current wave".
    m_nowWave = m_waves.begin();
    initListenerEvent();
    return true;
}

void BattleEnemyManager::initListenerEvent()
{
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    MyListener* side = MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterEnemy, 0));
    MyListener* world = MyListener::create(bus->getEmitter(kFilterWorld, 0));
    if (side == nullptr || world == nullptr)
        return;
    addChild(side);
    addChild(world);
    // The callbacks capture this, so the listeners must not outlive the manager.
    side->setCallBack(name::SceneBattle, [this]() { callbackBattle(); });
    side->setCallBack(name::SceneRetire, [this]() { callbackRetire(); });
    side->setCallBack(name::SubjectAppearEnd, [this](VariantMap payload) {
        // The id is written with decimal(), the same form setBattleEnemy uses for the barrier's
        // list; another spelling would not match.
        getEventSync()->eventFire(name::SubjectAppearEnd, decimal(battleread::u32(payload, "subject_id")));
    });
    side->setCallBack(name::SubjectDownEnd, [this](VariantMap payload) { callbackDownEnd(payload); });
    side->setCallBack(name::SubjectDisappear, [this](VariantMap payload) {
        getEventSync()->eventFire(name::SubjectDisappear, decimal(battleread::u32(payload, "subject_id")));
    });
    world->setCallBack(name::SceneRestart, [this]() { callbackSceneRestart(); });
}

// ---- Waves ----

void BattleEnemyManager::setBeginEnemy()
{
    m_nowWave = m_waves.begin();
    setBattleEnemy();
}

bool BattleEnemyManager::setNextEnemy()
{
    // Past the last wave there is nothing to stand on: the current one stays.
    if (m_nowWave == m_waves.end() || std::next(m_nowWave) == m_waves.end())
        return false;
    // Steps in map order, not to id + 1: with waves 1, 2 and 5 it goes from 2 to 5.
    ++m_nowWave;
    setBattleEnemy();
    return true;
}

void BattleEnemyManager::setNowEnemy(std::uint16_t waveId)
{
    const auto it = m_waves.find(waveId);
    if (it == m_waves.end()) {
        setBeginEnemy();
        return;
    }
    m_nowWave = it;
    setBattleEnemy();
}

void BattleEnemyManager::setBattleEnemy()
{
    // The old subjects are taken off by the ids in m_battleEnemies, so this loop has to run before
    // the map is cleared.
    for (const auto& [id, enemy] : m_battleEnemies)
        removeSubject(id);
    m_battleEnemies.clear();
    std::vector<std::string> ids;
    // A copy: erasing a downed enemy later leaves the wave's own list whole, and choosing the same
    // wave again brings all its enemies back.
    if (m_nowWave != m_waves.end())
        m_battleEnemies = m_nowWave->second.enemies;
    for (const auto& [id, enemy] : m_battleEnemies) {
        addSubject(enemy.get());
        ids.push_back(decimal(id));
    }
    EventSyncManager* sync = getEventSync();
    if (sync == nullptr)
        return;
    // ids is captured by reference, which holds because the lambda is used only inside this call.
    // The inner callback runs later and keeps just the pointer done, so pass only strings that
    // live as long as the barrier does.
    const auto barrier = [sync, &ids](const char* key, const char* done) {
        // The same keys serve every wave, so the previous wave's event is removed before the new
        // ids are set.
        sync->removeEvent(key);
        sync->setEventVolatility(key, EventSync::Timing::All, ids, [done](const std::string&) {
            BattleRootEmitter::getInstance()->emitListener(done, VariantMap {}, BattleRootEmitter::kFilterEnemy, 0);
        });
    };
    barrier(name::SubjectAppearEnd, name::SubjectAppearEndAll);
    // The "all gone" signal waits for SubjectDisappear, not SubjectDownEnd, so an enemy that
    // leaves treasure holds it back until its disappearance is reported.
    barrier(name::SubjectDisappear, name::SubjectDownEndAll);
}

bool BattleEnemyManager::isNowEnd() const
{
    // Looks for exactly id + 1: with waves 1, 2 and 5 this is true at 2 as well as at 5.
    return m_nowWave != m_waves.end() && m_waves.count(static_cast<std::uint16_t>(m_nowWave->first + 1)) == 0;
}

bool BattleEnemyManager::isNextRare() const
{
    if (isNowEnd() || m_nowWave == m_waves.end())
        return false;
    // at() cannot throw here: a current wave exists and isNowEnd() was false, so the next id is in
    // the map.
    return m_waves.at(static_cast<std::uint16_t>(m_nowWave->first + 1)).rare;
}

bool BattleEnemyManager::isNextBoss() const
{
    if (isNowEnd() || m_nowWave == m_waves.end())
        return false;
    // The map is ordered, so rbegin() holds the highest id. With waves 1, 2 and 3 this is true at
    // 2 and false at 3, where isNowEnd() has already returned.
    return static_cast<std::uint16_t>(m_nowWave->first + 1) == m_waves.rbegin()->first;
}

bool BattleEnemyManager::existsRareWave() const
{
    return std::any_of(m_waves.begin(), m_waves.end(), [](const auto& wave) { return wave.second.rare; });
}

// 0 is also a valid wave id; a null getNowWaveData() tells the two cases apart.
std::uint16_t BattleEnemyManager::getNowWaveId() const { return m_nowWave == m_waves.end() ? 0 : m_nowWave->first; }

const BattleEnemyWave* BattleEnemyManager::getNowWaveData() const
{
    // Points into m_waves, so it stays valid across wave changes but not across another init.
    return m_nowWave == m_waves.end() ? nullptr : &m_nowWave->second;
}

BattleEnemy* BattleEnemyManager::getBattleEnemy(std::uint32_t enemyId) const
{
    const auto it = m_battleEnemies.find(enemyId);
    return it == m_battleEnemies.end() ? nullptr : it->second.get();
}

BattleSubject* BattleEnemyManager::getSubjectDown(std::uint32_t id) const
{
    auto it = m_battleEnemies.find(id);
    // The search starts from a living or dying entry: once id itself has been erased the answer is
    // nullptr. It doesn't wrap round either. With 1001, 1002 at 0 HP and 1003, asking from 1001
    // gives 1003.
    if (it == m_battleEnemies.end())
        return nullptr;
    for (++it; it != m_battleEnemies.end(); ++it)
        if (hasHpLeft(it->second.get()))
            return it->second.get();
    return nullptr;
}

BattleSubject* BattleEnemyManager::getSubjectUp(std::uint32_t id) const
{
    const auto found = m_battleEnemies.find(id);
    if (found == m_battleEnemies.end())
        return nullptr;
    // A reverse iterator made from found refers to the element before it, so the search starts at
    // the previous enemy without a decrement. When found is the first enemy it equals rend() and
    // the loop does not run.
    for (auto it = std::make_reverse_iterator(found); it != m_battleEnemies.rend(); ++it)
        if (hasHpLeft(it->second.get()))
            return it->second.get();
    return nullptr;
}

// ---- Frames ----

void BattleEnemyManager::update(float dt)
{
    if (m_nowWave == m_waves.end())
        return;
    // The copy holds a reference to each enemy until the loop ends, whatever a step sets off. HP
    // is read at each enemy's turn, so one brought to 0 earlier in the same frame is skipped.
    const EnemyMap enemies = m_nowWave->second.enemies;
    for (const auto& [id, enemy] : enemies)
        if (enemy->getNowHp() != 0)
            enemy->updateCommon(dt);
}

void BattleEnemyManager::updateHost(float dt)
{
    if (m_nowWave == m_waves.end())
        return;
    // Without a quest the battle counts as no raid, and no HP is sent.
    const bool raid = m_quest && m_quest->getQuestFlg() == DefineUtil::getDefine().DEF_QUEST_FLG_RAID;
    const EnemyMap enemies = m_nowWave->second.enemies;
    for (const auto& [id, enemy] : enemies) {
        if (enemy->getNowHp() == 0)
            continue;
        enemy->updateMyself(dt);
        if (!raid || !isNowEnd())
            continue;
        // One timer for the wave: it runs once per living boss each frame.
        m_bossHpTimer += dt;
        // With two living bosses and a dt of 0.1 the timer gains 0.2 a frame and passes 4 after
        // about 2 seconds. The HP sent is that of the enemy whose turn passes the limit, and the
        // excess is dropped by the reset to 0.
        if (m_bossHpTimer <= kBossHpInterval)
            continue;
        m_bossHpTimer = 0.0f;
        BattleRootEmitter::getInstance()->emitListener(name::ConnectSetBossHp,
            VariantMap { { "boss_hp", decimal(enemy->getNowHp()) } }, BattleRootEmitter::kFilterConnect, 0);
    }
}

// ---- Handlers ----

void BattleEnemyManager::callbackDownEnd(const VariantMap& payload)
{
    BattleEnemy* found = getBattleEnemy(battleread::u32(payload, "subject_id"));
    // An enemy already erased is not found, so a second report for the same id changes nothing and
    // announces no second drop.
    if (found == nullptr)
        return;
    // Keeps the enemy alive past the erase below, since it still has to emit afterwards.
    const engine::RefPtr<BattleEnemy> enemy = found;
    // The scene reports the disappearance once the treasure staging has run.
    const bool drops = enemy->getDropRare() != 0;
    if (drops)
        enemy->emitListenerWhole(name::EnemyDrop, 2, 0);
    enemy->removeReadyActionAffectAll();
    enemy->removeReadyOtherAffectAll();
    // Copied because a reaction to the death may change m_battleEnemies during the loop. The
    // downed enemy is still in the copy; the HP test is what passes over it.
    const EnemyMap others = m_battleEnemies;
    for (const auto& [otherId, other] : others)
        if (other->getNowHp() != 0)
            other->timingAllyDead(enemy.get());
    // Erased before SubjectDisappear goes out, so whoever handles that event no longer finds this
    // enemy on the side.
    m_battleEnemies.erase(enemy->getTheId());
    if (!drops)
        enemy->emitListenerAllAlly(name::SubjectDisappear);
}

void BattleEnemyManager::callbackBattle()
{
    // Works on a copy, so that enemies erased from m_battleEnemies while the clocks start do not
    // break the loop.
    const EnemyMap enemies = m_battleEnemies;
    for (const auto& [id, enemy] : enemies)
        enemy->startActionUpdate(true);
}

void BattleEnemyManager::callbackRetire()
{
    const EnemyMap enemies = m_battleEnemies;
    for (const auto& [id, enemy] : enemies)
        enemy->endUpdate();
}

void BattleEnemyManager::callbackSceneRestart()
{
    const EnemyMap enemies = m_battleEnemies;
    // Unlike callbackBattle, this starts only enemies in state None; the others are left as they
    // are.
    for (const auto& [id, enemy] : enemies)
        if (enemy->getNowState() == SubjectState::None)
            enemy->startActionUpdate(true);
}

// ---- Preload and pools ----

void BattleEnemyManager::preload(const std::function<void()>& done)
{
    WaterfallFunction* waterfall = WaterfallFunction::create();
    if (waterfall == nullptr) {
        // Without a waterfall nothing is loaded, but done still runs so that the caller is not
        // left waiting.
        if (done)
            done();
        return;
    }
    waterfall->setDebugKey("BattleEnemyManager");
    std::vector<std::uint8_t> attrs;
    for (const auto& [waveId, wave] : m_waves)
        for (const auto& [id, enemy] : wave.enemies) {
            // Retained by the step: the battle may end while loading runs.
            const engine::RefPtr<BattleSkill> skill = enemy->getSkill();
            // An enemy without a skill adds neither a loading step nor an attribute sound.
            if (!skill)
                continue;
            attrs.push_back(skill->getAttrId());
            // next is handed to the skill instead of being called here, so the following step
            // waits until the skill reports that it is loaded.
            waterfall->pushFunction([skill](WaterfallFunction::Done next) { skill->preload(std::move(next)); }, "");
        }
    // Pushed after the loop because attrs is captured by value: pushed earlier, it would carry an
    // incomplete list. The list may hold the same attribute several times.
    waterfall->pushFunction(
        [attrs](WaterfallFunction::Done next) {
            BattleStagingEffectBase::preloadSe(attrs);
            next();
        },
        "");
    waterfall->start(done);
}

// Counts per wave, then keeps the highest figure per kind, because the waves follow one another.
// Two treasures in wave 1 and three in wave 2 give 3, not 5.
UseShareEffectMap BattleEnemyManager::getUseShareEffectMap() const
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t avatarShape = DefineBattleUtil::getDefine().DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR;
    // Reads through find, so asking for an absent kind gives 0 and adds no entry to the map.
    const auto count = [](const UseShareEffectMap& map, ShareEffect kind) {
        const auto it = map.find(kind);
        return it != map.end() ? static_cast<unsigned>(it->second) : 0u;
    };
    // Counts are one byte wide; stopping at 255 keeps one more from wrapping to 0.
    const auto bump = [](UseShareEffectMap& map, ShareEffect kind) {
        map[kind] = static_cast<std::uint8_t>(std::min(255u, static_cast<unsigned>(map[kind]) + 1));
    };
    UseShareEffectMap result;
    for (const auto& [waveId, wave] : m_waves) {
        UseShareEffectMap waveMap;
        for (const auto& [id, enemy] : wave.enemies) {
            UseShareEffectMap usual;
            // Each enemy adds exactly one usual effect. Healing is tested first, so a healer with
            // a bow counts as Recover and not as ArrowHit.
            if (enemy->getUsualAction() == SubjectAction::UsualHeal)
                bump(usual, ShareEffect::Recover);
            else if (enemy->getWeaponKind() == define.DEF_WEAPON_KIND_BOW)
                bump(usual, ShareEffect::ArrowHit);
            else
                bump(usual, ShareEffect::NormalHit);
            UseShareEffectMap skill;
            if (BattleSkill* own = enemy->getSkill()) {
                skill = own->getUseShareEffectMap();
                const bool avatarShaped = enemy->getAnimType() == avatarShape;
                for (const auto& [placeholder, strong] :
                    { std::pair { ShareEffect::AllSword, false }, std::pair { ShareEffect::AllSwordStrong, true } }) {
                    // The placeholders are removed for every enemy, so they never reach the
                    // result. Whatever count a placeholder had, at most one hit replaces it.
                    if (skill.erase(placeholder) == 0)
                        continue;
                    // An avatar-shaped enemy shows its weapon's all-target hit,
                    // the others the plain skill hit.
                    if (!avatarShaped)
                        continue;
                    const ShareEffect kind = strong ? getUseShareEffectMapAllStrong(enemy->getWeaponKind())
                                                    : getUseShareEffectMapAll(enemy->getWeaponKind());
                    if (kind != ShareEffect::None)
                        bump(skill, kind);
                }
                // Added for any skill of such an enemy, whether or not it held a placeholder.
                if (!avatarShaped)
                    bump(skill, ShareEffect::SkillHit);
            }
            // Set, not added: a later enemy's count of a kind replaces an earlier one's.
            for (std::uint8_t k = 0; k < 50; ++k) {
                // Only kinds 0 to 49 are carried over from the two maps. One NormalHit from the
                // usual action and two from the skill are stored as 3.
                const auto kind = static_cast<ShareEffect>(k);
                if (usual.count(kind) != 0 || skill.count(kind) != 0)
                    waveMap[kind] = static_cast<std::uint8_t>(std::min(255u, count(usual, kind) + count(skill, kind)));
            }
            // One per enemy however many specials it has: with both burst and pulse it adds one
            // EnemySpAction, one BurstEffect and one EnemyPulse.
            if (enemy->isAvailableBurst() || enemy->isAvailableStamp() || enemy->isAvailablePulse())
                bump(waveMap, ShareEffect::EnemySpAction);
            if (enemy->isAvailableBurst())
                bump(waveMap, ShareEffect::BurstEffect);
            if (enemy->isAvailablePulse())
                bump(waveMap, ShareEffect::EnemyPulse);
            if (enemy->getDropRare() != 0)
                bump(waveMap, ShareEffect::Treasure);
        }
        const auto enemies = static_cast<std::uint8_t>(std::min<std::size_t>(wave.enemies.size(), 255));
        // These three are overwritten with the number of enemies, whatever the skills' maps gave
        // for them.
        for (const ShareEffect kind : { ShareEffect::Value, ShareEffect::StatusIcon, ShareEffect::StatusIconGrant })
            waveMap[kind] = enemies;
        for (const auto& [kind, number] : waveMap)
            result[kind] = std::max(result[kind], number);
    }
    return result;
}
