#pragma once

// One line of the story's message log: who spoke and what, tags gone.

#include <string>

struct AdvMessageLog {
    std::string charaName;
    std::string message;
};
