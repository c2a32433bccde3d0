#pragma once

// The options popup: the three volumes (sliders applied at once), the game
// and news push switches, the clothes the avatar thumbnails show and the
// game push hours (two pickers; the start never lies after the end). The
// volumes are saved on the device when it closes; the account's options are
// sent (UserSettingConnect) only when they differ from the saved ones, and
// the popup stays until the answer: success pops it, a failure offers a
// retry or the lobby. "閉じる" does nothing while a picker is open and for
// 0.1 s after it closed.
//
// Threads: main thread only.

#include "shop/requests/UserSettingConnect.h"
#include "ui/ControlSliderLib.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}
class DrumRollMenu;
class MyScene;
class PopupBase;
class UserSettingModel;

class MenuOptionScene final : public PopupBaseScene, public UserSettingConnect, public ControlSliderListener {
public:
    enum Tag : int {
        GamePushOff = 1,
        GamePushOn = 2,
        InfoPushOff = 3,
        InfoPushOn = 4,
        ClothesAll = 5,
        ClothesClothes = 6,
        ClothesShoes = 7,
        HoursRow = 31,
        EndBox = 201,
        EndLabel = 202,
        StartBox = 204,
        StartLabel = 205,
        BgmSlider = 100,
        SeSlider = 200,
        VoiceSlider = 300,
    };
    static constexpr int kButtonTextTag = 1;
    static constexpr float kDrumCloseDelay = 0.1f;
    static constexpr const char* kDrumCloseKey = "drum_close";

    static MyScene* scene();

    // A slider value strictly between 0 and 1 counts as 1; else its whole part.
    static std::uint8_t volumeOf(float value);
    // "07時".
    static std::string hourText(std::uint8_t hour);

    void callBackButton(int tag);
    void buttonEventSetting();
    void onChangeSliderValue(ControlSliderLib* slider, float value, std::int8_t source) override;
    void openHourPicker(bool start);
    // A hour chosen on a picker; the other end follows so that start <= end.
    void decideHour(bool start, std::uint8_t hour);
    void drumClose();
    void callBackPopScene();
    void connnectStart();

    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

    engine::Node* getLayoutRoot() const { return m_layoutRoot; }
    bool getDrumOpenFlg() const { return m_drumOpenFlg; }
    DrumRollMenu* getDrum() const { return m_drum; }
    engine::Label* getValueLabel(int sliderTag) const;

private:
    MenuOptionScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MenuOptionScene"; }
    void addVolumeRow(float y, const char* name, int tag, std::uint8_t volume, engine::Label*& valueLabel);
    void setHourLabel(int boxTag, int labelTag, std::uint8_t hour);
    void closePicker();

    engine::RefPtr<UserSettingModel> m_settingModel;
    PopupBase* m_frame { nullptr };
    engine::Node* m_layoutRoot { nullptr };
    engine::Label* m_bgmValueLabel { nullptr };
    engine::Label* m_seValueLabel { nullptr };
    engine::Label* m_voiceValueLabel { nullptr };
    DrumRollMenu* m_drum { nullptr };
    bool m_drumOpenFlg { false };
    bool m_hoursReadyFlg { false };
    bool m_sending { false };
};
