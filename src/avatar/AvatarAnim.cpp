/*
 * Builds the animated avatar rigs, dresses them and plays their motions. A rig loads one motion
 * file chosen by its anim kind; a look is then put on by swapping single named sprites of that
 * animation for images from the avatar packs. A new look goes through changeAppearance, which
 * fetches the images, then applyAppearance, whose part methods turn part keys into sprite names
 * through m_parts and end in replaceSprite, where the rig's own name prefix is added. init has to
 * succeed first, since it sets both the prefix and m_parts. Motions are labels inside the motion
 * file, and the playMotion methods differ mainly in label, repeat mode and how the caller's
 * callbacks are attached.
 */
#include "avatar/AvatarAnim.h"

#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarAnimParts.h"
#include "avatar/AvatarAnimPartsManager.h"
#include "avatar/AvatarAnimWeapon.h"
#include "avatar/AvatarMotionManager.h"
#include "avatar/data/AvatarAppear.h"

#include "anim/AnimNode.h"
#include "core/Connect.h"
#include "data/Define.h"
#include "data/DefinePath.h"
#include "data/ResourceSimple.h"

#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrameCache.h"

#include <array>
#include <memory>

namespace {

using namespace avatar_parts;

// Anim kind 0 is the lobby rig, so weapons start at 1. The last kind also serves as the length of
// the weaponKinds array, which holds only while the first kind is 1.
constexpr AvatarAnim::AnimKind kFirstWeaponKind = 1;
constexpr AvatarAnim::AnimKind kLastWeaponKind = 9;

// The weapon kind constants in anim-kind order (anim kind 1 is the first).
std::array<std::uint8_t, kLastWeaponKind> weaponKinds()
{
    // The position in this list is the mapping: index 0 is anim kind 1, so the bow at index 3 is
    // anim kind 4. Reordering the entries would give weapons each other's motions. The values are
    // read on each call and not kept, so they follow the current define.
    const Define define = DefineUtil::getDefine();
    return { define.DEF_WEAPON_KIND_SWORD, define.DEF_WEAPON_KIND_SPEAR, define.DEF_WEAPON_KIND_AXE,
        define.DEF_WEAPON_KIND_BOW, define.DEF_WEAPON_KIND_GUN, define.DEF_WEAPON_KIND_THROW,
        define.DEF_WEAPON_KIND_CANE, define.DEF_WEAPON_KIND_MUSICAL, define.DEF_WEAPON_KIND_MEDICINE };
}

// Looks only at frames already in the shared cache and loads nothing, so the answer depends on
// what has been loaded by the time of the call.
bool frameCached(const std::string& name)
{
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

// Frame n of a sheet or a numbered image: prefix + n + ".png".
std::string numbered(const std::string& prefix, int n)
{
    return prefix + std::to_string(n) + ".png";
}

// The body keys in skin order, numbered 1 to 15 (the head last).
const std::vector<const char*>& skinBodyKeys()
{
    // The order is a contract with the image names: position plus one is the frame number, so the
    // right foot is 3, the left foot 6 and the head 15. Clothes use the same numbers up to 14, but
    // there 15 and 16 are the skirts.
    static const std::vector<const char*> keys = { kBodyRthigh, kBodyRshin, kBodyRfoot, kBodyLthigh, kBodyLshin,
        kBodyLfoot, kBodyRbrachium, kBodyRforearm, kBodyRhand, kBodyLbrachium, kBodyLforearm, kBodyLhand,
        kBodyUpper, kBodyLower, kBodyHead };
    return keys;
}

// The part's frame number and ".png" are appended, so the right foot of an unclothed body is
// "Parts/Equipment/Mannequin/avatar_mannequin_3.png".
constexpr const char* kMannequin = "Parts/Equipment/Mannequin/avatar_mannequin_";
constexpr const char* kLoading = "Flash/Avatar/Loading1/";
constexpr const char* kLoadingFace = "Flash/Avatar/Loading1/face.png";

} // namespace

// --- Creation ---

AvatarAnim* AvatarAnim::create(AnimKind kind, float scale)
{
    // Kinds 0 and 1 to 9 get their own rig classes. A higher kind gets a plain rig, for which
    // getWeaponKindWithAnimKind answers 0 when the motion file is looked up.
    if (kind == 0)
        return AvatarAnimLobby::create(scale);
    if (kind <= kLastWeaponKind)
        return AvatarAnimWeapon::create(kind, scale);
    auto* rig = new AvatarAnim();
    return engine::autoreleaseIfInitialised(rig, rig->init(kind, scale));
}

AvatarAnim* AvatarAnim::createWithWeaponKind(std::uint8_t weaponKind, float scale)
{
    // A weapon kind that matches no weapon becomes anim kind 0, so the caller gets the lobby rig
    // and not a failure.
    return create(getAnimKindWithWeaponKind(weaponKind), scale);
}

// Replaces the caller's rig in place with one of another kind. The new rig is created first, so on
// failure the old one stays in the scene and in the caller's pointer. Anchor, position, parent,
// z-order and tag are carried over; the look is not, so the caller has to dress the new rig again.
// With *rig null the new rig is only stored, and attaching it is left to the caller.
void AvatarAnim::recreate(AvatarAnim** rig, AnimKind kind, float scale)
{
    if (!rig)
        return;
    AvatarAnim* fresh = create(kind, scale);
    if (!fresh)
        return;
    AvatarAnim* old = *rig;
    if (old) {
        fresh->setAnchorPoint(old->getAnchorPoint());
        fresh->setPosition(old->getPosition());
        // The new rig joins the parent while the old one is still there, because the z-order, tag
        // and parent are read from the old rig. Removing the old rig may drop its last reference,
        // so it is not touched after that.
        if (engine::Node* parent = old->getParent())
            parent->addChild(fresh, old->getLocalZOrder(), old->getTag());
        old->removeAllChildren();
        old->removeFromParent();
    }
    *rig = fresh;
}

AvatarAnim::AnimKind AvatarAnim::getAnimKindWithWeaponKind(std::uint8_t weaponKind)
{
    // 0 is the lobby's weapon kind in the motion table, never a weapon: a
    // constant the define download left at 0 matches nothing.
    if (weaponKind == 0)
        return 0;
    const auto kinds = weaponKinds();
    // The first match wins if two constants are equal. A match at index 2, the axe, returns 1 + 2
    // = 3.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == weaponKind)
            return static_cast<AnimKind>(kFirstWeaponKind + i);
    }
    return 0;
}

std::uint8_t AvatarAnim::getWeaponKindWithAnimKind(AnimKind kind)
{
    // The range test guards the array access below: kind 9 reads index 8, the last entry, while 0
    // and anything above 9 answer 0.
    if (kind < kFirstWeaponKind || kind > kLastWeaponKind)
        return 0;
    return weaponKinds()[kind - kFirstWeaponKind];
}

// --- Naming and loading ---

std::string AvatarAnim::getAnimFileName(AnimKind kind, std::uint8_t motionKind)
{
    // Motion kind 0 stands for the usual motion, so callers can leave the choice open. The result
    // is a numeric file id as text, which serves as directory name, file name and prefix of the
    // rig's sprite names.
    if (motionKind == 0)
        motionKind = DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL;
    return std::to_string(AvatarMotionManager::getInstance()->getFileId(getWeaponKindWithAnimKind(kind), motionKind));
}

std::string AvatarAnim::makeAnimResourcePath(AnimKind kind, std::uint8_t motionKind)
{
    return DefinePathUtil::getDefine().DEF_PATH_REFERENCE_AVATAR_MOTION + getAnimFileName(kind, motionKind) + "/";
}

std::string AvatarAnim::makeAnimFilePath(AnimKind kind, std::uint8_t motionKind)
{
    // The id appears twice: file id 12 gives the motion path followed by "12/12.sam".
    return makeAnimResourcePath(kind, motionKind) + getAnimFileName(kind, motionKind) + ".sam";
}

std::uint8_t AvatarAnim::getMotionKind() const
{
    return DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL;
}

// Resolves the motion file, checks its path and loads it. A false return leaves m_parts unset by
// this call; the part methods test it for null and then do nothing.
bool AvatarAnim::init(AnimKind kind, float scale)
{
    const std::uint8_t motionKind = getMotionKind();
    m_animKind = kind;
    // Every sprite name handed to AnimBase later starts with this prefix, so it has to be the id
    // of the very file loaded below.
    m_spritePrefix = getAnimFileName(kind, motionKind);
    const std::string directory = makeAnimResourcePath(kind, motionKind);
    const std::string file = directory + m_spritePrefix + ".sam";
    // The motion path is server text: it may only name a place among the
    // game's own files.
    if (!Connect::isSafeRelativePath(file))
        return false;
    setMotionPath(directory);
    if (!AnimBase::init(file, scale, 0, nullptr))
        return false;
    // The table from part keys to sprite names for each layer. It comes from the manager, not from
    // the motion file, and holds names without the rig's prefix.
    m_parts = AvatarAnimPartsManager::getInstance()->getGeneral();
    return true;
}

// --- Appearance ---

void AvatarAnim::changeAppearance(const AvatarAppearanceData& data)
{
    changeAppearance(AvatarAppear::create(data));
}

// Starts a change of look. With no appearance or an empty image list the loading figure is shown
// at once; otherwise the images are requested as one set and applyAppearance runs when the set is
// finished.
void AvatarAnim::changeAppearance(AvatarAppear* appear)
{
    // changeHeadAcc and changeFaceAcc only ever raise these flags, so without the reset a mask
    // from the former look would go on hiding the head of the new one.
    m_mouthOffFlg = false;
    m_headOffFlg = false;
    // Counted up even when only the loading figure follows, so that an older request still under
    // way cannot put its look on afterwards. If look A took serial 5 and look B serial 6, A's
    // completion finds 5 against 6 and returns.
    const std::uint64_t serial = ++m_appearanceSerial;
    if (!appear) {
        changeLoading();
        return;
    }
    const AvatarAppearanceData data = appear->getAvatarAppearanceData();
    const std::vector<ResourceSimple::Item> items = appear->getAvatarUrlPath();
    if (items.empty()) {
        changeLoading();
        return;
    }

    // Errors reported inside the call are packs in their hour of back-off;
    // later ones are downloads that failed. The downloader finishes the set
    // in both cases, but only a set with something on the device is shown.
    struct Outcome {
        // True only while loadSetAsync itself is running; it tells the two sorts of error apart.
        bool inCall { true };
        std::size_t skipped { 0 };
        bool failed { false };
    };
    // Shared by the callbacks, which can run after this function has returned, so it cannot live
    // on the stack.
    auto outcome = std::make_shared<Outcome>();
    const std::size_t count = items.size();
    ResourceSimple::getInstance()->loadSetAsync(
        this, items,
        [this, data, serial, outcome, count] {
            // Three reasons to leave the figure as it is: a newer look was asked for, a download
            // failed, or nothing could be had. Of 10 items, 3 skipped during the call still let
            // the look be applied, all 10 skipped do not, and a single later failure is enough to
            // stop it.
            if (serial != m_appearanceSerial || outcome->failed || outcome->skipped == count)
                return;
            applyAppearance(data);
        },
        [outcome] {
            if (outcome->inCall)
                ++outcome->skipped;
            else
                outcome->failed = true;
        },
        [this] { changeLoading(); });
    // Has to follow the call directly: errors from here on count as failed downloads and no longer
    // as skipped packs.
    outcome->inCall = false;
}

// Puts the whole look on, part by part. The order matters where several steps address the same
// sprites: skin before clothes, default eyes and mouth before the chosen ones, and hiding the head
// or mouth after everything that could show them again.
void AvatarAnim::applyAppearance(const AvatarAppearanceData& data)
{
    m_loadingFlg = false;
    changeSkin(data.skin);
    // The default set goes first because changeEye addresses the same six expression sprites
    // again; the other way round the defaults would cover the chosen eyes. The mouth below works
    // alike.
    changeEyeDefault();
    changeEye(data.eye);
    changeMouthDefault();
    changeMouth(data.mouth);
    changeEyebrow(data.eyebrow);
    changeFrontHair(data.hair_front);
    changeBackHair(data.hair_back);
    // Each accessory slot has a layer of its own, so the first and second accessory do not replace
    // each other's sprites.
    changeBodyAccFirst(data.body_acc);
    changeSkinAccFirst(data.skin_acc);
    changeFaceAccFirst(data.face_acc);
    changeBodyAccSecond(data.body_acc_second);
    changeSkinAccSecond(data.skin_acc_second);
    changeFaceAccSecond(data.face_acc_second);
    if (!data.head_acc_off) {
        changeHeadAccFirst(data.head_acc);
        changeHeadAccSecond(data.head_acc_second);
    } else {
        // Hidden head accessories: a re-used rig must not keep showing those
        // of the look it showed before.
        changeShowHeadAcc(false, 0, 0);
    }
    // Clothes and shoes replace sprites of the body layer that changeSkin has already set, so they
    // come after it. The images made for this skin number then go over the same parts.
    changeClothes(data.clothes);
    changeClothesSkin(data.clothes, data.skin);
    changeShoes(data.shoes);
    changeShoesSkin(data.shoes, data.skin);
    changeWeapon(data.weapon);
    // The flags were raised by the accessory steps above. Run any earlier, this would be undone by
    // changeMouth or the hair and eye steps.
    if (m_mouthOffFlg)
        offMouse();
    if (m_headOffFlg) {
        offMouse();
        offHead();
    }
    // Comes after all replacements and after the frame cache lookups of the accessory steps.
    removeUnusedSpriteFrame();
}

void AvatarAnim::changeShowHeadAcc(bool show, std::uint32_t first, std::uint32_t second)
{
    // Hiding is done by changing to id 0, which takes the same path as a real accessory. A mask
    // shown this way raises m_headOffFlg but does not hide the head by itself; applyAppearance
    // does that.
    changeHeadAccFirst(show ? first : 0);
    changeHeadAccSecond(show ? second : 0);
}

// One image for each entry of skinBodyKeys, in the same order, which changeLoading relies on when
// it pairs them by index. Index 0 gives "avatar_1.png", index 13 "avatar_14.png", and index 14,
// the head, gives the face image.
std::vector<std::string> AvatarAnim::getLoadingImageFiles()
{
    std::vector<std::string> files;
    const auto& keys = skinBodyKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Comparing with a std::string compares the text; two plain char pointers would compare
        // addresses.
        files.push_back(keys[i] == std::string(kBodyHead)
                ? std::string(kLoadingFace)
                : numbered(std::string(kLoading) + "avatar_", static_cast<int>(i + 1)));
    }
    return files;
}

// Shows the neutral loading figure by replacing the 15 skin parts. The flag stays set until
// applyAppearance clears it.
void AvatarAnim::changeLoading()
{
    m_loadingFlg = true;
    std::vector<ReplaceData> list;
    const auto& keys = skinBodyKeys();
    const std::vector<std::string> images = getLoadingImageFiles();
    // The conditional yields a temporary map in both cases, and binding it to a reference keeps it
    // alive to the end of the function, so the iterators found below stay valid.
    const AvatarAnimParts::PartsMap& body = m_parts ? m_parts->getPartsMap(kLayerBody) : AvatarAnimParts::PartsMap();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto found = body.find(keys[i]);
        // A key the map lacks is passed on with an empty name, which prefixed() drops later.
        list.push_back({ found == body.end() ? std::string() : found->second, images[i] });
    }
    replaceSprite(list, true);
}

// The common route of the sheet-based part changes: looks up each key's sprite name in the given
// layer and pairs it with the numbered frame. Prefix "avatar_12_" and frame 3 give
// "avatar_12_3.png". Keys missing from the layer get an empty name and are dropped in prefixed().
void AvatarAnim::replaceFromSheet(const std::string& sheet, const std::string& framePrefix, const char* layer,
    const std::vector<PartKey>& keys, bool resume)
{
    if (!m_parts)
        return;
    const AvatarAnimParts::PartsMap& map = m_parts->getPartsMap(layer);
    std::vector<ReplaceData> list;
    for (const PartKey& key : keys) {
        auto found = map.find(key.key);
        list.push_back({ found == map.end() ? std::string() : found->second,
            numbered(framePrefix, key.frame) });
    }
    replaceSprite(list, sheet, resume);
}

void AvatarAnim::changePart(
    int kind, std::uint32_t id, const char* layer, const std::vector<PartKey>& keys, bool resume)
{
    // For kind 3 and id 12 the sheet is "img/avatar/3/12/12" and the first frame
    // "avatar_12_1.png". The kind appears in the sheet path only, not in the frame name.
    const std::string k = std::to_string(kind);
    const std::string n = decimal(id);
    replaceFromSheet("img/avatar/" + k + "/" + n + "/" + n, "avatar_" + n + "_", layer, keys, resume);
}

// Does not use changePart because skin frames also carry the kind, 0, in their names: skin 2 uses
// sheet "img/avatar/0/2/2" with frames "avatar_0_2_1.png" to "avatar_0_2_15.png".
void AvatarAnim::changeSkin(std::uint8_t skin)
{
    const std::string s = std::to_string(skin);
    std::vector<PartKey> keys;
    int frame = 1;
    for (const char* key : skinBodyKeys())
        keys.push_back({ key, frame++ });
    replaceFromSheet("img/avatar/0/" + s + "/" + s, "avatar_0_" + s + "_", kLayerBody, keys, true);
}

void AvatarAnim::changeEyeDefault()
{
    // The default sheet sits under id 0, but its frames are named after the equipment kind, which
    // changePart could not produce. Only the six expression eyes, frames 4 to 9, have defaults;
    // normal, half and closed eyes come from changeEye alone.
    const std::string k = std::to_string(DefineUtil::getDefine().DEF_EQUIPMENT_EYE);
    replaceFromSheet("img/avatar/" + k + "/0/0", "avatar_" + k + "_", kLayerEye,
        { { kEyeType1, 4 }, { kEyeType2, 5 }, { kEyeType3, 6 }, { kEyeType4, 7 }, { kEyeType5, 8 }, { kEyeType6, 9 } },
        true);
}

void AvatarAnim::changeEye(std::uint32_t id)
{
    // Passes false for resume, unlike changeEyeDefault, since this set is laid over the default
    // one.
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_EYE, id, kLayerEye,
        { { kEyeNormal, 1 }, { kEyeHalf, 2 }, { kEyeClose, 3 }, { kEyeType1, 4 }, { kEyeType2, 5 }, { kEyeType3, 6 },
            { kEyeType4, 7 }, { kEyeType5, 8 }, { kEyeType6, 9 } },
        false);
}

void AvatarAnim::changeMouthDefault()
{
    // Same scheme as the eyes, shifted: the mouth has one basic image, so its expressions are
    // frames 2 to 7.
    const std::string k = std::to_string(DefineUtil::getDefine().DEF_EQUIPMENT_MOUTH);
    replaceFromSheet("img/avatar/" + k + "/0/0", "avatar_" + k + "_", kLayerMouth,
        { { kMouthType1, 2 }, { kMouthType2, 3 }, { kMouthType3, 4 }, { kMouthType4, 5 }, { kMouthType5, 6 },
            { kMouthType6, 7 } },
        true);
}

void AvatarAnim::changeMouth(std::uint32_t id)
{
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_MOUTH, id, kLayerMouth,
        { { kMouthNormal, 1 }, { kMouthType1, 2 }, { kMouthType2, 3 }, { kMouthType3, 4 }, { kMouthType4, 5 },
            { kMouthType5, 6 }, { kMouthType6, 7 } },
        false);
}

void AvatarAnim::changeEyebrow(std::uint32_t id)
{
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_EYEBROW, id, kLayerBrow,
        { { kBrowNormal, 1 }, { kBrowAngry, 2 }, { kBrowSad, 3 } }, false);
}

void AvatarAnim::changeFrontHair(std::uint32_t id)
{
    // Front and back hair are chosen separately but share one equipment kind and one layer. Front
    // hair touches frame 1 only and back hair frames 2 to 7, so neither call disturbs the other.
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_HAIR, id, kLayerBhair, { { kHairFront, 1 } }, true);
}

void AvatarAnim::changeBackHair(std::uint32_t id)
{
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_HAIR, id, kLayerBhair,
        { { kHairBack, 2 }, { kHairNeck, 3 }, { kHairPony, 4 }, { kHairRtwin, 5 }, { kHairLtwin, 6 },
            { kHairLong, 7 } },
        true);
}

// An accessory's frames are numbered across four methods: head 1 to 3, face 4 and 5, skin 6, body
// 7 to 13. The numbers therefore must not be restarted here or in the others.
void AvatarAnim::changeHeadAcc(const char* layer, std::uint32_t id)
{
    // The replacement goes first and the mask lookup follows it. For id 40 the mask is
    // "avatar_40_3.png".
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_ACCESSORY, id, layer,
        { { kAccFhead, 1 }, { kAccBhead, 2 }, { kAccMask, 3 } }, true);
    // A mask image covers the whole head.
    if (frameCached(numbered("avatar_" + decimal(id) + "_", 3)))
        m_headOffFlg = true;
}

void AvatarAnim::changeFaceAcc(const char* layer, std::uint32_t id)
{
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_ACCESSORY, id, layer, { { kAccGlass, 4 }, { kAccHaunt, 5 } },
        true);
    // The fifth image covers the mouth.
    if (frameCached(numbered("avatar_" + decimal(id) + "_", 5)))
        m_mouthOffFlg = true;
}

void AvatarAnim::changeSkinAcc(const char* layer, std::uint32_t id)
{
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_ACCESSORY, id, layer, { { kAccSkin, 6 } }, true);
}

void AvatarAnim::changeBodyAcc(const char* layer, std::uint32_t id)
{
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_ACCESSORY, id, layer,
        { { kAccFcarry, 7 }, { kAccBcarry, 8 }, { kAccBrooch, 9 }, { kAccMant, 10 }, { kAccTail, 11 },
            { kAccRloin, 12 }, { kAccLloin, 13 } },
        true);
}

void AvatarAnim::changeHeadAccFirst(std::uint32_t id)
{
    changeHeadAcc(kLayerAcc1, id);
}

void AvatarAnim::changeHeadAccSecond(std::uint32_t id)
{
    changeHeadAcc(kLayerAcc2, id);
}

void AvatarAnim::changeFaceAccFirst(std::uint32_t id)
{
    changeFaceAcc(kLayerAcc1, id);
}

void AvatarAnim::changeFaceAccSecond(std::uint32_t id)
{
    changeFaceAcc(kLayerAcc2, id);
}

void AvatarAnim::changeSkinAccFirst(std::uint32_t id)
{
    changeSkinAcc(kLayerAcc1, id);
}

void AvatarAnim::changeSkinAccSecond(std::uint32_t id)
{
    changeSkinAcc(kLayerAcc2, id);
}

void AvatarAnim::changeBodyAccFirst(std::uint32_t id)
{
    changeBodyAcc(kLayerAcc1, id);
}

void AvatarAnim::changeBodyAccSecond(std::uint32_t id)
{
    changeBodyAcc(kLayerAcc2, id);
}

const std::vector<AvatarAnim::PartKey>& AvatarAnim::clothesKeys()
{
    // The numbers 3 and 6 are left out on purpose: they are the feet, which belong to shoesKeys.
    // Numbers 1 to 14 match the skin's numbering, so a garment frame lands on the same limb as the
    // skin frame it covers.
    static const std::vector<PartKey> keys = { { kBodyRthigh, 1 }, { kBodyRshin, 2 }, { kBodyLthigh, 4 },
        { kBodyLshin, 5 }, { kBodyRbrachium, 7 }, { kBodyRforearm, 8 }, { kBodyRhand, 9 }, { kBodyLbrachium, 10 },
        { kBodyLforearm, 11 }, { kBodyLhand, 12 }, { kBodyUpper, 13 }, { kBodyLower, 14 }, { kBodyRskirt, 15 },
        { kBodyLskirt, 16 } };
    return keys;
}

const std::vector<AvatarAnim::PartKey>& AvatarAnim::shoesKeys()
{
    static const std::vector<PartKey> keys = { { kBodyRfoot, 3 }, { kBodyLfoot, 6 } };
    return keys;
}

// Serves clothes and shoes alike; both are of the clothes equipment kind and differ only in their
// keys. Shoes with id 30 use "avatar_30_3.png" and "avatar_30_6.png".
void AvatarAnim::changeBodyPart(std::uint32_t id, const std::vector<PartKey>& keys)
{
    if (id != 0) {
        changePart(DefineUtil::getDefine().DEF_EQUIPMENT_CLOTHES, id, kLayerBody, keys, true);
        return;
    }
    // Nothing worn: a mannequin body (the skirts stay as they are).
    if (!m_parts)
        return;
    const AvatarAnimParts::PartsMap& body = m_parts->getPartsMap(kLayerBody);
    std::vector<ReplaceData> list;
    for (const PartKey& key : keys) {
        if (key.key == std::string(kBodyRskirt) || key.key == std::string(kBodyLskirt))
            continue;
        auto found = body.find(key.key);
        list.push_back({ found == body.end() ? std::string() : found->second,
            numbered(kMannequin, key.frame) });
    }
    replaceSprite(list, true);
}

void AvatarAnim::changeBodyPartSkin(std::uint32_t id, std::uint8_t skin, const std::vector<PartKey>& keys)
{
    // The skin number is added to both names: clothes 30 on skin 2 use a sheet ending in "30/30_2"
    // and frames such as "avatar_30_2_1.png". False for resume, because these images go over those
    // changeBodyPart has just set.
    const std::string n = decimal(id);
    const std::string s = std::to_string(skin);
    const std::string k = std::to_string(DefineUtil::getDefine().DEF_EQUIPMENT_CLOTHES);
    replaceFromSheet("img/avatar/" + k + "/" + n + "/" + n + "_" + s, "avatar_" + n + "_" + s + "_", kLayerBody, keys,
        false);
}

void AvatarAnim::changeClothes(std::uint32_t id)
{
    changeBodyPart(id, clothesKeys());
}

void AvatarAnim::changeClothesSkin(std::uint32_t id, std::uint8_t skin)
{
    changeBodyPartSkin(id, skin, clothesKeys());
}

void AvatarAnim::changeShoes(std::uint32_t id)
{
    changeBodyPart(id, shoesKeys());
}

void AvatarAnim::changeShoesSkin(std::uint32_t id, std::uint8_t skin)
{
    changeBodyPartSkin(id, skin, shoesKeys());
}

void AvatarAnim::changeWeapon(std::uint32_t id)
{
    changePart(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON, id, kLayerWeapon,
        { { kWeaponMain, 1 }, { kWeaponArrow, 2 } }, true);
}

// Turns keys into sprite names and hands them to resumeSprite, which adds the prefix. Keys the
// layer does not have are skipped, so callers can pass the full list for any rig.
void AvatarAnim::resumeLayer(const char* layer, const std::vector<const char*>& keys)
{
    if (!m_parts)
        return;
    const AvatarAnimParts::PartsMap& map = m_parts->getPartsMap(layer);
    std::vector<std::string> names;
    for (const char* key : keys) {
        auto found = map.find(key);
        if (found != map.end())
            names.push_back(found->second);
    }
    resumeSprite(names);
}

void AvatarAnim::offMouse()
{
    // Lists all seven mouths, not just the normal one, since an expression motion may show any of
    // them.
    resumeLayer(kLayerMouth,
        { kMouthNormal, kMouthType1, kMouthType2, kMouthType3, kMouthType4, kMouthType5, kMouthType6 });
}

void AvatarAnim::offEye()
{
    resumeLayer(kLayerEye,
        { kEyeNormal, kEyeHalf, kEyeClose, kEyeType1, kEyeType2, kEyeType3, kEyeType4, kEyeType5, kEyeType6 });
}

// Covers head, hair, brows, eyes and the head and face accessories of both slots. The mouth is not
// included, so applyAppearance calls offMouse as well.
void AvatarAnim::offHead()
{
    resumeLayer(kLayerBody, { kBodyHead });
    resumeLayer(kLayerBhair, { kHairFront, kHairBack, kHairNeck, kHairPony, kHairRtwin, kHairLtwin, kHairLong });
    resumeLayer(kLayerBrow, { kBrowNormal, kBrowAngry, kBrowSad });
    // The mask itself stays.
    resumeLayer(kLayerAcc1, { kAccFhead, kAccBhead, kAccGlass, kAccHaunt });
    resumeLayer(kLayerAcc2, { kAccFhead, kAccBhead, kAccGlass, kAccHaunt });
    offEye();
}

// Makes table names into names of this rig: with file id 12, "x" becomes "12x". Empty names have
// to be dropped before the prefix is added, or they would turn into the bare prefix and no longer
// look empty. The new image names are left alone.
std::vector<AnimBase::ReplaceData> AvatarAnim::prefixed(const std::vector<ReplaceData>& list) const
{
    std::vector<ReplaceData> out;
    for (const ReplaceData& entry : list) {
        if (!entry.name.empty())
            out.push_back({ m_spritePrefix + entry.name, entry.newName });
    }
    return out;
}

bool AvatarAnim::replaceSprite(const std::vector<ReplaceData>& list, bool resume)
{
    // The AnimBase qualifier is needed, as a plain call would find this method again. Callers pass
    // names without the prefix, which is added only here.
    return AnimBase::replaceSprite(prefixed(list), resume);
}

bool AvatarAnim::replaceSprite(const std::vector<ReplaceData>& list, const std::string& sheet, bool resume)
{
    return AnimBase::replaceSprite(prefixed(list), sheet, resume);
}

void AvatarAnim::resumeSprite(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& name : names) {
        if (!name.empty())
            out.push_back(m_spritePrefix + name);
    }
    AnimBase::resumeSprite(out);
}

void AvatarAnim::changeEffect(std::uint8_t) {}

std::vector<std::string> AvatarAnim::effectSuffixes(const std::string& size, int first, int count)
{
    // Image number 1 carries no number: size "L" from 1 with count 3 gives "L.png", "L_2.png",
    // "L_3.png". A count of 0 gives an empty list.
    std::vector<std::string> out;
    for (int n = first; n < first + count; ++n)
        out.push_back(n == 1 ? size + ".png" : size + "_" + std::to_string(n) + ".png");
    return out;
}

std::vector<AnimBase::ReplaceData> AvatarAnim::numberedImages(
    const std::vector<std::string>& suffixes, const std::string& folder)
{
    std::vector<ReplaceData> out;
    // Numbers by position from 1, whatever number the suffix holds: "L_2.png" and "L_3.png" with
    // folder "fx/" are paired with "fx/1.png" and "fx/2.png". The folder is joined as it is, so it
    // needs its own trailing slash.
    int n = 1;
    for (const std::string& suffix : suffixes)
        out.push_back({ suffix, numbered(folder, n++) });
    return out;
}

// --- Motions ---

void AvatarAnim::playPlain(const std::string& label, RepeatType repeat, const MotionCallback& callback)
{
    AnimCallback end;
    if (callback)
        end = [callback](engine::Node*, std::string) { callback(); };
    playMotion(label, repeat, AnimCallback(), end);
}

void AvatarAnim::playStored(const std::string& label, const MotionCallback& callback, bool backToWait)
{
    // There is a single slot, so starting another stored motion replaces a callback that has not
    // run yet. The end handler reads the slot when the motion ends and does not keep the callback
    // given here.
    m_motionCallback = callback;
    CallbackMap ends;
    ends[label] = [this, backToWait](engine::Node*, std::string) {
        // Copied: the callback may start a motion that replaces it.
        const MotionCallback stored = m_motionCallback;
        if (stored)
            stored();
        // The wait is started after the callback, so it follows any motion the callback itself
        // started. The rig is still used at this point, so the callback must not destroy it.
        if (backToWait)
            playMotionWait(true, nullptr);
    };
    playMotion(label, Once, CallbackMap(), ends);
}

void AvatarAnim::playMotionWait(bool repeat, const MotionCallback& callback)
{
    playPlain("wait", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWalk(bool repeat, const MotionCallback& callback)
{
    playPlain("walk", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionRun(bool repeat, const MotionCallback& callback)
{
    playPlain("run", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionJoy(bool repeat, const MotionCallback& callback)
{
    playPlain("joy", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionRandom(bool, const MotionCallback& callback)
{
    // Remainder 1 runs twice, 2 cheers twice and 0 attacks once. The nested call passes the
    // callback to the second round only, so the caller hears of the end once. The repeat argument
    // is ignored.
    switch (engine::Random::shared().next31() % 3) {
    case 1:
        playMotionRun(false, [this, callback] { playMotionRun(false, callback); });
        break;
    case 2:
        playMotionJoy(false, [this, callback] { playMotionJoy(false, callback); });
        break;
    default: {
        CallbackMap ends;
        // The callback is tied to the end of this section and not to the label "combo_attack" that
        // is played, so keys of the callback maps may differ from the motion's own label.
        if (callback)
            ends["atk_hit_dmg"] = [callback](engine::Node*, std::string) { callback(); };
        playMotionAttack(false, CallbackMap(), ends);
        break;
    }
    }
}

void AvatarAnim::playMotionJump(const MotionCallback& callback)
{
    playStored("jump", callback, true);
}

void AvatarAnim::playMotionBow(const MotionCallback& callback)
{
    playStored("bow", callback, true);
}

void AvatarAnim::playMotionLogin(const MotionCallback& callback)
{
    playStored("log_in", callback, true);
}

void AvatarAnim::playMotionLogout(const MotionCallback& callback)
{
    // The only stored motion that does not go back to waiting afterwards.
    playStored("log_out", callback, false);
}

void AvatarAnim::playMotionAwkward(bool repeat, const MotionCallback& callback)
{
    // The repeat flag goes through asEndRepeatType here, as for pose, sit and down. The "combo_"
    // in a label does not decide this: attack, heal and the skills use asRepeatType.
    playPlain("combo_awkward", asEndRepeatType(repeat), callback);
}

void AvatarAnim::playMotionDance(bool repeat, const MotionCallback& callback)
{
    playPlain("dance1", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionPose(bool repeat, const MotionCallback& callback)
{
    playPlain("combo_pose", asEndRepeatType(repeat), callback);
}

void AvatarAnim::playMotionSit(bool repeat, const MotionCallback& callback)
{
    playPlain("combo_sit", asEndRepeatType(repeat), callback);
}

void AvatarAnim::playMotionHighTouch(bool repeat, const MotionCallback& callback)
{
    playPlain("hightouch", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWaitSmile(bool repeat, const MotionCallback& callback)
{
    playPlain("wait_smile", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWaitCry(bool repeat, const MotionCallback& callback)
{
    playPlain("wait_cry", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWaitAngry(bool repeat, const MotionCallback& callback)
{
    playPlain("wait_angry", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWaitVeryAngry(bool repeat, const MotionCallback& callback)
{
    playPlain("wait_very_angry", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWaitAwkward(bool repeat, const MotionCallback& callback)
{
    playPlain("wait_awkward", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWaitExcitement(bool repeat, const MotionCallback& callback)
{
    playPlain("wait_excitement", asRepeatType(repeat), callback);
}

void AvatarAnim::playMotionWaitSurprise(bool repeat, const MotionCallback& callback)
{
    playPlain("wait_surprise", asRepeatType(repeat), callback);
}

// Gives the label that playMotionWaitExpressionBranch would play for the same number. The two
// switches have to be changed together; 0, negative numbers and anything above 7 mean the plain
// wait.
std::string AvatarAnim::getExpressionBranchLabel(int expression)
{
    switch (expression) {
    case 1:
        return "wait_smile";
    case 2:
        return "wait_cry";
    case 3:
        return "wait_angry";
    case 4:
        return "wait_very_angry";
    case 5:
        return "wait_awkward";
    case 6:
        return "wait_excitement";
    case 7:
        return "wait_surprise";
    default:
        return "wait";
    }
}

void AvatarAnim::playMotionWaitExpressionBranch(int expression, bool repeat, const MotionCallback& callback)
{
    switch (expression) {
    case 1:
        return playMotionWaitSmile(repeat, callback);
    case 2:
        return playMotionWaitCry(repeat, callback);
    case 3:
        return playMotionWaitAngry(repeat, callback);
    case 4:
        return playMotionWaitVeryAngry(repeat, callback);
    case 5:
        return playMotionWaitAwkward(repeat, callback);
    case 6:
        return playMotionWaitExcitement(repeat, callback);
    case 7:
        return playMotionWaitSurprise(repeat, callback);
    default:
        return playMotionWait(repeat, callback);
    }
}

// From here on the motions take maps of start and end callbacks keyed by label, in place of one
// end callback, so a caller can react to single sections of a motion.
void AvatarAnim::playMotionDefence(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("defence", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionDamage(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("damage", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionDown(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    // Uses the end repeat mode, whereas the moving and repeating variants below use the ordinary
    // one.
    playMotion("combo_down", asEndRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionDownMove(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_down_move", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionDownRepeat(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("down_repeat", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionAbnormalState(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("abnormal_state", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionWaitWeapon(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("wait_weapon", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionAttack(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_attack", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionHeal(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_heal", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionSupport(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_support", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionSkill(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_skill", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotion5Skill(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_5_skill", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotion3Skill(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_3_skill", asRepeatType(repeat), starts, ends);
}

void AvatarAnim::playMotionAllSkill(bool repeat, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_all_skill", asRepeatType(repeat), starts, ends);
}

// --- Frame updates ---

void AvatarAnim::scheduleUpdate()
{
    // The inner animation node is scheduled separately, since scheduling the rig alone does not
    // schedule it. The qualified call reaches the engine's version and not this one again; the
    // null test covers a rig without an inner node.
    engine::Node::scheduleUpdate();
    if (anim::AnimNode* inner = getAnimNode())
        inner->scheduleUpdate();
}

void AvatarAnim::unscheduleUpdate()
{
    // Has to mirror scheduleUpdate: stopping only the outer node would leave the inner one
    // scheduled and the animation still being updated.
    engine::Node::unscheduleUpdate();
    if (anim::AnimNode* inner = getAnimNode())
        inner->unscheduleUpdate();
}
