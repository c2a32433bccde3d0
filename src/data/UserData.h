#pragma once

// The process-wide record of who is playing: the account's own id, the current
// avatar's id and the user-agent text, which survive restarts in the engine's
// user preferences ("ownId", "AvatarId", "userAgent"); the lobby and
// invitation rooms the player is in, the birthday with the age derived from it
// and whether the chat warning was shown, kept in memory and refreshed at
// login (setData). The avatar battle speed lives only in the preference
// "avatarBattleSpeed". The operations are not virtual: no subclass needs
// them, and a virtual class without a virtual destructor is a trap.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <string>

class UserData final {
public:
    static constexpr const char* kOwnIdKey = "ownId";
    static constexpr const char* kAvatarIdKey = "AvatarId";
    static constexpr const char* kUserAgentKey = "userAgent";
    static constexpr const char* kAvatarBattleSpeedKey = "avatarBattleSpeed";

    // The first call creates the object and reads the three preferences
    // (missing: 0, 0, empty).
    static UserData* getInstance();
    // Drops the object, so that the next getInstance reads the preferences
    // again (tests); otherwise it lives until the process ends.
    static void delInstance();

    std::uint32_t getOwnId() const { return m_ownId; }
    // When different from the current value: writes "ownId", flushes, stores.
    void setOwnId(std::uint32_t ownId);
    std::uint32_t getAvatarId() const { return m_avatarId; }
    // When different from the current value: writes "AvatarId", flushes, stores.
    void setAvatarId(std::uint32_t avatarId);
    const std::string& getUserAgent() const { return m_userAgent; }
    // When the current user agent is empty or differs: writes "userAgent",
    // flushes, stores (an empty text over an empty one is written too).
    void setUserAgent(const std::string& userAgent);
    // The user agent when not empty; otherwise one the Java layer makes for
    // the own id (ObjCMyStd::createUserAgent), not stored.
    std::string getUserAgentCreate() const;

    // Calls done on the main thread, in a later frame, once the ids and the
    // user agent set so far are on the disk (true) or their write failed
    // (false). A registration, a transfer and an avatar switch go on only
    // then: a kill before would lose the account the server has made.
    static void whenWritten(std::function<void(bool written)> done);

    std::uint32_t getLobbyId() const { return m_lobbyId; }
    void setLobbyId(std::uint32_t lobbyId) { m_lobbyId = lobbyId; }
    std::uint32_t getInviteRoomId() const { return m_inviteRoomId; }
    void setInviteRoomId(std::uint32_t inviteRoomId) { m_inviteRoomId = inviteRoomId; }
    const std::string& getBirthDay() const { return m_birthDay; }
    std::uint16_t getAge() const { return m_age; }
    bool getDisplayedChatWarning() const { return m_displayedChatWarning; }
    // Set once the player has read the chat caution (for this run).
    void setDisplayedChatWarning(bool displayed) { m_displayedChatWarning = displayed; }

    // From the user data answer: birthday = "birthday" as text (empty when
    // missing); age = 0, or, when the birthday is not empty, the age for the
    // birthday with every "-" removed (DateTime::birthDayToAge);
    // displayed chat warning = the boolean "displayed_chat_warning", false
    // when missing.
    void setData(const VariantMap& userData);
    // Whether the age is below DEF_USER_AGE_LIMIT_CHAT (Define), compared
    // unsigned: true before setData whenever the limit is above 0.
    bool isChatLimit() const;

    // The preference "avatarBattleSpeed" (default 0) as an unsigned 8-bit value.
    std::uint8_t getAvatarBattleSpeed() const;
    // Writes "avatarBattleSpeed" and flushes.
    void setAvatarBattleSpeed(std::uint8_t speed);

    // Forgets the lobby room id (first boot, going to the background).
    void roomInitiraize() { m_lobbyId = 0; }

    // Non-copyable: the program has no shared non-copyable base.
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

private:
    UserData();

    bool m_displayedChatWarning { false };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::string m_userAgent;
    std::uint32_t m_lobbyId { 0 };
    std::string m_birthDay;
    std::uint16_t m_age { 0 };
    std::uint32_t m_inviteRoomId { 0 };
};
