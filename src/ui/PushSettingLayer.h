#pragma once

// The panel of a "通知設定" screen: a layout's panel of items, each an off
// and an on button, the chat's receive cycle on a drum roll, the close
// button, and with the game's notifications off a notice that nothing
// arrives until they are on. It edits its own copy of the push state (item
// n is bit n - 1) and the cycle and hands each edit to the screen, which
// keeps it in the device's settings record until its close sends it.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/TextLayout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Widget;
}

class PushSettingLayer final : public engine::Layer {
public:
    static constexpr int kPanelTag = 707;
    static constexpr int kCloseTag = 659;
    static constexpr int kCycleTag = 204;
    static constexpr int kCycleTextTag = 205;
    static constexpr const char* kPickerName = "cycle_picker";

    // A group of the panel by its tag, its buttons' tags and the item it sets.
    struct Item {
        int group;
        int offTag;
        int onTag;
        int itemId;
    };
    struct Config {
        std::string layout;
        // The first group holds the chat's cycle.
        std::vector<Item> items;
        std::uint32_t pushState { 0 };
        std::uint32_t cycle { 0 };
        // The cycles the drum roll offers, in order.
        std::vector<std::uint32_t> cycles;
        bool gamePush { false };
        std::string font;
        engine::TextHAlignment noticeAlignment { engine::TextHAlignment::Left };
        // The notice's height above the close button.
        float noticeRaise { 0 };
        // Given the push state and the cycle after each edit.
        std::function<void(std::uint32_t pushState, std::uint32_t cycle)> keep;
    };

    // `busy` tells while the screen's send runs: no choice changes then.
    static PushSettingLayer* create(Config config, std::function<void()> close, std::function<bool()> busy);

    // An item's off or on button, by its tag.
    void callBackButton(engine::ui::Widget* button);
    // The panel from the copy; the first time also makes the cycle a button.
    void buttonEventSetting(bool first);
    // The drum roll over the screen (the layer's parent), once at a time.
    void openCyclePicker();
    void pickCycle(std::size_t position);

    std::uint32_t getPushState() const { return m_config.pushState; }
    std::uint32_t getCycle() const { return m_config.cycle; }
    engine::Node* getPanel() const { return m_panel; }
    // The group's off (false) or on (true) button.
    engine::ui::Button* getButton(int groupTag, bool on) const;

private:
    PushSettingLayer() = default;
    using engine::Layer::init;
    bool init(Config config, std::function<void()> close, std::function<bool()> busy);
    const char* getDumpKind() const override { return "PushSettingLayer"; }
    bool isItemOn(int item) const;
    void setItem(int item, bool on);
    bool isBusy() const { return m_busy && m_busy(); }
    void kept();
    engine::Node* pickerHost();

    Config m_config;
    std::function<bool()> m_busy;
    engine::Node* m_panel { nullptr };
};
