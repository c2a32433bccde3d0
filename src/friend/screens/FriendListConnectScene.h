#pragma once

// The waiting screen of the friend list's requests (accept, refuse,
// release), over a still picture of the running screen: it sends its
// request once it is on stage and swallows every touch meanwhile. Success
// pushes the outcome popup; a friend limit met when accepting pushes its
// notice; any other refusal, or a request that could not be sent, offers a
// retry of the same request, and giving up returns to the lobby.
//
// Threads: main thread only.

#include "friend/requests/FriendListConnect.h"
#include "ui/RenderSceneBase.h"

#include <cstdint>

class MyScene;

class FriendListConnectScene final : public RenderSceneBase, public FriendListConnect {
public:
    enum class Action : std::uint8_t { Consent, Reject, Release };

    // The all flag 1 acts on every pending request (ids 0); a release takes no all flag.
    static MyScene* scene(Action action, std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId);

    void onEnterTransitionDidFinish() override;
    // Sends the request again with the same arguments.
    void connect();
    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

    Action getAction() const { return m_action; }

private:
    FriendListConnectScene() = default;
    using RenderSceneBase::init;
    bool init(Action action, std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId);
    const char* getDumpKind() const override { return "FriendListConnectScene"; }

    Action m_action { Action::Consent };
    std::uint8_t m_allFlg { 0 };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    bool m_sent { false };
};
