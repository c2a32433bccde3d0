#pragma once

// The own guild's detail on the member home, shown only while the finger
// holds the detail button: the detail panel of the guild as the guild
// download left it, its top 20 points below the top of the screen.
//
// Threads: main thread only.

#include "engine/Node.h"

class GuildEntryDetail final : public engine::Node {
public:
    // The button becomes the holder (swallowing its touches); null without one.
    static GuildEntryDetail* create(engine::Node* button);

    void showPanel();
    void hidePanel();
    engine::Node* getPanel() const { return m_panel; }

private:
    GuildEntryDetail() = default;
    using Node::init;
    bool init(engine::Node* button);
    const char* getDumpKind() const override { return "GuildEntryDetail"; }

    engine::Node* m_panel { nullptr };
};
