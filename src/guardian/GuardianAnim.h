#pragma once

// The guardian figure on its tribe's standard motion file as downloaded
// ("motion/guardian/Guardian<tribe>/Guardian<tribe>.sam" in the writable
// directory) with the part prefix "Guardian": its named motions, the log-in
// and log-out motions with an end callback, and five combined motions.
//
// Threads: main thread only.

#include "guardian/GuardianAnimBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GuardianAnim : public GuardianAnimBase {
public:
    using EndCallback = std::function<void()>;

    // Null when the tribe's motion file is not on the device or does not load.
    static GuardianAnim* create(float scale, std::int32_t imgId, std::int8_t tribeId);
    // The motion file of a tribe, in the writable directory.
    static std::string makeMotionFilePath(std::int8_t tribeId);
    // The images a figure's build decodes: its motion file's parts and, once
    // the guardian's pack is on the device, the pack's sheet.
    static std::vector<std::string> getImageFiles(std::int32_t imgId, std::int8_t tribeId);

    void playMotionWait(bool loop);
    void playMotionWalk(bool loop);
    void playMotionHealthy2(bool loop);
    void playMotionDamage(bool loop);
    void playJump(bool loop);
    // One of "jump", "healthy2" and "healthy1" at random, once, then "wait" looped.
    void playStatusMotion();
    // Once each, whatever the flag.
    void playMotionDown(bool flag);
    void playMotionWin(bool flag);
    void playMotionAttack(bool flag);
    void playMotionShotAttack(bool flag);
    // "log_in", then "wait" looped.
    void playMotionLogin(bool loop, const EndCallback& callback);
    // "log_out", then the callback.
    void playMotionLogout(bool loop, const EndCallback& callback);

protected:
    GuardianAnim() = default;
    using GuardianAnimBase::init;
    bool init(float scale, std::int32_t imgId, std::int8_t tribeId);
    const char* getDumpKind() const override { return "GuardianAnim"; }

private:
    EndCallback m_endCallback;
};
