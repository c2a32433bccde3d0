/*
 * Takes the avatar rig from creation through dressing to motion playback, with part sheets that
 * the tests write to the device themselves. Creation turns a kind into a rig class, a part pattern
 * and an animation file found through the motion table. A look is then applied by pointing
 * placeholders, named by the file's prefix and a suffix, at frames of the loaded sheets, and the
 * checks read back which image a placeholder shows or whether it was replaced at all. The motion
 * tests end the current section by hand and compare the sections played and the callbacks made.
 * Database and define contents are shared state, so a test sets them before it creates the rig
 * that depends on them.
 */
#include "AvatarRigTestEnv.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarAnimParts.h"
#include "avatar/AvatarAnimPartsManager.h"
#include "avatar/AvatarAnimWeapon.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarAppearanceData.h"

#include "anim/AnimNode.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace rigtest;
using Log = std::vector<std::string>;

// Mouth placeholders of the general pattern (Type1 and Type5 have none).
const Log kMouths = { "_74x27.png", "_74x27_2.png", "_74x27_3.png", "_74x27_4.png", "_74x27_5.png" };
const Log kEyes = { "_74x34.png", "_74x34_2.png", "_74x34_3.png", "_74x34_4.png", "_74x34_5.png", "_74x34_6.png",
    "_74x34_7.png", "_74x34_8.png", "_74x34_9.png" };

class AvatarAnimTest : public AvatarRigTestEnv {
protected:
    // Kind 10, the default, is neither lobby nor weapon, so it gives a plain rig with the general
    // pattern. A failed creation is passed on as null for the tests that expect it.
    AvatarAnim* rig(AvatarAnim::AnimKind kind = 10)
    {
        AvatarAnim* made = AvatarAnim::create(kind, 2);
        if (made)
            scene->addChild(made);
        return made;
    }
};

TEST_F(AvatarAnimTest, KindsChooseTheRigClassTheFileAndThePattern)
{
    AvatarAnimPartsManager* patterns = AvatarAnimPartsManager::getInstance();
    // The kinds sit at the borders: 0 is the lobby, 1 and 9 are the ends of the weapon range, the
    // pattern changes between 6 and 7, and 10 and 255 lie outside. Kind 7, for example, gives a
    // weapon rig on file 120 with pattern 14, while kind 10 uses file 100 and the general pattern.
    for (int kind : { 0, 1, 6, 7, 9, 10, 255 }) {
        SCOPED_TRACE(kind);
        AvatarAnim* made = rig(static_cast<AvatarAnim::AnimKind>(kind));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getAnimKind(), kind);
        const bool weapon = kind >= 1 && kind <= 9;
        EXPECT_EQ(dynamic_cast<AvatarAnimLobby*>(made) != nullptr, kind == 0);
        EXPECT_EQ(dynamic_cast<AvatarAnimWeapon*>(made) != nullptr, weapon);
        EXPECT_EQ(made->getFilePath(), weapon ? "Avatar/120/120.sam" : "Avatar/100/100.sam");
        EXPECT_EQ(made->getSpritePrefix(), weapon ? "120" : "100");
        const AvatarAnimParts* expected = !weapon ? patterns->getGeneral()
            : kind >= 7                           ? patterns->getWeaponPtn14()
                                                  : patterns->getWeaponPtn1();
        EXPECT_EQ(made->getPartPattern(), expected);
    }

    struct Code {
        int weaponKind;
        int animKind;
    };
    // Weapon codes 11 to 19 stand for kinds 1 to 9, so 15 gives 5; the neighbours 10 and 20 give 0
    // like other unknown codes. The way back is checked just for kinds other than 0, because 0 no
    // longer tells which code it came from.
    for (const Code& c : { Code { 11, 1 }, Code { 15, 5 }, Code { 19, 9 }, Code { 0, 0 }, Code { 10, 0 },
             Code { 20, 0 }, Code { 255, 0 } }) {
        SCOPED_TRACE(c.weaponKind);
        EXPECT_EQ(AvatarAnim::getAnimKindWithWeaponKind(static_cast<std::uint8_t>(c.weaponKind)), c.animKind);
        if (c.animKind != 0) {
            EXPECT_EQ(AvatarAnim::getWeaponKindWithAnimKind(static_cast<std::uint8_t>(c.animKind)), c.weaponKind);
        }
    }
    EXPECT_EQ(AvatarAnim::getWeaponKindWithAnimKind(0), 0);
    EXPECT_EQ(AvatarAnim::getWeaponKindWithAnimKind(10), 0);
    // An unknown weapon code makes a lobby rig.
    AvatarAnim* unknown = AvatarAnim::createWithWeaponKind(77, 2);
    ASSERT_NE(unknown, nullptr);
    EXPECT_NE(dynamic_cast<AvatarAnimLobby*>(unknown), nullptr);

    // Code 0 is no weapon, even while a constant the record lacks reads 0.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_WEAPON_KIND_SWORD", 11 },
        { "DEF_WEAPON_KIND_SPEAR", 12 }, { "DEF_WEAPON_KIND_AXE", 13 }, { "DEF_WEAPON_KIND_BOW", 14 },
        { "DEF_WEAPON_KIND_GUN", 15 }, { "DEF_WEAPON_KIND_THROW", 16 }, { "DEF_WEAPON_KIND_CANE", 17 },
        { "DEF_WEAPON_KIND_MUSICAL", 18 } });
    // The record above stops at code 18, so the constant behind code 19 is absent. If it were
    // matched as 0, code 0 would come out as kind 9.
    EXPECT_EQ(AvatarAnim::getAnimKindWithWeaponKind(0), 0);
    EXPECT_EQ(AvatarAnim::getAnimKindWithWeaponKind(18), 8);
}

TEST_F(AvatarAnimTest, ASwordRigLoadsTheTablesFileAndPrefixesEveryPlaceholder)
{
    // Kind 1 leads to weapon code 11, whose row in the motion table names file 120. Motion 0 and
    // kUsual both find that folder.
    EXPECT_EQ(AvatarAnim::makeAnimResourcePath(1, 0), "Avatar/120/");
    EXPECT_EQ(AvatarAnim::makeAnimFilePath(1, kUsual), "Avatar/120/120.sam");
    AvatarAnim* sword = rig(1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->getMotionPath(), "Avatar/120/");
    writePart(kEye, 301, { 1, 2, 3 });
    sword->changeEye(301);
    EXPECT_EQ(sword->getAnimNode()->getPartImage("120_74x34.png"), "avatar_301_1.png");
    // The sheet is logged without an extension: the folder of the eye kind, then the part number
    // as folder and as name. Three frames from one sheet make one entry.
    EXPECT_EQ(sword->getLoadedSheets(), (Log { "img/avatar/66/301/301" }));
}

TEST_F(AvatarAnimTest, WithoutItsMotionRowARigIsNotMade)
{
    // Weapon code 12 belongs to kind 2, so that kind loses its file while the sword of kind 1
    // keeps its own row and can still be made.
    ASSERT_TRUE(database->execQuery("delete from avatar_motion_master where weapon_kind = 12"));
    EXPECT_EQ(AvatarMotionManager::getInstance()->getFileId(12, kUsual), 0);
    // The rig tries "Avatar/0/0.sam", which the package does not hold.
    EXPECT_EQ(AvatarAnim::makeAnimFilePath(2, 0), "Avatar/0/0.sam");
    EXPECT_EQ(AvatarAnim::create(2, 2), nullptr);
    EXPECT_NE(AvatarAnim::create(1, 2), nullptr);

    // With the table gone the lookup itself fails, and creation answers with null for the lobby
    // and the plain kind too.
    ASSERT_TRUE(database->execQuery("drop table avatar_motion_master"));
    EXPECT_EQ(AvatarAnim::create(0, 2), nullptr);
    EXPECT_EQ(AvatarAnim::create(10, 2), nullptr);

    // A motion path that leaves the game's files is refused.
    DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "../" } });
    // The table and a valid row are put back first, so that the null below can come from the "../"
    // path alone and not from a missing row.
    ASSERT_TRUE(database->execQuery("create table avatar_motion_master (u_id integer primary key, "
                                    "weapon_kind integer, motion_kind integer, name integer)"));
    AvatarMotionManager::getInstance()->updateMaster(VariantMap { { "1", row(1, 0, kUsual, 100) } });
    EXPECT_EQ(AvatarAnim::create(10, 2), nullptr);
}

TEST_F(AvatarAnimTest, NoAppearanceAndPacksStillDownloadingShowTheLoadingLook)
{
    // The order matters: the suffix at index i shows loading image i + 1, so "_68x69.png" at index
    // 2 shows avatar_3.png. Clothes and mannequin frames use the same numbers.
    const Log body = { "_72x85_2.png", "_77x86_2.png", "_68x69.png", "_72x85.png", "_77x86.png", "_69x69.png",
        "_61x87.png", "_91x120_2.png", "_72x68_2.png", "_46x87.png", "_91x120.png", "_72x68.png", "_198x127.png",
        "_236x199.png" };
    auto expectLoading = [&](const AvatarAnim* shownRig) {
        for (std::size_t i = 0; i < body.size(); ++i)
            EXPECT_EQ(shown(shownRig, body[i]), "Flash/Avatar/Loading1/avatar_" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(shown(shownRig, "_130x130.png"), "Flash/Avatar/Loading1/face.png");
        // The loading look ends at body image 14. This placeholder belongs to clothes frame 15 and
        // stays as the animation has it.
        EXPECT_FALSE(replaced(shownRig, "_236x199_2.png"));
    };
    AvatarAnim* none = rig();
    // The cast names the overload that takes a pointer. Null means no appearance, which shows the
    // loading look instead of leaving the rig undressed.
    none->changeAppearance(static_cast<AvatarAppear*>(nullptr));
    expectLoading(none);

    // Eye 301 is on the device, hair 909 is not: the loading look until it comes.
    writePart(kEye, 301, { 1 });
    AvatarAppearanceData data;
    data.eye = 301;
    data.hair_front = 909;
    AvatarAnim* waiting = rig();
    waiting->changeAppearance(data);
    expectLoading(waiting);
    // A look is applied as a whole: the eye that is already on the device is held back until the
    // missing hair arrives.
    EXPECT_FALSE(replaced(waiting, "_74x34.png"));
}

TEST_F(AvatarAnimTest, AnAppearanceOnTheDeviceIsAppliedAtOnce)
{
    writeSheet("img/avatar/0/2/", "2", { "avatar_0_2_1.png", "avatar_0_2_2.png", "avatar_0_2_15.png" });
    writePart(kEye, 301, { 1, 2, 3 });
    writePart(kMouth, 401, { 1, 2, 3, 4, 5, 6, 7 });
    writePart(kEyebrow, 201, { 1, 2, 3 });
    writePart(kHair, 101, { 1, 2 });
    // Frame 2 is left out on purpose although the skin sheet has one, to show below that the skin
    // does not fill a gap in the clothes.
    writePart(kClothes, 501, { 1, 3, 13, 15 });
    writePart(kWeapon, 601, { 1 });
    // The clothes' variant for skin 2 has only the upper body.
    writeSheet("img/avatar/62/501/", "501_2", { "avatar_501_2_13.png" });
    AvatarAppearanceData data;
    data.skin = 2;
    data.eye = 301;
    data.mouth = 401;
    data.eyebrow = 201;
    data.hair_front = 101;
    data.hair_back = 101;
    data.clothes = 501;
    data.shoes = 501;
    data.weapon = 601;
    AvatarAnim* shownRig = rig();
    shownRig->changeAppearance(data);

    EXPECT_EQ(shown(shownRig, "_130x130.png"), "avatar_0_2_15.png");
    EXPECT_EQ(shown(shownRig, "_74x34.png"), "avatar_301_1.png");
    // The number in a suffix is not the frame number: eye frame 2 lies on "_74x34_3.png".
    EXPECT_EQ(shown(shownRig, "_74x34_3.png"), "avatar_301_2.png");
    EXPECT_EQ(shown(shownRig, "_74x24.png"), "avatar_201_1.png");
    // Both hair fields name pack 101, yet they use different frames of it: 1 for the front and 2
    // for the back.
    EXPECT_EQ(shown(shownRig, "_152x193.png"), "avatar_101_1.png");
    EXPECT_EQ(shown(shownRig, "_236x178.png"), "avatar_101_2.png");
    EXPECT_EQ(shown(shownRig, "_430x239.png"), "avatar_601_1.png");
    // The skin variant lies over the clothes; where it has no frame the clothes stay.
    EXPECT_EQ(shown(shownRig, "_198x127.png"), "avatar_501_2_13.png");
    EXPECT_EQ(shown(shownRig, "_72x85_2.png"), "avatar_501_1.png");
    EXPECT_EQ(shown(shownRig, "_236x199_2.png"), "avatar_501_15.png");
    EXPECT_EQ(shown(shownRig, "_68x69.png"), "avatar_501_3.png");
    // A frame the clothes lack shows the placeholder's own image, not the skin's.
    EXPECT_FALSE(replaced(shownRig, "_77x86_2.png"));


    // The general pattern has five mouth placeholders for seven keys:
    // frames 2 and 6 are shown nowhere.
    Log mouths;
    for (const std::string& suffix : kMouths)
        mouths.push_back(shown(shownRig, suffix));
    EXPECT_EQ(mouths,
        (Log { "avatar_401_1.png", "avatar_401_3.png", "avatar_401_4.png", "avatar_401_5.png", "avatar_401_7.png" }));
    // Every sheet was asked for, and is kept once for dropping its unused frames.
    Log sheets = shownRig->getLoadedSheets();
    // Clothes and shoes both name pack 501, so its skin variant could be listed twice; the list
    // has to hold it once.
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "img/avatar/62/501/501_2"), 1);
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "img/avatar/0/2/2"), 1);
}

TEST_F(AvatarAnimTest, NoClothesOrShoesShowTheMannequin)
{
    AvatarAnim* shownRig = rig();
    // Part number 0 means nothing is worn. These setters work on a rig that was never given a
    // whole appearance.
    shownRig->changeClothes(0);
    shownRig->changeShoes(0);
    EXPECT_EQ(shown(shownRig, "_72x85_2.png"), "Parts/Equipment/Mannequin/avatar_mannequin_1.png");
    EXPECT_EQ(shown(shownRig, "_236x199.png"), "Parts/Equipment/Mannequin/avatar_mannequin_14.png");
    EXPECT_EQ(shown(shownRig, "_68x69.png"), "Parts/Equipment/Mannequin/avatar_mannequin_3.png");
    EXPECT_EQ(shown(shownRig, "_69x69.png"), "Parts/Equipment/Mannequin/avatar_mannequin_6.png");
    // The mannequin has no image for the two extra body placeholders, and changing clothes or
    // shoes leaves the head alone.
    EXPECT_FALSE(replaced(shownRig, "_236x199_2.png"));
    EXPECT_FALSE(replaced(shownRig, "_236x199_3.png"));
    EXPECT_FALSE(replaced(shownRig, "_130x130.png"));
}

TEST_F(AvatarAnimTest, AccessoriesThatCoverTheMouthOrTheHeadHideWhatIsBeneath)
{
    writePart(kMouth, 401, { 1, 3 });
    writePart(kEye, 301, { 1 });
    writePart(kHair, 101, { 1, 2 });
    writePart(kEyebrow, 201, { 1 });
    // Frame 5 is what switches the mouth off: pack 702 has frame 4 alone and leaves the mouth
    // visible.
    writePart(kAccessory, 701, { 4, 5 }); // glasses with a mouth cover
    writePart(kAccessory, 702, { 4 }); // glasses only
    writePart(kAccessory, 703, { 1, 2, 3 }); // a helmet with a mask
    // Frame 3 is the mask that switches the head off. A head accessory with just frames 1 and 2
    // hides nothing.
    AvatarAppearanceData data;
    data.mouth = 401;
    data.eye = 301;
    data.hair_front = 101;
    data.eyebrow = 201;

    data.face_acc = 702;
    AvatarAnim* shownRig = rig();
    shownRig->changeAppearance(data);
    EXPECT_EQ(shown(shownRig, "_74x27.png"), "avatar_401_1.png");
    EXPECT_FALSE(shownRig->isMouthOff());

    // The same rig is dressed again, so the mouth it already shows has to be taken away, not
    // merely left out.
    data.face_acc = 701;
    shownRig->changeAppearance(data);
    EXPECT_TRUE(shownRig->isMouthOff());
    for (const std::string& suffix : kMouths)
        EXPECT_FALSE(replaced(shownRig, suffix)) << suffix;
    EXPECT_EQ(shown(shownRig, "_170x130_2.png"), "avatar_701_4.png");

    // A mask on the first layer hides the head, hair, brows, eyes, mouth and
    // the head and face accessories of both layers; the body stays.
    writeSheet("img/avatar/0/2/", "2", { "avatar_0_2_15.png" });
    writePart(kAccessory, 704, { 1, 2 }); // a hat
    writePart(kAccessory, 705, { 6 }); // a skin accessory
    data.skin = 2;
    data.face_acc = 0;
    // The glasses move to the second layer and the mask is worn on the first, to show that the
    // mask reaches across both layers.
    data.face_acc_second = 702;
    data.head_acc = 703;
    data.head_acc_second = 704;
    data.skin_acc_second = 705;
    shownRig->changeAppearance(data);
    EXPECT_TRUE(shownRig->isHeadOff());
    for (const char* suffix : { "_130x130.png", "_152x193.png", "_74x24.png", "_74x34.png", "_74x27.png",
             "_244x214_4.png", "_244x214_2.png", "_244x214_3.png", "_244x214.png", "_170x130.png" })
        EXPECT_FALSE(replaced(shownRig, suffix)) << suffix;
    // The mask itself still shows. So do the mannequin, as the look names no clothes, and the skin
    // accessory, which has a placeholder outside the hidden ones.
    EXPECT_EQ(shown(shownRig, "_244x214_6.png"), "avatar_703_3.png");
    EXPECT_EQ(shown(shownRig, "_72x85_2.png"), "Parts/Equipment/Mannequin/avatar_mannequin_1.png");
    EXPECT_EQ(shown(shownRig, "_130x130_2.png"), "avatar_705_6.png");
}

// A rig re-used for another look whose head accessories are hidden shows
// none, not those of the look before.
TEST_F(AvatarAnimTest, HiddenHeadAccessoriesNeverShowThoseOfThePreviousLook)
{
    writePart(kAccessory, 711, { 1, 2 });
    writePart(kAccessory, 712, { 1 });
    writePart(kEye, 301, { 1 });
    AvatarAppearanceData first;
    first.eye = 301;
    first.head_acc = 711;
    first.head_acc_second = 712;
    AvatarAnim* shownRig = rig();
    shownRig->changeAppearance(first);
    // The two layers have placeholders of their own: frame 1 of the first layer's pack goes to
    // "_244x214_4.png", frame 1 of the second layer's to "_244x214_3.png".
    EXPECT_EQ(shown(shownRig, "_244x214_4.png"), "avatar_711_1.png");
    EXPECT_EQ(shown(shownRig, "_244x214_3.png"), "avatar_712_1.png");

    // Both accessory numbers stay set and just the flag changes, so a placeholder that is no
    // longer replaced proves that hiding clears the images of the look before.
    AvatarAppearanceData hidden = first;
    hidden.head_acc_off = true;
    shownRig->changeAppearance(hidden);
    for (const char* suffix : { "_244x214_4.png", "_244x214_2.png", "_244x214_3.png", "_244x214.png" })
        EXPECT_FALSE(replaced(shownRig, suffix)) << suffix;

    // The same switch without a whole look: true lays on the packs given, with 0 for an empty
    // second layer, and false clears the placeholders even though pack numbers are passed.
    shownRig->changeShowHeadAcc(true, 711, 0);
    EXPECT_EQ(shown(shownRig, "_244x214_4.png"), "avatar_711_1.png");
    shownRig->changeShowHeadAcc(false, 711, 712);
    EXPECT_FALSE(replaced(shownRig, "_244x214_4.png"));
}

TEST_F(AvatarAnimTest, TheDefaultPackFillsTheExpressionsAnEyeLacks)
{
    writePart(kEye, 301, { 1, 2, 3 });
    // The default pack is number 0 of the eye kind, but its frames carry the kind number 66 where
    // other packs have their part number.
    writeSheet("img/avatar/66/0/", "0", { "avatar_66_4.png", "avatar_66_9.png" });
    AvatarAnim* shownRig = rig();
    // The default goes on first, and eye 301 then takes over the placeholders for which it has a
    // frame. Its sheet ends at frame 3, so default frames 4 and 9 stay visible.
    shownRig->changeEyeDefault();
    shownRig->changeEye(301);
    EXPECT_EQ(shown(shownRig, "_74x34.png"), "avatar_301_1.png");
    EXPECT_EQ(shown(shownRig, "_74x34_9.png"), "avatar_66_4.png"); // Eye_Type1
    EXPECT_EQ(shown(shownRig, "_74x34_4.png"), "avatar_66_9.png"); // Eye_Type6
    // Neither sheet has a frame for this placeholder, so it keeps its own image.
    EXPECT_FALSE(replaced(shownRig, "_74x34_6.png"));
}

// Two keys on one placeholder: the later key's frame shows when the sheet
// has it, the earlier one's otherwise.
TEST_F(AvatarAnimTest, TheLaterOfTwoKeysOnOnePlaceholderWins)
{
    // Deriving from the rig lets the test choose the pattern by hand, where create takes it from
    // the kind.
    class PatternRig final : public AvatarAnim {
    public:
        static PatternRig* make(const AvatarAnimParts* parts)
        {
            auto* rig = new PatternRig();
            // The new object holds one reference. A failed init gives it up at once; after a good
            // one autorelease hands it to the pool, and the scene has to take the rig before the
            // pool is drained.
            if (!rig->init(10, 2)) {
                rig->release();
                return nullptr;
            }
            rig->autorelease();
            // The pattern is set before a part is changed, so both mouths below are placed by
            // pattern 12.
            rig->setPartPattern(parts);
            return rig;
        }
    };
    // In pattern 12 mouth frames 1 and 6 share "_74x27.png". Pack 401 has both and shows 6; pack
    // 402 has just frame 1, which must then replace the 6 left over from 401.
    writePart(kMouth, 401, { 1, 6 });
    writePart(kMouth, 402, { 1 });
    PatternRig* twelve = PatternRig::make(AvatarAnimPartsManager::getInstance()->getWeaponPtn12());
    ASSERT_NE(twelve, nullptr);
    scene->addChild(twelve);
    twelve->changeMouth(401);
    EXPECT_EQ(shown(twelve, "_74x27.png"), "avatar_401_6.png");
    twelve->changeMouth(402);
    EXPECT_EQ(shown(twelve, "_74x27.png"), "avatar_402_1.png");
}

TEST_F(AvatarAnimTest, StoredMotionCallbacksAndTheReturnToWaiting)
{
    AvatarAnim* shownRig = rig();
    Log log;
    // The rig keeps one callback: starting the motion again replaces the first, which is then
    // never called. When the section ends, the rig goes back to "wait" by itself.
    shownRig->playMotionJump([&] { log.push_back("first"); });
    shownRig->playMotionJump([&] { log.push_back("second"); });
    endSection(shownRig);
    EXPECT_EQ(log, (Log { "second" }));
    EXPECT_EQ(shownRig->getCurrentSection(), "wait");
    EXPECT_EQ(plays(shownRig).back(), "wait");

    for (const char* label : { "bow", "log_in", "log_out" }) {
        SCOPED_TRACE(label);
        log.clear();
        // Clearing the history makes the list of plays below cover this motion alone.
        shownRig->getAnimNode()->clearHistory();
        const std::string name = label;
        auto callback = [&log, name] { log.push_back(name); };
        if (name == "bow")
            shownRig->playMotionBow(callback);
        else if (name == "log_in")
            shownRig->playMotionLogin(callback);
        else
            shownRig->playMotionLogout(callback);
        endSection(shownRig);
        EXPECT_EQ(log, (Log { name }));
        // Logging out is the motion that does not return to waiting, so nothing follows it in the
        // history.
        EXPECT_EQ(plays(shownRig), name == "log_out" ? Log { name } : (Log { name, "wait" }));
    }
}

TEST_F(AvatarAnimTest, TheRandomMotionDrawsOneOfThreeAndIgnoresTheRepeatFlag)
{
    AvatarAnim* sword = rig(1);
    ASSERT_NE(sword, nullptr);
    // The combo plays these three sections in turn, so the labels have to be set before a draw can
    // choose it.
    sword->setCombolabel("combo_attack", { "atk_start", "atk_hit_dmg", "atk_end" });
    // Seeds whose first draw leaves each remainder (by the engine's own generator).
    auto seedFor = [](int remainder) {
        for (std::uint32_t seed = 1;; ++seed) {
            // The probe is a generator of its own, so the search for a seed does not advance the
            // shared one.
            engine::Random probe(seed);
            if (probe.next31() % 3 == remainder)
                return seed;
        }
    };
    struct Case {
        int remainder;
        bool repeat;
        Log played;
    };
    // Remainder 1 runs, 2 shows joy and 0 plays the combo. Run gets the repeat flag and joy does
    // not, yet both play exactly twice.
    for (const Case& c : { Case { 1, true, { "run", "run" } }, Case { 2, false, { "joy", "joy" } },
             Case { 0, true, { "atk_start", "atk_hit_dmg", "atk_end" } } }) {
        SCOPED_TRACE(c.remainder);
        int called = 0;
        sword->getAnimNode()->clearHistory();
        // Seeding comes right before the call, so that the rig's draw is the first from this seed.
        // Another draw in between would choose a different motion.
        engine::Random::shared().seed(seedFor(c.remainder));
        sword->playMotionRandom(c.repeat, [&] { ++called; });
        endSection(sword);
        // The callback belongs to the end of the whole motion: it is silent after the first end
        // and comes once with the second.
        EXPECT_EQ(called, 0);
        endSection(sword);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(plays(sword), c.played);
        sword->pauseMotion();
    }
}

TEST_F(AvatarAnimTest, ExpressionsPlayTheirWaitingSections)
{
    // The index is the expression number. Expression 8 has no section of its own and falls back to
    // "wait", the label of expression 0.
    const Log labels = { "wait", "wait_smile", "wait_cry", "wait_angry", "wait_very_angry", "wait_awkward",
        "wait_excitement", "wait_surprise", "wait" };
    AvatarAnim* shownRig = rig();
    for (int expression = 0; expression <= 8; ++expression) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(AvatarAnim::getExpressionBranchLabel(expression), labels[static_cast<std::size_t>(expression)]);
        int ends = 0;
        // With repeat on, the same section is still current after its end, and the callback has
        // been made for that end.
        shownRig->playMotionWaitExpressionBranch(expression, true, [&] { ++ends; });
        endSection(shownRig);
        EXPECT_EQ(shownRig->getCurrentSection(), labels[static_cast<std::size_t>(expression)]);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(AvatarAnimTest, RecreatePutsTheNewKindInThePlaceOfTheOld)
{
    AvatarAnim* shownRig = rig();
    // The helper has already put the rig into the scene, and a node can have one parent at a time,
    // so it is taken out before it goes under the holder.
    scene->removeChild(shownRig);
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    // Order 7 and tag 42, like the position and anchor set next, are values a new node would not
    // have, so finding them on the new rig shows that they were carried over.
    holder->addChild(shownRig, 7, 42);
    shownRig->setPosition(30, 40);
    shownRig->setAnchorPoint(engine::Vec2(0.5f, 0));
    AvatarAnim* kept = shownRig;
    // recreate gets the address of the pointer and writes the new rig into it. The old address is
    // kept for the comparison alone and must not be dereferenced afterwards.
    AvatarAnim::recreate(&shownRig, 1, 2);
    ASSERT_NE(shownRig, kept);
    EXPECT_NE(dynamic_cast<AvatarAnimWeapon*>(shownRig), nullptr);
    EXPECT_EQ(shownRig->getParent(), holder);
    EXPECT_EQ(holder->getChildByTag(42), shownRig);
    EXPECT_EQ(shownRig->getLocalZOrder(), 7);
    EXPECT_EQ(shownRig->getPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(shownRig->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // A single child means that the old rig was taken out, not left beside the new one.
    EXPECT_EQ(holder->getChildren().size(), 1u);
}

} // namespace
