#pragma once

// One table of presents (the own or the partner box, or one of their
// receipt logs) as read from the avatar's database. A read runs each
// distinct select once until cacheClear; its records are children of the
// table, which lets them go at its next read or clear: a screen that keeps
// one past that holds a reference to it (or copies it, PresentRecord).
//
// Threads: main thread only.

#include "core/Variant.h"
#include "data/QueryCache.h"
#include "reward/data/RewardModel.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class PresentDataBase final : public engine::Node {
public:
    static PresentDataBase* create(const VariantMap& row);
    // Always true: a missing column reads 0 or empty, a reward that is no
    // JSON object reads as no reward.
    bool init(const VariantMap& row);

    std::uint32_t getUId() const { return m_uId; }
    std::uint32_t getPriId() const { return m_priId; }
    std::uint32_t getLv() const { return m_lv; }
    const std::string& getTitle() const { return m_title; }
    const std::string& getMsg() const { return m_msg; }
    std::int32_t getMakeDate() const { return m_makeDate; }
    RewardModel getRewardModel() const { return m_reward; }

protected:
    const char* getDumpKind() const override { return "PresentDataBase"; }

private:
    PresentDataBase() = default;
    using engine::Node::init;

    std::uint32_t m_uId { 0 };
    std::uint32_t m_priId { 0 };
    std::uint32_t m_lv { 0 };
    std::string m_title;
    std::string m_msg;
    std::int32_t m_makeDate { 0 };
    RewardModel m_reward;
};

// What a screen keeps of a chosen present beyond the next read.
struct PresentRecord {
    std::uint32_t u_id = 0;
    RewardModel reward;
};

class PresentData final : public engine::Node {
public:
    static PresentData* create(const std::string& tableName);
    bool init(const std::string& tableName);

    const std::string& getTableName() const { return m_tableName; }
    // Every present, newest (highest u_id) first.
    const std::vector<PresentDataBase*>& getUiDDescPresentData();
    // "select * from <table>" with each clause only when its text is not
    // empty. The clauses are the program's own texts, never outside input.
    const std::vector<PresentDataBase*>& getPresentData(
        const std::string& where, const std::string& order, const std::string& limit);
    std::uint32_t getPresentCnt();
    void cacheClear();
    // Drops the records of the last read.
    void dropRecords();

    // The selects that went to the database (a test's view of the cache).
    int getQueryRuns() const { return m_queryCache.getRuns(); }

    // Replaces the table's rows by the presents of an answer map (its keys
    // are not read; a present without a u_id is left out), in one
    // transaction: a failed write leaves the table as it was. The query
    // caches are the caller's to clear.
    static bool writeTable(const std::string& tableName, const VariantMap& presents);

protected:
    const char* getDumpKind() const override { return "PresentData"; }

private:
    PresentData() = default;
    using engine::Node::init;

    std::string m_tableName;
    QueryCache m_queryCache;
    std::vector<PresentDataBase*> m_records;
};
