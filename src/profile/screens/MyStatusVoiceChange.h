#pragma once

// The voice change: the voice list grouped by sex (four buttons a row, read
// top to bottom), a tap selecting a voice and playing its samples in turn
// (its sound pack downloaded first when the device lacks it), "決定" saving
// it. While the popup is open a music volume above 1 is lowered to 1; the
// close and the finished popup give the player's volume back. Around it: the
// waiting screen that fetches the voice list when the device has none, the
// save's waiting screen and its finished popup.
//
// Threads: main thread only.

#include "profile/requests/MyStatusGetVoiceList.h"
#include "profile/requests/MyStatusVoiceUpdate.h"
#include "profile/screens/StatusWaitScene.h"

#include "avatar/data/AvatarVoice.h"
#include "data/ResourceDownload.h"
#include "ui/NoticePopup.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

namespace engine {
class MenuItem;
namespace ui {
class ScrollView;
}
}
class BattleAvatarVoice;
class PopupBase;
class UserAvatar;

class MyStatusVoiceChangePopup : public PopupBaseScene, public ResourceDownload {
public:
    static constexpr const char* kSamples[] = { "1_1", "2_1", "3_1", "13_1" };
    static constexpr int kPerRow = 4;
    static constexpr int kListTag = 1;
    static constexpr int kMenuTag = 2;

    static MyScene* scene(UserAvatar* avatar);
    bool init(UserAvatar* avatar);
    ~MyStatusVoiceChangePopup() override;

    virtual void callbackChange();
    virtual void makeList();
    virtual std::uint32_t getNowVoiceid();
    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;
    void onEndScaling() override;

    void nextSection();
    void nextSectionSchedule(float);
    engine::MenuItem* getVoiceButton(std::uint32_t voiceId) const;
    void addSelectCursor(std::uint32_t voiceId);
    void removeSelectCursor(std::uint32_t voiceId);
    void enableChange(bool enabled);
    void playVoice();
    void callbackSelect(engine::Ref* sender);
    void callbackClose(engine::Ref* sender);

    int getSection() const { return m_section; }
    std::uint32_t getSelectedVoiceId() const { return m_selected; }
    // The sample last played ("" before the first).
    const std::string& getLastSample() const { return m_lastSample; }
    bool isChangeEnabled() const;

protected:
    using PopupBaseScene::init;
    MyStatusVoiceChangePopup() = default;
    const char* getDumpKind() const override { return "MyStatusVoiceChangePopup"; }
    // The player's music volume back.
    static void restoreVolume();
    // The voices the list shows, by sex: every voice of the voice list.
    virtual AvatarVoiceList::BySex listedVoices() const;
    // The caption's size and its height as a share of the frame's.
    virtual float captionSize() const { return 12; }
    virtual float captionHeightShare() const { return 0.185f; }

private:
    engine::RefPtr<UserAvatar> m_avatar;
    int m_section { 0 };
    PopupBase* m_frame { nullptr };
    engine::Node* m_listFrame { nullptr };
    engine::ui::ScrollView* m_scroll { nullptr };
    engine::Node* m_content { nullptr };
    AvatarVoiceList::BySex m_voices;
    std::uint32_t m_selected { 0 };
    engine::RefPtr<BattleAvatarVoice> m_voice;
    std::uint8_t m_sample { 0 };
    std::string m_lastSample;
    engine::Node* m_wait { nullptr };
    bool m_closed { false };
};

class MyStatusVoiceListDownloadScene final : public StatusWaitScene, public MyStatusGetVoiceList {
public:
    static MyScene* scene();
    void startConnect() override { startGetVoiceList(); }
    void onErrorGetVoiceList(const std::int16_t& code) override;
    void onFinishedGetVoiceList() override;

private:
    MyStatusVoiceListDownloadScene() = default;
    const char* getDumpKind() const override { return "MyStatusVoiceListDownloadScene"; }
};

class MyStatusVoiceUpdateScene final : public StatusWaitScene, public MyStatusVoiceUpdate {
public:
    static MyScene* scene(const std::uint32_t& voiceId);
    void startConnect() override { startVoiceUpdate(m_voiceId); }
    void onErrorVoiceUpdate(const std::int16_t& code) override;
    void onFinishedVoiceUpdate() override;

private:
    MyStatusVoiceUpdateScene() = default;
    const char* getDumpKind() const override { return "MyStatusVoiceUpdateScene"; }
    std::uint32_t m_voiceId { 0 };
};

class MyStatusVoiceUpdateFinishedPopup final : public NoticePopup {
public:
    static MyScene* scene();
    bool init() override;
    void callbackYes(engine::Ref* button) override;

private:
    using NoticePopup::init;
    MyStatusVoiceUpdateFinishedPopup() = default;
    const char* getDumpKind() const override { return "MyStatusVoiceUpdateFinishedPopup"; }
};
