/*
 * Loads a figure's animation and then exchanges the sprites inside it: effect images at once, body
 * images when the guardian's set has been dealt with. init stores the ids, the part prefix and the
 * sheet name, and asks for the set; its callbacks end in setRealParts or setLoadingParts. Both
 * take their names from bodyParts, which reads the table for the body kind. That kind is worked
 * out from the tribe id whenever it is needed, and a tribe of no known kind keeps the body parts
 * of its motion file.
 */
#include "guardian/GuardianAnimBase.h"

#include "ui/Layout.h"

#include "data/Define.h"
#include "data/ResourceSimple.h"

#include "engine/Random.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <array>

namespace {

// Names without their ".png", which kPng adds.
constexpr const char* kPng = ".png";
// Shared by init and setFlipX, which must put the same picture on the note part.
constexpr const char* kNoteImage = "Flash/General/Note/1.png";

// One row names a part and both of its replacements. With prefix "Guardian" and image 25, the
// first humanoid row replaces "Guardian1_32x39_2.png" by the frame "guardian_25_4.png" or by
// "leg_l.png" from the loading folder.
struct BodyPart {
    const char* suffix; // after the part prefix
    const char* frame; // after "guardian_" + image id
    const char* placeholder; // inside the kind's placeholder folder
};

// The tables are built on first use and handed out by reference. An unknown kind gets an empty
// table, so loops over it do nothing. The suffixes bring their leading digit along, so only the
// part prefix goes before them.
const std::vector<BodyPart>& bodyTable(GuardianAnimBase::BodyKind kind)
{
    using Kind = GuardianAnimBase::BodyKind;
    static const std::vector<BodyPart> humanoid { { "1_32x39_2", "_4", "leg_l" }, { "1_32x39", "_6", "leg_r" },
        { "1_44x61_2", "_1", "hand_l" }, { "1_44x61", "_7", "hand_r" }, { "1_104x73", "_5", "body" },
        { "1_164x127", "_8", "acc" }, { "1_180x136_2", "_3", "head_2" },
        { "1_180x136", "_2", "head" } };
    // Both back legs show "leg_bl" while loading, as the placeholder set has it.
    static const std::vector<BodyPart> dog { { "2_63x60_2", "_1", "leg_fl" }, { "2_73x70_2", "_2", "leg_bl" },
        { "2_164x170", "_3", "head" }, { "2_164x170_2", "_4", "head_2" },
        { "2_167x131", "_5", "body" }, { "2_63x60", "_6", "leg_fr" }, { "2_73x70", "_7", "leg_bl" },
        { "2_187x163", "_8", "acc" } };
    static const std::vector<BodyPart> bird { { "3_129x120", "_1", "head" }, { "3_129x120_2", "_2", "head_2" },
        { "3_128x127", "_3", "wing_l" }, { "3_182x140", "_4", "body" },
        { "3_133x129", "_5", "wing_r" } };
    static const std::vector<BodyPart> floating { { "4_150x150", "_1", "body" },
        { "4_150x150_2", "_2", "body_2" }, { "4_111x81", "_3", "wep" } };
    static const std::vector<BodyPart> none;
    switch (kind) {
    case Kind::Humanoid:
        return humanoid;
    case Kind::Dog:
        return dog;
    case Kind::Bird:
        return bird;
    case Kind::Float:
        return floating;
    case Kind::None:
        break;
    }
    return none;
}

// The enumerator's value becomes part of folder and part names, so renumbering BodyKind would
// break the lookup of images.
int kindDigit(GuardianAnimBase::BodyKind kind) { return static_cast<int>(kind); }

std::string loadingFolder(GuardianAnimBase::BodyKind kind)
{
    return "Flash/Guardian/GuardianLoading" + std::to_string(kindDigit(kind)) + "/";
}

// "_512x512.png", "_512x512_2.png", ... for count parts of one size.
void addNumbered(std::vector<AnimBase::ReplaceData>& list, const std::string& head, const char* size, int count, const std::string& folder)
{
    for (int k = 1; k <= count; ++k) {
        // The first part has no number while its image has one: "_400x364.png" takes "1.png", and
        // "_400x364_2.png" takes "2.png".
        const std::string suffix = k == 1 ? std::string("_") + size : std::string("_") + size + "_" + std::to_string(k);
        list.push_back({ head + suffix + kPng, folder + std::to_string(k) + kPng });
    }
}

// to_string treats the 8-bit id as a number, not a character: id 3 and k 2 give
// "Vfx/Common/3/2.png".
std::string attackImage(std::uint8_t attrId, int k) { return "Vfx/Common/" + std::to_string(attrId) + "/" + std::to_string(k) + kPng; }

} // namespace

GuardianAnimBase* GuardianAnimBase::create(const std::string& motionFile, float scale, std::int32_t imgId, std::int8_t tribeId,
    const std::string& motionFolder, const std::string& partPrefix)
{
    auto* anim = new GuardianAnimBase();
    return engine::autoreleaseIfInitialised(anim, anim->init(motionFile, scale, imgId, tribeId, motionFolder, partPrefix));
}

// The tribe numbers are read from the defines at run time, so they are compared in a loop and
// cannot be switch cases.
GuardianAnimBase::BodyKind GuardianAnimBase::bodyKindOf(std::int8_t tribeId)
{
    const Define d = DefineUtil::getDefine();
    // In this order; when two constants are equal the first one holds.
    const std::array<std::pair<std::int32_t, BodyKind>, 4> kinds { { { d.DEF_GUARDIAN_TRIBE_HUMAN, BodyKind::Humanoid },
        { d.DEF_GUARDIAN_TRIBE_BIRD, BodyKind::Bird }, { d.DEF_GUARDIAN_TRIBE_DOG, BodyKind::Dog },
        { d.DEF_GUARDIAN_TRIBE_FLOAT, BodyKind::Float } } };
    for (const auto& [tribe, kind] : kinds) {
        if (tribe == tribeId)
            return kind;
    }
    return BodyKind::None;
}

// Has no file extension. Image 25 of tribe 3 gives "img/guardian/3/25/25".
std::string GuardianAnimBase::makeImageSheetName(std::int32_t imgId, std::int8_t tribeId)
{
    const std::string img = std::to_string(imgId);
    return "img/guardian/" + std::to_string(tribeId) + "/" + img + "/" + img;
}

bool GuardianAnimBase::init(const std::string& motionFile, float scale, std::int32_t imgId, std::int8_t tribeId,
    const std::string& motionFolder, const std::string& partPrefix)
{
    // The animation itself must load: a figure without one is no figure.
    if (!AnimBase::init(motionFile, scale))
        return false;
    const std::string tribe = std::to_string(tribeId);
    // These members must be set before the set is requested below, because the callbacks build
    // their part names from them.
    m_imageSheet = makeImageSheetName(imgId, tribeId);
    m_motionFile = motionFile;
    m_imgId = imgId;
    m_tribeId = tribeId;
    m_scale = scale;
    m_bodyRect = engine::Rect(0, 0, getContentSize().width, getContentSize().height);
    setMotionPath(motionFolder);
    m_partPrefix = partPrefix;

    // Effect parts carry the tribe id, whereas replaceAttackAttr uses the digit of the body kind.
    // setFlipX builds the note's name in this same way.
    const std::string head = partPrefix + tribe;
    std::vector<ReplaceData> effects { { head + "_43x43" + kPng, "Flash/Guardian/EmoteVortex.png" },
        { head + "_45x42" + kPng, "Flash/Guardian/EmoteSweat.png" }, { head + "_53x67" + kPng, kNoteImage },
        { head + "_78x100" + kPng, "Flash/Guardian/EmoteSad.png" }, { head + "_80x70" + kPng, "Flash/Guardian/EmoteLaugh.png" },
        { head + "_86x11" + kPng, "Flash/General/Shadow.png" } };
    // The counts must match the numbered images in each folder. With the six single images above,
    // 18, 15 and 6 make 45 replacements in one call.
    addNumbered(effects, head, "512x512", 18, "Flash/General/Effect/Entry/");
    addNumbered(effects, head, "400x400", 15, "Flash/General/Loginont/");
    addNumbered(effects, head, "400x364", 6, "Flash/General/Effect/Skill/");
    replaceSprite(effects, true);

    // The download job is this figure's child and ends with it.
    ResourceSimple::getInstance()->loadSetAsync(
        this, ResourceSimple::getGuardianUrlPath(imgId, tribeId), [this] { setRealParts(); }, nullptr,
        [this] { setLoadingParts(); });
    // Success means that the animation is loaded; it says nothing about the body images, whose
    // outcome reaches the figure through the callbacks.
    return true;
}

// Static, so the placeholders can be listed before any figure exists. They are the paths
// setLoadingParts uses; a dog lists "leg_bl" twice, and an unknown tribe gives an empty list.
std::vector<std::string> GuardianAnimBase::getLoadingImageFiles(std::int8_t tribeId)
{
    std::vector<std::string> files;
    for (const BodyPart& part : bodyTable(bodyKindOf(tribeId)))
        files.push_back(loadingFolder(bodyKindOf(tribeId)) + part.placeholder + kPng);
    return files;
}

// Both modes name the same parts and differ only in the replacement, so the real images cover
// exactly what the placeholders covered. For image 25, a bird's head is "guardian_25_1.png" or
// "head.png" in the loading folder.
std::vector<AnimBase::ReplaceData> GuardianAnimBase::bodyParts(bool loading) const
{
    const BodyKind kind = bodyKindOf(m_tribeId);
    const std::string folder = loadingFolder(kind);
    const std::string frame = "guardian_" + std::to_string(m_imgId);
    std::vector<ReplaceData> list;
    for (const BodyPart& part : bodyTable(kind))
        list.push_back({ m_partPrefix + part.suffix + kPng, (loading ? folder + part.placeholder : frame + part.frame) + kPng });
    return list;
}

void GuardianAnimBase::setRealParts()
{
    const BodyKind kind = bodyKindOf(m_tribeId);
    if (kind == BodyKind::None)
        return;
    // The shift is added to the origin, not set: from init's 0 a bird's rect moves to 20 and a
    // floating one's to 3, and a second run would add it again.
    if (kind == BodyKind::Bird)
        m_bodyRect.origin.y += 20;
    else if (kind == BodyKind::Float)
        m_bodyRect.origin.y += 3;
    // The replacements here are frame names inside the sheet, so the sheet goes along; the
    // placeholders are separate image files and need none.
    replaceSprite(bodyParts(false), m_imageSheet, false);
}

void GuardianAnimBase::setLoadingParts()
{
    // The body rect stays as init left it, since only the real parts bring a shift.
    if (bodyKindOf(m_tribeId) != BodyKind::None)
        replaceSprite(bodyParts(true), true);
}

void GuardianAnimBase::replaceAttackAttr(std::uint8_t attrId)
{
    const BodyKind kind = bodyKindOf(m_tribeId);
    if (kind == BodyKind::None)
        return;
    std::vector<ReplaceData> list;
    const std::string head = m_partPrefix + std::to_string(kindDigit(kind));
    // The first part again has no number: "_700x500.png", then "_700x500_2.png" up to
    // "_700x500_5.png". The count must stay in step with preloadBattle, or some images would be
    // loaded without having been prepared.
    for (int k = 1; k <= 5; ++k)
        list.push_back({ head + (k == 1 ? std::string("_700x500") : "_700x500_" + std::to_string(k)) + kPng, attackImage(attrId, k) });
    replaceSprite(list, false);
}

void GuardianAnimBase::preloadBattle(std::int8_t attrId, const std::function<void()>& onLoaded)
{
    std::vector<std::string> paths;
    // The paths come from attackImage, as in replaceAttackAttr, so what is loaded ahead is what
    // the attack later asks for. The cast leaves ids from 0 upwards unchanged.
    for (int k = 1; k <= 5; ++k)
        paths.push_back(attackImage(static_cast<std::uint8_t>(attrId), k));
    Layout::setTextureCacheMulti(paths, onLoaded);
}

// Half the size is added to the origin: a rect at (0, 20) measuring 100 by 80 has its centre at
// (50, 60).
engine::Vec2 GuardianAnimBase::getTribeCenterPoint() const
{
    const engine::Rect rect = getTribeRect();
    return engine::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
}

// All three labels come back in random order, so the list is never empty and a caller may take its
// front without a check.
std::vector<std::string> GuardianAnimBase::getStatusMotionLabelData()
{
    std::vector<std::string> labels { "jump", "healthy2", "healthy1" };
    std::shuffle(labels.begin(), labels.end(), engine::Random::shared());
    return labels;
}

void GuardianAnimBase::setFlipX(bool flip)
{
    // Mirrored here and again with the figure, the note reads right either way.
    engine::Sprite* note = engine::Sprite::create(kNoteImage);
    if (note) {
        // Flipping changes how the sprite is drawn and not its texture, so the flipped sprite is
        // rendered and the texture of that copy goes into the part.
        note->setFlippedX(flip);
        if (engine::Sprite* rendered = Layout::makeRenderSprite(note))
            replaceSprite(m_partPrefix + std::to_string(m_tribeId) + "_53x67" + kPng, rendered->getTexture(), "Note");
    }
    // Runs even when the note could not be loaded or rendered, so the figure turns in any case.
    AnimBase::setFlipX(flip);
}
