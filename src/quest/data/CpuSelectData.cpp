/*
 * Builds companion candidates from the stored maps and keeps them in lists by specialty. create
 * runs init, which fills the lists through resetData; the two update filters then thin them out
 * and addRandomNpc appends to them. The lists hold plain pointers, and the child relation to this
 * node is what keeps the candidates alive, so a candidate must enter or leave both together.
 * Pointers handed out by the getters may therefore dangle after a reset or a filter unless the
 * caller retains them.
 */
#include "quest/data/CpuSelectData.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

std::uint8_t specialtyOf(const std::string& key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(Variant(key), 0));
}

bool contains(const std::vector<std::uint32_t>& ids, std::uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void sortByNpcId(CpuSelectData::Candidates& list)
{
    std::stable_sort(list.begin(), list.end(),
        [](const CpuSelectDataBase* a, const CpuSelectDataBase* b) { return a->getNpcId() < b->getNpcId(); });
}

// Each record of a specialty entry that is a map, with its key.
template <typename Visit> void forEachRecord(const VariantMap& stored, const Visit& visit)
{
    // The stored maps have two levels, specialty key and then record key. Entries that are no maps
    // are skipped at either level, so one malformed value does not cost the rest.
    for (const auto& [specialtyKey, entry] : stored) {
        if (!entry.isMap())
            continue;
        for (const auto& [recordKey, record] : ServerResponse::getMap(entry))
            if (record.isMap())
                visit(specialtyOf(specialtyKey), recordKey, ServerResponse::getMap(record));
    }
}

} // namespace

CpuSelectData* CpuSelectData::create(std::uint8_t questKind, const std::vector<std::uint32_t>& npcIds)
{
    auto* data = new CpuSelectData();
    return engine::autoreleaseIfInitialised(data, data->init(questKind, npcIds));
}

bool CpuSelectData::init(std::uint8_t questKind, const std::vector<std::uint32_t>& npcIds)
{
    if (!engine::Node::init())
        return false;
    resetData(questKind, npcIds);
    return true;
}

void CpuSelectData::resetData(std::uint8_t questKind, const std::vector<std::uint32_t>& npcIds)
{
    removeAllChildren();
    m_candidates.clear();
    m_npcDataFlg = false;

    const Define define = DefineUtil::getDefine();
    // npcIds is only tested for being empty here; its ids remove nothing until
    // updateNotExclusionData is called. A main quest without ids falls through to the ordinary
    // companions below.
    if ((questKind == define.DEF_QUEST_KIND_MAIN || questKind == define.DEF_QUEST_KIND_REGULAR_EVENT)
        && !npcIds.empty()) {
        m_candidates = getNpcSelectData();
        m_npcDataFlg = true;
        return;
    }

    const bool guild = questKind == define.DEF_QUEST_KIND_GUILD || questKind == define.DEF_QUEST_KIND_GUILD_BATTLE;
    // The keys are the positions in the list. Ordering by them (rather than
    // placing at them) keeps a list whole when the server leaves a gap or
    // sends a position past its end: no empty slot, no record lost.
    std::map<std::uint8_t, std::vector<std::pair<std::uint32_t, CpuSelectDataBase*>>> placed;
    forEachRecord(guild ? readCpuGuildData() : readCpuData(),
        [&](std::uint8_t specialty, const std::string& key, const VariantMap& record) {
            CpuSelectDataBase* candidate = CpuSelectDataBase::create(record);
            if (!candidate)
                return;
            addChild(candidate);
            placed[specialty].emplace_back(
                static_cast<std::uint32_t>(ServerResponse::getIVal(Variant(key), 0)), candidate);
        });
    for (auto& [specialty, list] : placed) {
        // The keys are compared as numbers because as text "10" would come before "2". Positions
        // 0, 2 and 10 end up at indexes 0, 1 and 2, and records with an equal position all stay,
        // in the order visited.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Candidates& candidates = m_candidates[specialty];
        for (const auto& entry : list)
            candidates.push_back(entry.second);
    }
}

// Returns a copy of the list, which a later filter does not shorten.
CpuSelectData::Candidates CpuSelectData::getCpuSelectData(std::uint8_t specialty) const
{
    const auto found = m_candidates.find(specialty);
    return found == m_candidates.end() ? Candidates() : found->second;
}

// The index counts the candidates still in the list, so it shifts after a filter: once index 0 is
// removed, the former index 1 answers to 0.
CpuSelectDataBase* CpuSelectData::getCpuSelectData(std::uint8_t specialty, std::uint8_t index) const
{
    const auto found = m_candidates.find(specialty);
    if (found == m_candidates.end() || index >= found->second.size())
        return nullptr;
    return found->second[index];
}

std::uint8_t CpuSelectData::getCpuCnt() const
{
    std::size_t count = 0;
    for (const auto& [specialty, list] : m_candidates)
        count += list.size();
    return static_cast<std::uint8_t>(count);
}

template <typename Remove> void CpuSelectData::removeCandidates(const Remove& remove)
{
    for (auto& [specialty, list] : m_candidates) {
        // A partition rather than std::remove_if, which would leave unspecified pointers in the
        // tail. Here the tail holds exactly the rejected candidates, which removeChild needs, and
        // the kept ones stay in order.
        const auto kept = std::stable_partition(
            list.begin(), list.end(), [&](const CpuSelectDataBase* candidate) { return !remove(candidate); });
        for (auto it = kept; it != list.end(); ++it)
            removeChild(*it);
        list.erase(kept, list.end());
    }
}

// An empty list removes nobody.
void CpuSelectData::updateExclusionData(const std::vector<std::uint32_t>& avatarIds)
{
    removeCandidates([&](const CpuSelectDataBase* candidate) { return contains(avatarIds, candidate->getAvatarId()); });
}

// An empty list removes everybody, the opposite of updateExclusionData. Candidates whose record
// has no "npc_id" have id 0 and go too, unless 0 is listed.
void CpuSelectData::updateNotExclusionData(const std::vector<std::uint32_t>& npcIds)
{
    removeCandidates([&](const CpuSelectDataBase* candidate) { return !contains(npcIds, candidate->getNpcId()); });
}

void CpuSelectData::addRandomNpc(std::uint8_t questKind, std::uint8_t count)
{
    const std::uint8_t specialtyMax = DefineUtil::getDefine().DEF_SPECIALTY_MAX;
    // Without specialties there is nothing to draw from (and nothing to divide by).
    if (count == 0 || specialtyMax == 0)
        return;

    // Candidates of the pool that are not picked are released on return.
    std::map<std::uint8_t, std::vector<engine::RefPtr<CpuSelectDataBase>>> pool;
    // The pool's references hold the candidates while the draw runs. They are not children yet, so
    // those left over need no removal.
    forEachRecord(readNpcData(), [&](std::uint8_t specialty, const std::string&, const VariantMap& record) {
        CpuSelectDataBase* candidate = CpuSelectDataBase::create(record);
        if (candidate && candidate->getQuestKind() == questKind)
            pool[specialty].emplace_back(candidate);
    });

    // Whole ids: the 8 bits that would do for today's NPCs would take a
    // larger id for a repeat of a smaller one.
    std::vector<std::uint32_t> pickedIds;
    CandidateMap picks;
    // Misses use up attempts too: a specialty without NPCs, or an NPC already picked. With a count
    // of 3 and only two matching NPCs, the loop runs to its limit and two are added.
    for (int attempt = 0; attempt < kRandomNpcAttempts && pickedIds.size() < count; ++attempt) {
        // Specialties are numbered from 1: with a maximum of 4, a random 10 gives 10 % 4 + 1 = 3.
        // NPCs stored under 0 are never drawn.
        const auto specialty = static_cast<std::uint8_t>(lrand48() % specialtyMax + 1);
        const auto found = pool.find(specialty);
        if (found == pool.end() || found->second.empty())
            continue;
        const auto index = static_cast<std::uint8_t>(lrand48() % static_cast<long>(found->second.size()));
        CpuSelectDataBase* candidate = found->second[index].get();
        if (contains(pickedIds, candidate->getNpcId()))
            continue;
        picks[specialty].push_back(candidate);
        pickedIds.push_back(candidate->getNpcId());
        // Must happen before the pool goes out of scope, as the child relation then takes over
        // from the pool's reference.
        addChild(candidate);
    }
    // Only the new picks are sorted, then appended, so earlier candidates keep their indexes.
    // Picks 7 and 5 behind two candidates land at index 3 and 2.
    for (auto& [specialty, list] : picks) {
        sortByNpcId(list);
        Candidates& candidates = m_candidates[specialty];
        candidates.insert(candidates.end(), list.begin(), list.end());
    }
}

// Each call creates a new set of children, which stay until a reset, but m_candidates changes only
// if the caller assigns the result, as resetData does.
CpuSelectData::CandidateMap CpuSelectData::getNpcSelectData()
{
    CandidateMap npcs;
    forEachRecord(readNpcData(), [&](std::uint8_t specialty, const std::string&, const VariantMap& record) {
        CpuSelectDataBase* candidate = CpuSelectDataBase::create(record);
        if (!candidate)
            return;
        addChild(candidate);
        npcs[specialty].push_back(candidate);
    });
    for (auto& [specialty, list] : npcs)
        sortByNpcId(list);
    return npcs;
}

VariantMap CpuSelectData::readCpuData()
{
    return FileAsync::getInstance()->readValueMap(kCpuFile, true);
}

VariantMap CpuSelectData::readCpuGuildData()
{
    return FileAsync::getInstance()->readValueMap(kCpuGuildFile, true);
}

VariantMap CpuSelectData::readNpcData()
{
    return FileAsync::getInstance()->readValueMap(kNpcFile, true);
}

// Changes the store only: an object already built shows the new data after its next resetData.
bool CpuSelectData::writeCpuData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kCpuFile, map, true);
}

bool CpuSelectData::writeCpuGuildData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kCpuGuildFile, map, true);
}

bool CpuSelectData::writeNpcData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kNpcFile, map, true);
}
