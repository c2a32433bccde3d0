#pragma once

// The equipment worn in a posted avatar picture: the last answer of
// "chat/get_img_scale_data.php", kept whole in "CISDat.plist", and its
// "equip_data" records by image id (the first record of an image id wins).
//
// Threads: main thread only.

#include "core/Variant.h"
#include "equip/data/EquipmentBase.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class ChatImgScaleData final : public engine::Node {
public:
    static constexpr const char* kFile = "CISDat.plist";

    ENGINE_CREATE_FUNC(ChatImgScaleData)
    bool init() override;

    EquipmentBase* getEquipData(std::uint32_t imgId) const;
    std::size_t getEquipCount() const { return m_equips.size(); }

    static VariantMap readData();
    static void writeData(const VariantMap& answer);

private:
    ChatImgScaleData() = default;
    const char* getDumpKind() const override { return "ChatImgScaleData"; }

    std::map<std::uint32_t, engine::RefPtr<EquipmentBase>> m_equips;
};
