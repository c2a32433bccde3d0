#pragma once

// The rig's tests: the UI kit's drawable scene over the application package
// (where the avatar animations lie), a fresh writable directory with the
// avatar's database and its motion table, server constants far from 0 and
// from each other, and part sheets written into the writable directory as
// the pack downloader leaves them.

#include "ui/KitTest.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarMotionManager.h"
#include "data/AvatarTestEnv.h"

#include "anim/AnimNode.h"
#include "engine/SpriteFrameCache.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/DefinePath.h"
#include "data/ResourceSimple.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace rigtest {

// The part kinds and weapon kinds of the avatar records' tests.
using avatar_test::kAccessory;
using avatar_test::kClothes;
using avatar_test::kEye;
using avatar_test::kEyebrow;
using avatar_test::kHair;
using avatar_test::kMouth;
using avatar_test::kWeapon;
inline constexpr int kUsual = 31;
// The skill motion kinds: single, three, five, all targets, support.
inline constexpr int kSkillMotions[] = { 32, 33, 34, 35, 36 };
inline constexpr int kSword = 11; // the nine weapon kinds are 11 to 19

class AvatarRigTestEnv : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("rig");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        files()->purgeCachedEntries();
        // Frames are cached by name: a pack an earlier test loaded (the stand-in's
        // whole eye pack) would answer for frames this test's sheets lack.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        DefineUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_EQUIPMENT_WEAPON", kWeapon }, { "DEF_EQUIPMENT_CLOTHES", kClothes },
            { "DEF_EQUIPMENT_ACCESSORY", kAccessory }, { "DEF_EQUIPMENT_HAIR", kHair },
            { "DEF_EQUIPMENT_EYEBROW", kEyebrow }, { "DEF_EQUIPMENT_EYE", kEye }, { "DEF_EQUIPMENT_MOUTH", kMouth },
            { "DEF_WEAPON_KIND_SWORD", 11 }, { "DEF_WEAPON_KIND_SPEAR", 12 }, { "DEF_WEAPON_KIND_AXE", 13 },
            { "DEF_WEAPON_KIND_BOW", 14 }, { "DEF_WEAPON_KIND_GUN", 15 }, { "DEF_WEAPON_KIND_THROW", 16 },
            { "DEF_WEAPON_KIND_CANE", 17 }, { "DEF_WEAPON_KIND_MUSICAL", 18 }, { "DEF_WEAPON_KIND_MEDICINE", 19 },
            { "DEF_WEAPON_MOTION_USUAL", kUsual }, { "DEF_WEAPON_MOTION_SKILL_SINGLE", kSkillMotions[0] },
            { "DEF_WEAPON_MOTION_SKILL_THREE", kSkillMotions[1] }, { "DEF_WEAPON_MOTION_SKILL_FIVE", kSkillMotions[2] },
            { "DEF_WEAPON_MOTION_SKILL_ALL", kSkillMotions[3] },
            { "DEF_WEAPON_MOTION_SKILL_SUPPORT", kSkillMotions[4] } });
        DefinePathUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" } });
        database = Database::createInstance(5);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(database->execQuery("create table avatar_motion_master (u_id integer primary key, "
                                        "weapon_kind integer, motion_kind integer, name integer)"));
        // The lobby file for weapon kind 0, the sword file for every weapon,
        // and one file per skill motion (121 to 125) for every weapon.
        VariantMap rows { { "0", row(1, 0, kUsual, 100) } };
        for (int kind = 11; kind <= 19; ++kind) {
            rows[std::to_string(kind)] = row(kind, kind, kUsual, 120);
            for (int skill = 0; skill < 5; ++skill) {
                const int uid = kind * 10 + skill;
                rows[std::to_string(uid)] = row(uid, kind, kSkillMotions[skill], 121 + skill);
            }
        }
        AvatarMotionManager::getInstance()->updateMaster(rows);
    }

    void TearDown() override
    {
        ResourceSimple::delInstance();
        AvatarMotionManager::delInstance();
        KitTest::TearDown();
        Database::delInstance();
        DefineUtil::delInstance();
        DefinePathUtil::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        files()->purgeCachedEntries();
        m_dir.reset();
    }

    static VariantMap row(int uid, int weaponKind, int motionKind, int name)
    {
        return VariantMap { { "u_id", uid }, { "weapon_kind", weaponKind }, { "motion_kind", motionKind },
            { "name", name } };
    }

    // A sheet "<dir>/<name>.plist" with its texture under the writable
    // directory, holding the named frames (8 by 8 each, all of one picture).
    void writeSheet(const std::string& dir, const std::string& name, const std::vector<std::string>& frames)
    {
        const std::string base = m_dir->path() + dir;
        std::filesystem::create_directories(base);
        std::string entries;
        for (const std::string& frame : frames) {
            entries += "<key>" + frame + "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                + "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                + "<key>sourceSize</key><string>{8,8}</string></dict>\n";
        }
        std::ofstream plist(base + name + ".plist", std::ios::binary);
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n"
              << entries << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
              << "<key>textureFileName</key><string>" << name << ".png</string>"
              << "<key>size</key><string>{8,8}</string></dict></dict></plist>\n";
        plist.close();
        const std::vector<std::uint8_t> png = support::makePng(8, 8, 200, 100, 50, 255);
        std::ofstream image(base + name + ".png", std::ios::binary);
        image.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        image.close();
        files()->purgeCachedEntries();
    }
    // The unpacked pack of a part: "img/avatar/<kind>/<id>/<id>" with the
    // frames "avatar_<id>_<n>.png" for the numbers given.
    void writePart(int kind, std::uint32_t id, const std::vector<int>& numbers)
    {
        const std::string n = std::to_string(id);
        std::vector<std::string> frames;
        for (int number : numbers)
            frames.push_back("avatar_" + n + "_" + std::to_string(number) + ".png");
        writeSheet("img/avatar/" + std::to_string(kind) + "/" + n + "/", n, frames);
    }

    // What a rig shows in a placeholder, by its suffix; whether it is replaced.
    static std::string shown(const AvatarAnim* rig, const std::string& suffix)
    {
        return rig->getAnimNode()->getPartImage(rig->getSpritePrefix() + suffix);
    }
    static bool replaced(const AvatarAnim* rig, const std::string& suffix)
    {
        return rig->getAnimNode()->isPartReplaced(rig->getSpritePrefix() + suffix);
    }
    // The sections played, in order.
    static std::vector<std::string> plays(const AvatarAnim* rig)
    {
        std::vector<std::string> out;
        for (const std::string& line : rig->getAnimNode()->getHistory())
            if (line.rfind("play ", 0) == 0)
                out.push_back(line.substr(5, line.find(' ', 5) - 5));
        return out;
    }
    // Starts the motion asked for and ends its current section.
    static void endSection(AvatarAnim* rig)
    {
        step();
        rig->getAnimNode()->endSectionNow();
    }

    Database* database { nullptr };

private:
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previousWritable;
};

} // namespace rigtest
