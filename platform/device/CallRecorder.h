#pragma once

#include "device/JavaValue.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// One call that the game made into the platform's outside world: a Java
// method, a billing service method or an SDK function.
struct RecordedCall {
    std::string target; // Java class path, or "tapjoy::Tapjoy", "tapjoy::TJPlacement"
    std::string method;
    std::string signature; // JNI signature; for SDK functions the form, "(category, name, value)"
    JavaArgs args;

    // "velmora/app/MainActivity.openURL(\"https://...\")"
    std::string text() const;
};

// Every call of every stand-in in one list, in call order, so that tests can
// check what the game asked for and in which order across the Java layer, the
// billing service and the SDKs. Secrets are never stored: a stand-in that is
// handed one records a masked text instead.
//
// Threads: any thread may record and read; one mutex guards the list.
class CallRecorder final {
public:
    static CallRecorder* getInstance();

    void record(RecordedCall call);
    void clear();
    // Told of every call as it is recorded, on the recording thread (the
    // host logs the outside services' calls); empty: nobody.
    void setObserver(std::function<void(const RecordedCall&)> observer);
    // Whether calls are kept for calls() and its kin (on by default, for the
    // tests): the desktop host reads them through its observer alone, and a
    // long session would otherwise keep every call it ever made.
    void setKeepsCalls(bool keeps);

    std::vector<RecordedCall> calls() const;
    // The calls of one method name, whatever its class.
    std::vector<RecordedCall> callsTo(std::string_view method) const;
    std::vector<RecordedCall> callsTo(std::string_view target, std::string_view method) const;
    std::size_t count(std::string_view method) const;

private:
    CallRecorder() = default;

    mutable std::mutex m_mutex;
    std::vector<RecordedCall> m_calls;
    bool m_keepsCalls = true;
    std::function<void(const RecordedCall&)> m_observer;
};

} // namespace device
