#pragma once

// One talk text of a tutorial as the server sends it: "npc" (the guide's
// number), "pos" (the window stands at the top when above 0) and the lines
// under decimal keys from "1"; a written "\n" pair in a line is a line break.
// So far the least that the talk window reads.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class TutorialTextModel final : public engine::Node {
public:
    static TutorialTextModel* create(const VariantMap& map);

    std::int32_t getNpc() const { return m_npc; }
    bool getWindowPos() const { return m_windowPos; }
    // Line number from 1; empty for a line the text lacks.
    std::string getText(std::uint32_t line) const;

private:
    TutorialTextModel() = default;
    using engine::Node::init;
    bool init(const VariantMap& map);
    const char* getDumpKind() const override { return "TutorialTextModel"; }

    std::int32_t m_npc { 0 };
    bool m_windowPos { false };
    std::map<std::uint32_t, std::string> m_lines;
};
