#pragma once

// The invitation methods of a cooperative room's host: posting into chats
// (the target selection), or a prepared text sent through LINE, Twitter or
// the clipboard. The text carries the room's key, the quest's name and
// level and a link into the same room. The popup stays open after every
// method; its "閉じる" removes it without running the completion callback,
// which goes on to the chat way only.
//
// The link's Base64 values are percent-escaped: a "+" left bare in a query
// reads as a space on the page, which would corrupt the room name or key.
//
// Threads: main thread only.

#include "quest/screens/QuestInviteRoom.h"
#include "quest/screens/QuestLayerPopup.h"

#include <cstdint>
#include <functional>
#include <string>

class QuestInvitePopup final : public QuestLayerPopup {
public:
    // The tags of the three sharing buttons, naming their method.
    enum Method : int { kLine = 1, kTwitter = 2, kCopy = 3 };
    static constexpr engine::Size kFrameSize { 300, 340 };

    // Guild, guild battle, partner and partner battle quests invite through
    // their own chat only (the target selection is opened directly).
    static bool isChatOnlyOne(std::uint8_t questKind);
    static QuestInvitePopup* addNowScene(engine::Node* layer, std::uint8_t questKind, const std::string& questName,
        std::uint16_t questLevel, const std::string& roomName, const std::string& roomKey,
        std::function<void()> completion);

    // The text every method shares, built afresh.
    std::string getMsg(int method) const;
    // The link into the room: the API host's invitation page with the quest
    // kind, room name and room key as percent-escaped Base64.
    std::string getInviteUrl() const;

    void callbackInvite(engine::Ref* button);
    void callbackInviteSelect(engine::Ref* button);

private:
    QuestInvitePopup() = default;
    using PopupBaseScene::init;
    bool init(const QuestInviteRoom& room, std::function<void()> completion);
    const char* getDumpKind() const override { return "QuestInvitePopup"; }

    QuestInviteRoom m_room;
    std::function<void()> m_completion;
};

// The chosen app is not installed.
class QuestInviteNotInstallPopup final : public QuestLayerPopup {
public:
    static QuestInviteNotInstallPopup* addNowScene(engine::Node* layer);

private:
    QuestInviteNotInstallPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "QuestInviteNotInstallPopup"; }
};

// The text was copied (the whole text, though the notice speaks of the URL).
class QuestInviteUrlCopyPopup final : public QuestLayerPopup {
public:
    static QuestInviteUrlCopyPopup* addNowScene(engine::Node* layer);

private:
    QuestInviteUrlCopyPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "QuestInviteUrlCopyPopup"; }
};
