#pragma once

// The member lists: GuildMemberScene shows every member of a guild (the own
// guild's from the management menus, pushed; a row's tap does nothing);
// GuildExpulsionScene and GuildMasterChangeScene, opened from the master
// menu in place of it, list the own guild's members other than the master,
// and a row's tap asks whether to expel that member or hand the master role
// over. After an expulsion the list is built again from the answer (or the
// master menu returns when nobody else is left); after a hand-over the
// guild entry starts again and opens the member's home.
//
// Threads: main thread only.

#include "guild/data/GuildMainData.h"

#include "guild/screens/GuildPickScreens.h"

#include "engine/Layer.h"

#include <cstdint>
#include <vector>

class GuildInfoTableLayer;
class MyScene;

class GuildMemberScene final : public engine::Layer {
public:
    static MyScene* scene(const std::vector<BaseGuildMemberData::MemberData>& members, std::uint32_t memberMax);
    GuildInfoTableLayer* getList() const { return m_list; }

private:
    GuildMemberScene() = default;
    using Layer::init;
    bool init(const std::vector<BaseGuildMemberData::MemberData>& members, std::uint32_t memberMax);
    const char* getDumpKind() const override { return "GuildMemberScene"; }
    GuildInfoTableLayer* m_list { nullptr };
};

class GuildExpulsionScene final : public GuildPickListScene {
public:
    static MyScene* scene();

private:
    GuildExpulsionScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildExpulsionScene"; }
    MyScene* makeQuestion(std::size_t row) override;
};

class GuildMasterChangeScene final : public GuildPickListScene {
public:
    static MyScene* scene();

private:
    GuildMasterChangeScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildMasterChangeScene"; }
    MyScene* makeQuestion(std::size_t row) override;
    bool playsTouchSound() const override { return false; }
};

// The questions about a member other than the master; "はい" sends.
class GuildExpulsionCheckPopup final : public GuildRowQuestionPopup {
public:
    static MyScene* scene(engine::Node* layer, std::uint32_t row);
    void callbackYes(engine::Ref* button) { callbackFirst(); (void)button; }
    void callbackNo(engine::Ref* button) { callbackClose(button); }

private:
    GuildExpulsionCheckPopup() = default;
    const char* getDumpKind() const override { return "GuildExpulsionCheckPopup"; }
    void callbackFirst() override;
};

class GuildMasterChangeCheckPopup final : public GuildRowQuestionPopup {
public:
    static MyScene* scene(std::uint32_t row);
    void callbackYes(engine::Ref* button) { callbackFirst(); (void)button; }
    void callbackNo(engine::Ref* button) { callbackClose(button); }

private:
    GuildMasterChangeCheckPopup() = default;
    const char* getDumpKind() const override { return "GuildMasterChangeCheckPopup"; }
    void callbackFirst() override;
};
