/*
 * Keeps the option values in memory and compares them with two baselines: the volumes with the
 * user defaults, the notification fields with the map last given to setDataWithSetting(). Each
 * update check loads both baselines into a temporary model and compares fields. A singleton
 * created on demand owns the working model. Once finished() has written the volumes and dropped
 * that model, saves do nothing until delInstance() and a new getInstance().
 */
#include "data/UserSetting.h"

#include "core/ServerResponse.h"

#include "engine/UserDefault.h"

#include <limits>
#include <utility>

namespace {
UserSetting* s_userSetting = nullptr;
// Kept outside the singleton, so the hook can be installed before the first getInstance() and
// outlasts delInstance().
std::function<void()> s_onApplyBgmVolume;

constexpr const char* kBgmVolumeKey = "bgmVolume";
constexpr const char* kSeVolumeKey = "seVolume";
constexpr const char* kVoiceVolumeKey = "voiceVolume";

// Out of range means the preference was not written by this model: treat it
// as missing rather than trust it (a 99 must not become full volume).
std::uint8_t readVolume(const char* key)
{
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(key, UserSettingModel::kDefaultVolume);
    // Tested as an int, before the narrowing: a stored 256 would otherwise wrap to 0 and pass as
    // silence. 10 is kept, 11 and -1 give 5.
    if (stored < 0 || stored > UserSettingModel::kMaxVolume)
        return UserSettingModel::kDefaultVolume;
    return static_cast<std::uint8_t>(stored);
}

// A value that does not fit the byte is not one the server defines.
std::uint8_t readByte(const VariantMap& setting, const char* key)
{
    const std::int32_t value = ServerResponse::getIVal(setting, key, 0);
    // 255 passes, 256 and -1 give 0. Casting first would turn 257 into a plausible 1.
    if (value < 0 || value > std::numeric_limits<std::uint8_t>::max())
        return 0;
    return static_cast<std::uint8_t>(value);
}

// The server's unsigned words arrive as signed 32 bits; keep the bits.
std::uint32_t readWord(const VariantMap& setting, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(setting, key, 0));
}

bool isPushItem(int item)
{
    return item >= 1 && item <= UserSettingModel::kPushItemCount;
}

// The item must be 1 to 32, which both callers check first, because a shift by a negative count or
// by 32 is undefined. Item 1 gives 1, item 32 gives 0x80000000; the unsigned 1 lets the top bit be
// reached.
std::uint32_t pushItemBit(int item)
{
    return std::uint32_t { 1 } << static_cast<unsigned>(item - 1);
}

// Touches one bit and leaves the others: with state 5 (items 1 and 3), switching item 2 on gives
// 7, and switching item 1 off gives 4.
void setPushItem(std::uint32_t& state, int item, bool on)
{
    if (!isPushItem(item))
        return;
    if (on)
        state |= pushItemBit(item);
    else
        state &= ~pushItemBit(item);
}

bool getPushItem(std::uint32_t state, int item)
{
    return isPushItem(item) && (state & pushItemBit(item)) != 0;
}
}

UserSettingModel* UserSettingModel::create()
{
    auto* model = new UserSettingModel();
    return engine::autoreleaseIfInitialised(model, model->init());
}

// The notification fields keep their zero initialisers, which is also what an empty map reads as,
// so a new model reports no notification change.
bool UserSettingModel::init()
{
    m_saveSetting.clear();
    readVolumeData();
    return true;
}

std::uint8_t UserSettingModel::clampVolume(std::uint8_t volume)
{
    return volume > kMaxVolume ? static_cast<std::uint8_t>(kMaxVolume) : volume;
}

// Replaces all nine fields, so unsaved edits are lost and a key absent from the map becomes 0
// instead of keeping its old value. The volumes are not touched.
void UserSettingModel::setDataWithSetting(const VariantMap& setting)
{
    // Kept unfiltered: makeSavedModel() passes this map through the same readers, so a flag sent
    // as 300 is 0 on both sides and does not count as a change.
    m_saveSetting = setting;
    m_guildPushState = readWord(setting, "guild_push_state");
    m_guildChatRecieveCycle = readWord(setting, "guild_chat_recieve_cycle");
    m_partnerPushState = readWord(setting, "partner_push_state");
    m_partnerChatRecieveCycle = readWord(setting, "partner_chat_recieve_cycle");
    m_gamePushRecieveStart = readByte(setting, "game_push_recieve_start");
    m_gamePushRecieveEnd = readByte(setting, "game_push_recieve_end");
    m_gamePushFlg = readByte(setting, "game_push_flg");
    m_infoPushFlg = readByte(setting, "info_push_flg");
    m_clothesView = readByte(setting, "clothes_view");
}

void UserSettingModel::setGuildPushStateItem(int item, bool on)
{
    setPushItem(m_guildPushState, item, on);
}

bool UserSettingModel::getGuildPushStateItem(int item) const
{
    return getPushItem(m_guildPushState, item);
}

void UserSettingModel::setPartnerPushStateItem(int item, bool on)
{
    setPushItem(m_partnerPushState, item, on);
}

bool UserSettingModel::getPartnerPushStateItem(int item) const
{
    return getPushItem(m_partnerPushState, item);
}

void UserSettingModel::readVolumeData()
{
    m_bgmVolume = readVolume(kBgmVolumeKey);
    m_seVolume = readVolume(kSeVolumeKey);
    m_voiceVolume = readVolume(kVoiceVolumeKey);
}

void UserSettingModel::writeVolumeData()
{
    // One changed volume writes all three. Equal values skip the flush; a stored 99 reads as 5, so
    // it stays in the defaults while the model also holds 5.
    if (!isUpdateSound())
        return;
    auto* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey(kBgmVolumeKey, m_bgmVolume);
    defaults->setIntegerForKey(kSeVolumeKey, m_seVolume);
    defaults->setIntegerForKey(kVoiceVolumeKey, m_voiceVolume);
    defaults->flush();
}

engine::RefPtr<UserSettingModel> UserSettingModel::makeSavedModel() const
{
    // Not autoreleased: the checks run on leaving a screen, and the pool
    // need not carry a model per check until the frame ends.
    auto* raw = new UserSettingModel();
    // Reads the volumes from the user defaults again, which gives isUpdateSound() its baseline.
    raw->init();
    engine::RefPtr<UserSettingModel> model(raw);
    // Drops the reference that came with new, leaving the RefPtr as sole owner. Releasing before
    // the RefPtr took its own reference would destroy the model.
    raw->release();
    model->setDataWithSetting(m_saveSetting);
    return model;
}

bool UserSettingModel::isUpdateSound() const
{
    const engine::RefPtr<UserSettingModel> stored = makeSavedModel();
    return m_bgmVolume != stored->m_bgmVolume || m_seVolume != stored->m_seVolume
        || m_voiceVolume != stored->m_voiceVolume;
}

bool UserSettingModel::isUpdateSetting() const
{
    const engine::RefPtr<UserSettingModel> saved = makeSavedModel();
    return m_gamePushFlg != saved->m_gamePushFlg || m_infoPushFlg != saved->m_infoPushFlg
        || m_clothesView != saved->m_clothesView || m_gamePushRecieveStart != saved->m_gamePushRecieveStart
        || m_gamePushRecieveEnd != saved->m_gamePushRecieveEnd;
}

bool UserSettingModel::isUpdateGuildSetting() const
{
    const engine::RefPtr<UserSettingModel> saved = makeSavedModel();
    return m_guildChatRecieveCycle != saved->m_guildChatRecieveCycle || m_guildPushState != saved->m_guildPushState;
}

bool UserSettingModel::isUpdatePartnerSetting() const
{
    const engine::RefPtr<UserSettingModel> saved = makeSavedModel();
    return m_partnerChatRecieveCycle != saved->m_partnerChatRecieveCycle
        || m_partnerPushState != saved->m_partnerPushState;
}

UserSetting* UserSetting::getInstance()
{
    if (!s_userSetting)
        s_userSetting = new UserSetting();
    return s_userSetting;
}

void UserSetting::delInstance()
{
    if (!s_userSetting)
        return;
    // Runs while the pointer is still set, so a BGM hook that calls getInstance() gets this object
    // and does not create a second one.
    s_userSetting->finished();
    delete s_userSetting;
    s_userSetting = nullptr;
}

void UserSetting::setOnApplyBgmVolume(std::function<void()> hook)
{
    s_onApplyBgmVolume = std::move(hook);
}

UserSetting::UserSetting()
    : m_setting(UserSettingModel::create())
{
}

void UserSetting::saveSettingData(const VariantMap& setting)
{
    // No model is held after finished(); settings that arrive later are dropped.
    if (!m_setting)
        return;
    m_setting->setDataWithSetting(setting);
}

void UserSetting::saveSoundData()
{
    if (!m_setting)
        return;
    m_setting->writeVolumeData();
    // Runs even when no volume was written, and after the write, so the hook finds the defaults up
    // to date.
    if (s_onApplyBgmVolume)
        s_onApplyBgmVolume();
}

void UserSetting::finished()
{
    if (!m_setting)
        return;
    saveSoundData();
    // From here getSetting() returns null, and a second finished(), such as the one in
    // delInstance(), does nothing.
    m_setting.reset();
}
