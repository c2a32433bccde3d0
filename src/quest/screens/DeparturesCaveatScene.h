#pragma once

// The host is about to start although not every member of the tag is
// ready: " 確認 " with "はい" (start) and "いいえ". Each button writes the
// caller's answer byte (1 start, 0 not) before its callback runs, then the
// popup removes itself.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>

class DeparturesCaveatScene final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 14;

    // Adds the popup to the layer at the topmost depth; the byte must
    // outlive it. Null when it cannot be made.
    static DeparturesCaveatScene* addNowScene(engine::Node* layer, std::uint8_t* answer,
        std::function<void()> notStart, std::function<void()> start);

    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);

private:
    DeparturesCaveatScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t* answer, std::function<void()> notStart, std::function<void()> start);
    const char* getDumpKind() const override { return "DeparturesCaveatScene"; }
    void answer(std::uint8_t value, const std::function<void()>& callback);

    std::uint8_t* m_answer { nullptr };
    std::function<void()> m_notStart;
    std::function<void()> m_start;
    bool m_answered { false };
};
