#include "battle/view/EnemyAnim.h"

#include "core/Connect.h"
#include "data/DefinePath.h"

#include "engine/FileUtils.h"

#include <cstdio>

std::string EnemyAnim::makeAnimName(std::uint8_t size, std::uint8_t kind, std::uint8_t motion)
{
    char name[32];
    std::snprintf(name, sizeof name, "Enemy%d_%d_%d", size, kind, motion);
    return name;
}

std::string EnemyAnim::makeAnimFilePath(const std::string& animName)
{
    const std::string relative
        = DefinePathUtil::getDefine().DEF_PATH_REFERENCE_ENEMY_MOTION + animName + "/" + animName + ".sam";
    // The folder is a server constant.
    if (!Connect::isSafeRelativePath(relative))
        return {};
    return engine::FileUtils::getInstance()->getWritablePath() + relative;
}

bool EnemyAnim::init(
    std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion, std::uint8_t attr, float scale)
{
    m_baseScale = scale;
    m_motionId = motion;
    m_animName = makeAnimName(size, kind, motion);
    const std::string file = makeAnimFilePath(m_animName);
    if (file.empty() || !engine::FileUtils::getInstance()->isFileExist(file) || !AnimBase::init(file, scale))
        return false;
    setMotionPath(file.substr(0, file.rfind('/') + 1));
    changeImage(imgId);
    if (attr != 0)
        changeEffect(attr);
    setCombolabel("combo_atk", { "atk", "atk_hit_eff", "atk_hit_dmg" });
    setCombolabel("combo_atk2", { "atk2", "atk2_hit_eff", "atk2_hit_dmg" });
    setCombolabel("combo_skill", { "skill", "skill_hit_eff", "skill_hit_dmg" });
    return true;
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

void EnemyAnimSmall::playMotionWalk(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("walk", loop, starts, ends);
}

void EnemyAnimSmall::playMotionDamage(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("damage", loop, starts, ends);
}

bool EnemyAnimMiddle::init(
    std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion, std::uint8_t attr, float scale)
{
    if (!EnemyAnim::init(imgId, size, kind, motion, attr, scale))
        return false;
    setCombolabel("combo_stamp", { "burst", "burst_hit_eff", "burst_hit_dmg" });
    setCombolabel("combo_pulse", { "denpa", "denpa_hit_eff", "denpa_hit_dmg" });
    return true;
}

void EnemyAnimMiddle::playMotionWalk(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("walk", loop, starts, ends);
}

void EnemyAnimMiddle::playMotionDamage(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("damage", loop, starts, ends);
}

void EnemyAnimMiddle::playMotionStamp(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_stamp", loop, starts, ends);
}

void EnemyAnimMiddle::playMotionPulse(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_pulse", loop, starts, ends);
}

bool EnemyAnimLarge::init(
    std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion, std::uint8_t attr, float scale)
{
    if (!EnemyAnim::init(imgId, size, kind, motion, attr, scale))
        return false;
    setCombolabel("combo_burst", { "burst", "burst_hit_eff", "burst_hit_dmg" });
    setCombolabel("combo_stamp", { "stamp", "stamp_hit_eff", "stamp_hit_dmg" });
    setCombolabel("combo_pulse", { "denpa", "denpa_hit_eff", "denpa_hit_dmg" });
    return true;
}

void EnemyAnimLarge::playMotionBurst(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_burst", loop, starts, ends);
}

void EnemyAnimLarge::playMotionStamp(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_stamp", loop, starts, ends);
}

void EnemyAnimLarge::playMotionPulse(bool loop, const CallbackMap& starts, const CallbackMap& ends)
{
    playMotion("combo_pulse", loop, starts, ends);
}
