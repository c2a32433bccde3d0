/*
 * Keeps one entry's identity and help points, and turns those points into support for the guardian
 * of the same entry. setData copies the help numbers out of the setting, so a setting read later
 * doesn't reach a player already filled. initCharData then works out the first points, which needs
 * setData done and a parent manager whose model already has its characters. Recovery and spending
 * both send the new total through setPtHelpUnion, and it lands in setPtHelp, which clamps it and
 * tells the listeners.
 */
#include "guardian_battle/engine/GuardianBattlePlayer.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleMath.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "avatar/data/AvatarAppear.h"
#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

#include <algorithm>

GuardianBattlePlayer* GuardianBattlePlayer::create()
{
    auto* player = new GuardianBattlePlayer();
    return engine::autoreleaseIfInitialised(player, player->init());
}

void GuardianBattlePlayer::setData(const VariantMap& data)
{
    const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create());
    m_entryId = static_cast<std::int8_t>(ServerResponse::getIVal(data, "entry_id", 0));
    m_ownId = ServerResponse::getIVal(data, "own_id", 0);
    m_avatarId = ServerResponse::getIVal(data, "avatar_id", 0);
    m_patron = ServerResponse::getIVal(data, "patron", 0);
    m_playerName = ServerResponse::getString(data, "name", "");
    m_playerFlg = ServerResponse::getIVal(data, "player_flg", 0) != 0;
    // The look is a child node as well as a pointer, so a second call takes the old one out first;
    // data without "appear_data" then leaves the player with no look.
    if (m_avatarAppear) {
        removeChild(m_avatarAppear);
        m_avatarAppear = nullptr;
    }
    const auto appear = data.find("appear_data");
    if (appear != data.end() && appear->second.isMap()) {
        m_avatarAppear = AvatarAppear::create(ServerResponse::getMap(appear->second));
        if (m_avatarAppear)
            addChild(m_avatarAppear);
    }
    const GuardianBattleSetting::HelpSetting help = setting->getHelpSetting();
    m_ptHelpMax = help.helpPtMax;
    // These casts lose nothing: the setting's range table holds the interval and both costs within
    // a signed byte.
    m_recoveryInterval = static_cast<std::int8_t>(help.recoveryInterval);
    m_atkSupportCost = static_cast<std::int8_t>(help.atkSupportCost);
    m_defSupportCost = static_cast<std::int8_t>(help.defSupportCost);
    m_recoveryAmount = help.recoveryAmount;
    m_startCoef = help.startCoef;
    // The countdown starts full, so the first recovery comes after a whole interval and not on the
    // first frame.
    m_recoveryCountdown = m_recoveryInterval;
}

GuardianBattleChar* GuardianBattlePlayer::getChar() const
{
    // Looked up afresh on each call through manager and model; the answer is null while either
    // link is missing.
    const GuardianBattleMainModel* model = m_parentManager ? m_parentManager->getParentModel() : nullptr;
    const GuardianBattleCharManager* chars = model ? model->getCharManager() : nullptr;
    return chars ? chars->getData(m_entryId) : nullptr;
}

void GuardianBattlePlayer::initCharData()
{
    const GuardianBattleChar* character = getChar();
    // In float, as every client computes it: 700 × 0.01f is 7, in double 6.99….
    const float points = character ? static_cast<float>(character->getEmotionally()) * m_startCoef : 0.0f;
    // Set directly and not shared, because each client works out the same number from the same
    // start data.
    setPtHelp(GuardianBattleMath::truncated<std::int32_t>(static_cast<double>(points)));
}

void GuardianBattlePlayer::setPtHelp(std::int32_t points)
{
    // The maximum is an unsigned byte but the points are signed, hence the second limit of 127.
    // With a maximum of 10, a total of 12 becomes 10 and -3 becomes 0.
    const auto clamped = static_cast<std::int8_t>(std::clamp<std::int32_t>(points, 0, std::min<std::int32_t>(m_ptHelpMax, INT8_MAX)));
    // Recovery at the maximum ends here, so listeners aren't called for a total that stays the
    // same.
    if (clamped == m_ptHelp)
        return;
    m_ptHelp = clamped;
    emitListener(GuardianBattleEvent::kHelpPtSet, VariantMap {});
}

void GuardianBattlePlayer::setPlayerFlg(bool flg)
{
    m_playerFlg = flg;
    emitListener(GuardianBattleEvent::kPlayerFlgSet, VariantMap {});
}

void GuardianBattlePlayer::setEnableInput(bool flg)
{
    m_enableInput = flg;
    // Sent under the help point event, so its listeners must expect calls where the points are
    // unchanged and only the input state differs.
    emitListener(GuardianBattleEvent::kHelpPtSet);
}

void GuardianBattlePlayer::updateMain()
{
    // With an interval of 3, two calls bring the countdown to 2 and 1 and return; the third
    // reaches 0 and recovers. An interval of 0 or 1 recovers on every call.
    if (--m_recoveryCountdown > 0)
        return;
    // The sum is taken as an int and may pass the maximum; setPtHelp cuts it back on arrival.
    setPtHelpUnion(m_ptHelp + m_recoveryAmount);
    m_recoveryCountdown = m_recoveryInterval;
}

void GuardianBattlePlayer::inputSupport(std::int8_t cost, std::int32_t charFunc)
{
    GuardianBattleChar* character = getChar();
    // Both checks come before the spending, so no points are lost when there is no character.
    // Points equal to the cost are enough: 5 points at a cost of 5 leave 0.
    if (m_ptHelp < cost || !character)
        return;
    setPtHelpUnion(m_ptHelp - cost);
    character->shareFuncRun(charFunc, VariantMap { { "flg", true } });
}

// The last argument is the number of the character's shared function: 6 here, 7 for defence.
void GuardianBattlePlayer::inputAtkSupport() { inputSupport(m_atkSupportCost, 6); }

void GuardianBattlePlayer::inputDefSupport() { inputSupport(m_defSupportCost, 7); }

void GuardianBattlePlayer::setShareFuncInit()
{
    // The message carries the new total, not a difference, so applying the same one twice changes
    // nothing more.
    setShareFunc(1, [this](VariantMap& value) { setPtHelp(ServerResponse::getIVal(value, "pt", 0)); });
}
