#pragma once

// The guardian figure, so far the least the walking rooms need: the tribe's
// standard motion file as downloaded ("motion/guardian/Guardian<tribe>/
// Guardian<tribe>.sam" in the writable directory) and its named motions.
// The guardian's own part images and the effect parts come with the
// guardian screens.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>
#include <functional>
#include <string>

class GuardianAnim : public virtual AnimBase {
public:
    using EndCallback = std::function<void()>;

    // Null when the tribe's motion file is not on the device.
    static GuardianAnim* create(float scale, std::int32_t imgId, std::int8_t tribeId);
    // The motion file of a tribe, in the writable directory.
    static std::string makeMotionFilePath(std::int8_t tribeId);

    void playMotionWait(bool loop);
    void playMotionWalk(bool loop);
    void playMotionHealthy2(bool loop);
    void playJump(bool loop);
    // "log_in", then "wait" looped.
    void playMotionLogin(bool loop, const EndCallback& callback);
    // "log_out", then the callback.
    void playMotionLogout(bool loop, const EndCallback& callback);

    std::int32_t getImgId() const { return m_imgId; }
    std::int8_t getTribeId() const { return m_tribeId; }

protected:
    GuardianAnim() = default;
    using AnimBase::init;
    bool init(float scale, std::int32_t imgId, std::int8_t tribeId);
    const char* getDumpKind() const override { return "GuardianAnim"; }

private:
    std::int32_t m_imgId { 0 };
    std::int8_t m_tribeId { 0 };
    EndCallback m_endCallback;
};
