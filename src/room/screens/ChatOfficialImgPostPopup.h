#pragma once

// Posting the own avatar's look to an official chat: the confirmation with
// the preview, the optional comment (none while free text is limited) and
// the posts left today (ChatOfficialImgPostPopup); the notice that today's
// posts are used up (ChatOfficialImgPostCntMaxPopup); and the result
// (ChatOfficialImgPostEndPopup), which counts a successful post and closes
// back to the chat in one step.
//
// Threads: main thread only.

#include "ui/MyEditBox.h"
#include "ui/PopupBaseScene.h"

#include <string>

class PopupBase;

class ChatOfficialImgPostPopup final : public PopupBaseScene, public MyEditBoxListener {
public:
    static constexpr engine::Size kFrameSize { 300, 500 };
    static constexpr engine::Size kLimitedFrameSize { 300, 450 };
    static constexpr int kEditTag = 7;
    static constexpr int kRemainTag = 8;

    static MyScene* scene();
    static ChatOfficialImgPostPopup* create();

    // The posts left today, as the label shows them.
    static std::uint8_t remainingPosts();

    void callbackYes();
    const std::string& getComment() const { return m_comment; }
    PopupBase* getFrame() const { return m_frame; }

    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onMyEditBoxReturn(MyEditBox* box) override;

private:
    ChatOfficialImgPostPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "ChatOfficialImgPostPopup"; }

    PopupBase* m_frame { nullptr };
    std::string m_comment;
};

class ChatOfficialImgPostCntMaxPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    static ChatOfficialImgPostCntMaxPopup* create();

private:
    ChatOfficialImgPostCntMaxPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "ChatOfficialImgPostCntMaxPopup"; }
};

class ChatOfficialImgPostEndPopup final : public PopupBaseScene {
public:
    static constexpr const char* kSuccessText = "アバター画像を投稿しました";
    static constexpr const char* kFailureText = "投稿に失敗しました";

    static MyScene* scene(const bool& success);
    static ChatOfficialImgPostEndPopup* create(bool success);

    // Pops the popup, the waiting screen and the post popup.
    void callbackClose();

private:
    ChatOfficialImgPostEndPopup() = default;
    using PopupBaseScene::init;
    bool init(bool success);
    const char* getDumpKind() const override { return "ChatOfficialImgPostEndPopup"; }
};
