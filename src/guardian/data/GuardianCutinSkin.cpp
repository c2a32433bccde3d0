/*
 * Finds the pair of cut-in pictures for an attribute by comparing its id with the five attribute
 * constants, which are fetched anew for each lookup.
 */
#include "guardian/data/GuardianCutinSkin.h"

#include "data/Define.h"

#include <iterator>

const GuardianCutinSkin* GuardianCutinSkin::find(std::uint8_t attrId)
{
    // Row i belongs to attrs[i] below, so both lists must keep the same order and length. The rows
    // are static, which keeps the returned pointer valid after the call.
    static const GuardianCutinSkin skins[] = {
        { "Parts/Guardian/Battle/GuardianCutInBGFire.png", "Parts/Guardian/Battle/GuardianCutInFrameFire.png" },
        { "Parts/Guardian/Battle/GuardianCutInBGWater.png", "Parts/Guardian/Battle/GuardianCutInFrameWater.png" },
        { "Parts/Guardian/Battle/GuardianCutInBGWood.png", "Parts/Guardian/Battle/GuardianCutInFrameWood.png" },
        { "Parts/Guardian/Battle/GuardianCutInBGLight.png", "Parts/Guardian/Battle/GuardianCutInFrameLight.png" },
        { "Parts/Guardian/Battle/GuardianCutInBGDark.png", "Parts/Guardian/Battle/GuardianCutInFrameDark.png" },
    };
    const Define define = DefineUtil::getDefine();
    const std::uint8_t attrs[]
        = { define.DEF_ATTR_FIRE, define.DEF_ATTR_WATER, define.DEF_ATTR_WOOD, define.DEF_ATTR_SHINE, define.DEF_ATTR_DARK };
    for (std::size_t i = 0; i < std::size(attrs); ++i) {
        if (attrs[i] == attrId)
            return &skins[i];
    }
    return nullptr;
}
