#pragma once

// A text box of stacked labels, top first, that turns into a vertically
// scrolling view with a scroll bar while the text is taller than the box.
// Nothing is laid out until `reload`.
//
// Every reload sets each label's line height to the height it had when it
// was added (or last set by its owner) over the content scale less 0.5, so
// reloading any number of times keeps the same spacing.
//
// Threads: main thread only.

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/ui/ScrollView.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ScrollViewLabel final : public engine::Node {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr float kFontSize = 12;
    static constexpr int kScrollViewZ = 10;
    static constexpr int kScrollBarZ = 1;
    static constexpr float kScrollBarInset = 5;

    static ScrollViewLabel* create();
    static ScrollViewLabel* create(float width, float height);
    static ScrollViewLabel* create(const engine::Size& size);

    // The id is the number of labels before it, in 8 bits, so ids repeat
    // after 256 labels.
    std::pair<std::uint8_t, engine::Label*> addLabel(engine::Label* label);
    std::pair<std::uint8_t, engine::Label*> addLabel(const std::string& text);
    // The first label with the id.
    void removeLabel(std::uint8_t id);
    void reload();

    // With a scroll view, also its view size, and it scrolls back to the origin.
    void setContentSize(const engine::Size& size) override;
    void setVisibleScrollBar(bool visible);
    bool getVisibleScrollBar() const { return m_visibleScrollBar; }

    void createScrollView();
    void destroyScrollView();

    engine::Node* getContainer() const { return m_container.get(); }
    engine::ui::ScrollView* getScrollView() const { return m_scrollView.get(); }
    engine::Node* getScrollBar() const { return m_scrollBar.get(); }
    std::size_t getLabelCount() const { return m_labels.size(); }

protected:
    const char* getDumpKind() const override { return "ScrollViewLabel"; }

private:
    struct Entry {
        std::uint8_t id { 0 };
        engine::RefPtr<engine::Label> label;
        // The owner's line height, and what the last reload made of it.
        float lineHeight { 0 };
        float appliedLineHeight { 0 };
        bool applied { false };
    };

    ScrollViewLabel() = default;
    using Node::init;
    bool init(const engine::Size& size);
    void applyLineHeight(Entry& entry) const;

    std::vector<Entry> m_labels;
    engine::RefPtr<engine::Node> m_container;
    engine::RefPtr<engine::ui::ScrollView> m_scrollView;
    engine::RefPtr<engine::Node> m_scrollBar;
    bool m_visibleScrollBar { false };
};
