/*
 * Pins the tables that map part keys to placeholder suffixes, layer by layer, for the general
 * pattern and sixteen weapon patterns. The general pattern is the reference: its suffixes form the
 * permitted set, and the weapon patterns are compared with it for size, content and the layers in
 * which they may differ. An empty suffix marks a key that has no placeholder. The patterns come
 * from one shared manager, by number or by a getter of their own.
 */
#include "avatar/AvatarAnimParts.h"
#include "avatar/AvatarAnimPartsManager.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace avatar_parts;
using Names = std::vector<std::string>;

const Names kLayers = { kLayerBhair, kLayerBrow, kLayerEye, kLayerMouth, kLayerBody, kLayerWeapon, kLayerAcc1,
    kLayerAcc2 };

// The general pattern goes in first, so an index in the result equals the weapon pattern's number;
// the check for pattern 13 relies on this.
std::vector<const AvatarAnimParts*> allPatterns()
{
    AvatarAnimPartsManager* manager = AvatarAnimPartsManager::getInstance();
    std::vector<const AvatarAnimParts*> out { manager->getGeneral() };
    for (int n = 1; n <= AvatarAnimPartsManager::kWeaponPatterns; ++n)
        out.push_back(manager->getWeaponPtn(n));
    return out;
}

// The keys of a layer that have a placeholder.
Names withPlaceholder(const AvatarAnimParts* parts, const std::string& layer)
{
    // The names come in the map's own iteration order, which the expected lists further down have
    // to follow.
    Names out;
    for (const auto& [key, suffix] : parts->getPartsMap(layer))
        if (!suffix.empty())
            out.push_back(key);
    return out;
}

TEST(AvatarAnimPartsTest, EveryPatternHoldsEveryLayerWithPlaceholdersTheGeneralFileHas)
{
    const AvatarAnimParts* general = AvatarAnimPartsManager::getInstance()->getGeneral();
    std::set<std::string> generalSuffixes;
    std::size_t keys = 0;
    for (const std::string& layer : kLayers) {
        keys += general->getPartsMap(layer).size();
        for (const auto& [key, suffix] : general->getPartsMap(layer))
            generalSuffixes.insert(suffix);
    }
    EXPECT_EQ(keys, 71u); // 58 keys, those of the accessories in both layers
    // The set also took in the empty suffix, which is no placeholder. Of the 71 entries, two mouth
    // keys have none, so 69 different suffixes mean that no suffix occurs twice, not even for an
    // accessory key that is in both layers.
    generalSuffixes.erase("");
    EXPECT_EQ(generalSuffixes.size(), 69u); // no two keys of the general pattern share one
    // Matches names such as "_130x130.png" and, with the optional last number, "_74x34_9.png";
    // regex_match demands that the whole suffix fits.
    const std::regex name("_[0-9]+x[0-9]+(_[0-9]+)?\\.png");
    for (const std::string& suffix : generalSuffixes)
        EXPECT_TRUE(std::regex_match(suffix, name)) << suffix;

    const std::vector<const AvatarAnimParts*> patterns = allPatterns();
    ASSERT_EQ(patterns.size(), 17u);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        SCOPED_TRACE(i);
        // Stops here on a null pattern, since the checks below dereference it.
        ASSERT_NE(patterns[i], nullptr);
        for (const std::string& layer : kLayers) {
            const AvatarAnimParts::PartsMap& map = patterns[i]->getPartsMap(layer);
            EXPECT_EQ(map.size(), general->getPartsMap(layer).size()) << layer;
            // A weapon pattern may move or drop a placeholder, but not bring in one that the
            // general pattern lacks.
            for (const auto& [key, suffix] : map)
                EXPECT_TRUE(suffix.empty() || generalSuffixes.count(suffix)) << key << " " << suffix;
            // Only the face layers differ, and the forearms of pattern 13.
            const bool face = layer == kLayerBrow || layer == kLayerEye || layer == kLayerMouth;
            if (!face && !(i == 13 && layer == kLayerBody)) {
                EXPECT_EQ(map, general->getPartsMap(layer)) << layer;
            }
        }
    }
    // An unknown layer gives an empty map. Weapon patterns count from 1, so 0 and 17 lie just
    // outside the range and give null.
    EXPECT_TRUE(general->getPartsMap("P_L_Other").empty());
    EXPECT_EQ(AvatarAnimPartsManager::getInstance()->getWeaponPtn(0), nullptr);
    EXPECT_EQ(AvatarAnimPartsManager::getInstance()->getWeaponPtn(17), nullptr);
}

TEST(AvatarAnimPartsTest, FacePlaceholdersOfSomePatterns)
{
    AvatarAnimPartsManager* manager = AvatarAnimPartsManager::getInstance();
    const AvatarAnimParts* general = manager->getGeneral();
    EXPECT_EQ(withPlaceholder(general, kLayerMouth),
        (Names { kMouthNormal, kMouthType2, kMouthType3, kMouthType4, kMouthType6 }));
    EXPECT_EQ(general->getPartsMap(kLayerEye).at(kEyeType1), "_74x34_9.png");

    const AvatarAnimParts* two = manager->getWeaponPtn2();
    // Pattern 2 has a single placeholder in each face layer. The suffix without a last number is
    // not tied to one key: here "_74x27.png" belongs to kMouthType6, in pattern 12 to kMouthNormal
    // and kMouthType5.
    EXPECT_EQ(withPlaceholder(two, kLayerBrow), (Names { kBrowAngry }));
    EXPECT_EQ(withPlaceholder(two, kLayerEye), (Names { kEyeNormal }));
    EXPECT_EQ(withPlaceholder(two, kLayerMouth), (Names { kMouthType6 }));
    EXPECT_EQ(two->getPartsMap(kLayerBrow).at(kBrowAngry), "_74x24.png");
    EXPECT_EQ(two->getPartsMap(kLayerMouth).at(kMouthType6), "_74x27.png");

    // Patterns 1 and 14 keep the general brows.
    EXPECT_EQ(manager->getWeaponPtn1()->getPartsMap(kLayerBrow), general->getPartsMap(kLayerBrow));
    EXPECT_EQ(manager->getWeaponPtn14()->getPartsMap(kLayerBrow), general->getPartsMap(kLayerBrow));
    EXPECT_EQ(manager->getWeaponPtn14()->getPartsMap(kLayerMouth).at(kMouthType3), "_74x27_5.png");

    // Two keys on one placeholder.
    const AvatarAnimParts::PartsMap& twelve = manager->getWeaponPtn12()->getPartsMap(kLayerMouth);
    EXPECT_EQ(twelve.at(kMouthNormal), "_74x27.png");
    EXPECT_EQ(twelve.at(kMouthType5), "_74x27.png");
    EXPECT_EQ(twelve.at(kMouthType6), "_74x27_3.png");

    for (int n = 1; n <= AvatarAnimPartsManager::kWeaponPatterns; ++n) {
        SCOPED_TRACE(n);
        const AvatarAnimParts::PartsMap& body = manager->getWeaponPtn(n)->getPartsMap(kLayerBody);
        // Pattern 13 swaps the placeholders of the two forearms, which is the body exception that
        // the test above lets through.
        EXPECT_EQ(body.at(kBodyRforearm), n == 13 ? "_91x120.png" : "_91x120_2.png");
        EXPECT_EQ(body.at(kBodyLforearm), n == 13 ? "_91x120_2.png" : "_91x120.png");
    }
}

} // namespace
