#pragma once

// The avatar name and status comment changes: four steps each, pushed one
// over the other over the status menu. The edit popup holds the text (the
// server alone judges it), the check popup asks, the waiting screen sends it
// and the finished popup tells it is done. Closing the finished popup unwinds
// to the status menu; an input error returns to the edit popup with the text
// kept. Each step's screen is named after its flow
// ("MyStatusAvatarNameChangePopup", "MyStatusCommentCheckPopup", ...).
//
// Threads: main thread only.

#include "profile/requests/MyStatusAvatarNameUpdate.h"
#include "profile/requests/MyStatusCommentUpdate.h"
#include "profile/screens/StatusWaitScene.h"
#include "ui/MyEditBox.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

enum class MyStatusTextFlow : std::uint8_t { Name, Comment };

// What differs between the two flows.
struct MyStatusTextFlowInfo {
    const char* label; // the input error's field name
    std::uint16_t min;
    std::uint16_t max;
    static MyStatusTextFlowInfo of(MyStatusTextFlow flow);
    // The screen name of a step ("ChangePopup", "CheckPopup", ...).
    static std::string sceneName(MyStatusTextFlow flow, const char* step);
};

class MyStatusTextChangePopup final : public PopupBaseScene, public MyEditBoxListener {
public:
    static constexpr std::uint16_t kExtraLength = 5;

    static MyScene* scene(MyStatusTextFlow flow, const std::string& text);
    bool init(MyStatusTextFlow flow, const std::string& text);
    // The comment as its box's return leaves it: a lone half- or full-width
    // space is no comment, anything else is wrapped to the line limits.
    static std::string returnedComment(const std::string& text);

    void callbackUpdate();
    void callbackCancel(engine::Ref* sender);
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onMyEditBoxReturn(MyEditBox* box) override;
    void onEndScaling() override;

    const std::string& getText() const { return m_text; }
    MyEditBox* getEditBox() const { return m_box; }

private:
    using PopupBaseScene::init;
    MyStatusTextChangePopup() = default;
    const char* getDumpKind() const override { return "MyStatusTextChangePopup"; }

    MyStatusTextFlow m_flow { MyStatusTextFlow::Name };
    std::string m_text;
    MyEditBox* m_box { nullptr };
};

class MyStatusTextCheckPopup final : public PopupBaseScene {
public:
    // With the finished flag, the finished popup: the same text, one close.
    static MyScene* scene(MyStatusTextFlow flow, const std::string& text, bool finished);
    bool init(MyStatusTextFlow flow, const std::string& text, bool finished);
    void callbackYes();

    engine::Label* getTextLabel() const { return m_label; }

private:
    using PopupBaseScene::init;
    MyStatusTextCheckPopup() = default;
    const char* getDumpKind() const override { return "MyStatusTextCheckPopup"; }

    MyStatusTextFlow m_flow { MyStatusTextFlow::Name };
    std::string m_text;
    engine::Label* m_label { nullptr };
};

class MyStatusTextUpdateScene final : public StatusWaitScene,
                                      public MyStatusAvatarNameUpdate,
                                      public MyStatusCommentUpdate {
public:
    static MyScene* scene(MyStatusTextFlow flow, const std::string& text);

    // Sends the text (comment line breaks as "#n"); also the retry.
    void startConnect() override;
    void onErrorAvatarNameUpdate(const std::int16_t& code) override { onError(code); }
    void onFinishedAvatarNameUpdate() override { onFinished(); }
    void onErrorCommentUpdate(const std::int16_t& code) override { onError(code); }
    void onFinishedCommentUpdate() override { onFinished(); }

private:
    using StatusWaitScene::init;
    MyStatusTextUpdateScene() = default;
    bool init(MyStatusTextFlow flow, const std::string& text);
    const char* getDumpKind() const override { return "MyStatusTextUpdateScene"; }
    void onError(std::int16_t code);
    void onFinished();
    // Pops this screen and the count of screens under it once it is in
    // front again.
    void popWhenBack(int below);

    MyStatusTextFlow m_flow { MyStatusTextFlow::Name };
    std::string m_text;
};
