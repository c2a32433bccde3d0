#pragma once

// The login bonus sheets waiting to be shown. Built so far: the rebuild from
// the stored login bonus record into the values of each bonus kind and the
// rewards whose images must be fetched before the sheets show; the sheets
// themselves (one LoginBonusAnim per kind) join with the login bonus screen.
// Rewards are kept as the answer's reward maps until RewardModel exists.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <vector>

class LoginBonusAnimStock final {
public:
    static LoginBonusAnimStock* getInstance();
    static void delInstance();

    // Reads the stored record and deletes it; for "login_bonus_normal",
    // "login_bonus_beginner", "login_bonus_total" and "login_bonus_period",
    // each when present, keeps its map under its kind constant
    // (DEF_LOGIN_BONUS_KIND_...) and appends its rewards ("bonus_content",
    // "reward_list" for the total, the single "bonus_content" and
    // "next_bonus_content" for the period); when any kind was present the
    // record is stored again, so it stays exactly while there is something
    // to show.
    void setLoginBonusAnimStockData();

    std::map<std::uint8_t, VariantMap> getLoginValData() const { return m_valuesByKind; }
    const std::vector<VariantMap>& getRewards() const { return m_rewards; }

    LoginBonusAnimStock(const LoginBonusAnimStock&) = delete;
    LoginBonusAnimStock& operator=(const LoginBonusAnimStock&) = delete;

private:
    LoginBonusAnimStock() = default;

    std::map<std::uint8_t, VariantMap> m_valuesByKind;
    std::vector<VariantMap> m_rewards;
};
