// The letter editor's rules for pages, typed texts and the subject.

#include "letter/data/LetterPageRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pages by their texts, page 1 first, the current page given.
SendLetterData letterOf(const std::vector<std::string>& texts, std::uint8_t nowPage)
{
    SendLetterData letter;
    // Page numbers start at 1, so texts[0] becomes page 1. An empty list gives a letter with no
    // pages at all.
    for (std::size_t i = 0; i < texts.size(); ++i)
        letter.pages[static_cast<std::uint8_t>(i + 1)].text = texts[i];
    letter.nowPage = nowPage;
    return letter;
}

TEST(LetterPageRulesTest, theArrowsAllowOneStepPastTheLastWrittenPageAndNoneBelowOneOrAboveTheMax)
{
    struct Case {
        std::vector<std::string> pages;
        std::uint8_t now;
        bool back;
        bool forward;
    };
    // The limit is 5 pages. Going forward needs text on the current page or on a later one: page 2
    // of "a", "" stops, but page 2 of "a", "", "c" goes on. At page 5 the limit stops it although
    // the page is written.
    const Case cases[] = {
        { { "" }, 1, false, false }, // a new letter
        { { "a" }, 1, false, true },
        { { "a", "" }, 2, true, false }, // one past the last written page
        { { "a", "", "c" }, 2, true, true }, // a later page holds text
        { { "a", "b", "c", "d", "e" }, 5, true, false }, // at the max
        { { "a", "b", "c", "d", "e" }, 4, true, true },
    };
    for (const Case& c : cases) {
        const SendLetterData letter = letterOf(c.pages, c.now);
        EXPECT_EQ(LetterPageRules::canGoBack(letter), c.back) << int(c.now);
        EXPECT_EQ(LetterPageRules::canGoForward(letter, 5), c.forward) << int(c.now) << " of " << c.pages.size();
    }
}

TEST(LetterPageRulesTest, steppingCreatesEachPageEmptyAsItIsReachedAndRemovesNone)
{
    SendLetterData letter;
    letter.nowPage = 1;
    // currentPage() creates page 1 in the empty letter, which is why two pages are counted after
    // one step.
    LetterPageRules::currentPage(letter).text = "a";
    EXPECT_TRUE(LetterPageRules::goForward(letter, 5));
    EXPECT_EQ(letter.nowPage, 2);
    ASSERT_EQ(letter.pages.size(), 2u);
    EXPECT_EQ(letter.pages[2].text, "");
    // Page 2 is still empty and nothing follows it, so a second empty page can't be opened.
    EXPECT_FALSE(LetterPageRules::goForward(letter, 5));
    EXPECT_EQ(LetterPageRules::inputCheck(letter), LetterPageRules::kSomeEmpty);
    EXPECT_TRUE(LetterPageRules::goBack(letter));
    EXPECT_FALSE(LetterPageRules::goBack(letter));
    // Going back leaves the empty page 2 in place, so the input check would still report it.
    EXPECT_EQ(letter.pages.size(), 2u);
    SendLetterData zero;
    // A new letter has the page number 0, and asking for its current page raises it to 1.
    LetterPageRules::currentPage(zero);
    EXPECT_EQ(zero.nowPage, 1);
}

TEST(LetterPageRulesTest, theInputCheckTellsNoneSomeOrAllPagesWritten)
{
    // A letter without pages and one with only empty pages give the same answer.
    EXPECT_EQ(LetterPageRules::inputCheck(letterOf({}, 1)), LetterPageRules::kNoneWritten);
    EXPECT_EQ(LetterPageRules::inputCheck(letterOf({ "", "" }, 1)), LetterPageRules::kNoneWritten);
    EXPECT_EQ(LetterPageRules::inputCheck(letterOf({ "a", "" }, 1)), LetterPageRules::kSomeEmpty);
    EXPECT_EQ(LetterPageRules::inputCheck(letterOf({ "a", "b" }, 1)), LetterPageRules::kAllWritten);
}

TEST(LetterPageRulesTest, aTypedTextIsWrappedIntoTheLinesOfThePageAndALoneSpaceKeepsTheText)
{
    EXPECT_EQ(LetterPageRules::charactersPerLine(60, 4), 15);
    // 62 / 4 is 15.5 and is rounded down, so a line does not grow wider than the page.
    EXPECT_EQ(LetterPageRules::charactersPerLine(62, 4), 15);
    // A size of 0 gives the whole width back instead of dividing by zero.
    EXPECT_EQ(LetterPageRules::charactersPerLine(60, 0), 60);
    // The ideographic space U+3000 in UTF-8, three bytes but one character.
    const std::string full = "\xE3\x80\x80";
    struct Case {
        std::string before;
        std::string typed;
        std::string taken;
    };
    // The limits are 15 characters and 4 lines. One space, narrow or wide, keeps the earlier text,
    // while two spaces count as typed text. Twenty letters wrap into 15 and 5, blank lines are
    // dropped, and of six lines the last two are cut. Every line taken ends with a line break.
    const Case cases[] = {
        { "", " ", "" },
        { "前\n", full, "前\n" },
        { "", "  ", "  \n" },
        { "", std::string(20, 'a'), std::string(15, 'a') + "\n" + std::string(5, 'a') + "\n" },
        { "", "a\n\nb", "a\nb\n" },
        { "", "1\n2\n3\n4\n5\n6", "1\n2\n3\n4\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LetterPageRules::takeText(c.before, c.typed, 15, 4), c.taken) << c.typed;
}

TEST(LetterPageRulesTest, theSubjectCountsCharactersNotBytesBetweenItsLimits)
{
    // "あいう" is nine bytes but three characters and passes the limit of 3, while "あいうえ" has four
    // and fails.
    const std::pair<std::string, bool> cases[] = { { "", false }, { "a", true }, { "あいう", true },
        { "あいうえ", false }, { "abc", true }, { "abcd", false } };
    for (const auto& [title, valid] : cases)
        EXPECT_EQ(LetterPageRules::subjectValid(title, 1, 3), valid) << title;
    // The texts are joined in page order with nothing put between them; the line break comes from
    // page 1 itself, and the entity is left as it is.
    EXPECT_EQ(LetterPageRules::checkContent(letterOf({ "a\n", "", "&amp;b" }, 1)), "a\n&amp;b");
}

} // namespace
