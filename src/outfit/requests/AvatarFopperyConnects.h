#pragma once

// The saved outfits' requests ("equip/foppery_save/"): buying the next slot
// (the avatar data with the stones left, and the saved outfits; it names
// the lowest slot for sale, so that a resend after a lost answer is
// answered as done instead of charging for the next one), saving an
// outfit into a slot and renaming a slot (the saved outfits), and wearing a
// saved outfit (both appearances; the pending outfit changes are dropped,
// having gone with it). Register and load send the 19 outfit slots of their
// list ("0" for a slot the list lacks). A section the answer lacks keeps its
// store.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "avatar/data/AvatarAppearanceData.h"
#include "core/AnswerFieldRegistry.h"
#include "equip/requests/EquipConnectBase.h"
#include "outfit/data/AvatarFopperySave.h"

#include <array>
#include <cstdint>
#include <string>

class AvatarFopperyAddConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/foppery_save/add_foppery_save_slot.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AnswerFieldRegistry::kAvatarData,
        AvatarFopperySave::kAnswerKey };
    ENGINE_CREATE_FUNC(AvatarFopperyAddConnect)
    bool init() override;
    // "slot_id": the lowest slot for sale; nothing is sent without one.
    VariantMap makePostData() override;
    bool checkConnect() override;

private:
    AvatarFopperyAddConnect() = default;
    const char* getDumpKind() const override { return "AvatarFopperyAddConnect"; }
    void writeAnswer(const VariantMap& answer) override;
};

// Register and load: a slot and the outfit list sent with it.
class AvatarFopperySlotConnect : public EquipConnectBase {
public:
    VariantMap makePostData() override;
    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }
    AvatarAppearanceData::PartUidMap getAvatarFopperySaveUpdateList() const { return m_list; }
    void setAvatarFopperySaveUpdateList(const AvatarAppearanceData::PartUidMap& list) { m_list = list; }

protected:
    AvatarFopperySlotConnect() = default;

private:
    std::uint8_t m_slotId { 0 };
    AvatarAppearanceData::PartUidMap m_list;
};

class AvatarFopperyRegistConnect final : public AvatarFopperySlotConnect {
public:
    static constexpr const char* kPath = "equip/foppery_save/regist_foppery_save_slot.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AvatarFopperySave::kAnswerKey };
    ENGINE_CREATE_FUNC(AvatarFopperyRegistConnect)
    bool init() override;

private:
    AvatarFopperyRegistConnect() = default;
    const char* getDumpKind() const override { return "AvatarFopperyRegistConnect"; }
    void writeAnswer(const VariantMap& answer) override;
};

class AvatarFopperyLoadConnect final : public AvatarFopperySlotConnect {
public:
    static constexpr const char* kPath = "equip/foppery_save/load_foppery_save_slot.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AvatarAnswerFields::kAppearance,
        AvatarAnswerFields::kAppearanceFoppery };
    ENGINE_CREATE_FUNC(AvatarFopperyLoadConnect)
    bool init() override;

private:
    AvatarFopperyLoadConnect() = default;
    const char* getDumpKind() const override { return "AvatarFopperyLoadConnect"; }
    void writeAnswer(const VariantMap& answer) override;
};

class AvatarFopperyNameChangeConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/foppery_save/name_change_foppery_save_slot.php";
    static constexpr const char* kLabel = "マイセット名";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AvatarFopperySave::kAnswerKey };
    ENGINE_CREATE_FUNC(AvatarFopperyNameChangeConnect)
    bool init() override;
    // "name" goes JSON-escaped, as the other renames' texts.
    VariantMap makePostData() override;
    // A refused name leaves with the input error popup and no retry; any
    // other failure keeps the common error popup with its retry.
    void onConnectErr(std::int16_t code) override;

    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }
    const std::string& getAvatarFopperyName() const { return m_name; }
    void setAvatarFopperyName(const std::string& name) { m_name = name; }

private:
    AvatarFopperyNameChangeConnect() = default;
    const char* getDumpKind() const override { return "AvatarFopperyNameChangeConnect"; }
    void writeAnswer(const VariantMap& answer) override;

    std::uint8_t m_slotId { 0 };
    std::string m_name;
};
