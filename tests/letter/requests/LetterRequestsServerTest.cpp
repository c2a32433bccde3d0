// The letter requests against the stand-in server, with two players: the
// common flags of each preset, a letter from one player reaching the
// other's inbox, the stores replaced by the answers, and the refusals'
// roads (back to the editor with the entry code of what was refused, or a
// notice with the refused text's limits).

#include "profile/ProfileServerTestEnv.h"

#include "letter/data/UserLetterBg.h"
#include "letter/data/UserLetterFixedPhrase.h"
#include "letter/data/UserLetterInbox.h"
#include "letter/data/UserLetterSendHistory.h"
#include "letter/requests/LetterDownloadConnect.h"
#include "letter/requests/LetterFixedPhraseNameChangeConnect.h"
#include "letter/requests/LetterFixedPhraseTextChangeConnect.h"
#include "letter/requests/LetterInboxDeleteConnect.h"
#include "letter/requests/LetterInboxRecieveConnect.h"
#include "letter/requests/LetterSendConnect.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/TutorialLetterFriend.h"

#include "support/ClientDirector.h"

#include "ui/MyStatusInputErrorPopup.h"
#include "ui/PopupError.h"

#include "engine/Label.h"

using namespace profiletest;
using namespace battle_requests_test;

namespace {

constexpr std::uint32_t kToOwn = 1002;
constexpr std::uint32_t kToAvatar = 2002;

class LetterRequestsServerTest : public ProfileServerTestEnv {
protected:
    // The opener is a static hook, and a test sets it to a lambda that captures its own locals by
    // reference; left in place it would outlive them. The owned items are a singleton and would
    // likewise carry over into the next test. The base class is torn down last.
    void TearDown() override
    {
        LetterSendConnect::setEditorOpener(nullptr);
        UserItem::delInstance();
        ProfileServerTestEnv::TearDown();
    }
    // Builds a complete send request from sheet 41 to the second player. The title and the checked
    // text vary by test while the script stays fixed. The copy given to setSendLetterData carries
    // just the title, which is what the refusal test reads back in the editor opener.
    static LetterSendConnect* letter(const std::string& title, const std::string& text)
    {
        auto* request = LetterSendConnect::create();
        request->setItemId(41);
        request->setTitle(title);
        request->setContent("<root>¥x¥</root>");
        request->setRecieveOwnId(kToOwn);
        request->setRecieveAvatarId(kToAvatar);
        request->setCheckContent(text);
        SendLetterData copy;
        copy.title = title;
        request->setSendLetterData(copy);
        return request;
    }
    // Collects the five common flags in a fixed order, so a test can compare them as one list. A
    // flag that was not sent reads -1 and so differs from one sent as 0.
    static std::vector<int> flags(const VariantMap& params)
    {
        std::vector<int> values;
        for (const char* key : { "last_login_update_flg", "not_ver_chk", "not_mainte_chk",
                 "boost_stock_rcver_update_flg", "letter_inbox_cnt_check_flg" })
            values.push_back(ServerResponse::getIVal(params, key, -1));
        return values;
    }
};

TEST_F(LetterRequestsServerTest, aLetterFromOnePlayerReachesTheOthersInbox)
{
    ASSERT_TRUE(run(LetterDownloadConnect::create()));
    EXPECT_EQ(flags(sent(LetterDownloadConnect::kPath).at(0)), (std::vector<int> { 1, 1, 1, 1, 1 }));
    // Three sheets are the starting count; the send further down must bring it to two.
    EXPECT_EQ(UserItem::getInstance()->getNum(41), 3);
    EXPECT_EQ(UserLetterFixedPhrase::getData().at(1).text, "こんにちは!\nよろしくね");

    ASSERT_TRUE(run(letter("春の便り", "こんにちは\nまたね")));
    const VariantMap params = sent(LetterSendConnect::kPath).at(0);
    EXPECT_EQ(flags(params), (std::vector<int> { 0, 0, 0, 0, 0 }));
    // The line break in the checked text travels as {br}, not as a raw newline.
    EXPECT_EQ(ServerResponse::getString(params, "check_content", ""), "こんにちは{br}またね");
    EXPECT_EQ(UserItem::getInstance()->getNum(41), 2);
    ASSERT_EQ(UserLetterSendHistory::getData().size(), 1u);
    EXPECT_EQ(UserLetterSendHistory::getData()[0].recieveAvatarId, kToAvatar);

    // The other player, on a device of its own, fetches it: unread, from
    // the sender, with its script; and deletes it.
    support::ClientDirector addressee(
        [] {
            // The first function makes the addressee the current player and opens that player's
            // database; the second puts the host back. The stores work on whichever database is
            // current, so code that touches the addressee's letters has to go through
            // addressee.run.
            as(kToOwn, kToAvatar);
            Database::createInstance(kToAvatar);
        },
        [] {
            as(kHostOwn, kHostAvatar);
            Database::createInstance(kHostAvatar);
        });
    // The callbacks copy their results out here because the addressee's database is current while
    // they run, whereas the checks below run as the host. The three variables are captured by
    // reference and must outlive both requests.
    std::vector<LetterInboxData> inbox;
    std::int32_t unread = -1;
    int finished = 0;
    addressee.run([&] {
        // The addressee's new database has no table yet, and the inbox could not be written
        // without one. An ASSERT inside a lambda leaves just the lambda; a failure would then
        // surface again at the wait below, since finished stays 0.
        ASSERT_TRUE(
            Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        // The second client has a director of its own, which needs a running scene to hold the
        // request node.
        engine::Scene* device = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(device);
        auto* fetch = LetterInboxRecieveConnect::create();
        fetch->setOnFinishedUpdate([&] {
            ++finished;
            inbox = UserLetterInbox::getData();
            unread = UserLetterInbox::getLetterInboxUnreadCnt();
        });
        device->addChild(fetch);
        fetch->connect();
    });
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    // In the order of the flags helper: no login update, both check flags set, no boost update,
    // and the inbox count asked for.
    EXPECT_EQ(flags(sent(LetterInboxRecieveConnect::kPath).at(0)), (std::vector<int> { 0, 1, 1, 0, 1 }));
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].sendAvatarId, kHostAvatar);
    EXPECT_FALSE(inbox[0].readFlg);
    // The script was sent with yen signs in place of quotes, and reading the inbox turns them
    // back.
    EXPECT_EQ(inbox[0].playData.content, "<root>\"x\"</root>");
    EXPECT_EQ(unread, 1);
    // The sender's database holds no inbox.
    EXPECT_TRUE(UserLetterInbox::getData().empty());

    // Copied now, because the delete's callback overwrites inbox with an empty list and inbox[0]
    // would be gone by the last check.
    const std::uint32_t uId = inbox[0].playData.uId;
    addressee.run([&] {
        auto* remove = LetterInboxDeleteConnect::create();
        remove->setDeleteIdList({ uId });
        // The counter goes on from the fetch, so the wait below is for 2, not 1.
        remove->setOnFinishedUpdate([&] {
            ++finished;
            inbox = UserLetterInbox::getData();
        });
        engine::Director::getInstance()->getRunningScene()->addChild(remove);
        remove->connect();
    });
    ASSERT_TRUE(waitFor([&] { return finished == 2; }));
    EXPECT_TRUE(inbox.empty());
    // A list of one id travels as the bare number, with no brackets or separator.
    EXPECT_EQ(ServerResponse::getString(sent(LetterInboxDeleteConnect::kPath).at(0), "delete_id_list", ""),
        std::to_string(uId));
}

TEST_F(LetterRequestsServerTest, hostileInboxAnswersReplaceOrKeepTheInboxWhole)
{
    as(kToOwn, kToAvatar);
    ASSERT_TRUE(UserLetterInbox::writeData(VariantMap { { "1", VariantMap { { "u_id", 1 } } } }));
    struct Case {
        const char* answer;
        bool finishes;
        std::size_t letters;
    };
    // A successful answer replaces the inbox as a whole, so an answer with no inbox, or with a
    // string in its place, empties it. In the third case "a" and "c" are maps and count despite
    // their odd fields, while the 7 is dropped, giving two. The refusal with code 4242 leaves the
    // one stored letter alone.
    const Case cases[] = {
        { R"({"code":1})", true, 0 },
        { R"({"code":1,"user_letter_inbox":"none"})", true, 0 },
        { R"({"code":1,"user_letter_inbox":{"a":{"u_id":"x"},"b":7,"c":{"u_id":3,"content":5}}})", true, 2 },
        { R"({"code":4242,"user_letter_inbox":{}})", false, 1 },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.answer);
        // Stored anew for each case: the first answer empties the inbox, and without this the last
        // case would have no letter left to keep.
        ASSERT_TRUE(UserLetterInbox::writeData(VariantMap { { "1", VariantMap { { "u_id", 1 } } } }));
        addFault(
            std::string(R"({"path":"letter/letter_inbox_recieve.php","fault":"answer","answer":)") + item.answer + "}");
        // run tells whether the request reached its finished end, which is false for the refusal.
        EXPECT_EQ(run(LetterInboxRecieveConnect::create()), item.finishes);
        EXPECT_EQ(UserLetterInbox::getData().size(), item.letters);
        // The error popup of a refusal: closed for the next case.
        if (!item.finishes)
            engine::Director::getInstance()->popScene();
        control("POST", "reset", "{}");
    }
}

// The owned items are replaced only by an answer that carries them.
TEST_F(LetterRequestsServerTest, lettersAnswersWithoutItemsKeepTheOwnedItems)
{
    ASSERT_TRUE(run(LetterDownloadConnect::create()));
    // The baseline is three; both answers below carry a string where the item map belongs.
    ASSERT_EQ(UserItem::getInstance()->getNum(41), 3);
    for (const char* path : { "letter/letter_download.php", "letter/letter_send.php" }) {
        SCOPED_TRACE(path);
        addFault(std::string(R"({"path":")") + path + R"(","fault":"answer","answer":{"code":1,"user_item":"none"}})");
        // The two request types are unrelated pointers, so one branch is cast to the shared base
        // to give the conditional a type. The path is compared as a std::string, by content and
        // not by address.
        ConnectBase* request = std::string(path) == LetterDownloadConnect::kPath
            ? static_cast<ConnectBase*>(LetterDownloadConnect::create())
            : letter("春の便り", "またね");
        EXPECT_TRUE(run(request));
        // After the send the count is still 3: the client takes the number from the answer and
        // does not subtract the sheet itself.
        EXPECT_EQ(UserItem::getInstance()->getNum(41), 3);
        control("POST", "reset", "{}");
    }
}

// The download's stores, in its order: the model addressee is the answer's
// alone (none when it lacks one); the backgrounds the player owns, like the
// items and phrases, stay when an answer lacks them.
TEST_F(LetterRequestsServerTest, theDownloadKeepsTheOwnedBackgroundsAndEmptiesTheAddresseeAnAnswerLacks)
{
    ASSERT_TRUE(run(LetterDownloadConnect::create()));
    // The count is taken from a normal download and must be above zero; otherwise "unchanged" and
    // "emptied" would look the same below.
    const std::size_t owned = UserLetterBg::getData().size();
    ASSERT_GT(owned, 0u);
    ASSERT_FALSE(TutorialLetterFriend::readData().empty());
    ASSERT_GT(UserItem::getInstance()->getNum(41), 0);

    addFault(R"({"path":"letter/letter_download.php","fault":"answer","answer":{"code":1}})");
    EXPECT_TRUE(run(LetterDownloadConnect::create()));
    EXPECT_EQ(UserLetterBg::getData().size(), owned);
    EXPECT_TRUE(TutorialLetterFriend::readData().empty());
    EXPECT_GT(UserItem::getInstance()->getNum(41), 0);

    // No reset stands between the two faults, so this download has to be met by the second answer
    // and not by the first again.
    addFault(R"({"path":"letter/letter_download.php","fault":"answer","answer":{"code":1,"letter_bg_data":{}}})");
    EXPECT_TRUE(run(LetterDownloadConnect::create()));
    EXPECT_TRUE(UserLetterBg::getData().empty()) << "an empty list the answer sends is the whole of it";
}

// The fixed phrases likewise: an answer without them keeps the stored ones.
TEST_F(LetterRequestsServerTest, answersWithoutThePhrasesKeepTheStoredPhrases)
{
    // A normal change puts "kept" into slot 3 first, so the loop has a stored phrase that could be
    // lost.
    auto* change = LetterFixedPhraseTextChangeConnect::create();
    change->setSlotId(3);
    change->setText("kept");
    ASSERT_TRUE(run(change));
    ASSERT_EQ(UserLetterFixedPhrase::getData().at(3).text, "kept");
    for (const char* path : { "letter/fixed_phrase_text_change.php", "letter/letter_download.php" }) {
        SCOPED_TRACE(path);
        addFault(std::string(R"({"path":")") + path + R"(","fault":"answer","answer":{"code":1}})");
        ConnectBase* request = LetterDownloadConnect::create();
        if (std::string(path) != LetterDownloadConnect::kPath) {
            auto* other = LetterFixedPhraseTextChangeConnect::create();
            other->setSlotId(3);
            // The request succeeds and yet "lost" must not appear in the store: a change keeps
            // what the answer brings, not the text it sent.
            other->setText("lost");
            request = other;
        }
        EXPECT_TRUE(run(request));
        ASSERT_EQ(UserLetterFixedPhrase::getData().count(3), 1u);
        EXPECT_EQ(UserLetterFixedPhrase::getData().at(3).text, "kept");
    }
}

TEST_F(LetterRequestsServerTest, aRefusedLetterGoesBackToTheEditorWithWhatWasRefused)
{
    std::vector<int> entries;
    std::vector<std::string> titles;
    // The opener returns a plain pointer, so these references keep the scenes alive and allow the
    // last one to be compared with the running scene.
    std::vector<engine::RefPtr<engine::Scene>> editors;
    LetterSendConnect::setEditorOpener([&](const SendLetterData& copy, std::uint8_t entry) -> engine::Scene* {
        entries.push_back(entry);
        titles.push_back(copy.title);
        editors.emplace_back(engine::Scene::create());
        return editors.back().get();
    });
    // The refused word stands in the title, then in the text, then in both, which gives entry
    // codes 7, 8 and 9 in that order.
    EXPECT_FALSE(run(letter("NGWORD", "やあ")));
    EXPECT_FALSE(run(letter("件名", "ばか")));
    EXPECT_FALSE(run(letter("ばか", "ばか")));
    EXPECT_EQ(entries, (std::vector<int> { 7, 8, 9 }));
    EXPECT_EQ(titles, (std::vector<std::string> { "NGWORD", "件名", "ばか" }));
    ASSERT_EQ(editors.size(), 3u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), editors.back().get());
    // A depth of 1 shows that the editor replaced the scene before it; after three refusals
    // nothing has piled up on the stack.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(LetterSendConnect::entryCodeForNgType(0), 7);
    // 0x102 is 258, and its low 8 bits are 2. The result equals the code of a refused text above.
    EXPECT_EQ(LetterSendConnect::entryCodeForNgType(0x102), 8);
}

TEST_F(LetterRequestsServerTest, aTextOfABadLengthShowsTheLimitsOfTheRefusedText)
{
    struct Case {
        const char* answer; // none: the server's own refusal of a long subject
        const char* message;
    };
    // The first case has no scripted answer: the title sent below has 16 characters, one over the
    // limit of 15, and the server refuses it by itself. In the scripted cases the message names
    // the field by error_title, and the limit shown is 100 for ng_type 2 and 15 for ng_type 3.
    // Code 11 gives the "not entered" message, which has no limits in it.
    const Case cases[] = {
        { nullptr, "件名は1〜15文字で入力してください" },
        { R"({"code":13,"ng_type":2,"error_title":"本文"})", "本文は1〜100文字で入力してください" },
        { R"({"code":12,"ng_type":3,"error_title":"件名"})", "件名は1〜15文字で入力してください" },
        { R"({"code":11,"error_title":"件名"})", "件名が入力されていません" },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.message);
        // The reset comes before the fault is added; the other way round it would wipe the answer
        // just set.
        control("POST", "reset", "{}");
        if (item.answer)
            addFault(std::string(R"({"path":"letter/letter_send.php","fault":"answer","answer":)") + item.answer + "}");
        EXPECT_FALSE(run(letter("あいうえおかきくけこさしすせそた", "やあ")));
        ASSERT_EQ(runningName(), "MyStatusInputErrorPopup");
        auto* popup = dynamic_cast<MyStatusInputErrorPopup*>(
            engine::Director::getInstance()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMessageLabel()->getString(), item.message);
        // A refused letter must not show up among the sent ones.
        EXPECT_TRUE(UserLetterSendHistory::getData().empty());
        // The popup is taken off and one frame is run, so the next case does not find the old
        // popup and pass on it.
        engine::Director::getInstance()->popScene();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

TEST_F(LetterRequestsServerTest, aPhraseTextTravelsWithItsLineBreaksAsHashN)
{
    auto* change = LetterFixedPhraseTextChangeConnect::create();
    change->setSlotId(3);
    change->setText("a\nb");
    ASSERT_TRUE(run(change));
    EXPECT_EQ(ServerResponse::getString(sent(LetterFixedPhraseTextChangeConnect::kPath).at(0), "text", ""), "a#nb");
    // The answer brings the phrase back with #n, and reading the store turns it into a line break
    // again.
    EXPECT_EQ(UserLetterFixedPhrase::getData().at(3).text, "a\nb");

    // Too long: the request goes and the notice of the text's limits shows.
    const engine::RefPtr<LetterFixedPhraseTextChangeConnect> tooLong(LetterFixedPhraseTextChangeConnect::create());
    tooLong->setSlotId(3);
    tooLong->setText(std::string(101, 'a'));
    EXPECT_FALSE(run(tooLong.get()));
    // The test's own reference keeps the request alive after it has left its scene, which is what
    // allows its parent to be read here.
    EXPECT_EQ(tooLong->getParent(), nullptr);
    EXPECT_EQ(runningName(), "LetterMakeFixedPhraseWordCountErrorPopup");
    engine::Director::getInstance()->popScene();
    engine::Director::getInstance()->mainLoop(1.0f / 60);

    // Any other failure: the communication error, whose close only removes
    // the request; the error callback is not run.
    addFault(R"({"path":"letter/fixed_phrase_text_change.php","fault":"answer","answer":{"code":4242}})");
    const engine::RefPtr<LetterFixedPhraseTextChangeConnect> failing(LetterFixedPhraseTextChangeConnect::create());
    bool errorCalled = false;
    failing->setOnErr([&] { errorCalled = true; });
    // Added and connected by hand instead of through run, since the test has to close the error
    // popup itself and then look at the request.
    scene()->addChild(failing.get());
    failing->connect();
    PopupError* error = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            error = dynamic_cast<PopupError*>(
                engine::Director::getInstance()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag));
            return error != nullptr;
        },
        std::chrono::seconds(5)));
    // Closing the popup is the step under test: after one frame the request has left the scene,
    // and the error callback has still not been called.
    error->callbackNo(nullptr);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(failing->getParent(), nullptr);
    EXPECT_FALSE(errorCalled);
    EXPECT_EQ(UserLetterFixedPhrase::getData().at(3).text, "a\nb");
}

// Both phrase changes through every hostile answer: phrases that are no map
// leave the stored ones as they were; a refusal pushes the error popup and
// stores nothing; a code or a body the common checks handle reaches neither
// end. One request each, and the error callback only after a give-up.
TEST_F(LetterRequestsServerTest, hostileAnswersToThePhraseChangesKeepTheStoredPhrases)
{
    // Holds a factory and not a node, because each case needs a fresh request.
    struct Request {
        const char* path;
        std::function<ConnectBase*()> make;
    };
    const Request requests[] = {
        { LetterFixedPhraseNameChangeConnect::kPath,
            [] {
                auto* name = LetterFixedPhraseNameChangeConnect::create();
                name->setSlotId(1);
                name->setName("新");
                return static_cast<ConnectBase*>(name);
            } },
        { LetterFixedPhraseTextChangeConnect::kPath,
            [] {
                auto* text = LetterFixedPhraseTextChangeConnect::create();
                text->setSlotId(1);
                text->setText("新");
                return static_cast<ConnectBase*>(text);
            } },
    };
    using End = HostileEnd;
    // A case pairs one server fault with the end the request must reach and the name slot 1 must
    // hold afterwards.
    struct Case {
        const char* fault; // the fault's members after its path
        End end;
        const char* name; // slot 1's stored name afterwards
    };
    // Only the fourth case changes the store: its phrases are a map, and its code is accepted
    // although it is the string "1". Three answers with code 1 finish without usable phrases. Code
    // 31999 ends in the popup. Code 90, a body without a code, and the three transport faults end
    // in the common handling, even where the body holds phrases.
    const Case cases[] = {
        { R"("fault":"answer","answer":{"code":1})", End::Finished, "挨拶" },
        { R"("fault":"answer","answer":{"code":1,"letter_fixed_data":[1,2]})", End::Finished, "挨拶" },
        { R"("fault":"answer","answer":{"code":1,"letter_fixed_data":"新"})", End::Finished, "挨拶" },
        { R"("fault":"answer","answer":{"code":"1","letter_fixed_data":{"1":{"name":"新","fixed_phrase_text":"a#nb"}}})",
            End::Finished, "新" },
        { R"("fault":"answer","answer":{"code":31999,"letter_fixed_data":{"1":{"name":"新"}}})", End::Popup, "挨拶" },
        { R"("fault":"answer","answer":{"code":90,"letter_fixed_data":{"1":{"name":"新"}}})", End::Central, "挨拶" },
        { R"("fault":"answer","answer":{"letter_fixed_data":{"1":{"name":"新"}}})", End::Central, "挨拶" },
        { R"("fault":"non_json")", End::Central, "挨拶" },
        { R"("fault":"http500")", End::Central, "挨拶" },
        { R"("fault":"bad_tag")", End::Central, "挨拶" },
    };
    for (const Request& request : requests) {
        for (const Case& item : cases) {
            SCOPED_TRACE(std::string(request.path) + " " + item.fault);
            // Besides the fault, the server's record of requests has to start empty, or the count
            // of one checked below would grow from case to case.
            control("POST", "reset", "{}");
            // Slot 1 is written back each time, because the accepted answer renames it and the
            // cases of the second request would start from that name.
            ASSERT_TRUE(UserLetterFixedPhrase::writeData(
                VariantMap { { "1", VariantMap { { "name", "挨拶" }, { "fixed_phrase_text", "こんにちは" } } } }));
            addFault(std::string(R"({"path":")") + request.path + R"(",)" + item.fault + "}");
            // Held by reference, so the node can still be taken out of its scene after a run in
            // which it removed itself.
            const engine::RefPtr<ConnectBase> node(request.make());
            const HostileRun outcome = runHostile(node.get());
            const End end = outcome.end;
            EXPECT_EQ(end, item.end);
            EXPECT_FALSE(outcome.failed);
            // Checked before at(1), which has no entry to return if the answer has wiped the slot.
            ASSERT_EQ(UserLetterFixedPhrase::getData().count(1), 1u);
            EXPECT_EQ(UserLetterFixedPhrase::getData().at(1).name, item.name);
            // One request in the record means that no retry went out, not even after a transport
            // fault.
            EXPECT_EQ(sent(request.path).size(), 1u);
            if (end == End::Popup) {
                EXPECT_NE(dynamic_cast<PopupError*>(
                              engine::Director::getInstance()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag)),
                    nullptr);
                engine::Director::getInstance()->popScene();
                engine::Director::getInstance()->mainLoop(1.0f / 60);
            }
            // A request that reached neither end may still hang in the scene, and the next case
            // must not find it there.
            node->removeFromParent();
        }
    }
}

} // namespace
