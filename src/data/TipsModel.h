#pragma once

// The tips the player has looked at, in the avatar database's table
// "tips_view" (info_id, info_kind, view_flg: 0 never counted, 1 seen once
// since the last reset, 2 seen more often). The table comes with the
// server's table definitions; until it exists nothing is stored, and the
// views recorded meanwhile are written when "createTable" reports it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <utility>
#include <vector>

class MyListener;

class TipsModel final : public engine::Node {
public:
    static constexpr const char* kTableName = "tips_view";
    // The tips of the early tutorial's character introductions.
    static constexpr int kKindIntroduction = 3;

    ENGINE_CREATE_FUNC(TipsModel)
    ~TipsModel() override;

    bool init() override;

    // Counts one view of the tip.
    void addTipsViewData(int kind, int infoId);
    // Forgets the tips of the kind seen once and lowers the others by one.
    void resetTipsViewData(int kind);
    // Info id ("%d") -> view_flg of the kind's tips.
    VariantMap getTipsViewData(int kind);
    // The same over every kind but the introductions.
    VariantMap getTipsViewDataDefault();

private:
    TipsModel() = default;
    const char* getDumpKind() const override { return "TipsModel"; }
    static bool tableExists();
    static VariantMap select(const std::string& where);

    std::vector<std::pair<int, int>> m_recorded;
    MyListener* m_listener { nullptr };
};
