#pragma once

// The questions and notices of the unpartnered lists. A question holds the
// other player's ids; its answer sends the request from the popup (removed
// when done), whose success pushes the notice; a failure given up leads to
// the lobby, a partner code to the partner notice over the question.
// - PartnerInviteAgreeCheckPopup (300 by 240): consent ("承諾"), refuse
//   ("拒否") or close ("閉じる") a received request;
// - PartnerRequestDeleteCheckPopup: withdraw a sent request ("はい"/"いいえ");
// - PartnerRequestSearchListCheckPopup: send a request to a searched player.
// The notices (PartnerRequestEndPopup) put their next screen in the root's
// place: after a consent the partner entry (a fresh download), after a
// refusal this list while received requests are left, else the hub; after
// a withdrawal or a request the hub.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;
class PartnerNotEntryOpponentConnect;

class PartnerCheckPopup : public PopupBaseScene {
public:
    std::uint32_t getOpponentOwnId() const { return m_ownId; }
    std::uint32_t getOpponentAvatarId() const { return m_avatarId; }
    // Pops the question; it sends nothing.
    void callbackNo(engine::Ref* button);

protected:
    struct Button {
        std::string text;
        void (PartnerCheckPopup::*action)(engine::Ref*);
    };
    PartnerCheckPopup() = default;
    using PopupBaseScene::init;
    bool initCheck(std::uint32_t ownId, std::uint32_t avatarId, const std::string& message, float height,
        const Button& first, const Button& second, const Button& third);
    // Sends the request about the held player, one at a time; its success
    // pushes the notice.
    void send(PartnerNotEntryOpponentConnect* request, std::function<MyScene*()> notice,
        std::function<void()> afterNotice = {});

private:
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
};

class PartnerInviteAgreeCheckPopup final : public PartnerCheckPopup {
public:
    static MyScene* scene(std::uint32_t ownId, std::uint32_t avatarId);
    void callbackInviteConsent(engine::Ref* button);
    void callbackInviteDelete(engine::Ref* button);
    void callbackClose(engine::Ref* button) { callbackNo(button); }

private:
    PartnerInviteAgreeCheckPopup() = default;
    const char* getDumpKind() const override { return "PartnerInviteAgreeCheckPopup"; }
};

class PartnerRequestDeleteCheckPopup final : public PartnerCheckPopup {
public:
    static MyScene* scene(std::uint32_t ownId, std::uint32_t avatarId);
    void callbackYes(engine::Ref* button);

private:
    PartnerRequestDeleteCheckPopup() = default;
    const char* getDumpKind() const override { return "PartnerRequestDeleteCheckPopup"; }
};

class PartnerRequestSearchListCheckPopup final : public PartnerCheckPopup {
public:
    static MyScene* scene(std::uint32_t ownId, std::uint32_t avatarId);
    void callbackYes(engine::Ref* button);

private:
    PartnerRequestSearchListCheckPopup() = default;
    const char* getDumpKind() const override { return "PartnerRequestSearchListCheckPopup"; }
};

// The partner request from a room, pushed over the room for an avatar
// there: the player is looked up by his avatar id (the player search with
// an empty name and hours 0); the popup then shows his row, whose button
// asks PartnerRequestSearchListRoomCheckPopup. A lookup that finds nobody
// shows the popup without a row; one the server refuses with a partner
// notice closes the popup once the notice is closed.
class PartnerRequestSearchListRoomScene final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint32_t avatarId);
    void downloadEnd();
    void callbackClose(engine::Ref* button);
    void onEnter() override;
    std::uint32_t getAvatarId() const { return m_avatarId; }
    // The shown row, none before the answer or without a record.
    engine::Node* getRow() const { return m_row; }

private:
    PartnerRequestSearchListRoomScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t avatarId);
    const char* getDumpKind() const override { return "PartnerRequestSearchListRoomScene"; }
    std::uint32_t m_avatarId { 0 };
    engine::Node* m_row { nullptr };
};

// Its question warns, while a sent request is pending, that sending this
// one withdraws it (210 high); after the request its notice, and once that
// is closed the question and the room popup, close, back to the room.
class PartnerRequestSearchListRoomCheckPopup final : public PartnerCheckPopup {
public:
    static MyScene* scene(std::uint32_t ownId, std::uint32_t avatarId);
    void callbackYes(engine::Ref* button);

private:
    PartnerRequestSearchListRoomCheckPopup() = default;
    const char* getDumpKind() const override { return "PartnerRequestSearchListRoomCheckPopup"; }
};

class PartnerRequestEndPopup final : public NoticePopup {
public:
    static MyScene* roomRequestEnd(); // "パートナー申請を行いました", closing itself alone
    static MyScene* consentEnd(); // "申請を承諾しました"
    static MyScene* inviteDeleteEnd(); // "申請を拒否しました"
    static MyScene* requestDeleteEnd(); // "パートナー申請を取り下げました"
    static MyScene* requestEnd(); // "パートナー申請を行いました"

    // Puts the next screen in the root's place, once (the room's notice pops
    // itself alone).
    void callbackYes(engine::Ref* button) override;

private:
    PartnerRequestEndPopup() = default;
    static MyScene* make(const std::string& message, std::function<MyScene*()> next, const char* name);
    const char* getDumpKind() const override { return "PartnerRequestEndPopup"; }
    std::function<MyScene*()> m_next;
    bool m_closed { false };
};
