#pragma once

// "ランキング", the guild battle's rankings: the battle, guild and private
// rankings under three tabs, a page at a time as "guild/battle/ranking.php"
// sends it (the server picks the page from the flag; a move past the first
// or the last page sends nothing), each with its caution box and page bar,
// or the notice that the ranking is being tallied when the page has no row.
// The rows (GuildBattleRankingRow) show the place medal, the guild or the
// member with its thumbnail, kills and GP; the own guild or player in the
// own colours. A failed request leads to the lobby; the back key to the
// battle top.
//
// Threads: main thread only.

#include "guild/data/GuildBattleRankingManager.h"

#include "engine/Layer.h"

#include <cstdint>
#include <string>

class ListPageLayer;
class MyScene;
class SelectTabLayer;
namespace engine {
class Node;
namespace ui {
class ScrollView;
}
}

class GuildBattleRankingRow final {
public:
    static constexpr const char* kGuildOwnLayout = "Layouts/Guild/GuildBattleRankingPlayerNode.csb";
    static constexpr const char* kGuildOtherLayout = "Layouts/Guild/GuildBattleRankingOpponentNode.csb";
    static constexpr const char* kPrivateOwnLayout = "Layouts/Guild/GuildBattleRankingPrivatePlayerNode.csb";
    static constexpr const char* kPrivateOtherLayout = "Layouts/Guild/GuildBattleRankingPrivateOpponentNode.csb";

    // The size of a row of the kind (the body of its layout); zero for another kind.
    static engine::Size getViewSize(std::uint8_t kind);
    // The row of that kind at that index of the manager's list; null for
    // another kind or an index past the list. A thumbnail's touches count
    // only inside the area (world coordinates).
    static engine::Node* createView(std::uint8_t kind, std::size_t index, const engine::Rect& area);
    // "N日前", "N時間前" or "N分前" since a last login (a login ahead of the
    // clock reads as just now).
    static std::string lastLoginText(std::int32_t now, std::int32_t lastLogin);
    // The place a battle-ranking row shows: 0 (out of the ranking) for a
    // guild without GP in the result period.
    static std::uint32_t shownBattleRank(const GuildBattleRankingManager::Guild& row, bool resultPeriod);

private:
    GuildBattleRankingRow() = delete;
};

class GuildBattleRankingScene final : public engine::Layer {
public:
    static constexpr const char* kEmptyNotice = "現在ランキングデータを集計中です";

    static MyScene* scene();

    void downloadStart();
    void downloadEnd();
    void callbackBattle();
    void callbackGuild();
    void callbackPrivate();
    void callbackPageStart();
    void callbackPageEnd();
    void callbackPageNext();
    void callbackPagePrev();
    void callbackReturn();

    std::uint8_t getRankingType() const { return m_rankingType; }
    std::uint32_t getNowPage() const { return m_nowPage; }
    std::uint32_t getPageMax() const { return m_pageMax; }
    SelectTabLayer* getTabs() const { return m_tabs; }
    ListPageLayer* getPageBar() const { return m_pageBar; }
    engine::ui::ScrollView* getList() const { return m_list; }

private:
    GuildBattleRankingScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildBattleRankingScene"; }
    void selectTab(std::uint8_t kind);
    void movePage(std::uint8_t flag);
    void createSelectTab();
    void createScrollView();

    std::uint8_t m_rankingType { 0 };
    std::uint32_t m_nowPage { 0 };
    std::uint8_t m_pageFlg { 0 };
    std::uint32_t m_pageMax { 0 };
    float m_headerHeight { 0 };
    float m_footerHeight { 0 };
    bool m_left { false };
    SelectTabLayer* m_tabs { nullptr };
    ListPageLayer* m_pageBar { nullptr };
    engine::ui::ScrollView* m_list { nullptr };
    engine::Node* m_bar { nullptr };
};
