#pragma once

// The voice change ("status/set_voice.php"): on success the avatar's data.
// Failures reach the error hook: -1 when nothing could be sent, else the
// answer's code; a code the common checks handle reaches neither hook.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

class Connect;

class MyStatusVoiceUpdate {
public:
    static constexpr const char* kPath = "status/set_voice.php";

    MyStatusVoiceUpdate() = default;
    MyStatusVoiceUpdate(const MyStatusVoiceUpdate&) = delete;
    MyStatusVoiceUpdate& operator=(const MyStatusVoiceUpdate&) = delete;
    virtual ~MyStatusVoiceUpdate() { *m_self = nullptr; }

    virtual void onErrorVoiceUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedVoiceUpdate() = 0;

    void startVoiceUpdate(std::uint32_t voiceId);
    void callbackVoiceUpdate(Connect* client);

private:
    std::shared_ptr<MyStatusVoiceUpdate*> m_self { std::make_shared<MyStatusVoiceUpdate*>(this) };
};
