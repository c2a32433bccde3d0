#pragma once

// Joining a raid battle that is already running ("battle/set_confluence.php")
// as a mix-in of the joining scene: the server says whether the player may
// join and sends the battle's room, which the mix-in keeps until the next
// start or its own end.
//
// Threads: main thread only.

#include "engine/RefPtr.h"

#include <cstdint>
#include <memory>

class BattleRoom;

class BattleDownloadConfluence {
public:
    static constexpr const char* kPath = "battle/set_confluence.php";

    BattleDownloadConfluence() = default;
    BattleDownloadConfluence(const BattleDownloadConfluence&) = delete;
    BattleDownloadConfluence& operator=(const BattleDownloadConfluence&) = delete;
    virtual ~BattleDownloadConfluence() = default;

    void startConfluence(std::uint32_t organizerAvatarId);

    virtual void onErrorConfluence(std::int16_t code) = 0;
    virtual void onFinishedConfluence() = 0;

    bool getConfluenceFlg() const { return m_confluenceFlg; }
    // Null until an answer brought one.
    BattleRoom* getBattleRoom() const { return m_room.get(); }

private:
    bool m_confluenceFlg { false };
    engine::RefPtr<BattleRoom> m_room;
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
