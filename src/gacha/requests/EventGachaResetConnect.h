#pragma once

// The reset of an event box gacha, a mix-in of the reset waiting screen:
// "event_gacha/gacha_reset.php" with the single-draw block's check string and
// the gacha's id with bit 30 flipped. The answer's refilled box is not kept:
// the gacha top that follows downloads the line-up again.
//
// A reset happens once: the server keys it by the check string sent and
// answers a resend with the first answer. A refusal reaches onErrorUpdate
// with the server's code (-1 when nothing could be sent).
//
// Threads: main thread only.

#include "gacha/data/GachaData.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <memory>

class Connect;

class EventGachaResetConnect {
public:
    static constexpr const char* kPath = "event_gacha/gacha_reset.php";
    static constexpr std::uint32_t kEventIdBit = 0x40000000;
    static constexpr std::int16_t kCodeNotSent = -1;

    EventGachaResetConnect() = default;
    EventGachaResetConnect(const EventGachaResetConnect&) = delete;
    EventGachaResetConnect& operator=(const EventGachaResetConnect&) = delete;
    virtual ~EventGachaResetConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void setResetGacha(GachaData* gacha) { m_gacha = gacha; }

    // No record to reset sends nothing and reports kCodeNotSent.
    void runReset();
    void callbackRun(Connect* client);

private:
    engine::RefPtr<GachaData> m_gacha;
    std::shared_ptr<EventGachaResetConnect*> m_self { std::make_shared<EventGachaResetConnect*>(this) };
};
