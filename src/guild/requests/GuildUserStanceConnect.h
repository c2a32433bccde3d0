#pragma once

// The player's desired stances as a mix-in of the desired-stance screen
// ("guild/not_entry/user_stance_conf.php"): the invitation wish and the
// battle, chat and facility stances, each in decimal. A success writes the
// answer's values into the guild state (a value the answer lacks stays as it
// was) and posts no update. A request that cannot be sent reports -1; a
// refused one its code; the common reaction to special codes reports
// nothing. The answer is handled the same once the mixing object is gone.
// A change that was not sent or was refused is not dropped unseen: the error
// popup tells the player and its yes sends the same values again.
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

    // The scheduler key of the error popup still to come.
    static constexpr const char* kRetryKey = "guild_stance_retry";

private:
    struct Stances {
        std::uint8_t invite;
        std::uint8_t battle;
        std::uint8_t chat;
        std::uint8_t equipment;
    };
    static void send(const Stances& stances, const std::weak_ptr<GuildUserStanceConnect*>& weak);
    static void offerRetry(const Stances& stances, std::int16_t code);

    std::shared_ptr<GuildUserStanceConnect*> m_self { std::make_shared<GuildUserStanceConnect*>(this) };
};
