/*
 * Checks the stored avatar: what is written, what readers get back, and what is computed from it.
 * AvatarData keeps the avatar map in a file of ValueMapStore, holds the password apart in memory,
 * and posts an event on a write; UserAvatar builds one shared model from that map. The later tests
 * change the file, the password or the writable directory behind the kept copies and expect the
 * next read to follow. File writes finish on another thread, so a test that depends on what is on
 * disk waits for the writer first.
 */
#include "AvatarTestEnv.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "avatar/data/AvatarData.h"
#include "core/AnswerFieldRegistry.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "data/ValueMapStore.h"
#include "settings/Settings.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Node.h"
#include "engine/RecordFileWriter.h"
#include "engine/RefPtr.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <span>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace avatar_test;

namespace {

// The password is kept in memory and not in the test's directory, so clearing the files would not
// remove it. It is cleared here, or a later test could read the one left by an earlier test.
class AvatarDataTest : public AvatarTestEnv {
protected:
    void TearDown() override
    {
        AvatarData::clearPass();
        AvatarTestEnv::TearDown();
    }

    // Reads the raw file, past AvatarData and its kept map, to show what really lies on disk.
    std::string storedText(const std::string& name) const
    {
        return support::readFile(writable() + "sysFiles/" + name);
    }
};

} // namespace

TEST_F(AvatarDataTest, UnwrittenMapsReadEmptyAndTheShownLookIsZeroed)
{
    EXPECT_TRUE(AvatarData::readAvatarData().empty());
    EXPECT_TRUE(AvatarData::readAppearance().empty());
    EXPECT_TRUE(AvatarData::readAppearanceFoppery().empty());
    EXPECT_TRUE(AvatarData::readAvatarSlot().empty());
    EXPECT_EQ(AvatarData::getAppearanceData(), AvatarAppearanceData());
}

TEST_F(AvatarDataTest, ShownWeaponComesFromTheOutfitUnlessBattleView)
{
    // An outfit weapon of 0 means none is chosen, and the equipped 7 shows. Once the outfit has 3,
    // that is shown instead, while the battle view stays with the equipped 7.
    ASSERT_TRUE(AvatarData::writeAppearance(VariantMap { { "weapon", 7 } }));
    ASSERT_TRUE(AvatarData::writeAppearanceFoppery(VariantMap { { "weapon", 0 } }));
    EXPECT_EQ(AvatarData::getAppearanceData().weapon, 7u);
    ASSERT_TRUE(AvatarData::writeAppearanceFoppery(VariantMap { { "weapon", 3 } }));
    EXPECT_EQ(AvatarData::getAppearanceData(12).weapon, 3u);
    EXPECT_EQ(AvatarData::getAppearanceDataBattleView().weapon, 7u);
}

TEST_F(AvatarDataTest, EmphasisBitsExceptTheNewAvatarMarker)
{
    EXPECT_TRUE(AvatarData::getEmphaisFlg(1u << 5, 5));
    EXPECT_FALSE(AvatarData::getEmphaisFlg(1u << 5, 4));
    EXPECT_TRUE(AvatarData::getEmphaisFlg(1u, 0));
    // Bit 31 is the last one a 32-bit mask has. Numbers from 32 on answer false even with all bits
    // set; shifting by that many would be undefined in C++.
    EXPECT_TRUE(AvatarData::getEmphaisFlg(1u << 31, 31));
    EXPECT_FALSE(AvatarData::getEmphaisFlg(0xFFFFFFFFu, 32));
    EXPECT_FALSE(AvatarData::getEmphaisFlg(0xFFFFFFFFu, 200));
    // The marker's own bit is set in this mask, and the answer is still false.
    EXPECT_FALSE(AvatarData::getEmphaisFlg(1u << kNewAvatar, kNewAvatar));
}

TEST_F(AvatarDataTest, BoostStockRecovery)
{
    // The expected value is what the call returns; storedAfter is the stock left in the model,
    // which changes only when recovery passes the maximum.
    struct Case {
        int stock;
        long elapsed;
        int expected;
        int storedAfter;
    };
    // One point comes back per full 600 s and the maximum is 3: 1250 s give 2, 600 s give 1 and
    // 599 s none. A stock already above the maximum, 5, is not cut down to it.
    const Case cases[] = {
        { 1, 1250, 3, 1 },   // 1 + 2 reaches the maximum exactly: only returned
        { 2, 1250, 3, 3 },   // 2 + 2 passes it: stored
        { 1, 599, 1, 1 },
        { 0, 600, 1, 0 },
        { 3, 100000, 3, 3 },
        { 5, 100000, 5, 5 },
        { 1, -4000, 1, 1 },  // a clock behind the recovery time regains nothing
    };
    for (const Case& c : cases) {
        // The call may write the stock back into the model, so each case starts with a new one.
        engine::RefPtr<UserAvatar> avatar(UserAvatar::create(VariantMap { { "boost_stock", c.stock } }));
        EXPECT_EQ(AvatarData::actAfterRecoveryNum(avatar.get(), c.elapsed), c.expected) << c.stock << "/" << c.elapsed;
        EXPECT_EQ(avatar->getBoostStock(), c.storedAfter) << c.stock << "/" << c.elapsed;
    }
    // Without an avatar there is no stock to recover, and the answer is 0.
    EXPECT_EQ(AvatarData::actAfterRecoveryNum(nullptr, 1000), 0);
}

TEST_F(AvatarDataTest, BoostRecoveryMeasuresFromTheServerClockAndSurvivesAMissingPeriod)
{
    // "2026-01-01 00:00:00" in Japan time.
    constexpr std::int32_t kRecovered = 1767193200;
    // 1250 s after the recovery date are two full periods of 600 s, so a stock of 1 becomes 3
    // below.
    ServerTime::getInstance()->setServerTime(kRecovered + 1250);
    engine::RefPtr<UserAvatar> avatar(UserAvatar::create(
        VariantMap { { "boost_stock", 1 }, { "boost_rcvr_date", "2026-01-01 00:00:00" } }));
    ASSERT_EQ(avatar->getBoostStockRecoverTime(), kRecovered);
    // An elapsed time of 0 makes the call work it out itself, from the server clock and the
    // model's recovery date.
    EXPECT_EQ(AvatarData::actAfterRecoveryNum(avatar.get(), 0), 3);

    // A define download without the period regains nothing instead of dividing by zero.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BOOST_STOCK_MAX", 3 } });
    // 5000 s would fill the stock with the period of the other cases; without a period it stays at
    // 1.
    EXPECT_EQ(AvatarData::actAfterRecoveryNum(avatar.get(), 5000), 1);
}

TEST_F(AvatarDataTest, WritingPostsOneUpdateWithAModelOfTheMap)
{
    std::vector<std::int32_t> moneySeen;
    int withoutModel = 0;
    // The model arrives as the event's raw user data, so the listener copies the money out during
    // the call and keeps no pointer.
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener(AvatarData::kUpdateEvent.name(), [&](engine::EventCustom* event) {
        auto* model = static_cast<UserAvatar*>(event->getUserData());
        if (model)
            moneySeen.push_back(static_cast<std::int32_t>(model->getMoney()));
        else
            ++withoutModel;
    });
    EXPECT_TRUE(AvatarData::writeAvatarData(VariantMap { { "money", 1200 }, { "avatar_id", 9 } }));
    EXPECT_TRUE(AvatarData::writeAvatarData(VariantMap { { "money", 1300 } }));
    // The listener refers to locals of this test and must be gone before they are.
    dispatcher->removeEventListener(listener);
    // One value per write and in the order of the writes: a doubled or missing event would change
    // the list.
    EXPECT_EQ(moneySeen, (std::vector<std::int32_t> { 1200, 1300 }));
    EXPECT_EQ(withoutModel, 0);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "money", 0), 1300);
}

TEST_F(AvatarDataTest, TheTransferPasswordNeverReachesStorage)
{
    const std::string secret = "Secret-9k2";
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "name", "Mio" }, { "pass", secret } }));
    const std::string onDisk = storedText(AvatarData::kAvatarDataFile);
    // Finding the name comes first: in an empty or wrong file the password would be missing too,
    // and the next check would prove nothing.
    ASSERT_NE(onDisk.find("Mio"), std::string::npos) << "the avatar data is a file of the store";
    EXPECT_EQ(onDisk.find(secret), std::string::npos);

    // Readers still see the map as the server sent it.
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "pass", ""), secret);
    engine::RefPtr<UserAvatar> now(UserAvatar::createWithNowAvatar());
    EXPECT_EQ(now->getPass(), secret);

    // A read-change-write keeps it; an answer without it drops it.
    VariantMap changed = AvatarData::readAvatarData();
    changed["name"] = "Mia";
    AvatarData::writeAvatarData(changed);
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getPass(), secret);
    AvatarData::writeAvatarData(VariantMap { { "name", "Mia" } });
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getPass(), "");
}

TEST_F(AvatarDataTest, CommonUpdateFieldStoresOnlyAMap)
{
    // The fields have to be installed before apply is called, since it is the installed handler
    // that stores the avatar.
    AvatarAnswerFields::install();
    const auto fields = std::span(AnswerFieldRegistry::kAppliUpdateFields);
    AnswerFieldRegistry::apply(fields, VariantMap { { "appli_update_avatar", VariantMap { { "money", 77 } } } });
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "money", 0), 77);
    // Text, a number and no value at all are passed over, and the 77 stored before stays instead
    // of being replaced by an empty map.
    for (const Variant& hostile : { Variant("text"), Variant(5), Variant() }) {
        AnswerFieldRegistry::apply(fields, VariantMap { { "appli_update_avatar", hostile } });
        EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "money", 0), 77);
    }
}

namespace {

// Holds the record writer's syncs, and with them its renames, until released.
class RenamesHeld final {
public:
    // The flag goes up before the function is set, so even the first sync to arrive is held.
    RenamesHeld()
    {
        s_held.store(true);
        m_previous = engine::RecordFileWriter::setSyncFunction(&RenamesHeld::sync);
    }
    // Releasing comes first, so that a writer thread waiting in sync can go on. As a destructor it
    // also runs when a failed ASSERT leaves the test early.
    ~RenamesHeld()
    {
        release();
        engine::RecordFileWriter::setSyncFunction(m_previous);
    }
    void release() { s_held.store(false); }

private:
    // Waits for the flag and then does the real sync. It is set as a plain function pointer and so
    // has no object to ask, which is why the flag is static; it is atomic because the test and the
    // writer's thread both use it.
    static int sync(int fd)
    {
        while (s_held.load())
            std::this_thread::yield();
        return ::fsync(fd);
    }
    static inline std::atomic<bool> s_held { true };
    engine::RecordFileWriter::SyncFunction m_previous;
};

} // namespace

// The kept map follows every change of the record: a write, the file
// replaced or removed under it, another writable directory.
TEST_F(AvatarDataTest, TheKeptMapFollowsTheRecord)
{
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_name", "Ari" } }));
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_name", ""), "Ari");
    const std::string path = ValueMapStore::fullPath(AvatarData::kAvatarDataFile, true);
    // Makes sure Ari's record is on disk before the renames are held, so that the later writes
    // stay pending over a known file.
    ASSERT_TRUE(engine::RecordFileWriter::getInstance()->wait(path));

    // The writer's thread renames nothing while the file is replaced: the
    // file on disk stays Ari's, the replacement only pending.
    RenamesHeld held;
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_name", "Bea" } }));
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_name", ""), "Bea");
    // This write goes straight to the store, past AvatarData, and its rename is still held. The
    // kept map therefore can't go by the file on disk alone; it has to notice the pending record.
    ASSERT_TRUE(ValueMapStore::writeValueMap(AvatarData::kAvatarDataFile, VariantMap { { "avatar_name", "Cy" } }, true));
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_name", ""), "Cy");
    held.release();
    ASSERT_TRUE(engine::RecordFileWriter::getInstance()->wait(path));
    // Asked again once the renames are through: landing on disk must not bring an older name back.
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_name", ""), "Cy");

    ASSERT_TRUE(ValueMapStore::dropFile(AvatarData::kAvatarDataFile, true));
    EXPECT_TRUE(AvatarData::readAvatarData().empty());

    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_name", "Dee" } }));
    // The other directory has no record, so the read is empty although a map of the first
    // directory was just kept. Switching back finds Dee again.
    support::TempDir other;
    ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, other.path()));
    EXPECT_TRUE(AvatarData::readAvatarData().empty());
    ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, writable()));
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "avatar_name", ""), "Dee");
}

// Every screen reads one model of the stored avatar: built once per change of
// its record, and a change (a write, heard already in the write's own event;
// the file replaced under it; the password forgotten; another writable
// directory) is in the next one. A model handed out before keeps what it read.
TEST_F(AvatarDataTest, TheNowAvatarIsBuiltOncePerChangeOfItsRecord)
{
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "name", "Ari" }, { "money", 10 }, { "pass", "p1" } }));
    // The count is compared with this starting value, since models may have been built before the
    // test got here.
    const std::size_t builds = UserAvatar::getNowAvatarBuildCount();
    const engine::RefPtr<UserAvatar> first(UserAvatar::createWithNowAvatar());
    ASSERT_TRUE(first);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(UserAvatar::createWithNowAvatar(), first.get());
    // Six reads, one build: the unchanged record gives out the same object each time.
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds + 1);

    std::vector<std::string> heard;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Reading inside the event must already give the new avatar. The kept model has to be outdated
    // before the event is posted, or Ari would be heard here.
    auto* listener = dispatcher->addCustomEventListener(AvatarData::kUpdateEvent.name(), [&](engine::EventCustom*) {
        if (UserAvatar* now = UserAvatar::createWithNowAvatar())
            heard.push_back(now->getAvatarName());
    });
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "name", "Bea" }, { "money", 20 }, { "pass", "p2" } }));
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(heard, (std::vector<std::string> { "Bea" }));
    UserAvatar* second = UserAvatar::createWithNowAvatar();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getMoney(), 20u);
    EXPECT_EQ(second->getPass(), "p2");
    // The reference held since the first read keeps the old model alive, and it still shows 10 and
    // Ari: a change builds a new model and does not alter this one.
    EXPECT_EQ(first->getMoney(), 10u);
    EXPECT_EQ(first->getAvatarName(), "Ari");
    EXPECT_EQ(UserAvatar::createWithNowAvatar(), second);
    // One build for Ari and one for Bea. The model built inside the event is the one handed out
    // afterwards.
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds + 2);

    const std::string path = ValueMapStore::fullPath(AvatarData::kAvatarDataFile, true);
    // Bea's write has to land before the file is replaced, and the replacement before it is read,
    // so that the outcome doesn't hang on the writer's timing.
    ASSERT_TRUE(engine::RecordFileWriter::getInstance()->wait(path));
    ASSERT_TRUE(ValueMapStore::writeValueMap(AvatarData::kAvatarDataFile, VariantMap { { "name", "Cy" } }, true));
    ASSERT_TRUE(engine::RecordFileWriter::getInstance()->wait(path));
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getAvatarName(), "Cy");
    // The replaced file has no password, but "p2" is still there, because it is held in memory and
    // this write did not go through AvatarData.
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getPass(), "p2");
    AvatarData::clearPass();
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getPass(), "");
    // Four builds so far: Ari, Bea, Cy and the model without the password. Reading Cy's name and
    // password together took only one.
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds + 4);

    support::TempDir other;
    ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, other.path()));
    // A directory without a record still gives a model, with an empty name, and not null.
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getAvatarName(), "");
    ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, writable()));
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getAvatarName(), "Cy");
}
