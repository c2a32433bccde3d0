#pragma once

// The voice list ("status/get_voice_list.php"): on success the answer's
// "voice_list" is loaded into the voice master.
// Failures reach the error hook: -1 when nothing could be sent, else the
// answer's code; a code the common checks handle reaches neither hook.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"

#include <array>
#include <cstdint>
#include <memory>

class Connect;

class MyStatusGetVoiceList {
public:
    static constexpr const char* kPath = "status/get_voice_list.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(AvatarAnswerFields::kVoices).orEmpty()
    };

    MyStatusGetVoiceList() = default;
    MyStatusGetVoiceList(const MyStatusGetVoiceList&) = delete;
    MyStatusGetVoiceList& operator=(const MyStatusGetVoiceList&) = delete;
    virtual ~MyStatusGetVoiceList() { *m_self = nullptr; }

    virtual void onErrorGetVoiceList(const std::int16_t& code) = 0;
    virtual void onFinishedGetVoiceList() = 0;

    void startGetVoiceList();
    void callbackGetVoiceList(Connect* client);

private:
    std::shared_ptr<MyStatusGetVoiceList*> m_self { std::make_shared<MyStatusGetVoiceList*>(this) };
};
