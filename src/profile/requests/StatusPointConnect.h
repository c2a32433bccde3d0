#pragma once

// The distribution of status points ("status_point/status_point_update.php"):
// the points added to the weapon, clothes, accessory and patron costs; on
// success the avatar's data.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>

class StatusPointConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "status_point/status_point_update.php";

    static StatusPointConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getAddWeaponCost() const { return m_addWeaponCost; }
    void setAddWeaponCost(std::uint32_t value) { m_addWeaponCost = value; }
    std::uint32_t getAddClothesCost() const { return m_addClothesCost; }
    void setAddClothesCost(std::uint32_t value) { m_addClothesCost = value; }
    std::uint32_t getAddAccCost() const { return m_addAccCost; }
    void setAddAccCost(std::uint32_t value) { m_addAccCost = value; }
    std::uint32_t getAddPatronCost() const { return m_addPatronCost; }
    void setAddPatronCost(std::uint32_t value) { m_addPatronCost = value; }

protected:
    const char* getDumpKind() const override { return "StatusPointConnect"; }

private:
    StatusPointConnect() = default;

    std::uint32_t m_addWeaponCost { 0 };
    std::uint32_t m_addClothesCost { 0 };
    std::uint32_t m_addAccCost { 0 };
    std::uint32_t m_addPatronCost { 0 };
};
