#pragma once

// The guild's management menus, opened from the member home's guild menu in
// place of the running scene: the master's (the common menu, the ten
// entries of the master menu and disbanding) and a member's (the common menu
// and leaving). Entries that cannot apply are grey and inert; the counts,
// the member count and the guild battle's period are read once, when a menu
// is built (the screens they lead to come back by building a new menu).
// When disbanding or leaving is refused, GuildManagementCautionPopup says
// why instead of asking.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

#include "engine/Layer.h"

#include <cstdint>

class Footer;
class GuildBattleData;
class HeaderEx;
class MyScene;

class GuildManagementMasterScene final : public engine::Layer {
public:
    // The master menu's entries by position.
    enum Entry : int {
        NameChange = 0,
        CommentChange = 1,
        Recruitment = 2,
        ChatSetting = 3,
        StanceChange = 4,
        RequestAgree = 5,
        InviteList = 6,
        InviteSearch = 7,
        Expulsion = 8,
        MasterChange = 9,
    };
    static constexpr int kEntryTagBase = 100;
    static constexpr int kCommonTagBase = 200;
    static constexpr int kDisbandTag = 300;

    static MyScene* scene();
    static GuildManagementMasterScene* create();

    // The master menu's entry, the common menu's entry (0 notifications,
    // 1 members) and the disband button; none before init.
    engine::Node* getEntry(int position) const;
    engine::Node* getCommonEntry(int position) const;
    static bool isInert(const engine::Node* button);

    void callbackNameChange(engine::Ref* node);
    void callbackCommentChange(engine::Ref* node);
    void callbackRecruitment(engine::Ref* node);
    void callbackChatSetting(engine::Ref* node);
    void callbackStanceChange(engine::Ref* node);
    void callbackRequestAgree(engine::Ref* node);
    void callbackInviteList(engine::Ref* node);
    void callbackInviteSearch(engine::Ref* node);
    void callbackExpulsion(engine::Ref* node);
    void callbackMasterChange(engine::Ref* node);
    void callbackDisband(engine::Ref* node);

private:
    GuildManagementMasterScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildManagementMasterScene"; }

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    GuildBattleData* m_battle { nullptr };
};

class GuildManagementMemberScene final : public engine::Layer {
public:
    static constexpr int kLeaveTag = 300;

    static MyScene* scene();
    static GuildManagementMemberScene* create();

    engine::Node* getCommonEntry(int position) const;
    void callbackLeave(engine::Ref* node);

private:
    GuildManagementMemberScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildManagementMemberScene"; }

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    GuildBattleData* m_battle { nullptr };
};

class GuildManagementCautionPopup final : public NoticePopup {
public:
    enum Kind : std::uint8_t {
        Breakup = 0,
        Withdrawal = 1,
    };
    // Pushable; none when it cannot be built. Its close pops it.
    static MyScene* scene(std::uint8_t kind);
    void callbackYes(engine::Ref* button) override;

private:
    GuildManagementCautionPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t kind);
    const char* getDumpKind() const override { return "GuildManagementCautionPopup"; }
};
