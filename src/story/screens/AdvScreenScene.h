#pragma once

// The scene that holds one of the story's screens, named after it for the
// scene log; none without the layer.
//
// Threads: main thread only.

class MyScene;
namespace engine {
class Node;
}

class AdvScreenScene final {
public:
    // makeScene: the MyScene maker of the screen's music choice.
    static MyScene* hold(engine::Node* layer, MyScene* (*makeScene)(), const char* name);

private:
    AdvScreenScene() = delete;
};
