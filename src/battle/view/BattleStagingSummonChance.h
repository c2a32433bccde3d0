#pragma once

// The two prompts over an avatar before a guardian summon, both as long as
// the battle's summon wait time: the chance call-out that invites the player
// to summon, and the countdown of the seconds left to join (at most 9 down
// to 1, one digit a play of its section, the next one frame after the
// previous ends). The avatar layer owns one of each and ticks them.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>
#include <functional>

class BattleStagingSummonChance final : public AnimBase {
public:
    static constexpr const char* kAnimFile = "Battle/TagChance/TagChance.sam";
    static BattleStagingSummonChance* create();

    // Shown and looping for the wait time; nothing while shown.
    void playStart();
    // Counts the time down; at its end the prompt stops unless kept.
    void update(float dt) override;
    void stop();
    // The prompt then stays when its time is up (the tutorial stops it).
    void isDisableStop() { m_keepShown = true; }

    float getTimeLeft() const { return m_timeLeft; }

private:
    BattleStagingSummonChance() = default;
    bool init() override;

    float m_timeLeft { 0.0f };
    bool m_keepShown { false };
};

class BattleStagingSummonCount final : public AnimBase {
public:
    using EndCallback = std::function<void()>;

    static constexpr const char* kAnimFile = "Battle/GardianCount/GardianCount.sam";
    static BattleStagingSummonCount* create();

    // From the wait time's whole seconds (at most 9); nothing while shown.
    void playStart();
    // One frame of the wait between two digits; the step is not used.
    void update(float dt) override;
    // Ends the countdown through its usual end one frame later; an ended
    // one is only hidden again.
    void stop();
    // The next digit, or at 0 the end: hidden, then the end callback.
    void playNext();
    // A digit's section ended.
    void playNextImmediate();

    void setEndCallback(const EndCallback& callback) { m_endCallback = callback; }
    const EndCallback& getEndCallback() const { return m_endCallback; }
    std::uint8_t getCount() const { return m_count; }

private:
    BattleStagingSummonCount() = default;
    bool init() override;

    std::uint8_t m_count { 0 };
    std::uint8_t m_framesToNext { 0 };
    EndCallback m_endCallback;
};
