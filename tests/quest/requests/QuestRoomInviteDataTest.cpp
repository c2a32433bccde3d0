// The room invitation of a link: what a link stores (hostile links store and
// dispatch nothing), the holder read from the store, and its consumption
// into the join of the invited room against the stand-in server, by room
// name or by lock key.

#include "quest/QuestMatchingTestSupport.h"
#include "quest/QuestWaitingRoomFigures.h"

#include "battle/engine/BattleRoom.h"
#include "core/Connect.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "quest/data/QuestInviteData.h"
#include "quest/requests/QuestRoomInviteData.h"
#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/requests/QuestMatchingSearchRoom.h"
#include "quest/screens/QuestStartingWaitScene.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace questtest;

namespace {

// Follows an invitation from the link's text through the store to the holder and into the joined
// room. InviteEventLog notes the four invitation events in the order they are dispatched while it
// lives, so a test builds it just before the call it watches and gets that call's events alone.
// The fixture's stored() and waitingRoom() give the two ends to compare: the text kept for a key,
// and the room that the running scene shows. The pending invitation and the entry flag are static
// state, so tests drop or write them before relying on them.
class InviteEventLog final {
public:
    InviteEventLog()
    {
        // The listeners keep the name pointer itself, which stays valid because the names are
        // string literals. They also hold this log, so they must not outlive it.
        for (const char* name : { "footerRoomInviteAction", "questRoomInviteAction", "footerRoomInviteActionDelete",
                 "questRoomInviteActionDelete" })
            m_listeners.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { names.push_back(name); }));
    }
    // Without the removal, a later event would write into the destroyed names vector.
    ~InviteEventLog()
    {
        for (auto* listener : m_listeners)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    // A copy would remove the same listeners a second time, while their callbacks would still
    // write to the first log.
    InviteEventLog(const InviteEventLog&) = delete;
    InviteEventLog& operator=(const InviteEventLog&) = delete;

    std::vector<std::string> names;

private:
    std::vector<engine::EventListenerCustom*> m_listeners;
};

class QuestRoomInviteDataTest : public QuestRoadFixture {
protected:
    // The waiting room the joins open draws the player's own figure.
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        giveWaitingRoomFigures(kHost, "アオイ");
    }

    static std::string stored(const char* key)
    {
        const engine::ValueMap invitation = QuestRoomInviteDataBase::readRoomInviteData();
        const auto found = invitation.find(key);
        return found == invitation.end() ? "<none>" : found->second.asString();
    }

    // The waiting room's room once it stands at the root.
    static engine::RefPtr<BattleRoom> waitingRoom()
    {
        // Gives an empty reference when another scene is at the root, so callers assert on it
        // before use. The reference keeps the room usable after a later join has replaced the
        // scene.
        if (!rootIs(QuestStartingWaitScene::kLayerName))
            return {};
        auto* layer = childOf<QuestStartingWaitScene>(runningScene());
        return engine::RefPtr<BattleRoom>(layer ? layer->getRoom() : nullptr);
    }
};

TEST_F(QuestRoomInviteDataTest, ALinkIsStoredWithItsRoomNameReadBackOrNotAtAll)
{
    struct Case {
        const char* url;
        const char* kind; // nullptr: nothing stored
        const char* roomName;
        const char* lockKey;
    };
    // An underscore in rn is read back as a colon: a_b gives a:b and r__1 gives r::1. 255 is the
    // highest kind taken, and parameters after lk, such as x=9, do no harm. The names qk, rn and
    // lk must all be there, in this order and in lower case, with no empty parameter between them;
    // rn and lk may have empty values.
    const Case cases[] {
        { "drastune-velmora-app://quest?qk=3&rn=a_b&lk=", "3", "a:b", "" },
        { "drastune-velmora-app://quest?qk=255&rn=r__1&lk=12345&x=9", "255", "r::1", "12345" },
        { "drastune-velmora-app://quest?qk=0&rn=&lk=", "0", "", "" },
        { "drastune-velmora-app://quest?", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://title", nullptr, nullptr, nullptr },
        { "", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?qk=3&rn=a", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?qk=3&&rn=a&lk=", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?lk=1&qk=3&rn=a", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?QK=3&rn=a&lk=", nullptr, nullptr, nullptr },
        // A kind that is no decimal byte would name another kind once cut.
        { "drastune-velmora-app://quest?qk=256&rn=a&lk=", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?qk=-1&rn=a&lk=", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?qk=3x&rn=a&lk=", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?qk=&rn=a&lk=", nullptr, nullptr, nullptr },
        { "drastune-velmora-app://quest?qk=99999999999999999999&rn=a&lk=", nullptr, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The store outlives each pass, so an invitation kept from the previous link would make a
        // refused one look stored.
        ASSERT_TRUE(QuestRoomInviteDataBase::dropRoomInviteData());
        InviteEventLog log;
        EXPECT_EQ(QuestRoomInviteDataBase::writeRoomInviteData(c.url), c.kind != nullptr);
        EXPECT_EQ(QuestRoomInviteDataBase::isRoomInviteData(), c.kind != nullptr);
        if (!c.kind) {
            EXPECT_TRUE(log.names.empty());
            EXPECT_TRUE(QuestRoomInviteDataBase::readRoomInviteData().empty());
            continue;
        }
        // The comparison covers the order too: the footer hears of the invitation before the quest
        // screens.
        EXPECT_EQ(log.names, (std::vector<std::string> { "footerRoomInviteAction", "questRoomInviteAction" }));
        EXPECT_EQ(stored("qk"), c.kind);
        EXPECT_EQ(stored("rn"), c.roomName);
        EXPECT_EQ(stored("lk"), c.lockKey);
        const engine::RefPtr<QuestRoomInviteData> holder(QuestRoomInviteData::create());
        ASSERT_TRUE(holder);
        EXPECT_EQ(std::to_string(holder->getQuestKind()), c.kind);
        EXPECT_EQ(holder->getRoomName(), c.roomName);
        EXPECT_EQ(holder->getLockKey(), c.lockKey);
    }

    // A later link replaces the pending one; a bad one leaves it.
    ASSERT_TRUE(QuestRoomInviteDataBase::writeRoomInviteData("x://quest?qk=1&rn=first&lk=9"));
    ASSERT_TRUE(QuestRoomInviteDataBase::writeRoomInviteData("x://quest?qk=2&rn=second&lk="));
    // This link lacks rn and lk. The checks below expect all three values of the second link,
    // including its empty lock key, so the first link's 9 must not linger.
    EXPECT_FALSE(QuestRoomInviteDataBase::writeRoomInviteData("x://quest?qk=7"));
    EXPECT_EQ(stored("qk"), "2");
    EXPECT_EQ(stored("rn"), "second");
    EXPECT_EQ(stored("lk"), "");
}

TEST_F(QuestRoomInviteDataTest, TheHolderAndTheEntryFlagReadWhatIsStoredOrNothing)
{
    ASSERT_TRUE(QuestRoomInviteDataBase::dropRoomInviteData());
    // With nothing stored, create still gives a holder, and it reads kind 0. A link with qk=0
    // reads the same, so only isRoomInviteData tells the two apart.
    const engine::RefPtr<QuestRoomInviteData> empty(QuestRoomInviteData::create());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getQuestKind(), 0);
    EXPECT_EQ(empty->getRoomName(), "");
    EXPECT_EQ(empty->getLockKey(), "");

    EXPECT_FALSE(QuestRoomInviteDataBase::isRoomInviteEntryData());
    ASSERT_TRUE(QuestRoomInviteDataBase::writeRoomInviteEntryData());
    EXPECT_TRUE(QuestRoomInviteDataBase::isRoomInviteEntryData());
    EXPECT_EQ(QuestRoomInviteDataBase::readRoomInviteEntryData().at("entry_flg").asString(), "1");
    ASSERT_TRUE(QuestRoomInviteDataBase::dropRoomInviteEntryData());
    EXPECT_FALSE(QuestRoomInviteDataBase::isRoomInviteEntryData());
    EXPECT_TRUE(QuestRoomInviteDataBase::dropRoomInviteEntryData()) << "dropping nothing succeeds";
}

TEST_F(QuestRoomInviteDataTest, ConsumingAnInvitationJoinsItsRoomByKeyOrByName)
{
    asAvatar(kHost);
    // A room has to exist on the server first, as the joins below need a real name and later a
    // real key.
    push(QuestMatchingMakeRoomScene::scene(kMain, 101, 0));
    const engine::RefPtr<BattleRoom> made = waitingRoom();
    ASSERT_TRUE(made);

    // By name: an invitation without a lock key.
    asAvatar(kGuest);
    // The store turns underscores into colons, so the made room's name must hold none to come
    // through the link unchanged.
    ASSERT_TRUE(QuestRoomInviteDataBase::writeRoomInviteData(
        "drastune-velmora-app://quest?qk=" + std::to_string(kMain) + "&rn=" + made->getRoomName() + "&lk="));
    // The entry flag is set as well, to show that consuming the invitation clears both.
    ASSERT_TRUE(QuestRoomInviteDataBase::writeRoomInviteEntryData());
    {
        // Built after the writes, so the events that announce a stored invitation don't enter this
        // log.
        InviteEventLog log;
        const engine::RefPtr<QuestRoomInviteData> invitation(QuestRoomInviteData::create());
        push(invitation->createQuestScene(false));
        EXPECT_EQ(log.names,
            (std::vector<std::string> { "footerRoomInviteActionDelete", "questRoomInviteActionDelete" }));
    }
    EXPECT_FALSE(QuestRoomInviteDataBase::isRoomInviteData());
    EXPECT_FALSE(QuestRoomInviteDataBase::isRoomInviteEntryData());
    const engine::RefPtr<BattleRoom> joined = waitingRoom();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->getRoomName(), made->getRoomName());
    VariantMap sent = postedParams(QuestMatchingSearchRoom::kPath);
    // The fallback "?" differs from empty text, so the checks can tell a field sent empty from one
    // not sent.
    EXPECT_EQ(ServerResponse::getString(sent, "room_name", "?"), made->getRoomName());
    EXPECT_EQ(ServerResponse::getString(sent, "room_key", "?"), "");

    // By key, whatever the room name says, once the host has locked the room.
    asAvatar(kHost);
    // The answer arrives later through the callback, so the optional stays empty until then and
    // the wait below watches it.
    std::optional<VariantMap> lock;
    ASSERT_TRUE(Connect::getInstance()->connectPost("battle/matching/lock_room.php",
        VariantMap { { "room_name", made->getRoomName() } }, [&](Connect* c) { lock = c->getJsonValueMap(); }));
    ASSERT_TRUE(waitFor([&] { return lock.has_value(); }));
    const std::string key = ServerResponse::getString(*lock, "room_key", "");
    ASSERT_FALSE(key.empty());
    asAvatar(4004);
    // The name matches no room, so the join can succeed only through the key.
    ASSERT_TRUE(QuestRoomInviteDataBase::writeRoomInviteData(
        "drastune-velmora-app://quest?qk=" + std::to_string(kMain) + "&rn=no_such_room&lk=" + key));
    // The made room and its lock outlast this reset, since the join below still finds them.
    ASSERT_TRUE(control("POST", "reset").count("ok"));
    push(engine::RefPtr<QuestRoomInviteData>(QuestRoomInviteData::create())->createQuestScene(true));
    const engine::RefPtr<BattleRoom> byKey = waitingRoom();
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey->getRoomName(), made->getRoomName());
    sent = postedParams(QuestMatchingSearchRoom::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "room_key", ""), key);
    // With a key at hand the request sends the name empty instead of the invitation's
    // no_such_room.
    EXPECT_EQ(ServerResponse::getString(sent, "room_name", "?"), "");

    // Consuming with nothing stored still tells the footer and the quest screens.
    InviteEventLog log;
    // The join by key has used up the last invitation, yet a scene is still returned.
    EXPECT_NE(engine::RefPtr<QuestRoomInviteData>(QuestRoomInviteData::create())->createQuestScene(false), nullptr);
    EXPECT_EQ(log.names, (std::vector<std::string> { "footerRoomInviteActionDelete", "questRoomInviteActionDelete" }));
}

TEST_F(QuestRoomInviteDataTest, TheParticipationConditionsReadBackOrAsNone)
{
    // The conditions live in the avatar's database.
    Database* database = Database::createInstance(kHost);
    ASSERT_TRUE(database);
    // The table must be there before the first read; the statement leaves an existing one as it
    // is.
    ASSERT_TRUE(database->execQuery("create table if not exists simple_table (file_name text primary key, data text)"));
    const QuestInviteModel none = QuestInviteData::readQuestInviteParticipationConditions();
    EXPECT_EQ(none.min_rank, 0);
    EXPECT_EQ(none.max_rank, 0);
    EXPECT_FALSE(none.enable);

    // 65535 is the highest rank that fits in 16 bits and must come back whole.
    ASSERT_TRUE(QuestInviteData::writeQuestInviteParticipationConditions({ 12, 65535, true }));
    const QuestInviteModel kept = QuestInviteData::readQuestInviteParticipationConditions();
    EXPECT_EQ(kept.min_rank, 12);
    EXPECT_EQ(kept.max_rank, 65535);
    EXPECT_TRUE(kept.enable);

    // A stored rank outside 16 bits reads 0 rather than its low bits.
    struct Stored {
        const char* minRank;
        const char* maxRank;
        const char* enable;
        QuestInviteModel model;
    };
    // Cut to 16 bits, -1 would read 65535 and 99999999999 would read 59391, but both must read 0.
    // Text is read up to its first non-digit, so 30x gives 30 and abc gives 0. For enable, 2
    // counts as true and empty text as false.
    const Stored cases[] {
        { "65536", "-1", "0", { 0, 0, false } },
        { "abc", "30x", "2", { 0, 30, true } },
        { "", "99999999999", "", { 0, 0, false } },
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.minRank);
        // Written as raw text, past the conditions' own writer, because the model could not carry
        // values such as abc or 30x.
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(QuestInviteData::kFileName,
            VariantMap { { "min_rank", std::string(c.minRank) }, { "max_rank", std::string(c.maxRank) },
                { "enable", std::string(c.enable) } },
            true));
        const QuestInviteModel read = QuestInviteData::readQuestInviteParticipationConditions();
        EXPECT_EQ(read.min_rank, c.model.min_rank);
        EXPECT_EQ(read.max_rank, c.model.max_rank);
        EXPECT_EQ(read.enable, c.model.enable);
    }
}

} // namespace
