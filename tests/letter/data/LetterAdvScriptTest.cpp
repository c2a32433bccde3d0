// The letter script byte for byte against the strings kept in fixtures/,
// written out by hand from the script's rules.

#include "letter/data/LetterAdvScript.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds letters, turns them into scripts and compares the result with fixture files or with
// single pieces of the text. A letter exists in three forms here: the pages as typed, the script
// for the preview, and the stored form, which holds no double quotes and is turned back by
// restoreStoredForm(). The preview path needs the pages escaped by a separate call beforehand,
// while makeSendLetterAdvScrit() escapes them itself. Both change the letter they are given, so
// the tests start from a new letter where the typed text matters.
std::string fixture(const std::string& name)
{
    return support::readFile(support::sourceDir() + "/tests/letter/data/fixtures/" + name);
}

// Pages 1 and 3 written, 2 empty; page 3 holds an entity typed by the
// player, markup, double quotes and a "¥".
SendLetterData twoPageLetter()
{
    SendLetterData letter;
    letter.sendName = "ミナ";
    letter.bgId = 12;
    letter.sendAppearance.head_acc_off = true;
    // The parts have different numbers, so two parts swapped in the script would not match the
    // fixture.
    letter.sendAppearance.eyebrow = 3;
    letter.sendAppearance.hair_front = 5;
    letter.sendAppearance.hair_back = 6;
    letter.sendAppearance.eye = 7;
    letter.sendAppearance.mouth = 8;
    letter.sendAppearance.skin = 2;
    letter.sendAppearance.clothes = 10;
    letter.sendAppearance.shoes = 11;
    // A page is its expression followed by its text; the expression picks the figure's motion, 1
    // for the smile and 7 for the surprise.
    letter.pages[1] = { 1, "こんにちは\n元気?" };
    letter.pages[2] = { 3, "" };
    // The bytes C2 A5 are the UTF-8 form of the yen sign, written out so the source file's
    // encoding does not matter.
    letter.pages[3] = { 7, "&lt; <b> \"またね\" \xC2\xA5" };
    return letter;
}

} // namespace

TEST(LetterAdvScript, ThePreviewOfAnEscapedLetterIsExact)
{
    SendLetterData letter = twoPageLetter();
    // Must come before the script is made, which puts the page texts in as they are.
    LetterAdvScript::escapeSendLetterAdvScrit(letter);
    EXPECT_EQ(LetterAdvScript::makeLetterAdvScrit(letter), fixture("pages_1_and_3.xml"));
    // The typed "&lt;" becomes "&amp;lt;", so the reader sees the entity as it was typed and not a
    // "<". Double quotes stay, as they do no harm in element text.
    EXPECT_EQ(letter.pages[3].text, "&amp;lt; &lt;b&gt; \"またね\" \xC2\xA5");
}

TEST(LetterAdvScript, TheStoredFormHoldsNoDoubleQuoteAndReadsBack)
{
    SendLetterData letter = twoPageLetter();
    // No escaping call comes first, unlike for the preview; this one escapes the pages itself and
    // leaves them so.
    const std::string stored = LetterAdvScript::makeSendLetterAdvScrit(letter);
    EXPECT_EQ(stored, fixture("pages_1_and_3.stored"));
    EXPECT_EQ(stored.find('"'), std::string::npos);
    EXPECT_EQ(letter.pages[3].text, "&amp;lt; &lt;b&gt; \"またね\" \xC2\xA5") << "the pages stay escaped";

    // The server escapes slashes; reading undoes that first, then the quotes.
    std::string served = stored;
    // After the insert the slash has moved to at + 1, so the search goes on at at + 2. From at + 1
    // it would find the same slash again without end.
    for (std::size_t at = served.find('/'); at != std::string::npos; at = served.find('/', at + 2))
        served.insert(at, "\\");
    std::string expected = fixture("pages_1_and_3.xml");
    // In the stored form double quotes are written as yen signs, so a typed one can't be told
    // apart on reading. The last yen sign in the fixture is the typed one, and its two bytes
    // become one quote.
    expected.replace(expected.rfind("\xC2\xA5"), 2, "\"");
    EXPECT_EQ(LetterAdvScript::restoreStoredForm(served), expected) << "a typed \xC2\xA5 comes back as a quote";
}

// Known expressions run from 0 to 7. The values 8 and 255 lie beyond them and fall back to "wait",
// the motion of 0.
TEST(LetterAdvScript, OnePageEndsItsOnlyShotAndEveryExpressionHasItsMotion)
{
    const char* motions[] = { "wait", "wait_smile", "wait_cry", "wait_angry", "wait_very_angry", "wait_awkward",
        "wait_excitement", "wait_surprise", "wait", "wait" };
    const int expressions[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 255 };
    for (int i = 0; i < 10; ++i) {
        SendLetterData letter;
        // Only page 2 exists, so this page is both the first and the last shot.
        letter.pages[2] = { static_cast<std::uint8_t>(expressions[i]), "x" };
        const std::string script = LetterAdvScript::makeLetterAdvScrit(letter);
        EXPECT_NE(script.find(std::string("<object type=\"chara\" motion=\"") + motions[i] + "\" tag=\"ch1\""),
            std::string::npos)
            << expressions[i];
        // The end control stands inside the last shot, right after its message.
        EXPECT_NE(script.find("</message><control type=\"end\" /></shot></scene></root>"), std::string::npos);
    }
    SendLetterData empty;
    // A letter without pages still gives a script, just one with no shot in it.
    EXPECT_EQ(LetterAdvScript::makeLetterAdvScrit(empty).find("<shot>"), std::string::npos);
}

// The name stands inside an attribute, where a raw quote would end the value and let the rest add
// attributes. It is escaped while the script is made, with no escaping call before.
TEST(LetterAdvScript, TheSendersNameCannotLeaveItsAttribute)
{
    SendLetterData letter;
    letter.sendName = "a\" x=\"<&\xC2\xA5";
    letter.pages[1] = { 0, "hi" };
    const std::string script = LetterAdvScript::makeLetterAdvScrit(letter);
    // The yen sign is written as &#165; here, so reading the stored form back can't turn it into a
    // quote within the name.
    EXPECT_NE(script.find("<message name=\"a&quot; x=&quot;&lt;&amp;&#165;\" focus=\"ch1,ch2\" >hi</message>"),
        std::string::npos)
        << script;
    const std::string stored = LetterAdvScript::makeSendLetterAdvScrit(letter);
    EXPECT_NE(LetterAdvScript::restoreStoredForm(stored).find("name=\"a&quot; x=&quot;&lt;&amp;&#165;\""),
        std::string::npos);
}

// The figure "ch1" is the sender and "ch2" the receiver, each read back from the data written into
// the script.
TEST(LetterAdvScript, FiguresComeOutOfTheScriptOrEmpty)
{
    SendLetterData letter = twoPageLetter();
    letter.recieveAppearance.clothes = 44;
    const std::string script = LetterAdvScript::makeLetterAdvScrit(letter);
    EXPECT_EQ(LetterAdvScript::readFigureAppearance(script, "ch1").eyebrow, 3u);
    EXPECT_EQ(LetterAdvScript::readFigureAppearance(script, "ch1").shoes, 11u);
    EXPECT_EQ(LetterAdvScript::readFigureAppearance(script, "ch2").clothes, 44u);

    const AvatarAppearanceData none;
    // Text that ends too early, an end tag before the object, a cut UTF-8 sequence and data
    // outside an object all have to give the default appearance, with no partly read values such
    // as the eyebrow 3.
    const std::string broken[] = { "", "<object type=\"presetchara\" tag=\"ch1\" kind=\"avatar\">{\"eyebrow\" : 3",
        "</object><object type=\"presetchara\" tag=\"ch1\" kind=\"avatar\">", "<root>\xC2\xA5\xC2", "{\"eyebrow\" : 9}" };
    for (const std::string& text : broken)
        EXPECT_EQ(LetterAdvScript::readFigureAppearance(text, "ch1"), none) << text;
}

// The check must accept what the writer makes, both directly and after the stored form is read
// back, and refuse small deviations from it.
TEST(LetterAdvScriptCheckTest, aWrittenLetterPassesAndEveryElementBeyondALettersIsRefused)
{
    SendLetterData letter = twoPageLetter();
    // Unescaped, page 3's "<b>" is an element of the script.
    EXPECT_FALSE(LetterAdvScript::isLetterScript(LetterAdvScript::makeLetterAdvScrit(letter)));
    LetterAdvScript::escapeSendLetterAdvScrit(letter);
    const std::string written = LetterAdvScript::makeLetterAdvScrit(letter);
    ASSERT_TRUE(LetterAdvScript::isLetterScript(written));
    SendLetterData stored = twoPageLetter();
    // Uses a new letter, because the first is already escaped and would be escaped twice.
    EXPECT_TRUE(LetterAdvScript::isLetterScript(LetterAdvScript::restoreStoredForm(LetterAdvScript::makeSendLetterAdvScrit(stored))));

    // Each case changes the written letter once: replace the first "from" by "to".
    const std::pair<std::string, std::string> hostile[] = {
        { "<shot>", "<shot><sound file=\"Se/General/Alarm.ogg\" kind=\"once\" type=\"se\" />" },
        { "<control type=\"end\" />", "<control type=\"jump\" tag=\"x\" />" },
        { "<control type=\"end\" />", "<control type=\"choice\"><select tag=\"a\">a</select></control>" },
        { "<control type=\"end\" />", "<control type=\"end\" tag=\"x\" />" },
        { "sound/bgm/128790570.ogg", "../../secret.ogg" },
        { "kind=\"loop\" type=\"bgm\"", "kind=\"loop\" type=\"voice\"" },
        { "kind=\"avatar\"", "kind=\"guardian\"" },
        { "tag=\"ch1\" kind", "tag=\"ch9\" kind" },
        { "motion=\"wait_smile\"", "motion=\"attack\"" },
        { "position=\"233:224\"", "position=\"-9999:224\"" },
        { "focus=\"ch1,ch2\"", "focus=\"ch1,ch2\" voice=\"v1\"" },
        { "こんにちは", "<b>こんにちは</b>" },
        { "<control type=\"bg\" id=\"12\"/>", "<control type=\"bg\" id=\"12x\"/>" },
        { "<control type=\"bg\" id=\"12\"/>", "<control type=\"shake\" />" },
        { "<preset>", "<preset mode=\"x\">" },
        { "<scene>", "<scene><shot/></scene><scene>" },
        { "<scene>", "<extra/><scene>" },
        { "</root>", "</root><root/>" },
        { "<scene>", "<scene><note/>" },
        { "</message>", "" },
    };
    for (const auto& [from, to] : hostile) {
        std::string changed = written;
        const std::size_t at = changed.find(from);
        // If the writer's output changes and a case's text is no longer found, the test stops here
        // instead of testing nothing.
        ASSERT_NE(at, std::string::npos) << from;
        changed.replace(at, from.size(), to);
        EXPECT_FALSE(LetterAdvScript::isLetterScript(changed)) << to;
    }
    // These lack the preset, the scene or the closing tag, or are not XML at all.
    for (const char* text : { "", "<root/>", "<root><preset/></root>", "not xml", "<root><preset/><scene/>" })
        EXPECT_FALSE(LetterAdvScript::isLetterScript(text)) << text;
    // The smallest script that passes: an empty preset and an empty scene, with no shot needed.
    EXPECT_TRUE(LetterAdvScript::isLetterScript("<root><preset/><scene/></root>"));
}
