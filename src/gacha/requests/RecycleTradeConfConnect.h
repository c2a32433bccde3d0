#pragma once

// One recycle exchange, a mix-in of the exchange waiting screen:
// "recycle_trade/trade_conf.php" with the offer's "u_id" and check string.
// The answer applies the inventory updates and the avatar data (the recycle
// point balance), stores the new line-up and keeps the received reward.
//
// An exchange happens once: the server keys it by the offer's check string
// and answers a resend with the first result. A refusal keeps every store
// and reaches the hooks as the draw's do: onErrorTime (the offer's period
// ended), onErrorReload (the line-up changed), or onErrorUpdate with the
// server's code (-1 when nothing could be sent).
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <memory>

class Connect;

class RecycleTradeConfConnect {
public:
    static constexpr const char* kPath = "recycle_trade/trade_conf.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::kAvatarData };
    static constexpr std::int16_t kCodeNotSent = -1;

    RecycleTradeConfConnect() = default;
    RecycleTradeConfConnect(const RecycleTradeConfConnect&) = delete;
    RecycleTradeConfConnect& operator=(const RecycleTradeConfConnect&) = delete;
    virtual ~RecycleTradeConfConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onErrorTime() = 0;
    virtual void onErrorReload() = 0;
    virtual void onFinishedUpdate() = 0;

    bool init(int number);
    // The exchange of the stored offer under the key; an offer the stored
    // line-up does not hold sends nothing and reports kCodeNotSent.
    void recycleTradeConf(std::int32_t key);
    void callbackRecycleTradeConfConnect(Connect* client);

    const RewardModel& getResultReward() const { return m_resultReward; }

private:
    int m_number { 0 };
    std::uint32_t m_avatarId { 0 };
    RewardModel m_resultReward;
    std::shared_ptr<RecycleTradeConfConnect*> m_self { std::make_shared<RecycleTradeConfConnect*>(this) };
};
