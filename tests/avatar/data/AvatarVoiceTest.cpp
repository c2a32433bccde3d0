/*
 * Checks how the voice list files records by sex and id, picks some of them by id, and merges a
 * later list into the one it holds. Each test fills the singleton through setList with maps built
 * by voice() and reads it back through getList and getVoiceFileId. TearDown drops the singleton,
 * so each test starts from an empty list.
 */
#include "avatar/data/AvatarVoice.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

VariantMap voice(int id, int fileId, const char* name, int sex)
{
    return { { "voice_id", id }, { "voice_file_id", fileId }, { "name", name }, { "sex_id", sex } };
}

class AvatarVoiceTest : public testing::Test {
protected:
    void TearDown() override
    {
        AvatarVoiceList::delInstance();
        // Cleared after the list is dropped, so autoreleased objects do not stay alive into the
        // next test.
        engine::AutoreleasePool::getInstance()->clear();
    }
    static AvatarVoiceList* list() { return AvatarVoiceList::getInstance(); }
};

// Reads the id from each record and not from the map key, in the map's own iteration order.
std::vector<std::uint32_t> idsOf(const AvatarVoiceList::Voices& voices)
{
    std::vector<std::uint32_t> ids;
    for (const auto& [id, record] : voices)
        ids.push_back(record->getVoiceId());
    return ids;
}

} // namespace

TEST_F(AvatarVoiceTest, AnEmptyListAnswersBothSexesEmptyAndNoFile)
{
    EXPECT_FALSE(list()->isExistsList());
    // Both sex keys must be present even with nothing to pick; the size check comes first because
    // at() throws on a missing key.
    const AvatarVoiceList::BySex picked = list()->getList({ 1, 2, 3 });
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_TRUE(picked.at(1).empty());
    EXPECT_TRUE(picked.at(2).empty());
    EXPECT_EQ(list()->getVoiceFileId(1), 0u);
}

TEST_F(AvatarVoiceTest, FilesVoicesBySexAndReplacesOnlyThoseNamedAgain)
{
    // Id 7 appears twice, with file 107 for sex 1 and 207 for sex 2. Entry "e" is no map and is
    // passed over, and "f" has neither name nor sex.
    list()->setList(VariantMap { { "a", voice(1, 101, "Aoi", 1) }, { "b", voice(2, 102, "Ren", 2) },
        { "c", voice(7, 107, "Both1", 1) }, { "d", voice(7, 207, "Both2", 2) }, { "e", "broken" },
        { "f", VariantMap { { "voice_id", 9 }, { "voice_file_id", 109 } } } });
    ASSERT_TRUE(list()->isExistsList());

    // An id under both sexes is in both results; the sex-1 record answers the file id.
    const AvatarVoiceList::BySex picked = list()->getList({ 7, 2, 9, 99 });
    EXPECT_EQ(idsOf(picked.at(1)), (std::vector<std::uint32_t> { 7 }));
    // The order is by id, not by request: 7 was asked for before 2. Id 9 has no sex and 99 is
    // unknown, so neither is picked.
    EXPECT_EQ(idsOf(picked.at(2)), (std::vector<std::uint32_t> { 2, 7 }));
    EXPECT_EQ(list()->getVoiceFileId(7), 107u);
    EXPECT_EQ(list()->getVoiceFileId(99), 0u);

    // A voice without a sex is filed under 0: the whole list shows it, the pick does not.
    const AvatarVoiceList::BySex all = list()->getList();
    ASSERT_EQ(all.count(0), 1u);
    EXPECT_EQ(all.at(0).at(9)->getVoiceName(), "");
    EXPECT_EQ(list()->getVoiceFileId(9), 109u);

    // A second setList merges: voice 1 changes from file 101 to 301, while voice 2, not named
    // again, keeps 102.
    list()->setList(VariantMap { { "x", voice(1, 301, "Aoi2", 1) } });
    EXPECT_EQ(list()->getVoiceFileId(1), 301u);
    EXPECT_EQ(list()->getList().at(1).at(1)->getVoiceName(), "Aoi2");
    EXPECT_EQ(list()->getVoiceFileId(2), 102u);
}
