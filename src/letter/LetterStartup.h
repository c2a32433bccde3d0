#pragma once

// The letters at start-up: their answer fields, the letter top in the screen
// table (the menu leaves for it), the letters' help page, the shortcuts the
// addressee screen's empty lists open, the editor a refused letter and a
// preview return to, and the story player the letters play in with what it
// opens (its choice, log and preview end, and the letter lists it returns to).
//
// Threads: main thread only.

class LetterStartup final {
public:
    static void install();

private:
    LetterStartup() = delete;
};
