#pragma once

// One avatar appearance as a scene node, read from a server appearance map
// and hung as a child under the records that carry it; `AvatarAppearDetail`
// also holds the uid of the owned item behind each part. The text form that
// letters and story scripts embed is written and read here too.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"
#include "data/ResourceSimple.h"
#include "equip/data/EquipmentOperation.h"

#include "engine/Node.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AvatarAppear : public engine::Node {
public:
    using PartIds = std::array<std::uint32_t, EquipmentOperation::kAppearancePartsCount>;

    // From a server map. Its "base" may be "my_avatar_quest" (gaps filled
    // from the current avatar as shown) or "my_avatar" (from its stored
    // outfit). The weapon and the flag are filled only when their keys are
    // absent: a weapon of 0 that the server sent stays 0.
    static AvatarAppear* create(const VariantMap& map);
    static AvatarAppear* create(const AvatarAppearanceData& data);

    virtual bool init(const VariantMap& map);
    virtual bool init(const AvatarAppearanceData& data);
    // The eighteen slot keys with decimal ids and "head_acc_off" "1" or "0".
    virtual VariantMap asValueMap() const;

    std::uint32_t getPart(EquipmentOperation::AppearanceParts slot) const { return m_parts[slot]; }
    std::uint32_t getHairFront() const { return m_parts[EquipmentOperation::HairFront]; }
    std::uint32_t getHairBack() const { return m_parts[EquipmentOperation::HairBack]; }
    std::uint32_t getHairColor() const { return m_parts[EquipmentOperation::HairColor]; }
    std::uint32_t getEyeBrow() const { return m_parts[EquipmentOperation::Eyebrow]; }
    std::uint32_t getEye() const { return m_parts[EquipmentOperation::Eye]; }
    std::uint32_t getMouth() const { return m_parts[EquipmentOperation::Mouth]; }
    // Full width here; records made from the node keep its low 8 bits.
    std::uint32_t getSkin() const { return m_parts[EquipmentOperation::Skin]; }
    std::uint32_t getWeapon() const { return m_parts[EquipmentOperation::Weapon]; }
    std::uint32_t getClothes() const { return m_parts[EquipmentOperation::Clothes]; }
    std::uint32_t getShoes() const { return m_parts[EquipmentOperation::Shoes]; }
    std::uint32_t getBodyAcc() const { return m_parts[EquipmentOperation::BodyAcc]; }
    std::uint32_t getBodyAccSecond() const { return m_parts[EquipmentOperation::BodyAccSecond]; }
    std::uint32_t getSkinAcc() const { return m_parts[EquipmentOperation::SkinAcc]; }
    std::uint32_t getSkinAccSecond() const { return m_parts[EquipmentOperation::SkinAccSecond]; }
    std::uint32_t getFaceAcc() const { return m_parts[EquipmentOperation::FaceAcc]; }
    std::uint32_t getFaceAccSecond() const { return m_parts[EquipmentOperation::FaceAccSecond]; }
    std::uint32_t getHeadAcc() const { return m_parts[EquipmentOperation::HeadAcc]; }
    std::uint32_t getHeadAccSecond() const { return m_parts[EquipmentOperation::HeadAccSecond]; }
    bool getHeadAccOff() const { return m_headAccOff; }
    std::uint8_t getWeaponKind() const { return m_weaponKind; }

    // The node's ids and flag, skin cut to 8 bits, with no uids.
    AvatarAppearanceData getAvatarAppearanceData() const;
    // The image packs of the parts shown (AvatarAppearance::getAvatarUrlPath).
    std::vector<ResourceSimple::Item> getAvatarUrlPath() const;
    // Slot number 0 to 17 to part id.
    std::map<int, std::uint32_t> getUIdListFormatData() const;

    // The text form: "\"eyebrow\" : 3,\"hair_front\" : 5,..." (head
    // accessories only while shown; no hair colour, weapon or uids).
    static std::string getAvatarAppearanceScript(const AvatarAppearanceData& data);
    // The record read back from the text form; an entry that is missing or
    // not a number leaves its slot 0.
    static AvatarAppearanceData getAvatarAppearanceDataScript(const std::string& text);
    // The number after the entry head in the text; 0 when the head does not
    // occur or no number follows it.
    static std::uint32_t scriptSearchAvatarAppearanceParts(const std::string& text, const std::string& head);

protected:
    // The other forms of init stay reachable for the derived classes only.
    using engine::Node::init;
    AvatarAppear() = default;
    const char* getDumpKind() const override { return "AvatarAppear"; }

private:
    PartIds m_parts {};
    bool m_headAccOff = false;
    std::uint8_t m_weaponKind = 0;
};

class AvatarAppearDetail final : public AvatarAppear {
public:
    static AvatarAppearDetail* create(const VariantMap& map);

    bool init(const VariantMap& map) override;

    // 0 for the hair colour, which has no item behind it.
    std::uint32_t getUid(EquipmentOperation::AppearanceParts slot) const { return m_uids[slot]; }
    std::uint32_t getHairFrontUid() const { return m_uids[EquipmentOperation::HairFront]; }
    std::uint32_t getHairBackUid() const { return m_uids[EquipmentOperation::HairBack]; }
    std::uint32_t getEyeBrowUid() const { return m_uids[EquipmentOperation::Eyebrow]; }
    std::uint32_t getEyeUid() const { return m_uids[EquipmentOperation::Eye]; }
    std::uint32_t getMouthUid() const { return m_uids[EquipmentOperation::Mouth]; }
    std::uint32_t getSkinUid() const { return m_uids[EquipmentOperation::Skin]; }
    std::uint32_t getWeaponUid() const { return m_uids[EquipmentOperation::Weapon]; }
    std::uint32_t getClothesUid() const { return m_uids[EquipmentOperation::Clothes]; }
    std::uint32_t getShoesUid() const { return m_uids[EquipmentOperation::Shoes]; }
    std::uint32_t getBodyAccUid() const { return m_uids[EquipmentOperation::BodyAcc]; }
    std::uint32_t getBodyAccSecondUid() const { return m_uids[EquipmentOperation::BodyAccSecond]; }
    std::uint32_t getSkinAccUid() const { return m_uids[EquipmentOperation::SkinAcc]; }
    std::uint32_t getSkinAccSecondUid() const { return m_uids[EquipmentOperation::SkinAccSecond]; }
    std::uint32_t getFaceAccUid() const { return m_uids[EquipmentOperation::FaceAcc]; }
    std::uint32_t getFaceAccSecondUid() const { return m_uids[EquipmentOperation::FaceAccSecond]; }
    std::uint32_t getHeadAccUid() const { return m_uids[EquipmentOperation::HeadAcc]; }
    std::uint32_t getHeadAccSecondUid() const { return m_uids[EquipmentOperation::HeadAccSecond]; }

    // Slot to uid for every slot but the hair colour.
    std::map<EquipmentOperation::AppearanceParts, std::uint32_t> getUidList() const;

protected:
    // The other forms of init stay reachable for the derived classes only.
    using AvatarAppear::init;

private:
    AvatarAppearDetail() = default;
    const char* getDumpKind() const override { return "AvatarAppearDetail"; }

    PartIds m_uids {};
};
