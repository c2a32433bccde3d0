#pragma once

// The rows of each distinct select text, run on the avatar's database once
// until clear (or an empty result while the database is off), for the
// record stores that ask the same selects again and again.
//
// Threads: main thread only.

#include "data/Database.h"

#include <map>
#include <string>

class QueryCache final {
public:
    // "select * from <table>" with " where ", " order by " and " limit "
    // each added only when its text is not empty. The clauses are the
    // program's own texts, never outside input.
    static std::string selectText(
        const std::string& table, const std::string& where, const std::string& order, const std::string& limit);

    const Database::Rows& select(const std::string& sql);
    void clear() { m_rows.clear(); }
    // The selects that went to the database.
    int getRuns() const { return m_runs; }

private:
    std::map<std::string, Database::Rows> m_rows;
    int m_runs { 0 };
};
