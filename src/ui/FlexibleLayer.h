#pragma once

// A layer that stacks pushed nodes in a column or a row, with margins and
// insets, and grows to fit them; an optional background node is resized to
// the layer's size. Pushed nodes are held by the layer; one that other code
// has since taken off it is dropped from the layout at the next refresh.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

struct FlexibleLayerData {
    float width { 0 };
    float height { 0 };
    float top { 0 };
    float bottom { 0 };
    float right { 0 };
    float left { 0 };
};

struct FlexibleLayerChildData {
    // Stacked in a column; the first pushed node ends on top.
    static constexpr std::int32_t kVertical = 0x10000;
    static constexpr std::int32_t kVerticalCenter = 0x10001;
    static constexpr std::int32_t kVerticalLeft = 0x10002;
    static constexpr std::int32_t kVerticalRight = 0x10003;
    // Stacked in a row; the first pushed node ends on the right.
    static constexpr std::int32_t kHorizontalCenter = 0x10004;
    // Not stacked.
    static constexpr std::int32_t kCenter = 0x10006;
    // Bounds the width by its right edge and the height by its top edge.
    static constexpr std::int32_t kFree = 0x10007;

    std::int32_t kind { kVerticalCenter };
    float right { 0 };
    float top { 0 };
    float bottom { 0 };
    float left { 0 };
};

class FlexibleLayer final : public engine::Layer {
public:
    static FlexibleLayer* create(engine::Node* background, const FlexibleLayerData& data);
    static FlexibleLayer* create(const FlexibleLayerData& data) { return create(nullptr, data); }

    // Adds the nodes (centre-anchored unless keepAnchor) and lays out again.
    void nodePush(const std::vector<engine::Node*>& nodes, const FlexibleLayerChildData& data, bool keepAnchor = false);
    void nodePush(engine::Node* node, const FlexibleLayerChildData& data, bool keepAnchor = false);
    // An empty spacer of that size, centred horizontally.
    void nodePushVoidNode(const engine::Size& size);
    // Removes every pushed node and shrinks to 1 by 1 plus the insets.
    void reset();
    // Starts from the current size less the insets the last refresh added,
    // so pushing nodes one by one grows the layer by its insets only once.
    void refresh();

    engine::Node* getBackground() const { return m_background; }
    const FlexibleLayerData& getData() const { return m_data; }

protected:
    const char* getDumpKind() const override { return "FlexibleLayer"; }

private:
    struct Entry {
        FlexibleLayerChildData data;
        engine::RefPtr<engine::Node> node;
    };

    FlexibleLayer() = default;
    using Layer::init;
    bool init(engine::Node* background, const FlexibleLayerData& data);
    void pushOne(engine::Node* node, const FlexibleLayerChildData& data, bool keepAnchor);

    engine::Node* m_background { nullptr };
    std::vector<Entry> m_entries;
    FlexibleLayerData m_data;
    bool m_insetsApplied { false };
};
