#pragma once

// A part pattern: for each layer of an avatar animation, the placeholder
// sprite of each part key. Placeholders are named by their image size
// ("_74x34.png", then "_74x34_2.png" for the next of that size); an empty
// suffix means the animation family has no placeholder for that key. The
// names carry no sprite-name prefix: the rig puts its own in front.

#include "engine/Ref.h"

#include <map>
#include <string>

namespace avatar_parts {

// Layers.
inline constexpr const char* kLayerBhair = "P_L_Bhair";
inline constexpr const char* kLayerBrow = "P_L_Brow";
inline constexpr const char* kLayerEye = "P_L_Eye";
inline constexpr const char* kLayerMouth = "P_L_Mouth";
inline constexpr const char* kLayerBody = "P_L_Body";
inline constexpr const char* kLayerWeapon = "P_L_Weapon";
inline constexpr const char* kLayerAcc1 = "P_L_Acc1";
inline constexpr const char* kLayerAcc2 = "P_L_Acc2";

// Hair.
inline constexpr const char* kHairFront = "Hair_Front";
inline constexpr const char* kHairBack = "Hair_Back";
inline constexpr const char* kHairNeck = "Hair_Neck";
inline constexpr const char* kHairPony = "Hair_Pony";
inline constexpr const char* kHairRtwin = "Hair_Rtwin";
inline constexpr const char* kHairLtwin = "Hair_Ltwin";
inline constexpr const char* kHairLong = "Hair_Long";
// Eyebrows.
inline constexpr const char* kBrowNormal = "Brow_Normal";
inline constexpr const char* kBrowAngry = "Brow_Angry";
inline constexpr const char* kBrowSad = "Brow_Sad";
// Eyes.
inline constexpr const char* kEyeNormal = "Eye_Normal";
inline constexpr const char* kEyeHalf = "Eye_Half";
inline constexpr const char* kEyeClose = "Eye_Close";
inline constexpr const char* kEyeType1 = "Eye_Type1";
inline constexpr const char* kEyeType2 = "Eye_Type2";
inline constexpr const char* kEyeType3 = "Eye_Type3";
inline constexpr const char* kEyeType4 = "Eye_Type4";
inline constexpr const char* kEyeType5 = "Eye_Type5";
inline constexpr const char* kEyeType6 = "Eye_Type6";
// Mouth.
inline constexpr const char* kMouthNormal = "Mouth_Normal";
inline constexpr const char* kMouthType1 = "Mouth_Type1";
inline constexpr const char* kMouthType2 = "Mouth_Type2";
inline constexpr const char* kMouthType3 = "Mouth_Type3";
inline constexpr const char* kMouthType4 = "Mouth_Type4";
inline constexpr const char* kMouthType5 = "Mouth_Type5";
inline constexpr const char* kMouthType6 = "Mouth_Type6";
// Body.
inline constexpr const char* kBodyRthigh = "Body_Rthigh";
inline constexpr const char* kBodyRshin = "Body_Rshin";
inline constexpr const char* kBodyRfoot = "Body_Rfoot";
inline constexpr const char* kBodyLthigh = "Body_Lthigh";
inline constexpr const char* kBodyLshin = "Body_Lshin";
inline constexpr const char* kBodyLfoot = "Body_Lfoot";
inline constexpr const char* kBodyRbrachium = "Body_Rbrachium";
inline constexpr const char* kBodyRforearm = "Body_Rforearm";
inline constexpr const char* kBodyRhand = "Body_Rhand";
inline constexpr const char* kBodyLbrachium = "Body_Lbrachium";
inline constexpr const char* kBodyLforearm = "Body_Lforearm";
inline constexpr const char* kBodyLhand = "Body_Lhand";
inline constexpr const char* kBodyUpper = "Body_Upper";
inline constexpr const char* kBodyLower = "Body_Lower";
inline constexpr const char* kBodyRskirt = "Body_Rskirt";
inline constexpr const char* kBodyLskirt = "Body_Lskirt";
inline constexpr const char* kBodyHead = "Body_Head";
// Weapon.
inline constexpr const char* kWeaponMain = "Weapon_Main";
inline constexpr const char* kWeaponArrow = "Weapon_Arrow";
// Accessories (the same keys in both accessory layers).
inline constexpr const char* kAccFhead = "Acc_Fhead";
inline constexpr const char* kAccBhead = "Acc_Bhead";
inline constexpr const char* kAccMask = "Acc_Mask";
inline constexpr const char* kAccGlass = "Acc_Glass";
inline constexpr const char* kAccHaunt = "Acc_Haunt";
inline constexpr const char* kAccSkin = "Acc_Skin";
inline constexpr const char* kAccFcarry = "Acc_Fcarry";
inline constexpr const char* kAccBcarry = "Acc_Bcarry";
inline constexpr const char* kAccBrooch = "Acc_Brooch";
inline constexpr const char* kAccMant = "Acc_Mant";
inline constexpr const char* kAccTail = "Acc_Tail";
inline constexpr const char* kAccRloin = "Acc_Rloin";
inline constexpr const char* kAccLloin = "Acc_Lloin";

} // namespace avatar_parts

class AvatarAnimParts final : public engine::Ref {
public:
    using PartsMap = std::map<std::string, std::string>;

    // Filled with the general table.
    static AvatarAnimParts* create();

    // The layer's part keys and placeholder suffixes. Every pattern holds the
    // eight layers; any other name gives an empty map.
    const PartsMap& getPartsMap(const std::string& layer) const;
    // "_74x34" -> "_74x34.png"; empty stays empty.
    static std::string suffixName(const std::string& size);
    // For the pattern builder: one entry of a layer.
    void setPart(const std::string& layer, const std::string& key, const std::string& suffix);

private:
    AvatarAnimParts() = default;
    bool init();

    std::map<std::string, PartsMap> m_layers;
};
