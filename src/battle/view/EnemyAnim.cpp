/*
 * Turns a monster's ids into a ready figure: the create calls narrow first by size, then by kind,
 * and end in buildFigure, which runs init on the new object. init loads the animation file, then
 * calls the virtual changeImage and changeEffect, so the concrete shape swaps its own part images
 * and effects before the attack labels are registered. Placeholder names are built from the name
 * init stores, and the attack and special motions rely on its labels. Size and kind ids are
 * compared with server constants, while image folders and the part table use fixed template
 * digits.
 */
#include "battle/view/EnemyAnim.h"

#include "battle/data/EnemyBase.h"
#include "core/Connect.h"
#include "data/Define.h"
#include "data/DefinePath.h"

#include "engine/FileUtils.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// A shape's skeleton: the placeholder suffixes of parts 1, 2, ... (".png"
// follows each), and which attack effect image of the attribute's folder
// its "_112x82" sprite takes (0: none).
struct ShapeParts {
    std::vector<const char*> suffixes;
    int attackImage;
};

// Both digits count from 1 and are not range-checked: size is 1 to 3 and shape 1 to 4, as the
// template arguments supply them. shapeParts(2, 4) reads kParts[1][3], the middle float shape. The
// table is built on the first call and stays valid until the program ends.
const ShapeParts& shapeParts(int size, int shape)
{
    // A suffix's position is the number of the part image put on it, so the order must not change:
    // in the first entry "_33x41_2" takes image 3 and "_33x41" image 4. The small float shape
    // lists "_112x82" as part 2 and has attackImage 0, so changeEffect does not replace that part.
    static const ShapeParts kParts[3][4] = {
        {
            { { "_180x137", "_165x128", "_33x41_2", "_33x41", "_44x62_2", "_44x62", "_105x74" }, 1 },
            { { "_63x60_2", "_74x70_2", "_165x171", "_168x132", "_63x60", "_74x70", "_187x163" }, 2 },
            { { "_129x120", "_129x127", "_182x141", "_134x130" }, 3 },
            { { "_150x150", "_112x82" }, 0 },
        },
        {
            { { "_97x145_2", "_115x114_2", "_296x185", "_202x175", "_202x175_2", "_271x226", "_145x136_2",
                  "_145x136", "_115x114", "_97x145", "_235x193" },
                0 },
            { { "_147x109_4", "_147x109_3", "_302x290", "_302x290_2", "_131x120_2", "_169x122_2", "_274x223",
                  "_147x109_2", "_147x109", "_169x122", "_131x120", "_216x275" },
                2 },
            { { "_207x210_2", "_210x178_2", "_154x178_2", "_219x201", "_219x201_2", "_154x178", "_264x191",
                  "_235x193", "_207x210", "_210x178" },
                3 },
            { { "_144x193", "_275x313", "_275x313_2", "_144x192" }, 0 },
        },
        {
            { { "_102x182", "_72x104", "_285x270", "_80x103", "_73x113", "_97x86", "_63x65", "_211x108", "_293x116",
                  "_59x55", "_43x37", "_266x276", "_163x116", "_168x207", "_257x395", "_104x100", "_164x166",
                  "_338x413" },
                0 },
            { { "_348x241", "_239x285", "_297x254", "_297x254_2", "_297x254_4", "_297x254_3", "_217x169", "_416x390",
                  "_296x381", "_221x110", "_152x108", "_105x134", "_483x428", "_290x195", "_203x255" },
                0 },
            { { "_126x90", "_169x165", "_169x165_2", "_293x318", "_225x212", "_332x300", "_257x526", "_127x171",
                  "_263x264", "_303x304", "_305x214", "_299x254", "_288x271", "_303x204" },
                0 },
            { { "_89x120", "_89x120_2", "_72x103_3", "_72x103_2", "_72x103", "_96x55", "_112x58", "_111x136",
                  "_275x222", "_233x194", "_161x179", "_174x169", "_138x161", "_170x102", "_218x247", "_153x232",
                  "_66x82", "_49x67", "_136x144", "_207x149", "_228x201", "_119x200", "_99x159", "_492x614",
                  "_500x500" },
                0 },
        },
    };
    return kParts[size - 1][shape - 1];
}

// The placeholder of a shape's attack effect.
constexpr char kAttackSprite[] = "_112x82";

// "<suffix>" or "<suffix>_<n>" for n = 1 .. count (the first has no number).
std::vector<std::string> numbered(const std::string& suffix, int count)
{
    std::vector<std::string> out;
    // With "_400x400" and 3 this gives "_400x400", "_400x400_2" and "_400x400_3"; a count of 0
    // gives an empty list.
    for (int n = 1; n <= count; ++n)
        out.push_back(n == 1 ? suffix : suffix + "_" + std::to_string(n));
    return out;
}

} // namespace

// Takes a freshly allocated object; the caller keeps only the returned pointer, since a failed
// init destroys the object. Going through an EnemyAnim pointer finds the six-argument init even if
// the derived class declares an init of its own, and the call is still virtual.
template <typename Figure>
Figure* EnemyAnim::buildFigure(Figure* figure, std::uint32_t imgId, std::uint8_t size, std::uint8_t kind,
    std::uint8_t motion, std::uint8_t attr, float scale)
{
    EnemyAnim* rig = figure;
    return engine::autoreleaseIfInitialised(figure, rig->init(imgId, size, kind, motion, attr, scale));
}

namespace {

// The shape of the kind by the server's constants; matched is false for a
// kind they do not name.
template <typename Size>
EnemyAnim* createOfKind(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
    const std::uint8_t& motion, const std::uint8_t& attr, const float& scale, bool& matched)
{
    // The constants are run-time values while Shape must be fixed at compile time, so a chain of
    // comparisons picks the instance. If two constants were equal, the earlier test would win.
    const Define define = DefineUtil::getDefine();
    // Set before the tests, so a named kind whose file fails to load comes back as nullptr with
    // matched still true, and createOfSize can tell it from an unnamed kind.
    matched = true;
    if (kind == define.DEF_ENEMY_KIND_HUMAN)
        return EnemyAnimShape<Size, 1>::create(imgId, size, kind, motion, attr, scale);
    if (kind == define.DEF_ENEMY_KIND_DOG)
        return EnemyAnimShape<Size, 2>::create(imgId, size, kind, motion, attr, scale);
    if (kind == define.DEF_ENEMY_KIND_BIRD)
        return EnemyAnimShape<Size, 3>::create(imgId, size, kind, motion, attr, scale);
    if (kind == define.DEF_ENEMY_KIND_FLOAT)
        return EnemyAnimShape<Size, 4>::create(imgId, size, kind, motion, attr, scale);
    matched = false;
    return nullptr;
}

} // namespace

EnemyAnim* EnemyAnim::create(const EnemyBase& record, float scale)
{
    return create(record.getImgId(), record.getSizeId(), record.getKind(), record.getMotionId(), record.getAttrId(),
        scale);
}

EnemyAnim* EnemyAnim::create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
    const std::uint8_t& motion, const std::uint8_t& attr, const float& scale)
{
    const Define define = DefineUtil::getDefine();
    if (size == define.DEF_ENEMY_SIZE_SMALL)
        return EnemyAnimSmall::create(imgId, size, kind, motion, attr, scale);
    if (size == define.DEF_ENEMY_SIZE_MIDDLE)
        return EnemyAnimMiddle::create(imgId, size, kind, motion, attr, scale);
    if (size == define.DEF_ENEMY_SIZE_LARGE)
        return EnemyAnimLarge::create(imgId, size, kind, motion, attr, scale);
    // A size outside the three constants still loads the file named by its ids, but gets no part
    // images, effect rows or special motions: the base changeImage is empty and the base traits
    // offer nothing.
    return buildFigure(new EnemyAnim(), imgId, size, kind, motion, attr, scale);
}

// makePlain is a callable because the size classes' constructors are protected: each lambda is
// written inside its size's own member function, where new is allowed, and this base class could
// not call them. It runs only for an unnamed kind.
template <typename Size, typename MakePlain>
EnemyAnim* EnemyAnim::createOfSize(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
    const std::uint8_t& motion, const std::uint8_t& attr, const float& scale, MakePlain makePlain)
{
    bool matched = false;
    EnemyAnim* shape = createOfKind<Size>(imgId, size, kind, motion, attr, scale, matched);
    // A null shape with matched true is returned as it is; a plain figure would ask for the same
    // file.
    return matched ? shape : buildFigure(makePlain(), imgId, size, kind, motion, attr, scale);
}

EnemyAnim* EnemyAnimSmall::create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
    const std::uint8_t& motion, const std::uint8_t& attr, const float& scale)
{
    // The size id still goes along after the class is chosen, because it is part of the animation
    // file's name.
    return createOfSize<EnemyAnimSmall>(imgId, size, kind, motion, attr, scale, [] { return new EnemyAnimSmall(); });
}

EnemyAnim* EnemyAnimMiddle::create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
    const std::uint8_t& motion, const std::uint8_t& attr, const float& scale)
{
    return createOfSize<EnemyAnimMiddle>(imgId, size, kind, motion, attr, scale, [] { return new EnemyAnimMiddle(); });
}

EnemyAnim* EnemyAnimLarge::create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
    const std::uint8_t& motion, const std::uint8_t& attr, const float& scale)
{
    return createOfSize<EnemyAnimLarge>(imgId, size, kind, motion, attr, scale, [] { return new EnemyAnimLarge(); });
}

std::string EnemyAnim::makeAnimStrFileStr(std::uint8_t size, std::uint8_t kind, std::uint8_t motion)
{
    // The longest result, "Enemy255_255_255", is 16 characters plus the terminator, so it fits.
    char name[32];
    std::snprintf(name, sizeof name, "Enemy%d_%d_%d", size, kind, motion);
    return name;
}

std::string EnemyAnim::makeAnimResourcePath(std::uint8_t size, std::uint8_t kind, std::uint8_t motion)
{
    const std::string name = makeAnimStrFileStr(size, kind, motion);
    // The name is appended straight to the constant, so the constant has to bring its own trailing
    // slash. With "motion/" and ids 1, 2, 1 the folder is "motion/Enemy1_2_1/" and the path tested
    // below is "motion/Enemy1_2_1/Enemy1_2_1.sam".
    const std::string relative = DefinePathUtil::getDefine().DEF_PATH_REFERENCE_ENEMY_MOTION + name + "/";
    // The folder is a server constant.
    if (!Connect::isSafeRelativePath(relative + name + ".sam"))
        return {};
    return engine::FileUtils::getInstance()->getWritablePath() + relative;
}

std::string EnemyAnim::makeAnimFilePath(std::uint8_t size, std::uint8_t kind, std::uint8_t motion)
{
    const std::string folder = makeAnimResourcePath(size, kind, motion);
    // An empty folder stays empty instead of becoming a bare file name, and init takes the empty
    // path as a failure.
    return folder.empty() ? folder : folder + makeAnimStrFileStr(size, kind, motion) + ".sam";
}

bool EnemyAnim::init(
    std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion, std::uint8_t attr, float scale)
{
    // Set before the hooks below, which read them: changeImage and changeEffect build placeholder
    // names from m_animName, and a large shape tests m_motionId.
    m_baseScale = scale;
    m_motionId = motion;
    m_animName = makeAnimStrFileStr(size, kind, motion);
    const std::string folder = makeAnimResourcePath(size, kind, motion);
    const std::string file = makeAnimFilePath(size, kind, motion);
    // The tests run left to right, so an empty path is never looked up and AnimBase::init gets
    // only a file that was found. The qualified call runs the base's init without virtual
    // dispatch.
    if (file.empty() || !engine::FileUtils::getInstance()->isFileExist(file) || !AnimBase::init(file, scale))
        return false;
    setMotionPath(folder);
    // The object is fully constructed by now, so this virtual call and changeEffect reach the
    // shape's overrides; from a constructor they would stop at this class.
    changeImage(imgId);
    // Attribute 0 leaves every effect sprite as the file has it.
    if (attr != 0)
        changeEffect(attr);
    // Each label groups three sections under one name. playMotionShortAttack, playMotionLongAttack
    // and playMotionSkill ask for these exact names.
    setCombolabel("combo_atk", { "atk", "atk_hit_eff", "atk_hit_dmg" });
    setCombolabel("combo_atk2", { "atk2", "atk2_hit_eff", "atk2_hit_dmg" });
    setCombolabel("combo_skill", { "skill", "skill_hit_eff", "skill_hit_dmg" });
    const SizeTraits& traits = getSizeTraits();
    // For the middle size burst is "" and stamp is "burst", so combo_burst is skipped and
    // combo_stamp becomes burst, burst_hit_eff and burst_hit_dmg. The playMotion methods make the
    // same emptiness test, so they do not ask for a label that was skipped here.
    for (const auto& [combo, section] :
        { std::pair { "combo_burst", traits.burst }, std::pair { "combo_stamp", traits.stamp },
            std::pair { "combo_pulse", traits.pulse } }) {
        const std::string name = section;
        if (!name.empty())
            setCombolabel(combo, { name, name + "_hit_eff", name + "_hit_dmg" });
    }
    return true;
}

// Overrides must give "" rather than nullptr for a missing special: init builds a std::string from
// each name and the playMotion methods read its first character.
const EnemyAnim::SizeTraits& EnemyAnim::getSizeTraits() const
{
    static const SizeTraits none { false, "", "", "", 0 };
    return none;
}

void EnemyAnim::changeEffect(std::uint8_t attr)
{
    if (const unsigned rows = getSizeTraits().effects; rows != 0)
        recolour(attr, rows);
}

// Collects placeholder and image pairs and swaps them in one call. attr selects only the Common,
// Topping and Ground folders; the other rows take the same images for every attribute. With
// attribute 3 and the name Enemy1_1_1, "Enemy1_1_1_700x500_2.png" gets "Vfx/Common/3/2.png".
void EnemyAnim::recolour(std::uint8_t attr, unsigned rows)
{
    const std::string attrId = std::to_string(attr);
    std::vector<ReplaceData> list;
    auto add = [&](const std::string& suffix, const std::string& image) {
        list.push_back({ m_animName + suffix + ".png", image });
    };
    // Image numbers start at 1 although the first placeholder carries no number: "_700x500" takes
    // 1.png, "_700x500_2" takes 2.png.
    auto addNumbered = [&](const std::string& suffix, int count, const std::string& folder) {
        const std::vector<std::string> suffixes = numbered(suffix, count);
        for (int n = 0; n < count; ++n)
            add(suffixes[static_cast<std::size_t>(n)], folder + std::to_string(n + 1) + ".png");
    };
    // The rows are bits tested one by one. The small size's 1 + 8 + 16 + 32 = 57 yields 5 + 6 + 18
    // + 1 = 30 entries.
    if (rows & Common)
        addNumbered("_700x500", 5, "Vfx/Common/" + attrId + "/");
    if (rows & Topping)
        addNumbered("_400x400", 4, "Vfx/Topping/" + attrId + "/");
    if (rows & Ground)
        addNumbered("_500x400", 5, "Vfx/Ground/" + attrId + "/");
    if (rows & Skill)
        addNumbered("_400x364", 6, "Flash/General/Effect/Skill/");
    if (rows & Entry)
        addNumbered("_512x512", 18, "Flash/General/Effect/Entry/");
    if (rows & Shadow)
        add("_86x11", "Flash/General/Shadow.png");
    if (rows & Pulse)
        add("_60x100", "Flash/Enemy/Pulse.png");
    if (rows & LargeShadow) {
        add("_362x138", "Flash/Enemy/LargeShadow1.png");
        add("_499x216", "Flash/Enemy/LargeShadow2.png");
    }
    // An entry applies only where the file has the placeholder.
    replaceSprite(list, true);
}

void EnemyAnim::playMotionWait(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("wait", loop, starts, ends);
}

void EnemyAnim::playMotionAppear(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("appear", loop, starts, ends);
}

void EnemyAnim::playMotionDown(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("down", loop, starts, ends);
}

void EnemyAnim::playMotionShortAttack(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_atk", loop, starts, ends);
}

void EnemyAnim::playMotionLongAttack(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_atk2", loop, starts, ends);
}

void EnemyAnim::playMotionSkill(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_skill", loop, starts, ends);
}

void EnemyAnim::playMotionWalk(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    // Without the trait nothing plays and neither callback map is passed on, so a caller must not
    // wait for an end callback from a large or plain figure.
    if (getSizeTraits().walkAndDamage)
        playMotion("walk", loop, starts, ends);
}

void EnemyAnim::playMotionDamage(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    if (getSizeTraits().walkAndDamage)
        playMotion("damage", loop, starts, ends);
}

void EnemyAnim::playMotionBurst(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    // A middle figure does nothing here; its burst sections play through playMotionStamp.
    if (*getSizeTraits().burst != '\0')
        playMotion("combo_burst", loop, starts, ends);
}

void EnemyAnim::playMotionStamp(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    if (*getSizeTraits().stamp != '\0')
        playMotion("combo_stamp", loop, starts, ends);
}

void EnemyAnim::playMotionPulse(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    if (*getSizeTraits().pulse != '\0')
        playMotion("combo_pulse", loop, starts, ends);
}

const EnemyAnim::SizeTraits& EnemyAnimSmall::getSizeTraits() const
{
    // With all three names empty, init registers no special labels and the burst, stamp and pulse
    // calls do nothing.
    static const SizeTraits traits { true, "", "", "", Common | Skill | Entry | Shadow };
    return traits;
}

const EnemyAnim::SizeTraits& EnemyAnimMiddle::getSizeTraits() const
{
    static const SizeTraits traits { true, "", "burst", "denpa", Common | Skill | Entry | Shadow | Pulse };
    return traits;
}

const EnemyAnim::SizeTraits& EnemyAnimLarge::getSizeTraits() const
{
    // The two LargeShadow images stand in for the single Shadow one, and the rows add up to 5 + 4
    // + 5 + 6 + 18 + 1 + 2 = 41 entries.
    static const SizeTraits traits { false, "burst", "stamp", "denpa",
        Common | Topping | Ground | Skill | Entry | Pulse | LargeShadow };
    return traits;
}

template <typename Size, int Shape>
EnemyAnimShape<Size, Shape>* EnemyAnimShape<Size, Shape>::create(const std::uint32_t& imgId,
    const std::uint8_t& size, const std::uint8_t& kind, const std::uint8_t& motion, const std::uint8_t& attr,
    const float& scale)
{
    // Shape is not checked against kind: kind goes into the animation file's name while Shape
    // picks the art, so a direct caller has to pass a matching pair.
    return EnemyAnim::buildFigure(new EnemyAnimShape(), imgId, size, kind, motion, attr, scale);
}

template <typename Size, int Shape>
void EnemyAnimShape<Size, Shape>::changeImage(std::uint32_t imgId)
{
    // For id 1234 on the small dog shape with the name Enemy1_2_1, the second part
    // "Enemy1_2_1_74x70_2.png" gets "enemy_1234_2.png" from the sheet "img/enemy/1/2/1234/1234".
    // For a large figure with another motion id the list stays empty, yet the calls below still
    // run.
    const std::string id = std::to_string(imgId);
    std::vector<AnimBase::ReplaceData> list;
    // A large figure wears its part images only with the first motion set.
    if (Size::kSheetDigit != EnemyAnimLarge::kSheetDigit || this->getMotionId() == 1) {
        const std::vector<const char*>& suffixes = shapeParts(Size::kSheetDigit, Shape).suffixes;
        for (std::size_t n = 0; n < suffixes.size(); ++n)
            list.push_back({ this->getAnimName() + suffixes[n] + ".png",
                "enemy_" + id + "_" + std::to_string(n + 1) + ".png" });
    }
    const std::string sheet = "img/enemy/" + std::to_string(Size::kSheetDigit) + "/" + std::to_string(Shape) + "/"
        + id + "/" + id;
    this->replaceSprite(list, sheet, true);
    // The swapped sprites keep their frames; the cache holds no sheet
    // between rigs.
    this->removeUnusedSpriteFrame();
}

template <typename Size, int Shape>
void EnemyAnimShape<Size, Shape>::changeEffect(std::uint8_t attr)
{
    // For attribute 2 on the middle dog shape, whose attackImage is 2, the sprite gets
    // "Vfx/EnemyAttack/2/2.png". init skips this whole method for attribute 0.
    if (const int image = shapeParts(Size::kSheetDigit, Shape).attackImage; image != 0)
        this->replaceSprite(std::vector<AnimBase::ReplaceData> { { this->getAnimName() + kAttackSprite + ".png",
                                "Vfx/EnemyAttack/" + std::to_string(attr) + "/" + std::to_string(image) + ".png" } },
            true);
    // The qualified call leads to EnemyAnim::changeEffect, since the size classes do not override
    // it; the rows still come from the size through the virtual getSizeTraits.
    Size::changeEffect(attr);
}

// The shape's member functions are defined only in this source file and the header declares these
// instances extern, so each size and shape pair has to be instantiated here or its users would not
// link. A new pair needs a line here, one in the header and an entry in kParts.
template class EnemyAnimShape<EnemyAnimSmall, 1>;
template class EnemyAnimShape<EnemyAnimSmall, 2>;
template class EnemyAnimShape<EnemyAnimSmall, 3>;
template class EnemyAnimShape<EnemyAnimSmall, 4>;
template class EnemyAnimShape<EnemyAnimMiddle, 1>;
template class EnemyAnimShape<EnemyAnimMiddle, 2>;
template class EnemyAnimShape<EnemyAnimMiddle, 3>;
template class EnemyAnimShape<EnemyAnimMiddle, 4>;
template class EnemyAnimShape<EnemyAnimLarge, 1>;
template class EnemyAnimShape<EnemyAnimLarge, 2>;
template class EnemyAnimShape<EnemyAnimLarge, 3>;
template class EnemyAnimShape<EnemyAnimLarge, 4>;
