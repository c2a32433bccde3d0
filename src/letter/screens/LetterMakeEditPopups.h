#pragma once

// The editor's two notices. LetterMakeChangeEndPopup tells the outcome of
// the step that led back to the editor (sent, or which text the server
// refused); during the letter tutorial its close button is the only thing
// to press. LetterMakeDestructionPopup asks whether the pages may be thrown
// away; yes starts the letter again from the stationery selection, with the
// addressee, subject, stationery and background kept.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "ui/PopupBaseScene.h"

#include "engine/Color.h"

#include <cstdint>
#include <string>

class MyScene;

class LetterMakeChangeEndPopup final : public PopupBaseScene {
public:
    struct Notice {
        std::string text;
        engine::Color4B colour;
    };
    // The notice of an entry code (6 sent, 7 subject, 8 message, 9 both);
    // an empty text for any other code.
    static Notice noticeFor(std::uint8_t entryCode);

    static MyScene* scene(const std::string& text, const engine::Color4B& colour);

    void onEndScaling() override;
    engine::Node* getCloseButton() const { return m_close; }
    bool hasTutorialOverlay() const { return m_overlay != nullptr; }

private:
    LetterMakeChangeEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& text, const engine::Color4B& colour);
    const char* getDumpKind() const override { return "LetterMakeChangeEndPopup"; }

    engine::Node* m_close { nullptr };
    engine::Node* m_overlay { nullptr };
};

class LetterMakeDestructionPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const SendLetterData& letter);
    // The letter started again: no pages, page 1, every other field kept.
    static SendLetterData discardPages(SendLetterData letter);

    void callbackYes();
    void callbackNo(engine::Ref* sender);
    const SendLetterData& getLetter() const { return m_letter; }

private:
    LetterMakeDestructionPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeDestructionPopup"; }

    SendLetterData m_letter;
};
