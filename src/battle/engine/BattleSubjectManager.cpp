/*
 * Keeps one side's subjects in an id-ordered map and answers lookups, random picks and snapshot
 * exchange for them. Most queries pass through counts, which accepts a subject with HP left or a
 * pending revival, so a downed subject stays filed but is no longer found. A DamageToLandScope
 * tightens that test for its lifetime through a file-wide pointer, which affects every manager at
 * once. Random picks build their candidates in ascending id, so equal sets and equal draws give
 * the same subject. After init with a room, a listener brings in the side-wide kill and the
 * periodic snapshots.
 */
#include "battle/engine/BattleSubjectManager.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSubject.h"
#include "battle/engine/EventSyncManager.h"
#include "battle/engine/MyRandomizer.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"

#include "engine/Random.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

BattleSubjectManager::BattleSubjectManager() = default;

// Defined here because the header only forward-declares the classes its RefPtr members hold.
BattleSubjectManager::~BattleSubjectManager() = default;

bool BattleSubjectManager::init()
{
    if (!engine::Node::init())
        return false;
    m_subjects.clear();
    return true;
}

// Must run on the finished object: the virtual getThemselves selects the emitter and the event. If
// no listener can be made it returns false with the room and the event sync already set.
bool BattleSubjectManager::init(BattleRoom* room)
{
    if (!init())
        return false;
    m_room = room;
    m_eventSync = EventSyncManager::create();
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::getThemselvesFilter(getThemselves()), 0));
    if (listener == nullptr)
        return false;
    // As a child the listener belongs to this node, whose address its callbacks capture.
    addChild(listener);
    listener->setCallBack(BattleEventName::SubjectAllKill,
        [this](MyEmitter* emitter, const VariantMap& payload) { callbackAllKill(emitter, payload); });
    // Only side 1 takes the avatar event; any other value, 0 included, listens to the enemy one.
    listener->setCallBack(getThemselves() == 1 ? BattleEventName::ConnectSyncPeriodicAvatar
                                               : BattleEventName::ConnectSyncPeriodicEnemy,
        [this](MyEmitter* emitter, const VariantMap& message) { callbackSocketSyncPeriodic(emitter, message); });
    return true;
}

void BattleSubjectManager::addSubject(BattleSubject* subject)
{
    if (subject != nullptr)
        m_subjects[subject->getSubjectId()] = subject;
}

namespace {

// Function of the innermost active scope, or null when none applies. It points into that scope
// object and owns nothing.
const BattleSubjectManager::DamageToLand* s_damageToLand = nullptr;

} // namespace

// Remembers the outer scope's function, so scopes can nest if they end in reverse order. An empty
// function suspends the outer one instead of being called.
BattleSubjectManager::DamageToLandScope::DamageToLandScope(DamageToLand damageToLand)
    : m_damageToLand(std::move(damageToLand))
    , m_outer(s_damageToLand)
{
    s_damageToLand = m_damageToLand ? &m_damageToLand : nullptr;
}

BattleSubjectManager::DamageToLandScope::~DamageToLandScope() { s_damageToLand = m_outer; }

// The comparison is strict: with 100 HP, 60 damage on its way leaves the subject standing, while
// 100 already takes it out.
bool BattleSubjectManager::hasHpLeft(BattleSubject* subject)
{
    const std::uint32_t hp = subject->getNowHp();
    return hp > 0 && (s_damageToLand == nullptr || (*s_damageToLand)(*subject) < hp);
}

// A pending revival counts whatever the HP or the damage still to land.
bool BattleSubjectManager::counts(BattleSubject* subject)
{
    return hasHpLeft(subject) || subject->getToRevival();
}

BattleSubject* BattleSubjectManager::getSubject(std::uint32_t id) const
{
    const auto it = m_subjects.find(id);
    return it != m_subjects.end() && counts(it->second.get()) ? it->second.get() : nullptr;
}

// Goes through the virtual getSubjectAll, so a derived side can supply its own set. The filter
// sees counting subjects only, and the result stays in id order, which the random picks rely on.
// Its pointers are borrowed.
template <typename Keep>
std::map<std::uint32_t, BattleSubject*> BattleSubjectManager::countingWhere(Keep keep) const
{
    std::map<std::uint32_t, BattleSubject*> found;
    for (const auto& [id, subject] : getSubjectAll()) {
        if (counts(subject.get()) && keep(subject.get()))
            found.emplace(id, subject.get());
    }
    return found;
}

std::map<std::uint32_t, BattleSubject*> BattleSubjectManager::getSubjectVanguard() const
{
    return countingWhere([](BattleSubject* subject) { return subject->isVanguard(); });
}

std::map<std::uint32_t, BattleSubject*> BattleSubjectManager::getSubjectRearguard() const
{
    return countingWhere([](BattleSubject* subject) { return subject->isRearguard(); });
}

BattleSubjectManager::LineMap BattleSubjectManager::getSubjectLineAll() const
{
    LineMap lines;
    for (const auto& [id, subject] : getSubjectAll())
        lines[subject->getLine()].push_back(subject.get());
    return lines;
}

// The line map is built anew for each call, so its vector can be moved out.
std::vector<BattleSubject*> BattleSubjectManager::getSubjectLine(std::uint8_t line) const
{
    LineMap lines = getSubjectLineAll();
    const auto it = lines.find(line);
    return it != lines.end() ? std::move(it->second) : std::vector<BattleSubject*> {};
}

// Inside a DamageToLandScope a side can be reported down before its last hits have landed; a
// pending revival keeps it up.
bool BattleSubjectManager::isAllDead() const
{
    for (const auto& [id, subject] : getSubjectAll()) {
        if (counts(subject.get()))
            return false;
    }
    return true;
}

BattleSubject* BattleSubjectManager::getRandSubject(MyRandomizer* randomizer,
    const std::vector<BattleSubject*>& candidates)
{
    // The count is one byte on every client.
    const auto count = static_cast<std::uint8_t>(candidates.size());
    // Returns before drawing, so an empty choice does not advance the generator.
    if (count == 0)
        return nullptr;
    const int draw = randomizer != nullptr ? randomizer->get() : engine::Random::shared().uniformInt(0, count - 1);
    // A draw of 7 among 3 candidates gives 7 % 3 = 1, the second lowest id when the callers here
    // build the list.
    return candidates[static_cast<std::size_t>(draw) % count];
}

BattleSubject* BattleSubjectManager::getRandSubject(MyRandomizer* randomizer) const
{
    std::vector<BattleSubject*> candidates;
    for (const auto& [id, subject] : countingWhere([](BattleSubject*) { return true; }))
        candidates.push_back(subject);
    return getRandSubject(randomizer, candidates);
}

BattleSubject* BattleSubjectManager::getRandSubjectInjury(MyRandomizer* randomizer) const
{
    std::vector<BattleSubject*> candidates;
    // A downed subject awaiting revival qualifies too: it counts, and its 0 HP is below its
    // maximum.
    for (const auto& [id, subject] :
        countingWhere([](BattleSubject* subject) { return subject->getNowHp() < subject->getMaxHp(); }))
        candidates.push_back(subject);
    return getRandSubject(randomizer, candidates);
}

std::uint32_t BattleSubjectManager::getRandSubjectId(MyRandomizer* randomizer) const
{
    BattleSubject* subject = getRandSubject(randomizer);
    return subject != nullptr ? subject->getSubjectId() : 0;
}

std::uint32_t BattleSubjectManager::getRandSubjectIdInjury(MyRandomizer* randomizer) const
{
    BattleSubject* subject = getRandSubjectInjury(randomizer);
    return subject != nullptr ? subject->getSubjectId() : 0;
}

bool BattleSubjectManager::isHost() const { return m_room != nullptr && m_room->getHostFlg(); }

// Ten digits are enough for 4294967295 and cannot overflow the 64-bit parse; a larger value such
// as 9999999999 fails the range check below. A subject that does not count also gives null.
BattleSubject* BattleSubjectManager::getSubjectByKey(const std::string& key) const
{
    // A peer's key: only plain decimal digits name a subject.
    if (key.empty() || key.size() > 10 || key.find_first_not_of("0123456789") != std::string::npos)
        return nullptr;
    const unsigned long long id = std::strtoull(key.c_str(), nullptr, 10);
    return id <= 0xFFFFFFFFull ? getSubject(static_cast<std::uint32_t>(id)) : nullptr;
}

// Includes subjects that no longer count, although setSnapshot and overwriteSnapshot skip entries
// for them on the receiving end.
VariantMap BattleSubjectManager::getSnapshot() const
{
    VariantMap snapshots;
    for (const auto& [id, subject] : getSubjectAll()) {
        char key[16];
        std::snprintf(key, sizeof key, "%d", static_cast<int>(id));
        snapshots[key] = subject->getSnapshot();
    }
    return snapshots;
}

void BattleSubjectManager::setSnapshot(const VariantMap& snapshots)
{
    if (isHost())
        return;
    for (const auto& [key, entry] : snapshots) {
        // An entry with an unknown key, or one that is not a map, is skipped and the rest still
        // apply.
        BattleSubject* subject = getSubjectByKey(std::string(key));
        if (subject != nullptr && entry.isMap())
            subject->setSnapshot(entry.getMap());
    }
}

void BattleSubjectManager::overwriteSnapshot(const VariantMap& snapshots)
{
    for (const auto& [key, entry] : snapshots) {
        BattleSubject* subject = getSubjectByKey(std::string(key));
        if (subject != nullptr && entry.isMap())
            subject->overwriteSnapshot(entry.getMap());
    }
}

void BattleSubjectManager::callbackAllKill(MyEmitter*, const VariantMap&)
{
    // The set is gathered in full before the first event, so a kill that changes who counts does
    // not disturb the loop.
    for (const auto& [id, subject] : countingWhere([](BattleSubject*) { return true; }))
        subject->emitListenerMyself(BattleEventName::SubjectKill);
}

void BattleSubjectManager::callbackSocketSyncPeriodic(MyEmitter*, const VariantMap& message)
{
    if (isHost())
        return;
    const auto named = message.find("__0");
    if (named == message.end())
        return;
    // The message describes a single subject, named by this field, and is handed on whole as its
    // snapshot.
    BattleSubject* subject = getSubjectByKey(ServerResponse::getString(named->second, ""));
    if (subject != nullptr)
        subject->setSnapshot(message);
}

ShareEffect BattleSubjectManager::getUseShareEffectMapAll(std::uint8_t weaponKind)
{
    return getAllTargetShareEffect(weaponKind, false);
}

ShareEffect BattleSubjectManager::getUseShareEffectMapAllStrong(std::uint8_t weaponKind)
{
    return getAllTargetShareEffect(weaponKind, true);
}
