/*
 * Decides how the letter editor moves between pages and judges their texts, working only on the
 * record it is given. Pages come into being on being visited: goBack and goForward change nowPage
 * and then call currentPage, which adds a missing page. An empty page that was merely visited
 * therefore counts in inputCheck.
 */
#include "letter/data/LetterPageRules.h"

#include "core/Str.h"

namespace {

bool written(const LetterContentData& page) { return Str::getStringNum(page.text) > 0; }

} // namespace

LetterContentData& LetterPageRules::currentPage(SendLetterData& letter)
{
    if (letter.nowPage == 0)
        letter.nowPage = 1;
    return letter.pages[letter.nowPage];
}

bool LetterPageRules::canGoBack(const SendLetterData& letter) { return letter.nowPage > 1; }

bool LetterPageRules::canGoForward(const SendLetterData& letter, std::uint8_t pageMax)
{
    if (letter.nowPage >= pageMax)
        return false;
    // The search starts at the current page. With only page 1 written, page 2 can be reached from
    // it, but from the empty page 2 nothing written follows and the step to 3 is refused.
    for (auto it = letter.pages.lower_bound(letter.nowPage); it != letter.pages.end(); ++it)
        if (written(it->second))
            return true;
    return false;
}

bool LetterPageRules::goBack(SendLetterData& letter)
{
    if (!canGoBack(letter))
        return false;
    --letter.nowPage;
    currentPage(letter);
    return true;
}

bool LetterPageRules::goForward(SendLetterData& letter, std::uint8_t pageMax)
{
    if (!canGoForward(letter, pageMax))
        return false;
    // canGoForward has ensured nowPage < pageMax, so the increment cannot wrap.
    ++letter.nowPage;
    currentPage(letter);
    return true;
}

std::uint8_t LetterPageRules::inputCheck(const SendLetterData& letter)
{
    std::size_t count = 0;
    for (const auto& [number, page] : letter.pages)
        count += written(page) ? 1 : 0;
    // Tested first, since a letter without pages would otherwise match 0 == 0 and count as all
    // written.
    if (count == 0)
        return kNoneWritten;
    return count == letter.pages.size() ? kAllWritten : kSomeEmpty;
}

std::uint8_t LetterPageRules::charactersPerLine(std::uint8_t lengthMax, std::uint8_t lineMax)
{
    // A zero line count from the server would divide by zero: one line then.
    return static_cast<std::uint8_t>(lengthMax / (lineMax == 0 ? 1 : lineMax));
}

std::string LetterPageRules::takeText(
    const std::string& before, const std::string& typed, std::uint8_t perLine, std::uint8_t lineMax)
{
    if (typed == " " || typed == "\xE3\x80\x80")
        return before;
    return Str::stringNumIndention(typed, perLine, lineMax);
}

bool LetterPageRules::subjectValid(const std::string& title, std::uint8_t min, std::uint8_t max)
{
    const std::size_t length = Str::getStringNum(title);
    return length >= min && length <= max;
}

std::string LetterPageRules::checkContent(const SendLetterData& letter)
{
    std::string joined;
    for (const auto& [number, page] : letter.pages)
        joined += page.text;
    return joined;
}
