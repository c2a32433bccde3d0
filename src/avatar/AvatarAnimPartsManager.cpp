/*
 * Builds the general pattern and sixteen weapon patterns in one constructor run, on the first
 * getInstance() call. Each weapon pattern starts as a full copy of the general table; applyFace()
 * then rewrites its brow, eye and mouth layers from the matching row of weaponFaces(). Hair,
 * weapon and accessory layers keep the general suffixes, and so does the body, except for the
 * forearms of pattern 13. The getters only hand out pointers to these finished objects, which the
 * manager keeps referenced.
 */
#include "avatar/AvatarAnimPartsManager.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace avatar_parts;

using Entries = std::vector<std::pair<const char*, const char*>>;
// A face layer of a weapon pattern: unchanged (nullopt), or exactly the keys
// listed, every other key of the layer left without a placeholder.
using FaceLayer = std::optional<Entries>;

// The face rows of one weapon pattern. nullopt and an empty list differ: nullopt keeps the general
// layer, while an empty list would blank every key in it.
struct WeaponFace {
    FaceLayer brow;
    FaceLayer eye;
    FaceLayer mouth;
};

// Row i belongs to pattern i + 1, so the order of the rows is the numbering and a row inserted in
// the middle would shift every later pattern. Suffixes are renumbered for each family, so the same
// key can differ from row to row: kEyeType6 is "_74x34_4" in row 1 but "_74x34_2" in row 5.
const std::vector<WeaponFace>& weaponFaces()
{
    static const std::vector<WeaponFace> faces = {
        // 1
        { std::nullopt,
            Entries { { kEyeNormal, "_74x34" }, { kEyeHalf, "_74x34_3" }, { kEyeClose, "_74x34_2" },
                { kEyeType4, "_74x34_5" }, { kEyeType6, "_74x34_4" } },
            Entries { { kMouthNormal, "_74x27" }, { kMouthType2, "_74x27_2" }, { kMouthType4, "_74x27_4" },
                { kMouthType5, "_74x27_3" }, { kMouthType6, "_74x27_5" } } },
        // 2
        { Entries { { kBrowAngry, "_74x24" } }, Entries { { kEyeNormal, "_74x34" } },
            Entries { { kMouthType6, "_74x27" } } },
        // 3
        { Entries { { kBrowAngry, "_74x24" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType5, "_74x34_2" } },
            Entries { { kMouthType2, "_74x27_2" }, { kMouthType6, "_74x27" } } },
        // 4
        { Entries { { kBrowAngry, "_74x24" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType2, "_74x34_2" } },
            Entries { { kMouthNormal, "_74x27" }, { kMouthType3, "_74x27_2" } } },
        // 5
        { Entries { { kBrowAngry, "_74x24" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType6, "_74x34_2" } },
            Entries { { kMouthType2, "_74x27_2" }, { kMouthType6, "_74x27" } } },
        // 6
        { Entries { { kBrowNormal, "_74x24_2" }, { kBrowAngry, "_74x24" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType3, "_74x34_2" } },
            Entries { { kMouthType3, "_74x27_3" }, { kMouthType5, "_74x27_2" }, { kMouthType6, "_74x27" } } },
        // 7
        { Entries { { kBrowNormal, "_74x24_2" }, { kBrowAngry, "_74x24" } },
            Entries { { kEyeNormal, "_74x34" } },
            Entries { { kMouthType5, "_74x27_2" }, { kMouthType6, "_74x27" } } },
        // 8
        { Entries { { kBrowNormal, "_74x24" }, { kBrowAngry, "_74x24_2" } },
            Entries { { kEyeNormal, "_74x34" } },
            Entries { { kMouthType5, "_74x27" }, { kMouthType6, "_74x27_2" } } },
        // 9
        { Entries { { kBrowNormal, "_74x24_2" }, { kBrowAngry, "_74x24" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType5, "_74x34_2" } },
            Entries { { kMouthType2, "_74x27_2" }, { kMouthType5, "_74x27_3" }, { kMouthType6, "_74x27" } } },
        // 10
        { Entries { { kBrowNormal, "_74x24" }, { kBrowAngry, "_74x24_2" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType3, "_74x34_2" }, { kEyeType6, "_74x34_3" } },
            Entries { { kMouthNormal, "_74x27" }, { kMouthType2, "_74x27_3" }, { kMouthType3, "_74x27_2" } } },
        // 11
        { Entries { { kBrowNormal, "_74x24" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType3, "_74x34_2" } },
            Entries { { kMouthNormal, "_74x27" }, { kMouthType3, "_74x27_2" } } },
        // 12
        { Entries { { kBrowNormal, "_74x24" }, { kBrowAngry, "_74x24_2" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType3, "_74x34_2" } },
            Entries { { kMouthNormal, "_74x27" }, { kMouthType3, "_74x27_2" }, { kMouthType5, "_74x27" },
                { kMouthType6, "_74x27_3" } } },
        // 13
        { Entries { { kBrowNormal, "_74x24" } }, Entries { { kEyeNormal, "_74x34" } },
            Entries { { kMouthNormal, "_74x27" }, { kMouthType5, "_74x27" } } },
        // 14
        { std::nullopt,
            Entries { { kEyeNormal, "_74x34" }, { kEyeHalf, "_74x34_3" }, { kEyeClose, "_74x34_2" },
                { kEyeType3, "_74x34_6" }, { kEyeType4, "_74x34_5" }, { kEyeType6, "_74x34_4" } },
            Entries { { kMouthNormal, "_74x27" }, { kMouthType2, "_74x27_2" }, { kMouthType3, "_74x27_5" },
                { kMouthType4, "_74x27_4" }, { kMouthType5, "_74x27_3" } } },
        // 15
        { Entries { { kBrowNormal, "_74x24" }, { kBrowAngry, "_74x24_2" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType6, "_74x34_2" } },
            Entries { { kMouthType2, "_74x27_2" }, { kMouthType5, "_74x27" } } },
        // 16
        { Entries { { kBrowNormal, "_74x24" }, { kBrowAngry, "_74x24_2" } },
            Entries { { kEyeNormal, "_74x34" }, { kEyeType6, "_74x34_2" } },
            Entries { { kMouthType2, "_74x27_2" }, { kMouthType5, "_74x27_3" }, { kMouthType6, "_74x27" } } },
    };
    return faces;
}

// Replaces a whole face layer instead of merging into it. For pattern 2 the mouth list holds only
// kMouthType6: all seven mouth keys are blanked, then kMouthType6 becomes "_74x27.png" where the
// general table had "_74x27_5.png".
void applyFace(AvatarAnimParts* parts, const char* layer, const FaceLayer& face)
{
    if (!face)
        return;
    // Copied first: the map is changed while the keys are walked.
    const AvatarAnimParts::PartsMap keys = parts->getPartsMap(layer);
    // Without this pass, unlisted keys would keep general suffixes that mean another expression
    // here: in pattern 2, kMouthNormal would still claim "_74x27.png", the placeholder now given
    // to kMouthType6.
    for (const auto& entry : keys)
        parts->setPart(layer, entry.first, "");
    for (const auto& [key, suffix] : *face)
        parts->setPart(layer, key, AvatarAnimParts::suffixName(suffix));
}

} // namespace

// The instance is created on first use and the static's initialisation runs once, so every caller
// gets the same patterns.
AvatarAnimPartsManager* AvatarAnimPartsManager::getInstance()
{
    // Lives until the process ends, as the rigs' plain pointers expect.
    static AvatarAnimPartsManager* instance = new AvatarAnimPartsManager();
    return instance;
}

// All patterns are complete before getInstance() returns, so no caller sees one half built.
AvatarAnimPartsManager::AvatarAnimPartsManager()
    : m_general(AvatarAnimParts::create())
{
    const std::vector<WeaponFace>& faces = weaponFaces();
    // The loop runs over m_weapons, whose size is kWeaponPatterns, and indexes faces without a
    // check. weaponFaces() therefore needs at least that many rows; raising the constant means
    // adding rows as well.
    for (std::size_t i = 0; i < m_weapons.size(); ++i) {
        AvatarAnimParts* parts = AvatarAnimParts::create();
        // Stored in the RefPtr at once, which holds the reference that keeps the pattern alive;
        // the plain pointer serves just for the edits below.
        m_weapons[i] = parts;
        applyFace(parts, kLayerBrow, faces[i].brow);
        applyFace(parts, kLayerEye, faces[i].eye);
        applyFace(parts, kLayerMouth, faces[i].mouth);
    }
    // Pattern 13's animations draw the forearms the other way round.
    AvatarAnimParts* thirteen = m_weapons[12].get();
    // The general table has "_91x120_2" on the right and "_91x120" on the left; these two calls
    // exchange them, for this pattern alone.
    thirteen->setPart(kLayerBody, kBodyRforearm, AvatarAnimParts::suffixName("_91x120"));
    thirteen->setPart(kLayerBody, kBodyLforearm, AvatarAnimParts::suffixName("_91x120_2"));
}

// Numbers start at 1 and the array at 0: 1 reads slot 0 and 16 reads slot 15. The range check
// comes before the cast because 0 would otherwise turn into a huge unsigned index. The pointer is
// borrowed from the manager, and callers must allow for nullptr.
AvatarAnimParts* AvatarAnimPartsManager::getWeaponPtn(int number) const
{
    if (number < 1 || number > kWeaponPatterns)
        return nullptr;
    return m_weapons[static_cast<std::size_t>(number - 1)].get();
}
