#pragma once

// "勧誘ギルド一覧": the guilds that invited the player, each row opening the
// guild's detail (GuildInviteAgreeDetailScene), whose button asks whether
// to accept ("承諾"), refuse ("拒否") or neither ("閉じる", nothing sent).
// Accepting ends in the guild entry, which opens the member home; refusing
// ends on the list while invitations are left, else on the non-member home.
// Giving up on a failed request returns to the lobby. Back buttons lead to
// the list and from it to the non-member home.
//
// Threads: main thread only.

#include "guild/screens/GuildDetailLayer.h"

#include "engine/Layer.h"

class GuildInfoTableLayer;
class MyScene;

class GuildInviteAgreeScene final : public engine::Layer {
public:
    static MyScene* scene();
    static GuildInviteAgreeScene* create();
    void callbackReturn();
    GuildInfoTableLayer* getList() const { return m_list; }

private:
    GuildInviteAgreeScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildInviteAgreeScene"; }
    GuildInfoTableLayer* m_list { nullptr };
};

class GuildInviteAgreeDetailScene final : public GuildDetailLayer {
public:
    // Null for a row past the end of the invitations.
    static MyScene* scene(std::size_t row);
    void callbackIsSubscription(engine::Ref* node) override;

private:
    GuildInviteAgreeDetailScene() = default;
    const char* getDumpKind() const override { return "GuildInviteAgreeDetailScene"; }
};
