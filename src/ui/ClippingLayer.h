#pragma once

// Cuts its children's drawing to its own rectangle: a scissor test from the
// node's origin in world points over its content size (a scale does not
// enter), switched on before the children draw and off after them.
//
// Threads: main thread only.

#include "engine/Node.h"

class ClippingLayer : public engine::Node {
public:
    static ClippingLayer* create();

    void visit() override;

protected:
    ClippingLayer() = default;
    const char* getDumpKind() const override { return "ClippingLayer"; }

private:
    void onBeforeVisit();
    void onAfterVisit();
};
