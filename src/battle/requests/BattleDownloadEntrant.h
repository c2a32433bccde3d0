#pragma once

// The entrants of a battle room ("battle/get_entrant.php") as a mix-in of
// the download scenes, which implement the two results. The avatar ids come
// in the order of the answer's keys as numbers; an entry that is no avatar
// id (0, or not a number) is left out.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BattleDownloadEntrant {
public:
    static constexpr const char* kPath = "battle/get_entrant.php";

    BattleDownloadEntrant() = default;
    BattleDownloadEntrant(const BattleDownloadEntrant&) = delete;
    BattleDownloadEntrant& operator=(const BattleDownloadEntrant&) = delete;
    virtual ~BattleDownloadEntrant() = default;

    void startBattleDownloadEntrant(const std::string& roomName);

    virtual void onErrorBattleDownloadEntrant(std::int16_t code) = 0;
    virtual void onFinishedBattleDownloadEntrant(const std::vector<std::uint32_t>& avatarIds) = 0;

private:
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
