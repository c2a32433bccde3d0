#pragma once

// A letter as a story script: a fixed opening (the letter music, both
// avatars, the background), then one shot per written page in which the
// sender speaks the page with its expression. The stored form has every
// double quote as "¥", which reading turns back.
//
// Threads: any thread (static operations, no state).

#include "letter/data/LetterData.h"

#include <string>

class LetterAdvScript final {
public:
    static constexpr const char* kDefaultBGMPath = "sound/bgm/128790570.ogg";

    // In every page's text: "&", then "<", then ">" become entities.
    static void escapeSendLetterAdvScrit(SendLetterData& letter);
    // The script, with its double quotes.
    static std::string makeLetterAdvScrit(SendLetterData& letter);
    // The stored form: escape, write, then every double quote becomes "¥".
    // The page texts stay escaped afterwards.
    static std::string makeSendLetterAdvScrit(SendLetterData& letter);

    // A stored script as written: every "\/" back to "/", then every "¥" to
    // a double quote.
    static std::string restoreStoredForm(std::string content);
    // The appearance of the avatar figure of the tag ("ch1", "ch2"); the
    // empty appearance when the script lacks the figure or its end.
    static AvatarAppearanceData readFigureAppearance(const std::string& script, const std::string& tag);

    // Whether a script holds only what a letter is made of: the letter music,
    // the two avatar figures and a background in the opening, then shots of
    // the two figures' placements, a message of plain text and the end. A
    // received letter was written by another player's client, so the player
    // plays nothing else (no other sound, control, jump or choice).
    static bool isLetterScript(const std::string& script);

private:
    LetterAdvScript() = delete;
};
