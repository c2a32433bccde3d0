#pragma once

// The computer-controlled companion candidates of one waiting room, by
// specialty (the role tabs of the choice popup), built from the stored
// candidate maps: other players' avatars for ordinary quests, the same for
// guild quests, and the non-player characters (NPCs). Every candidate held
// is a child node; a filter that removes one releases it.
//
// Threads: main thread only.

#include "quest/data/CpuSelectDataBase.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <vector>

class CpuSelectData : public engine::Node {
public:
    using Candidates = std::vector<CpuSelectDataBase*>;
    using CandidateMap = std::map<std::uint8_t, Candidates>;

    static constexpr const char* kCpuFile = "CSDa.plist";
    static constexpr const char* kCpuGuildFile = "CGSDa.plist";
    static constexpr const char* kNpcFile = "NSDa.plist";
    static constexpr int kRandomNpcAttempts = 1000;

    static CpuSelectData* create(std::uint8_t questKind, const std::vector<std::uint32_t>& npcIds);

    // Main and regular-event quests with NPC ids take every stored NPC (the
    // caller filters with the ids); the others the stored companions of
    // ordinary or guild quests, each specialty in the order of its positions.
    void resetData(std::uint8_t questKind, const std::vector<std::uint32_t>& npcIds);

    Candidates getCpuSelectData(std::uint8_t specialty) const;
    // Null when the specialty has no candidate at the index.
    CpuSelectDataBase* getCpuSelectData(std::uint8_t specialty, std::uint8_t index) const;
    CandidateMap getCpuSelectData() const { return m_candidates; }
    std::uint8_t getCpuCnt() const;

    // Removes the candidates that stand for one of the avatars.
    void updateExclusionData(const std::vector<std::uint32_t>& avatarIds);
    // Keeps only the candidates of one of the NPCs.
    void updateNotExclusionData(const std::vector<std::uint32_t>& npcIds);
    // Appends up to count NPCs of the quest kind that no pick repeats, drawn
    // with lrand48 in at most kRandomNpcAttempts attempts, each specialty's
    // picks by NPC id.
    void addRandomNpc(std::uint8_t questKind, std::uint8_t count);
    // Every stored NPC as a child candidate, each specialty by NPC id.
    CandidateMap getNpcSelectData();
    virtual bool getNpcDataFlg() const { return m_npcDataFlg; }

    static VariantMap readCpuData();
    static VariantMap readCpuGuildData();
    static VariantMap readNpcData();
    static bool writeCpuData(const VariantMap& map);
    static bool writeCpuGuildData(const VariantMap& map);
    static bool writeNpcData(const VariantMap& map);

protected:
    CpuSelectData() = default;
    using engine::Node::init;
    bool init(std::uint8_t questKind, const std::vector<std::uint32_t>& npcIds);
    const char* getDumpKind() const override { return "CpuSelectData"; }

private:
    template <typename Remove> void removeCandidates(const Remove& remove);

    CandidateMap m_candidates;
    bool m_npcDataFlg { false };
};
