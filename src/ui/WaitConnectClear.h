#pragma once

// The invisible waiting layer of a request: it swallows every touch on the
// screen and draws nothing.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Layer.h"

class WaitConnectClear final : public engine::Layer, public TouchSimple {
public:
    ENGINE_CREATE_FUNC(WaitConnectClear)

    bool init() override;

private:
    WaitConnectClear() = default;
    const char* getDumpKind() const override { return "WaitConnectClear"; }
};
