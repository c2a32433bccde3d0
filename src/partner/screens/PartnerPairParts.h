#pragma once

// What the pair's management screens share: their labels, their buttons
// and the moves between them.
//
// Threads: main thread only.

#include "ui/TouchNode.h"

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <string>

namespace engine {
class Label;
class Node;
}
class MyScene;

class PartnerPairParts final {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";

    // A label in the game font, outlined 1 in the colour, its lines at the scale.
    static engine::Label* outlined(const std::string& text, float size, const engine::Color3B& outline, float lineScale);
    // A tap on the node that swallows its touch, pressed at 1.2.
    static TouchNode* makeButton(engine::Node* button, const TouchNode::Callback& tap, TouchSe sound = TouchSe::Select);
    // Replaces the running scene; nothing without a scene.
    static void replaceRunning(MyScene* scene);
    // Drops every pushed scene and puts the scene in the root's place.
    static void replaceRoot(MyScene* scene);
    // The frame centred in the visible area.
    static engine::Node* addCentredFrame(engine::Node* screen, const engine::Size& size);

private:
    PartnerPairParts() = delete;
};
