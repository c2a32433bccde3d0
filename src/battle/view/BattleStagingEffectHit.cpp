/*
 * Gives each hit effect its animation file, its sound and the numbered images that replace its
 * sprites. An init loads the animation and resets what the node last showed; then setAttr,
 * setArrow or setKind builds a list of sprite and image pairs for replaceSprite, and playStart or
 * playLast runs the section. The preload functions put images into the texture cache beforehand,
 * so their folders and counts have to agree with those used for the swap. The two guardian classes
 * load through AnimBase directly and do their own reset.
 */
#include "battle/view/BattleStagingEffectHit.h"

#include "ui/Layout.h"

#include "data/Define.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// preloadSe of the base class loads the same path under its own constant; change both together.
constexpr char kHealSe[] = "Se/General/Battle/Heel.ogg";
// Sprite names are built on it: they name parts of an animation, not files.
constexpr char kPng[] = ".png";
constexpr float kScale = 1.0f;

struct ImageRun {
    const char* folder;
    int count;
};

// For each run, folder + D + "/1.png" to "/count.png", into the texture
// cache in the background; then done.
void preloadRuns(std::uint8_t attr, std::initializer_list<ImageRun> runs, const std::function<void()>& done)
{
    std::vector<std::string> paths;
    for (const ImageRun& run : runs) {
        // std::to_string writes the attribute as digits, not as a character: attribute 3 with
        // folder "Vfx/Weak/" and count 6 gives "Vfx/Weak/3/1.png" to "Vfx/Weak/3/6.png".
        const std::string base = run.folder + std::to_string(attr) + "/";
        for (int i = 1; i <= run.count; ++i)
            paths.push_back(base + std::to_string(i) + ".png");
    }
    Layout::setTextureCacheMulti(paths, done);
}

// Sprite n of a run: prefix + ".png" for 1, prefix + "_" + n + ".png" after.
std::string spriteName(const std::string& prefix, int n)
{
    return n == 1 ? prefix + ".png" : prefix + "_" + std::to_string(n) + ".png";
}

// Sprites prefix 1..count get folder + "1.png" .. folder + count + ".png".
void appendRun(std::vector<AnimBase::ReplaceData>& list, const std::string& prefix, const std::string& folder,
    int count)
{
    // The first sprite has no number but its image has: "NormalHit_250x250.png" gets "1.png" and
    // "NormalHit_250x250_2.png" gets "2.png". Entries are appended, so several runs can share one
    // list.
    for (int n = 1; n <= count; ++n)
        list.push_back({ spriteName(prefix, n), folder + std::to_string(n) + ".png" });
}

std::vector<std::string> imageRun(const std::string& folder, int count)
{
    std::vector<std::string> paths;
    for (int n = 1; n <= count; ++n)
        paths.push_back(folder + std::to_string(n) + ".png");
    return paths;
}

constexpr char kUsualFolder[] = "Flash/Battle/Effect/Hit/Usual/";
constexpr int kUsualCount = 4;
// The weak, topping and strong counts appear again as plain numbers in the preload functions
// below; a change here must be made there too.
constexpr int kWeakCount = 6;
constexpr int kToppingCount = 4;
constexpr int kStrongCount = 8;
constexpr int kReleaseCount = 15;

// These folders must match the ones given to preloadRuns, and they end in a slash because the
// image number is appended directly.
std::string weakFolder(std::uint8_t attr) { return "Vfx/Weak/" + std::to_string(attr) + "/"; }
std::string toppingFolder(std::uint8_t attr) { return "Vfx/Topping/" + std::to_string(attr) + "/"; }
std::string strongFolder(std::uint8_t attr) { return "Vfx/Strong/" + std::to_string(attr) + "/"; }

std::string releaseFolder(BattleStagingEffectRelease::Kind kind)
{
    switch (kind) {
    case BattleStagingEffectRelease::Ailment:
        return "Flash/Battle/Effect/Hit/Release/Ailment/";
    case BattleStagingEffectRelease::Buff:
        return "Flash/Battle/Effect/Hit/Release/Buf/";
    // An empty folder tells the callers that the kind has no images.
    default:
        return {};
    }
}

// Initialises the plain hit (a fetch finds it loaded) and puts the usual hit
// images on its four sprites.
bool initUsual(BattleStagingEffectBase* effect, const std::string& file, const std::string& prefix)
{
    // The qualified name calls the base version directly, without virtual dispatch, so the file is
    // loaded on the first fetch only. The sprite swap below still runs on every fetch.
    if (!effect->BattleStagingEffectBase::init(file, kScale))
        return false;
    std::vector<AnimBase::ReplaceData> list;
    appendRun(list, prefix, kUsualFolder, kUsualCount);
    effect->replaceSprite(list, true);
    return true;
}

} // namespace

bool BattleStagingEffectNormalHit::init()
{
    return initUsual(this, "Battle/Effect/Hit/NormalHit/NormalHit.sam", "NormalHit_250x250");
}

void BattleStagingEffectNormalHit::preload(const std::function<void()>& done)
{
    Layout::setTextureCacheMulti(imageRun(kUsualFolder, kUsualCount), done);
}

bool BattleStagingEffectArrowHit::init()
{
    if (!initUsual(this, "Battle/Effect/Hit/ArrowHit/ArrowHit.sam", "ArrowHit_250x250"))
        return false;
    m_arrow = kNoArrow;
    return true;
}

void BattleStagingEffectArrowHit::setArrow(const std::uint32_t& weaponImgId)
{
    // Right after init, passing kNoArrow itself also ends here and draws nothing.
    if (weaponImgId == m_arrow)
        return;
    m_arrow = weaponImgId;
    // For image id 1234 the sheet is "img/avatar/", the weapon constant, then "/1234/1234" without
    // an extension, and the frame in it is "avatar_1234_2.png".
    const std::string id = std::to_string(weaponImgId);
    const std::string weapon = std::to_string(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON);
    // The list form, which restores the sprite when the sheet is missing too.
    replaceSprite(std::vector<ReplaceData> { { std::string("ArrowHit_296x160") + kPng, "avatar_" + id + "_2" + kPng } },
        "img/avatar/" + weapon + "/" + id + "/" + id, true);
}

bool BattleStagingEffectAttrHit::init()
{
    return BattleStagingEffectAttrBase::init("Battle/Effect/Hit/AttributeHit/AttributeHit.sam", kScale);
}

void BattleStagingEffectAttrHit::replaceAttr(const std::uint8_t& attr)
{
    std::vector<ReplaceData> list;
    appendRun(list, "AttributeHit_250x174", weakFolder(attr), kWeakCount);
    // Attribute 2 gives 6 weak and 8 strong entries, 14 in all; attribute 0 gives the 6 weak ones
    // only.
    if (attr != 0)
        appendRun(list, "AttributeHit_500x500", strongFolder(attr), kStrongCount);
    replaceSprite(list, true);
}

void BattleStagingEffectAttrHit::playLast(std::function<void()> callback)
{
    // Goes through playOnce, so the end is handled as for playStart. Set the attribute first, as
    // the sound is looked up now.
    playOnce("last", getEffectStrongSe(), std::move(callback));
}

void BattleStagingEffectAttrHit::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    preloadRuns(attr, { { "Vfx/Weak/", 6 }, { "Vfx/Strong/", 8 } }, done);
}

bool BattleStagingEffectRecover::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/Recovery/Recovery.sam", kScale);
}

std::string BattleStagingEffectRecover::getEffectSe() const { return kHealSe; }

bool BattleStagingEffectAbsorb::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/Absorb/Absorb.sam", kScale);
}

std::string BattleStagingEffectAbsorb::getEffectSe() const { return kHealSe; }

bool BattleStagingEffectRelease::init()
{
    if (!BattleStagingEffectBase::init("Battle/Effect/Hit/Release/Release.sam", kScale))
        return false;
    m_kind = None;
    return true;
}

void BattleStagingEffectRelease::setKind(const Kind& kind)
{
    // init put the kind back to None, so the first setKind(Buff) after a fetch swaps the fifteen
    // images and a second one returns here.
    if (kind == m_kind)
        return;
    m_kind = kind;
    std::vector<ReplaceData> list;
    const std::string folder = releaseFolder(kind);
    if (!folder.empty())
        appendRun(list, "Release_256x256", folder, kReleaseCount);
    replaceSprite(list, true);
}

std::string BattleStagingEffectRelease::getEffectSe() const { return kHealSe; }

void BattleStagingEffectRelease::preload(std::uint8_t kind, const std::function<void()>& done)
{
    // Kind has a fixed underlying type, so any byte may be cast to it; a value other than 1 or 2
    // yields an empty folder and an empty list.
    const std::string folder = releaseFolder(static_cast<Kind>(kind));
    Layout::setTextureCacheMulti(folder.empty() ? std::vector<std::string> {} : imageRun(folder, kReleaseCount), done);
}

bool BattleStagingEffectSkillHit::init()
{
    return BattleStagingEffectAttrBase::init("Battle/Effect/Hit/SkillHitEff/SkillHitEff.sam", kScale);
}

void BattleStagingEffectSkillHit::replaceAttr(const std::uint8_t& attr)
{
    std::vector<ReplaceData> list;
    // Attribute 3 gives 4 topping and 6 weak entries; attribute 0 gives only the 6 weak ones.
    if (attr != 0)
        appendRun(list, "SkillHitEff_200x200", toppingFolder(attr), kToppingCount);
    appendRun(list, "SkillHitEff_250x174", weakFolder(attr), kWeakCount);
    replaceSprite(list, true);
}

void BattleStagingEffectSkillHit::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    preloadRuns(attr, { { "Vfx/Topping/", 4 }, { "Vfx/Weak/", 6 } }, done);
}

bool BattleStagingEffectScope::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/SkillScope/SkillScope.sam", kScale);
}

bool BattleStagingEffect5Set::init()
{
    // The name must be set by now, or the path would be "Battle/Effect/Hit//.sam". The gun set
    // loads "Battle/Effect/Hit/5skillGunHitEffSet/5skillGunHitEffSet.sam".
    return BattleStagingEffectAttrBase::init("Battle/Effect/Hit/" + m_samName + "/" + m_samName + ".sam", kScale);
}

void BattleStagingEffect5Set::replaceAttr(const std::uint8_t& attr)
{
    std::vector<ReplaceData> list;
    // Sprite names depend on the set and image paths on the attribute: for attribute 3 the gun
    // set's "5skillGunHitEffSet_250x174_2.png" gets "Vfx/Weak/3/2.png".
    appendRun(list, m_samName + "_250x174", weakFolder(attr), kWeakCount);
    if (attr != 0) {
        appendRun(list, m_samName + "_200x200", toppingFolder(attr), kToppingCount);
        appendRun(list, m_samName + "_500x500", strongFolder(attr), kStrongCount);
    }
    replaceSprite(list, true);
}

void BattleStagingEffect5Set::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    // The paths hold no set name, so one call per attribute serves all six weapon sets.
    preloadRuns(attr, { { "Vfx/Topping/", 4 }, { "Vfx/Weak/", 6 }, { "Vfx/Strong/", 8 } }, done);
}

bool GuardianBattleStagingEffectAttrHit::init()
{
    // Skips the load-once check of BattleStagingEffectBase and also its reset, so the callback and
    // the attribute are cleared by hand below.
    if (!AnimBase::init("Battle/Effect/Hit/AttributeHit/AttributeHit.sam", kScale))
        return false;
    clearEndCallback();
    setAttrNone();
    return true;
}

bool GuardianBattleStagingEffectRecover::init()
{
    if (!AnimBase::init("Battle/Effect/Hit/Recovery/Recovery.sam", kScale))
        return false;
    // Needed for the same reason as in the guardian attribute hit; a heal has no attribute to
    // reset.
    clearEndCallback();
    return true;
}
