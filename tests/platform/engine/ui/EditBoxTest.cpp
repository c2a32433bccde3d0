/*
 * Types into an edit box without a real keyboard and checks the text it keeps and the order in
 * which it tells others. The box is opened by a tap or by openKeyboard, fed with insertText and
 * deleteBackward, and closed by sendReturn, closeKeyboard or by leaving the scene. The delegate
 * and the static keyboard observer write to the same log, so their calls can be compared as one
 * sequence. Limits are checked in characters, with multibyte and ill-formed UTF-8 among the input.
 */
#include "UiTest.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Utf8.h"
#include "engine/ui/EditBox.h"

using namespace engine;
using engine::ui::EditBox;

namespace {

// Writes each delegate call as a string to a log it does not own, so the log must outlive the
// recorder.
class Recorder : public ui::EditBoxDelegate {
public:
    explicit Recorder(std::vector<std::string>* log_)
        : log(log_)
    {
    }
    void editBoxEditingDidBegin(EditBox*) override { log->push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { log->push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log->push_back("changed " + text); }
    // This callback brings no text of its own, so the recorder reads it from the box, which must
    // still hold it at that point.
    void editBoxReturn(EditBox* box) override { log->push_back("return " + box->getText()); }
    std::vector<std::string>* log;
};

class EditBoxTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        image("Telescopic/General/InputChat.png", 182, 94);
        Scale9Sprite* background = Scale9Sprite::create(Rect(22, 2, 23, 33), "Telescopic/General/InputChat.png");
        box = EditBox::create(Size(200, 40), background);
        box->setPosition(160, 300);
        box->setDelegate(&recorder);
        scene->addChild(box);
        // The observer belongs to the class, not to one box, so it hears of the keyboard for any
        // box a test opens.
        EditBox::setKeyboardObserver(
            [this](EditBox*, bool shown) { log.push_back(shown ? "keyboard shown" : "keyboard hidden"); });
    }
    void TearDown() override
    {
        // The lambda holds the fixture. Left in place, it would be called on a destroyed object
        // when a later test opens a keyboard.
        EditBox::setKeyboardObserver(nullptr);
        UiTest::TearDown();
    }

    EditBox* box = nullptr;
    // Taking the address is fine here, since the inherited log is built before the members of this
    // class.
    Recorder recorder { &log };
};

TEST_F(EditBoxTest, TheBackgroundIsANineSliceOfTheBoxSize)
{
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getContentSize(), Size(200, 40));
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(200, 40));
    EXPECT_EQ(box->getBackground()->getCapInsets(), Rect(22, 2, 23, 33));
    EXPECT_EQ(box->getBackground()->getPosition(), Vec2(100, 20));
    // A box without a background.
    EditBox* bare = EditBox::create(Size(100, 30), nullptr);
    EXPECT_EQ(bare->getBackground(), nullptr);
}

TEST_F(EditBoxTest, ATapOpensTheKeyboardAndTypingTellsTheDelegateInOrder)
{
    EXPECT_FALSE(box->isEditing());
    tap(Vec2(160, 300));
    EXPECT_TRUE(box->isEditing());
    // The box being edited is kept for the class as a whole, so there is one at a time.
    EXPECT_EQ(EditBox::getEditingBox(), box);
    box->insertText("a");
    box->insertText("bc");
    box->sendReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    // The keyboard comes before the delegate both on opening and on closing, and "return" follows
    // "ended". A change reports the whole text, not the piece just typed.
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "keyboard shown", "began", "changed a", "changed abc", "keyboard hidden", "ended", "return abc" }));
}

TEST_F(EditBoxTest, TypingIsIgnoredUnlessEditing)
{
    // The box was not opened, so none of the three calls may change the text or reach the
    // delegate.
    box->insertText("x");
    box->sendReturn();
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(log.empty());
}

TEST_F(EditBoxTest, TheMaximumLengthCountsCharactersNotBytes)
{
    box->setMaxLength(5);
    box->openKeyboard();
    // Six characters for five places: the last one is dropped, the others stay. At three bytes
    // each, the five kept make 15 bytes.
    box->insertText("あいうえおか");
    EXPECT_EQ(box->getText(), "あいうえお");
    EXPECT_EQ(box->getText().size(), 15u);
    // Full: nothing more goes in, and nothing is reported.
    log.clear();
    box->insertText("z");
    EXPECT_EQ(box->getText(), "あいうえお");
    EXPECT_TRUE(log.empty());
}

TEST_F(EditBoxTest, AMultibyteCharacterIsNeverCut)
{
    box->setMaxLength(3);
    box->openKeyboard();
    // Leaves one of the three places free.
    box->insertText("ab");
    // A four-byte character fits as one; the rest is dropped whole.
    box->insertText("\xF0\x9F\x98\x80x");
    EXPECT_EQ(box->getText(), "ab\xF0\x9F\x98\x80");
    // Takes away four bytes in one go, so no broken sequence is left behind.
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "ab");
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "a");
}

TEST_F(EditBoxTest, CharactersAreCountedAsTheBoxCountsThem)
{
    EXPECT_EQ(EditBox::countCharacters(""), 0u);
    EXPECT_EQ(EditBox::countCharacters("abc"), 3u);
    // Two three-byte characters and one of four bytes: 3 characters in 10 bytes.
    EXPECT_EQ(EditBox::countCharacters("名前\xF0\x9F\x98\x80"), 3u);
    // Ill-formed bytes count as the engine decodes them: a stray byte is one,
    // a sequence cut short is one, an overlong form one per byte.
    EXPECT_EQ(EditBox::countCharacters("a\xff"
                                       "b"),
        3u);
    EXPECT_EQ(EditBox::countCharacters("\xe3\x81"), 1u);
    EXPECT_EQ(EditBox::countCharacters("\xe3\x81"
                                       "a"),
        2u);
    EXPECT_EQ(EditBox::countCharacters("\xc0\xaf"), 2u);
    // Beyond the cases above come an encoded surrogate, a code point past the Unicode limit, a
    // four-byte sequence without its last byte and a stray continuation byte. The box and
    // utf8Length must agree on each, or a limit would be measured in two ways.
    for (const std::string text : { "a\xff"
                                    "b",
             "\xe3\x81",
             "\xe3\x81"
             "a",
             "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf0\x9f\x98", "名前\x80" }) {
        EXPECT_EQ(EditBox::countCharacters(text), utf8Length(text)) << text;
    }
}

TEST_F(EditBoxTest, SetTextTellsNothingAndKeepsToTheMaximum)
{
    box->setMaxLength(4);
    box->setText("ユーザー名前");
    EXPECT_EQ(box->getText(), "ユーザー");
    EXPECT_TRUE(log.empty());
    // Zero lifts the limit, so the six characters that were cut to four now fit.
    box->setMaxLength(0);
    box->setText("ユーザー名前");
    EXPECT_EQ(box->getText(), "ユーザー名前");
}

TEST_F(EditBoxTest, OneLineModesTakeANewlineAsTheReturnKey)
{
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->openKeyboard();
    // The newline acts like sendReturn: editing ends, the delegate gets its return, and what
    // follows the newline is dropped.
    box->insertText("hello\nworld");
    EXPECT_EQ(box->getText(), "hello");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(log.back(), "return hello");
}

TEST_F(EditBoxTest, TheMultiLineModeKeepsLineBreaks)
{
    box->setInputMode(EditBox::InputMode::ANY);
    box->openKeyboard();
    box->insertText("line 1\nline 2");
    EXPECT_EQ(box->getText(), "line 1\nline 2");
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(box->getTextLabel()->isWrapEnabled());
}

TEST_F(EditBoxTest, TheNumericModeKeepsDigits)
{
    box->setInputMode(EditBox::InputMode::NUMERIC);
    // Pins the numbers behind the names, so putting the enum in another order fails here.
    EXPECT_EQ(static_cast<int>(EditBox::InputMode::NUMERIC), 2);
    EXPECT_EQ(static_cast<int>(EditBox::InputMode::SINGLE_LINE), 6);
    box->openKeyboard();
    // The 4 is a full-width digit and is dropped along with the letter and the dash; plain digits
    // alone pass.
    box->insertText("12a3-４5");
    EXPECT_EQ(box->getText(), "1235");
}

TEST_F(EditBoxTest, ClosingTheKeyboardEndsWithoutReturn)
{
    box->openKeyboard();
    box->closeKeyboard();
    // The second call finds the keyboard closed and adds nothing to the log.
    box->closeKeyboard();
    EXPECT_EQ(log, (std::vector<std::string> { "keyboard shown", "began", "keyboard hidden", "ended" }));
}

TEST_F(EditBoxTest, OpeningAnotherBoxEndsTheFirst)
{
    std::vector<std::string> otherLog;
    Recorder other(&otherLog);
    EditBox* second = EditBox::create(Size(200, 40), nullptr);
    second->setDelegate(&other);
    second->setPosition(160, 100);
    scene->addChild(second);
    box->openKeyboard();
    // The tap ends the first box before the second begins. The fixture's log then holds shown,
    // began, hidden, ended, shown, which is why "ended" is at index 3.
    tap(Vec2(160, 100));
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), second);
    EXPECT_EQ(log.back(), "keyboard shown");
    EXPECT_EQ(recorder.log->at(3), "ended");
    // The second box has a delegate with its own log, while its keyboard event went to the shared
    // observer.
    EXPECT_EQ(otherLog, (std::vector<std::string> { "began" }));
}

TEST_F(EditBoxTest, ABoxLeavingTheStageStopsQuietly)
{
    box->openKeyboard();
    log.clear();
    // Unlike closeKeyboard, this sends the delegate no "ended". The observer is still told, so the
    // keyboard does not stay up for a box that is gone.
    box->removeFromParent();
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "keyboard hidden" }));
}

TEST_F(EditBoxTest, PlaceholderAndTextHaveTheirOwnFontsAndColours)
{
    box->setPlaceHolder("IDを入力");
    box->setPlaceholderFont(drawtest::kGameFont, 10);
    box->setPlaceholderFontColor(Color4B(120, 120, 120, 100));
    box->setFont(drawtest::kGameFont, 12);
    box->setFontColor(Color4B(0, 0, 0, 100));
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(static_cast<int>(box->getReturnType()), 1);
    EXPECT_EQ(box->getPlaceHolder(), "IDを入力");
    // Placeholder and text are two labels, of which one shows at a time. The text is still empty
    // here, so it is the placeholder's turn.
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    EXPECT_EQ(box->getPlaceholderLabel()->getString(), "IDを入力");
    EXPECT_EQ(box->getPlaceholderLabel()->getTextColor(), Color4B(120, 120, 120, 100));
    EXPECT_EQ(box->getPlaceholderLabel()->getTTFConfig().fontSize, 10);
    box->setText("12345");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    EXPECT_EQ(box->getTextLabel()->getString(), "12345");
    EXPECT_EQ(box->getTextLabel()->getTextColor(), Color4B(0, 0, 0, 100));
    EXPECT_EQ(box->getFontColor().a, 100);
    EXPECT_EQ(box->getFontSize(), 12);
    EXPECT_EQ(box->getFontName(), drawtest::kGameFont);
}

TEST_F(EditBoxTest, ADisabledOrHiddenBoxDoesNotOpen)
{
    box->setEnabled(false);
    tap(Vec2(160, 300));
    // Enabled again first, so the second tap tests hiding by itself.
    box->setEnabled(true);
    box->setVisible(false);
    tap(Vec2(160, 300));
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(log.empty());
}

TEST_F(EditBoxTest, AnEditBoxWithoutADelegateAcceptsInputSilently)
{
    // Each step of an edit would call the delegate, so opening, typing and returning all have to
    // cope with there being none.
    box->setDelegate(nullptr);
    box->openKeyboard();
    box->insertText("ok");
    box->sendReturn();
    EXPECT_EQ(box->getText(), "ok");
}

} // namespace
