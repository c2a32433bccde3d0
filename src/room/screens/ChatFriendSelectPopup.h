#pragma once

// Chooses the friend the friend chat talks to: the friends in the order of
// the friend list, each with its unread count. A tap on a friend (not one
// that opened the avatar's detail through its thumbnail) hands the friend's
// avatar id to the friend feature's choice and closes the popup.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <vector>

class ChatFriendSelectPopup final : public PopupBaseScene {
public:
    static constexpr engine::Size kFrameSize { 300, 555 };
    static constexpr int kBadgeTag = 52;

    // The friend feature stores the friend to talk to.
    using Choice = std::function<void(std::uint32_t friendAvatarId)>;
    static void setChoice(Choice choice);

    static ChatFriendSelectPopup* create();
    static MyScene* scene();

    using PopupBaseScene::init;
    bool init() override;

    const std::vector<std::uint32_t>& getFriends() const { return m_friends; }
    engine::Node* makeFriendCell(std::size_t index);
    void selectFriend(std::size_t index);

private:
    ChatFriendSelectPopup() = default;
    const char* getDumpKind() const override { return "ChatFriendSelectPopup"; }

    std::vector<std::uint32_t> m_friends;
};
