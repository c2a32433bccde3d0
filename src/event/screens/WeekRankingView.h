#pragma once

// What the weekly ranking's screens draw alike: the brown background, the
// header and footer, outlined labels, a line with a caption at its left
// end and a value at its right end, the magenta note on a white bar, the
// period text, and a player's round thumbnail.
//
// Threads: main thread only.

#include "event/data/UserWeekRankingData.h"

#include "ui/MyScene.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Layer;
namespace ui {
class ScrollView;
}
}
class Footer;
class HeaderEx;

class WeekRankingView final {
public:
    static constexpr const char* kBackground = "Bg/BgPatternBrown.png";
    static constexpr const char* kTitle = "週間ランキング";
    static constexpr const char* kThumbMount = "Parts/Thum/RoundThumbnailMountBlue.png";
    static constexpr const char* kOwnRibbon = "Parts/General/RibbonYou.png";
    static constexpr const char* kTrophy = "Parts/Ranking/IconFameTrophy.png";
    static constexpr int kFrameZ = 10;

    struct Frame {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
    };
    // The background at the centre of the visible area, the header titled
    // with its back action and the footer, both at z order 10.
    static Frame addFrame(engine::Node* layer, const std::string& title, std::function<void()> back);

    static engine::Label* outlined(const std::string& text, float size, const engine::Color3B& outline);
    // "開催期間：" the limit in Japan time "まで".
    static std::string periodText(std::int32_t limit);
    static std::string japanDate(std::int32_t t);

    // Captions laid on a line of width by its bottom-left and bottom-right
    // ends (the line itself is scaled flat, so they go on its parent).
    static void addLineTexts(engine::Node* parent, const engine::Vec2& leftEnd, float width,
        const std::string& caption, float captionSize, const std::string& value, float valueSize);

    // The white bar of the visible width with a size-10 magenta note.
    static engine::Node* makeNoteBar(const std::string& note);

    // The row's round thumbnail (a tap opens the avatar's status).
    static engine::Node* makeThumbnail(const UserWeekRankingData& row, const std::string& frame);

    // The own-row ribbon at the name plate's right end.
    static void addOwnRibbon(engine::Node* plate);

    static engine::Size visibleSize();
    static engine::Vec2 visibleOrigin();

    // A new scene named after the screen, holding the layer (none when it
    // could not be built).
    static MyScene* sceneOf(engine::Node* layer, const char* name);

    // Nodes laid from the top of a container down, centred on x, each
    // followed by its gap.
    struct Stack {
        std::vector<std::pair<engine::Node*, float>> nodes;
        void add(engine::Node* node, float gap);
        // All nodes and gaps; without the last gap when lastGap is false.
        float height(bool lastGap) const;
        void place(engine::Node* container, float x) const;
    };
    // A vertical scroll view of the container, its bottom left at the
    // point, scrolled to the container's top.
    static engine::ui::ScrollView* makeScrollView(
        const engine::Size& viewSize, engine::Node* container, const engine::Vec2& bottomLeft);

private:
    WeekRankingView() = delete;
};
