// The letter tour through the editor and its popups: each talk ends with the
// finger on the one thing to press (lifted over the dimming), the popups'
// "やめる" and the editor's close do nothing, the tour's message and subject
// are filled in, and its send makes no request but shows the sent notice,
// which leads to the letter top's closing talk.

#include "letter/screens/LetterScreenTestEnv.h"

#include "letter/requests/LetterSendConnect.h"
#include "letter/screens/LetterMakeEditPopups.h"
#include "letter/screens/LetterMakeEditToolPopups.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterMakeTitleInputScenes.h"
#include "letter/screens/LetterTopScene.h"

#include "avatar/NpcMessageWindow.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/SceneTable.h"

#include <functional>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// The key the talk texts are filed under in SetUp. The fixed phrase tests write the same number as
// tutorial_each_flg to use the editor outside its tour; here that flag stays unset so that the
// tour runs.
constexpr std::uint64_t kLetterTour = 1024;

// The tour's texts with as many messages as the sections hook.
VariantMap tourTexts()
{
    VariantMap texts;
    // Each pair is a page and its number of messages: { 8, 4 } gives page "8" the entries "text
    // 8.1" to "text 8.4". The counts matter because a button is lifted or lowered at a particular
    // message, so a shorter page could end before that step.
    const std::pair<int, int> pages[] = { { 5, 1 }, { 6, 2 }, { 7, 2 }, { 8, 4 }, { 9, 1 }, { 10, 1 }, { 11, 3 },
        { 12, 1 }, { 13, 1 } };
    for (const auto& [page, messages] : pages) {
        VariantMap text { { "npc", 1 }, { "pos", 0 } };
        // Messages are keyed "1", "2" and so on, from one and without gaps, beside "npc" and "pos"
        // in the same map.
        for (int i = 1; i <= messages; ++i)
            text[std::to_string(i)] = "text " + std::to_string(page) + "." + std::to_string(i);
        texts[std::to_string(page)] = text;
    }
    return texts;
}

// A null node counts as not lifted. A missing button therefore fails an EXPECT_TRUE without a
// crash, while an EXPECT_FALSE would hold for it as well.
bool lifted(const engine::Node* node) { return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ; }

// Sets up an unfinished tour with its texts in place, and holds the helpers that bring a screen to
// the end of its talk. Both helpers report a missing screen as null, so a test asserts on the
// result before using it.
class LetterEditTourServerTest : public lettertest::LetterScreenTestEnv {
protected:
    void SetUp() override
    {
        LetterScreenTestEnv::SetUp();
        control("POST", "reset", R"({"state":true})");
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return static_cast<engine::Scene*>(standIn("LobbyScene")); });
        // Empty tutorial data leaves no tour marked as done; with the letter flag set, the editor
        // would open in its ordinary state.
        UserTutorialData::writeData(VariantMap {});
        TutorialTextManager::getInstance()->setEachText(kLetterTour, tourTexts());
    }
    void TearDown() override
    {
        // The pushed popups go first, and two frames let the change of scene take effect. Only
        // then is the remaining scene emptied, before the text manager and the lobby builder it
        // may rely on are taken away.
        engine::Director::getInstance()->popToRootScene();
        frames(2);
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->removeAllChildren();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        TutorialTextManager::delInstance();
        LetterScreenTestEnv::TearDown();
    }

    // No page is filled in here, so the expression and message found on page 1 later can only come
    // from the tour's own steps.
    static SendLetterData tourLetter()
    {
        SendLetterData letter;
        letter.recieveName = "リナ";
        letter.sendName = "ミオ";
        letter.itemId = 41;
        letter.stationeryImgId = 41;
        return letter;
    }
    // Taps the talk on until the finger shows (the talk's end).
    static bool talkToTheFinger(const std::function<NpcMessageWindow*()>& talk, const BarPointedFinger* finger)
    {
        // At most 40 taps with two frames each, so a talk that never ends fails the test instead
        // of hanging it. The finger is checked before each tap, which keeps a finished talk from
        // being tapped once more. The window is asked for anew in each round because it may be
        // gone or replaced after a tap.
        for (int i = 0; i < 40; ++i) {
            if (finger && finger->isVisible())
                return true;
            if (NpcMessageWindow* window = talk())
                window->nextMsg();
            frames(2);
        }
        // The last tap may be the one that brings the finger, so it is checked once more after the
        // loop.
        return finger && finger->isVisible();
    }
    static LetterMakeEditTopScene* editorWithTheFinger()
    {
        // EXPECT is used because a function that returns a value cannot contain a fatal ASSERT;
        // the null return below carries the failure to the caller.
        EXPECT_TRUE(waitFor([] {
            auto* editor = screen<LetterMakeEditTopScene>();
            return editor && editor->getTalk();
        })) << runningName();
        LetterMakeEditTopScene* editor = screen<LetterMakeEditTopScene>();
        if (!editor)
            return nullptr;
        // The finger pointer is read once, before the talk is tapped on, so the overlay must
        // already own its finger when the talk appears.
        EXPECT_TRUE(talkToTheFinger([editor] { return editor->getTalk(); }, editor->getOverlay().finger));
        return editor;
    }
    // Does for a popup what editorWithTheFinger does for the editor, but looks at the running
    // scene and takes the talk and finger from the popup's getTour.
    template <typename Popup> static Popup* popupWithTheFinger()
    {
        EXPECT_TRUE(waitFor([] { return running<Popup>() && running<Popup>()->getTour().talk; })) << runningName();
        Popup* popup = running<Popup>();
        if (!popup)
            return nullptr;
        EXPECT_TRUE(talkToTheFinger([popup] { return popup->getTour().talk; }, popup->getTour().overlay.finger));
        return popup;
    }
};

TEST_F(LetterEditTourServerTest, theTourLeadsThroughTheToolsToTheSentNoticeWithoutASend)
{
    // Entry code 0 opens the editor at the start of the tour; the later steps come back to it with
    // other codes.
    show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(tourLetter(), 0));
    LetterMakeEditTopScene* editor = editorWithTheFinger();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->getChildByName(LetterTutorialBase::kLockName)) << "the back key does nothing";
    EXPECT_TRUE(lifted(editor->getTool(LetterMakeEditTopScene::Expression)));
    EXPECT_FALSE(lifted(editor->getTool(LetterMakeEditTopScene::Stationery))) << "lowered at the second message";
    EXPECT_EQ(editor->getTutorialButtonIndex(), LetterMakeEditTopScene::Expression);
    editor->callbackClose();
    // A few frames give a wrongly started change of scene time to show. The same pointer and a
    // stack depth of one then prove that the close was ignored.
    frames(3);
    EXPECT_EQ(screen<LetterMakeEditTopScene>(), editor) << "the close does nothing during the tour";
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);

    // The expression popup: its talk, "笑顔", then "決定".
    editor->callbackTool(LetterMakeEditTopScene::Expression);
    auto* expression = popupWithTheFinger<LetterMakeExpressionChangePopup>();
    ASSERT_TRUE(expression);
    EXPECT_TRUE(lifted(expression->getRowButton(1))) << "the smile's row";
    expression->callbackNo(nullptr);
    frames(3);
    ASSERT_EQ(running<LetterMakeExpressionChangePopup>(), expression) << "やめる does nothing during the tour";
    // Choosing the row moves the highlight on to the confirm button, but the choice stays in the
    // popup until callbackYes hands it to the letter.
    expression->selectExpression(1);
    EXPECT_TRUE(lifted(expression->getYesButton())) << "then 決定";
    EXPECT_EQ(expression->getLetter().pages.at(1).expression, 0) << "nothing reaches the letter before 決定";
    expression->callbackYes();

    // Entry 4: the third and fourth talks end on the message button.
    editor = editorWithTheFinger();
    // The editor is fetched again after every popup, since the old pointer may belong to a screen
    // that has been replaced.
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getEntryCode(), LetterMakeEditTopScene::kEntryExpression);
    EXPECT_EQ(editor->getLetter().pages.at(1).expression, 1);
    EXPECT_TRUE(lifted(editor->getMessageButton()));
    EXPECT_FALSE(lifted(editor->getTool(LetterMakeEditTopScene::FixedPhrase))) << "lowered at the third's end";
    // The index names a tool, and the message button is not one, so it still holds the last tool
    // the talk pointed at.
    EXPECT_EQ(editor->getTutorialButtonIndex(), LetterMakeEditTopScene::FixedPhrase);

    // The message popup: the tour's message filled in, then "決定".
    editor->callbackMessage();
    auto* message = popupWithTheFinger<LetterMakeTextEditPopup>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getTakenText(), "これからよろしく！");
    message->callbackCancel(nullptr);
    frames(3);
    ASSERT_EQ(running<LetterMakeTextEditPopup>(), message) << "やめる does nothing during the tour";
    // Nothing is typed: the filled-in message alone must be enough to confirm.
    message->callbackUpdate();

    // Entry 5: the fifth talk ends on "送信".
    editor = editorWithTheFinger();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getLetter().pages.at(1).text, "これからよろしく！");
    EXPECT_TRUE(lifted(editor->getTool(LetterMakeEditTopScene::Send)));
    EXPECT_FALSE(lifted(editor->getTool(LetterMakeEditTopScene::Preview)));
    EXPECT_EQ(editor->getTutorialButtonIndex(), LetterMakeEditTopScene::Send);

    // The subject, filled in; the confirmation's "はい" sends nothing.
    editor->callbackTool(LetterMakeEditTopScene::Send);
    auto* subject = popupWithTheFinger<LetterMakeTitleInputScene>();
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->getLetter().title, "はじめまして！");
    EXPECT_TRUE(subject->isYesEnabled());
    subject->callBackPopScene(nullptr);
    frames(3);
    ASSERT_EQ(running<LetterMakeTitleInputScene>(), subject) << "やめる does nothing during the tour";
    subject->callBackConnect();
    ASSERT_TRUE(waitFor([] { return running<LetterMakeTitleInputCheckPopup>() != nullptr; }));
    auto* check = running<LetterMakeTitleInputCheckPopup>();
    ASSERT_TRUE(check->getTourOverlay().finger);
    // The finger exists as soon as the popup does but stays hidden at first, so its visibility is
    // waited for and not checked at once.
    ASSERT_TRUE(waitFor([check] { return check->getTourOverlay().finger->isVisible(); })) << "0.2 s later";
    // Counted just before the confirmation's Yes, so that the comparison at the end covers
    // whatever the remaining steps send.
    const std::size_t sends = httpLog(LetterSendConnect::kPath).size();
    check->callBackConnect();
    ASSERT_TRUE(waitFor([] { return running<LetterMakeChangeEndPopup>() != nullptr; }));
    EXPECT_TRUE(waitFor([] { return running<LetterMakeChangeEndPopup>()->hasTutorialOverlay(); }))
        << "its close is all there is";
    EXPECT_TRUE(lifted(running<LetterMakeChangeEndPopup>()->getCloseButton()));
    engine::Director::getInstance()->popScene();
    // isBuilt is part of the wait because the scene can be current before its content is there.
    ASSERT_TRUE(waitFor([] { return screen<LetterTopScene>() && screen<LetterTopScene>()->isBuilt(); }))
        << runningName();
    EXPECT_TRUE(waitFor([] { return screen<LetterTopScene>()->getSection() == LetterTopScene::Closing; }))
        << "the top's closing talk";
    // Checked only after the closing talk has been reached, so that a request sent late on the way
    // would be counted too.
    EXPECT_EQ(httpLog(LetterSendConnect::kPath).size(), sends) << "the tour's letter is not sent";
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(LetterEditTourServerTest, withoutItsTextsEachPartOfTheTourStillPointsAtItsNextStep)
{
    // Drops the texts SetUp has just stored. With no messages to tap through, each screen has to
    // lift its target and show its finger by itself.
    TutorialTextManager::delInstance();
    using Target = std::function<engine::Node*(LetterMakeEditTopScene*)>;
    struct EditorCase {
        std::uint8_t entryCode;
        Target target;
    };
    // The three entry codes at which the tour enters the editor, each with the button to be
    // pressed next: the expression tool, the message button and the send tool.
    const EditorCase editorCases[] = {
        { 0, [](LetterMakeEditTopScene* e) { return e->getTool(LetterMakeEditTopScene::Expression); } },
        { 4, [](LetterMakeEditTopScene* e) { return e->getMessageButton(); } },
        { 5, [](LetterMakeEditTopScene* e) { return e->getTool(LetterMakeEditTopScene::Send); } },
    };
    for (const EditorCase& item : editorCases) {
        SCOPED_TRACE(int(item.entryCode));
        show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(tourLetter(), item.entryCode));
        LetterMakeEditTopScene* editor = screen<LetterMakeEditTopScene>();
        ASSERT_TRUE(editor);
        EXPECT_TRUE(waitFor([&] { return lifted(item.target(editor)); }));
        EXPECT_TRUE(editor->getOverlay().finger && editor->getOverlay().finger->isVisible());
    }

    using Open = std::function<MyScene*()>;
    using Lifted = std::function<engine::Node*()>;
    // Declared outside the table because the open functions capture it by reference and run later,
    // inside the loop.
    const SendLetterData letter = tourLetter();
    // The target and tour are functions because the popup does not exist yet when the table is
    // built. They are called on every poll and give null until the popup is the running scene.
    struct PopupCase {
        const char* name;
        Open open;
        Lifted target;
        std::function<const LetterScreenParts::PopupTour*()> tour;
    };
    const PopupCase popupCases[] = {
        { "expression", [&] { return LetterMakeExpressionChangePopup::scene(letter); },
            [] { return running<LetterMakeExpressionChangePopup>() ? running<LetterMakeExpressionChangePopup>()->getRowButton(1) : nullptr; },
            []() -> const LetterScreenParts::PopupTour* { return running<LetterMakeExpressionChangePopup>() ? &running<LetterMakeExpressionChangePopup>()->getTour() : nullptr; } },
        { "message", [&] { return LetterMakeTextEditPopup::scene(letter); },
            [] { return running<LetterMakeTextEditPopup>() ? running<LetterMakeTextEditPopup>()->getYesButton() : nullptr; },
            []() -> const LetterScreenParts::PopupTour* { return running<LetterMakeTextEditPopup>() ? &running<LetterMakeTextEditPopup>()->getTour() : nullptr; } },
        { "subject", [&] { return LetterMakeTitleInputScene::scene(letter); },
            [] { return running<LetterMakeTitleInputScene>() ? running<LetterMakeTitleInputScene>()->getYesButton() : nullptr; },
            []() -> const LetterScreenParts::PopupTour* { return running<LetterMakeTitleInputScene>() ? &running<LetterMakeTitleInputScene>()->getTour() : nullptr; } },
    };
    for (const PopupCase& item : popupCases) {
        SCOPED_TRACE(item.name);
        // The popup is pushed over an editor, which gives popToRootScene a scene to return to at
        // the end of each case.
        show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(letter, 1));
        engine::Director::getInstance()->pushScene(item.open());
        ASSERT_TRUE(waitFor([&] {
            const auto* tour = item.tour();
            return tour && tour->overlay.layer && lifted(item.target());
        })) << runningName();
        EXPECT_TRUE(item.tour()->overlay.finger && item.tour()->overlay.finger->isVisible());
        engine::Director::getInstance()->popToRootScene();
        frames(2);
    }
}

} // namespace
