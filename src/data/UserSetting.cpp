#include "data/UserSetting.h"

#include "engine/UserDefault.h"

namespace {
UserSetting* s_userSetting = nullptr;

std::uint8_t readVolume(const char* key)
{
    return static_cast<std::uint8_t>(
        engine::UserDefault::getInstance()->getIntegerForKey(key, UserSettingModel::kDefaultVolume));
}
}

UserSettingModel* UserSettingModel::create()
{
    auto* model = new UserSettingModel();
    return engine::autoreleaseIfInitialised(model, model->init());
}

bool UserSettingModel::init()
{
    readVolumeData();
    return true;
}

void UserSettingModel::readVolumeData()
{
    m_bgmVolume = readVolume("bgmVolume");
    m_seVolume = readVolume("seVolume");
    m_voiceVolume = readVolume("voiceVolume");
}

UserSetting* UserSetting::getInstance()
{
    if (!s_userSetting)
        s_userSetting = new UserSetting();
    return s_userSetting;
}

void UserSetting::delInstance()
{
    delete s_userSetting;
    s_userSetting = nullptr;
}

UserSetting::UserSetting()
    : m_setting(UserSettingModel::create())
{
}
