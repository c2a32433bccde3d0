// The path record DefinePath.

#include "data/DefinePath.h"
#include "data/DefineFieldReader.h"

#include "data/DefineFieldSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the path record and its text fields: the field list goes through the shared round-trip
// helper, and a hand-written map shows what numbers, other kinds and missing keys turn into. The
// holder is static, so each test starts and ends by deleting it.
class DefinePathTest : public testing::Test {
protected:
    void SetUp() override
    {
        DefinePathUtil::delInstance();
        DefineFieldReader::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it is removed before the fixture is
        // destroyed.
        DefineFieldReader::setLogSink(nullptr);
        DefinePathUtil::delInstance();
    }

    std::vector<std::string> m_log;
};

TEST_F(DefinePathTest, EveryKeyRoundTripsThroughItsField)
{
    std::vector<support::DefineField<DefinePath>> fields;
#define VELMORA_DEFINE_FIELD(type, read, key) VELMORA_DEFINE_FIELD_SAMPLES_ENTRY(DefinePath, type, read, key)
#include "data/define/DefinePathFields.inc"
#undef VELMORA_DEFINE_FIELD
    ASSERT_EQ(fields.size(), 16u);
    EXPECT_EQ(fields.front().key, "DEF_PATH_REFERENCE_LOBBY_BG");
    EXPECT_EQ(fields.back().key, "DEF_PATH_DOWNLOAD_AVATAR_SKIN");
    support::expectDefineRoundTrip<DefinePathUtil>(fields);
}

TEST_F(DefinePathTest, TextsFromNumbersAndNothingFromOtherKinds)
{
    DefinePathUtil::makeInstance();
    DefinePathUtil::getInstance()->setDefineContents(VariantMap {
        { "DEF_PATH_REFERENCE_LOBBY_BG", "Images/Lobby/" },
        { "DEF_PATH_REFERENCE_BATTLE_BG", 7 },
        { "DEF_PATH_REFERENCE_ADV_BG", VariantMap {} },
    });
    const DefinePath paths = DefinePathUtil::getDefine();
    EXPECT_EQ(paths.DEF_PATH_REFERENCE_LOBBY_BG, "Images/Lobby/");
    EXPECT_EQ(paths.DEF_PATH_REFERENCE_BATTLE_BG, "7");
    EXPECT_EQ(paths.DEF_PATH_REFERENCE_ADV_BG, "");
    // This key is not in the map, and reads as the empty text just like the map value above.
    EXPECT_EQ(paths.DEF_PATH_DOWNLOAD_AVATAR_SKIN, "");

    // The copy owns its texts.
    DefinePath copy = paths;
    // The holder goes first, so the check below can pass only if the texts do not live in the
    // holder.
    DefinePathUtil::delInstance();
    EXPECT_EQ(copy.DEF_PATH_REFERENCE_LOBBY_BG, "Images/Lobby/");
    EXPECT_EQ(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_LOBBY_BG, "");
}

} // namespace
