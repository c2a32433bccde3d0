/*
 * Loads one animation that serves both stamps, each registered as a combo of a start and a repeat
 * section. playStart and playEnd are counterparts: one clears the remove flag and shows the stamp,
 * the other pauses, hides and sets the flag.
 */
#include "battle/view/BattleStagingStamp.h"

bool BattleStagingStamp::init()
{
    // A reused stamp leaves here, keeping its loaded animation and combos.
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init("Battle/Effect/Stamp/Stamp.sam", kScale))
        return false;
    setMotionPath("");
    setVisible(false);
    setCombolabel("combo_ban", { "start_ban", "repeat_ban" });
    setCombolabel("combo_change", { "start_change", "repeat_change" });
    return true;
}

void BattleStagingStamp::playStamp() { playStart("combo_ban"); }

void BattleStagingStamp::playChange() { playStart("combo_change"); }

void BattleStagingStamp::playStart(const std::string& motion)
{
    setRemoveFlg(false);
    setVisible(true);
    playMotion(motion, RepeatLast, AnimCallback {}, AnimCallback {});
}

void BattleStagingStamp::playEnd()
{
    pauseMotion();
    setVisible(false);
    setRemoveFlg(true);
}

bool BattleStagingStamp::isPlayChange() const
{
    // A paused stamp has no current section.
    const std::string& section = getCurrentSection();
    return section == "start_change" || section == "repeat_change";
}
