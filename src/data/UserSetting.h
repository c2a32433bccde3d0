#pragma once

// The player's options. Built so far: the three sound volumes, 0 to 10, which
// the device keeps in the user defaults.
//
// Threads: main thread only.

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>

class UserSettingModel final : public engine::Ref {
public:
    static constexpr int kDefaultVolume = 5;

    // Autoreleased, with the volumes read from the user defaults.
    static UserSettingModel* create();

    // The preferences "bgmVolume", "seVolume" and "voiceVolume" (5 when missing).
    void readVolumeData();

    std::uint8_t getBgmVolume() const { return m_bgmVolume; }
    void setBgmVolume(std::uint8_t volume) { m_bgmVolume = volume; }
    std::uint8_t getSeVolume() const { return m_seVolume; }
    void setSeVolume(std::uint8_t volume) { m_seVolume = volume; }
    std::uint8_t getVoiceVolume() const { return m_voiceVolume; }
    void setVoiceVolume(std::uint8_t volume) { m_voiceVolume = volume; }

private:
    UserSettingModel() = default;
    bool init();

    std::uint8_t m_bgmVolume { kDefaultVolume };
    std::uint8_t m_seVolume { kDefaultVolume };
    std::uint8_t m_voiceVolume { kDefaultVolume };
};

class UserSetting final {
public:
    // Created on first use (at launch) with a model read from the user
    // defaults.
    static UserSetting* getInstance();
    // Releases the model and destroys the singleton.
    static void delInstance();

    UserSettingModel* getSetting() const { return m_setting.get(); }

    UserSetting(const UserSetting&) = delete;
    UserSetting& operator=(const UserSetting&) = delete;

private:
    UserSetting();

    engine::RefPtr<UserSettingModel> m_setting;
};
