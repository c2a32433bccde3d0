// The icons and the on-demand thumbnails of Thum; the panels are in
// ThumStatus.cpp.

#include "ui/Thum.h"

#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserSetting.h"
#include "ui/ChatStampImage.h"
#include "ui/Layout.h"
#include "ui/LoadingIcon.h"

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/ActionInterval.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Entry = std::pair<std::uint8_t, const char*>;

// The image of the first entry whose constant equals the kind.
std::string lookUp(std::uint8_t kind, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        if (entry.first == kind)
            return entry.second;
    // Empty stands for "no image": spriteOf turns it into null, and the placing helpers skip null.
    return {};
}

engine::Sprite* spriteOf(const std::string& path)
{
    return path.empty() ? nullptr : engine::Sprite::create(path);
}

constexpr const char* kNormalMount = "Parts/Thum/ThumbnailMountNormal.png";
constexpr const char* kNormalFrame = "Parts/Thum/ThumbnailFrameNormal.png";
constexpr const char* kHairAcc = "Parts/Thum/ThumAcc.png";
constexpr const char* kLevelIcon = "Parts/Thum/IconLv.png";
constexpr const char* kLockIcon = "Parts/General/LockSmall.png";
constexpr const char* kItemIconPlaceholder = "Parts/Thum/IconTamashiWaterSmall.png";
// The picture layers of equipment, guardians and items stay below 10, so the frame covers their
// edges; the marks lie over the frame and the title over the marks.
constexpr int kFrameZ = 10;
constexpr int kDecorationZ = 20;
constexpr int kTitleZ = 40;
// The z orders of the hair layers, from the back hair up to the long hair.
constexpr std::array<int, 6> kHairLayerZ { 5, 1, 2, 8, 0, 3 };

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// The node's centre at half its scaled size from the corner.
void placeInCorner(engine::Node* canvas, engine::Node* node, Corner corner, float scale, int z)
{
    // Callers pass the result of a lookup straight in, so a kind without an image simply leaves
    // its corner empty.
    if (!node)
        return;
    node->setScale(scale);
    const engine::Size size = canvas->getContentSize();
    // On a canvas 100 wide, a node 40 wide at scale 0.5 has a half width of 10, so its centre goes
    // to x 10 on the left or x 90 on the right. This holds for a node anchored at its middle.
    const float halfWidth = node->getContentSize().width * scale / 2;
    const float halfHeight = node->getContentSize().height * scale / 2;
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    node->setPosition(left ? halfWidth : size.width - halfWidth, top ? size.height - halfHeight : halfHeight);
    canvas->addChild(node, z);
}

void placeAtCentre(engine::Node* canvas, engine::Node* node, int z)
{
    if (!node)
        return;
    node->setPosition(canvas->getContentSize().width / 2, canvas->getContentSize().height / 2);
    canvas->addChild(node, z);
}

// The placeholder shows the canvas from now on.
void takeRendered(engine::Sprite* placeholder, engine::Node* canvas)
{
    // Only the texture and its rectangle are taken over. The placeholder stays the same node, so
    // the pointer its owner holds, its parent and its position remain valid.
    engine::Sprite* rendered = Layout::makeRenderSprite(canvas);
    placeholder->setTexture(rendered->getTexture());
    placeholder->setTextureRect(rendered->getTextureRect());
}

void addSpinner(engine::Sprite* placeholder)
{
    // One spinner however often the request is told to wait.
    if (placeholder->getChildByName(LoadingIcon::kChildName))
        return;
    LoadingIcon* icon = LoadingIcon::create();
    icon->setPosition(placeholder->getContentSize().width / 2, placeholder->getContentSize().height / 2);
    placeholder->addChild(icon, 0, LoadingIcon::kChildName);
}

void removeSpinner(engine::Node* placeholder)
{
    placeholder->removeChildByName(LoadingIcon::kChildName);
}

// Asks for the pack of the placeholder; `started` gives it its blank picture
// before the spinner goes up.
void fetch(engine::Sprite* placeholder, const ResourceSimple::Item& pack, std::function<void()> done,
    std::function<void()> started)
{
    ResourceSimple::getInstance()->loadSetAsync(
        placeholder, pack, std::move(done), nullptr, [placeholder, started = std::move(started)] {
            // The spinner doubles as the sign that the blank picture has been drawn, so this test
            // has to come before addSpinner. A repeated wait then does not render the blank again.
            // `started` may be empty, as it is for item icons.
            if (started && !placeholder->getChildByName(LoadingIcon::kChildName))
                started();
            addSpinner(placeholder);
        });
}

std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

// The level number at the bottom right with its mark just left of it.
void addLevel(engine::Node* canvas, std::uint32_t level)
{
    // Without the number there is no mark either, since the mark takes its position from the
    // number.
    engine::Node* number = Layout::makeWhiteNavyNum(level, false, 0, Layout::MinusFlg::Right);
    if (!number)
        return;
    // placeInCorner and the sum for the mark both treat the position as the centre.
    number->setAnchorPoint({ 0.5f, 0.5f });
    placeInCorner(canvas, number, Corner::BottomRight, 1, kDecorationZ);
    engine::Sprite* mark = spriteOf(kLevelIcon);
    if (!mark)
        return;
    // With the number's centre at x 80, its width 20 and a mark 16 wide, the mark goes to 80 - 10
    // - 8 = 62; its right edge, 70, meets the number's left edge.
    mark->setPosition(number->getPositionX() - number->getContentSize().width / 2 - mark->getContentSize().width / 2,
        number->getPositionY());
    canvas->addChild(mark, kDecorationZ);
}

void addLock(engine::Node* canvas)
{
    engine::Sprite* lock = spriteOf(kLockIcon);
    if (!lock)
        return;
    // Anchored at its left edge, the lock sits flush with the canvas whatever its width.
    lock->setAnchorPoint({ 0, 0.5f });
    lock->setPosition(0, canvas->getContentSize().height / 2);
    canvas->addChild(lock, kDecorationZ);
}

void addTitle(engine::Node* canvas, std::int8_t title, float x)
{
    // Title 0 has an empty path and ends here without an image.
    engine::Sprite* image = spriteOf(Thum::getThumLeftTopTitle(title));
    if (!image)
        return;
    image->setAnchorPoint({ 0, 0.5f });
    image->setPosition(x, canvas->getContentSize().height - image->getContentSize().height / 2);
    canvas->addChild(image, kTitleZ);
}

// Puts everything but the picture itself on a canvas. The blank shown during loading and the
// finished thumbnail both go through here with the same values, so only the picture changes when
// the pack arrives. Zero for rarity, attribute, level or title leaves that mark out; without a
// rarity the frame is missing too.
void decorateEquip(engine::Node* canvas, std::uint8_t equipKind, std::uint8_t attr, std::uint8_t rarity,
    std::uint8_t kind, std::uint32_t level, bool lockFlg, std::int8_t title)
{
    const Define define = DefineUtil::getDefine();
    if (rarity != 0) {
        placeAtCentre(canvas, Thum::getRareFrame(rarity), kFrameZ);
        placeInCorner(canvas, Thum::getRareIcon(rarity), Corner::TopLeft, 1, kDecorationZ);
    }
    if (attr != 0)
        placeInCorner(canvas, Thum::getAttrIcon(attr), Corner::TopRight, 1, kDecorationZ);

    // Stays null for an equipment kind with no branch of its own and for an unlisted weapon kind;
    // the bottom left corner is then left empty.
    engine::Sprite* kindIcon = nullptr;
    bool levelShown = false;
    if (equipKind == define.DEF_EQUIPMENT_WEAPON) {
        kindIcon = Thum::getWeaponKindIcon(kind);
        levelShown = true;
    } else if (equipKind == define.DEF_EQUIPMENT_CLOTHES) {
        kindIcon = spriteOf("Parts/Thum/ThumClothesGray.png");
        levelShown = true;
    } else if (equipKind == define.DEF_EQUIPMENT_ACCESSORY) {
        kindIcon = spriteOf("Parts/Thum/ThumAccGray.png");
        levelShown = true;
    } else if (equipKind == define.DEF_EQUIPMENT_SKIN_COLOR) {
        kindIcon = spriteOf("Parts/Thum/ThumSkin.png");
        levelShown = true;
    } else if (equipKind == define.DEF_EQUIPMENT_HAIR || equipKind == define.DEF_EQUIPMENT_EYEBROW
        || equipKind == define.DEF_EQUIPMENT_EYE || equipKind == define.DEF_EQUIPMENT_MOUTH) {
        // Face and hair parts have no level, so a level passed for them is not drawn.
        kindIcon = Thum::getFopperyIcon(equipKind);
    } else if (equipKind == define.DEF_EQUIPMENT_SPECIAL) {
        kindIcon = spriteOf("Parts/Thum/ThumPowerUp.png");
        std::string text = lookUp(kind,
            { { define.DEF_EQUIP_SPECIAL_KIND_POWERUP_MATERIAL, "Parts/Thum/IconTextPowerUp.png" },
                { define.DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL, "Parts/Thum/IconTextSkill.png" },
                { define.DEF_EQUIP_SPECIAL_KIND_LIMIT_OVER_MATERIAL, "Parts/Thum/IconTextLimit.png" } });
        // The label takes the bottom right corner, where other kinds show the level; this branch
        // therefore leaves levelShown false.
        placeInCorner(canvas, spriteOf(text.empty() ? "Dot.png" : text), Corner::BottomRight, 0.75f, kDecorationZ);
    } else {
        // A kind not named above gets no icon but still shows its level.
        levelShown = true;
    }
    placeInCorner(canvas, kindIcon, Corner::BottomLeft, 0.5f, kDecorationZ);
    if (level != 0 && levelShown)
        addLevel(canvas, level);
    if (lockFlg)
        addLock(canvas);
    addTitle(canvas, title, 3);
}

// The clothes sub-kind a thumbnail view stands for; 0 keeps the live preview.
std::uint8_t clothesView(std::uint8_t view, bool animateFlg)
{
    // A view asked for by the caller wins over the player's setting.
    if (view != 0)
        return view;
    const Define define = DefineUtil::getDefine();
    const std::uint8_t setting = UserSetting::getInstance()->getSetting()->getClothesView();
    // The setting counts one higher than the sub-kind that getThumImagePath compares with, hence
    // the minus one here and below.
    if (setting == define.DEF_CLOTHES_THUM_VIEW_CLOTHES || setting == define.DEF_CLOTHES_THUM_VIEW_SHOES)
        return static_cast<std::uint8_t>(setting - 1);
    // A still thumbnail needs one definite picture, so without animation any other setting falls
    // back to the clothes.
    if (!animateFlg)
        return static_cast<std::uint8_t>(define.DEF_CLOTHES_THUM_VIEW_CLOTHES - 1);
    return 0;
}

std::string itemSheet(std::uint32_t itemId)
{
    // Item 12 gives "img/item/thum/12/12", without an extension: the sheet loader takes it as it
    // is, and itemPicture adds ".png" for the plain file.
    return "img/item/thum/" + decimal(itemId) + "/" + decimal(itemId);
}

// The item's picture: its sheet's frame, else the plain file of the pack.
engine::Sprite* itemPicture(std::uint32_t itemId)
{
    // A sheet that loads but lacks the expected frame falls through to the plain file as well.
    // Null means that neither was found, and callers then keep what they already show.
    if (ResourceManager::getInstance()->addSpriteFrameFromServer(itemSheet(itemId))) {
        if (engine::SpriteFrame* frame
            = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("item_thum_" + decimal(itemId) + ".png"))
            return engine::Sprite::createWithSpriteFrame(frame);
    }
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + itemSheet(itemId) + ".png";
    if (engine::FileUtils::getInstance()->isFileExist(file))
        return engine::Sprite::create(file);
    return nullptr;
}

engine::Sprite* itemMount(std::uint8_t frameKind)
{
    // The path covers every frame kind, so the fallback is for an image that cannot be created.
    engine::Sprite* mount = spriteOf(Thum::getItemThumBgPath(frameKind));
    return mount ? mount : engine::Sprite::create(kNormalMount);
}

} // namespace

namespace {

Thum::AvatarSource& storedAvatarSource()
{
    // Built on first use, so setting the source does not depend on the order in which static
    // objects of other files are initialised.
    static Thum::AvatarSource source;
    return source;
}

} // namespace

void Thum::setAvatarSource(AvatarSource source)
{
    // Replaces the previous source. avatarSource returns a reference to this same object, so a
    // reference held from earlier sees the new one.
    storedAvatarSource() = std::move(source);
}

const Thum::AvatarSource& Thum::avatarSource()
{
    return storedAvatarSource();
}

// --- Icons and frames ---

std::string Thum::getRareIconPath(std::uint8_t rarity)
{
    const Define d = DefineUtil::getDefine();
    // An unlisted rarity gives no icon, whereas getRareBase and getRareFrame fall back to the
    // normal image.
    return lookUp(rarity,
        { { d.DEF_RARE_N, "Parts/Thum/IconNormal.png" }, { d.DEF_RARE_R, "Parts/Thum/IconRare.png" },
            { d.DEF_RARE_SR, "Parts/Thum/IconSuperRare.png" }, { d.DEF_RARE_UR, "Parts/Thum/IconUltraRare.png" } });
}

engine::Sprite* Thum::getRareIcon(std::uint8_t rarity)
{
    return spriteOf(getRareIconPath(rarity));
}

std::string Thum::getRareBasePath(std::uint8_t rarity)
{
    const Define d = DefineUtil::getDefine();
    return lookUp(rarity,
        { { d.DEF_RARE_N, kNormalMount }, { d.DEF_RARE_R, "Parts/Thum/ThumbnailMountRare.png" },
            { d.DEF_RARE_SR, "Parts/Thum/ThumbnailMountSuperRare.png" },
            { d.DEF_RARE_UR, "Parts/Thum/ThumbnailMountUltraRare.png" } });
}

// Tries the rarity's mount, then the normal one, then an empty sprite. Callers use the result as a
// canvas or placeholder without testing it, so the last step has to stay.
engine::Sprite* Thum::getRareBase(std::uint8_t rarity)
{
    engine::Sprite* mount = spriteOf(getRareBasePath(rarity));
    if (!mount)
        mount = engine::Sprite::create(kNormalMount);
    return mount ? mount : engine::Sprite::create();
}

std::string Thum::getRareFramePath(std::uint8_t rarity)
{
    const Define d = DefineUtil::getDefine();
    return lookUp(rarity,
        { { d.DEF_RARE_N, kNormalFrame }, { d.DEF_RARE_R, "Parts/Thum/ThumbnailFrameRare.png" },
            { d.DEF_RARE_SR, "Parts/Thum/ThumbnailFrameSuperRare.png" },
            { d.DEF_RARE_UR, "Parts/Thum/ThumbnailFrameUltraRare.png" } });
}

// Falls back in the same three steps as getRareBase, so an unlisted rarity, and a rarity whose
// image fails to load, still gets a frame.
engine::Sprite* Thum::getRareFrame(std::uint8_t rarity)
{
    engine::Sprite* frame = spriteOf(getRareFramePath(rarity));
    if (!frame)
        frame = engine::Sprite::create(kNormalFrame);
    return frame ? frame : engine::Sprite::create();
}

std::string Thum::getAttrIconPath(std::uint8_t attr)
{
    const Define d = DefineUtil::getDefine();
    return lookUp(attr,
        { { d.DEF_ATTR_FIRE, "Parts/Thum/ElementIconRed.png" }, { d.DEF_ATTR_WATER, "Parts/Thum/ElementIconBlue.png" },
            { d.DEF_ATTR_WOOD, "Parts/Thum/ElementIconGreen.png" },
            { d.DEF_ATTR_SHINE, "Parts/Thum/ElementIconYellow.png" },
            { d.DEF_ATTR_DARK, "Parts/Thum/ElementIconPurple.png" } });
}

engine::Sprite* Thum::getAttrIcon(std::uint8_t attr)
{
    // Null for an unlisted attribute; placeInCorner accepts that.
    return spriteOf(getAttrIconPath(attr));
}

std::string Thum::getWeaponKindIconPath(std::uint8_t weaponKind)
{
    const Define d = DefineUtil::getDefine();
    return lookUp(weaponKind,
        { { d.DEF_WEAPON_KIND_SWORD, "Parts/Thum/WepIconSword.png" },
            { d.DEF_WEAPON_KIND_SPEAR, "Parts/Thum/WepIconSpear.png" },
            { d.DEF_WEAPON_KIND_AXE, "Parts/Thum/WepIconAx.png" },
            { d.DEF_WEAPON_KIND_BOW, "Parts/Thum/WepIconBow.png" },
            { d.DEF_WEAPON_KIND_GUN, "Parts/Thum/WepIconGun.png" },
            { d.DEF_WEAPON_KIND_CANE, "Parts/Thum/WepIconCane.png" },
            { d.DEF_WEAPON_KIND_THROW, "Parts/Thum/WepIconThrowing.png" },
            { d.DEF_WEAPON_KIND_MUSICAL, "Parts/Thum/WepIconGuitar.png" },
            { d.DEF_WEAPON_KIND_MEDICINE, "Parts/Thum/WepIconMedicine.png" } });
}

engine::Sprite* Thum::getWeaponKindIcon(std::uint8_t weaponKind)
{
    return spriteOf(getWeaponKindIconPath(weaponKind));
}

std::string Thum::getSpecialtyIconPath(std::uint8_t specialty)
{
    const Define d = DefineUtil::getDefine();
    // These are the weapon images of sword, bow and medicine, so exchanging one of those files
    // changes the weapon icon too.
    return lookUp(specialty,
        { { d.DEF_SPECIALTY_VANGUARD, "Parts/Thum/WepIconSword.png" },
            { d.DEF_SPECIALTY_REARGUARD, "Parts/Thum/WepIconBow.png" },
            { d.DEF_SPECIALTY_HEAL, "Parts/Thum/WepIconMedicine.png" } });
}

engine::Sprite* Thum::getSpecialtyIcon(std::uint8_t specialty)
{
    return spriteOf(getSpecialtyIconPath(specialty));
}

std::string Thum::getGuardianTribeIconPath(std::uint8_t tribe)
{
    const Define d = DefineUtil::getDefine();
    return lookUp(tribe,
        { { d.DEF_GUARDIAN_TRIBE_HUMAN, "Parts/Thum/ThumGuardianHumanGray.png" },
            { d.DEF_GUARDIAN_TRIBE_DOG, "Parts/Thum/ThumGuardianDogGray.png" },
            { d.DEF_GUARDIAN_TRIBE_BIRD, "Parts/Thum/ThumGuardianBirdGray.png" },
            { d.DEF_GUARDIAN_TRIBE_FLOAT, "Parts/Thum/ThumGuardianFloatGray.png" } });
}

engine::Sprite* Thum::getFopperyIcon(std::uint8_t equipKind)
{
    const Define d = DefineUtil::getDefine();
    // Null for anything but these four kinds, the same four that decorateEquip sends here.
    return spriteOf(lookUp(equipKind,
        { { d.DEF_EQUIPMENT_HAIR, "Parts/Thum/ThumHair.png" },
            { d.DEF_EQUIPMENT_EYEBROW, "Parts/Thum/ThumEyebrow.png" },
            { d.DEF_EQUIPMENT_EYE, "Parts/Thum/ThumEye.png" },
            { d.DEF_EQUIPMENT_MOUTH, "Parts/Thum/ThumMouth.png" } }));
}

std::string Thum::getEquipKindIconPath(std::uint8_t equipKind, std::uint8_t weaponKind)
{
    const Define d = DefineUtil::getDefine();
    // weaponKind counts in this branch alone. An unlisted weapon kind gives an empty string, while
    // an unlisted equipment kind ends at "Dot.png", so a caller has to be ready for both.
    if (equipKind == d.DEF_EQUIPMENT_WEAPON)
        return getWeaponKindIconPath(weaponKind);
    if (equipKind == d.DEF_EQUIPMENT_CLOTHES)
        return "Parts/Thum/ThumClothesGray.png";
    if (equipKind == d.DEF_EQUIPMENT_ACCESSORY)
        return "Parts/Thum/ThumAccGray.png";
    return "Dot.png";
}

namespace {

std::uint8_t itemFrameKey(std::uint8_t frameKind)
{
    constexpr std::uint8_t kFrameKinds = 3;
    // Kinds 1 to 3 pass unchanged; 0 and anything above 3 become 1, so 5 is looked up as 1. Mount
    // and frame both go through here and therefore agree on the kind.
    return (frameKind == 0 || frameKind > kFrameKinds) ? 1 : frameKind;
}

} // namespace

std::string Thum::getItemThumBgPath(std::uint8_t frameKind)
{
    const Define d = DefineUtil::getDefine();
    return lookUp(itemFrameKey(frameKind),
        { { d.DEF_ITEMFRAME_GRAY, kNormalMount }, { d.DEF_ITEMFRAME_BLUE, "Parts/Thum/ThumbnailMountRare.png" },
            { d.DEF_ITEMFRAME_GOLD, "Parts/Thum/ThumbnailMountUltraRareItem.png" } });
}

std::string Thum::getItemFramePath(std::uint8_t frameKind)
{
    const Define d = DefineUtil::getDefine();
    return lookUp(itemFrameKey(frameKind),
        { { d.DEF_ITEMFRAME_GRAY, kNormalFrame }, { d.DEF_ITEMFRAME_BLUE, "Parts/Thum/ThumbnailFrameRare.png" },
            { d.DEF_ITEMFRAME_GOLD, "Parts/Thum/ThumbnailFrameUltraRareItem.png" } });
}

std::string Thum::getThumLeftTopTitle(std::int8_t title)
{
    // Negative values are fixed labels, 1 is the main slot and every value from 2 up shares the
    // sub label: 3 gives "Parts/Equipment/ThumTextSub.png". Zero and anything below -4 give an
    // empty path, which addTitle takes as no title.
    switch (title) {
    case -4:
        return "Parts/Equipment/ThumTextScout.png";
    case -3:
        return "Parts/Equipment/ThumTextExpedition.png";
    case -2:
        return "Parts/Equipment/ThumTextFoppery.png";
    case -1:
        return "Parts/Equipment/ThumTextStamp.png";
    case 1:
        return std::string("Parts/Equipment/ThumText") + "Main" + ".png";
    default:
        return title >= 2 ? std::string("Parts/Equipment/ThumText") + "Sub" + ".png" : std::string();
    }
}

// --- Pictures in packs ---

std::string Thum::getThumImagePath(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t subKind)
{
    const std::string id = decimal(imageId);
    // Image 12 of equipment kind 3 has its sheet at "img/avatar/3/12/12_thum".
    const std::string sheet = "img/avatar/" + decimal(equipKind) + "/" + id + "/" + id + "_thum";
    // The result names a frame in the sprite frame cache, not a file, so it is of use only once
    // the sheet has been added. An empty string reports that the sheet could not be added.
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(sheet))
        return {};
    const Define d = DefineUtil::getDefine();
    // Skin colours have an extra 0 in the frame name: image 12 is "avatar_0_12_thum.png".
    if (equipKind == d.DEF_EQUIPMENT_SKIN_COLOR)
        return "avatar_0_" + id + "_thum" + ".png";
    // Hair and clothes hold several pictures in one sheet, told apart by the suffix: hair 12 with
    // sub-kind 3 is "avatar_12_thum_3.png", and the shoes of clothes 12 are
    // "avatar_12_thum_shoes.png". Other kinds have one picture and ignore subKind.
    std::string suffix;
    if (equipKind == d.DEF_EQUIPMENT_HAIR)
        suffix = "_" + decimal(subKind);
    else if (equipKind == d.DEF_EQUIPMENT_CLOTHES && subKind == d.DEF_CLOTHES_KIND_CLOTHES)
        suffix = "_clothes";
    else if (equipKind == d.DEF_EQUIPMENT_CLOTHES && subKind == d.DEF_CLOTHES_KIND_SHOES)
        suffix = "_shoes";
    return "avatar_" + id + "_thum" + suffix + ".png";
}

std::string Thum::getGuardianThumImagePath(std::uint32_t imageId, std::uint8_t tribe)
{
    const std::string id = decimal(imageId);
    // The tribe is part of the sheet's path but not of the frame name: image 7 is
    // "guardian_7_thum.png" for every tribe.
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(
            "img/guardian/" + decimal(tribe) + "/" + id + "/" + id + "_thum"))
        return {};
    return "guardian_" + id + "_thum" + ".png";
}

namespace {

engine::Sprite* cachedFrame(const std::string& name)
{
    // An empty name comes from a sheet that could not be added. A sheet without the frame gives
    // null too, so callers have one case to handle.
    if (name.empty())
        return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

} // namespace

engine::Sprite* Thum::getThumImage(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t subKind)
{
    return cachedFrame(getThumImagePath(imageId, equipKind, subKind));
}

engine::Sprite* Thum::getGuardianThumImage(std::uint32_t imageId, std::uint8_t tribe)
{
    return cachedFrame(getGuardianThumImagePath(imageId, tribe));
}

// --- Equipment ---

engine::Sprite* Thum::makeEquipThumBase(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
    std::uint8_t rarity, std::uint8_t kind, std::uint32_t level, std::uint8_t view, bool lockFlg, std::int8_t title,
    bool animateFlg)
{
    // The caller gets this sprite, and both callbacks change it in place, so it can be added to a
    // scene before its pack has arrived.
    engine::Sprite* placeholder = getRareBase(rarity);
    fetch(
        placeholder, ResourceSimple::getAvatarUrlPath(equipKind, static_cast<int>(imageId)),
        [=] {
            // The spinner goes first because the canvas may be the placeholder itself, which would
            // otherwise keep it among the finished children.
            removeSpinner(placeholder);
            engine::Node* canvas = composeEquipThum(
                placeholder, imageId, equipKind, attr, rarity, kind, level, view, lockFlg, title, animateFlg);
            // A live preview comes back as the placeholder and already shows its children;
            // rendering it would freeze the animation into one picture.
            if (canvas != placeholder)
                takeRendered(placeholder, canvas);
        },
        [=] {
            // The blank is a mount with all its marks but no picture, so rarity and level can be
            // read during loading.
            engine::Sprite* blank = getRareBase(rarity);
            decorateEquip(blank, equipKind, attr, rarity, kind, level, lockFlg, title);
            takeRendered(placeholder, blank);
        });
    return placeholder;
}

// Builds the finished thumbnail once the pack is there. The result is either a separate canvas,
// which the caller renders into the placeholder, or the placeholder itself with the parts as its
// children; the caller tells the two apart by comparing pointers.
engine::Node* Thum::composeEquipThum(engine::Sprite* placeholder, std::uint32_t imageId, std::uint8_t equipKind,
    std::uint8_t attr, std::uint8_t rarity, std::uint8_t kind, std::uint32_t level, std::uint8_t view, bool lockFlg,
    std::int8_t title, bool animateFlg)
{
    const Define d = DefineUtil::getDefine();
    const bool clothes = equipKind == d.DEF_EQUIPMENT_CLOTHES;
    // Decided from the view as passed in, before the player's setting is applied. If the setting
    // then picks clothes or shoes, that still picture is put on the placeholder directly and
    // nothing is rendered.
    const bool live = clothes && view == 0 && animateFlg;
    engine::Node* canvas = live ? static_cast<engine::Node*>(placeholder) : getRareBase(rarity);
    // The placeholder may already show the rendered blank with its marks, so a new mount is laid
    // over it before the marks are added again.
    placeAtCentre(canvas, getRareBase(rarity), 0);

    engine::Sprite* part = nullptr;
    int partZ = 6;
    if (equipKind == d.DEF_EQUIPMENT_HAIR) {
        // At 4 this lies over the hair layers at 0 to 3 and under those at 5 and above, the front
        // hair among them.
        placeAtCentre(canvas, spriteOf(kHairAcc), 4);
        if (view == d.DEF_HAIR_KIND_FRONT) {
            part = getThumImage(imageId, equipKind, d.DEF_HAIR_KIND_FRONT);
        } else {
            // In the back view the back hair is the main part, added after the loop, so the loop
            // starts at the neck line; starting at the back hair would draw it twice. In the other
            // views the loop includes it and the front hair is the main part.
            const int first = view == d.DEF_HAIR_KIND_BACK ? d.DEF_HAIR_KIND_NECK_LINE : d.DEF_HAIR_KIND_BACK;
            for (int layer = first; layer <= d.DEF_HAIR_KIND_LONG; ++layer) {
                const int index = layer - d.DEF_HAIR_KIND_BACK;
                // Constants out of their order would read past the list.
                if (index < 0 || index >= static_cast<int>(kHairLayerZ.size()))
                    continue;
                // The order comes from the layer's distance to the back hair: distance 0 gives 5,
                // and distance 3 gives 8, which lies even over the front hair at 7. A layer
                // missing from the sheet is null and is skipped.
                placeAtCentre(canvas, getThumImage(imageId, equipKind, static_cast<std::uint8_t>(layer)),
                    kHairLayerZ[static_cast<std::size_t>(index)]);
            }
            const bool back = view == d.DEF_HAIR_KIND_BACK;
            part = getThumImage(imageId, equipKind, back ? d.DEF_HAIR_KIND_BACK : d.DEF_HAIR_KIND_FRONT);
            // 5 is the place the back hair also has in kHairLayerZ, so it keeps its depth among
            // the other layers in either view.
            partZ = back ? 5 : 7;
        }
    } else if (clothes) {
        // The new view also steers the test below: it is still 0 only if animation is wanted and
        // the setting names neither clothes nor shoes.
        view = clothesView(view, animateFlg);
        part = getThumImage(imageId, equipKind, view);
    } else {
        part = getThumImage(imageId, equipKind, equipKind == d.DEF_EQUIPMENT_MOUTH ? 1 : 0);
    }

    // The preview puts both clothes and shoes on the placeholder with their running actions. Every
    // other case shows one still picture at partZ.
    if (clothes && view == 0 && animateFlg)
        makeAnimationClothesThum(placeholder, imageId);
    else
        placeAtCentre(canvas, part, partZ);
    decorateEquip(canvas, equipKind, attr, rarity, kind, level, lockFlg, title);
    return canvas;
}

engine::Sprite* Thum::makeEquipThum(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
    std::uint8_t rarity, bool lockFlg, std::uint8_t view)
{
    // The zeros stand for kind, level and title, so this form shows neither a level nor a title.
    return makeEquipThumBase(imageId, equipKind, attr, rarity, 0, 0, view, lockFlg, 0, true);
}

engine::Sprite* Thum::makeEquipThum(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
    std::uint8_t rarity, std::uint8_t kind, std::uint32_t level, std::uint8_t view)
{
    return makeEquipThumBase(imageId, equipKind, attr, rarity, kind, level, view, false, 0, true);
}

engine::Sprite* Thum::makeEquipThum(const EquipValues& equip, std::int8_t title, std::uint8_t view)
{
    // equip.favourite is not passed on; makeUserEquipThum is the form that shows it as the lock.
    return makeEquipThumBase(
        equip.imageId, equip.equipKind, equip.attr, equip.rarity, equip.kind, equip.level, view, false, title, true);
}

engine::Sprite* Thum::makeUserEquipThum(const EquipValues& equip, std::int8_t title, std::uint8_t view)
{
    return makeEquipThumBase(equip.imageId, equip.equipKind, equip.attr, equip.rarity, equip.kind, equip.level, view,
        equip.favourite, title, true);
}

engine::Sprite* Thum::makeEquipEmptyThum()
{
    // An empty slot has no pack to wait for, so the mount and frame are rendered at once, without
    // a placeholder or spinner.
    engine::Sprite* mount = getRareBase(1);
    placeAtCentre(mount, getRareFrame(1), kFrameZ);
    return Layout::makeRenderSprite(mount);
}

void Thum::makeAnimationClothesThum(engine::Node* node, std::uint32_t imageId)
{
    // Two endless sequences of equal length cross-fade clothes and shoes. Each lasts 2 + 0.8 + 2 +
    // 0.8 = 5.6 s: from 2.0 to 2.8 s the clothes fade out while the shoes fade in, and from 4.8 to
    // 5.6 s the reverse. Both use the same two constants; giving one sequence its own times would
    // let them drift apart.
    const Define d = DefineUtil::getDefine();
    constexpr float kHold = 2.0f;
    constexpr float kFade = 0.8f;
    if (engine::Sprite* clothes = getThumImage(imageId, d.DEF_EQUIPMENT_CLOTHES, d.DEF_CLOTHES_KIND_CLOTHES)) {
        placeAtCentre(node, clothes, 6);
        clothes->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(kHold),
            engine::FadeOut::create(kFade), engine::DelayTime::create(kHold), engine::FadeIn::create(kFade))));
    }
    // Each picture is tested by itself, so if one is missing the other still goes through its
    // fades.
    if (engine::Sprite* shoes = getThumImage(imageId, d.DEF_EQUIPMENT_CLOTHES, d.DEF_CLOTHES_KIND_SHOES)) {
        placeAtCentre(node, shoes, 6);
        // The shoes' sequence begins with a hold, during which they would cover the clothes if
        // they did not start transparent.
        shoes->setOpacity(0);
        shoes->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(kHold),
            engine::FadeIn::create(kFade), engine::DelayTime::create(kHold), engine::FadeOut::create(kFade))));
    }
}

// --- Guardians ---

namespace {

void decorateGuardian(engine::Node* canvas, std::uint8_t tribe, std::uint8_t attr, std::uint8_t rarity,
    std::uint32_t level, bool lockFlg, std::int8_t title)
{
    // Unlike equipment, a guardian gets a frame even with rarity 0; getRareFrame falls back to the
    // normal one for an unlisted rarity. The icon below still needs a rarity.
    placeAtCentre(canvas, Thum::getRareFrame(rarity), kFrameZ);
    if (rarity != 0)
        placeInCorner(canvas, Thum::getRareIcon(rarity), Corner::TopLeft, 1, kDecorationZ);
    if (attr != 0)
        placeInCorner(canvas, Thum::getAttrIcon(attr), Corner::TopRight, 1, kDecorationZ);
    // The tribe icon is drawn at full size, where the equipment icons in this corner are halved.
    placeInCorner(canvas, spriteOf(Thum::getGuardianTribeIconPath(tribe)), Corner::BottomLeft, 1, kDecorationZ);
    if (level != 0)
        addLevel(canvas, level);
    if (lockFlg)
        addLock(canvas);
    addTitle(canvas, title, 0);
}

} // namespace

engine::Sprite* Thum::makeGuardianThumBase(std::uint32_t imageId, std::uint8_t tribe, std::uint8_t attr,
    std::uint8_t rarity, std::uint32_t level, bool lockFlg, std::int8_t title)
{
    engine::Sprite* placeholder = getRareBase(rarity);
    fetch(
        placeholder, ResourceSimple::getGuardianUrlPath(static_cast<int>(imageId), tribe),
        [=] {
            // Without its picture the pack leaves the blank placeholder, and
            // the spinner would otherwise turn for ever.
            removeSpinner(placeholder);
            // Adds the guardian's sheet to the cache on the way; null covers both a missing sheet
            // and a missing frame.
            engine::Sprite* picture = getGuardianThumImage(imageId, tribe);
            if (!picture)
                return;
            // A new canvas is built because the placeholder's texture already holds the blank with
            // its marks.
            engine::Sprite* canvas = getRareBase(rarity);
            // The picture comes before the marks, but their z orders, 10 and above, are what keep
            // them over it.
            placeAtCentre(canvas, picture, 0);
            decorateGuardian(canvas, tribe, attr, rarity, level, lockFlg, title);
            takeRendered(placeholder, canvas);
        },
        [=] {
            engine::Sprite* blank = getRareBase(rarity);
            decorateGuardian(blank, tribe, attr, rarity, level, lockFlg, title);
            takeRendered(placeholder, blank);
        });
    return placeholder;
}

// --- Items, rewards, stamps ---

engine::Sprite* Thum::makeItemThum(std::uint32_t itemId, std::uint8_t frameKind)
{
    // Takes the same course as the guardian thumbnail: a mount at once, a framed blank during
    // loading, then the whole picture rendered into the same sprite.
    engine::Sprite* placeholder = itemMount(frameKind);
    fetch(
        placeholder, ResourceSimple::getItemUrlPath(static_cast<int>(itemId)),
        [=] {
            removeSpinner(placeholder);
            engine::Sprite* picture = itemPicture(itemId);
            // The mount or the framed blank stays as it is when the item has no picture.
            if (!picture)
                return;
            engine::Sprite* canvas = itemMount(frameKind);
            placeAtCentre(canvas, picture, 0);
            placeAtCentre(canvas, spriteOf(getItemFramePath(frameKind)), kFrameZ);
            takeRendered(placeholder, canvas);
        },
        [=] {
            engine::Sprite* blank = itemMount(frameKind);
            placeAtCentre(blank, spriteOf(getItemFramePath(frameKind)), kFrameZ);
            takeRendered(placeholder, blank);
        });
    return placeholder;
}

engine::Sprite* Thum::makeItemIcon(std::uint32_t itemId)
{
    engine::Sprite* placeholder = engine::Sprite::create(kItemIconPlaceholder);
    // fetch and the callback both work on this sprite, so it must exist even if its image does
    // not.
    if (!placeholder)
        placeholder = engine::Sprite::create();
    fetch(
        placeholder, ResourceSimple::getItemUrlPath(static_cast<int>(itemId)),
        [=] {
            removeSpinner(placeholder);
            if (engine::Sprite* picture = itemPicture(itemId)) {
                // An icon has neither mount nor frame, so the picture's texture is taken directly,
                // without a canvas to render. If there is no picture, the placeholder's own image
                // remains.
                placeholder->setTexture(picture->getTexture());
                placeholder->setTextureRect(picture->getTextureRect());
            }
        },
        nullptr);
    return placeholder;
}

engine::Sprite* Thum::makeItemThumNoDL(std::uint32_t itemId)
{
    // Does not go through fetch, so there is no spinner and no later update: a picture that is not
    // found now gives an empty sprite, not null.
    engine::Sprite* picture = itemPicture(itemId);
    return picture ? picture : engine::Sprite::create();
}

engine::Sprite* Thum::makeCommonThum(const std::string& image, std::uint8_t frameKind)
{
    engine::Sprite* mount = itemMount(frameKind);
    // Image and frame share one z order, so the order of adding decides: the frame comes second
    // and lies on top.
    placeAtCentre(mount, spriteOf(image), kFrameZ);
    placeAtCentre(mount, spriteOf(getItemFramePath(frameKind)), kFrameZ);
    return Layout::makeRenderSprite(mount);
}

engine::Sprite* Thum::getRewardThum(std::uint8_t rewardKind, std::uint32_t /*id*/, std::uint8_t frameKind)
{
    const Define d = DefineUtil::getDefine();
    const std::string image = lookUp(rewardKind,
        { { d.DEF_REWARD_KIND_GAME_MONEY, "Item/Thum/ItemGold.png" },
            { d.DEF_REWARD_KIND_REAL_MONEY, "Item/Thum/ItemStone.png" },
            { d.DEF_REWARD_KIND_FRIEND_POINT, "Item/Thum/ItemFriendCoin.png" } });
    // Rewards other than these three have no picture here and give null, which the caller has to
    // handle. The id plays no part in the choice.
    if (image.empty())
        return nullptr;
    // Frame kind 0 means that the caller did not choose one, and gray is used.
    return makeCommonThum(image, frameKind == 0 ? d.DEF_ITEMFRAME_GRAY : frameKind);
}

engine::Node* Thum::makeChatStampImage(std::uint32_t stampId)
{
    engine::Sprite* mount = engine::Sprite::create("Parts/Thum/ThumbnailMountStamp.png");
    if (!mount)
        mount = engine::Sprite::create();
    engine::Sprite* stamp = ChatStampImage::getStampImg(stampId);
    // placeAtCentre leaves the scale alone, so it is set here: a stamp 200 wide shows 120 wide on
    // the mount.
    stamp->setScale(0.6f);
    placeAtCentre(mount, stamp, 0);
    // The stamp and the frame are both at 0, so the frame has to be added after the stamp to lie
    // over it.
    placeAtCentre(mount, engine::Sprite::create("Parts/Thum/ThumbnailFrameStamp.png"), 0);
    // Returned as a tree of nodes, not rendered into one sprite, so the stamp stays a child of its
    // own.
    return mount;
}
