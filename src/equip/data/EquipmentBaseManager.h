#pragma once

// A set of equipment master records by id (the avatar making's choices),
// with the three skin-colour pseudo records.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "equip/data/EquipmentBase.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class EquipmentBaseManager : public engine::Node {
public:
    using List = std::vector<engine::RefPtr<EquipmentBase>>;

    static EquipmentBaseManager* create();
    bool init() override;

    // A record whose equip_id reads 0 is not stored; one of a stored id
    // replaces the stored one.
    void setData(const VariantMap& map);
    // setData of every entry's map.
    void setDataMultiple(const VariantMap& map);
    void eraseData(std::uint32_t equipId);
    // Null when the id is not stored.
    EquipmentBase* getData(std::uint32_t equipId) const;
    // In ascending id order.
    List getDataWithKind(std::uint8_t equipKind) const;
    List getDataWithKindColor(std::uint8_t equipKind, std::uint8_t colorId) const;
    // Makes the skin list afresh: usual, white, brown.
    List getDataWithAllSkin();
    void clearSkin();
    void clear();

    ~EquipmentBaseManager() override;

protected:
    EquipmentBaseManager() = default;

private:
    std::map<std::uint32_t, engine::RefPtr<EquipmentBase>> m_records;
    List m_skins;
};
