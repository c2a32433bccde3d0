/*
 * Sets up and takes down the world the battle view tests run in. SetUp hands the constants to the
 * singletons and makes avatar 30 the own one; a test then takes its avatars from manager(), arms
 * them with skills from the small builders and listens on the bus for what the code under test
 * sends. BusLog writes each event down with its channel, so a test can compare names and payload
 * values afterwards. TearDown lets go of listeners and avatars before it deletes the singletons
 * they were built on.
 */
#pragma once

// The battle rigs' tests: the avatar rigs' world (package animations, the
// motion table, a fresh writable directory), the general and battle
// constants the rigs and skills read, a recording of the battle bus, and
// builders of avatars and skills.

#include "avatar/AvatarRigTestEnv.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSkill.h"

#include "core/MyListener.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "support/AudioHold.h"

#include <bitset>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace battlerig {

using namespace rigtest;

// The same numbers go into the constants and into the equipment that arm() builds, which is how
// the code under test recognises a specialty.
inline constexpr int kVanguard = 41, kRearguard = 42, kHealer = 43;
// The skill bits, one per four-bit piece.
inline constexpr int kAttack = 1, kConsecutive = 1, kAll = 8;
// Also the name of the folder writeVoice() writes to; the two have to stay equal.
inline constexpr int kAvatarVoice = 12;

// Returns a fresh map on each call, so a fixture can add its own constants to the copy and pass
// the result on.
inline VariantMap generalConstants()
{
    VariantMap map { { "DEF_EQUIPMENT_WEAPON", kWeapon }, { "DEF_EQUIPMENT_CLOTHES", kClothes },
        { "DEF_EQUIPMENT_ACCESSORY", kAccessory }, { "DEF_EQUIPMENT_HAIR", kHair },
        { "DEF_EQUIPMENT_EYEBROW", kEyebrow }, { "DEF_EQUIPMENT_EYE", kEye }, { "DEF_EQUIPMENT_MOUTH", kMouth },
        { "DEF_WEAPON_MOTION_USUAL", kUsual }, { "DEF_WEAPON_MOTION_SKILL_SINGLE", kSkillMotions[0] },
        { "DEF_WEAPON_MOTION_SKILL_THREE", kSkillMotions[1] }, { "DEF_WEAPON_MOTION_SKILL_FIVE", kSkillMotions[2] },
        { "DEF_WEAPON_MOTION_SKILL_ALL", kSkillMotions[3] }, { "DEF_WEAPON_MOTION_SKILL_SUPPORT", kSkillMotions[4] },
        { "DEF_SPECIALTY_VANGUARD", kVanguard }, { "DEF_SPECIALTY_REARGUARD", kRearguard },
        { "DEF_SPECIALTY_HEAL", kHealer } };
    // The order matters: each name gets kSword plus its index, so SWORD is kSword itself and CANE
    // is kSword + 6.
    const char* const weapons[] = { "SWORD", "SPEAR", "AXE", "BOW", "GUN", "THROW", "CANE", "MUSICAL", "MEDICINE" };
    for (int i = 0; i < 9; ++i)
        map[std::string("DEF_WEAPON_KIND_") + weapons[i]] = kSword + i;
    return map;
}

// Joins the pieces with main in the last four digits: bits(0, 1, 1) gives "000000010001". A value
// above 15 would lose its upper bits.
inline std::string bits(int detail, int sub, int main)
{
    return std::bitset<4>(detail).to_string() + std::bitset<4>(sub).to_string() + std::bitset<4>(main).to_string();
}

// What the bus carried on the channels listened to: "name@filter/id" and
// the payload.
class BusLog {
public:
    // Can be called several times; each call adds a listener for one channel. Only the names given
    // are recorded, and only from this call on.
    void listen(std::uint16_t filter, std::uint32_t id, const std::vector<std::string>& names)
    {
        engine::RefPtr<MyListener> listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, id));
        for (const std::string& name : names) {
            const std::string tag = name + "@" + std::to_string(filter) + "/" + std::to_string(id);
            // The callback holds a pointer to this log, so the log must stay where it is while its
            // listeners live. The tag is copied because the loop's own string is gone by the time
            // an event comes.
            listener->setCallBack(name, [this, tag](VariantMap payload) { heard.emplace_back(tag, std::move(payload)); });
        }
        // The reference kept here is what lets the listener outlive this call and the autorelease
        // pool.
        m_listeners.push_back(listener);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& [tag, payload] : heard)
            out.push_back(tag);
        return out;
    }
    // The payload's value of key for each event heard under tag.
    std::vector<std::string> values(const std::string& tag, const std::string& key) const
    {
        std::vector<std::string> out;
        for (const auto& [heardTag, payload] : heard) {
            if (heardTag != tag)
                continue;
            const auto it = payload.find(key);
            // An event without the key adds "-", so the result has one entry for each matching
            // event and its size can serve as a count.
            out.push_back(it == payload.end() ? "-" : it->second.getString());
        }
        return out;
    }
    // Forgets what was heard but keeps listening, so a test can start its next step with an empty
    // record.
    void clear() { heard.clear(); }

    std::vector<std::pair<std::string, VariantMap>> heard;

private:
    std::vector<engine::RefPtr<MyListener>> m_listeners;
};

// Derived fixtures call this SetUp first and this TearDown last, because their own steps use the
// singletons it prepares.
class BattleRigTestEnv : public AvatarRigTestEnv {
protected:
    support::AudioHold m_audioHold;
    void SetUp() override
    {
        AvatarRigTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(generalConstants());
        // The widths of four bits match the pieces bits() writes; with other widths the skills
        // below would be read wrongly.
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 4 },
            { "DEF_BATTLE_SKILL_AFFECT_BIT", 4 }, { "DEF_BATTLE_SKILL_MAIN_ATTACK", kAttack },
            { "DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE", kConsecutive },
            { "DEF_BATTLE_SKILL_AFFECT_RANGE_ALL", kAll } });
        DefinePathUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" },
            { "DEF_PATH_REFERENCE_SOUND_BATTLE_VOICE", "Sound/Voice/Battle/" } });
        // Makes avatar 30 of manager() the player's own.
        UserData::getInstance()->setAvatarId(30);
    }
    void TearDown() override
    {
        // Assigning an empty log drops the listeners while BattleRootEmitter still exists.
        bus = BusLog();
        m_manager = nullptr;
        // The manager has just been released; clearing the pool lets go of autoreleased objects
        // too, before the singletons below are deleted.
        engine::AutoreleasePool::getInstance()->clear();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        BattleRootEmitter::delInstance();
        DefineBattleUtil::delInstance();
        UserData::delInstance();
        AvatarRigTestEnv::TearDown();
    }

    // Avatars 30 (own) and 31 (its pair) on line 1, 32 alone on line 2; the
    // rear ones heal with a healer weapon.
    BattleAvatarManager* manager()
    {
        // Built on first use and kept for the rest of the test, so every call works on the same
        // avatars.
        if (m_manager)
            return m_manager.get();
        VariantMap records;
        for (auto [id, line, rear] : { std::tuple { 30, 1, 0 }, std::tuple { 31, 1, 1 }, std::tuple { 32, 2, 0 } }) {
            // The sort ids come out as 1, 2 and 3, and all avatars start at full health, 100 of
            // 100.
            records[std::to_string(id)] = VariantMap { { "avatar_id", id }, { "sort_id", id - 29 },
                { "voice_id", kAvatarVoice },
                { "status", VariantMap { { "hp_max", 100 }, { "hp", 100 }, { "line", line }, { "guard", rear } } } };
        }
        m_manager = BattleAvatarManager::create(records, nullptr, nullptr);
        return m_manager.get();
    }
    // Arms the avatar: a main weapon of weapon kind code and specialty, and
    // main clothes, each with its skill (either may be null).
    static void arm(BattleAvatar* avatar, int weaponKind, int specialty, BattleSkill* weaponSkill = nullptr,
        BattleSkill* clothesSkill = nullptr)
    {
        // Each call builds a new set with just these two pieces, so calling it again hands the
        // avatar a complete new set.
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        BattleEquipment::Data weapon;
        weapon.equipKind = kWeapon;
        weapon.kind = static_cast<std::uint8_t>(weaponKind);
        weapon.slotId = 1;
        weapon.specialty = static_cast<std::uint8_t>(specialty);
        equipment->addEquipment(BattleEquipment::create(weapon, weaponSkill));
        BattleEquipment::Data clothes;
        clothes.equipKind = kClothes;
        clothes.slotId = 1;
        equipment->addEquipment(BattleEquipment::create(clothes, clothesSkill));
        avatar->setEquipment(equipment);
    }
    // Skills of each motion: a single hit, three, five, all targets, support.
    static BattleSkill* singleSkill() { return skill({ { "effect_1", bits(0, 0, kAttack) } }); }
    static BattleSkill* threeSkill()
    {
        // The consecutive bit makes the attack a series, and param_sub_1 gives its number of hits.
        return skill({ { "effect_1", bits(0, kConsecutive, kAttack) }, { "param_sub_1", 3 } });
    }
    static BattleSkill* fiveSkill()
    {
        return skill({ { "effect_1", bits(0, kConsecutive, kAttack) }, { "param_sub_1", 5 } });
    }
    static BattleSkill* allSkill()
    {
        // The leading four digits, 1000, are 8 and so equal kAll, the range that covers all
        // targets.
        return skill({ { "effect_1", bits(0, 0, kAttack) }, { "affect_1", std::string("10000000") },
            { "staging_lv", 2 } });
    }
    // The main piece is 2, which lacks the attack bit 1, and that makes this a support skill.
    static BattleSkill* supportSkill() { return skill({ { "effect_1", bits(0, 0, 2) } }); }
    // The map is taken by value, so the ids are added to a copy; a skill_id or attr_id given by
    // the caller is overwritten.
    static BattleSkill* skill(VariantMap data)
    {
        data["skill_id"] = 7;
        data["attr_id"] = 3;
        return BattleSkill::create(data);
    }

    // The monsters of the stand-in world (sizes 1 to 3 of kind 1, the three
    // animation types, no raid) copied where the download leaves them.
    void useMonsters()
    {
        // Starts from the general constants again, so the weapon and equipment numbers stay
        // defined next to the monsters'.
        VariantMap general = generalConstants();
        for (auto [key, value] : { std::pair { "DEF_ENEMY_SIZE_SMALL", 1 }, { "DEF_ENEMY_SIZE_MIDDLE", 2 },
                 { "DEF_ENEMY_SIZE_LARGE", 3 }, { "DEF_ENEMY_KIND_HUMAN", 1 }, { "DEF_QUEST_FLG_RAID", 9 } })
            general[key] = value;
        DefineUtil::getInstance()->setDefineContents(general);
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY", 1 },
            { "DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR", 2 }, { "DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN", 3 },
            { "DEF_BATTLE_ENEMY_TYPE_SHORT", 1 } });
        DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" },
            { "DEF_PATH_REFERENCE_ENEMY_MOTION", "Enemy/" },
            { "DEF_PATH_REFERENCE_SOUND_BATTLE_VOICE", "Sound/Voice/Battle/" } });
        const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
        // Without an overwrite option this throws if a file is already there, so call it once in a
        // test, on the fresh writable directory.
        std::filesystem::copy(support::packageDir() + "Downloads/Enemy", writable + "Enemy",
            std::filesystem::copy_options::recursive);
        // Lookups cached before the copy could still miss the new files, so the cache is emptied.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // The writable directory's voice file of the set.
    std::string writeVoice(const std::string& name)
    {
        const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "Sound/Voice/Battle/12/";
        std::filesystem::create_directories(dir);
        // The content is no real sound, only enough for the file to exist. The stream is a
        // temporary, so the file is closed before the cache is emptied.
        std::ofstream(dir + name) << "ogg";
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // The path returned is relative to the writable directory, as lookups use it, and not the
        // full one written to.
        return "Sound/Voice/Battle/12/" + name;
    }

    // Starts out listening to nothing; a fixture or test names its channels with listen().
    BusLog bus;

private:
    engine::RefPtr<BattleAvatarManager> m_manager;
};

} // namespace battlerig
