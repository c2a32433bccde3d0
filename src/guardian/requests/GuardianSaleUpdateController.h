#pragma once

// "guardian/sale.php": parts with up to ten owned guardians for soul items
// and recycle points. On success the answer's items are stored, the rows of
// the guardians that left are deleted (only those the request named) and
// the avatar data is written; a failure changes nothing. A farewell resent
// after a lost answer names guardians the server no longer has and is
// refused.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "engine/RefPtr.h"

#include <array>
#include <vector>

class UserGuardian;

class GuardianSaleUpdateController final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/sale.php";

    ENGINE_CREATE_FUNC(GuardianSaleUpdateController)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    const std::vector<engine::RefPtr<UserGuardian>>& getSaleVector() const { return m_saleVector; }
    void setSaleVector(const std::vector<UserGuardian*>& guardians);

    // The items and the avatar; the rows of the guardians that left go
    // after them, from the request's own list.
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AnswerFieldRegistry::kUserItem,
        AnswerFieldRegistry::kAvatarData };

private:
    GuardianSaleUpdateController() = default;
    const char* getDumpKind() const override { return "GuardianSaleUpdateController"; }
    // "sell_list": the rows of the u_ids it lists that are among the sold
    // ones are deleted; any other u_id is left alone, so a broken answer
    // never takes a guardian the player kept.
    void removeSold(const VariantMap& answer) const;

    std::vector<engine::RefPtr<UserGuardian>> m_saleVector;
};
