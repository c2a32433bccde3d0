#pragma once

// The notice for a free text the server refused ("入力エラー", "閉じる"), over
// a still picture of the running screen: the return code, the caller's field
// label and its length limits make the one message. Names, comments,
// letters, warehouse and set names and the tutorial's name all use it.
// checkInputErrorCode tells a caller whether a code is an input error at
// all (else it shows the communication-error popup with its retry).
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

class MyStatusInputErrorPopup : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;

    // True exactly for the five input-error codes (none, under, over, NG,
    // unavailable word).
    static bool checkInputErrorCode(const std::int16_t& code);
    // The message for the code; any other code gets the generic refusal.
    static std::string makeMessage(std::int16_t code, const std::string& label, std::uint16_t min, std::uint16_t max);

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(
        const std::int16_t& code, const std::string& label, const std::uint16_t& min, const std::uint16_t& max);
    static MyStatusInputErrorPopup* create(
        const std::int16_t& code, const std::string& label, const std::uint16_t& min, const std::uint16_t& max);
    virtual bool init(
        const std::int16_t& code, const std::string& label, const std::uint16_t& min, const std::uint16_t& max);

    // The button's action: closes the popup.
    virtual void callbackSelect(engine::Ref* sender);

    engine::Label* getMessageLabel() const { return m_message; }

protected:
    using PopupBaseScene::init;
    MyStatusInputErrorPopup() = default;
    const char* getDumpKind() const override { return "MyStatusInputErrorPopup"; }

private:
    engine::Label* m_message { nullptr };
};
