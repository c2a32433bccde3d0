#pragma once

// The question before an action takes an item from where it is in use:
// three lines of EquipReleaseCheck (where, the question, what the action
// does, in yellow) in a 300 by 200 frame titled "確認". "いいえ" writes 0
// into the opener's answer, which holds the tapped item's uid; "はい"
// leaves it. Either button answers once and closes the popup.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

class EquipReleaseCheckPopup final : public PopupBaseScene {
public:
    static constexpr int kLineTag = 100; // the lines are tagged 100, 101, 102

    // The answer must outlive the popup.
    static MyScene* scene(std::uint32_t* answer, std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell);
    static EquipReleaseCheckPopup* create(
        std::uint32_t* answer, std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell);

    void selectConfirm(engine::Ref* sender);
    void returnScene(engine::Ref* sender);

protected:
    const char* getDumpKind() const override { return "EquipReleaseCheckPopup"; }

private:
    EquipReleaseCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t* answer, std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell);

    std::uint32_t* m_answer { nullptr };
    bool m_answered { false };
};
