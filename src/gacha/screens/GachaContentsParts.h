#pragma once

// What the rate, contents and featured screens share: the background, header
// and footer, the contents request run when the contents file is missing,
// the row of category tabs, the rarity headings, the blue buttons and the
// labels.
//
// Threads: main thread only.

#include "gacha/data/GachaContentsRows.h"

#include "ui/MyTableViewLayer.h"

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <functional>
#include <string>
#include <vector>

class Footer;
class GachaData;
class HeaderEx;
class MyScene;

namespace engine {
class Label;
class Layer;
class LayerColor;
class Scale9Sprite;
class Node;
class Sprite;
namespace ui {
class Button;
}
}

class GachaContentsParts final {
public:
    struct Tab {
        GachaRewardCategory category { GachaRewardCategory::None };
        engine::Sprite* activeSprite { nullptr };
        engine::Sprite* normalSprite { nullptr };
    };
    struct Frame {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
    };
    struct TabFrame {
        engine::Scale9Sprite* frame { nullptr };
        engine::LayerColor* back { nullptr };
    };

    // The screen in a scene of the gacha music; nothing without a screen.
    static MyScene* inScene(engine::Layer* screen, const char* name);
    // The brown background, the header whose back button pops the scene and
    // the footer, on a screen of the visible size.
    static Frame addFrame(engine::Layer* screen, const std::string& title);
    // Builds at once when the gacha's contents file is stored; else fetches
    // it first (a contents type of 0 for none), and a failure pops the scene.
    static void loadContents(engine::Layer* screen, GachaData* gacha, std::int32_t contentsType,
        const std::function<void()>& onLoaded);

    // The frame under the tabs over a plain layer of the colour, both of the
    // size, their bottom centre at the point.
    static TabFrame addTabFrame(engine::Layer* screen, const engine::Size& size, const engine::Vec2& bottomCentre,
        const engine::Color4B& colour);
    // The table of the cells inside the frame: 32 narrower than the screen, 13
    // lower than the frame, at (5, 4), with its scroll bar.
    static MyTableViewLayer* addTable(
        engine::Scale9Sprite* frame, float screenWidth, const std::vector<MyTableViewLayer::MyTableViewCell>& cells);

    // A cell sized by a node made once to be measured, plus the extra; the
    // table makes a node of its own whenever it asks for the cell.
    static MyTableViewLayer::MyTableViewCell measuredCell(
        std::function<engine::Node*()> make, const engine::Size& extra = engine::Size::ZERO);

    // The tabs of the categories, left to right. A tab with rewards answers
    // a tap with onSelect; one without is grey and takes no touch. selected
    // becomes the leftmost tab with rewards, and stays as it was without one.
    static engine::Node* makeTabs(const std::vector<GachaRewardCategory>& categories,
        const GachaContentsRows::ByCategory& rewards, const std::function<void(GachaRewardCategory)>& onSelect,
        std::vector<Tab>& tabs, GachaRewardCategory& selected);
    // The active image of the selected tab, the normal image of the others.
    static void showTabs(const std::vector<Tab>& tabs, GachaRewardCategory selected);

    // The line with the rarity's picture, with margins above and below it.
    static engine::Node* makeRarityHeading(std::int8_t rarity, float top, float bottom);
    // A blue rounded button 150 wide with a white outlined title.
    static engine::ui::Button* makeBlueButton(const std::string& title, std::function<void()> tap);
    static engine::Label* makeLabel(const std::string& text, float size, const engine::Color3B& colour);
    // The white outlined "なにもありません" of a category without rewards.
    static engine::Label* makeNothingLabel(const engine::Color4B& outline);
    static engine::Node* makeSizedNode(float width, float height);

private:
    GachaContentsParts() = delete;
};
