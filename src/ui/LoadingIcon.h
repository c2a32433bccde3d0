#pragma once

// The small spinner shown in place of an image still being fetched. Its
// users add it as the child named kChildName of the waiting node and remove
// that child when the fetch ends, whether or not it succeeded.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

class LoadingIcon final : public AnimBase {
public:
    static constexpr const char* kFile = "NowLoad/NowLoad.sam";
    static constexpr const char* kChildName = "nowLoading";

    static LoadingIcon* create();

    bool init() override;

private:
    LoadingIcon() = default;
    using AnimBase::init;
    const char* getDumpKind() const override { return "LoadingIcon"; }
};
