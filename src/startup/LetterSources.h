#pragma once

// The letters' entries at start-up: the letter top in the screen table (the
// menu leaves for it), the letters' help page, the shortcuts the addressee
// screen's empty lists open, and the editor a refused letter returns to.
//
// Threads: main thread only.

class LetterSources final {
public:
    static void install();

private:
    LetterSources() = delete;
};
