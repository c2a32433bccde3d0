#pragma once

// The quest battle's own pieces joined: the views the preload makes (energy
// panel, command layer, direction), what the scene asks of them, the staging
// effects' and the result download's hooks, and the guardian cut-in's picture.
//
// Threads: main thread only.

class BattleWiring final {
public:
    static void install();

private:
    BattleWiring() = delete;
};
