#pragma once

// The favourite locks set on the owned equipment's detail pages, sent in one
// request when the paged view closes: "equip/equip_favorite_update.php" for
// the avatar's own equipment (slot 0), the warehouse's endpoint for a
// warehouse slot. A lock undone before closing is no change and sends
// nothing; the changed rows of the answer go to the equipment store.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class ItemDetailEquipmentConnect final : public ConnectBase {
public:
    static constexpr const char* kOwnPath = "equip/equip_favorite_update.php";
    static constexpr const char* kDepositPath = "equip/equip_repository/deposit_equip_favorite_update.php";
    // The own equipment's answer; a warehouse slot's rows are written with
    // the slot they belong to.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::kUserEquipment };

    static ItemDetailEquipmentConnect* create(std::uint8_t slotId);

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getSlotId() const { return m_slotId; }
    // Also chooses the endpoint.
    void setSlotId(std::uint8_t slotId);
    void setUpdateStockFavorite(std::uint32_t uid, bool flag);
    // True while a lock change is pending.
    bool check() const { return !m_favorites.empty(); }
    // "uid:flag" in ascending uid order, joined with ",".
    std::string getUpdateList() const;
    const std::map<std::uint32_t, bool>& getPendingFavorites() const { return m_favorites; }

private:
    ItemDetailEquipmentConnect() = default;
    using ConnectBase::init;
    bool init(std::uint8_t slotId);
    const char* getDumpKind() const override { return "ItemDetailEquipmentConnect"; }

    std::uint8_t m_slotId { 0 };
    std::map<std::uint32_t, bool> m_favorites;
};

// Notes a lock change: the first change of a uid is kept, the same change
// again does nothing, the opposite one drops the note (the server's state
// again). Shared by both detail requests.
void noteFavoriteChange(std::map<std::uint32_t, bool>& pending, std::uint32_t uid, bool flag);
