#pragma once

// The favourite locks and the main guardian chosen on the owned guardians'
// detail pages, sent in one "guardian/detail_update.php" when the paged view
// closes. Choosing the guardian that was main when the view opened is no
// change; the changed rows of the answer go to the own guardians.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include <array>
#include <cstdint>
#include <map>

class ItemDetailGuardianConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/detail_update.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::kUserGuardian };

    ENGINE_CREATE_FUNC(ItemDetailGuardianConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getPrevMainUid() const { return m_prevMainUid; }
    void setPrevMainUid(std::uint32_t uid) { m_prevMainUid = uid; }
    // 0 when the main guardian is unchanged.
    std::uint32_t getPendingMainUid() const { return m_mainUid; }
    void setUpdateStockFavorite(std::uint32_t uid, bool flag);
    void setUpdateStockMain(std::uint32_t uid) { m_mainUid = uid == m_prevMainUid ? 0 : uid; }
    bool check() const { return m_mainUid != 0 || !m_favorites.empty(); }
    const std::map<std::uint32_t, bool>& getPendingFavorites() const { return m_favorites; }

private:
    ItemDetailGuardianConnect() = default;
    const char* getDumpKind() const override { return "ItemDetailGuardianConnect"; }

    std::uint32_t m_prevMainUid { 0 };
    std::uint32_t m_mainUid { 0 };
    std::map<std::uint32_t, bool> m_favorites;
};
