#pragma once

// The line-change timers of the avatar side: how long a request waits for
// the partner's answer, when a computer partner answers, which lines are
// sealed against changes, and which computer lines are due to change. The
// avatar manager sets the callbacks and steps the timers from its own steps
// (updateHost on the host only).
//
// Threads: main thread only.

#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <map>

class BattleAvatarChangeManager final : public engine::Ref {
public:
    using Callback = std::function<void()>;
    using LineCallback = std::function<void(std::uint8_t line)>;

    ENGINE_CREATE_FUNC(BattleAvatarChangeManager)
    bool init();

    // "change_time" of the settings.
    void startChangeLimit();
    void stopChangeLimit() { m_changeLimit = 0.0f; }
    void startNpcResponse() { m_npcResponse = 0.5f; }
    // 2 s plus a local draw of up to 1 s, so computer lines do not all move
    // on the same frame.
    void startNpcChange(std::uint8_t line);
    void startNpcChangeImmediate(std::uint8_t line) { m_npcChange[line] = 0.5f; }
    void stopNpcChange(std::uint8_t line) { m_npcChange[line] = 0.0f; }
    // "time_stamp_effect" frames of the settings.
    void startChangeSealed(std::uint8_t line);

    void update(float dt);
    void updateHost(float dt);

    const Callback& getCancelCallback() const { return m_onCancel; }
    void setCancelCallback(Callback callback) { m_onCancel = std::move(callback); }
    const Callback& getNpcResponseCallback() const { return m_onNpcResponse; }
    void setNpcResponseCallback(Callback callback) { m_onNpcResponse = std::move(callback); }
    const LineCallback& getChangeSealedCallback() const { return m_onChangeSealed; }
    void setChangeSealedCallback(LineCallback callback) { m_onChangeSealed = std::move(callback); }
    const LineCallback& getNpcChangeCallback() const { return m_onNpcChange; }
    void setNpcChangeCallback(LineCallback callback) { m_onNpcChange = std::move(callback); }

private:
    BattleAvatarChangeManager() = default;

    // Counts every entry down; one that runs out calls back and goes, one
    // already at 0 or below goes silently.
    static void countDown(std::map<std::uint8_t, float>& lines, float dt, const LineCallback& callback);

    float m_changeLimit { 0.0f };
    float m_npcResponse { 0.0f };
    std::map<std::uint8_t, float> m_changeSealed;
    std::map<std::uint8_t, float> m_npcChange;
    Callback m_onCancel;
    Callback m_onNpcResponse;
    LineCallback m_onChangeSealed;
    LineCallback m_onNpcChange;
};
