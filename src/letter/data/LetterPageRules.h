#pragma once

// What the letter editor decides about pages, texts and the subject: the
// page arrows, whether the pages hold text, how a typed text is taken, the
// subject's length gate and the text the server's word check reads.
//
// Threads: any thread (static operations on plain records).

#include "letter/data/LetterData.h"

#include <cstdint>
#include <string>

class LetterPageRules final {
public:
    // What inputCheck finds.
    static constexpr std::uint8_t kAllWritten = 0;
    static constexpr std::uint8_t kSomeEmpty = 1;
    static constexpr std::uint8_t kNoneWritten = 2;

    // The current page, added empty when the letter has none of that number
    // (a page exists once it has been shown). A page number of 0 becomes 1.
    static LetterContentData& currentPage(SendLetterData& letter);
    static bool canGoBack(const SendLetterData& letter);
    // Below the last page and some page from the current one on holds text:
    // the player steps at most one page past the last written one.
    static bool canGoForward(const SendLetterData& letter, std::uint8_t pageMax);
    static bool goBack(SendLetterData& letter);
    static bool goForward(SendLetterData& letter, std::uint8_t pageMax);
    static std::uint8_t inputCheck(const SendLetterData& letter);

    // Characters per line of a page: the text limit shared over its lines.
    static std::uint8_t charactersPerLine(std::uint8_t lengthMax, std::uint8_t lineMax);
    // A typed text as the page takes it: a lone half- or full-width space
    // keeps what was taken before; otherwise wrapped into lines of the width,
    // blank lines dropped, at most lineMax lines, each ending in a break.
    static std::string takeText(const std::string& before, const std::string& typed, std::uint8_t perLine,
        std::uint8_t lineMax);

    static bool subjectValid(const std::string& title, std::uint8_t min, std::uint8_t max);
    // The page texts in page order, joined with nothing between them.
    static std::string checkContent(const SendLetterData& letter);

private:
    LetterPageRules() = delete;
};
