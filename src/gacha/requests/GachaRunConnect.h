#pragma once

// The draw request, a mix-in of the run screen: "gacha/gacha_run.php", or
// "event_gacha/gacha_run.php" for an event box gacha (whose id travels with
// bit 30 flipped). The answer updates what the draw changed (owned items,
// guardians, equipment, avatar, event chips, the drawn gacha and its check
// string) and fills the result for the staging and the result screens.
//
// A draw happens once: the server keys it by the price block's check string
// and answers a resend (the reconnect popup's retry after a lost answer)
// with the first result, charging nothing more. A success answer's section
// that is missing or no map leaves its store alone. A refusal keeps every
// store and reaches the hooks: the period is over (onErrorTime), the data
// changed (onErrorReload), or any other code, which onErrorUpdate gets as
// the server sent it (-1 when nothing could be sent).
//
// Threads: main thread only.

#include "gacha/data/GachaRunResult.h"

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"
#include "event/data/EventAnswerFields.h"
#include "gacha/data/GachaAnswerFields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Connect;

class GachaRunConnect {
public:
    static constexpr const char* kPath = "gacha/gacha_run.php";
    static constexpr const char* kEventPath = "event_gacha/gacha_run.php";
    static constexpr std::uint32_t kEventIdBit = 0x40000000;
    static constexpr std::int16_t kCodeNotSent = -1;
    // The check strings first, as everywhere; the holdings in a grant's
    // order (their writers keep the avatar in use's records); the worn set
    // of the avatar that sent the draw.
    static constexpr std::array<AnswerFieldRegistry::Field, 8> kAnswerFields { GachaAnswerFields::kCheckStrings,
        AnswerFieldRegistry::Field(GachaAnswerFields::kGachas).by(GachaAnswerFields::kDrawnGacha),
        AnswerFieldRegistry::kUserEquipment, AnswerFieldRegistry::kUserGuardian, AnswerFieldRegistry::kAvatarData,
        AnswerFieldRegistry::kUserItem, AnswerFieldRegistry::kAvatarEquipData, EventAnswerFields::kEventChip };

    GachaRunConnect() = default;
    GachaRunConnect(const GachaRunConnect&) = delete;
    GachaRunConnect& operator=(const GachaRunConnect&) = delete;
    virtual ~GachaRunConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onErrorTime() = 0;
    virtual void onErrorReload() = 0;
    virtual void onFinishedUpdate() = 0;

    // Takes the order and empties the result.
    bool init(const GachaConnectData& data);
    void gachaRunConf(const GachaConnectData& data);
    void callbackGachaRunConnect(Connect* client);

    // The parameters of the order, and the endpoint they go to.
    static VariantMap makePostData(const GachaConnectData& data, bool eventGacha);
    void setGachaRunResult(const VariantMap& result);
    static std::vector<RewardModel> setGachaResultItemList(const std::vector<VariantMap>& list);

    const GachaRunResult& getGachaRunResult() const { return m_result; }
    const GachaConnectData& getGachaConnectData() const { return m_data; }

private:
    std::uint32_t m_avatarId { 0 };
    GachaConnectData m_data;
    GachaRunResult m_result;
    std::function<void()> m_onComplete;
    std::shared_ptr<GachaRunConnect*> m_self { std::make_shared<GachaRunConnect*>(this) };
};
