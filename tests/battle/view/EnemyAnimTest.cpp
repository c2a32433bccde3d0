// The monster figures: the class by size and kind, the file they load, the
// part images of their shape, the colouring of their effects by attribute,
// and the motions each size offers.

#include "battle/view/EnemyAnim.h"
#include "battle/view/BattleEnemyAnim.h"
#include "battle/view/BattleEnemyAnimTypeEnemy.h"

#include "BattleRigTestEnv.h"

#include "battle/engine/BattleEnemy.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace battlerig;
using Names = std::vector<std::string>;

// Constants far from the sheet digits, so a mix-up shows.
constexpr int kSmall = 21, kMiddle = 22, kLarge = 23;
// Names and folders use different numbers: a large bird's file is named "Enemy23_33_1", while its
// sheet lies under "img/enemy/3/3/". Code that put 23 into the sheet path would find nothing.
constexpr int kHuman = 31, kDog = 32, kBird = 33, kFloat = 34;

// Every placeholder a figure may have, beside the parts of its shape.
const Names kEffectSuffixes = { "_700x500", "_700x500_5", "_400x400", "_400x400_4", "_500x400", "_500x400_5",
    "_400x364", "_400x364_6", "_512x512", "_512x512_18", "_86x11", "_60x100", "_362x138", "_499x216", "_112x82" };

// The figures load real files. A test writes the animation with writeFigure(), adds a part sheet
// with writeParts() where it needs one, builds the rig with figure(), and reads from the animation
// node which image each placeholder shows.
class EnemyAnimTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        VariantMap general = generalConstants();
        // The ids join the general constants so that one map holds both. Only the first entry
        // spells out std::pair: the list's element type is deduced from it, and the braced entries
        // convert to that type.
        for (auto [key, value] : { std::pair { "DEF_ENEMY_SIZE_SMALL", kSmall }, { "DEF_ENEMY_SIZE_MIDDLE", kMiddle },
                 { "DEF_ENEMY_SIZE_LARGE", kLarge }, { "DEF_ENEMY_KIND_HUMAN", kHuman }, { "DEF_ENEMY_KIND_DOG", kDog },
                 { "DEF_ENEMY_KIND_BIRD", kBird }, { "DEF_ENEMY_KIND_FLOAT", kFloat } })
            general[key] = value;
        DefineUtil::getInstance()->setDefineContents(general);
        DefinePathUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_PATH_REFERENCE_ENEMY_MOTION", "Enemy/" } });
    }

    // "Enemy<size>_<kind>_<motion>/" under the enemy folder: every section
    // the figures play and one part per placeholder suffix, each with its
    // placeholder file beside the animation.
    static void writeFigure(int size, int kind, int motion, const Names& suffixes)
    {
        // The name comes from the same function the loader uses, so writer and loader agree on it.
        // The first test compares its result with the literal "Enemy23_31_1".
        const std::string name = EnemyAnim::makeAnimStrFileStr(
            static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(motion));
        const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "Enemy/" + name + "/";
        // Creating a directory that already exists is no error, so a test may write the same
        // figure twice.
        std::filesystem::create_directories(dir);
        std::string sections;
        // These labels are the sections that the motions ask for by name. A new motion in the
        // figures needs its sections added here, or it has nothing to play in these tests.
        for (const char* label : { "wait", "appear", "down", "walk", "damage", "atk", "atk_hit_eff", "atk_hit_dmg",
                 "atk2", "atk2_hit_eff", "atk2_hit_dmg", "skill", "skill_hit_eff", "skill_hit_dmg", "burst",
                 "burst_hit_eff", "burst_hit_dmg", "stamp", "stamp_hit_eff", "stamp_hit_dmg", "denpa",
                 "denpa_hit_eff", "denpa_hit_dmg" })
            sections += std::string(sections.empty() ? "" : ", ") + "{ \"label\": \"" + label + "\", \"frames\": 4 }";
        std::string parts;
        // One small picture serves all parts, since the checks compare image names and never
        // pixels.
        const std::vector<std::uint8_t> png = support::makePng(4, 4, 10, 20, 30, 255);
        for (const std::string& suffix : suffixes) {
            parts += std::string(parts.empty() ? "" : ", ") + "{ \"name\": \"" + name + suffix + ".png\" }";
            // The stream closes at the end of each round, so the image is complete on disk before
            // a figure is loaded.
            std::ofstream image(dir + name + suffix + ".png", std::ios::binary);
            image.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        std::ofstream(dir + name + ".sam") << "{ \"size\": [100, 80], \"fps\": 30, \"sections\": [ " << sections
                                            << " ], \"parts\": [ " << parts << " ] }";
        // The file utilities remember earlier lookups. Purging them makes sure the files just
        // written are looked for afresh.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // The part sheet "img/enemy/<s>/<k>/<id>/<id>" with frames 1 to count
    // and one the figure never asks for.
    void writeParts(int sizeDigit, int kindDigit, std::uint32_t id, int count)
    {
        // For id 1205 and count 17 the sheet holds "enemy_1205_1.png" to "enemy_1205_17.png". Part
        // numbers start at 1, and the id is used both as the last folder and as the sheet's name.
        const std::string n = std::to_string(id);
        Names frames { "enemy_" + n + "_99.png" };
        for (int part = 1; part <= count; ++part)
            frames.push_back("enemy_" + n + "_" + std::to_string(part) + ".png");
        writeSheet("img/enemy/" + std::to_string(sizeDigit) + "/" + std::to_string(kindDigit) + "/" + n + "/", n,
            frames);
    }
    EnemyAnim* figure(int size, int kind, int motion, std::uint32_t image, int attr)
    {
        // Mind the order: create() takes the image id first, while this helper takes it after the
        // motion. All of them are plain integers, so a swap would compile.
        EnemyAnim* made = EnemyAnim::create(image, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(kind),
            static_cast<std::uint8_t>(motion), static_cast<std::uint8_t>(attr), 2.0f);
        // A failed load gives null, which is passed on for the test to check instead of being
        // added to the scene.
        if (made)
            scene->addChild(made);
        return made;
    }
    static std::string shown(const EnemyAnim* rig, const std::string& suffix)
    {
        // A placeholder's full name is the animation's name, the suffix and ".png", just as
        // writeFigure() wrote it. For the large human above, "_102x182" becomes
        // "Enemy23_31_1_102x182.png".
        return rig->getAnimNode()->getPartImage(rig->getAnimName() + suffix + ".png");
    }
    static bool replaced(const EnemyAnim* rig, const std::string& suffix)
    {
        // False means that the part still shows the art of its own file, whether no rule applied
        // to it or its sheet frame was not found.
        return rig->getAnimNode()->isPartReplaced(rig->getAnimName() + suffix + ".png");
    }
    static Names plays(const EnemyAnim* rig)
    {
        Names out;
        // A line such as "play atk 0" has its next space at 8, so 8 - 5 = 3 characters give "atk".
        // Without a second space the count becomes huge, and substr stops at the end of the line.
        for (const std::string& line : rig->getAnimNode()->getHistory())
            if (line.rfind("play ", 0) == 0)
                out.push_back(line.substr(5, line.find(' ', 5) - 5));
        return out;
    }
    // Plays the motion and ends its sections one a frame.
    static Names played(EnemyAnim* rig, void (EnemyAnim::*motion)(bool, const AnimBase::CallbackMap&,
                                            const AnimBase::CallbackMap&))
    {
        // Clearing drops what the figure played before, such as an earlier motion, so the result
        // holds this motion's sections alone.
        rig->getAnimNode()->clearHistory();
        (rig->*motion)(false, {}, {});
        // Three rounds are enough for the longest chain here: the attack, its hit effect and its
        // hit damage. Ending a section starts the next, and a motion the figure does not offer
        // leaves the list empty.
        for (int i = 0; i < 3; ++i) {
            step();
            rig->getAnimNode()->endSectionNow();
        }
        return plays(rig);
    }
};

TEST_F(EnemyAnimTest, ALargeHumanLoadsItsFileAndWearsItsPartsFromTheSheet)
{
    // The order is the part numbering: entry n of this list is meant to show frame n + 1.
    const Names parts = { "_102x182", "_72x104", "_285x270", "_80x103", "_73x113", "_97x86", "_63x65", "_211x108",
        "_293x116", "_59x55", "_43x37", "_266x276", "_163x116", "_168x207", "_257x395", "_104x100", "_164x166",
        "_338x413" };
    writeFigure(kLarge, kHuman, 1, parts);
    writeParts(3, 1, 1205, 17); // part 18 is missing from the sheet
    EnemyAnim* rig = figure(kLarge, kHuman, 1, 1205, 0);
    // The cast checks that the two ids 23 and 31 chose the class; the parts below depend on it.
    ASSERT_NE(dynamic_cast<EnemyAnimLargeHuman*>(rig), nullptr);
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(EnemyAnim::makeAnimFilePath(kLarge, kHuman, 1), writable + "Enemy/Enemy23_31_1/Enemy23_31_1.sam");
    EXPECT_EQ(EnemyAnim::makeAnimResourcePath(kLarge, kHuman, 1), writable + "Enemy/Enemy23_31_1/");
    EXPECT_EQ(rig->getFilePath(), writable + "Enemy/Enemy23_31_1/Enemy23_31_1.sam");
    EXPECT_FLOAT_EQ(rig->getBaseScale(), 2.0f);
    // Checks entries 0 to 16 against frames 1 to 17. Entry 17 would need frame 18 and is checked
    // apart below.
    for (std::size_t n = 0; n < 17; ++n)
        EXPECT_EQ(shown(rig, parts[n]), "enemy_1205_" + std::to_string(n + 1) + ".png") << parts[n];
    EXPECT_FALSE(replaced(rig, parts[17])); // its frame is missing: the file's own art
    // The folder is 3/1 and not 23/31: the digits are fixed for the shape and do not come from the
    // configured ids.
    EXPECT_EQ(rig->getLoadedSheets(), Names { "img/enemy/3/1/1205/1205" });

    // A large figure of another motion set wears none; middle and small
    // ones wear theirs whatever the motion.
    writeFigure(kLarge, kHuman, 2, parts);
    // The sheet for 1205 is already there, so the motion id 2 is what keeps the large figure from
    // wearing it.
    EXPECT_FALSE(replaced(figure(kLarge, kHuman, 2, 1205, 0), "_102x182"));
    writeFigure(kMiddle, kHuman, 2, { "_97x145_2", "_235x193" });
    // Eleven frames for the middle human, so the two placeholders written above are its first and
    // its last part.
    writeParts(2, 1, 1205, 11);
    EnemyAnim* middle = figure(kMiddle, kHuman, 2, 1205, 0);
    EXPECT_EQ(shown(middle, "_97x145_2"), "enemy_1205_1.png");
    EXPECT_EQ(shown(middle, "_235x193"), "enemy_1205_11.png");
    // Without its sheet a figure still loads, with the file's own art.
    writeFigure(kSmall, kDog, 1, { "_187x163" });
    EnemyAnim* bare = figure(kSmall, kDog, 1, 4444, 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(replaced(bare, "_187x163"));
}

// Each shape reads its own sheet folder, by fixed digits, and puts part n
// on the n-th placeholder of its skeleton.
TEST_F(EnemyAnimTest, EachShapeReadsItsOwnSheetAndSkeleton)
{
    // parts does double duty: it is the number of frames written to the sheet and the number
    // expected on lastPart.
    const struct {
        int size, kind, sizeDigit, kindDigit;
        std::string firstPart, lastPart;
        int parts;
    } cases[] = {
        { kSmall, kHuman, 1, 1, "_180x137", "_105x74", 7 },
        { kSmall, kDog, 1, 2, "_63x60_2", "_187x163", 7 },
        { kSmall, kBird, 1, 3, "_129x120", "_134x130", 4 },
        { kSmall, kFloat, 1, 4, "_150x150", "_112x82", 2 },
        { kMiddle, kHuman, 2, 1, "_97x145_2", "_235x193", 11 },
        { kMiddle, kDog, 2, 2, "_147x109_4", "_216x275", 12 },
        { kMiddle, kBird, 2, 3, "_207x210_2", "_210x178", 10 },
        { kMiddle, kFloat, 2, 4, "_144x193", "_144x192", 4 },
        { kLarge, kHuman, 3, 1, "_102x182", "_338x413", 18 },
        { kLarge, kDog, 3, 2, "_348x241", "_203x255", 15 },
        { kLarge, kBird, 3, 3, "_126x90", "_303x204", 14 },
        { kLarge, kFloat, 3, 4, "_89x120", "_500x500", 25 },
    };
    std::uint32_t image = 600;
    for (const auto& c : cases) {
        // A fresh id for each case, 601 to 612, so a sheet from one shape cannot satisfy the check
        // of another.
        ++image;
        // The file gets two placeholders alone, so this also shows that a figure accepts a file
        // without its other parts.
        writeFigure(c.size, c.kind, 1, { c.firstPart, c.lastPart });
        writeParts(c.sizeDigit, c.kindDigit, image, c.parts);
        EnemyAnim* rig = figure(c.size, c.kind, 1, image, 0);
        ASSERT_NE(rig, nullptr) << c.firstPart;
        const std::string id = std::to_string(image);
        EXPECT_EQ(shown(rig, c.firstPart), "enemy_" + id + "_1.png") << c.firstPart;
        // For the last case, the large float, "_500x500" has to show "enemy_612_25.png". A
        // skeleton list with one entry too few or too many would put another number there.
        EXPECT_EQ(shown(rig, c.lastPart), "enemy_" + id + "_" + std::to_string(c.parts) + ".png") << c.lastPart;
    }
}

// Attribute 0 touches no effect sprite; otherwise each size colours its
// own rows, and some shapes their attack effect first.
TEST_F(EnemyAnimTest, TheAttributeColoursTheEffectsOfTheSizeAndShape)
{
    const std::string vfx = "Vfx/";
    // coloured names the suffixes that must be replaced and is not a full list; other suffixes are
    // not judged in the loop. An empty attack means that "_112x82" has to keep its own art.
    const struct {
        int size, kind;
        Names coloured;
        std::string attack; // what "_112x82" shows
    } cases[] = {
        { kSmall, kHuman, { "_700x500", "_700x500_5", "_400x364", "_400x364_6", "_512x512", "_512x512_18", "_86x11" },
            "Vfx/EnemyAttack/3/1.png" },
        { kSmall, kDog, { "_700x500", "_86x11" }, "Vfx/EnemyAttack/3/2.png" },
        { kSmall, kBird, { "_700x500" }, "Vfx/EnemyAttack/3/3.png" },
        { kMiddle, kHuman, { "_700x500", "_400x364", "_512x512", "_86x11", "_60x100" }, "" },
        { kMiddle, kDog, { "_700x500", "_60x100" }, "Vfx/EnemyAttack/3/2.png" },
        { kMiddle, kBird, { "_700x500" }, "Vfx/EnemyAttack/3/3.png" },
        { kMiddle, kFloat, { "_700x500" }, "" },
        { kLarge, kDog,
            { "_700x500", "_700x500_5", "_400x400", "_400x400_4", "_500x400", "_500x400_5", "_400x364", "_512x512",
                "_60x100", "_362x138", "_499x216" },
            "" },
    };
    for (const auto& c : cases) {
        // A motion id of 2 keeps the large figure's parts out of the way.
        writeFigure(c.size, c.kind, 2, kEffectSuffixes);
        // Attribute 0 comes first with the same file and ids, so whatever changes on the second
        // figure comes from the attribute. No sheet is written for image 1, so parts cannot
        // account for a replaced image either.
        EnemyAnim* plain = figure(c.size, c.kind, 2, 1, 0);
        ASSERT_NE(plain, nullptr);
        for (const std::string& suffix : kEffectSuffixes)
            EXPECT_FALSE(replaced(plain, suffix)) << suffix;

        EnemyAnim* rig = figure(c.size, c.kind, 2, 1, 3);
        ASSERT_NE(rig, nullptr);
        for (const std::string& suffix : kEffectSuffixes) {
            const bool coloured
                = std::find(c.coloured.begin(), c.coloured.end(), suffix) != c.coloured.end();
            // This suffix depends on the shape and not on the size's rows, so it is checked both
            // ways: replaced with an attack, untouched without.
            if (suffix == "_112x82") {
                EXPECT_EQ(replaced(rig, suffix), !c.attack.empty()) << c.size << "/" << c.kind;
            } else if (coloured) {
                EXPECT_TRUE(replaced(rig, suffix)) << c.size << "/" << c.kind << suffix;
            }
        }
        if (!c.attack.empty()) {
            // A search and not a comparison, because the shown image may carry a folder in front.
            // The 3 in the path is the attribute passed in, and the last digit goes with the kind:
            // human 1, dog 2, bird 3.
            EXPECT_NE(shown(rig, "_112x82").find(c.attack), std::string::npos) << shown(rig, "_112x82");
        }
    }
    // What each row becomes, and the rows a size leaves alone.
    writeFigure(kLarge, kDog, 2, kEffectSuffixes);
    EnemyAnim* large = figure(kLarge, kDog, 2, 1, 3);
    // The number at the end of a placeholder picks the picture: "_700x500_5" takes 5.png,
    // "_400x400_4" takes 4.png, and "_500x400" without a number takes 1.png.
    EXPECT_NE(shown(large, "_700x500_5").find("Vfx/Common/3/5.png"), std::string::npos);
    EXPECT_NE(shown(large, "_400x400_4").find("Vfx/Topping/3/4.png"), std::string::npos);
    EXPECT_NE(shown(large, "_500x400").find("Vfx/Ground/3/1.png"), std::string::npos);
    // From here on the paths contain no attribute number. These images are the same for any
    // attribute, though attribute 0 still leaves the placeholders alone.
    EXPECT_NE(shown(large, "_400x364_6").find("Flash/General/Effect/Skill/6.png"), std::string::npos);
    EXPECT_NE(shown(large, "_512x512_18").find("Flash/General/Effect/Entry/18.png"), std::string::npos);
    EXPECT_NE(shown(large, "_60x100").find("Flash/Enemy/Pulse.png"), std::string::npos);
    EXPECT_NE(shown(large, "_499x216").find("Flash/Enemy/LargeShadow2.png"), std::string::npos);
    // The small human and the small dog colour this row; the large size does not.
    EXPECT_FALSE(replaced(large, "_86x11"));
    writeFigure(kSmall, kFloat, 2, kEffectSuffixes);
    // For this shape "_112x82" is part 2 of its skeleton. Image 1 has no sheet here, so the part
    // keeps its own art, and no attack effect may take its place.
    EnemyAnim* small = figure(kSmall, kFloat, 2, 1, 3);
    for (const char* untouched : { "_400x400", "_500x400", "_60x100", "_362x138", "_112x82" })
        EXPECT_FALSE(replaced(small, untouched)) << untouched;
}

TEST_F(EnemyAnimTest, EachSizeOffersItsOwnMotions)
{
    // No placeholders are needed, since this test looks at sections and not at images.
    for (int size : { kSmall, kMiddle, kLarge })
        writeFigure(size, kHuman, 1, {});
    EnemyAnim* small = figure(kSmall, kHuman, 1, 1, 0);
    EnemyAnim* middle = figure(kMiddle, kHuman, 1, 1, 0);
    EnemyAnim* large = figure(kLarge, kHuman, 1, 1, 0);
    for (EnemyAnim* rig : { small, middle, large }) {
        ASSERT_NE(rig, nullptr);
        // These four motions are common to all sizes, and each attack runs through its hit effect
        // and its hit damage.
        EXPECT_EQ(played(rig, &EnemyAnim::playMotionShortAttack), (Names { "atk", "atk_hit_eff", "atk_hit_dmg" }));
        EXPECT_EQ(played(rig, &EnemyAnim::playMotionLongAttack), (Names { "atk2", "atk2_hit_eff", "atk2_hit_dmg" }));
        EXPECT_EQ(played(rig, &EnemyAnim::playMotionSkill), (Names { "skill", "skill_hit_eff", "skill_hit_dmg" }));
        EXPECT_EQ(played(rig, &EnemyAnim::playMotionDown), Names { "down" });
    }
    EXPECT_EQ(played(small, &EnemyAnim::playMotionWalk), Names { "walk" });
    EXPECT_EQ(played(middle, &EnemyAnim::playMotionDamage), Names { "damage" });
    // The same call means different sections by size: a middle figure's stamp plays the "burst"
    // sections, while a large one has "stamp" sections of its own.
    EXPECT_EQ(played(middle, &EnemyAnim::playMotionStamp), (Names { "burst", "burst_hit_eff", "burst_hit_dmg" }));
    EXPECT_EQ(played(middle, &EnemyAnim::playMotionPulse), (Names { "denpa", "denpa_hit_eff", "denpa_hit_dmg" }));
    EXPECT_EQ(played(large, &EnemyAnim::playMotionBurst), (Names { "burst", "burst_hit_eff", "burst_hit_dmg" }));
    EXPECT_EQ(played(large, &EnemyAnim::playMotionStamp), (Names { "stamp", "stamp_hit_eff", "stamp_hit_dmg" }));
    // The file does contain burst, stamp and denpa sections, so an empty result means that the
    // small figure does not offer the motion, not that the art lacks it.
    for (auto motion : { &EnemyAnim::playMotionBurst, &EnemyAnim::playMotionStamp, &EnemyAnim::playMotionPulse })
        EXPECT_TRUE(played(small, motion).empty());
    EXPECT_TRUE(played(middle, &EnemyAnim::playMotionBurst).empty());
    EXPECT_TRUE(played(large, &EnemyAnim::playMotionWalk).empty());
    EXPECT_TRUE(played(large, &EnemyAnim::playMotionDamage).empty());
}

// Ids the constants do not name build a plainer figure, never a failure;
// a missing file is one.
TEST_F(EnemyAnimTest, UnknownSizesAndKindsBuildPlainerFigures)
{
    // 5 matches none of the three size constants, yet the file "Enemy5_31_1" exists, so loading
    // succeeds and just the choice of class falls back.
    writeFigure(5, kHuman, 1, { "_102x182", "_700x500" });
    // The large human's sheet is provided on purpose: the figure could wear it, so "_102x182"
    // staying as it was is due to the unknown size.
    writeParts(3, 1, 7, 18);
    EnemyAnim* sizeless = figure(5, kHuman, 1, 7, 3);
    ASSERT_NE(sizeless, nullptr);
    // typeid of the object compares the exact class. A dynamic_cast to EnemyAnim would succeed for
    // any of the derived figures too.
    EXPECT_EQ(typeid(*sizeless), typeid(EnemyAnim));
    EXPECT_FALSE(replaced(sizeless, "_102x182"));
    EXPECT_FALSE(replaced(sizeless, "_700x500")); // no size, no colouring
    EXPECT_EQ(played(sizeless, &EnemyAnim::playMotionSkill), (Names { "skill", "skill_hit_eff", "skill_hit_dmg" }));

    writeFigure(kLarge, 9, 1, { "_102x182", "_700x500" });
    EnemyAnim* kindless = figure(kLarge, 9, 1, 7, 3);
    ASSERT_NE(kindless, nullptr);
    // The size is known and the kind is not, so the figure gets the size's colouring but no parts:
    // "_700x500" is replaced and "_102x182" is not.
    EXPECT_EQ(typeid(*kindless), typeid(EnemyAnimLarge));
    EXPECT_FALSE(replaced(kindless, "_102x182"));
    EXPECT_TRUE(replaced(kindless, "_700x500"));

    // No file was written for motion 7, and unlike an unknown id this makes create() return null.
    EXPECT_EQ(figure(kLarge, kHuman, 7, 7, 0), nullptr);
    BattleEnemy* record = BattleEnemy::create(1001, VariantMap { { "size_id", kLarge }, { "kind", 9 },
        { "motion_id", 1 }, { "img_id", 7 }, { "attr_id", 3 } }, nullptr, nullptr);
    // Holds the record while the figure is built from it and until the test ends.
    engine::RefPtr<BattleEnemy> keep(record);
    // Uses the file written above for size 23, kind 9 and motion 1; without it this create() would
    // give null as well.
    EnemyAnim* fromRecord = EnemyAnim::create(*record, 2.0f);
    ASSERT_NE(fromRecord, nullptr);
    EXPECT_EQ(fromRecord->getAnimName(), "Enemy23_9_1");
}

// The battle's monster rig is at once its size rig and the figure's shape.
TEST_F(EnemyAnimTest, TheBattleRigOfAMonsterIsItsSizeAndShape)
{
    // anim_type 1 in the records below is matched to the first of these constants, which selects
    // the monster rigs.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY", 1 },
        { "DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR", 2 }, { "DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN", 3 } });
    writeFigure(kLarge, kBird, 1, { "_126x90" });
    writeFigure(kSmall, kFloat, 1, { "_112x82" });
    writeFigure(kMiddle, 9, 1, {});
    writeParts(3, 3, 55, 14);
    writeParts(1, 4, 55, 2);
    // Keeps a reference to every record until the end of the test, because the lambda returns the
    // rig alone and its own pointer to the record is gone by then.
    std::vector<engine::RefPtr<BattleEnemy>> keep;
    auto rig = [&](int size, int kind) {
        BattleEnemy* enemy = BattleEnemy::create(1001, VariantMap { { "anim_type", 1 }, { "size_id", size },
            { "kind", kind }, { "motion_id", 1 }, { "img_id", 55 }, { "attr_id", 3 }, { "hp_max", 10 }, { "hp", 10 } },
            nullptr, nullptr);
        keep.emplace_back(enemy);
        return BattleEnemyAnim::create(enemy);
    };
    // The cast succeeds only if size and kind both reached the choice of the class.
    auto* bird = dynamic_cast<BattleEnemyAnimTypeEnemyLargeBird*>(rig(kLarge, kBird));
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(shown(bird, "_126x90"), "enemy_55_1.png");
    // The rig is both a size rig and a figure, so the qualified name says which side's scale is
    // meant.
    EXPECT_FLOAT_EQ(bird->EnemyAnim::getBaseScale(), 2.0f);
    auto* floating = dynamic_cast<BattleEnemyAnimTypeEnemySmallFloat*>(rig(kSmall, kFloat));
    ASSERT_NE(floating, nullptr);
    // The attribute is 3 here, and on other small shapes that puts an attack effect on "_112x82".
    // On the float it is the second part and has to show the sheet's frame 2.
    EXPECT_EQ(shown(floating, "_112x82"), "enemy_55_2.png"); // its part, not an attack effect
    BattleEnemyAnim* kindless = rig(kMiddle, 9);
    // Kind 9 has no shape, so the exact class has to be the plain middle rig and not one of its
    // shaped variants.
    EXPECT_EQ(typeid(*kindless), typeid(BattleEnemyAnimTypeEnemyMiddle));
}

} // namespace
