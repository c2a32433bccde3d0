#pragma once

// The waiting screen of an avatar picture post: from the moment it is on
// the stage until it leaves, it holds its own connection to the official
// room, sends the current avatar's look (with the comment, its line breaks
// as "#n") once joined, and shows the result. Only the echo of the own post
// counts as success: another player's message arriving in the room first
// is no answer to the post. A comment with a double quote is refused
// without contacting the server.
//
// Threads: main thread only.

#include "room/requests/ChatSocketListener.h"
#include "room/requests/ChatSocketMessageBase.h"
#include "ui/RenderSceneBase.h"

#include <cstdint>
#include <string>

class MyScene;

class ChatOfficialImgPostConnectScene final : public RenderSceneBase,
                                              public ChatSocketMessageBase,
                                              public ChatSocketListener {
public:
    static constexpr const char* kFailureKey = "failure";

    static MyScene* scene(std::uint8_t kind, const std::string& comment);
    static ChatOfficialImgPostConnectScene* create(std::uint8_t kind, const std::string& comment);

    // The comment as it goes out: each line break as "#n".
    static std::string wireComment(const std::string& comment);
    const std::string& getComment() const { return m_comment; }
    // Whether the result popup was pushed, and with which result.
    bool isAnswered() const { return m_answered; }

    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onFailureSendMessage() override;
    void onCharSocketJoinFinished() override;
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { }

    void onEnter() override;
    void onExit() override;
    ~ChatOfficialImgPostConnectScene() override;

private:
    ChatOfficialImgPostConnectScene() = default;
    using RenderSceneBase::init;
    bool init(std::uint8_t kind, const std::string& comment);
    const char* getDumpKind() const override { return "ChatOfficialImgPostConnectScene"; }
    void answer(bool success);

    std::uint8_t m_kind { 0 };
    std::string m_comment;
    bool m_answered { false };
};
