#pragma once

// The battle's barrier manager: permanent barriers whose subjects are
// avatar ids written as decimal texts, built from the avatar manager's
// current players when asked.
//
// Threads: main thread only.

#include "battle/engine/EventSyncManager.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class BattleAvatarManager;

class BattleEventSyncManager final : public EventSyncManager {
public:
    static BattleEventSyncManager* create(BattleAvatarManager* avatarManager);

    void setEventSomeone(const std::string& key, const std::vector<std::string>& subjects,
        const EventSync::Callback& callback);
    void setEventMajority(const std::string& key, const std::vector<std::string>& subjects,
        const EventSync::Callback& callback);
    void setEventAll(const std::string& key, const std::vector<std::string>& subjects,
        const EventSync::Callback& callback);
    // The same with the current players as subjects.
    void setEventSomeonePlayer(const std::string& key, const EventSync::Callback& callback);
    void setEventMajorityPlayer(const std::string& key, const EventSync::Callback& callback);
    void setEventAllPlayer(const std::string& key, const EventSync::Callback& callback);

    // eventFire with the id written as "%d".
    bool fire(const std::string& key, std::uint32_t id);
    static std::vector<std::string> getSubjectsIds(const std::vector<std::uint32_t>& ids);
    // The current players' avatar ids in ascending order.
    std::vector<std::string> getPlayerIds() const;
    // setSubject on every permanent barrier, in key order.
    void setSubjects(const std::vector<std::string>& subjects);
    void setSubjects(const std::vector<std::uint32_t>& ids);
    void setSubjectsPlayer();

private:
    BattleEventSyncManager() = default;

    engine::RefPtr<BattleAvatarManager> m_avatarManager;
};
