#pragma once

// The master's lists of players, each in place of the master menu: the
// invitations the guild has sent (a row's question withdraws one) and the
// join requests it received (a row's question accepts or refuses one).
// After an answer the list is built again from the answer in place of the
// old one (the question dropped), or the master menu returns when the list
// is empty.
//
// Threads: main thread only.

#include "guild/data/GuildRequestData.h"
#include "guild/screens/GuildPickScreens.h"

#include <cstdint>

class MyScene;

class GuildInviteListScene final : public GuildPickListScene {
public:
    static MyScene* scene();

private:
    GuildInviteListScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildInviteListScene"; }
    MyScene* makeQuestion(std::size_t row) override;
};

class GuildInviteListCheckPopup final : public GuildRowQuestionPopup {
public:
    static MyScene* scene(std::uint32_t row);
    void callbackYes(engine::Ref* button) { (void)button; callbackFirst(); }
    void callbackNo(engine::Ref* button) { callbackClose(button); }

private:
    GuildInviteListCheckPopup() = default;
    const char* getDumpKind() const override { return "GuildInviteListCheckPopup"; }
    void callbackFirst() override;
};

class GuildRequestAgreeScene final : public GuildPickListScene {
public:
    static MyScene* scene();

private:
    GuildRequestAgreeScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildRequestAgreeScene"; }
    MyScene* makeQuestion(std::size_t row) override;
};

class GuildRequestAgreeCheckPopup final : public GuildRowQuestionPopup {
public:
    static MyScene* scene(std::uint32_t row);
    // "承諾" also reports "entered_guild"; "拒否" does not.
    void callbackConsent(engine::Ref* button) { (void)button; callbackFirst(); }
    void callbackDelete(engine::Ref* button) { (void)button; callbackSecond(); }

private:
    GuildRequestAgreeCheckPopup() = default;
    const char* getDumpKind() const override { return "GuildRequestAgreeCheckPopup"; }
    void callbackFirst() override;
    void callbackSecond() override;
};
