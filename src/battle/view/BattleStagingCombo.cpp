/*
 * Drives one combo animation by swapping pictures into its placeholders and playing its sections.
 * playStart stores the count, picks the picture set for it and replays the opening, which then
 * freezes; playEnd plays the closing section and hides the node. A listener added in init closes
 * the counter on the wave-end event. Visibility doubles as the state that says whether there is
 * anything to close.
 */
#include "battle/view/BattleStagingCombo.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"

#include "core/MyListener.h"
#include "core/Str.h"

#include "engine/Director.h"

#include <string>
#include <vector>

namespace {

// The combo staging's channel of the battle bus.
constexpr std::uint16_t kFilterCombo = 8;
constexpr char kDot[] = "Dot.png";
constexpr char kUnits[] = "Battle/Combo/Combo_52x86.png";
constexpr char kTens[] = "Battle/Combo/Combo_52x86_2.png";
constexpr char kReady[] = "Battle/Combo/Combo_155x65.png";
constexpr char kCaption[] = "Battle/Combo/Combo_179x57.png";
constexpr char kMax[] = "Battle/Combo/Combo_391x47.png";

std::string digitImage(const std::string& digit) { return "Num/BattleTension/BattleTension" + digit + ".png"; }

} // namespace

BattleStagingCombo* BattleStagingCombo::create()
{
    auto* combo = new BattleStagingCombo();
    return engine::autoreleaseIfInitialised(combo, combo->init());
}

bool BattleStagingCombo::init()
{
    if (!AnimBase::init("Battle/Combo/Combo.sam", engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    // The placeholders are named by their path from the animation folder.
    setMotionPath("");
    setVisible(false);
    setCombolabel("combo_start", { "start", "repeat" });
    m_comboCount = 0;
    if (MyListener* listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterCombo, 0))) {
        // As a child the listener is held by this node, whose pointer its callback captures.
        addChild(listener);
        listener->setCallBack(BattleEventName::SceneWaveEnd, [this]() { callbackComboEnd(); });
    }
    return true;
}

void BattleStagingCombo::playStart(std::uint16_t count)
{
    // A zero leaves a counter that is already showing as it is.
    if (count == 0)
        return;
    m_comboCount = static_cast<std::uint8_t>(count);
    if (m_comboCount > 1)
        replaceNumImage(m_comboCount);
    else
        replaceReady();
    setVisible(true);
    playMotion("combo_start", Once, CallbackMap {},
        CallbackMap { { "repeat", [this](engine::Node*, const std::string&) { pauseMotion(); } } });
}

void BattleStagingCombo::playEnd()
{
    if (!isVisible())
        return;
    playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) {
        setVisible(false);
        pauseMotion();
    });
}

void BattleStagingCombo::callbackComboEnd()
{
    // Cleared here and not in playEnd, so after a bare playEnd getComboCount still gives the last
    // count.
    m_comboCount = 0;
    playEnd();
}

void BattleStagingCombo::replaceReady()
{
    replaceSprite(std::vector<ReplaceData> { { kUnits, "" }, { kTens, "" }, { kReady, kDot }, { kCaption, kDot },
                      { kMax, "" } },
        true);
}

void BattleStagingCombo::replaceNumImage(std::uint8_t count)
{
    // Both outcomes list all five placeholders, as replaceReady does, so no picture of the
    // previous count lingers. With a comboMax of 30, a count of 29 still takes the digits and 30
    // takes this branch.
    if (count >= BattleSetting::getInstance()->getData().comboMax) {
        replaceSprite(std::vector<ReplaceData> { { kUnits, "" }, { kTens, "" }, { kReady, "" }, { kCaption, "" },
                          { kMax, kDot } },
            true);
        return;
    }
    // The units come first: 12 splits into 2 and 1, so front() feeds the units placeholder and
    // digits[1] the tens.
    const Str::StringList digits = Str::splitNumStr(count);
    const std::string tens = digits.size() >= 2 ? digitImage(digits[1]) : std::string();
    replaceSprite(std::vector<ReplaceData> { { kUnits, digitImage(digits.front()) }, { kTens, tens },
                      { kReady, kDot }, { kCaption, "" }, { kMax, kDot } },
        true);
}
