/*
 * Works out a tribe's motion file, lets the base load it and swap in the part images, then
 * registers the combined labels. The play methods hand a fixed label to playMotion; the status,
 * log-in and log-out motions add a handler that runs at their end. Log-in and log-out share the
 * one m_endCallback, so the later call replaces what the earlier one stored.
 */
#include "guardian/GuardianAnim.h"

#include "data/ResourceManager.h"

#include "anim/AnimNode.h"
#include "engine/FileUtils.h"

GuardianAnim* GuardianAnim::create(float scale, std::int32_t imgId, std::int8_t tribeId)
{
    auto* anim = new GuardianAnim();
    return engine::autoreleaseIfInitialised(anim, anim->init(scale, imgId, tribeId));
}

// Tribe 3 gives "motion/guardian/Guardian3/Guardian3.sam" behind the writable path, which must end
// in a slash because none is added.
std::string GuardianAnim::makeMotionFilePath(std::int8_t tribeId)
{
    const std::string tribe = std::to_string(tribeId);
    return engine::FileUtils::getInstance()->getWritablePath() + "motion/guardian/Guardian" + tribe + "/Guardian"
        + tribe + ".sam";
}

std::vector<std::string> GuardianAnim::getImageFiles(std::int32_t imgId, std::int8_t tribeId)
{
    std::vector<std::string> files = anim::AnimNode::getImageFiles(makeMotionFilePath(tribeId));
    const std::string sheet = ResourceManager::getInstance()->spriteFrameTexture(makeImageSheetName(imgId, tribeId));
    // An empty name means the sheet is not available yet, and the list keeps to the motion file's
    // own images.
    if (!sheet.empty())
        files.push_back(sheet);
    return files;
}

bool GuardianAnim::init(float scale, std::int32_t imgId, std::int8_t tribeId)
{
    const std::string file = makeMotionFilePath(tribeId);
    // The file is checked first, so the base never starts on an absent one. The folder keeps its
    // last slash: "Guardian3/Guardian3.sam" is cut to "Guardian3/".
    if (!engine::FileUtils::getInstance()->isFileExist(file)
        || !GuardianAnimBase::init(file, scale, imgId, tribeId, file.substr(0, file.rfind('/') + 1), "Guardian"))
        return false;
    // Registered after the base's init, since the labels named here belong to the motion file it
    // loads.
    setCombolabel("combo_label_attack", { "atk", "atk_hit_eff", "atk_hit_dmg" });
    setCombolabel("combo_label_down", { "down", "down_repeat" });
    setCombolabel("combo_label_win", { "win", "win_repeat" });
    setCombolabel("combo_label_attack2", { "atk2", "atk2_hit_eff", "atk2_hit_dmg" });
    setCombolabel("combo_label_attack_chain", { "atk2chain", "atk2chain_hit_eff", "atk2chain_hit_dmg" });
    return true;
}

void GuardianAnim::playMotionWait(bool loop)
{
    playMotion("wait", loop, AnimCallback());
}

void GuardianAnim::playStatusMotion()
{
    // The list is shuffled anew at each call, so its front is a random pick. The end handler moves
    // on to the looped wait, so the figure does not stop on the last frame.
    playMotion(getStatusMotionLabelData().front(), false, AnimCallback(),
        [this](engine::Node*, std::string) { playMotionWait(true); });
}

void GuardianAnim::playMotionWalk(bool loop)
{
    playMotion("walk", loop, AnimCallback());
}

void GuardianAnim::playMotionHealthy2(bool loop)
{
    playMotion("healthy2", loop, AnimCallback());
}

void GuardianAnim::playMotionDamage(bool loop)
{
    playMotion("damage", loop, AnimCallback());
}

void GuardianAnim::playJump(bool loop)
{
    playMotion("jump", loop, AnimCallback());
}

// Without an end handler, nothing here brings the figure back to "wait"; the same holds for the
// win and attack motions below.
void GuardianAnim::playMotionDown(bool /*flag*/)
{
    playMotion("down", false, AnimCallback());
}

void GuardianAnim::playMotionWin(bool /*flag*/)
{
    playMotion("win", false, AnimCallback());
}

void GuardianAnim::playMotionAttack(bool /*flag*/)
{
    playMotion("atk", false, AnimCallback());
}

void GuardianAnim::playMotionShotAttack(bool /*flag*/)
{
    playMotion("atk2", false, AnimCallback());
}

void GuardianAnim::playMotionLogin(bool loop, const EndCallback& callback)
{
    m_endCallback = callback;
    playMotion("log_in", loop, AnimCallback(), [this](engine::Node*, std::string) { playMotionWait(true); });
}

void GuardianAnim::playMotionLogout(bool loop, const EndCallback& callback)
{
    // Stored before the motion starts, because the end handler reads the member and not the
    // argument.
    m_endCallback = callback;
    playMotion("log_out", loop, AnimCallback(), [this](engine::Node*, std::string) {
        // Copied: the callback may replace it.
        const EndCallback end = m_endCallback;
        // Calling an empty std::function throws, so this test lets callers pass no callback.
        if (end)
            end();
    });
}
