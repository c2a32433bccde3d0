// The parts of the data services that the application's launch and background
// steps use.

#include "core/MyListener.h"
#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "data/UserSetting.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises Database, ResourceManager, UserData and UserSetting through their shared instances,
// without a server. Database is followed from switched off, through the announcement of an avatar,
// to switched off again on the same object. Because the instances and the stored volume keys
// outlive a test, TearDown removes what the tests leave behind.
class StartupServicesTest : public testing::Test {
protected:
    void TearDown() override
    {
        Database::delInstance();
        UserSetting::delInstance();
        // The first-start test relies on these keys being absent, so values stored by another test
        // must not stay.
        for (const char* key : { "bgmVolume", "seVolume", "voiceVolume" })
            engine::UserDefault::getInstance()->deleteValueForKey(key);
        // Releases the pending autoreleased objects while the Director still exists.
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
    }
};

TEST_F(StartupServicesTest, DatabaseWithAvatarZeroExistsSwitchedOff)
{
    EXPECT_EQ(Database::getInstance(), nullptr);
    // A null return does not mean that no instance exists: the object is made, but switched off,
    // and getInstance hands it out.
    EXPECT_EQ(Database::createInstance(0), nullptr);
    ASSERT_NE(Database::getInstance(), nullptr);
    EXPECT_FALSE(Database::getInstance()->isEnabled());
    EXPECT_EQ(Database::getInstance()->getFileName(), "");
}

TEST_F(StartupServicesTest, DatabaseWithAnAvatarAnnouncesItAndSwitchesOn)
{
    // Creates the switched-off object first, so that the listener has something to attach to
    // before the avatar is announced.
    Database::createInstance(0);
    Database* database = Database::getInstance();
    engine::RefPtr<MyListener> listener = MyListener::create(database);
    std::vector<std::string> heard;
    // The event name must match the posted one letter for letter, this spelling included.
    listener->setCallBack("chabgeDatabase", std::function<void(VariantMap)>([&](VariantMap payload) {
        // Reads the switch at the moment of delivery, which is how the order of announcement and
        // switching becomes visible.
        heard.push_back(std::to_string(payload["db_avatar_id"].getInt()) + (Database::getInstance()->isEnabled() ? " on" : " off"));
    }));

    // Choosing an avatar reuses the object, so pointers and listeners held from before stay good.
    EXPECT_EQ(Database::createInstance(1234), database);
    EXPECT_EQ(database->getFileName(), "sysFiles/DB_1234.db");
    EXPECT_TRUE(database->isEnabled());
    // Posted before the switch goes on.
    EXPECT_EQ(heard, (std::vector<std::string> { "1234 off" }));

    EXPECT_EQ(Database::createInstance(0), nullptr);
    EXPECT_EQ(Database::getInstance(), database);
    EXPECT_FALSE(database->isEnabled());
    // Switching off is not announced.
    EXPECT_EQ(heard.size(), 1u);
    // heard is declared after listener and would be destroyed first; letting go here drops this
    // reference to the callback while heard is still alive.
    listener = nullptr;
}

TEST_F(StartupServicesTest, TheZipExceptionListHasEightDirectoriesInOrder)
{
    // The comparison covers order and case: img and Images, or sound and Sounds, are separate
    // entries.
    EXPECT_EQ(ResourceManager::getZipDirExceptionPath(),
        (std::vector<std::string> { "resources/Animations", "resources/Images", "resources/Layouts",
            "resources/Sounds", "resources/img", "resources/motion", "resources/sound", "resources/sysFiles" }));
}

TEST_F(StartupServicesTest, RoomInitiraizeForgetsTheLobby)
{
    UserData::getInstance()->setLobbyId(9);
    UserData::getInstance()->roomInitiraize();
    EXPECT_EQ(UserData::getInstance()->getLobbyId(), 0u);
}

TEST_F(StartupServicesTest, AFirstStartHasVolumesFive)
{
    UserSettingModel* model = UserSetting::getInstance()->getSetting();
    EXPECT_EQ(model->getBgmVolume(), 5);
    EXPECT_EQ(model->getSeVolume(), 5);
    EXPECT_EQ(model->getVoiceVolume(), 5);
}

TEST_F(StartupServicesTest, TheStoredVolumesAreRead)
{
    // A stored 0 must come back as 0 and not be taken for a missing key, which would give 5. Three
    // different values also expose keys that are mixed up.
    engine::UserDefault::getInstance()->setIntegerForKey("bgmVolume", 0);
    engine::UserDefault::getInstance()->setIntegerForKey("seVolume", 10);
    engine::UserDefault::getInstance()->setIntegerForKey("voiceVolume", 3);
    UserSettingModel* model = UserSetting::getInstance()->getSetting();
    EXPECT_EQ(model->getBgmVolume(), 0);
    EXPECT_EQ(model->getSeVolume(), 10);
    EXPECT_EQ(model->getVoiceVolume(), 3);
}

} // namespace
