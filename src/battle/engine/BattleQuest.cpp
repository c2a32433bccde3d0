/*
 * Copies the quest's fields out of the battle data once, in init, and answers later questions from
 * those members. The kind and flag tests compare them with the general constants at the time of
 * the call, and the music paths are built anew from the stored ids.
 */
#include "battle/engine/BattleQuest.h"

#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/DefinePath.h"

#include "engine/FileUtils.h"

namespace {

using battleread::u16;
using battleread::u32;
using battleread::u8;

std::string bgmPath(std::uint32_t id)
{
    if (id == 0)
        return {};
    return engine::FileUtils::getInstance()->getWritablePath() + DefinePathUtil::getDefine().DEF_PATH_REFERENCE_SOUND_BATTLE_BGM
        + std::to_string(id) + ".ogg";
}

} // namespace

BattleQuest* BattleQuest::create(const VariantMap& data)
{
    auto* quest = new BattleQuest();
    return engine::autoreleaseIfInitialised(quest, quest->init(data));
}

bool BattleQuest::init(const VariantMap& data)
{
    // If the base fails, the fields keep their defaults and no music is loaded.
    if (!engine::Node::init())
        return false;
    m_questId = u32(data, "quest_id");
    m_stageId = u32(data, "stage_id");
    m_questFlg = u8(data, "quest_flg");
    m_questKind = u8(data, "quest_kind");
    m_difficulty = u8(data, "difficulty");
    m_questLv = u8(data, "quest_lv");
    m_fieldId = u8(data, "field_id");
    m_wave = u16(data, "wave");
    m_normalBgm = u32(data, "normal_bgm");
    m_bossBgm = u32(data, "boss_bgm");
    m_rareBgm = u32(data, "rare_bgm");
    m_bg = u32(data, "bg");
    m_roomName = ServerResponse::getString(data, "room_name", "");
    m_basePoint = u32(data, "base_point");
    // Has to follow the music ids above, since the path getters read those members. An id of 0
    // gives an empty path and is skipped.
    for (const std::string& path : { getNormalBgmPath(), getRareBgmPath(), getBossBgmPath() }) {
        if (!path.empty())
            SoundManager::getInstance()->loadBgm(path);
    }
    return true;
}

// Looks at the flag, while isSpecialEvent looks at the kind, so a quest of the special-event raid
// kind counts as a raid here only if its flag says so too.
bool BattleQuest::isRaid() const { return m_questFlg == DefineUtil::getDefine().DEF_QUEST_FLG_RAID; }

bool BattleQuest::isSpecialEvent() const
{
    const Define define = DefineUtil::getDefine();
    return m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
}

bool BattleQuest::isPointAggregate() const
{
    return m_questKind == DefineUtil::getDefine().DEF_QUEST_KIND_GUILD_BATTLE || isSpecialEvent();
}

std::string BattleQuest::getNormalBgmPath() const { return bgmPath(m_normalBgm); }

std::string BattleQuest::getBossBgmPath() const { return bgmPath(m_bossBgm); }

std::string BattleQuest::getRareBgmPath() const { return bgmPath(m_rareBgm); }
