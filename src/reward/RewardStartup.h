#pragma once

// The reward feature at start-up: the answer fields it keeps (presents,
// missions, items), the login bonus and the reward screens the others open.
//
// Threads: main thread only.

class RewardStartup final {
public:
    static void install();

private:
    RewardStartup() = delete;
};
