// The Str functions that work on engine labels, kept apart so that Str.cpp
// does not pull in the label machinery.

#include "core/Str.h"

#include "engine/Label.h"

void Str::bracketsConversion(engine::Label* label, const std::string& open, const std::string& close)
{
    if (!label)
        return;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    label->setString(bracketsSpans(label->getString(), open, close, spans));
    const engine::Color3B yellow(255, 255, 0);
    for (const auto& [first, end] : spans) {
        for (std::size_t i = first; i < end; ++i) {
            // Letters that show nothing (spaces, line breaks) have no node.
            if (auto* letter = label->getLetter(static_cast<int>(i)))
                letter->setColor(yellow);
        }
    }
}
