// Writing, sending and reading letters against the stand-in server, each
// player his own account: the editor's pages, message and subject, the send
// and its notice, the addressee's inbox (fetch, read, protect, delete) and
// the sender's history; a send whose answer is lost, and one given up.

#include "letter/screens/LetterScreenTestEnv.h"

#include "letter/data/LetterAdvScript.h"
#include "letter/data/UserLetterInbox.h"
#include "letter/data/UserLetterSendHistory.h"
#include "letter/requests/LetterDownloadConnect.h"
#include "letter/requests/LetterInboxDeleteConnect.h"
#include "letter/requests/LetterInboxProtectChengeConnect.h"
#include "letter/requests/LetterInboxReadConnect.h"
#include "letter/requests/LetterInboxRecieveConnect.h"
#include "letter/requests/LetterSendConnect.h"
#include "letter/screens/LetterInboxPopups.h"
#include "letter/screens/LetterInboxScenes.h"
#include "letter/screens/LetterListParts.h"
#include "letter/screens/LetterMakeEditPopups.h"
#include "letter/screens/LetterMakeEditToolPopups.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterMakeTitleInputScenes.h"
#include "letter/screens/LetterSendHistoryScenes.h"
#include "letter/screens/LetterTopScene.h"

#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "support/ClientDirector.h"
#include "support/TempDir.h"

#include "engine/Label.h"
#include "engine/ui/TableView.h"

#include <filesystem>
#include <functional>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// Written as "tutorial_each_flg" in SetUp, and once more in the two-device test, where the sender
// has a database of its own.
constexpr std::int64_t kLetterTour = 1024;

// What the replaced story player was last asked to play. The count tells a second playing of the
// same letter from none, since the other fields would look alike.
struct Played {
    std::string script;
    SendLetterData letter;
    LetterListParts::Back back { LetterListParts::Back::Inbox };
    int count { 0 };
};

class LetterReadingServerTest : public lettertest::LetterScreenTestEnv {
protected:
    void SetUp() override
    {
        LetterScreenTestEnv::SetUp();
        control("POST", "reset", R"({"state":true})");
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return static_cast<engine::Scene*>(standIn("LobbyScene")); });
        UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", kLetterTour } });
        // Old enough for free text.
        UserData::getInstance()->setData(VariantMap { { "birthday", "1990-01-01" } });
        // The player records its arguments in the fixture instead of running the script. It
        // captures this, so TearDown has to unset it before the fixture is gone.
        LetterListParts::setStoryPlayer(
            [this](const std::string& script, const SendLetterData& letter, LetterListParts::Back back) {
                m_played.script = script;
                m_played.letter = letter;
                m_played.back = back;
                ++m_played.count;
                return static_cast<engine::Scene*>(standIn("AdvScene"));
            });
    }
    void TearDown() override
    {
        // Popups a test left open are popped first and given two frames to go. The root scene
        // cannot be popped that way, so its children are removed by hand, before the singletons
        // they may read are deleted.
        engine::Director::getInstance()->popToRootScene();
        frames(2);
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->removeAllChildren();
        LetterListParts::setStoryPlayer(nullptr);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        TutorialTextManager::delInstance();
        UserItem::delInstance();
        GlobalItem::delInstance();
        UserData::getInstance()->setData(VariantMap {});
        LetterScreenTestEnv::TearDown();
    }

    // Waits until the running scene holds the popup, then lets two more frames pass. A timeout is
    // recorded as a failure naming the scene that runs instead, but the function still returns,
    // possibly null, so callers assert on the pointer.
    template <typename Popup> static Popup* popupShown()
    {
        EXPECT_TRUE(waitFor([] { return running<Popup>() != nullptr; })) << runningName();
        frames(2);
        return running<Popup>();
    }
    // The same wait for a full screen. Screens are rebuilt after popups and requests, so tests
    // take the pointer anew from here instead of keeping the one from before.
    template <typename Layer> static Layer* screenShown()
    {
        EXPECT_TRUE(waitFor([] { return screen<Layer>() != nullptr; }));
        frames(2);
        return screen<Layer>();
    }
    // A to B: player 1002 (avatar 2002) writes to player 1001 (avatar 2001).
    static SendLetterData letterToB(const std::string& title = "")
    {
        SendLetterData letter;
        letter.title = title;
        letter.recieveOwnId = 1001;
        letter.recieveAvatarId = 2001;
        letter.itemId = 41;
        letter.sendName = "ミナ";
        letter.nowPage = 1;
        return letter;
    }
    // Sends a one-page letter by the request alone, for tests that need letters in the inbox but
    // not the editor. The script is made from the letter, so the page text has to be set before
    // setContent.
    bool sendAs(const std::string& title)
    {
        SendLetterData letter = letterToB(title);
        letter.pages[1].text = title + "の手紙";
        LetterSendConnect* request = LetterSendConnect::create();
        request->setItemId(41);
        request->setTitle(title);
        request->setContent(LetterAdvScript::makeSendLetterAdvScrit(letter));
        request->setRecieveOwnId(1001);
        request->setRecieveAvatarId(2001);
        request->setCheckContent(letter.pages[1].text);
        return run(request);
    }
    // Looks two levels down, for a node named "counter" under one of the layer's children. Without
    // such a label the result is an empty string, which fails the comparison in the test rather
    // than crashing it.
    static std::string counterOf(engine::Node* layer)
    {
        for (engine::Node* child : layer->getChildren())
            if (engine::Node* counter = child->getChildByName("counter"))
                if (auto* label = dynamic_cast<engine::Label*>(counter))
                    return label->getString();
        return "";
    }

    Played m_played;
};

TEST_F(LetterReadingServerTest, aLetterWrittenByOnePlayerIsReadByTheOtherAndShowsInTheSendersHistory)
{
    as(1002, 2002);
    auto* editor = show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(letterToB(), 0));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getCounterLabel()->getString(), "1/5");
    EXPECT_FALSE(editor->isBackEnabled());
    EXPECT_FALSE(editor->isForwardEnabled()) << "a new letter has no text to step past";

    editor->callbackMessage();
    auto* edit = popupShown<LetterMakeTextEditPopup>();
    ASSERT_TRUE(edit);
    // The text holds a newline, angle brackets and an ampersand so that the request and the played
    // script can later be checked for escaping.
    edit->onMyEditBoxTextChanged(edit->getBox(), "こんにちは\n<元気>&?");
    edit->callbackUpdate();
    // The update brings up an editor whose entry code tells that it was entered from the message
    // popup; the earlier pointer is not used again.
    editor = screenShown<LetterMakeEditTopScene>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getEntryCode(), LetterMakeEditTopScene::kEntryMessage);
    // The page ends in a newline that was not typed. It shows up again as the last {br} of
    // check_content.
    EXPECT_EQ(editor->getPageLabel()->getString(), "こんにちは\n<元気>&?\n");
    ASSERT_TRUE(editor->isForwardEnabled());
    // With one written page the editor can go forward to page 2 and no further: the next page
    // opens once the current one has text.
    editor->callBackPageAdvance();
    EXPECT_EQ(editor->getCounterLabel()->getString(), "2/5");
    EXPECT_FALSE(editor->isForwardEnabled()) << "one page past the last written one";
    EXPECT_TRUE(editor->isBackEnabled());

    editor->callbackTool(LetterMakeEditTopScene::Expression);
    auto* faces = popupShown<LetterMakeExpressionChangePopup>();
    ASSERT_TRUE(faces);
    // A choice in the popup is provisional. The letter takes it over on callbackYes, so a popup
    // left otherwise would not change the page's expression.
    faces->selectExpression(1);
    EXPECT_EQ(faces->getLetter().pages.at(2).expression, 0) << "nothing reaches the letter before 決定";
    faces->callbackYes();
    editor = screenShown<LetterMakeEditTopScene>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getLetter().pages.at(2).expression, 1);
    EXPECT_EQ(editor->getLetter().nowPage, 2);

    // Visiting page 2 and giving it a face made an entry for it without text, so sending asks
    // about the empty page before it goes on to the subject.
    editor->callbackTool(LetterMakeEditTopScene::Send);
    auto* someEmpty = popupShown<LetterMakeTextNotInputCheckPopup>();
    ASSERT_TRUE(someEmpty) << "page 2 was only visited";
    someEmpty->callbackYes();
    auto* subject = popupShown<LetterMakeTitleInputScene>();
    ASSERT_TRUE(subject);
    EXPECT_FALSE(subject->isYesEnabled());
    // The callback is called directly, past the disabled button, to show that the method itself
    // refuses an empty subject. The two frames give a wrongly started scene change time to show.
    subject->callBackConnect();
    frames(2);
    EXPECT_EQ(running<LetterMakeTitleInputScene>(), subject) << "an empty subject cannot be confirmed";
    subject->onMyEditBoxTextChanged(subject->getBox(), "春の便り");
    ASSERT_TRUE(subject->isYesEnabled());
    subject->callBackConnect();
    auto* confirm = popupShown<LetterMakeTitleInputCheckPopup>();
    ASSERT_TRUE(confirm);
    // Two calls in a row stand for a double tap while the first request is still under way; the
    // log below must hold a single send.
    confirm->callBackConnect();
    confirm->callBackConnect();
    auto* notice = popupShown<LetterMakeChangeEndPopup>();
    ASSERT_TRUE(notice);
    ASSERT_EQ(sent(LetterSendConnect::kPath).size(), 1u) << "a second はい sends nothing";
    const VariantMap params = sent(LetterSendConnect::kPath).front();
    // Both newlines become {br} and the markup characters become entities. The empty second page
    // adds nothing to the text.
    EXPECT_EQ(ServerResponse::getString(params, "check_content", ""), "こんにちは{br}&lt;元気&gt;&amp;?{br}");
    // The script travels without a double quote in it.
    EXPECT_EQ(ServerResponse::getString(params, "content", "").find('"'), std::string::npos);
    EXPECT_EQ(UserItem::getInstance()->getNum(41), 2) << "one sheet spent";
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(screenShown<LetterTopScene>()) << "the sent notice closes onto the letter top";

    // From here the same process plays the addressee, so the letter has to come from the server's
    // answer.
    as(1001, 2001);
    // This scene fetches the inbox and then moves on by itself, so the list is waited for and the
    // returned layer is not kept.
    show<LetterInboxConnectScene>(LetterInboxConnectScene::scene());
    auto* inbox = screenShown<LetterInboxReadSelectScene>();
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->getLetters().size(), 1u);
    EXPECT_EQ(counterOf(inbox), "手紙数[1/100]");
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 1) << "the answers' common field";
    // A copy, as the list and the store behind it are replaced once the letter is read.
    const LetterInboxData received = inbox->getLetters().front();
    EXPECT_EQ(received.playData.title, "春の便り");
    EXPECT_FALSE(received.readFlg);
    EXPECT_TRUE(LetterAdvScript::isLetterScript(received.playData.content));

    inbox->openLetter(0);
    auto* check = popupShown<LetterInboxReadCheckPopup>();
    ASSERT_TRUE(check);
    check->callbackRead();
    // An unread letter is played after the server has answered the read request, hence the wait.
    // The answer also sets the read flag in the store and lowers the unread count from 1 to 0.
    ASSERT_TRUE(waitFor([&] { return m_played.count == 1; }));
    EXPECT_EQ(sent(LetterInboxReadConnect::kPath).size(), 1u) << "played only after the read request";
    EXPECT_EQ(m_played.back, LetterListParts::Back::Inbox);
    EXPECT_EQ(m_played.letter.title, "春の便り");
    EXPECT_NE(m_played.script.find("&lt;元気&gt;&amp;?"), std::string::npos) << "the text as typed, escaped once";
    EXPECT_TRUE(UserLetterInbox::getData().front().readFlg);
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 0);

    // A list built anew from the store sees the letter as read. It is played at once, without a
    // request, so the count is checked with no wait.
    inbox = show<LetterInboxReadSelectScene>(LetterInboxReadSelectScene::scene());
    inbox->openLetter(0);
    check = popupShown<LetterInboxReadCheckPopup>();
    ASSERT_TRUE(check);
    check->callbackRead();
    EXPECT_EQ(m_played.count, 2);
    EXPECT_EQ(sent(LetterInboxReadConnect::kPath).size(), 1u) << "a read letter plays without a request";

    as(1002, 2002);
    auto* history = show<LetterSendHistoryListScene>(LetterSendHistoryListScene::scene());
    ASSERT_TRUE(history);
    ASSERT_EQ(history->getLetters().size(), 1u);
    EXPECT_EQ(history->getLetters().front().playData.title, "春の便り");
    EXPECT_EQ(history->getLetters().front().recieveAvatarId, 2001u);
    EXPECT_EQ(counterOf(history), "履歴数[1/50]");
    history->openLetter(0);
    auto* read = popupShown<LetterSendHistoryCheckPopup>();
    ASSERT_TRUE(read);
    read->callbackYes();
    // Playing from the history needs no read request either. The Back value differs from the
    // inbox's, so the player can tell which list to return to.
    EXPECT_EQ(m_played.count, 3);
    EXPECT_EQ(m_played.back, LetterListParts::Back::SentHistory);
}

// Two devices, each with its own director, folder and database: A's send
// raises B's unread count through the field the letter download's answer
// carries, B's inbox lists A's letter unread and reading it brings the count
// down, and A's history holds it.
TEST_F(LetterReadingServerTest, aLetterSentOnOneDeviceReachesTheInboxOfAnother)
{
    // This director is B (player 1001, avatar 2001); the sender is a device of its own.
    support::TempDir senderFolder("letter-sender");
    std::filesystem::create_directories(senderFolder.path() + "sysFiles");
    // Read before the first switch: deviceOf overwrites this setting, and the way back to B needs
    // the original folder.
    const std::string ownFolder = settings::Settings::get(settings::Setting::WritableDir);
    // Turns the process into one device. The folder is set first because the database opened last
    // lives in it, and the cached file entries are dropped between so that lookups made for the
    // other folder do not carry over.
    const auto deviceOf = [](const std::string& folder, std::uint32_t ownId, std::uint32_t avatarId) {
        settings::Settings::set(settings::Setting::WritableDir, folder);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        as(ownId, avatarId);
        Database::createInstance(avatarId);
    };
    // The first callback makes the process the sender's device, the second makes it B's again.
    // Code outside sender.run therefore sees B's account, stores and director.
    support::ClientDirector sender([&] { deviceOf(senderFolder.path(), 1002, 2002); },
        [&] { deviceOf(ownFolder, 1001, 2001); });
    // Evaluates a condition on the sender's side and carries the answer out. Without it,
    // running<>() and the history would be read from B's director and store.
    const auto onSender = [&sender](const std::function<bool()>& check) {
        bool seen = false;
        sender.run([&] { seen = check(); });
        return seen;
    };

    // A first download fixes the starting count at 0, so that the 1 seen after the send must come
    // from A's letter.
    ASSERT_TRUE(run(LetterDownloadConnect::create()));
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 0);

    // An ASSERT that fails in here leaves the lambda, not the test. The confirmation would then
    // not appear, and the wait after it stops the test.
    sender.run([&] {
        // The sender's folder is new, so its database has no such table yet; the table is made
        // before the tutorial flag is written.
        ASSERT_TRUE(
            Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", kLetterTour } });
        SendLetterData letter = letterToB("別の端末から");
        // The page is given as expression and then text.
        letter.pages[1] = { 2, "元気?" };
        // The sender's director has no scene yet, so the confirmation is started as its first one
        // instead of being pushed.
        engine::Director::getInstance()->runWithScene(LetterMakeTitleInputCheckPopup::scene(letter));
    });
    ASSERT_TRUE(waitFor([&] { return onSender([] { return running<LetterMakeTitleInputCheckPopup>() != nullptr; }); }));
    sender.run([] { running<LetterMakeTitleInputCheckPopup>()->callBackConnect(); });
    ASSERT_TRUE(waitFor([&] { return onSender([] { return running<LetterMakeChangeEndPopup>() != nullptr; }); }))
        << "the sent notice";
    EXPECT_TRUE(onSender([] {
        return UserLetterSendHistory::getData().size() == 1
            && UserLetterSendHistory::getData().front().recieveAvatarId == 2001;
    })) << "the sender's history holds it";
    EXPECT_TRUE(UserLetterSendHistory::getData().empty()) << "B's device keeps no history of A's";

    ASSERT_TRUE(run(LetterDownloadConnect::create()));
    // The count rises to 1 before B has fetched the inbox itself; the letter comes with the
    // connect scene that follows.
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 1) << "the letter download's common field";
    show<LetterInboxConnectScene>(LetterInboxConnectScene::scene());
    auto* inbox = screenShown<LetterInboxReadSelectScene>();
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->getLetters().size(), 1u);
    const LetterInboxData received = inbox->getLetters().front();
    EXPECT_EQ(received.sendAvatarId, 2002u);
    EXPECT_EQ(received.playData.title, "別の端末から");
    EXPECT_FALSE(received.readFlg);
    inbox->openLetter(0);
    auto* check = popupShown<LetterInboxReadCheckPopup>();
    ASSERT_TRUE(check);
    check->callbackRead();
    ASSERT_TRUE(waitFor([&] { return m_played.count == 1; }));
    EXPECT_NE(m_played.script.find("元気?"), std::string::npos);
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 0);
}

TEST_F(LetterReadingServerTest, aSendWhoseAnswerIsLostDeliversOneLetterAndAGivenUpSendKeepsTheLetter)
{
    as(1002, 2002);
    SendLetterData letter = letterToB("件名");
    letter.pages[1] = { 3, "一枚目\n" };
    letter.pages[2] = { 0, "二枚目" };
    // The send carries no request id: after a lost answer the retry reads the
    // sent history first. Cut after it arrived, the letter is not sent again;
    // dropped before, it is.
    const struct {
        const char* fault;
        std::size_t sends; // of the letter, in all
        std::size_t letters; // delivered, in all
    } cases[] = { { "cut", 1, 1 }, { "drop", 3, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The previous round ended as the addressee, so the sender has to be set again.
        as(1002, 2002);
        show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(letter, 0));
        // The fault has to be in place before the confirmation sends, and the editor lies beneath
        // as it would in play.
        addFault(std::string(R"({"path":"letter/letter_send.php","fault":")") + c.fault + R"("})");
        engine::Director::getInstance()->pushScene(LetterMakeTitleInputCheckPopup::scene(letter));
        auto* confirm = popupShown<LetterMakeTitleInputCheckPopup>();
        ASSERT_TRUE(confirm);
        // The reconnect question is caught instead of shown: its Yes callback is kept and called
        // by hand once it has arrived.
        std::function<void()> resend;
        ServerResponse::setOnReconnectPopup(
            [&](std::function<void()> onYes, std::function<void()>) { resend = std::move(onYes); });
        confirm->callBackConnect();
        ASSERT_TRUE(waitFor([&] { return static_cast<bool>(resend); })) << "the answer was lost";
        // The hook refers to the local resend, so it is taken out before that variable goes out of
        // scope, and before the retry runs.
        ServerResponse::setOnReconnectPopup(nullptr);
        resend();
        ASSERT_TRUE(popupShown<LetterMakeChangeEndPopup>());
        EXPECT_EQ(httpLog(LetterSendConnect::kPath).size(), c.sends);
        EXPECT_EQ(UserLetterSendHistory::getData().size(), c.letters);
        // Starting from 3 sheets, 2 are left after the first case and 1 after the second: a sheet
        // goes with a delivered letter, not with an attempt.
        EXPECT_EQ(UserItem::getInstance()->getNum(41), static_cast<std::int32_t>(3 - c.letters))
            << "a sheet a letter, read again";
        // The addressee's inbox is the proof that the retry did not deliver a letter twice; the
        // sender's history alone would not show it.
        as(1001, 2001);
        ASSERT_TRUE(run(LetterInboxRecieveConnect::create()));
        EXPECT_EQ(UserLetterInbox::getData().size(), c.letters) << "each letter once";
    }

    as(1002, 2002);
    show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(letter, 0));
    // Here the server does answer, but with an unknown code. That leads to the retry popup, not to
    // the reconnect question.
    addFault(R"({"path":"letter/letter_send.php","fault":"answer","answer":{"code":4242}})");
    engine::Director::getInstance()->pushScene(LetterMakeTitleInputCheckPopup::scene(letter));
    auto* confirm = popupShown<LetterMakeTitleInputCheckPopup>();
    ASSERT_TRUE(confirm);
    confirm->callBackConnect();
    auto* retry = popupShown<PopupError>();
    ASSERT_TRUE(retry);
    // Cancelling goes back to an editor that has the letter with its subject, both pages and their
    // expressions. The entry code 0 marks a plain entry, and the stack depth of 1 shows that no
    // popup or older editor is left beneath.
    retry->callbackNo(nullptr);
    auto* editor = screenShown<LetterMakeEditTopScene>();
    ASSERT_TRUE(editor) << "given up, the letter goes back to the editor, not the lobby";
    EXPECT_EQ(editor->getEntryCode(), 0);
    EXPECT_EQ(editor->getLetter().title, "件名");
    ASSERT_EQ(editor->getLetter().pages.size(), 2u);
    EXPECT_EQ(editor->getLetter().pages.at(1).expression, 3);
    EXPECT_EQ(editor->getLetter().pages.at(2).text, "二枚目") << "the texts as written, not escaped";
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(LetterReadingServerTest, protectionStopsAtItsLimitBeforeAnyRequestAndDeletionSendsTheMarkedIdsInRowOrder)
{
    as(1002, 2002);
    for (const char* title : { "一", "二", "三" })
        ASSERT_TRUE(sendAs(title));
    as(1001, 2001);
    ASSERT_TRUE(run(LetterInboxRecieveConnect::create()));
    ASSERT_EQ(UserLetterInbox::getData().size(), 3u);
    // The whole general definition is loaded and one constant changed, so that the screens still
    // find the other constants they read.
    Variant general;
    ASSERT_TRUE(RapidJsonEx::parseJson(
        support::readFile(support::sourceDir() + "/devserver/fixtures/define/general.json"), general));
    VariantMap constants = general.getMap();
    // With a limit of 1, the first protected letter already fills it and the second attempt must
    // be refused.
    constants["DEF_LETTER_INBOX_PROTECT_MAX"] = 1;
    DefineUtil::getInstance()->setDefineContents(constants);

    auto* inbox = show<LetterInboxReadSelectScene>(LetterInboxReadSelectScene::scene());
    ASSERT_TRUE(inbox);
    inbox->openLetter(1);
    auto* check = popupShown<LetterInboxReadCheckPopup>();
    ASSERT_TRUE(check);
    // The protection goes through a request, and the popup appears after the answer.
    check->callbackProtectButton();
    auto* locked = popupShown<LetterInboxProtectPopup>();
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->getKind(), LetterInboxProtectPopup::Lock);
    EXPECT_EQ(locked->getCounterText(), "保護数[1/1]") << "counted after the store was replaced";
    // Closing the popup shows the list again, and its rows carry the new protect flag; the list is
    // therefore fetched anew.
    locked->callbackClose(nullptr);
    inbox = screenShown<LetterInboxReadSelectScene>();
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(inbox->getLetters()[1].protectFlg);

    inbox->openLetter(0);
    check = popupShown<LetterInboxReadCheckPopup>();
    ASSERT_TRUE(check);
    check->callbackProtectButton();
    auto* limit = popupShown<LetterInboxProtectPopup>();
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->getKind(), LetterInboxProtectPopup::LimitOver);
    EXPECT_EQ(sent(LetterInboxProtectChengeConnect::kPath).size(), 1u) << "refused before any request";

    auto* deletion = show<LetterInboxDeleteSelectScene>(LetterInboxDeleteSelectScene::scene());
    ASSERT_TRUE(deletion);
    // With nothing marked, the delete button gives a notice whose isEnd is false and no
    // confirmation. The notice lies above the list, so the same deletion pointer serves on after
    // it closes.
    deletion->callBackDelete();
    auto* none = popupShown<LetterInboxDeleteNoticePopup>();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isEnd());
    none->callbackClose(nullptr);
    frames(2);
    deletion->toggleRow(1);
    EXPECT_TRUE(deletion->markedIds().empty()) << "a protected letter cannot be marked";
    // Row 2 is marked before row 0 on purpose: the ids must come out in row order, not in the
    // order of the taps.
    deletion->toggleRow(2);
    deletion->toggleRow(0);
    const std::vector<std::uint32_t> ids = deletion->markedIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_LT(ids[0], ids[1]);
    deletion->callBackDelete();
    auto* confirm = popupShown<LetterInboxDeleteConfirmPopup>();
    ASSERT_TRUE(confirm);
    confirm->onPushedYesButton(nullptr);
    auto* end = popupShown<LetterInboxDeleteNoticePopup>();
    ASSERT_TRUE(end);
    ASSERT_TRUE(end->isEnd());
    const std::vector<VariantMap> deletes = sent(LetterInboxDeleteConnect::kPath);
    ASSERT_EQ(deletes.size(), 1u);
    // The two ids travel as one string, joined by a comma without a space, in a single request.
    EXPECT_EQ(ServerResponse::getString(deletes.front(), "delete_id_list", ""),
        std::to_string(ids[0]) + "," + std::to_string(ids[1]));
    end->callbackClose(nullptr);
    deletion = screenShown<LetterInboxDeleteSelectScene>();
    ASSERT_TRUE(deletion) << "a letter is left: a fresh deletion list";
    // Of three letters two were deleted, which leaves the protected one. Its mark is either absent
    // or false, so nothing carries over from the former list.
    ASSERT_EQ(deletion->getLetters().size(), 1u);
    EXPECT_TRUE(deletion->getMarks().empty() || !deletion->getMarks().begin()->second);
}

// The two lists time their letters apart: the inbox's after the stationery,
// the sent history's small and outlined against the row's right edge.
TEST_F(LetterReadingServerTest, eachListDrawsItsRowsTimeWhereItsRowsPutIt)
{
    as(1001, 2001);
    // One record serves both stores, so it names a receiving and a sending avatar. Differences
    // between the two rows then come from the lists and not from the data.
    const VariantMap letter { { "u_id", 1 }, { "title", "件名" }, { "content", "" }, { "item_id", 41 },
        { "make_date", "2026-05-20 23:05:00" }, { "recieve_avatar_id", 2002 }, { "send_avatar_id", 2002 } };
    UserLetterSendHistory::writeData(VariantMap { { "0", letter } });
    UserLetterInbox::writeData(VariantMap { { "0", letter } });
    const auto dateOf = [](engine::Node* layer) {
        // Depth-first search for the node named "date". It is a std::function because a lambda
        // cannot call itself by name; a node with that name but of another type ends the search
        // with null.
        std::function<engine::Label*(engine::Node*)> find = [&](engine::Node* node) -> engine::Label* {
            if (node->getName() == "date")
                return dynamic_cast<engine::Label*>(node);
            for (engine::Node* child : node->getChildren())
                if (engine::Label* found = find(child))
                    return found;
            return nullptr;
        };
        return find(layer);
    };

    auto* history = show<LetterSendHistoryListScene>(LetterSendHistoryListScene::scene());
    ASSERT_TRUE(history);
    ASSERT_EQ(history->getLetters().size(), 1u);
    frames(2);
    ASSERT_TRUE(history->getTable());
    // The cell is asked from the list itself, so the check does not depend on which rows the table
    // has on screen.
    engine::Label* sentAt = dateOf(history->tableCellAtIndex(history->getTable(), 0));
    ASSERT_TRUE(sentAt);
    // The seconds of the stored time are dropped: 23:05:00 is shown as 23:05.
    EXPECT_EQ(sentAt->getString(), "送信日時 ： 2026年05月20日 23:05");
    EXPECT_EQ(sentAt->getSystemFontSize(), 8);
    EXPECT_EQ(sentAt->getOutlineSize(), 1);
    ASSERT_TRUE(sentAt->getParent());
    const engine::Size row = sentAt->getParent()->getContentSize();
    // Anchored at its right end, the text grows leftwards from a point 20 inside the row's right
    // edge. A row of 300 by 60 would put it at (280, 17.5).
    EXPECT_EQ(sentAt->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(sentAt->getPosition(), engine::Vec2(row.width - 20, row.height / 2 - 12.5f));

    auto* inbox = show<LetterInboxReadSelectScene>(LetterInboxReadSelectScene::scene());
    ASSERT_TRUE(inbox);
    frames(2);
    ASSERT_TRUE(inbox->getTable());
    engine::Label* receivedAt = dateOf(inbox->tableCellAtIndex(inbox->getTable(), 0));
    ASSERT_TRUE(receivedAt);
    EXPECT_EQ(receivedAt->getSystemFontSize(), 9);
    EXPECT_EQ(receivedAt->getOutlineSize(), 0);
    // The inbox's time is anchored at its left end instead, so it starts where it is put and grows
    // to the right.
    EXPECT_EQ(receivedAt->getAnchorPoint(), engine::Vec2(0, 0.5f));
}

TEST_F(LetterReadingServerTest, emptyListsShowTheirPanelsAndTheInboxCannotEnterDeletion)
{
    as(1001, 2001);
    // The empty inbox is fetched, so the store holds what the server sends for a player without
    // letters.
    ASSERT_TRUE(run(LetterInboxRecieveConnect::create()));
    auto* inbox = show<LetterInboxReadSelectScene>(LetterInboxReadSelectScene::scene());
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(inbox->getEmptyPanel());
    EXPECT_EQ(counterOf(inbox), "手紙数[0/100]");
    // A child named "mask" over the mode button is the sign that deletion cannot be entered from
    // an empty list.
    EXPECT_TRUE(inbox->getModeButton()->getChildByName("mask"));
    UserLetterSendHistory::writeData(VariantMap {});
    auto* history = show<LetterSendHistoryListScene>(LetterSendHistoryListScene::scene());
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->getEmptyPanel());
    EXPECT_EQ(counterOf(history), "履歴数[0/50]");
}

TEST_F(LetterReadingServerTest, aFailedReadProtectOrDeleteGivenUpLeavesForTheLobbyAndKeepsTheInbox)
{
    as(1002, 2002);
    ASSERT_TRUE(sendAs("一"));
    as(1001, 2001);
    ASSERT_TRUE(run(LetterInboxRecieveConnect::create()));
    // The raw store is kept for comparison after each round, which catches changes the parsed
    // letters might not show.
    const VariantMap stored = UserLetterInbox::readData();
    ASSERT_EQ(UserLetterInbox::getData().size(), 1u);
    // An unknown code (text where the code stands included) gives the retry
    // popup, whose cancel is the lobby; a negative one the reconnect
    // question, whose cancel is the title (no screen in this test).
    struct Case {
        const char* path;
        const char* answer;
        bool lobby;
    };
    // Some of the failing answers bring an empty user_letter_inbox, as an object or an array.
    // Taking it over despite the code would wipe the stored letter.
    const Case cases[] = {
        { LetterInboxReadConnect::kPath, R"({"code":4242})", true },
        { LetterInboxReadConnect::kPath, R"({"code":"x","user_letter_inbox":{}})", true },
        { LetterInboxProtectChengeConnect::kPath, R"({"code":-7})", false },
        { LetterInboxProtectChengeConnect::kPath, R"({"code":4242,"user_letter_inbox":[]})", true },
        { LetterInboxDeleteConnect::kPath, R"({"code":4242,"user_letter_inbox":{}})", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.answer);
        // The server starts anew in each round, while the inbox is not fetched again. Row 0 is the
        // letter still held in the client's store.
        control("POST", "reset", "{}");
        // The path goes in between quotes, the answer as it stands, since it is JSON already.
        addFault(std::string(R"({"path":")") + c.path + R"(","fault":"answer","answer":)" + c.answer + "}");
        std::function<void()> giveUp;
        // Of the two callbacks the second, the refusal, is kept here. Its variable lives for one
        // round, so the hook is cleared before the round ends.
        ServerResponse::setOnReconnectPopup([&](std::function<void()>, std::function<void()> onNo) { giveUp = std::move(onNo); });
        auto* inbox = show<LetterInboxReadSelectScene>(LetterInboxReadSelectScene::scene());
        ASSERT_TRUE(inbox);
        // Both sides are compared as std::string, by their characters; two const char pointers
        // would compare addresses.
        if (std::string(c.path) == LetterInboxDeleteConnect::kPath) {
            auto* deletion = show<LetterInboxDeleteSelectScene>(LetterInboxDeleteSelectScene::scene());
            ASSERT_TRUE(deletion);
            deletion->toggleRow(0);
            deletion->callBackDelete();
            auto* confirm = popupShown<LetterInboxDeleteConfirmPopup>();
            ASSERT_TRUE(confirm);
            confirm->onPushedYesButton(nullptr);
        } else {
            inbox->openLetter(0);
            auto* check = popupShown<LetterInboxReadCheckPopup>();
            ASSERT_TRUE(check);
            if (std::string(c.path) == LetterInboxReadConnect::kPath)
                check->callbackRead();
            else
                check->callbackProtectButton();
        }
        // Either question ends the wait, so the wrong one does not run into a timeout but fails
        // the comparison with c.lobby below.
        ASSERT_TRUE(waitFor([&] { return running<PopupError>() != nullptr || static_cast<bool>(giveUp); }));
        frames(2);
        ASSERT_EQ(running<PopupError>() != nullptr, c.lobby);
        if (c.lobby)
            running<PopupError>()->callbackNo(nullptr);
        else
            giveUp();
        ServerResponse::setOnReconnectPopup(nullptr);
        // The reconnect question's refusal has no screen to arrive at here, so the scene is
        // checked for the lobby cases alone.
        if (c.lobby) {
            EXPECT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
        }
        EXPECT_EQ(m_played.count, 0) << "nothing played";
        EXPECT_EQ(UserLetterInbox::readData(), stored) << "the store keeps what it held";
    }
}

} // namespace
