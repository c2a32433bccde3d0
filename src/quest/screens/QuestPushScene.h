#pragma once

// The pushed screens of the quest road (connect screens, their popups): a
// MyScene with the quest music holding the layer at z 0 with the popup tag,
// over a still picture of the running screen at depth -1. The caller pushes
// it; nothing without a layer.
//
// Threads: main thread only.

class MyScene;
namespace engine {
class Node;
}

class QuestPushScene final {
public:
    static MyScene* wrap(engine::Node* layer);

private:
    QuestPushScene() = delete;
};
