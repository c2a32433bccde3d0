#pragma once

// The warehouse requests under "equip/equip_repository/": renaming a slot
// (the name JSON-escaped, as every free text goes to the server), putting
// owned items into a slot and taking them out (uids joined by ","), each move written whole or not at
// all. Each records the avatar in use when it is made.
//
// A rename refused for an empty name shows the input-error popup over the
// screen, which stays as it was; every other failure takes the
// communication-error popup with its retry.
//
// Threads: main thread only.

#include "equip/requests/EquipConnectBase.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "equip/data/EquipAnswerFields.h"
#include "equip/data/UserEquipmentRepository.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/OutfitAnswerFields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class EquipRepositoryNameChangeConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/equip_repository/name_change_equip_repository_slot.php";
    static constexpr const char* kLabel = "倉庫名";

    ENGINE_CREATE_FUNC(EquipRepositoryNameChangeConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }
    void setRepositoryName(const std::string& name) { m_repositoryName = name; }

    static constexpr std::array<Field, 1> kAnswerFields { UserEquipmentRepository::kAnswerKey };

private:
    EquipRepositoryNameChangeConnect() = default;
    const char* getDumpKind() const override { return "EquipRepositoryNameChangeConnect"; }
    void writeAnswer(const VariantMap& answer) override;

    std::uint8_t m_slotId { 0 };
    std::string m_repositoryName;
};

// The deposit and the take-out: a slot and the items to move.
class EquipRepositoryMoveConnect : public EquipConnectBase {
public:
    bool init() override;
    VariantMap makePostData() override;

    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }
    void setPushList(std::vector<std::uint32_t> uids) { m_pushList = std::move(uids); }

protected:
    explicit EquipRepositoryMoveConnect(const char* path) : m_path(path) { }
    // Writes the items to their new store, then takes them from the old one;
    // an answer without both sections as maps changes neither store.
    static bool moveItems(const VariantMap& answer, std::string_view addKey, std::string_view removeKey,
        const std::function<bool(const VariantMap&)>& add, const std::function<bool(const VariantMap&)>& remove);
    const char* getDumpKind() const override { return "EquipRepositoryMoveConnect"; }

    std::uint8_t m_slotId { 0 };

private:
    const char* m_path;
    std::vector<std::uint32_t> m_pushList;
};

class EquipRepositoryDepositConnect final : public EquipRepositoryMoveConnect {
public:
    static constexpr const char* kPath = "equip/equip_repository/deposit_equip_repository.php";

    ENGINE_CREATE_FUNC(EquipRepositoryDepositConnect)

    // After the move (its two sections are written together, or neither).
    static constexpr std::array<Field, 6> kAnswerFields { AnswerFieldRegistry::kAvatarEquipData,
        AvatarAnswerFields::kAppearance, AvatarAnswerFields::kAppearanceFoppery, OutfitAnswerFields::kUserEquipStamp,
        EquipAnswerFields::kSave, AvatarFopperySave::kAnswerKey };

private:
    EquipRepositoryDepositConnect() : EquipRepositoryMoveConnect(kPath) { }
    const char* getDumpKind() const override { return "EquipRepositoryDepositConnect"; }
    void writeAnswer(const VariantMap& answer) override;
};

class EquipRepositoryRecieveConnect final : public EquipRepositoryMoveConnect {
public:
    static constexpr const char* kPath = "equip/equip_repository/recieve_equip_repository.php";

    ENGINE_CREATE_FUNC(EquipRepositoryRecieveConnect)

private:
    EquipRepositoryRecieveConnect() : EquipRepositoryMoveConnect(kPath) { }
    const char* getDumpKind() const override { return "EquipRepositoryRecieveConnect"; }
    void writeAnswer(const VariantMap& answer) override;
};
