#pragma once

// A vertical scroll view of ready sprites one under another, first on top,
// each with its own space above and below; the content is exactly as tall as
// the sprites with their spaces. Scrolling keeps the scroll view's defaults.
//
// Threads: main thread only.

#include "engine/RefPtr.h"
#include "engine/ui/ScrollView.h"

#include <vector>

struct ListScrollModel {
    // Anchored at its centre by the caller.
    engine::RefPtr<engine::Node> sprite;
    float spaceAbove { 0 };
    float spaceBelow { 0 };
};

class ListScrollLayer final : public engine::ui::ScrollView {
public:
    static ListScrollLayer* create(const std::vector<ListScrollModel>& entries, const engine::Size& viewSize);

    ~ListScrollLayer() override;

protected:
    const char* getDumpKind() const override { return "ListScrollLayer"; }

private:
    ListScrollLayer() = default;
    using ScrollView::init;
    bool init(const std::vector<ListScrollModel>& entries);
};
