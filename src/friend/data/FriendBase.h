#pragma once

// Another player as the friend feature sees him: his status ("status_data"
// of the entry) plus what the friendship adds. FriendBase carries the date
// the friendship (or request) was made; UserFriendBase a friend with his
// greeted flag; UserFriendApplyBase a request waiting for the player's
// consent; FriendApplyBase a player a request may go to, with its state.
// FriendBase also keeps the chosen order of friend lists ("SMTFDat.plist")
// and the comparisons the lists sort by.
//
// Threads: main thread only.

#include "avatar/data/UserAvatar.h"

#include <cstdint>
#include <string>
#include <vector>

class FriendBase : public UserAvatarStatusOther {
public:
    static constexpr const char* kSortFile = "SMTFDat.plist";
    enum SortItem : std::uint8_t { kSortLastLogin = 0, kSortTotalPower = 1, kSortRank = 2 };

    static FriendBase* create(const VariantMap& entry);

    // The entry's "status_data" feeds the status; fails when that does.
    bool init(const VariantMap& entry) override;

    virtual std::int32_t getMakeDate() const { return m_makeDate; }

    // The friend info panel ("Layouts/Friend/FriendAvatarInfo.csb") with the
    // caller's row menu in it; nothing when the layout lacks its parts.
    engine::Node* createFriendAvatarInfoView(engine::Node* menu) const;
    // The panel layout's size, for sizing table rows.
    static engine::Size getFriendAvatarInfoView();

    // { item, direction }: 0/0 (last login, ascending) when none is stored.
    static std::vector<std::uint8_t> readSortData();
    static void writeSortData(std::uint8_t item, std::uint8_t order);
    // The stored item's name; empty for an item outside the three.
    static std::string getNowSortTypeName();

    // True when a comes before b in the stored order: the chosen key, then
    // the later make date; make date alone for an unknown item.
    static bool comesBefore(const FriendBase* a, const FriendBase* b, std::uint8_t item, std::uint8_t order);

protected:
    using UserAvatarStatusOther::init;
    FriendBase() = default;
    const char* getDumpKind() const override { return "FriendBase"; }

private:
    std::int32_t m_makeDate = 0;
};

class UserFriendBase final : public FriendBase {
public:
    static UserFriendBase* create(const VariantMap& entry);
    bool init(const VariantMap& entry) override;
    std::uint8_t getGreetFlg() const { return m_greetFlg; }

private:
    using FriendBase::init;
    UserFriendBase() = default;
    const char* getDumpKind() const override { return "UserFriendBase"; }

    std::uint8_t m_greetFlg = 0;
};

class UserFriendApplyBase final : public FriendBase {
public:
    static UserFriendApplyBase* create(const VariantMap& entry);
    bool init(const VariantMap& entry) override { return FriendBase::init(entry); }

private:
    using FriendBase::init;
    UserFriendApplyBase() = default;
    const char* getDumpKind() const override { return "UserFriendApplyBase"; }
};

class FriendApplyBase final : public UserAvatarStatusOther {
public:
    static FriendApplyBase* create(const VariantMap& entry);
    bool init(const VariantMap& entry) override;
    std::uint8_t getState() const { return m_state; }

private:
    using UserAvatarStatusOther::init;
    FriendApplyBase() = default;
    const char* getDumpKind() const override { return "FriendApplyBase"; }

    std::uint8_t m_state = 0;
};

bool FriendDataSortMakeDateDesc(const FriendBase* a, const FriendBase* b);
bool FriendDataSortLastLoginDateDesc(const FriendBase* a, const FriendBase* b);
bool FriendDataSortLastLoginDateAsc(const FriendBase* a, const FriendBase* b);
bool FriendDataSortRankDesc(const FriendBase* a, const FriendBase* b);
bool FriendDataSortRankAsc(const FriendBase* a, const FriendBase* b);
bool FriendDataSortTotalPowerDesc(const FriendBase* a, const FriendBase* b);
bool FriendDataSortTotalPowerAsc(const FriendBase* a, const FriendBase* b);
