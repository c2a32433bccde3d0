#pragma once

// The stage of the drawing targets: the application package as the
// resource root with the game's search paths, the pinned font, a small view
// (a quarter of the design's pixels keeps each drawing cheap), a running
// scene to hang a node on, and the drawing of that scene as the screenshots
// draw it.

namespace engine {
class Node;
}

class FuzzDrawStage final {
public:
    // Once.
    static void stage();
    // Adds the node to the running scene, steps the frames and draws the
    // scene, then takes the node away again.
    static void show(engine::Node* node, int frames);
    // Draws the running scene.
    static void draw();
    // A touch down and up at a world point, as a finger's tap reaches the view.
    static void tap(float x, float y);
    // Drops every scene pushed over the running one (a popup the input opened).
    static void dropPushedScenes();

    FuzzDrawStage() = delete;
};
