#pragma once

// The notice that another guild's chat is not published to outsiders,
// pushed by the chat button of a guild's detail in place of its chat.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

class MyScene;

class GuildChatPopup final : public NoticePopup {
public:
    static constexpr const char* kMessage = "ギルドチャットが\n非公開設定になっています";

    // Pushable; null when the notice cannot be made.
    static MyScene* scene();

    // Pops the notice.
    void callbackClose(engine::Ref* button);
    void callbackYes(engine::Ref* button) override { callbackClose(button); }

private:
    GuildChatPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildChatPopup"; }
    bool m_closed { false };
};
