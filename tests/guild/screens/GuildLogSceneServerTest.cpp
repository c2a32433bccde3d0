// The guild log against the stand-in server: the first page of the news,
// the tabs and page buttons sending the page and its flag, the letters of
// thanks with their nice buttons, a nice sent once and its new count, and
// the letters that take no nice.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildLogData.h"
#include "guild/data/GuildMainData.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/requests/GuildLogConnects.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/screens/GuildLogScene.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/ListPageLayer.h"
#include "ui/MyScene.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint32_t kMoss = 71;

// Each test first chooses its player, a founder for the news and an invited member for the
// letters, then opens the scene with openLog. The scene's callbacks only start a request, so
// settle has to follow before the log or the data is checked.
class GuildLogSceneServerTest : public guildtest::GuildServerTest {
protected:
    // The two log holders are singletons that outlive the scene. Without dropping them the next
    // test would start with this one's rows and letters.
    void TearDown() override
    {
        GuildLogInfoData::delInstance();
        GuildLogThankData::delInstance();
        GuildServerTest::TearDown();
    }
    // B (1002/2002) takes Moss's invitation: a member of a guild with letters.
    void joinMossAsB()
    {
        // The user ids and the database must name the same avatar before the request goes out, so
        // the old instance is deleted and one for 2002 made in its place.
        UserData::getInstance()->setOwnId(1002);
        UserData::getInstance()->setAvatarId(2002);
        Database::delInstance();
        ASSERT_TRUE(Database::createInstance(2002));
        bool joined = false;
        GuildNotEntryInviteConsentConnect* consent = GuildNotEntryInviteConsentConnect::create();
        consent->setGuildId(kMoss);
        consent->setOnFinishedUpdate([&] { joined = true; });
        runningScene()->addChild(consent);
        consent->connect();
        ASSERT_TRUE(waitFor([&] { return joined; }));
    }
    GuildLogScene* openLog()
    {
        auto* log = show<GuildLogScene>(GuildLogScene::scene());
        EXPECT_TRUE(log);
        // The table is part of the condition because isSending alone could not tell a finished
        // download from one not yet begun.
        EXPECT_TRUE(log && waitFor([&] { return log->getTable() != nullptr && !log->isSending(); }));
        return log;
    }
    // Waits out the request in flight, then steps twice more so that the scene can show the
    // answer. The scene must not be null.
    GuildLogScene* settle(GuildLogScene* log)
    {
        EXPECT_TRUE(waitFor([&] { return !log->isSending(); }));
        step(2);
        return log;
    }
    // Finds the tab by its id and not by its position, and gives -1 when no tab has that id.
    static std::int32_t tabState(GuildLogScene* log, std::int32_t id)
    {
        for (const SelectTabLayer::TabData& tab : log->getTabs()->getTabs())
            if (tab.id == id)
                return tab.state;
        return -1;
    }
    // Gives the newest request's parameters: with three logged it reads index 2. With none logged
    // it gives an empty map, as count - 1 would wrap round on the unsigned count.
    static VariantMap lastSent(const std::string& path)
    {
        const std::size_t count = httpLog(path).size();
        return count ? postedParams(path, count - 1) : VariantMap {};
    }
    // Posted values are compared as text, so the tests turn the expected numbers into strings
    // first. A missing key gives an empty string, which matches no number.
    static std::string flag(const VariantMap& sent) { return ServerResponse::getString(sent, "page_flg", ""); }
    static std::string page(const VariantMap& sent) { return ServerResponse::getString(sent, "now_page", ""); }
};

TEST_F(GuildLogSceneServerTest, theNewsComeFirstAndTheTabsAndPagesSendThePageWithItsFlag)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    const Define define = DefineUtil::getDefine();
    auto* log = openLog();
    ASSERT_TRUE(log);
    ASSERT_EQ(httpLog(GuildLogInfoDownloadConnect::kPath).size(), 1u);
    EXPECT_EQ(page(lastSent(GuildLogInfoDownloadConnect::kPath)), "1");
    EXPECT_EQ(flag(lastSent(GuildLogInfoDownloadConnect::kPath)), std::to_string(define.DEF_PAGE_START));
    EXPECT_EQ(log->getLog(), GuildLogScene::News);
    EXPECT_EQ(tabState(log, GuildLogScene::News), SelectTabLayer::kStateSelected);
    EXPECT_EQ(tabState(log, GuildLogScene::Thanks), SelectTabLayer::kStateSelectable);
    EXPECT_GE(log->getRowCount(), 1u) << "the founding is news";
    EXPECT_EQ(log->getPage(), 1u);

    // One tap and the request it must cause. The rows run in order on one scene and build on each
    // other, so moving or dropping a row changes what the next ones must send.
    struct Case {
        void (GuildLogScene::*action)();
        const char* path;
        const char* page;
        std::uint8_t flag;
    };
    // The page stays 1 throughout, while the flag tells the direction. After callbackPageNext on
    // the news, the tab asks for the thanks with page 1 and still DEF_PAGE_NEXT; after
    // callbackPagePrev on the thanks, it goes back to the news with DEF_PAGE_PREV.
    const Case cases[] = {
        { &GuildLogScene::callbackPageNext, GuildLogInfoDownloadConnect::kPath, "1", define.DEF_PAGE_NEXT },
        // The tab sends the page shown with the last flag.
        { &GuildLogScene::callbackType, GuildLogThankDownloadConnect::kPath, "1", define.DEF_PAGE_NEXT },
        { &GuildLogScene::callbackPageEnd, GuildLogThankDownloadConnect::kPath, "1", define.DEF_PAGE_END },
        { &GuildLogScene::callbackPagePrev, GuildLogThankDownloadConnect::kPath, "1", define.DEF_PAGE_PREV },
        { &GuildLogScene::callbackType, GuildLogInfoDownloadConnect::kPath, "1", define.DEF_PAGE_PREV },
        { &GuildLogScene::callbackPageStart, GuildLogInfoDownloadConnect::kPath, "1", define.DEF_PAGE_START },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Counted per path, as both paths come up several times in the rows; the tap must add
        // exactly one to its own.
        const std::size_t before = httpLog(c.path).size();
        (log->*c.action)();
        settle(log);
        ASSERT_EQ(httpLog(c.path).size(), before + 1);
        EXPECT_EQ(page(lastSent(c.path)), c.page);
        EXPECT_EQ(flag(lastSent(c.path)), std::to_string(c.flag));
        EXPECT_EQ(log->getPage(), 1u) << "the answer's page, kept within the pages";
    }
    // The rows hold two tab taps, news to thanks and back, so the news tab has to be the selected
    // one again.
    EXPECT_EQ(tabState(log, GuildLogScene::News), SelectTabLayer::kStateSelected);
}

TEST_F(GuildLogSceneServerTest, aNiceIsSentOnceAndCountedAndFullOwnOrAnsweredLettersTakeNone)
{
    ASSERT_NO_FATAL_FAILURE(joinMossAsB());
    auto* log = openLog();
    ASSERT_TRUE(log);
    log->callbackType();
    settle(log);
    ASSERT_EQ(log->getLog(), GuildLogScene::Thanks);
    // A copy, because the holder's letters change with the nice and the old count is needed for
    // the comparison afterwards.
    const std::vector<GuildLogThankData::Data> letters = GuildLogThankData::getInstance()->getData();
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].u_id, 2u) << "highest id first";
    EXPECT_FALSE(letters[1].nice_closed);

    // A nice button carries its letter's id as its tag. The second letter has id 1, which is also
    // the thank_id expected in the request.
    const int first = static_cast<int>(letters[1].u_id);
    auto* button = findBelow<engine::ui::Button>(log, [first](engine::ui::Button* b) { return b->getTag() == first; });
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    // No step lies between the two taps, so the second one meets a request already begun and must
    // not add another.
    log->callbackNice(button);
    log->callbackNice(button);
    settle(log);
    ASSERT_EQ(httpLog(GuildLogThankNiceConnect::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(lastSent(GuildLogThankNiceConnect::kPath), "thank_id", ""), "1");
    const std::vector<GuildLogThankData::Data> after = GuildLogThankData::getInstance()->getData();
    EXPECT_EQ(after[1].nice_cnt, letters[1].nice_cnt + 1);
    EXPECT_TRUE(after[1].nice_closed) << "answered";

    // A full letter, the player's own support and an answered one take no
    // nice; an open one does.
    struct Case {
        const char* what;
        std::uint16_t nices;
        std::uint32_t supporter;
        bool answered;
        bool tappable;
    };
    const std::uint16_t max = DefineUtil::getDefine().DEF_THANK_NICE_CNT_MAX;
    const std::uint32_t self = UserData::getInstance()->getAvatarId();
    // Each refused row differs from "open" in one value only: the count at its limit, the
    // supporter being the player, or the id among the answered ones. That ties the greyed button
    // to that single reason.
    for (const Case c : { Case { "open", 0, 2201, false, true }, Case { "full", max, 2201, false, false },
             Case { "own", 0, self, false, false }, Case { "answered", 0, 2201, true, false } }) {
        SCOPED_TRACE(c.what);
        GuildLogThankData::Data letter = after[1];
        letter.u_id = 40;
        letter.nice_cnt = c.nices;
        letter.support_avatar_id = c.supporter;
        // The copied letter was closed by the nice sent above. Without this reset the "open" row
        // would not start open.
        letter.nice_closed = false;
        GuildLogThankData::getInstance()->setData({ letter });
        // Comes after setData so that the answered ids are matched against the letter just put in,
        // which has id 40.
        GuildLogThankData::getInstance()->changeNice(c.answered ? std::vector<std::uint32_t> { 40 } : std::vector<std::uint32_t> {});
        // Calling the download's handler directly rebuilds the buttons from the prepared letter. A
        // real request would bring back the server's letters instead.
        log->downloadEnd();
        step(2);
        auto* nice = findBelow<engine::ui::Button>(log, [](engine::ui::Button* b) { return b->getTag() == 40; });
        ASSERT_TRUE(nice);
        EXPECT_EQ(nice->isEnabled(), c.tappable);
        // Checked apart from isEnabled, since a button's look and its taking of taps are two
        // separate states.
        EXPECT_EQ(nice->isBright(), c.tappable);
    }
}

} // namespace
