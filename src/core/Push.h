#pragma once

// Notifications: local notifications scheduled through the Java layer, the
// one the game owns itself (a guardian expedition's end, only while the
// player allows game notifications), and the device identifiers the login
// sends: the push registration id and, on Apple targets, the advertising id.
// This is the Android build: the push id comes from the Java layer and the
// advertising id is always empty; the stored forms are kept for the other
// targets' writes.
//
// Threads: main thread.

#include <cstdint>
#include <string>

class Push final {
public:
    static constexpr const char* kDeviceTokenFile = "DTDa.plist";
    static constexpr const char* kIdfaFile = "IDFADa.plist";
    static constexpr const char* kDeviceTokenKey = "DeviceToken";
    static constexpr const char* kTresuareMessage = "ペルモの探検が完了しました";

    // A delay below 1 s schedules nothing. A later notification of the same
    // id replaces the earlier one on the Java side.
    static void setLocal(std::int32_t delaySeconds, const std::string& text, std::int32_t id);
    static void cancelLocal(std::int32_t id);
    // With the game notification switch on: cancels the expedition's earlier
    // notification, then schedules one for its end time (Unix seconds) when
    // that is at least a second away. With the switch off: nothing.
    static void setLocalTresuare(std::int32_t endTime, std::int8_t id);
    static void cancelLocalTresuare(std::int8_t id);

    // Store a non-empty text; true when it was stored.
    static bool writeDeviceToken(const std::string& token);
    static bool writeIDFA(const std::string& idfa);
    static std::string readDeviceToken();
    static std::string readIDFA();

private:
    Push() = delete;
};

// The same scheduling under the name other callers use.
class NotificationLib final {
public:
    static void setLocal(std::int32_t delaySeconds, const std::string& text, std::int32_t id)
    {
        Push::setLocal(delaySeconds, text, id);
    }
    static void cancelLocal(std::int32_t id) { Push::cancelLocal(id); }

private:
    NotificationLib() = delete;
};
