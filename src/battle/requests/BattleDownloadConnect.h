#pragma once

// The battle data download as a mix-in of the download scenes: the host's
// ("battle/download_host.php", with the room's quest and the chosen
// companions) and a guest's ("battle/download_guest.php", by the organizer's
// avatar). Both answers fill BattleUtil and the stores the battle and its
// result read, then end in onFinishBattleDownload.
//
// An answer that lacks one of the battle's four maps or the avatar data is
// refused whole: onErrorBattleDownload with -1, nothing stored and the boost
// draw kept, so no battle is built from empty maps. A section the answer
// lacks (friends, quest progress, companions, resources) leaves its store as
// it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"
#include "data/DataAnswerFields.h"
#include "event/data/EventAnswerFields.h"
#include "friend/data/FriendAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"

#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class BattleRoom;
class QuestAvatarData;

class BattleDownloadConnect {
public:
    using Companions = std::vector<engine::RefPtr<QuestAvatarData>>;

    static constexpr const char* kHostPath = "battle/download_host.php";
    static constexpr const char* kGuestPath = "battle/download_guest.php";
    // What the answer carries beside the battle's maps and the avatar data.
    static constexpr std::array<AnswerFieldRegistry::Field, 7> kAnswerFields { QuestAnswerFields::kUserQuests,
        FriendAnswerFields::kFriends, FriendAnswerFields::kApplies, QuestAnswerFields::kCpuSelect,
        QuestAnswerFields::kCpuGuildSelect, EventAnswerFields::kRaidHelpRequests, DataAnswerFields::kResources };

    BattleDownloadConnect() = default;
    BattleDownloadConnect(const BattleDownloadConnect&) = delete;
    BattleDownloadConnect& operator=(const BattleDownloadConnect&) = delete;
    virtual ~BattleDownloadConnect() = default;

    virtual void startBattleDownloadHost(BattleRoom* room);
    virtual void startBattleDownloadHost(BattleRoom* room, const Companions& companions);
    // Writes the entered quest from the room, then the three-value form.
    virtual void startBattleDownloadGuest(BattleRoom* room);
    // Joining a running battle: the entered quest stays as it was.
    virtual void startBattleDownloadGuest(std::uint32_t organizerAvatarId, std::uint8_t randomBoost,
        std::uint8_t questFlg);

    virtual void onErrorBattleDownload(std::int16_t code) = 0;
    virtual void onFinishBattleDownload() = 0;
    virtual void callbackBattleDownload(const VariantMap& answer);

    // The entered-quest record ("BEQDa.plist") replaced whole.
    static void writeQuestData(BattleRoom* room);
    static void writeQuestData(bool hostFlg, std::uint8_t questKind, std::uint32_t questId);
    // The host download's parameters beside the common flags.
    static VariantMap makeHostParams(BattleRoom* room, const Companions& companions);

protected:
    // Posts the download to the path; its answer to callbackBattleDownload.
    void post(const char* path, const VariantMap& params);

private:

    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
