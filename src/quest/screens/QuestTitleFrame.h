#pragma once

// The plate that shows a quest's or a stage's name: its base picture with
// the name centred on it, the node the picture's size, anchored at its
// centre.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <string>

namespace engine {
class Label;
}

class QuestTitleFrame final : public engine::Node {
public:
    static constexpr const char* kBaseImage = "Parts/Quest/QuestTitleTextBase.png";

    static QuestTitleFrame* create(const std::string& title);
    void setTitle(const std::string& title);

protected:
    const char* getDumpKind() const override { return "QuestTitleFrame"; }

private:
    QuestTitleFrame() = default;
    using Node::init;
    bool init(const std::string& title);

    engine::Label* m_label { nullptr };
};
