// The teaser requests against the stand-in server: what each sends, what
// the guild and partner answers refill, and a table of hostile answers that
// leave the stored state as it was (or read as the defaults), each ending
// in the finished callback or the error popup.

#include "QuestRequestFixture.h"

#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "quest/requests/QuestTeaserConnect.h"

#include "core/ServerTime.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <vector>

using namespace questtest;

namespace {

// Sends each teaser through the base fixture's run(), which returns true when the finished
// callback came and false when a popup ended the request. What was sent is then read from the
// server's log, and what was taken in from the UserGuild and UserPartner singletons. Those two are
// shared by the whole process, so they are deleted after each test, before the base fixture is
// torn down.
class QuestTeaserConnectServerTest : public QuestRequestFixture {
protected:
    void TearDown() override
    {
        UserGuild::delInstance();
        UserPartner::delInstance();
        QuestRequestFixture::TearDown();
    }
};

TEST_F(QuestTeaserConnectServerTest, TheFriendTeaserSendsTheIdsTheMessageAndTheInvitation)
{
    // Ids are joined as unsigned numbers: 4000000000 is above the signed 32-bit range and would
    // come out as -294967296 if treated as signed.
    EXPECT_EQ(QuestTeaserFriendConnect::joinAvatarIds({}), "");
    EXPECT_EQ(QuestTeaserFriendConnect::joinAvatarIds({ 3003, 12, 4000000000u }), "3003,12,4000000000");

    const VariantMap invitation { { "room_name", "room1" }, { "lock_key", "" }, { "quest_kind", "1" },
        { "rank_min", "0" }, { "rank_max", "0" } };
    // The message carries what JSON must escape: it arrives as written.
    const std::string message = "A\"\\さんから#n<COLOR>草原</COLOR>\t";
    // The second pass sends no ids at all. The two posts are read back below by their index, 0 and
    // 1.
    for (const std::vector<std::uint32_t>& ids : { std::vector<std::uint32_t> { kGuest }, std::vector<std::uint32_t> {} }) {
        // The request is not touched again after run(), which holds its own reference only until
        // it returns and has the request removed at its end.
        QuestTeaserFriendConnect* request = QuestTeaserFriendConnect::create();
        request->setfriendAvatarIdData(ids);
        request->setMessage(message);
        request->setImgPostData(invitation);
        EXPECT_TRUE(run(request));
    }
    const VariantMap first = postedParams(QuestTeaserFriendConnect::kPath, 0);
    EXPECT_EQ(ServerResponse::getString(first, "friend_avatar_id_data", "-"), "3003");
    EXPECT_EQ(ServerResponse::getString(first, "message", ""), message);
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(first, "img_post_data"), "room_name", ""), "room1");
    // An empty list still sends the field, as empty text; the fallback "-" would show that it was
    // missing.
    EXPECT_EQ(ServerResponse::getString(postedParams(QuestTeaserFriendConnect::kPath, 1), "friend_avatar_id_data", "-"), "");

    // A player who is no friend is refused by the server: the error popup.
    QuestTeaserFriendConnect* stranger = QuestTeaserFriendConnect::create();
    stranger->setfriendAvatarIdData({ 9999 });
    stranger->setImgPostData(invitation);
    EXPECT_FALSE(run(stranger));
}

TEST_F(QuestTeaserConnectServerTest, TheGuildAndPartnerTeasersBringTheNextCoolDown)
{
    // The recovery dates below must lie after this time, so a date left at 0 fails.
    ServerTime::getInstance()->setServerTime(1000);
    QuestTeaserGuildConnect* guild = QuestTeaserGuildConnect::create();
    guild->setQuestId(201);
    guild->setQuestKind(kGuild);
    ASSERT_TRUE(run(guild));
    const VariantMap sent = postedParams(QuestTeaserGuildConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "quest_id", ""), "201");
    EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""), "2");
    EXPECT_EQ(UserGuild::getInstance()->getData().guild_id, 501u);
    EXPECT_GT(UserGuild::getInstance()->getData().teaser_recovery_date, 1000);

    QuestTeaserPartnerConnect* partner = QuestTeaserPartnerConnect::create();
    partner->setQuestId(401);
    partner->setQuestKind(kPartner);
    ASSERT_TRUE(run(partner));
    EXPECT_EQ(UserPartner::getInstance()->getData().partner_id, 7001u);
    EXPECT_GT(UserPartner::getInstance()->getData().teaser_recovery_date, 1000);
    EXPECT_EQ(UserPartner::getInstance()->getPushFlg(), 1);
}

TEST_F(QuestTeaserConnectServerTest, HostileTeaserAnswersLeaveTheStateOrReadAsDefaults)
{
    struct Case {
        const char* answer;
        bool finished;
        std::int32_t recovery; // the partner's teaser_recovery_date afterwards
        std::uint8_t push;
    };
    // A user_partner that is missing or no map keeps the date 77, while an empty map is taken in
    // and reads 0. A date of 1e300 stops at 2147483647. The push flag is cut to its low byte: -1
    // gives 255, 257 gives 1, and 1e300 gives 255 from 2147483647; missing or not a number, it
    // reads 0. The last three answers fail, so neither value changes.
    const std::vector<Case> cases {
        { R"({"code":1})", true, 77, 0 },
        { R"({"code":1,"user_partner":"soon","push_flg":"x"})", true, 77, 0 },
        { R"({"code":1,"user_partner":[],"push_flg":-1})", true, 77, 255 },
        { R"({"code":1,"user_partner":{},"push_flg":257})", true, 0, 1 },
        { R"({"code":1,"user_partner":{"partner_id":"abc","teaser_recovery_date":1e300},"push_flg":1e300})", true,
            2147483647, 255 },
        { R"({"code":1,"user_partner":{"teaser_recovery_date":-5}})", true, -5, 0 },
        { R"({"code":902})", false, 77, 9 },
        { R"({"code":"one"})", false, 77, 9 },
        { R"({})", false, 77, 9 },
    };
    for (const Case& c : cases) {
        // Set anew for each answer. 77 and 9 differ from the default 0, so a value left alone can
        // be told from one that was reset.
        UserPartner::getInstance()->setData(VariantMap { { "partner_id", 7001 }, { "teaser_recovery_date", 77 } });
        UserPartner::getInstance()->setPushFlg(9);
        scriptAnswer(QuestTeaserPartnerConnect::kPath, c.answer);
        QuestTeaserPartnerConnect* request = QuestTeaserPartnerConnect::create();
        request->setQuestId(401);
        request->setQuestKind(kPartner);
        EXPECT_EQ(run(request, c.answer), c.finished) << c.answer;
        EXPECT_EQ(UserPartner::getInstance()->getData().teaser_recovery_date, c.recovery) << c.answer;
        EXPECT_EQ(UserPartner::getInstance()->getPushFlg(), c.push) << c.answer;
        // A failed request leaves its popup scene on the stack. run() takes a depth above 1 as the
        // end of a request, so the next pass would stop at once if the popup stayed.
        engine::Director::getInstance()->popToRootScene();
        step(2);
    }
    // A guild answer whose guild state is no map keeps the guild.
    UserGuild::getInstance()->setData(VariantMap { { "guild_id", 501 }, { "teaser_recovery_date", 5 } });
    scriptAnswer(QuestTeaserGuildConnect::kPath, R"({"code":1,"user_guild":7})");
    QuestTeaserGuildConnect* guild = QuestTeaserGuildConnect::create();
    EXPECT_TRUE(run(guild));
    EXPECT_EQ(UserGuild::getInstance()->getData().guild_id, 501u);
    EXPECT_EQ(UserGuild::getInstance()->getData().teaser_recovery_date, 5);
}

} // namespace
