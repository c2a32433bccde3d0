#pragma once

// What the expedition screens share: the frame of the hub and the
// expedition list (room background, mask, header, footer, the yellow tab
// and the reward-list and help buttons), the confirmation popups, and the
// notice of a newly learnt skill.
//
// Threads: main thread only.

#include "ui/PopupBase.h"

#include <functional>
#include <initializer_list>
#include <string>

class Footer;
class HeaderEx;
class MyScene;

namespace engine {
class Label;
class Layer;
class Node;
} // namespace engine

class GuardianTreasureParts final {
public:
    static constexpr const char* kRewardButtonName = "rewardListButton";
    static constexpr const char* kHelpButtonName = "helpButton";

    struct Frame {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
        engine::Node* rewardButton { nullptr };
        // Where the next block begins (below the buttons).
        float contentTop { 0 };
    };
    // Adds the frame to the layer; back runs on the header's back.
    static Frame addFrame(engine::Layer* layer, std::function<void()> back);

    // A 12-point centred label at 0.6 of the default line height.
    static engine::Label* makeMessage(const std::string& text, float fontSize = 12);
    // Pushes a popup scene of that name over the running one; false when it
    // cannot be made.
    static bool push(PopupBase* popup, const std::string& name);
    // "<name>を\n新しく覚えました" with the name highlighted, in a popup
    // titled "確認" whose "閉じる" runs onClose (popping it when empty).
    static bool pushLearnt(const std::string& skillName, const std::string& sceneName, std::function<void()> onClose);
    // A 250-wide body holding the label in a node 20 points taller.
    static engine::Node* makeNoticeBody(engine::Label* label);
    // The layout text found by the tags below the root; nothing without one.
    static void setText(engine::Node* root, std::initializer_list<int> tags, const std::string& text);

private:
    GuardianTreasureParts() = delete;
};
