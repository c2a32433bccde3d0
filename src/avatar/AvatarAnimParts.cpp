/*
 * Holds the general mapping from layer and part key to placeholder suffix, and copies it into each
 * new pattern. The constant table is shared, but init() gives every pattern its own maps, so
 * setPart() on one pattern leaves the others and the table as they were. Table suffixes lack
 * ".png"; suffixName() adds it during the copy, so the maps hold complete suffixes and
 * getPartsMap() hands them out unchanged.
 */
#include "avatar/AvatarAnimParts.h"

#include <utility>
#include <vector>

namespace {

using namespace avatar_parts;

// Suffixes are written here without their ".png" (they name no file of
// their own: the animation file's id goes in front); empty means none.
struct Entry {
    const char* key;
    const char* suffix;
};

struct Layer {
    const char* name;
    std::vector<Entry> entries;
};

// Numbers count per image size over the whole table, not per layer: the head of the body layer is
// "_130x130", while the skin accessory is "_130x130_2" in kLayerAcc2 and "_130x130_3" in
// kLayerAcc1. Giving a used suffix to a new key would make both keys draw on one placeholder.
// Built on the first call and constant afterwards.
const std::vector<Layer>& generalTable()
{
    static const std::vector<Layer> table = {
        { kLayerBhair,
            { { kHairFront, "_152x193" }, { kHairBack, "_236x178" }, { kHairNeck, "_116x81" },
                { kHairPony, "_155x350" }, { kHairRtwin, "_157x339" }, { kHairLtwin, "_132x339" },
                { kHairLong, "_264x261" } } },
        { kLayerBrow, { { kBrowNormal, "_74x24" }, { kBrowAngry, "_74x24_2" }, { kBrowSad, "_74x24_3" } } },
        { kLayerEye,
            { { kEyeNormal, "_74x34" }, { kEyeHalf, "_74x34_3" }, { kEyeClose, "_74x34_2" },
                { kEyeType1, "_74x34_9" }, { kEyeType2, "_74x34_6" }, { kEyeType3, "_74x34_5" },
                { kEyeType4, "_74x34_7" }, { kEyeType5, "_74x34_8" }, { kEyeType6, "_74x34_4" } } },
        { kLayerMouth,
            { { kMouthNormal, "_74x27" }, { kMouthType1, "" }, { kMouthType2, "_74x27_2" },
                { kMouthType3, "_74x27_3" }, { kMouthType4, "_74x27_4" }, { kMouthType5, "" },
                { kMouthType6, "_74x27_5" } } },
        { kLayerBody,
            { { kBodyRthigh, "_72x85_2" }, { kBodyRshin, "_77x86_2" }, { kBodyRfoot, "_68x69" },
                { kBodyLthigh, "_72x85" }, { kBodyLshin, "_77x86" }, { kBodyLfoot, "_69x69" },
                { kBodyRbrachium, "_61x87" }, { kBodyRforearm, "_91x120_2" }, { kBodyRhand, "_72x68_2" },
                { kBodyLbrachium, "_46x87" }, { kBodyLforearm, "_91x120" }, { kBodyLhand, "_72x68" },
                { kBodyUpper, "_198x127" }, { kBodyLower, "_236x199" }, { kBodyRskirt, "_236x199_2" },
                { kBodyLskirt, "_236x199_3" }, { kBodyHead, "_130x130" } } },
        { kLayerWeapon, { { kWeaponMain, "_430x239" }, { kWeaponArrow, "_296x160" } } },
        { kLayerAcc1,
            { { kAccFhead, "_244x214_4" }, { kAccBhead, "_244x214_2" }, { kAccMask, "_244x214_6" },
                { kAccGlass, "_170x130_2" }, { kAccHaunt, "_177x100_2" }, { kAccSkin, "_130x130_3" },
                { kAccFcarry, "_316x316_6" }, { kAccBcarry, "_316x316_4" }, { kAccBrooch, "_316x316_8" },
                { kAccMant, "_316x316_2" }, { kAccTail, "_195x199_2" }, { kAccRloin, "_217x231_2" },
                { kAccLloin, "_217x231_4" } } },
        { kLayerAcc2,
            { { kAccFhead, "_244x214_3" }, { kAccBhead, "_244x214" }, { kAccMask, "_244x214_5" },
                { kAccGlass, "_170x130" }, { kAccHaunt, "_177x100" }, { kAccSkin, "_130x130_2" },
                { kAccFcarry, "_316x316_5" }, { kAccBcarry, "_316x316_3" }, { kAccBrooch, "_316x316_7" },
                { kAccMant, "_316x316" }, { kAccTail, "_195x199" }, { kAccRloin, "_217x231" },
                { kAccLloin, "_217x231_3" } } },
    };
    return table;
}

} // namespace

// Empty has to stay empty: a bare ".png" would no longer read as "no placeholder".
std::string AvatarAnimParts::suffixName(const std::string& size)
{
    return size.empty() ? size : size + ".png";
}

AvatarAnimParts* AvatarAnimParts::create()
{
    auto* parts = new AvatarAnimParts();
    return engine::autoreleaseIfInitialised(parts, parts->init());
}

bool AvatarAnimParts::init()
{
    m_layers.clear();
    for (const Layer& layer : generalTable()) {
        PartsMap& map = m_layers[layer.name];
        // Keys with an empty suffix are stored too, so a walk over the layer's map still meets
        // them, as with kMouthType1.
        for (const Entry& entry : layer.entries)
            map[entry.key] = suffixName(entry.suffix);
    }
    return true;
}

// An unknown layer yields a shared empty map, so the returned reference is valid either way. For a
// known layer it refers to the pattern's own map, and later setPart() calls show through it.
const AvatarAnimParts::PartsMap& AvatarAnimParts::getPartsMap(const std::string& layer) const
{
    static const PartsMap none;
    auto found = m_layers.find(layer);
    return found == m_layers.end() ? none : found->second;
}

// Changes or adds a key, but only in a layer that init() created; an unknown layer is ignored. The
// suffix is stored as given, so callers pass it through suffixName() first, or pass "" to leave
// the key without a placeholder.
void AvatarAnimParts::setPart(const std::string& layer, const std::string& key, const std::string& suffix)
{
    auto found = m_layers.find(layer);
    if (found != m_layers.end())
        found->second[key] = suffix;
}
