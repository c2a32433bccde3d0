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

#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class ConnectBase;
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

// What the expulsion and master change lists share: the own guild's members
// other than the master; a row's tap (not while an avatar thumbnail opens
// the avatar's detail) pushes the screen's question for the row.
class GuildMemberPickScene : public engine::Layer {
public:
    void callbackRow(std::size_t row);
    GuildInfoTableLayer* getList() const { return m_list; }
    std::size_t getTouchedRow() const { return m_touched; }

protected:
    GuildMemberPickScene() = default;
    using Layer::init;
    bool initList(const char* title);
    virtual MyScene* makeQuestion(std::size_t row) = 0;
    virtual bool playsTouchSound() const = 0;

private:
    GuildInfoTableLayer* m_list { nullptr };
    std::size_t m_touched { 0 };
};

class GuildExpulsionScene final : public GuildMemberPickScene {
public:
    static MyScene* scene();

private:
    GuildExpulsionScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildExpulsionScene"; }
    MyScene* makeQuestion(std::size_t row) override;
    bool playsTouchSound() const override { return true; }
};

class GuildMasterChangeScene final : public GuildMemberPickScene {
public:
    static MyScene* scene();

private:
    GuildMasterChangeScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildMasterChangeScene"; }
    MyScene* makeQuestion(std::size_t row) override;
    bool playsTouchSound() const override { return false; }
};

// The two questions: the member's row and the question with the name in
// yellow; "はい" sends once (inert while its request runs), "いいえ" pops.
class GuildMemberPickCheckPopup : public PopupBaseScene {
public:
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    std::uint32_t getRow() const { return m_row; }

protected:
    GuildMemberPickCheckPopup() = default;
    using PopupBaseScene::init;
    bool initQuestion(std::uint32_t row, const char* question);
    // The request about the member, its own and avatar ids set.
    virtual ConnectBase* makeRequest(const BaseGuildMemberData::MemberData& member) = 0;
    virtual void onSent() = 0;

private:
    std::uint32_t m_row { 0 };
    engine::RefPtr<ConnectBase> m_request;
};

class GuildExpulsionCheckPopup final : public GuildMemberPickCheckPopup {
public:
    static MyScene* scene(engine::Node* layer, std::uint32_t row);

private:
    GuildExpulsionCheckPopup() = default;
    const char* getDumpKind() const override { return "GuildExpulsionCheckPopup"; }
    ConnectBase* makeRequest(const BaseGuildMemberData::MemberData& member) override;
    void onSent() override;
};

class GuildMasterChangeCheckPopup final : public GuildMemberPickCheckPopup {
public:
    static MyScene* scene(std::uint32_t row);

private:
    GuildMasterChangeCheckPopup() = default;
    const char* getDumpKind() const override { return "GuildMasterChangeCheckPopup"; }
    ConnectBase* makeRequest(const BaseGuildMemberData::MemberData& member) override;
    void onSent() override;
};
