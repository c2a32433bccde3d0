/*
 * Shows one battle number or the miss mark by swapping images onto the sprites of a single
 * animation and playing one section of it. A play call hides the node, replaces the digits, shows
 * it again and picks the section; the miss mark needs no digits. Each section is played through
 * playOnce, whose end callback hides the node and flags it for removal, which lets it go back to
 * its pool. Sprites keep their images between uses, so a play call must set each digit and label
 * its section relies on.
 */
#include "battle/view/BattleStagingEffectValue.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/Layout.h"

#include "anim/AnimCache.h"
#include "engine/Director.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr char kFile[] = "Battle/Damage/Damage.sam";

// Placeholders, by their path from the animation folder.
constexpr char kMiss[] = "Battle/Damage/Damage_51x30.png";
constexpr char kCritical[] = "Battle/Damage/Damage_140x24.png";
constexpr char kBalloon[] = "Battle/Damage/Damage_121x35.png";
constexpr char kLabelFixed[] = "Battle/Damage/Damage_110x20_4.png";
constexpr char kLabel1[] = "Battle/Damage/Damage_110x20.png";
constexpr char kLabel2[] = "Battle/Damage/Damage_110x20_2.png";
constexpr char kLabel3[] = "Battle/Damage/Damage_110x20_3.png";
// Digit place n is prefix ".png" for 1, prefix "_n.png" after.
constexpr char kDamageDigits[] = "Battle/Damage/Damage_27x27";
// Heals have digit sprites of their own, apart from the damage ones, so the two kinds never write
// to each other's places.
constexpr char kHealDigits[] = "Battle/Damage/Damage_30x38";
constexpr std::size_t kPlaces = 5;

constexpr char kMissImage[] = "Parts/Battle/DamageMiss.png";
constexpr char kCriticalImage[] = "Parts/Battle/DamageCritical.png";
constexpr char kBalloonImage[] = "Parts/Battle/DamageComBalloon.png";
constexpr char kAttrGuard[] = "Parts/Battle/DamageComAttrGuard.png";
constexpr char kAttrBonus[] = "Parts/Battle/DamageComAttrBonus.png";
constexpr char kTypeGuard[] = "Parts/Battle/DamageComTypeGuard.png";
constexpr char kTypeBonus[] = "Parts/Battle/DamageComTypeBonus.png";

// The slip and red fallback families are whole path stems; the two heal families below are bare
// names that familyPath completes.
constexpr char kSlipFamily[] = "Num/PoisonNum/PoisonNum";
constexpr char kOtherAttrFamily[] = "Num/GradRed/DamageNumRed";
constexpr char kHpHealFamily[] = "HealNum";
constexpr char kSpHealFamily[] = "DamageNumBlue";

constexpr std::uint8_t kDisadvantage = 1;
constexpr std::uint8_t kNeutral = 2;
constexpr std::uint8_t kAdvantage = 3;

// Place 1 of the damage digits is Damage_27x27.png and place 3 is Damage_27x27_3.png.
std::string placeName(const char* prefix, std::size_t place)
{
    return place == 1 ? std::string(prefix) + ".png" : std::string(prefix) + "_" + std::to_string(place) + ".png";
}

// Folder and file share the name: HealNum becomes Num/HealNum/HealNum, and a digit and ".png" are
// added later.
std::string familyPath(const std::string& family) { return "Num/" + family + "/" + family; }

// A neutral or unknown code gives an empty name, as it does in typeLabel.
std::string attrLabel(std::uint8_t compatibility)
{
    return compatibility == kDisadvantage ? kAttrGuard : compatibility == kAdvantage ? kAttrBonus : "";
}

std::string typeLabel(std::uint8_t compatibility)
{
    return compatibility == kDisadvantage ? kTypeGuard : compatibility == kAdvantage ? kTypeBonus : "";
}

// The attribute codes come from the Define data at run time, so they are compared in a loop and
// can't be switch cases. The first match wins, and a code outside the table gets the red gradient
// digits.
std::string damageFamily(std::uint8_t attr)
{
    const Define define = DefineUtil::getDefine();
    const std::pair<std::uint8_t, const char*> families[] = {
        { define.DEF_ATTR_FIRE, "Num/DamageNumRed/DamageNumRed" },
        { define.DEF_ATTR_WATER, "Num/DamageNumBlue/DamageNumBlue" },
        { define.DEF_ATTR_WOOD, "Num/DamageNumGreen/DamageNumGreen" },
        { define.DEF_ATTR_SHINE, "Num/DamageNumYellow/DamageNumYellow" },
        { define.DEF_ATTR_DARK, "Num/DamageNumPurple/DamageNumPurple" },
        { define.DEF_ATTR_NONE, "Num/DamageNumWhite/DamageNumWhite" },
    };
    for (const auto& [code, path] : families) {
        if (code == attr)
            return path;
    }
    return kOtherAttrFamily;
}

} // namespace

bool BattleStagingEffectValue::init()
{
    // A pooled object is initialised again at each fetch; this keeps the loaded animation and
    // doesn't build it twice.
    if (getCreatedFlg())
        return true;
    if (!initCommon())
        return false;
    // getAddedNode finds numbers by this name alone, so an object set up through initCommon only
    // is not found by it.
    setName(kNodeName);
    return true;
}

bool BattleStagingEffectValue::initCommon()
{
    if (!AnimBase::init(kFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    // The placeholder constants already carry their path from the animation folder, so no further
    // motion path is set.
    setMotionPath("");
    setVisible(false);
    // These four images are the same for every number and are set once here. Digits and the three
    // correction labels change with each play.
    replaceSprite(std::vector<ReplaceData> { { kMiss, kMissImage }, { kLabelFixed, kAttrBonus },
                      { kBalloon, kBalloonImage }, { kCritical, kCriticalImage } },
        true);
    return true;
}

void BattleStagingEffectValue::onEnter()
{
    // The animation node starts its frame updates as it enters with us.
    AnimBase::onEnter();
    // The last play left the flag set in callbackRemove; it has to be cleared for the next use.
    setRemoveFlg(false);
    onPoolEnter();
}

// Undoes onEnter in reverse: the pool is told first, then the animation base leaves.
void BattleStagingEffectValue::onExit()
{
    onPoolExit();
    AnimBase::onExit();
}

// The file names here must match those built by damageFamily, familyPath and the slip family, or a
// digit is first loaded in the middle of a battle. Nine families of ten digits make 90 paths on
// top of the labels. The animation is loaded by a direct call; done is handed on with the images.
void BattleStagingEffectValue::preload(const std::function<void()>& done)
{
    anim::AnimCache::getInstance()->load(kFile);
    std::vector<std::string> images { kMissImage, kAttrBonus, kBalloonImage, kCriticalImage, kAttrBonus, kAttrGuard,
        kTypeBonus, kTypeGuard };
    const char* const families[] = { "HealNum/HealNum", "PoisonNum/PoisonNum", "DamageNumBlue/DamageNumBlue",
        "DamageNumRed/DamageNumRed", "DamageNumGreen/DamageNumGreen", "DamageNumYellow/DamageNumYellow",
        "DamageNumPurple/DamageNumPurple", "DamageNumWhite/DamageNumWhite", "GradRed/DamageNumRed" };
    for (int digit = 0; digit <= 9; ++digit) {
        for (const char* family : families)
            images.push_back(std::string("Num/") + family + std::to_string(digit) + ".png");
    }
    Layout::setTextureCacheMulti(images, done);
}

engine::Node* BattleStagingEffectValue::getAddedNode(engine::Node* parent)
{
    if (parent == nullptr)
        return nullptr;
    // Searched from the back, so the child added last is found first. Only direct children are
    // looked at.
    const auto& children = parent->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->getName() == kNodeName)
            return *it;
    }
    return nullptr;
}

// The strongest flag wins: 0x28 holds both 0x20 and 0x08 and gives scale 2.0. With none of the
// three the scale goes back to 1.0, which also clears what an earlier use of the pooled node left.
void BattleStagingEffectValue::setViewScale(const std::uint8_t& flags)
{
    if ((flags & 0x20) != 0)
        setScaleVeryStrong();
    else if ((flags & 0x10) != 0)
        setScaleStrong();
    else if ((flags & 0x08) != 0)
        setScaleWeak();
    else
        setScaleUsual();
}

// A critical hit wins over the labels, and both compatibilities are then ignored. Otherwise the
// count of non-neutral ones picks the section: 2 and 2 play "none", 3 and 2 play "single", 3 and 1
// play "double". The labels are swapped before the section starts, so the old ones don't show in
// it.
void BattleStagingEffectValue::playDamage(const std::uint32_t& value, const std::uint8_t& attr, const bool& critical,
    const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility)
{
    setVisible(false);
    replaceDamageNum(getViewNum(value), attr);
    setVisible(true);
    if (critical) {
        playOnce("critical");
    } else if (attrCompatibility == kNeutral && typeCompatibility == kNeutral) {
        playOnce("none");
    } else if (attrCompatibility != kNeutral && typeCompatibility != kNeutral) {
        replaceDoubleCorrection(attrCompatibility, typeCompatibility);
        playOnce("double");
    } else {
        replaceSingleCorrection(attrCompatibility, typeCompatibility);
        playOnce("single");
    }
}

void BattleStagingEffectValue::playDamage(const std::uint32_t& value, const std::uint8_t& attr)
{
    // Neutral on both sides and not critical, so this always ends in the "none" section.
    playDamage(value, attr, false, kNeutral, kNeutral);
}

void BattleStagingEffectValue::playMiss()
{
    setVisible(true);
    playOnce("miss");
}

void BattleStagingEffectValue::playSlipDamage(const std::uint32_t& value)
{
    // The value goes on as it is, since replaceSlipDamageNum does the limiting. The section is the
    // one of plain damage; only the digit family differs.
    setVisible(false);
    replaceSlipDamageNum(value);
    setVisible(true);
    playOnce("none");
}

void BattleStagingEffectValue::playHeal(
    const std::uint32_t& value, const bool& critical, const std::uint8_t& attrCompatibility)
{
    setVisible(false);
    replaceHpHealNum(getViewNum(value));
    setVisible(true);
    // Critical comes before the bonus. A disadvantage has no heal section of its own and plays the
    // plain one.
    playOnce(critical ? "heal_critical" : attrCompatibility == kAdvantage ? "heal_bonus" : "heal");
}

void BattleStagingEffectValue::playHealSp(const std::uint32_t& value)
{
    setVisible(false);
    // Plays the same section as an HP heal; the blue digit family is what tells them apart.
    replaceSpHealNum(getViewNum(value));
    setVisible(true);
    playOnce("heal");
}

void BattleStagingEffectValue::replaceDamageNum(const std::uint32_t& value, const std::uint8_t& attr)
{
    replaceNum(value, damageFamily(attr), kDamageDigits);
}

void BattleStagingEffectValue::replaceSlipDamageNum(const std::uint32_t& value)
{
    // Held at the limit like every other number: the five places would
    // otherwise show only the lowest digits of a larger one.
    replaceNum(getViewNum(value), kSlipFamily, kDamageDigits);
}

void BattleStagingEffectValue::replaceHealNum(const std::uint32_t& value, const std::string& family)
{
    replaceNum(value, familyPath(family), kHealDigits);
}

void BattleStagingEffectValue::replaceHpHealNum(const std::uint32_t& value) { replaceHealNum(value, kHpHealFamily); }

void BattleStagingEffectValue::replaceSpHealNum(const std::uint32_t& value) { replaceHealNum(value, kSpHealFamily); }

// Limits the value here as well, so the public replace methods can be called directly with a
// larger one. All five places get an entry at every call: 120 puts 0, 2 and 1 on places 1 to 3 and
// an empty image name on 4 and 5, so no place is left out after a longer number.
void BattleStagingEffectValue::replaceNum(
    const std::uint32_t& value, const std::string& familyPath, const char* prefix)
{
    const Str::StringList digits = Str::splitNumStr(getViewNum(value));
    std::vector<ReplaceData> list;
    for (std::size_t place = 1; place <= kPlaces; ++place) {
        const std::string image = place <= digits.size() ? familyPath + digits[place - 1] + ".png" : std::string();
        list.push_back({ placeName(prefix, place), image });
    }
    replaceSprite(list, true);
}

void BattleStagingEffectValue::replaceSingleCorrection(
    const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility)
{
    // Expects exactly one side to be non-neutral; if both were, the attribute would win and the
    // type be dropped.
    const std::string label = attrCompatibility == kNeutral ? typeLabel(typeCompatibility) : attrLabel(attrCompatibility);
    // The two other labels are listed too, because an earlier double correction may have filled
    // them.
    replaceSprite(std::vector<ReplaceData> { { kLabel1, label }, { kLabel2, "" }, { kLabel3, "" } }, true);
}

void BattleStagingEffectValue::replaceDoubleCorrection(
    const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility)
{
    // Attribute 3 with type 1 puts the attribute bonus on the third label and the type guard on
    // the second, while the single label is emptied.
    replaceSprite(std::vector<ReplaceData> { { kLabel3, attrLabel(attrCompatibility) },
                      { kLabel2, typeLabel(typeCompatibility) }, { kLabel1, "" } },
        true);
}

// Sections must be started through here: the end callback is what hides the number and frees it.
void BattleStagingEffectValue::playOnce(const std::string& section)
{
    playMotion(section, Once, AnimCallback {},
        [this](engine::Node* node, const std::string& label) { callbackRemove(node, label); });
}

void BattleStagingEffectValue::callbackRemove(engine::Node*, const std::string&)
{
    setVisible(false);
    // AnimBase pauses and detaches the node as this section-end callback
    // returns; a pause here would count as a new motion and keep it attached.
    setRemoveFlg(true);
}
