#pragma once

// The player's desired stances as a mix-in of the desired-stance screen
// ("guild/not_entry/user_stance_conf.php"): the invitation wish and the
// battle, chat and facility stances, each in decimal. A success writes the
// answer's values into the guild state (a value the answer lacks stays as it
// was) and posts no update. A request that cannot be sent reports -1; a
// refused one its code; the common reaction to special codes reports
// nothing. The answer is handled the same once the mixing object is gone.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

class Connect;

class GuildUserStanceConnect {
public:
    static constexpr const char* kPath = "guild/not_entry/user_stance_conf.php";

    GuildUserStanceConnect() = default;
    GuildUserStanceConnect(const GuildUserStanceConnect&) = delete;
    GuildUserStanceConnect& operator=(const GuildUserStanceConnect&) = delete;
    virtual ~GuildUserStanceConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void startUpdateStance(std::uint8_t inviteFlg, std::uint8_t battleStanceId, std::uint8_t chatStanceId,
        std::uint8_t equipmentStanceId);

private:
    std::shared_ptr<GuildUserStanceConnect*> m_self { std::make_shared<GuildUserStanceConnect*>(this) };
};
