/*
 * Maps the lines an avatar can speak to sound files under the writable directory and plays one of
 * two takes at random. create picks the player class by kind and preloads its files; each derived
 * init runs its base's init first and then adds more lines to the shared map. Playing a line goes
 * from a drawn take through getVoicePath to play, which checks the path and the file before any
 * sound starts.
 */
#include "battle/view/BattleAvatarVoice.h"

#include "core/Connect.h"
#include "data/DefinePath.h"

#include "engine/FileUtils.h"
#include "engine/Random.h"

#include <cstdio>

namespace {

// The range is split at 0, so takes 1 and 2 come up about equally often.
int drawTake() { return engine::Random::shared().uniformReal(-1.0, 1.0) >= 0.0 ? 1 : 2; }

template <typename Player>
Player* build(Player* player, std::uint32_t voiceId)
{
    return engine::autoreleaseIfInitialised(player, player->init(voiceId));
}

} // namespace

BattleAvatarVoice* BattleAvatarVoice::create(std::uint8_t kind, std::uint32_t voiceId)
{
    BattleAvatarVoice* player = nullptr;
    if (kind == My)
        player = BattleAvatarVoiceMy::create(voiceId);
    else if (kind == Pair)
        player = BattleAvatarVoicePair::create(voiceId);
    else
        player = create(voiceId);
    // Only this overload preloads; the ones that take just a voice id return a player with nothing
    // loaded.
    if (player)
        player->preload();
    return player;
}

BattleAvatarVoice* BattleAvatarVoice::create(std::uint32_t voiceId) { return build(new BattleAvatarVoice(), voiceId); }

BattleAvatarVoicePair* BattleAvatarVoicePair::create(std::uint32_t voiceId)
{
    return build(new BattleAvatarVoicePair(), voiceId);
}

BattleAvatarVoiceMy* BattleAvatarVoiceMy::create(std::uint32_t voiceId)
{
    return build(new BattleAvatarVoiceMy(), voiceId);
}

bool BattleAvatarVoice::init(std::uint32_t voiceId)
{
    if (!SoundManagerBase::init())
        return false;
    char id[16];
    std::snprintf(id, sizeof id, "%d", static_cast<int>(voiceId));
    // The id names both the folder and the start of the file: id 12 gives "12/12_" after the
    // server's folder.
    const std::string prefix = DefinePathUtil::getDefine().DEF_PATH_REFERENCE_SOUND_BATTLE_VOICE + id + "/" + id + "_";
    // The folder is a server constant: a set that would lie outside the
    // writable directory stays silent.
    m_voicePrefix = Connect::isSafeRelativePath(prefix) ? prefix : std::string();
    m_voicePaths.clear();
    for (Voice voice : { UsualAction, AttackSkill, SupportSkill, Damage, Summon })
        addVoice(voice);
    return true;
}

bool BattleAvatarVoicePair::init(std::uint32_t voiceId)
{
    // The base goes first because it sets the prefix and clears the map; lines added earlier would
    // be lost.
    if (!BattleAvatarVoice::init(voiceId))
        return false;
    for (Voice voice : { Vanguard, Rearguard, ThankYou, ChangeRequest, BurstWarning })
        addVoice(voice);
    return true;
}

bool BattleAvatarVoiceMy::init(std::uint32_t voiceId)
{
    if (!BattleAvatarVoicePair::init(voiceId))
        return false;
    for (Voice voice : { QuestStart, Wave, GameClear, GameOver })
        addVoice(voice);
    return true;
}

void BattleAvatarVoice::addVoice(Voice voice)
{
    // Line n of the set is file n + 1.
    m_voicePaths[voice] = m_voicePrefix + std::to_string(static_cast<int>(voice) + 1) + "_%d.ogg";
}

std::string BattleAvatarVoice::getVoicePath(Voice voice, int take) const
{
    const auto it = m_voicePaths.find(voice);
    // With an empty prefix the map still holds patterns without a folder, so the prefix has to be
    // tested too. For id 12, a line of value 0 and take 2, the result ends in "12/12_1_2.ogg".
    if (it == m_voicePaths.end() || m_voicePrefix.empty())
        return {};
    std::string path = it->second;
    path.replace(path.find("%d"), 2, std::to_string(take));
    return path;
}

void BattleAvatarVoice::preload()
{
    // The files as play finds them, so that a preloaded file is the one played.
    const std::string root = engine::FileUtils::getInstance()->getWritablePath();
    for (const auto& [voice, pattern] : m_voicePaths) {
        for (int take : { 1, 2 }) {
            const std::string path = getVoicePath(voice, take);
            if (!path.empty())
                loadVoice(root + path);
        }
    }
}

void BattleAvatarVoice::play(const std::string& path)
{
    // The preview's names come from outside this class.
    if (!Connect::isSafeRelativePath(path))
        return;
    const std::string full = engine::FileUtils::getInstance()->getWritablePath() + path;
    // A file that is not there is passed over silently.
    if (engine::FileUtils::getInstance()->isFileExist(full))
        playVoice(full);
}

void BattleAvatarVoice::speak(Voice voice)
{
    play(getVoicePath(voice, drawTake()));
}

void BattleAvatarVoice::playUsualAction() { play(getPathUsualAction()); }

std::string BattleAvatarVoice::getPathUsualAction()
{
    // Each call draws again, so a caller that needs the very take it was given must hand this path
    // to play instead of calling playUsualAction.
    return getVoicePath(UsualAction, drawTake());
}

void BattleAvatarVoice::playAttackSkill() { speak(AttackSkill); }

void BattleAvatarVoice::playSupportSkill() { speak(SupportSkill); }

void BattleAvatarVoice::playDamage() { speak(Damage); }

void BattleAvatarVoice::playSummon() { speak(Summon); }

void BattleAvatarVoice::playStatus(const std::string& name)
{
    // Status files have a name in place of line and take, and are not preloaded. Without the test,
    // an empty prefix would leave the bare name to be looked up directly in the writable
    // directory.
    if (!m_voicePrefix.empty())
        play(m_voicePrefix + name + ".ogg");
}
