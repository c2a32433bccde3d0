#pragma once

// Tells a player below the chat age limit from which date free text can be
// used: the birthday on which the player reaches the limit.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

class ChatEditCheckPopup final : public PopupBaseScene {
public:
    static ChatEditCheckPopup* create();
    static MyScene* scene();

    // "%d年%02d月%02d日 00:00〜" of the birthday ("Y-m-d") on which the age
    // reaches the limit, judged in Japan time at now: the birthday of this
    // year counts as passed from its day on (the age counts on its day).
    // Empty for a birthday text that is not three numbers.
    static std::string getFreeTextDate(std::uint8_t limit, std::uint16_t age, const std::string& birthday,
        std::int32_t now);

    using PopupBaseScene::init;
    bool init() override;

private:
    ChatEditCheckPopup() = default;
    const char* getDumpKind() const override { return "ChatEditCheckPopup"; }
};
