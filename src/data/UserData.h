#pragma once

// The process-wide record of who is playing (Part 2.133). Built so far: the
// lobby room id, kept in memory.
//
// Threads: main thread only.

#include <cstdint>

class UserData final {
public:
    // Created on first use; lives until process exit.
    static UserData* getInstance();

    std::uint32_t getLobbyId() const { return m_lobbyId; }
    void setLobbyId(std::uint32_t lobbyId) { m_lobbyId = lobbyId; }
    // Forgets the lobby room id.
    void roomInitiraize() { m_lobbyId = 0; }

    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

private:
    UserData() = default;

    std::uint32_t m_lobbyId { 0 };
};
