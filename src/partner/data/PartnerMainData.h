#pragma once

// So far the least of the partner feature's records, as the login's
// download sends them, each replaced whole: the pair record
// (PartnerMainData), the player's requests (BasePartnerNotEntryData) and
// the number of partner invitations (PartnerNotEntryInviteData). The
// partner feature's records replace them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

#include <cstdint>

class PartnerMainData final : public AnswerMapStore<PartnerMainData> {
public:
    void setAllData(const VariantMap& map) { store(map); }

private:
    friend class AnswerMapStore<PartnerMainData>;
    PartnerMainData() = default;
};

class BasePartnerNotEntryData final : public AnswerMapStore<BasePartnerNotEntryData> {
public:
    void setAllData(const VariantMap& map) { store(map); }

private:
    friend class AnswerMapStore<BasePartnerNotEntryData>;
    BasePartnerNotEntryData() = default;
};

class PartnerNotEntryInviteData final : public AnswerMapStore<PartnerNotEntryInviteData> {
public:
    void setInviteCnt(std::uint32_t count) { m_count = count; }
    std::uint32_t getInviteCnt() const { return m_count; }

private:
    friend class AnswerMapStore<PartnerNotEntryInviteData>;
    PartnerNotEntryInviteData() = default;
    std::uint32_t m_count { 0 };
};
