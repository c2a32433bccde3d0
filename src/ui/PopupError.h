#pragma once

// The communication-error popup: the answer's code and a retry question,
// yes "はい" (retry) and no "いいえ". Request classes raise it with a retry as
// yes and a cancel as no.
//
// Yes pops the popup first and then runs yes in the same frame: the pop takes
// effect at the next frame, so during yes the popup is still the running
// scene. Without a no callable, no (and the back key) returns to the title
// through the iris, without popping: the transition drops every pushed scene.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>

class PopupError final : public PopupBaseScene {
public:
    static constexpr float kHeight = 240;
    static constexpr float kTextSize = 16;

    static PopupError* create(std::int16_t code, std::function<void()> yes, std::function<void()> no);
    static PopupError* create(std::int16_t code, std::function<void()> yes);

    // A new scene holding the popup over a snapshot of the running screen, or
    // of the given layer; the caller pushes it.
    static MyScene* scene(std::int16_t code, std::function<void()> yes, std::function<void()> no);
    static MyScene* scene(std::int16_t code, std::function<void()> yes);
    static MyScene* scene(engine::Node* layer, std::int16_t code, std::function<void()> yes, std::function<void()> no);
    static MyScene* scene(engine::Node* layer, std::int16_t code, std::function<void()> yes);

    using PopupBaseScene::init;
    bool init(std::int16_t code, std::function<void()> yes, std::function<void()> no);
    // No goes back to the title after popping.
    bool init(std::int16_t code, std::function<void()> yes);

    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    static void returnTitle();

private:
    PopupError() = default;
    const char* getDumpKind() const override { return "PopupError"; }

    std::function<void()> m_yes;
    std::function<void()> m_no;
};
