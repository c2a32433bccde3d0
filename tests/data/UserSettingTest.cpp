// The player's options: volumes kept in the user defaults, notification
// options mirrored from the server's settings map, and the update checks.

#include "data/UserSetting.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the volumes and notification options held by UserSettingModel, and UserSetting, the
// singleton that holds one such model. Volumes are read from UserDefault when a model is created
// and go back through writeVolumeData or saveSoundData. Server options arrive as one map, which is
// copied into the fields and also kept, so that the isUpdate checks can compare the fields with
// it. The two paths stay apart: server maps do not touch volumes, and volume changes do not show
// in the option checks.
const char* const kVolumeKeys[] = { "bgmVolume", "seVolume", "voiceVolume" };

class UserSettingTest : public testing::Test {
protected:
    void SetUp() override { clearVolumes(); }

    void TearDown() override
    {
        // The order matters. delInstance() saves the volumes and runs this callback, which may
        // refer to locals of a test that has ended, so it is removed first. The keys are cleared
        // after the instance is gone, or that last save could put them back.
        UserSetting::setOnApplyBgmVolume(nullptr);
        UserSetting::delInstance();
        clearVolumes();
        // Releases what the test left in the pool, so that it does not live on into the next test.
        engine::AutoreleasePool::getInstance()->clear();
    }

    static void clearVolumes()
    {
        for (const char* key : kVolumeKeys)
            engine::UserDefault::getInstance()->deleteValueForKey(key);
    }

    // The volumes are read during creation, so stored values have to be in UserDefault before this
    // is called.
    static engine::RefPtr<UserSettingModel> makeModel() { return UserSettingModel::create(); }

    static VariantMap fullSetting()
    {
        VariantMap setting;
        // 5 is binary 101: items 1 and 3 are on and item 2 is off.
        setting["guild_push_state"] = 5;
        setting["guild_chat_recieve_cycle"] = 2;
        // 9 is binary 1001: items 1 and 4 are on.
        setting["partner_push_state"] = 9;
        setting["partner_chat_recieve_cycle"] = 3;
        setting["game_push_recieve_start"] = 8;
        setting["game_push_recieve_end"] = 22;
        setting["game_push_flg"] = 1;
        setting["info_push_flg"] = 1;
        setting["clothes_view"] = 2;
        return setting;
    }
};

TEST_F(UserSettingTest, AFreshModelHasDefaultVolumesAndZeroNotifications)
{
    engine::RefPtr<UserSettingModel> model = makeModel();
    EXPECT_EQ(model->getBgmVolume(), 5);
    EXPECT_EQ(model->getSeVolume(), 5);
    EXPECT_EQ(model->getVoiceVolume(), 5);
    EXPECT_EQ(model->getGuildPushState(), 0u);
    EXPECT_EQ(model->getGuildChatRecieveCycle(), 0u);
    EXPECT_EQ(model->getPartnerPushState(), 0u);
    EXPECT_EQ(model->getPartnerChatRecieveCycle(), 0u);
    EXPECT_EQ(model->getGamePushRecieveStart(), 0);
    EXPECT_EQ(model->getGamePushRecieveEnd(), 0);
    EXPECT_EQ(model->getGamePushFlg(), 0);
    EXPECT_EQ(model->getInfoPushFlg(), 0);
    EXPECT_EQ(model->getClothesView(), 0);
    EXPECT_TRUE(model->getSavedSetting().empty());
}

TEST_F(UserSettingTest, StoredVolumesOutOfRangeReadAsTheDefault)
{
    struct Case {
        int stored;
        int read;
    };
    // Stored volumes from 0 to 10 are taken as they are; others become 5, not the nearest end of
    // the range. 256 has to be judged at full width, because cut to a byte it would be 0 and pass
    // as a valid volume.
    const Case cases[] = { { 0, 0 }, { 10, 10 }, { 7, 7 }, { 11, 5 }, { 99, 5 }, { -1, 5 }, { 256, 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::UserDefault::getInstance()->setIntegerForKey("seVolume", c.stored);
        engine::RefPtr<UserSettingModel> model = makeModel();
        EXPECT_EQ(model->getSeVolume(), c.read);
        // Each volume is judged by itself: a bad seVolume does not touch bgmVolume, which has no
        // stored value and reads as 5.
        EXPECT_EQ(model->getBgmVolume(), 5);
    }
}

TEST_F(UserSettingTest, VolumeSettersClampToTen)
{
    engine::RefPtr<UserSettingModel> model = makeModel();
    const std::uint8_t inputs[] = { 0, 10, 11, 99, 255 };
    // A setter lowers what is too high to 10, unlike the reading of a stored volume, where 11
    // becomes 5.
    const std::uint8_t kept[] = { 0, 10, 10, 10, 10 };
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        // The conversion to int makes the trace show a number; a std::uint8_t would be printed as
        // a character.
        SCOPED_TRACE(int { inputs[i] });
        model->setBgmVolume(inputs[i]);
        model->setSeVolume(inputs[i]);
        model->setVoiceVolume(inputs[i]);
        EXPECT_EQ(model->getBgmVolume(), kept[i]);
        EXPECT_EQ(model->getSeVolume(), kept[i]);
        EXPECT_EQ(model->getVoiceVolume(), kept[i]);
    }
}

TEST_F(UserSettingTest, WriteVolumeDataWritesOnlyChangesAndPersists)
{
    engine::RefPtr<UserSettingModel> model = makeModel();
    EXPECT_FALSE(model->isUpdateSound());
    // A fresh model matches what the preferences give, so the call writes nothing, and the default
    // of 5 is not stored either.
    model->writeVolumeData();
    for (const char* key : kVolumeKeys)
        EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(key)) << key;

    model->setVoiceVolume(99);
    EXPECT_TRUE(model->isUpdateSound());
    model->writeVolumeData();
    EXPECT_FALSE(model->isUpdateSound());

    // Dropping the instance makes the next reads come from the file, which shows that the volumes
    // were saved and not just held in memory.
    engine::UserDefault::delInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("voiceVolume", -1), 10);
    // bgmVolume was not changed, yet it is stored with its 5: one changed volume is enough for it
    // to be written too. A missing key would give the -1 passed here.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("bgmVolume", -1), 5);
    engine::RefPtr<UserSettingModel> reread = makeModel();
    EXPECT_EQ(reread->getVoiceVolume(), 10);
}

TEST_F(UserSettingTest, SetDataWithSettingMirrorsTheNineFieldsAndKeepsTheMap)
{
    engine::RefPtr<UserSettingModel> model = makeModel();
    VariantMap setting = fullSetting();
    setting["unrelated"] = "kept";
    model->setDataWithSetting(setting);
    EXPECT_EQ(model->getGuildPushState(), 5u);
    EXPECT_EQ(model->getGuildChatRecieveCycle(), 2u);
    EXPECT_EQ(model->getPartnerPushState(), 9u);
    EXPECT_EQ(model->getPartnerChatRecieveCycle(), 3u);
    EXPECT_EQ(model->getGamePushRecieveStart(), 8);
    EXPECT_EQ(model->getGamePushRecieveEnd(), 22);
    EXPECT_EQ(model->getGamePushFlg(), 1);
    EXPECT_EQ(model->getInfoPushFlg(), 1);
    EXPECT_EQ(model->getClothesView(), 2);
    EXPECT_EQ(model->getSavedSetting().size(), setting.size());
    // Keys the model has no field for stay in the saved map, so a caller can still read them from
    // there.
    EXPECT_EQ(model->getSavedSetting().at("unrelated").getString(), "kept");
    EXPECT_EQ(model->getBgmVolume(), 5);

    // A later map replaces everything: missing keys give 0.
    model->setDataWithSetting(VariantMap {});
    EXPECT_EQ(model->getGuildPushState(), 0u);
    EXPECT_EQ(model->getClothesView(), 0);
    EXPECT_TRUE(model->getSavedSetting().empty());
}

TEST_F(UserSettingTest, BadServerValuesGiveDefinedFields)
{
    struct Case {
        const char* name;
        Variant value;
        std::uint8_t byteField;
        std::uint32_t wordField;
    };
    // Each value goes into byte fields and into 32-bit fields. A byte field takes 0 to 255 and
    // gives 0 for the rest, so -1 is 0 and not the 255 of a plain cast. A 32-bit field keeps the
    // bits, so -1 becomes 0xFFFFFFFF. Text is read as a number where it is one, containers give 0,
    // and 7.9 loses its fraction.
    const std::vector<Case> cases = {
        { "text number", Variant("12"), 12, 12u },
        { "text", Variant("abc"), 0, 0u },
        { "map", Variant(VariantMap {}), 0, 0u },
        { "vector", Variant(VariantVector { Variant(3) }), 0, 0u },
        { "byte max", Variant(255), 255, 255u },
        { "above a byte", Variant(256), 0, 256u },
        { "minus one", Variant(-1), 0, 0xFFFFFFFFu },
        { "bit 31", Variant(4294967295.0), 0, 0xFFFFFFFFu },
        { "double", Variant(7.9), 7, 7u },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<UserSettingModel> model = makeModel();
        // 3 differs from the default of 5, so a server map that reset the volumes would be noticed
        // below.
        model->setBgmVolume(3);
        VariantMap setting;
        setting["clothes_view"] = c.value;
        setting["game_push_recieve_end"] = c.value;
        setting["guild_push_state"] = c.value;
        setting["partner_chat_recieve_cycle"] = c.value;
        model->setDataWithSetting(setting);
        EXPECT_EQ(model->getClothesView(), c.byteField);
        EXPECT_EQ(model->getGamePushRecieveEnd(), c.byteField);
        EXPECT_EQ(model->getGuildPushState(), c.wordField);
        EXPECT_EQ(model->getPartnerChatRecieveCycle(), c.wordField);
        EXPECT_EQ(model->getGamePushFlg(), 0);
        // Server values never reach the volumes.
        EXPECT_EQ(model->getBgmVolume(), 3);
        EXPECT_EQ(model->getSeVolume(), 5);
    }
}

TEST_F(UserSettingTest, VolumeKeysInTheServerMapAreIgnored)
{
    VariantMap setting;
    setting["bgmVolume"] = 99;
    setting["seVolume"] = -1;
    UserSetting::getInstance()->saveSettingData(setting);
    // This writes only when a volume has changed, so the missing keys afterwards show that 99 and
    // -1 from the map did not reach the model.
    UserSetting::getInstance()->saveSoundData();
    for (const char* key : kVolumeKeys)
        EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(key)) << key;
    EXPECT_EQ(UserSetting::getInstance()->getSetting()->getBgmVolume(), 5);
}

TEST_F(UserSettingTest, PushItemsAddressBitsFromOne)
{
    engine::RefPtr<UserSettingModel> model = makeModel();
    using Setter = void (UserSettingModel::*)(int, bool);
    using Getter = bool (UserSettingModel::*)(int) const;
    using State = std::uint32_t (UserSettingModel::*)() const;
    // Member function pointers let the same steps run on the guild and the partner state. The
    // brackets in (m.*k.set)(3, true) are needed because a call binds more tightly than .* does.
    struct Kind {
        const char* name;
        Setter set;
        Getter get;
        State state;
    };
    const Kind kinds[] = {
        { "guild", &UserSettingModel::setGuildPushStateItem, &UserSettingModel::getGuildPushStateItem,
            &UserSettingModel::getGuildPushState },
        { "partner", &UserSettingModel::setPartnerPushStateItem, &UserSettingModel::getPartnerPushStateItem,
            &UserSettingModel::getPartnerPushState },
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        UserSettingModel& m = *model;
        (m.*k.set)(3, true);
        // Item n is bit n - 1, so item 3 gives 1 << 2, which is 4.
        EXPECT_EQ((m.*k.state)(), 4u);
        EXPECT_TRUE((m.*k.get)(3));
        EXPECT_FALSE((m.*k.get)(2));
        (m.*k.set)(3, false);
        EXPECT_EQ((m.*k.state)(), 0u);
        (m.*k.set)(3, false);
        // Switching off an item that is already off changes nothing; flipping the bit would have
        // turned it on again.
        EXPECT_EQ((m.*k.state)(), 0u);

        (m.*k.set)(32, true);
        // Item 32 is the highest bit of the state, 1 << 31, and the last item that has one.
        EXPECT_EQ((m.*k.state)(), 0x80000000u);
        (m.*k.set)(1, true);
        EXPECT_EQ((m.*k.state)(), 0x80000001u);
        // Items 0, 33 and negative ones address no bit.
        for (int item : { 0, 33, -1, 1000 }) {
            (m.*k.set)(item, true);
            (m.*k.set)(item, false);
            // Item 0 would need a shift by -1 and item 33 a shift by 32, both undefined in C++ for
            // a 32-bit value, so such items have to be turned away before the shift.
            EXPECT_FALSE((m.*k.get)(item)) << item;
        }
        EXPECT_EQ((m.*k.state)(), 0x80000001u);
    }
    // With each of the 32 bits set, a getter that wrapped the item number round to a valid bit
    // would answer true for 0 and 33.
    model->setGuildPushState(0xFFFFFFFFu);
    EXPECT_FALSE(model->getGuildPushStateItem(0));
    EXPECT_FALSE(model->getGuildPushStateItem(33));
}

TEST_F(UserSettingTest, EachCheckSeesOnlyItsOwnFields)
{
    using Change = void (*)(UserSettingModel&);
    struct Case {
        const char* name;
        Change change;
        bool setting;
        bool guild;
        bool partner;
    };
    // Each change differs from fullSetting(): the start goes from 8 to 9, guild item 2 turns 5
    // into 7, and partner item 1 turns 9 into 8. The volume case sets none of the three answers,
    // since volumes have their own check, isUpdateSound.
    const Case cases[] = {
        { "nothing", [](UserSettingModel&) { }, false, false, false },
        { "game push", [](UserSettingModel& m) { m.setGamePushFlg(0); }, true, false, false },
        { "info push", [](UserSettingModel& m) { m.setInfoPushFlg(0); }, true, false, false },
        { "clothes", [](UserSettingModel& m) { m.setClothesView(1); }, true, false, false },
        { "start", [](UserSettingModel& m) { m.setGamePushRecieveStart(9); }, true, false, false },
        { "end", [](UserSettingModel& m) { m.setGamePushRecieveEnd(23); }, true, false, false },
        { "guild cycle", [](UserSettingModel& m) { m.setGuildChatRecieveCycle(4); }, false, true, false },
        { "guild item", [](UserSettingModel& m) { m.setGuildPushStateItem(2, true); }, false, true, false },
        { "partner cycle", [](UserSettingModel& m) { m.setPartnerChatRecieveCycle(1); }, false, false, true },
        { "partner item", [](UserSettingModel& m) { m.setPartnerPushStateItem(1, false); }, false, false, true },
        { "volume", [](UserSettingModel& m) { m.setBgmVolume(1); }, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps an earlier change from showing in a later answer.
        engine::RefPtr<UserSettingModel> model = makeModel();
        model->setDataWithSetting(fullSetting());
        c.change(*model);
        EXPECT_EQ(model->isUpdateSetting(), c.setting);
        EXPECT_EQ(model->isUpdateGuildSetting(), c.guild);
        EXPECT_EQ(model->isUpdatePartnerSetting(), c.partner);
    }
}

TEST_F(UserSettingTest, AServerAnswerClearsTheChecksAndBeforeOneAnyNonZeroCounts)
{
    UserSettingModel* model = UserSetting::getInstance()->getSetting();
    EXPECT_FALSE(model->isUpdateSetting());
    // No server map has been saved yet, and a missing key counts as 0, so setting 1 already
    // differs from it.
    model->setInfoPushFlg(1);
    model->setGuildChatRecieveCycle(2);
    EXPECT_TRUE(model->isUpdateSetting());
    EXPECT_TRUE(model->isUpdateGuildSetting());
    EXPECT_FALSE(model->isUpdatePartnerSetting());

    VariantMap answer;
    answer["info_push_flg"] = 1;
    answer["guild_chat_recieve_cycle"] = 2;
    // The model is updated in place: the pointer taken at the start of the test still serves after
    // this call. The fields and the saved map now come from the same answer, so they agree again.
    UserSetting::getInstance()->saveSettingData(answer);
    EXPECT_FALSE(model->isUpdateSetting());
    EXPECT_FALSE(model->isUpdateGuildSetting());
    EXPECT_EQ(model->getInfoPushFlg(), 1);
}

TEST_F(UserSettingTest, SaveSoundDataWritesThenReappliesTheBgmVolume)
{
    std::vector<int> applied;
    UserSetting::setOnApplyBgmVolume([&] {
        // Reading the preference instead of the model proves the order: 8 means that the write
        // came before the callback, while -1 would mean that the callback ran first.
        applied.push_back(engine::UserDefault::getInstance()->getIntegerForKey("bgmVolume", -1));
    });
    UserSetting::getInstance()->getSetting()->setBgmVolume(8);
    UserSetting::getInstance()->saveSoundData();
    EXPECT_EQ(applied, (std::vector<int> { 8 }));
    // Unchanged volumes: nothing written, the volume is still re-applied.
    UserSetting::getInstance()->saveSoundData();
    EXPECT_EQ(applied, (std::vector<int> { 8, 8 }));
}

TEST_F(UserSettingTest, DelInstanceSavesTheVolumesAndALaterInstanceReadsThem)
{
    int applied = 0;
    UserSetting::setOnApplyBgmVolume([&] { ++applied; });
    UserSetting::getInstance()->getSetting()->setSeVolume(2);
    // Deleting the instance saves as saveSoundData does, so a volume changed without an explicit
    // save is not lost, and the callback runs once more.
    UserSetting::delInstance();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("seVolume", -1), 2);
    EXPECT_EQ(UserSetting::getInstance()->getSetting()->getSeVolume(), 2);

    // After finished() nothing is held; later calls do nothing.
    UserSetting::getInstance()->finished();
    // getInstance() still returns an object here, but its model is gone, so code that runs after
    // finished() has to allow for a null getSetting().
    EXPECT_EQ(UserSetting::getInstance()->getSetting(), nullptr);
    UserSetting::getInstance()->saveSoundData();
    UserSetting::getInstance()->saveSettingData(fullSetting());
    UserSetting::getInstance()->finished();
    // The second run belongs to the first finished(), which saves before it lets the model go. The
    // calls after it find no model and leave the count alone.
    EXPECT_EQ(applied, 2);
}

} // namespace
