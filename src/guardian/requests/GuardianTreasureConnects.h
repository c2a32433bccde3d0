#pragma once

// The expedition requests: today's offer and the slots, a start, a result,
// a cancel, a shortcut and the update of a guardian's expedition skill. The
// answers reach the slot file ("user_guardian_treasure", a missing map
// storing no slot), the guardian table and, for a shortcut, the avatar and
// the items; each slot's local notification follows: set by a start, set
// again after a shortcut, cancelled by a result, a cancel and a shortcut.
// A request with an input missing sends nothing and reports kCodeNoUrl.
//
// The server refuses a start whose slot is taken, a result, cancel or skill
// update whose slot or offer is gone, so a request resent after a lost
// answer changes nothing twice. A shortcut carries a request key made with
// the request and kept over resends: a shortcut paid with fewer items than
// the rest needs leaves the slot running, and a resend could not be told
// from a second shortcut otherwise.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "guardian/data/GuardianSkillBase.h"
#include "reward/data/RewardModel.h"

#include "core/ConnectBase.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the slot requests share: the slot, the expedition and the guardian.
class GuardianTreasureSlotConnect : public ConnectBase {
public:
    virtual std::int8_t getSlotId() const { return m_slotId; }
    virtual void setSlotId(std::int8_t id) { m_slotId = id; }
    virtual std::int32_t getGuardianTreasureId() const { return m_treasureId; }
    virtual void setGuardianTreasureId(std::int32_t id) { m_treasureId = id; }
    virtual std::int32_t getGuardianUId() const { return m_guardianUId; }
    virtual void setGuardianUId(std::int32_t uid) { m_guardianUId = uid; }

    // Slot and guardian set.
    bool checkConnect() override;

    using Field = AnswerFieldRegistry::Field;
    // The slots every expedition answer brings.
    static constexpr Field kSlots
        = Field(GuardianAnswerFields::kTreasure).by(GuardianAnswerFields::kExpeditionSlots).orEmpty();

protected:
    GuardianTreasureSlotConnect() = default;
    bool initPath(const char* path);
    // The common parameters with "guardian_uid", "slot_id" and the request's own key.
    VariantMap makeSlotPostData(const char* key, std::int32_t value);

    std::int8_t m_slotId { 0 };
    std::int32_t m_treasureId { 0 };
    std::int32_t m_guardianUId { 0 };
};

class GuardianTreasureDowmloadController final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/download_treasure.php";

    ENGINE_CREATE_FUNC(GuardianTreasureDowmloadController)

    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { GuardianTreasureSlotConnect::kSlots,
        AnswerFieldRegistry::Field(GuardianAnswerFields::kTodayTreasure).orEmpty() };

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    GuardianTreasureDowmloadController() = default;
    const char* getDumpKind() const override { return "GuardianTreasureDowmloadController"; }
};

class GuardianTreasureStartConnect final : public GuardianTreasureSlotConnect {
public:
    static constexpr const char* kPath = "guardian/treasure_start.php";

    ENGINE_CREATE_FUNC(GuardianTreasureStartConnect)

    static constexpr std::array<Field, 2> kAnswerFields { kSlots, AnswerFieldRegistry::kUserGuardian };

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    // Today's offer changed since the download: nothing was stored.
    virtual const std::function<void()>& getErrDayToDay() const { return m_errDayToDay; }
    virtual void setErrDayToDay(std::function<void()> callback) { m_errDayToDay = std::move(callback); }
    virtual const std::function<void()>& getOnSuccess() const { return m_onSuccess; }
    virtual void setOnSuccess(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    GuardianTreasureStartConnect() = default;
    const char* getDumpKind() const override { return "GuardianTreasureStartConnect"; }

    std::function<void()> m_errDayToDay;
    std::function<void()> m_onSuccess;
};

class GuardianTreasureFinishConnect final : public GuardianTreasureSlotConnect {
public:
    static constexpr const char* kPath = "guardian/treasure_result.php";

    ENGINE_CREATE_FUNC(GuardianTreasureFinishConnect)

    static constexpr std::array<Field, 2> kAnswerFields { kSlots, AnswerFieldRegistry::kUserGuardian };

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    // True: the server has put the skill on the guardian already; false with
    // a skill: the player may choose to take it.
    virtual bool getSkillSetFlg() const { return m_skillSetFlg; }
    virtual void setSkillSetFlg(bool flag) { m_skillSetFlg = flag; }
    // Null when the result brought no skill.
    virtual GuardianSkillBase* getGetSkill() const { return m_getSkill.get(); }
    virtual void setGetSkill(GuardianSkillBase* skill) { m_getSkill = skill; }
    virtual const std::vector<RewardModel>& getGetReward() const { return m_getReward; }
    virtual void setGetReward(const std::vector<RewardModel>& rewards) { m_getReward = rewards; }

private:
    GuardianTreasureFinishConnect() = default;
    const char* getDumpKind() const override { return "GuardianTreasureFinishConnect"; }

    bool m_skillSetFlg { false };
    engine::RefPtr<GuardianSkillBase> m_getSkill;
    std::vector<RewardModel> m_getReward;
};

class GuardianTreasureCancelConnect final : public GuardianTreasureSlotConnect {
public:
    static constexpr const char* kPath = "guardian/treasure_cancel.php";

    ENGINE_CREATE_FUNC(GuardianTreasureCancelConnect)

    static constexpr std::array<Field, 2> kAnswerFields { kSlots, AnswerFieldRegistry::kUserGuardian };

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    GuardianTreasureCancelConnect() = default;
    const char* getDumpKind() const override { return "GuardianTreasureCancelConnect"; }
};

class GuardianTreasureShortCutConnect final : public GuardianTreasureSlotConnect {
public:
    static constexpr const char* kPath = "guardian/treasure_shortcut.php";
    static constexpr const char* kRequestKey = "request_key";

    ENGINE_CREATE_FUNC(GuardianTreasureShortCutConnect)

    static constexpr std::array<Field, 3> kAnswerFields { AnswerFieldRegistry::kAvatarData,
        AnswerFieldRegistry::kUserItem, kSlots };

    bool init() override;
    // The expedition id is held but not sent: the slot names the expedition.
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    // 1: shortcut items; 0: paid stones.
    virtual std::int8_t getItemFlg() const { return m_itemFlg; }
    virtual void setItemFlg(std::int8_t flag) { m_itemFlg = flag; }
    const std::string& getRequestKey() const { return m_requestKey; }

private:
    GuardianTreasureShortCutConnect() = default;
    const char* getDumpKind() const override { return "GuardianTreasureShortCutConnect"; }

    std::int8_t m_itemFlg { 0 };
    std::string m_requestKey;
};

class GuardianTreasureSkillSetConnect final : public GuardianTreasureSlotConnect {
public:
    static constexpr const char* kPath = "guardian/treasure_skill_update.php";

    ENGINE_CREATE_FUNC(GuardianTreasureSkillSetConnect)

    // The rows go through the list the hub shares, whose records it shows.
    static constexpr std::array<Field, 2> kAnswerFields { kSlots,
        Field(AnswerFieldRegistry::kUserGuardian).by(GuardianAnswerFields::kSharedGuardians) };

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    virtual std::int32_t getSkillId() const { return m_skillId; }
    virtual void setSkillId(std::int32_t id) { m_skillId = id; }

private:
    GuardianTreasureSkillSetConnect() = default;
    const char* getDumpKind() const override { return "GuardianTreasureSkillSetConnect"; }

    std::int32_t m_skillId { 0 };
};
