#pragma once

// The saved-set requests under "equip/equip_save/", each for the avatar in
// use when it is made: buying one more set slot with paid stones, saving
// what the avatar wears into a slot, renaming a slot (the name
// JSON-escaped) and wearing a slot's set. Each answer brings the saved sets;
// the purchase also the avatar's data (its stones), the load the worn map
// and appearances.
//
// The purchase names the slot it buys ("slot_id", the lowest one still for
// sale): the server answers one resent after a lost answer as done instead
// of charging for the next slot. Without a slot for sale nothing is sent.
//
// A rename the server refuses as input (no name, too short or long, a
// forbidden word) shows the input-error popup with the set name's limits,
// leaves the screen as it was and runs neither callback; any other failure
// takes the communication-error popup with its retry.
//
// Threads: main thread only.

#include "equip/requests/EquipConnectBase.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "equip/data/EquipAnswerFields.h"

#include <array>
#include <cstdint>
#include <string>

class EquipSaveAddConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/equip_save/add_equip_save_slot.php";

    ENGINE_CREATE_FUNC(EquipSaveAddConnect)

    bool init() override;
    VariantMap makePostData() override;
    bool checkConnect() override;

    static constexpr std::array<Field, 2> kAnswerFields { AnswerFieldRegistry::kAvatarData, EquipAnswerFields::kSave };

private:
    EquipSaveAddConnect() = default;
    const char* getDumpKind() const override { return "EquipSaveAddConnect"; }
    void writeAnswer(const VariantMap& answer) override;
};

// The three requests that name a slot; the register's and the rename's
// answers bring the saved sets alone.
class EquipSaveSlotConnect : public EquipConnectBase {
public:
    bool init() override;
    VariantMap makePostData() override;

    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }

    static constexpr std::array<Field, 1> kAnswerFields { EquipAnswerFields::kSave };

protected:
    explicit EquipSaveSlotConnect(const char* path) : m_path(path) { }
    const char* getDumpKind() const override { return "EquipSaveSlotConnect"; }
    void writeAnswer(const VariantMap& answer) override;

private:
    const char* m_path;
    std::uint8_t m_slotId { 0 };
};

class EquipSaveRegistConnect final : public EquipSaveSlotConnect {
public:
    static constexpr const char* kPath = "equip/equip_save/regist_equip_save_slot.php";

    ENGINE_CREATE_FUNC(EquipSaveRegistConnect)

private:
    EquipSaveRegistConnect() : EquipSaveSlotConnect(kPath) { }
    const char* getDumpKind() const override { return "EquipSaveRegistConnect"; }
};

class EquipSaveNameChangeConnect final : public EquipSaveSlotConnect {
public:
    static constexpr const char* kPath = "equip/equip_save/name_change_equip_save_slot.php";
    static constexpr const char* kLabel = "マイセット名";

    ENGINE_CREATE_FUNC(EquipSaveNameChangeConnect)

    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

    void setEquipSaveName(const std::string& name) { m_equipSaveName = name; }

private:
    EquipSaveNameChangeConnect() : EquipSaveSlotConnect(kPath) { }
    const char* getDumpKind() const override { return "EquipSaveNameChangeConnect"; }

    std::string m_equipSaveName;
};

class EquipSaveLoadConnect final : public EquipSaveSlotConnect {
public:
    static constexpr const char* kPath = "equip/equip_save/load_equip_save_slot.php";

    ENGINE_CREATE_FUNC(EquipSaveLoadConnect)

    static constexpr std::array<Field, 3> kAnswerFields { AnswerFieldRegistry::kAvatarEquipData,
        AvatarAnswerFields::kAppearance, AvatarAnswerFields::kAppearanceFoppery };

private:
    EquipSaveLoadConnect() : EquipSaveSlotConnect(kPath) { }
    const char* getDumpKind() const override { return "EquipSaveLoadConnect"; }
    void writeAnswer(const VariantMap& answer) override;
};
