#pragma once

// The login bonus sheets waiting to be shown: the values of each due bonus
// kind, one prepared sheet per kind (kept alive here until the screen takes
// it: a waiting sheet is in no scene) and the rewards whose images must be
// fetched before the sheets show, as the answer's reward maps. The sheets
// are made by a factory the login bonus screen installs, so this record
// needs no screen header; without one no sheet is made.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class LoginBonusAnimStock final {
public:
    static LoginBonusAnimStock* getInstance();
    static void delInstance();

    // Makes the sheet of a kind from its values; null for none.
    using SheetFactory = std::function<engine::Node*(std::uint8_t kind, const VariantMap& values)>;
    static void setSheetFactory(SheetFactory factory);

    // Reads the stored record and deletes it; for "login_bonus_normal",
    // "login_bonus_beginner", "login_bonus_total" and "login_bonus_period",
    // each when present, keeps its map under its kind constant
    // (DEF_LOGIN_BONUS_KIND_...) and appends its rewards ("bonus_content",
    // "reward_list" for the total, the single "bonus_content" and
    // "next_bonus_content" for the period); when any kind was present the
    // record is stored again, so it stays exactly while there is something
    // to show. Every kind kept gets a new sheet, replacing its old one.
    void setLoginBonusAnimStockData();

    std::map<std::uint8_t, engine::RefPtr<engine::Node>> getAnimStockData() const { return m_sheetsByKind; }
    std::map<std::uint8_t, VariantMap> getLoginValData() const { return m_valuesByKind; }
    const std::vector<VariantMap>& getRewards() const { return m_rewards; }

    LoginBonusAnimStock(const LoginBonusAnimStock&) = delete;
    LoginBonusAnimStock& operator=(const LoginBonusAnimStock&) = delete;

private:
    LoginBonusAnimStock() = default;

    std::map<std::uint8_t, engine::RefPtr<engine::Node>> m_sheetsByKind;
    std::map<std::uint8_t, VariantMap> m_valuesByKind;
    std::vector<VariantMap> m_rewards;
};
