// The popups on the way to a quest battle: the attack-check question over
// the waiting-room chat of the stand-in server (only the own notice's echo
// answers it, and it never waits for a chat that is not there), the period
// end's texts and next screens by kind and code, the matching error's back
// key, the tag caveat's answer byte and the room notice that closes once.

#include "quest/QuestMatchingTestSupport.h"

#include "data/Database.h"
#include "quest/data/QuestChatData.h"
#include "quest/screens/DeparturesCaveatScene.h"
#include "quest/screens/QuestCheckDeparturePopup.h"
#include "quest/screens/QuestEntryOverPopup.h"
#include "quest/screens/QuestMatchingErrorPopup.h"
#include "quest/screens/QuestPeriodEndPopup.h"
#include "quest/screens/RoomConnectFailureScene.h"
#include "room/data/ChatLog.h"

#include "core/SocketManager.h"
#include "ui/PopupError.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/View.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

using namespace questtest;
using settings::Setting;
using settings::Settings;

namespace {

// Adds live sockets and an avatar database to the quest road fixture. Tests act on a popup
// directly, then judge it by the scene depth, by the answer it wrote and by what the server logged
// as received.
class QuestNoticePopupsServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        m_savedHost = Settings::get(Setting::RealtimeHost);
        m_savedPort = Settings::get(Setting::RealtimePort);
        ASSERT_TRUE(Settings::set(Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(Settings::set(Setting::RealtimePort, std::to_string(server().realtimePort())));
        // The sockets seal their messages with the server's key.
        engine::FileUtils::getInstance()->addSearchPath(server().publicKeyDir(), true);
        // The database is opened for kHost, the id the tests also write as the organiser of the
        // chat.
        Database* database = Database::createInstance(kHost);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        // The log is a single instance, so lines from an earlier test would otherwise carry over.
        ChatLog::delInstance();
    }
    void TearDown() override
    {
        // The popups leave first, with one step to let them go, before the sockets their chats use
        // are torn down. The settings go back only after the sockets are shut down.
        engine::Director::getInstance()->popToRootScene();
        step();
        SocketManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        net::SocketIO::shutdown();
        ChatLog::delInstance();
        Settings::set(Setting::RealtimeHost, m_savedHost);
        Settings::set(Setting::RealtimePort, m_savedPort);
        QuestRoadFixture::TearDown();
    }

    std::string m_savedHost;
    std::string m_savedPort;

    // The socket payloads the server got on the waiting-room chat for the event.
    static std::vector<VariantMap> received(const std::string& event)
    {
        std::vector<VariantMap> payloads;
        // since=0 asks for the log from its start, so counts add up over a test instead of
        // starting anew at each call. An answer without a list of entries reads as no messages.
        const VariantMap answer = control("GET", "log?since=0&kind=socket&namespace=chatBattleWait");
        const auto entries = answer.find("entries");
        if (entries == answer.end() || !entries->second.isVector())
            return payloads;
        for (const Variant& item : entries->second.getVector()) {
            const VariantMap entry = ServerResponse::getMap(item);
            // Direction "in" keeps what reached the server and drops what it sent out, such as the
            // echo of the same notice.
            if (ServerResponse::getString(entry, "event", "") == event
                && ServerResponse::getString(entry, "direction", "") == "in")
                payloads.push_back(ServerResponse::getMap(entry, "payload"));
        }
        return payloads;
    }

    // The question open and its chat joined.
    QuestCheckDeparturePopup* openQuestion(std::uint8_t state, bool* answer)
    {
        // The popup writes through the answer pointer when it closes, so the caller's bool must
        // outlive it.
        push(QuestCheckDeparturePopup::scene(state, answer));
        QuestCheckDeparturePopup* popup = topPopup<QuestCheckDeparturePopup>();
        // The ASSERT macros need a function that returns void, so this one only records the
        // failure and returns null; callers assert on the result themselves.
        EXPECT_NE(popup, nullptr);
        if (popup) {
            // The room name stays empty until the chat has joined. Pressing a button earlier would
            // test the path without a room instead of the echo.
            EXPECT_TRUE(waitFor([&] { return !popup->getRoomName(kBattleWaitChat).empty(); }));
        }
        return popup;
    }
};

TEST_F(QuestNoticePopupsServerTest, OnlyTheOwnNoticesEchoAnswersTheAttackCheck)
{
    ASSERT_TRUE(QuestChatData::writeData(kHost));
    // Starts as the opposite of the expected result, so the later false can only come from the
    // popup.
    bool answer = true;
    QuestCheckDeparturePopup* popup = openQuestion(2, &answer);
    ASSERT_NE(popup, nullptr);
    // Holds the popup past its own closing, so the pointer stays valid for the calls and
    // comparisons below.
    const engine::RefPtr<QuestCheckDeparturePopup> keep(popup);
    EXPECT_EQ(ServerResponse::getString(received("joinRoom").at(0), "parent_id", ""), std::to_string(kHost));

    // A member's line, and even a member's system line, leaves the question open.
    for (const char* system : { "0", "1" }) {
        const std::string payload = R"({"msg_data":{"u_id":90,"own_id":2003,"avatar_id":3003,"system_flg":)"
            + std::string(system) + R"(,"message":"攻撃手段が少なかったため#n開始をキャンセルしました"}})";
        control("POST", "emit", R"({"namespace":"chatBattleWait","event":"onSocketReceiveMessage","payload":)" + payload + "}");
        // The expected outcome is that nothing changes, which gives no condition to wait for. A
        // fixed time lets the message arrive before the popup is checked.
        support::pumpFor(std::chrono::milliseconds(300));
        step(2);
        EXPECT_EQ(topPopup<QuestCheckDeparturePopup>(), popup) << system;
        EXPECT_TRUE(answer);
    }

    // "いいえ" tells the party, and the own echo closes it with false.
    popup->callbackNo(nullptr);
    // No step runs between the two presses, so the second one comes before the echo of the first
    // can be handled.
    popup->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<QuestCheckDeparturePopup>() == nullptr; }));
    EXPECT_FALSE(answer);
    const auto sent = received("sendMessage");
    ASSERT_EQ(sent.size(), 1u) << "one notice however often pressed";
    EXPECT_EQ(ServerResponse::getString(sent[0], "system_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent[0], "message", ""), QuestCheckDeparturePopup::kCancelMessage);
    EXPECT_EQ(depth(), 1u);

    // "はい" answers true without a word to the party.
    answer = false;
    QuestCheckDeparturePopup* yes = openQuestion(4, &answer);
    ASSERT_NE(yes, nullptr);
    yes->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return depth() == 1; }));
    EXPECT_TRUE(answer);
    // The log still holds the one notice from the "いいえ" part, so an unchanged count of 1 shows
    // that "はい" sent nothing.
    EXPECT_EQ(received("sendMessage").size(), 1u);
    EXPECT_EQ(QuestCheckDeparturePopup::scene(1, &answer), nullptr) << "the start state asks nothing";
}

TEST_F(QuestNoticePopupsServerTest, TheAttackCheckNeverWaitsForAChatThatIsNotThere)
{
    // No organiser: the chat joins no room, so "閉じる" closes at once.
    ASSERT_TRUE(QuestChatData::writeData(0));
    bool answer = true;
    // Pushed directly, because openQuestion waits for a room name that never comes without an
    // organiser.
    push(QuestCheckDeparturePopup::scene(5, &answer));
    auto* notice = topPopup<QuestCheckDeparturePopup>();
    ASSERT_NE(notice, nullptr);
    notice->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([&] { return depth() == 1; }));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(received("sendMessage").empty());

    // A joined chat whose echo never comes: closed after the wait.
    ASSERT_TRUE(QuestChatData::writeData(kHost));
    answer = true;
    QuestCheckDeparturePopup* popup = openQuestion(3, &answer);
    ASSERT_NE(popup, nullptr);
    // Set only after the chat has joined, and only for the event that carries the echo. The delay
    // of 60000 ms is meant to outlast the popup's own wait.
    addFault(R"({"namespace":"chatBattleWait","event":"onSocketReceiveMessage","fault":"delay","delay_ms":60000})");
    popup->callbackNo(nullptr);
    // Counts 60 steps to a second and stops 30 steps short of the limit. Were the wait 5 seconds,
    // this would run 270 steps, leaving half a second in which the popup must still be open.
    step(static_cast<int>(QuestCheckDeparturePopup::kEchoWaitSeconds * 60) - 30);
    EXPECT_EQ(depth(), 2u) << "still waiting for the echo";
    ASSERT_TRUE(waitFor([&] { return depth() == 1; }));
    EXPECT_FALSE(answer);
}

TEST_F(QuestNoticePopupsServerTest, ThePeriodEndPicksItsTextAndNextScreenByKindAndCode)
{
    const std::int16_t battleEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END;
    const std::int16_t questEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_QUEST_PERIOD_END;
    struct Case {
        std::uint8_t kind;
        std::int16_t code;
        std::uint8_t host;
        const char* text;
        const char* next; // without a remembered entry screen the lobby stands in for it
    };
    // Neighbouring rows change one input at a time. The guild battle pair differs only in code,
    // which changes both text and screen; the regular event pair differs only in host, which
    // changes the screen alone. The last two rows show that a battle end code does not give each
    // kind a battle text.
    const std::vector<Case> cases {
        { kGuildBattle, battleEnd, 1, "ギルドバトルは終了しました", "GuildBattleScene" },
        { kGuildBattle, questEnd, 1, "このクエストは終了しました", "LobbyScene" },
        { kPartnerBattle, battleEnd, 0, "パートナーバトルは終了しました", "PartnerBattleScene" },
        { kSpecialRaid, battleEnd, 1, "イベントは終了しました", "LobbyScene" },
        { kSpecialMulti, questEnd, 1, "このクエストは終了しました", "LobbyScene" },
        { kRegularEvent, questEnd, 1, "このクエストは終了しました", "EventListScene" },
        { kRegularEvent, questEnd, 0, "このクエストは終了しました", "LobbyScene" },
        { kGuild, battleEnd, 1, "このクエストは終了しました", "LobbyScene" },
        { kMain, battleEnd, 1, "このクエストは終了しました", "LobbyScene" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuestPeriodEndPopup::getMessage(c.kind, c.code), c.text) << int(c.kind);
        push(QuestPeriodEndPopup::scene(QuestPeriodEndPopup::SceneType::BattleDownload, c.kind, 7, c.host, c.code));
        auto* popup = topPopup<QuestPeriodEndPopup>();
        ASSERT_NE(popup, nullptr);
        // Builds the next scene without switching to it, so the popup is still on the stack and is
        // popped at the end of the round. The reference lets go of the unused scene.
        const engine::RefPtr<engine::Scene> next(popup->createNextScene());
        ASSERT_TRUE(next);
        EXPECT_EQ(next->getName(), c.next) << int(c.kind) << " " << c.code;
        engine::Director::getInstance()->popToRootScene();
        step();
    }

    // A record whose battle period end lies past 255 still matches: the
    // code is compared whole, not by its low 8 bits.
    VariantMap codes;
    codes["DEF_RETURN_CODE_SUCCESS"] = 1;
    codes["DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END"] = 300;
    DefineCodeUtil::getInstance()->setDefineContents(codes);
    EXPECT_EQ(QuestPeriodEndPopup::getMessage(kGuildBattle, 300), "ギルドバトルは終了しました");
    // 300 % 256 is 44. A comparison cut to 8 bits would take 44 for the battle end code and return
    // the guild battle text; compared whole, 44 falls through to the quest text.
    EXPECT_EQ(QuestPeriodEndPopup::getMessage(kGuildBattle, 300 % 256), "このクエストは終了しました");
    push(QuestPeriodEndPopup::scene(QuestPeriodEndPopup::SceneType::BattleDownload, kGuildBattle, 7, 1, 300));
    const engine::RefPtr<engine::Scene> next(topPopup<QuestPeriodEndPopup>()->createNextScene());
    EXPECT_EQ(next->getName(), "GuildBattleScene");
}

TEST_F(QuestNoticePopupsServerTest, AFailedRefreshAfterAPeriodEndLeadsToTheLobby)
{
    // Must be in place before nextScene sends its request. The kind, host and code pushed next are
    // those that lead to GuildBattleScene in the test above, so reaching the lobby is due to the
    // failed refresh.
    addFault(R"({"path":"battle/get_quest_data.php","fault":"answer","answer":{"code":902}})");
    push(QuestPeriodEndPopup::scene(QuestPeriodEndPopup::SceneType::BattleDownload, kGuildBattle, 301, 1,
        DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END));
    topPopup<QuestPeriodEndPopup>()->nextScene(nullptr);
    PopupError* error = nullptr;
    // The lambda stores the popup it finds, so the pointer is ready for use once the wait
    // succeeds.
    ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; }));
    error->callbackNo(nullptr);
    EXPECT_TRUE(rootIs("LobbyScene"));
}

TEST_F(QuestNoticePopupsServerTest, TheMatchingErrorsBackKeyGivesUpOnce)
{
    int giveUps = 0;
    int retries = 0;
    const std::int16_t locked = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_MATCHING_LOCKED;
    push(QuestMatchingErrorPopup::scene(locked, [&] { ++retries; }, [&] { ++giveUps; }));
    ASSERT_NE(topPopup<QuestMatchingErrorPopup>(), nullptr);
    EXPECT_EQ(QuestMatchingErrorPopup::getMessage(locked), "参加出来るクエストが\n見つかりませんでした");
    // Both key releases arrive before a step can remove the popup, so the second meets one that
    // has already given up. The count of 1 below depends on the popup ignoring it.
    for (int press = 0; press < 2; ++press)
        engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(giveUps, 1);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(depth(), 1u);
    // Codes outside the six, and a record code not loaded (0), get the communication error.
    EXPECT_EQ(QuestMatchingErrorPopup::getMessage(902), "");
    EXPECT_EQ(QuestMatchingErrorPopup::getMessage(0), "");
}

TEST_F(QuestNoticePopupsServerTest, TheCaveatWritesItsAnswerBeforeItsCallbackAndTheRoomNoticeClosesOnce)
{
    for (const bool start : { true, false }) {
        // 7 is neither answer, which exposes a callback that runs too early. "Yes" writes 1 and
        // records 1, "no" writes 0 and records 0 + 10 = 10; called before the write, they would
        // record 7 and 17.
        std::uint8_t answer = 7;
        std::vector<std::uint8_t> seen;
        DeparturesCaveatScene* caveat = DeparturesCaveatScene::addNowScene(
            screen(), &answer, [&] { seen.push_back(answer + 10); }, [&] { seen.push_back(answer); });
        ASSERT_NE(caveat, nullptr);
        EXPECT_EQ(caveat->getLocalZOrder(), INT_MAX);
        // The first answer takes the caveat off its parent, so this reference is what keeps it
        // alive for the second call.
        const engine::RefPtr<DeparturesCaveatScene> keep(caveat);
        if (start)
            caveat->callbackYes(nullptr);
        else
            caveat->callbackNo(nullptr);
        // A late second answer must add nothing to seen, whichever button came first.
        caveat->callbackYes(nullptr);
        EXPECT_EQ(seen, (std::vector<std::uint8_t> { static_cast<std::uint8_t>(start ? 1 : 10) }));
        EXPECT_EQ(caveat->getParent(), nullptr);
    }

    int calls = 0;
    RoomConnectFailureScene* notice = RoomConnectFailureScene::addNowScene(screen(), "部屋が解散されました", [&] { ++calls; });
    ASSERT_NE(notice, nullptr);
    const engine::RefPtr<RoomConnectFailureScene> keep(notice);
    // One second passes, so the notice is closed by hand while its own timer is already running.
    step(60);
    notice->callbackReturn(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(notice->getParent(), nullptr);
    // Runs past the full wait, with 10 steps to spare. A timer left alive by the manual close
    // would fire in this stretch and raise calls to 2.
    step(static_cast<int>(RoomConnectFailureScene::kReturnSeconds * 60) + 10);
    EXPECT_EQ(calls, 1);

    // Left alone, it closes itself after the wait.
    RoomConnectFailureScene* waiting = RoomConnectFailureScene::addNowScene(screen(), "通信が切断されました", [&] { ++calls; });
    ASSERT_NE(waiting, nullptr);
    step(static_cast<int>(RoomConnectFailureScene::kReturnSeconds * 60) + 10);
    // The count carries on from the first notice: 1 from the button, and 1 more from this notice's
    // timer.
    EXPECT_EQ(calls, 2);

    push(QuestEntryOverPopup::scene());
    auto* over = topPopup<QuestEntryOverPopup>();
    ASSERT_NE(over, nullptr);
    over->callbackClose(nullptr);
    step(2);
    // A depth of 1 is the root screen alone, so the popup has left the stack.
    EXPECT_EQ(depth(), 1u);
}

} // namespace
