#pragma once

// What the special event's screens open of other features, which start-up
// installs (an empty opener opens nothing), and the event's own entries in
// the ground's tables: SceneTable's SpecialEventTop (the top with its
// download) and WeekRankingTop (the weekly ranking's top), and the quest
// entry table's SpecialEventQuest (the return point after an event battle).
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Scene;
}
class PickupManager;
class SpecialEventHeaderEx;
class UserSpecialEventRaidHelpRequestDataBase;

struct SpecialEventOpeners {
    // The event list without its download.
    std::function<engine::Scene*()> eventList;
    // The area-conquest event's map on the area, its map animated in.
    std::function<engine::Scene*(std::uint32_t eventId, std::uint32_t areaId)> eventMap;
    // The event's notice, pushed over the top.
    std::function<engine::Scene*(std::uint32_t infoId)> info;
    // The room-number input of the quest kind, pushed.
    std::function<engine::Scene*(std::uint8_t questKind)> passInput;
    // The event's reward screen.
    std::function<engine::Scene*()> rewardScreen;
    // The raid's help-request list, and the event-point trade screen on a
    // tab with its return point (0 the event top, 1 the reward screen).
    std::function<engine::Scene*()> helpList;
    std::function<engine::Scene*(std::uint8_t tradeKind, std::uint8_t sceneKind)> tradeScreen;
    // The help list's ways on: the raid result download of a won battle
    // (over the list, back to it), joining the organizer's battle, dropping
    // a lost battle's point tally; the wait and no-Norap popups of a request.
    std::function<engine::Scene*(engine::Node* list, const std::string& roomName)> raidResultDownload;
    std::function<engine::Scene*(std::uint32_t organizerAvatarId)> confluence;
    std::function<void(const std::string& roomName)> dropBattlePoints;
    std::function<engine::Scene*(UserSpecialEventRaidHelpRequestDataBase* request)> raidWait;
    std::function<engine::Scene*(UserSpecialEventRaidHelpRequestDataBase* request)> raidNoNorap;
    // The detail pages of rewards (each with its page id), from the page of
    // the start id, pushed.
    std::function<engine::Scene*(const std::vector<std::pair<std::uint32_t, RewardModel>>& pages, std::uint32_t startId)>
        rewardDetail;
    // The room making of a quest (the raid challenge's new battle), pushed.
    std::function<engine::Scene*(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty)> makeRoom;
    // The gacha on a tab (1 the first, 4 the event's), its banner and the
    // featured rewards' view: the gacha feature's.
    std::function<engine::Scene*(std::uint8_t gachaKind)> gacha;
    std::function<engine::Node*(std::int32_t bannerImgId)> gachaBanner;
    std::function<engine::Node*(PickupManager* pickup, const std::string& title)> pickupView;
};

class SpecialEventScreens final {
public:
    static void setOpeners(SpecialEventOpeners openers);
    static const SpecialEventOpeners& getOpeners();
    // The table entries above.
    static void install();

    // The open event's background, or the brown pattern, centred behind the
    // layer's children.
    static void addEventBackground(engine::Node* layer);
    // The event header with the title, placed at the top of the visible area
    // and added at z 2; the counters are the caller's.
    static SpecialEventHeaderEx* addEventHeader(engine::Node* layer, const std::string& title,
        const std::function<void()>& eventTop, const std::function<void()>& back);

    // Drops every pushed scene and makes the lobby the root: the way out of
    // a failed event download.
    static void returnToLobby();

private:
    SpecialEventScreens() = delete;
};
