// The fixed phrases from the editor: the list of the slots, a slot's popup
// (the name's limits, the register button under the chat age), loading a
// phrase into the current page, and back to the editor; the server's
// refusals of a name or text and where each notice leads.

#include "letter/screens/LetterScreenTestEnv.h"

#include "letter/data/UserLetterFixedPhrase.h"
#include "letter/requests/LetterFixedPhraseNameChangeConnect.h"
#include "letter/requests/LetterFixedPhraseTextChangeConnect.h"
#include "letter/screens/LetterFixedPhraseErrorPopups.h"
#include "letter/screens/LetterLimitationPopup.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterMakeFixedPhraseScenes.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "letter/LetterStartup.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Label.h"
#include "engine/EventDispatcher.h"
#include "engine/Event.h"

using namespace profiletest;
using namespace battle_requests_test;

namespace {

class LetterFixedPhraseScreensTest : public lettertest::LetterScreenTestEnv {
protected:
    void SetUp() override
    {
        LetterScreenTestEnv::SetUp();
        // Marks the letter tour as done, so that the editor's tools and close work in their
        // ordinary way.
        UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", std::int64_t { 1024 } } });
        // The birthday puts the user above the chat age. Without one isChatLimit is true and
        // registering is locked, which the age test brings about by clearing this data.
        UserData::getInstance()->setData(VariantMap { { "birthday", "1990-01-01" } });
        LetterStartup::install();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return static_cast<engine::Scene*>(standIn("LobbyScene")); });
        // "#n" in a stored text stands for a line break: slot 1 is read back as two lines. Slot 3
        // is empty but still counts as a row. The ASSERT ends SetUp on failure, and the test body
        // is then skipped.
        ASSERT_TRUE(UserLetterFixedPhrase::writeData(VariantMap {
            { "1", VariantMap { { "name", "挨拶" }, { "fixed_phrase_text", "こんにちは#nよろしく" } } },
            { "2", VariantMap { { "name", "お礼" }, { "fixed_phrase_text", "ありがとう" } } },
            { "3", VariantMap { { "name", "" }, { "fixed_phrase_text", "" } } },
        }));
    }
    void TearDown() override
    {
        // Popups are removed and the running scene emptied before the tool opener, the lobby
        // builder and the user data are put back, so that no screen is left using them.
        engine::Director::getInstance()->popToRootScene();
        frames(2);
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->removeAllChildren();
        LetterMakeEditTopScene::setToolOpener(LetterMakeEditTopScene::FixedPhrase, nullptr);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        UserData::getInstance()->setData(VariantMap {});
        LetterScreenTestEnv::TearDown();
    }

    // Page 1 has both a text and expression 3, which lets a test tell a replaced text from a page
    // that was made anew. nowPage selects the page a phrase is loaded into.
    static SendLetterData writtenLetter()
    {
        SendLetterData letter;
        letter.recieveAvatarId = 2002;
        letter.itemId = 42;
        letter.bgId = 1;
        letter.pages[1] = LetterContentData { 3, "一枚目" };
        letter.nowPage = 1;
        return letter;
    }
    // Goes through the editor's tool button, so the list receives the letter in the way it does in
    // the game. Gives null when the editor or the list does not appear; the EXPECTs have reported
    // it by then.
    static LetterMakeFixedPhraseListScene* openList(const SendLetterData& letter)
    {
        LetterMakeEditTopScene* editor = show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(letter, 0));
        EXPECT_TRUE(editor);
        if (!editor)
            return nullptr;
        editor->callbackTool(LetterMakeEditTopScene::FixedPhrase);
        EXPECT_TRUE(waitFor([] { return screen<LetterMakeFixedPhraseListScene>() != nullptr; }));
        return screen<LetterMakeFixedPhraseListScene>();
    }
    // Sends only the key's release, without a press before it; that is enough for the notices that
    // close on the back key.
    static void backKey()
    {
        engine::EventKeyboard released(engine::KeyCode::Back, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    }
    static std::string rowName(LetterMakeFixedPhraseListScene* list, ssize_t row)
    {
        engine::ui::TableViewCell* cell = list->tableCellAtIndex(list->getTable(), row);
        engine::Node* frame = cell ? cell->getChildByTag(static_cast<int>(row + 1)) : nullptr;
        engine::Node* button = frame ? frame->getChildByTag(LetterMakeFixedPhraseListScene::kNameButtonTag) : nullptr;
        auto* label = button ? dynamic_cast<engine::Label*>(button->getChildByTag(1)) : nullptr;
        return label ? label->getString() : "<none>";
    }
};

// Follows slot 1 from the list through its popup and the load confirmation back to the editor,
// then calls loadPhrase directly for a page that does not exist yet.
TEST_F(LetterFixedPhraseScreensTest, aLoadedPhraseReplacesTheCurrentPagesTextAndKeepsItsExpression)
{
    LetterMakeFixedPhraseListScene* list = openList(writtenLetter());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 3);
    EXPECT_EQ(rowName(list, 0), "挨拶");
    EXPECT_EQ(rowName(list, 1), "お礼");

    // The flag is set by hand to stand for a finger that has scrolled the list; the same call must
    // open the slot once the flag is cleared.
    list->setDragging(true);
    list->openSlot(1);
    EXPECT_FALSE(running<LetterMakeFixedPhraseEditPopup>()) << "a press that ends a drag opens nothing";
    list->setDragging(false);
    list->openSlot(1);
    frames(2);
    auto* slot = running<LetterMakeFixedPhraseEditPopup>();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->getName(), "挨拶");
    slot->callbackLoad();
    frames(2);
    auto* load = running<LetterMakeFixedPhraseLoadCheckPopup>();
    ASSERT_TRUE(load);
    EXPECT_EQ(load->getText(), "こんにちは\nよろしく");
    load->callbackYes();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeEditTopScene>() != nullptr; }));
    const LetterMakeEditTopScene* editor = screen<LetterMakeEditTopScene>();
    EXPECT_EQ(editor->getEntryCode(), LetterMakeFixedPhraseLoadCheckPopup::kEntryCode);
    EXPECT_EQ(editor->getLetter().pages.at(1).text, "こんにちは\nよろしく");
    EXPECT_EQ(editor->getLetter().pages.at(1).expression, 3);
    EXPECT_EQ(editor->getLetter().itemId, 42u);

    // Page 2 is not in the letter's map, so loadPhrase has to add it, and page 1 must come through
    // unchanged.
    SendLetterData fresh = writtenLetter();
    fresh.nowPage = 2;
    const SendLetterData loaded = LetterMakeFixedPhraseLoadCheckPopup::loadPhrase(fresh, "ありがとう");
    EXPECT_EQ(loaded.pages.at(2).text, "ありがとう");
    EXPECT_EQ(loaded.pages.at(2).expression, 0) << "a page not made yet is made with the first expression";
    EXPECT_EQ(loaded.pages.at(1).text, "一枚目");
}

TEST_F(LetterFixedPhraseScreensTest, aNameOutsideItsLimitsIsRefusedAndTheBoxShowsTheStoredOne)
{
    // The limits are read from the game's definitions, so the cases move with them when the values
    // change.
    const Define define = DefineUtil::getDefine();
    const int min = define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MIN;
    const int max = define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MAX;
    // Repeats a whole UTF-8 character and not a byte. max times "漢" is three times max in bytes
    // and must still pass, which shows that the limit counts characters.
    auto repeat = [](const char* one, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += one;
        return text;
    };
    // The names lie on and just beyond both limits. An empty name is accepted only where the
    // minimum is zero or less.
    const std::pair<std::string, bool> names[] = { { repeat("あ", min), true }, { repeat("a", max), true },
        { repeat("漢", max), true }, { repeat("あ", max + 1), false }, { repeat("a", min - 1), min - 1 >= min },
        { "", min <= 0 } };
    for (const auto& [name, within] : names)
        EXPECT_EQ(LetterMakeFixedPhraseEditPopup::isNameWithinLimits(name), within) << name;

    openList(writtenLetter());
    engine::Director::getInstance()->pushScene(LetterMakeFixedPhraseEditPopup::scene(writtenLetter(), 2));
    frames(2);
    auto* slot = running<LetterMakeFixedPhraseEditPopup>();
    ASSERT_TRUE(slot && slot->getBox());
    // The change and the return are reported separately, as the edit box does; it is the return
    // that has the name judged.
    slot->onMyEditBoxTextChanged(slot->getBox(), repeat("あ", max + 1));
    slot->onMyEditBoxReturn(slot->getBox());
    frames(2);
    ASSERT_TRUE(running<LetterFixedPhraseNameChangeErrorPopup>());
    EXPECT_NE(LetterFixedPhraseNameChangeErrorPopup::getText().find(std::to_string(max) + "文字で"), std::string::npos);
    // The refused name is dropped in both places: the popup's own name and the text shown in the
    // box go back to what slot 2 stores.
    EXPECT_EQ(slot->getName(), "お礼");
    EXPECT_EQ(slot->getBox()->getText(), "お礼");
}

TEST_F(LetterFixedPhraseScreensTest, underTheChatAgeRegisteringShowsTheAgeNoticeAndLoadingStillWorks)
{
    // Replaces the birthday from SetUp with nothing, which puts the user under the limit. It has
    // to happen before the popup is made below.
    UserData::getInstance()->setData(VariantMap {});
    ASSERT_TRUE(UserData::getInstance()->isChatLimit());
    openList(writtenLetter());
    engine::Director::getInstance()->pushScene(LetterMakeFixedPhraseEditPopup::scene(writtenLetter(), 1));
    frames(2);
    auto* slot = running<LetterMakeFixedPhraseEditPopup>();
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->isRegisterLocked());
    // The locked button still reacts to a press, but it raises the age notice in place of the text
    // entry.
    slot->callbackRegister();
    frames(2);
    ASSERT_TRUE(running<LetterLimitationPopup>());
    // Closing the notice has to bring back the slot's popup, from which loading goes on as usual.
    engine::Director::getInstance()->popScene();
    frames(2);
    ASSERT_TRUE(running<LetterMakeFixedPhraseEditPopup>());
    running<LetterMakeFixedPhraseEditPopup>()->callbackLoad();
    frames(2);
    EXPECT_TRUE(running<LetterMakeFixedPhraseLoadCheckPopup>());
}

TEST_F(LetterFixedPhraseScreensTest, theListReadsAChangedStoreAgainAndBackKeepsTheLetter)
{
    LetterMakeFixedPhraseListScene* list = openList(writtenLetter());
    ASSERT_TRUE(list);
    // writeData replaces the whole store and does not merge into it, so after the reload one row
    // is left of three.
    ASSERT_TRUE(UserLetterFixedPhrase::writeData(VariantMap {
        { "1", VariantMap { { "name", "新しい名前" }, { "fixed_phrase_text", "新しい文" } } },
    }));
    EXPECT_EQ(rowName(list, 0), "挨拶") << "the list keeps what it read until it reloads";
    list->tableReload();
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 1);
    EXPECT_EQ(rowName(list, 0), "新しい名前");
    EXPECT_EQ(list->getPhrases().at(1).text, "新しい文");

    // Leaving without loading returns to the editor with entry code 0 and the letter as it was
    // handed in.
    list->callBackPopScene();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeEditTopScene>() != nullptr; }));
    EXPECT_EQ(screen<LetterMakeEditTopScene>()->getEntryCode(), 0);
    EXPECT_EQ(screen<LetterMakeEditTopScene>()->getLetter().pages.at(1).text, "一枚目");
}

TEST_F(LetterFixedPhraseScreensTest, aConfirmedNameIsSentAndTheListShowsItAfterTheNotice)
{
    control("POST", "reset", R"({"state":true})");
    as(1001, 2001);
    LetterMakeFixedPhraseListScene* list = openList(writtenLetter());
    ASSERT_TRUE(list);
    list->openSlot(2);
    frames(2);
    auto* slot = running<LetterMakeFixedPhraseEditPopup>();
    ASSERT_TRUE(slot && slot->getBox());
    slot->onMyEditBoxTextChanged(slot->getBox(), "感謝");
    slot->onMyEditBoxReturn(slot->getBox());
    frames(2);
    auto* check = running<LetterMakeFixedPhraseCheckScene>();
    ASSERT_TRUE(check);
    check->callbackYes();
    // The second press arrives while the first request is still under way; the popup must simply
    // go on sending.
    check->callbackYes();
    EXPECT_TRUE(check->isSending());
    ASSERT_TRUE(waitFor([] { return running<LetterMakeFixedPhraseChangeEndPopup>() != nullptr; }));
    EXPECT_EQ(UserLetterFixedPhrase::getData().at(2).name, "感謝");
    EXPECT_EQ(LetterMakeFixedPhraseChangeEndPopup::getText(LetterMakeFixedPhraseChangeEndPopup::Name),
        "定型文の名称を変更しました");
    running<LetterMakeFixedPhraseChangeEndPopup>()->callbackClose();
    // The list is looked up again on every poll because closing the notice may put a new one in
    // place. Slot 2 is row 1.
    ASSERT_TRUE(waitFor([] {
        auto* shown = screen<LetterMakeFixedPhraseListScene>();
        return shown && rowName(shown, 1) == "感謝";
    }));
}

TEST_F(LetterFixedPhraseScreensTest, aRegisteredTextIsWrappedSentWithItsLineBreaksAndARefusedOneMaySendAgain)
{
    const Define define = DefineUtil::getDefine();
    // The characters that fit on one line. With a text limit of 100 and 5 lines, for example, this
    // would be 20.
    const int perLine = define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX / define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX;
    const std::string line(static_cast<std::size_t>(perLine), 'a');
    std::string tooManyLines;
    // Runs up to and including the limit and so makes one line too many; the loop after it makes
    // exactly as many as are kept.
    for (int i = 0; i <= define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX; ++i)
        tooManyLines += "x\n";
    std::string keptLines;
    for (int i = 0; i < define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX; ++i)
        keptLines += "x\n";
    // One rule per case: a line that is too long is broken after perLine characters, blank lines
    // are dropped, lines past the limit are cut off, and an empty text stays empty. Any text that
    // is not empty ends with a line break, so "a\n\nb" becomes "a\nb\n".
    const std::pair<std::string, std::string> wraps[] = { { line + "b", line + "\nb\n" }, { "a\n\nb", "a\nb\n" },
        { tooManyLines, keptLines }, { "", "" } };
    for (const auto& [typed, taken] : wraps)
        EXPECT_EQ(LetterMakeFixedPhraseTextEditPopup::wrapText(typed), taken) << typed;

    control("POST", "reset", R"({"state":true})");
    as(1001, 2001);
    openList(writtenLetter());
    engine::Director::getInstance()->pushScene(LetterMakeFixedPhraseEditPopup::scene(writtenLetter(), 1));
    frames(2);
    ASSERT_TRUE(running<LetterMakeFixedPhraseEditPopup>());
    running<LetterMakeFixedPhraseEditPopup>()->callbackRegister();
    frames(2);
    auto* entry = running<LetterMakeFixedPhraseTextEditPopup>();
    ASSERT_TRUE(entry && entry->getBox());
    // The entry starts from the stored text, with "#n" already turned into a line break.
    EXPECT_EQ(entry->getEditText(), "こんにちは\nよろしく");

    // An empty text passes the entry and its confirmation on this side, so the refusal comes from
    // the server's answer.
    entry->onMyEditBoxTextChanged(entry->getBox(), "");
    entry->callbackUpdate();
    frames(2);
    auto* check = running<LetterMakeFixedPhraseTextEditCheckPopup>();
    ASSERT_TRUE(check);
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return running<LetterMakeFixedPhraseWordCountErrorPopup>() != nullptr; }))
        << "the server's length check";
    // The confirmation stays alive beneath the error notice and has left its sending state,
    // without which a second Yes would be ignored.
    EXPECT_FALSE(check->isSending());
    running<LetterMakeFixedPhraseWordCountErrorPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return running<LetterMakeFixedPhraseTextEditCheckPopup>() != nullptr; }));
    EXPECT_EQ(UserLetterFixedPhrase::getData().at(1).text, "こんにちは\nよろしく") << "nothing stored";

    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(waitFor([] { return running<LetterMakeFixedPhraseTextEditPopup>() != nullptr; }));
    // Fetched again after the pop, so that the second attempt works on the popup that is really
    // running.
    entry = running<LetterMakeFixedPhraseTextEditPopup>();
    entry->onMyEditBoxTextChanged(entry->getBox(), "はじめまして\nよろしく");
    entry->onMyEditBoxReturn(entry->getBox());
    // The return wraps the typed text in the box itself, so the player sees the closing line break
    // that is also sent and stored.
    EXPECT_EQ(entry->getBox()->getText(), "はじめまして\nよろしく\n");
    entry->callbackUpdate();
    frames(2);
    ASSERT_TRUE(running<LetterMakeFixedPhraseTextEditCheckPopup>());
    running<LetterMakeFixedPhraseTextEditCheckPopup>()->callbackYes();
    ASSERT_TRUE(waitFor([] { return running<LetterMakeFixedPhraseChangeEndPopup>() != nullptr; }));
    EXPECT_EQ(UserLetterFixedPhrase::getData().at(1).text, "はじめまして\nよろしく\n");
    running<LetterMakeFixedPhraseChangeEndPopup>()->callbackClose();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeFixedPhraseListScene>() != nullptr; }));
}

// Each refusal of a change through the request and the stand-in: the
// notice it raises, where that notice's "閉じる" (or the retry's "いいえ")
// leads, nothing stored and one request sent.
TEST_F(LetterFixedPhraseScreensTest, eachRefusalOfANameOrTextRaisesItsNoticeWhichLeadsBackWhereItShould)
{
    // Where a notice leads once it is closed. Confirmation means that the popup beneath can send
    // again, StaysOnConfirmation that the retry's No merely uncovers it.
    enum class Back { List, Confirmation, Lobby, StaysOnConfirmation };
    struct Case {
        bool name; // else a text
        std::string sent;
        const char* fault; // a fault's answer in place of the stand-in's own
        const char* popup; // the retry's popup has no scene name
        Back back;
    };
    // The 101 letters are one more than the 100 the notice allows. The fault with code 12 has a
    // count of 2 because its case sends twice and both requests must be refused; the other faults
    // are needed for one request only.
    const Case cases[] = {
        { true, "ばかな", nullptr, "LetterMakeFixedPhraseErrorPopup", Back::List },
        { false, "NGWORDです", nullptr, "LetterMakeFixedPhraseErrorPopup", Back::List },
        { false, "", nullptr, "LetterMakeFixedPhraseWordCountErrorPopup", Back::Confirmation },
        { false, "あ", R"("answer":{"code":12},"count":2)", "LetterMakeFixedPhraseWordCountErrorPopup", Back::Confirmation },
        { false, std::string(101, 'a'), nullptr, "LetterMakeFixedPhraseWordCountErrorPopup", Back::Confirmation },
        // The slot's popup checks a name's length: the server's refusal of
        // one is any other failure, with its retry.
        { true, "あ", R"("answer":{"code":13})", "", Back::Lobby },
        { false, "あ", R"("answer":{"code":4242})", "", Back::StaysOnConfirmation },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.name ? "name " : "text ") + item.sent);
        control("POST", "reset", R"({"state":true})");
        as(1001, 2001);
        const char* path = item.name ? LetterFixedPhraseNameChangeConnect::kPath : LetterFixedPhraseTextChangeConnect::kPath;
        // For code 13 this gives an object with the path, "fault":"answer" and
        // "answer":{"code":13}. It has to be set after the reset and before the confirmation
        // sends.
        if (item.fault)
            addFault(std::string(R"({"path":")") + path + R"(","fault":"answer",)" + item.fault + "}");
        // A known name and text are written afresh for each case, so that the later comparison can
        // tell that the refusal changed neither.
        ASSERT_TRUE(UserLetterFixedPhrase::writeData(VariantMap {
            { "1", VariantMap { { "name", "挨拶" }, { "fixed_phrase_text", "こんにちは" } } } }));
        ASSERT_TRUE(openList(writtenLetter()));
        // The slot's popup is put under the confirmation as in the game, which makes the stack
        // deep enough to show how far each notice goes back.
        engine::Director::getInstance()->pushScene(LetterMakeFixedPhraseEditPopup::scene(writtenLetter(), 1));
        if (item.name) {
            // The confirmation is pushed directly, past the name check of the slot's popup, so
            // that the name reaches the server exactly as written.
            engine::Director::getInstance()->pushScene(
                LetterMakeFixedPhraseCheckScene::scene(writtenLetter(), 1, item.sent));
            frames(2);
            ASSERT_TRUE(running<LetterMakeFixedPhraseCheckScene>());
            running<LetterMakeFixedPhraseCheckScene>()->callbackYes();
        } else {
            // Skipping the entry popup also skips its wrapping: the text is sent without an added
            // line break, and the 101 letters are not split.
            engine::Director::getInstance()->pushScene(
                LetterMakeFixedPhraseTextEditCheckPopup::scene(writtenLetter(), 1, item.sent));
            frames(2);
            ASSERT_TRUE(running<LetterMakeFixedPhraseTextEditCheckPopup>());
            running<LetterMakeFixedPhraseTextEditCheckPopup>()->callbackYes();
        }
        // Tells whether the expected notice is the running scene. It is used a second time for the
        // confirmation cases, after their first notice has gone.
        auto raised = [&] {
            return *item.popup ? runningName() == item.popup : running<PopupError>() != nullptr;
        };
        ASSERT_TRUE(waitFor(raised));
        // Exactly one request in each case: neither the notice nor the failure may send again by
        // itself.
        EXPECT_EQ(httpLog(path).size(), 1u);
        EXPECT_EQ(UserLetterFixedPhrase::getData().at(1).name, "挨拶");
        EXPECT_EQ(UserLetterFixedPhrase::getData().at(1).text, "こんにちは");
        switch (item.back) {
        case Back::List:
            EXPECT_EQ(LetterMakeFixedPhraseErrorPopup::getText(), "使用できない文字が\n含まれています");
            // The back key does what "閉じる" does.
            if (item.name)
                running<LetterMakeFixedPhraseErrorPopup>()->callbackClose();
            else
                backKey();
            frames(2);
            EXPECT_TRUE(screen<LetterMakeFixedPhraseListScene>());
            // A depth of one shows that the slot's popup and the confirmation were removed along
            // with the notice, and not only the notice itself.
            EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
            break;
        case Back::Confirmation:
            EXPECT_EQ(LetterMakeFixedPhraseWordCountErrorPopup::getText(), "定型文は1文字〜100文字で\n入力してください");
            // The cases with and without a fault close the same notice in different ways, so both
            // the back key and the button are covered.
            if (item.fault)
                backKey();
            else
                running<LetterMakeFixedPhraseWordCountErrorPopup>()->callbackClose(nullptr);
            // The confirmation must be running again before Yes is pressed. Otherwise the wait
            // below could be met by the first notice, still on screen.
            ASSERT_TRUE(waitFor([] { return runningName() == "LetterMakeFixedPhraseTextEditCheckPopup"; }));
            // Yes there sends the same text again.
            running<LetterMakeFixedPhraseTextEditCheckPopup>()->callbackYes();
            ASSERT_TRUE(waitFor(raised));
            EXPECT_EQ(httpLog(path).size(), 2u);
            break;
        case Back::Lobby:
        case Back::StaysOnConfirmation:
            // No on the retry notice gives up the request. After a failed name this leads out to
            // the lobby, after a failed text back to the confirmation.
            running<PopupError>()->callbackNo(nullptr);
            frames(2);
            EXPECT_EQ(runningName(),
                item.back == Back::Lobby ? "LobbyScene" : "LetterMakeFixedPhraseTextEditCheckPopup");
            break;
        }
        // Clears whatever the case has left on the stack, since the next one opens its own editor
        // and list.
        engine::Director::getInstance()->popToRootScene();
        frames(2);
    }
}

} // namespace
