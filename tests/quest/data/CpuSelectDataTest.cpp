/*
 * Checks how stored companions and NPCs become the candidates of each specialty, and how they are
 * ordered, filtered and drawn at random. The fixture first stores three sources: ordinary
 * companions, guild companions and NPCs. A test then creates the data for a quest kind, which
 * picks one source, and resets, narrows or extends the result. Candidates are children of the data
 * object, so the tests compare the child count with the candidates to see that dropped ones are
 * released; a pointer from a returned list is not to be used after such a change.
 */
#include "QuestDataTestEnv.h"

#include "quest/data/CpuSelectData.h"

#include "avatar/data/AvatarAppear.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace quest_test;

namespace {

// emplace leaves existing keys alone, so a value given in extra wins over these three. The own id
// is offset by 1000 to keep it distinct from the avatar id: avatar 11 has own id 1011.
VariantMap companion(std::uint32_t avatarId, const std::string& name, VariantMap extra = {})
{
    extra.emplace("own_id", avatarId + 1000);
    extra.emplace("avatar_id", avatarId);
    extra.emplace("name", name);
    return extra;
}

// Carries no avatar or own id, so the tests tell NPCs apart by npc_id alone.
VariantMap npc(std::uint32_t npcId, int kind)
{
    return VariantMap { { "npc_id", npcId }, { "quest_kind", kind }, { "npc_flg", 1 }, { "name", "npc" } };
}

std::vector<std::string> names(const CpuSelectData::Candidates& list)
{
    std::vector<std::string> out;
    for (const CpuSelectDataBase* candidate : list)
        out.push_back(candidate ? candidate->getName() : "<none>");
    return out;
}

// Unlike names(), this reads each entry unchecked, so the list must hold no null.
std::vector<std::uint32_t> npcIds(const CpuSelectData::Candidates& list)
{
    std::vector<std::uint32_t> out;
    for (const CpuSelectDataBase* candidate : list)
        out.push_back(candidate->getNpcId());
    return out;
}

class CpuSelectDataTest : public QuestDataTestEnv {
protected:
    void SetUp() override
    {
        QuestDataTestEnv::SetUp();
        // Eleven positions: "10" comes before "2" in the map's own order.
        VariantMap rearguard;
        // Position n gets avatar id 200 + n and name "r" + n, so position 5 is avatar 205 named
        // "r5". The exclusion tests rely on these ids.
        for (int position = 10; position >= 0; --position)
            rearguard.emplace(std::to_string(position), companion(200 + position, "r" + std::to_string(position)));
        ASSERT_TRUE(CpuSelectData::writeCpuData(VariantMap {
            { std::to_string(kVanguard),
                VariantMap { { "1", companion(11, "b") }, { "0", companion(10, "a") }, { "2", companion(12, "c") } } },
            { std::to_string(kRearguard), rearguard },
            { std::to_string(kHeal), VariantMap { { "0", companion(11, "b-heal") } } },
        }));
        ASSERT_TRUE(CpuSelectData::writeCpuGuildData(
            VariantMap { { std::to_string(kVanguard), VariantMap { { "0", companion(50, "guild") } } } }));
        // NPC 7 stands in two specialties; NPC 12 belongs to guild quests.
        ASSERT_TRUE(CpuSelectData::writeNpcData(VariantMap {
            { std::to_string(kVanguard),
                VariantMap { { "x", npc(7, kNpc) }, { "y", npc(3, kNpc) }, { "z", npc(12, kGuild) } } },
            { std::to_string(kHeal), VariantMap { { "a", npc(9, kNpc) }, { "b", npc(7, kNpc) } } },
        }));
    }
};

TEST_F(CpuSelectDataTest, TheQuestKindChoosesTheStoredCandidates)
{
    engine::RefPtr<CpuSelectData> data(CpuSelectData::create(kMain, {}));
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->getNpcDataFlg()) << "no NPC ids: the ordinary companions";
    EXPECT_EQ(names(data->getCpuSelectData(kVanguard)), (std::vector<std::string> { "a", "b", "c" }));
    std::vector<std::string> rearguard;
    for (int position = 0; position <= 10; ++position)
        rearguard.push_back("r" + std::to_string(position));
    EXPECT_EQ(names(data->getCpuSelectData(kRearguard)), rearguard) << "positions are numbers";
    // Three vanguards, eleven rearguards and one healer.
    EXPECT_EQ(data->getCpuCnt(), 15);
    EXPECT_EQ(data->getChildrenCount(), 15u);
    EXPECT_EQ(data->getCpuSelectData(kVanguard, 2)->getName(), "c");
    // Valid indexes are 0 to 2 here; one past the end gives null, as does an unknown specialty on
    // the next line.
    EXPECT_EQ(data->getCpuSelectData(kVanguard, 3), nullptr);
    EXPECT_EQ(data->getCpuSelectData(99, 0), nullptr);

    data->resetData(kGuild, { 3 });
    EXPECT_FALSE(data->getNpcDataFlg()) << "guild quests never take the NPC list";
    EXPECT_EQ(names(data->getCpuSelectData(kVanguard)), (std::vector<std::string> { "guild" }));
    EXPECT_EQ(data->getChildrenCount(), 1u) << "the previous candidates are released";

    // With this kind the ids 3 and 7 only switch to the NPC list. They do not filter it, which is
    // why NPC 12 is still there until the next call.
    data->resetData(36, { 3, 7 });
    EXPECT_TRUE(data->getNpcDataFlg());
    EXPECT_EQ(npcIds(data->getCpuSelectData(kVanguard)), (std::vector<std::uint32_t> { 3, 7, 12 }))
        << "every stored NPC, by NPC id";
    // Keeps only the listed ids, in all specialties: the vanguard loses 12 and the healers lose 9,
    // leaving 2 + 1 = 3 children.
    data->updateNotExclusionData({ 3, 7 });
    EXPECT_EQ(npcIds(data->getCpuSelectData(kVanguard)), (std::vector<std::uint32_t> { 3, 7 }));
    EXPECT_EQ(npcIds(data->getCpuSelectData(kHeal)), (std::vector<std::uint32_t> { 7 }));
    EXPECT_EQ(data->getChildrenCount(), 3u);
}

TEST_F(CpuSelectDataTest, ARoomMemberLosesItsCompanionInEverySpecialty)
{
    engine::RefPtr<CpuSelectData> data(CpuSelectData::create(kMain, {}));
    // Avatar 11 stands as vanguard and as healer, and 205 is one rearguard, so two ids remove
    // three candidates: 15 - 3 = 12.
    data->updateExclusionData({ 11, 205 });
    EXPECT_EQ(names(data->getCpuSelectData(kVanguard)), (std::vector<std::string> { "a", "c" }));
    EXPECT_TRUE(data->getCpuSelectData(kHeal).empty());
    EXPECT_EQ(data->getCpuSelectData(kRearguard).size(), 10u);
    EXPECT_EQ(data->getCpuSelectData(kRearguard)[5]->getName(), "r6") << "the rest keep their order";
    EXPECT_EQ(data->getCpuCnt(), 12);
    EXPECT_EQ(data->getChildrenCount(), 12u);
}

TEST_F(CpuSelectDataTest, RandomNpcsAreDistinctOfTheKindAndAppended)
{
    // Forty seeds give different draws, while a failing one can be repeated from the number in its
    // message.
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        engine::RefPtr<CpuSelectData> data(CpuSelectData::create(kMain, {}));
        // Clears all eleven rearguards. Three vanguards and one healer stay, the 4 in the child
        // count below.
        data->updateExclusionData({ 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210 });
        data->addRandomNpc(kNpc, 2);
        std::set<std::uint32_t> picked;
        for (std::uint8_t specialty : { kVanguard, kHeal }) {
            const CpuSelectData::Candidates list = data->getCpuSelectData(specialty);
            // The companions already present stay in front and the drawn NPCs follow, so skipping
            // this many entries leaves only the new ones.
            const std::size_t own = specialty == kVanguard ? 3 : 1;
            ASSERT_GE(list.size(), own);
            const CpuSelectData::Candidates added(list.begin() + static_cast<long>(own), list.end());
            for (const CpuSelectDataBase* candidate : added) {
                EXPECT_EQ(candidate->getQuestKind(), kNpc) << "seed " << seed;
                // NPC 7 is stored under both specialties. The set spans the two lists, so drawing
                // it once for each would fail here.
                EXPECT_TRUE(picked.insert(candidate->getNpcId()).second) << "NPC picked twice, seed " << seed;
            }
            const std::vector<std::uint32_t> ids = npcIds(added);
            EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "seed " << seed;
        }
        EXPECT_EQ(picked.size(), 2u) << "seed " << seed;
        EXPECT_EQ(data->getChildrenCount(), 4u + picked.size()) << "unpicked NPCs are not kept";
    }

    // Only three distinct NPCs of the kind: the attempts run out with what was found.
    srand48(5);
    engine::RefPtr<CpuSelectData> data(CpuSelectData::create(kGuild, {}));
    data->addRandomNpc(kNpc, 6);
    // One guild companion plus NPCs 3, 7 and 9. NPC 12 is of another kind and the second 7 is a
    // duplicate, so asking for six ends at three.
    EXPECT_EQ(data->getCpuCnt(), 1 + 3);
    data->addRandomNpc(kAdventure, 3);
    EXPECT_EQ(data->getCpuCnt(), 1 + 3) << "no NPC of that kind";
}

TEST_F(CpuSelectDataTest, HostileStoredMapsGiveFewerCandidatesNeverBrokenOnes)
{
    ASSERT_TRUE(CpuSelectData::writeCpuData(VariantMap {
        { "1", "not a map" },
        { "2",
            VariantMap { { "0", "not a record" }, { "5", companion(1, "gap") }, { "abc", companion(2, "first") },
                { "99999999999", companion(3, "huge") } } },
        { "3",
            VariantMap { { "0",
                VariantMap { { "avatar_id", "12x" }, { "rank", 70000 }, { "atk", -1 }, { "name", VariantMap {} },
                    { "appear_data", "text" } } } } },
        { "4", VariantMap { { "0", VariantMap { { "appear_data", VariantMap { { "hair_front", "5" } } } } } } },
    }));
    engine::RefPtr<CpuSelectData> data(CpuSelectData::create(kMain, {}));
    EXPECT_TRUE(data->getCpuSelectData(1).empty());
    // Out-of-range and gapped positions keep their order without empty slots.
    EXPECT_EQ(names(data->getCpuSelectData(2)), (std::vector<std::string> { "first", "gap", "huge" }));
    const CpuSelectDataBase* odd = data->getCpuSelectData(3, 0);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getAvatarId(), 12u);
    // The rank is cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(odd->getRank(), static_cast<std::uint16_t>(70000));
    EXPECT_EQ(odd->getName(), "");
    EXPECT_EQ(odd->getAvatarAppear(), nullptr);
    EXPECT_EQ(odd->getOwnId(), 0u);
    // Specialty 4 lies above the fixture's DEF_SPECIALTY_MAX of 3 and is still readable, so that
    // limit does not bound what is loaded.
    const CpuSelectDataBase* dressed = data->getCpuSelectData(4, 0);
    ASSERT_NE(dressed, nullptr);
    ASSERT_NE(dressed->getAvatarAppear(), nullptr);
    // The appearance hangs below its candidate in the object tree.
    EXPECT_EQ(dressed->getAvatarAppear()->getParent(), dressed);

    // Nothing stored at all.
    ASSERT_TRUE(FileAsync::getInstance()->dropFile(CpuSelectData::kCpuFile, true));
    // The object still holds candidates from the dropped file. A reset has to clear them even when
    // there is nothing to load in their place.
    data->resetData(kMain, {});
    EXPECT_EQ(data->getCpuCnt(), 0);
    EXPECT_EQ(data->getCpuSelectData(kVanguard, 0), nullptr);

    // A server without specialties leaves nothing to draw.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_MAX", 0 } });
    // Specialties are drawn from 1 to the maximum, so with 0 the range is empty and the call has
    // to return without drawing.
    data->addRandomNpc(kNpc, 2);
    EXPECT_EQ(data->getCpuCnt(), 0);
}

} // namespace
