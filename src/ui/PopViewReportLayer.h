#pragma once

// A popup bottom whose notice frame shows one text, in yellow at its centre.
//
// Threads: main thread only.

#include "ui/PopViewScene.h"

#include <string>

class PopViewReportLayer final : public PopViewScene {
public:
    static constexpr float kFontSize = 12;

    static PopViewReportLayer* create(const std::string& text);

    using PopViewScene::init;
    bool init(const std::string& text);

private:
    PopViewReportLayer() = default;
    const char* getDumpKind() const override { return "PopViewReportLayer"; }
};
