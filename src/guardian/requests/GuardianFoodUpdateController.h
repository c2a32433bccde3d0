#pragma once

// "guardian/food.php": gives an owned guardian a count of one food item.
// The answer's items and the guardian's new row are stored. Nothing leaves
// without a guardian, a food and a count. The request carries a
// "request_key" made once, kept for every resend: a feeding resent after a
// lost answer is told from a second feeding and refused, so the food is
// taken once.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <string>

class UserGuardian;

class GuardianFoodUpdateController final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/food.php";
    static constexpr const char* kRequestKey = "request_key";

    ENGINE_CREATE_FUNC(GuardianFoodUpdateController)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    UserGuardian* getTarget() const { return m_target.get(); }
    void setTarget(UserGuardian* target) { m_target = target; }
    std::int32_t getItemId() const { return m_itemId; }
    void setItemId(std::int32_t itemId) { m_itemId = itemId; }
    std::int32_t getNum() const { return m_num; }
    void setNum(std::int32_t num) { m_num = num; }
    const std::string& getRequestKey() const { return m_requestKey; }

    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AnswerFieldRegistry::kUserItem,
        AnswerFieldRegistry::kUserGuardian };

private:
    GuardianFoodUpdateController() = default;
    const char* getDumpKind() const override { return "GuardianFoodUpdateController"; }

    engine::RefPtr<UserGuardian> m_target;
    std::int32_t m_itemId { 0 };
    std::int32_t m_num { 0 };
    std::string m_requestKey;
};
