#pragma once

// The refusals of a fixed phrase's name or text, each a notice with a
// single "閉じる": a typed name of a bad length (back to the slot's popup),
// words the server does not take (back to the list, nothing stored), a text
// the server refuses for its length (back to the text's confirmation, where
// yes sends it again).
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <string>

class MyScene;

// A typed name outside the limits: the limits, back to the slot's popup.
class LetterFixedPhraseNameChangeErrorPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    static std::string getText();

private:
    LetterFixedPhraseNameChangeErrorPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "LetterFixedPhraseNameChangeErrorPopup"; }
};

// A name or text with words the server refuses: "閉じる" goes back to the
// list at the bottom of the stack.
class LetterMakeFixedPhraseErrorPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    static std::string getText();

    void callbackClose();

private:
    LetterMakeFixedPhraseErrorPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseErrorPopup"; }
};

// A text the server refuses for its length (none, too few, too many): the
// text's limits, "閉じる" back to the confirmation under it.
class LetterMakeFixedPhraseWordCountErrorPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    static std::string getText();

    void callbackClose(engine::Ref* sender) { popOnce(sender); }

private:
    LetterMakeFixedPhraseWordCountErrorPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "LetterMakeFixedPhraseWordCountErrorPopup"; }
};
