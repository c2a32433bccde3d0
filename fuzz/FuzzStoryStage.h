#pragma once

// The story player of the story and letter targets: a script played as the
// player plays it, over the drawing stage, with a tap every few frames to
// finish typing, go to the next shot and close what a script opens, and the
// screen drawn. The player's way out (the result screen, the letter lists)
// is left out: each input ends where it began.

#include <string>

struct SendLetterData;

class FuzzStoryStage final {
public:
    // A quest's story; with a letter, the letter's story as its inbox plays it.
    static void play(const std::string& script, const SendLetterData* letter = nullptr);

    FuzzStoryStage() = delete;
};
