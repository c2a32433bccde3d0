/*
 * Turns the stored answer into a lookup from image id to equipment. The file is read once, in
 * init(), so a node created before a later writeData() goes on answering from the older records.
 * The pointer from getEquipData() is borrowed from the node's map, and null means an unknown image
 * id.
 */
#include "room/data/ChatImgScaleData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

bool ChatImgScaleData::init()
{
    if (!Node::init())
        return false;
    for (const auto& [key, value] : ServerResponse::getMap(readData(), "equip_data")) {
        // A record that is no map would file an empty equipment under image 0.
        if (!value.isMap())
            continue;
        EquipmentBase* equipment = EquipmentBase::create(ServerResponse::getMap(value));
        if (equipment)
            m_equips.try_emplace(equipment->getImgId(), equipment);
    }
    return true;
}

EquipmentBase* ChatImgScaleData::getEquipData(std::uint32_t imgId) const
{
    const auto found = m_equips.find(imgId);
    return found == m_equips.end() ? nullptr : found->second.get();
}

VariantMap ChatImgScaleData::readData() { return FileAsync::getInstance()->readValueMap(kFile, false); }

void ChatImgScaleData::writeData(const VariantMap& answer) { FileAsync::getInstance()->writeValueMap(kFile, answer, false); }
