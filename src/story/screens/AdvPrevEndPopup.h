#pragma once

// The notice that a letter's preview has played ("プレビュー終了", "閉じる"),
// over a still picture of the story. Its button drops the whole scene stack
// for the letter editor holding the same letter, once; without an editor
// installed (the letter screens install it) the lobby takes its place.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"

#include "ui/PopupBaseScene.h"

#include <functional>

namespace engine {
class Scene;
}

class AdvPrevEndPopup final : public PopupBaseScene {
public:
    static constexpr const char* kText = "プレビュー再生が終了しました";
    static constexpr float kTextSize = 12;
    using EditorOpener = std::function<engine::Scene*(const SendLetterData& letter)>;

    // Pushable; the snapshot of the running screen under the popup.
    static MyScene* scene(const SendLetterData& letter);
    static void setEditorOpener(EditorOpener opener);

    void selectCallback(engine::Ref* sender);
    const SendLetterData& getLetter() const { return m_letter; }

private:
    AdvPrevEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "AdvPrevEndPopup"; }

    SendLetterData m_letter;
    bool m_closed { false };
};
