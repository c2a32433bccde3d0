#pragma once

// The letters' entries at start-up: the letter top in the screen table (the
// menu leaves for it), the letters' help page, the shortcuts the addressee
// screen's empty lists open, the editor a refused letter and a preview
// return to, the story player the letters play in and the letter lists the
// player returns to.
//
// Threads: main thread only.

#include "story/screens/AdvScene.h"

class LetterSources final {
public:
    static void install();
    // The letter lists a letter's story returns to.
    static void addStoryOpeners(AdvScene::Openers& openers);

private:
    LetterSources() = delete;
};
