#pragma once

// The read mark of a slot-release notice ("emphais/emphais_read.php",
// "emphais_kind" as decimal text): on success the refreshed avatar data is
// stored before the finished hook runs, so the next look at the notice flags
// sees the notice as read.
// Failures reach the error hook: -1 when nothing could be sent, else the
// answer's code; a code the common checks handle reaches neither hook.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

class Connect;

class EmphaisConnect {
public:
    static constexpr const char* kPath = "emphais/emphais_read.php";

    EmphaisConnect() = default;
    EmphaisConnect(const EmphaisConnect&) = delete;
    EmphaisConnect& operator=(const EmphaisConnect&) = delete;
    virtual ~EmphaisConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void emphaisReadConnect(unsigned char kind);
    void callbackEmphaisReadUpdate(Connect* client);

private:
    std::shared_ptr<EmphaisConnect*> m_self { std::make_shared<EmphaisConnect*>(this) };
};
