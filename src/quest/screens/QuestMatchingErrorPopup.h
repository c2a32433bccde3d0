#pragma once

// Why joining (or making) a room failed. For the six matching codes a small
// notice " 確認 " with the reason and one button "閉じる", which closes it and
// runs the give-up (so does the back key, at priority 99): no retry could
// change the room's answer. Any other code gets the communication-error
// popup, whose yes retries and whose no gives up.
//
// Threads: main thread only.

#include "ui/PopupClose.h"

#include <cstdint>
#include <functional>
#include <string>

class QuestMatchingErrorPopup final : public PopupClose {
public:
    static constexpr std::int8_t kBackKeyPriority = 99;
    static constexpr const char* kReturnSound = "Se/General/ButtonReturn.ogg";

    // A pushable scene (quest music, the running screen behind).
    static MyScene* scene(std::int16_t code, std::function<void()> retry, std::function<void()> giveUp);
    // The reason of a matching code; empty for any other code (and for a
    // record code that reads 0: the record is not loaded).
    static std::string getMessage(std::int16_t code);

    void callbackClose(engine::Ref* button) override;

private:
    QuestMatchingErrorPopup() = default;
    using PopupClose::init;
    bool init(const std::string& message, std::function<void()> giveUp);
    const char* getDumpKind() const override { return "QuestMatchingErrorPopup"; }

    std::function<void()> m_giveUp;
    bool m_closed { false };
};
