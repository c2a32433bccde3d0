#pragma once

// "equip/get_equip_base.php": the master record of one equipment at one
// level, behind the transparent waiting layer, in a record the request
// holds until it is destroyed (a screen that keeps it longer retains it).
// Nothing is sent without an equipment id (error -2).
//
// Threads: main thread only.

#include "equip/requests/EquipConnectBase.h"

#include "engine/RefPtr.h"

#include <cstdint>

class EquipmentBase;

class EquipBaseGetConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/get_equip_base.php";

    ENGINE_CREATE_FUNC(EquipBaseGetConnect)

    bool init() override;
    VariantMap makePostData() override;
    bool checkConnect() override;

    std::int32_t getPostEquipId() const { return m_postEquipId; }
    void setPostEquipId(std::int32_t id) { m_postEquipId = id; }
    std::int32_t getPostEquipLv() const { return m_postEquipLv; }
    void setPostEquipLv(std::int32_t lv) { m_postEquipLv = lv; }
    // Null until an answer filled it.
    EquipmentBase* getRetEquipmentBase() const { return m_retEquipmentBase.get(); }

    ~EquipBaseGetConnect() override;

private:
    EquipBaseGetConnect() = default;
    const char* getDumpKind() const override { return "EquipBaseGetConnect"; }
    void writeAnswer(const VariantMap& answer) override;

    std::int32_t m_postEquipId { 0 };
    std::int32_t m_postEquipLv { 0 };
    engine::RefPtr<EquipmentBase> m_retEquipmentBase;
};
