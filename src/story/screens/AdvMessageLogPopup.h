#pragma once

// The message log over a still picture of the story ("会話ログ", "閉じる"):
// the messages of the shots that have ended, the oldest at the top, each
// under its speaker's name; it opens scrolled to the newest.
//
// Threads: main thread only.

#include "story/data/AdvMessageLog.h"

#include "ui/PopupBaseScene.h"

#include <vector>

namespace engine {
namespace ui {
class ScrollView;
}
} // namespace engine

class MyScene;

class AdvMessageLogPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;
    static constexpr float kEntryGap = 5;

    // Pushable; the snapshot of the layer under the popup.
    static MyScene* scene(engine::Node* layer, const std::vector<AdvMessageLog>& log);
    static AdvMessageLogPopup* create(const std::vector<AdvMessageLog>& log);

    // The list of entries, the newest at the bottom, width width.
    static engine::Node* makeLogLayer(const std::vector<AdvMessageLog>& log, float width);
    void closeCallback(engine::Ref* sender);

    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }

private:
    AdvMessageLogPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::vector<AdvMessageLog>& log);
    const char* getDumpKind() const override { return "AdvMessageLogPopup"; }

    engine::ui::ScrollView* m_scrollView { nullptr };
    bool m_closed { false };
};
