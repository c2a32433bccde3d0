#pragma once

// The lobby's status panel in the top left corner: the own avatar's round
// thumbnail in a rank ring that fills with the experience towards the next
// rank, the rank below it, and a plate with the paid stones, friend points
// and money, with the plus button of the stone purchase list. A tap on the
// thumbnail opens the own status screen. A caution mark on the thumbnail
// stays while the usual-login-time lesson is unseen or a new avatar is
// marked. The counters, the rank and the ring follow every write of the own
// avatar's record (AvatarData::kUpdateEvent), as the header's counters do.
//
// Threads: main thread only.

#include "engine/Color.h"
#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

class ListenerManager;
class UserAvatar;

namespace engine {
class Label;
class ProgressTimer;
class Ref;
class Sprite;
}

class LobbyMyStatus final : public engine::Node {
public:
    static constexpr const char* kPlateImage = "Parts/Lobby/StatusMount.png";
    static constexpr const char* kMountImage = "Parts/Thum/RoundThumbnailMountBlue.png";
    static constexpr const char* kFrameImage = "Parts/Thum/RoundThumbnailFrameBlue.png";
    static constexpr const char* kCautionImage = "Parts/General/IconCaution.png";
    static constexpr const char* kRingEmptyImage = "Parts/Lobby/CircleBarEmpty.png";
    static constexpr const char* kRingFullImage = "Parts/Lobby/CircleBarFullRed.png";
    static constexpr const char* kPlusImage = "Parts/General/PlusButtonRed.png";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kStatusKey = "status";
    static constexpr const char* kStoneKey = "update_stone";
    static constexpr int kCautionTag = 100;
    static constexpr int kCautionZ = 2147483647;
    // A full bar covers three quarters of the circle.
    static constexpr float kRingFull = 75;

    static LobbyMyStatus* create(std::function<void()> callback);

    // The ring's percentage: the share of the current rank's experience span
    // done, times kRingFull, kept within 0 and kRingFull; kRingFull at the
    // highest rank (next 0).
    static float ringPercentage(std::int32_t exp, std::int32_t nowRankExp, std::int32_t nextExp);
    // The lesson unseen or the new-avatar bit set in the emphasis flags.
    static bool cautionDue(const UserAvatar& avatar);

    // Writes the counters, the rank and the ring from the record.
    void show(const UserAvatar& avatar);
    void updateStoneSchedule();
    void updatefriendPt();
    void callbackPurchase(engine::Ref* sender);
    void callbackThum();

    engine::Sprite* getMount() const { return m_mount; }
    engine::Sprite* getPlate() const { return m_plate; }
    engine::Sprite* getPlusButton() const { return m_plus; }
    engine::Label* getStoneLabel() const { return m_stoneLabel; }
    engine::Label* getFriendPointLabel() const { return m_friendLabel; }
    engine::Label* getMoneyLabel() const { return m_moneyLabel; }
    engine::Label* getRankLabel() const { return m_rankLabel; }
    engine::ProgressTimer* getRing() const { return m_ring; }
    bool hasCaution() const;

private:
    LobbyMyStatus() = default;
    using Node::init;
    bool init(std::function<void()> callback);
    const char* getDumpKind() const override { return "LobbyMyStatus"; }
    engine::Label* addCounter(std::uint64_t value, float y);
    // Takes the caution mark away once it is no longer due.
    void checkCaution();

    engine::Label* m_stoneLabel { nullptr };
    engine::Label* m_friendLabel { nullptr };
    engine::Label* m_moneyLabel { nullptr };
    engine::Label* m_rankLabel { nullptr };
    engine::Sprite* m_mount { nullptr };
    engine::Sprite* m_plate { nullptr };
    engine::Sprite* m_plus { nullptr };
    engine::ProgressTimer* m_ring { nullptr };
    engine::Color4B m_rankTextColour;
    ListenerManager* m_listeners { nullptr };
    std::function<void()> m_callback;
};
