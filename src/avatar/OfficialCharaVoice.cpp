/*
 * Builds the path of a character's voice file and plays it through SoundManager. Both public path
 * getters go through one builder and differ only in the prefix constant they pass. The play
 * methods hand the getter's result to one shared helper, so a refused name travels as an empty
 * path and ends as sound id 0.
 */
#include "avatar/OfficialCharaVoice.h"

#include "avatar/data/OfficialChara.h"
#include "core/Connect.h"
#include "core/SoundManager.h"
#include "data/DefinePath.h"

#include "engine/FileUtils.h"

namespace {

// The number in the path is the record's voiceId, not charaId, and it appears twice: voiceId 7,
// prefix "voice/" and name "_01.ogg" give "voice/7/7_01.ogg" under the writable directory.
std::string voicePath(const std::string& prefix, std::uint8_t charaId, const std::string& voiceName)
{
    const std::string id = std::to_string(OfficialChara::getOfficialCharaData(charaId).voiceId);
    const std::string relative = prefix + id + "/" + id + voiceName;
    // Story scripts and server constants name these files: neither may reach
    // outside the game's own files.
    if (!Connect::isSafeRelativePath(relative))
        return "";
    return engine::FileUtils::getInstance()->getWritablePath() + relative;
}

std::uint32_t play(const std::string& path)
{
    return path.empty() ? 0 : SoundManager::getInstance()->playVoice(path);
}

} // namespace

std::string OfficialCharaVoice::getCharaVoicePath(std::uint8_t charaId, const std::string& voiceName)
{
    return voicePath(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_SOUND_OTHER_VOICE, charaId, voiceName);
}

std::string OfficialCharaVoice::getCharaAdvVoicePath(std::uint8_t charaId, const std::string& voiceName)
{
    return voicePath(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_SOUND_ADV_VOICE, charaId, voiceName);
}

std::uint32_t OfficialCharaVoice::playCharaVoice(std::uint8_t charaId, const std::string& voiceName)
{
    return play(getCharaVoicePath(charaId, voiceName));
}

std::uint32_t OfficialCharaVoice::playAdvCharaVoice(std::uint8_t charaId, const std::string& voiceName)
{
    return play(getCharaAdvVoicePath(charaId, voiceName));
}
