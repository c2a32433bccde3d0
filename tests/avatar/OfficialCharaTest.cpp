/*
 * Stores small character lists through OfficialChara and checks the lookup by id, the voice paths
 * built on it, and playback. A voice path starts from a character id, takes the voice id of its
 * record and puts it behind a directory prefix from DefinePathUtil, under the writable directory.
 * A path that would leave that directory becomes an empty string and plays nothing. The database
 * table and the prefixes have to be in place before a list is written or a path asked for, which
 * the fixture sees to.
 */
#include "avatar/OfficialCharaVoice.h"
#include "avatar/data/OfficialChara.h"

#include "data/AvatarTestEnv.h"
#include "data/DefinePath.h"
#include "support/OggFixture.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "engine/FileUtils.h"
#include "support/AudioHold.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class OfficialCharaTest : public avatar_test::AvatarTestEnv {
protected:
    // As a member it is made before SetUp and destroyed after TearDown, so it outlasts the audio
    // engine taken down there.
    support::AudioHold m_audioHold;
    void SetUp() override
    {
        // The base environment comes up first. A failed ASSERT here ends the set-up, and
        // googletest then doesn't run the test body, so no test meets a null database.
        AvatarTestEnv::SetUp();
        database = Database::createInstance(3);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(createSimpleTable(database));
        setPaths("Sound/Voice/Other/", "Sound/Voice/Adv/");
    }
    void TearDown() override
    {
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        DefinePathUtil::delInstance();
        AvatarTestEnv::TearDown();
    }
    // Sets the prefixes of both voice directories. A test may call it again midway to try other
    // prefixes, as the path test does.
    static void setPaths(const std::string& other, const std::string& adv)
    {
        DefinePathUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_PATH_REFERENCE_SOUND_OTHER_VOICE", other }, { "DEF_PATH_REFERENCE_SOUND_ADV_VOICE", adv } });
    }
    // The three ids are Variants so that a test can send them as numbers or as text, 3 or "257".
    // The two other names are derived from the first: "Lina" gives "Lina-read" and "Lina-call".
    static VariantMap chara(Variant id, Variant img, Variant voice, const char* name)
    {
        return VariantMap { { "chara_id", id }, { "img_id", img }, { "voice_id", voice }, { "name", name },
            { "read_name", std::string(name) + "-read" }, { "call_name", std::string(name) + "-call" } };
    }
    static std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

    Database* database { nullptr };
};

TEST_F(OfficialCharaTest, TheStoredListIsLookedUpByTheEightBitId)
{
    EXPECT_TRUE(OfficialChara::readOfficialCharaData().empty());
    const VariantMap list { { "a", chara(3, 30, 12, "Lina") }, { "b", chara("257", "40", "13", "Oren") },
        // Broken entries name nobody and stop nothing.
        { "c", Variant("not a map") }, { "d", VariantMap { { "img_id", 9 } } } };
    ASSERT_TRUE(OfficialChara::writeOfficialCharaData(list));
    // The list comes back whole, broken entries included: they are passed over at lookup, not at
    // writing.
    EXPECT_EQ(OfficialChara::readOfficialCharaData(), list);

    const OffcialCharaData lina = OfficialChara::getOfficialCharaData(3);
    EXPECT_EQ(lina.charaId, 3);
    EXPECT_EQ(lina.imgId, 30);
    EXPECT_EQ(lina.voiceId, 12);
    EXPECT_EQ(lina.name, "Lina");
    EXPECT_EQ(lina.readName, "Lina-read");
    EXPECT_EQ(lina.callName, "Lina-call");
    // 257 cut to 8 bits is 1; the entry without "chara_id" is character 0.
    EXPECT_EQ(OfficialChara::getOfficialCharaData(1).name, "Oren");
    EXPECT_EQ(OfficialChara::getOfficialCharaData(1).voiceId, 13);
    EXPECT_EQ(OfficialChara::getOfficialCharaData(0).imgId, 9);

    // An id nobody has gives a zeroed record, not an error, and its charaId is 0 and not the 77
    // asked for.
    const OffcialCharaData nobody = OfficialChara::getOfficialCharaData(77);
    EXPECT_EQ(nobody.charaId, 0);
    EXPECT_EQ(nobody.imgId, 0);
    EXPECT_EQ(nobody.voiceId, 0);
    EXPECT_TRUE(nobody.name.empty() && nobody.readName.empty() && nobody.callName.empty());
}

TEST_F(OfficialCharaTest, VoicePathsStayInsideTheWritableDirectory)
{
    ASSERT_TRUE(OfficialChara::writeOfficialCharaData(VariantMap { { "a", chara(3, 30, 12, "Lina") } }));
    // The voice id names both the directory and the start of the file: character 3 has voice 12,
    // so "_01.ogg" becomes 12/12_01.ogg. The image id 30 plays no part.
    EXPECT_EQ(OfficialCharaVoice::getCharaVoicePath(3, "_01.ogg"), writable() + "Sound/Voice/Other/12/12_01.ogg");
    EXPECT_EQ(OfficialCharaVoice::getCharaAdvVoicePath(3, "_01.ogg"), writable() + "Sound/Voice/Adv/12/12_01.ogg");
    // An unknown character speaks from directory 0.
    EXPECT_EQ(OfficialCharaVoice::getCharaVoicePath(9, "_01.ogg"), writable() + "Sound/Voice/Other/0/0_01.ogg");

    // Names from scripts and prefixes from the server that would leave it.
    for (const char* name : { "/../../x.ogg", "/..", "_01\\..\\x.ogg", "/" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(OfficialCharaVoice::getCharaVoicePath(3, name), "");
        EXPECT_EQ(OfficialCharaVoice::playCharaVoice(3, name), 0u);
    }
    // An absolute prefix, one that climbs at once, and one that goes down a step and up two. Both
    // path functions are asked, since they read different defines.
    for (const char* prefix : { "/etc/", "../", "Sound/../../" }) {
        SCOPED_TRACE(prefix);
        setPaths(prefix, prefix);
        EXPECT_EQ(OfficialCharaVoice::getCharaVoicePath(3, "_01.ogg"), "");
        EXPECT_EQ(OfficialCharaVoice::getCharaAdvVoicePath(3, "_01.ogg"), "");
    }
}

TEST_F(OfficialCharaTest, AVoicePlaysFromItsCharactersDirectory)
{
    ASSERT_TRUE(OfficialChara::writeOfficialCharaData(VariantMap { { "a", chara(3, 30, 12, "Lina") } }));
    for (const char* dir : { "Sound/Voice/Other/12", "Sound/Voice/Adv/12" }) {
        std::filesystem::create_directories(writable() + dir);
        oggfixture::makeOgg(writable() + dir, "12_hello", 0.2, 0.5);
    }
    // Forgets file lookups made before the files existed, so that playback finds the new ones.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_NE(OfficialCharaVoice::playCharaVoice(3, "_hello.ogg"), 0u);
    // The manager is asked with the full path, the same text the path function builds.
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingVoice(OfficialCharaVoice::getCharaVoicePath(3, "_hello.ogg")));
    EXPECT_NE(OfficialCharaVoice::playAdvCharaVoice(3, "_hello.ogg"), 0u);
    EXPECT_EQ(OfficialCharaVoice::playCharaVoice(3, "_missing.ogg"), 0u);
}

} // namespace
