#pragma once

// The player's options: the three sound volumes (0 to 10), which the device
// keeps in the user defaults, and the notification options, which belong to
// the account on the server and are only mirrored here. The option screens
// edit the model and ask the update checks whether anything differs from the
// settings the server last sent, to decide whether to send a change request.
// Server values are integers with default 0; an 8-bit field takes a value
// outside 0 to 255 as 0, the 32-bit fields keep all 32 bits (a push state
// with bit 31, or -1, survives).
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

class UserSettingModel final : public engine::Ref {
public:
    static constexpr int kDefaultVolume = 5;
    static constexpr int kMaxVolume = 10;
    static constexpr int kPushItemCount = 32;

    // Autoreleased, with empty saved settings, the volumes read from the user
    // defaults and every notification field 0.
    static UserSettingModel* create();

    ~UserSettingModel() override = default;

    virtual std::uint8_t getBgmVolume() const { return m_bgmVolume; }
    // Volumes are clamped to 0 .. 10 (99 gives 10), so nothing out of range is
    // ever written back.
    virtual void setBgmVolume(std::uint8_t volume) { m_bgmVolume = clampVolume(volume); }
    virtual std::uint8_t getSeVolume() const { return m_seVolume; }
    virtual void setSeVolume(std::uint8_t volume) { m_seVolume = clampVolume(volume); }
    virtual std::uint8_t getVoiceVolume() const { return m_voiceVolume; }
    virtual void setVoiceVolume(std::uint8_t volume) { m_voiceVolume = clampVolume(volume); }
    virtual std::uint32_t getGuildPushState() const { return m_guildPushState; }
    virtual void setGuildPushState(std::uint32_t state) { m_guildPushState = state; }
    virtual std::uint32_t getGuildChatRecieveCycle() const { return m_guildChatRecieveCycle; }
    virtual void setGuildChatRecieveCycle(std::uint32_t cycle) { m_guildChatRecieveCycle = cycle; }
    virtual std::uint32_t getPartnerPushState() const { return m_partnerPushState; }
    virtual void setPartnerPushState(std::uint32_t state) { m_partnerPushState = state; }
    virtual std::uint32_t getPartnerChatRecieveCycle() const { return m_partnerChatRecieveCycle; }
    virtual void setPartnerChatRecieveCycle(std::uint32_t cycle) { m_partnerChatRecieveCycle = cycle; }
    virtual std::uint8_t getGamePushRecieveStart() const { return m_gamePushRecieveStart; }
    virtual void setGamePushRecieveStart(std::uint8_t start) { m_gamePushRecieveStart = start; }
    virtual std::uint8_t getGamePushRecieveEnd() const { return m_gamePushRecieveEnd; }
    virtual void setGamePushRecieveEnd(std::uint8_t end) { m_gamePushRecieveEnd = end; }
    virtual std::uint8_t getGamePushFlg() const { return m_gamePushFlg; }
    virtual void setGamePushFlg(std::uint8_t flag) { m_gamePushFlg = flag; }
    virtual std::uint8_t getInfoPushFlg() const { return m_infoPushFlg; }
    virtual void setInfoPushFlg(std::uint8_t flag) { m_infoPushFlg = flag; }
    virtual std::uint8_t getClothesView() const { return m_clothesView; }
    virtual void setClothesView(std::uint8_t view) { m_clothesView = view; }

    // Keeps the map whole as the saved settings, then sets the nine
    // notification fields from it.
    void setDataWithSetting(const VariantMap& setting);
    const VariantMap& getSavedSetting() const { return m_saveSetting; }

    // Item n is bit n - 1; item 0 and items above 32 address no bit (read
    // false, set ignored).
    void setGuildPushStateItem(int item, bool on);
    bool getGuildPushStateItem(int item) const;
    void setPartnerPushStateItem(int item, bool on);
    bool getPartnerPushStateItem(int item) const;

    // The preferences "bgmVolume", "seVolume" and "voiceVolume"; 5 when
    // missing or outside 0 .. 10 (another build, a damaged file).
    void readVolumeData();
    // Writes the three volumes and flushes, only when isUpdateSound().
    void writeVolumeData();

    // Whether a volume differs from the stored preferences.
    bool isUpdateSound() const;
    // Whether the game push flag, the info push flag, the clothes view or the
    // receive window differs from the saved settings.
    bool isUpdateSetting() const;
    // Whether the guild chat receive cycle or push state differs from them.
    bool isUpdateGuildSetting() const;
    // Whether the partner chat receive cycle or push state differs from them.
    bool isUpdatePartnerSetting() const;

private:
    UserSettingModel() = default;
    bool init();
    static std::uint8_t clampVolume(std::uint8_t volume);
    // A model holding the saved settings, against which the checks compare.
    engine::RefPtr<UserSettingModel> makeSavedModel() const;

    std::uint8_t m_bgmVolume { kDefaultVolume };
    std::uint8_t m_seVolume { kDefaultVolume };
    std::uint8_t m_voiceVolume { kDefaultVolume };
    std::uint32_t m_guildPushState { 0 };
    std::uint32_t m_guildChatRecieveCycle { 0 };
    std::uint32_t m_partnerPushState { 0 };
    std::uint32_t m_partnerChatRecieveCycle { 0 };
    std::uint8_t m_gamePushRecieveStart { 0 };
    std::uint8_t m_gamePushRecieveEnd { 0 };
    std::uint8_t m_gamePushFlg { 0 };
    std::uint8_t m_infoPushFlg { 0 };
    std::uint8_t m_clothesView { 0 };
    VariantMap m_saveSetting;
};

class UserSetting final {
public:
    // Created on first use (at launch) with a model read from the user
    // defaults.
    static UserSetting* getInstance();
    // finished(), then destroys the singleton.
    static void delInstance();

    // Called after the volumes are written, to re-apply the BGM volume; the
    // sound manager installs it, so the data layer stays free of audio code.
    static void setOnApplyBgmVolume(std::function<void()> hook);

    virtual UserSettingModel* getSetting() const { return m_setting.get(); }

    // The settings of the login's user download and of the answers to the
    // settings change requests.
    void saveSettingData(const VariantMap& setting);
    // Writes the volumes (when changed) and has the BGM volume re-applied.
    void saveSoundData();
    // When a model is held: saveSoundData(), then releases the model.
    void finished();

    // Non-copyable: the program has no shared non-copyable base.
    UserSetting(const UserSetting&) = delete;
    UserSetting& operator=(const UserSetting&) = delete;

private:
    UserSetting();
    virtual ~UserSetting() = default;

    engine::RefPtr<UserSettingModel> m_setting;
};
