#pragma once

// "報酬一覧", the guild battle's rewards: five kinds under tabs (private GP,
// battle, guild and private rankings, medals), 50 rows to a page with the
// reward, its condition and a button by the player's state (receivable,
// not achieved, received), receivable rows first. A row's button receives
// that reward; "まとめて受け取る" every receivable reward of the page shown,
// and takes no tap while the page has none. Tabs and pages send nothing;
// the download runs when the list opens from the battle top.
//
// A receipt runs on GuildBattleRewardConnectScene over a still picture;
// GuildBattleRewardEndPopup names what arrived (one reward by name,
// several by count, none by a plain notice) and its close reopens the list
// on the same kind from the stored states.
//
// Threads: main thread only.

#include "guild/requests/GuildBattleConnects.h"

#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class GuildBattleData;
class ListPageLayer;
class MyScene;
class MyTableViewLayer;
class SelectTabLayer;
class UserGuildBattleRewardData;
namespace engine {
class MenuItem;
}

class GuildBattleRewardScene final : public engine::Layer {
public:
    static constexpr std::uint32_t kRowsPerPage = 50;

    static MyScene* scene(std::uint8_t kind, bool download);

    void downloadEnd();
    void reloadView(std::uint8_t kind);
    void callbackTab(std::uint8_t kind);
    void callbackPageStart();
    void callbackPageEnd();
    void callbackPageNext();
    void callbackPagePrev();
    // The reward of that absolute row.
    void callbackGet(std::size_t row);
    void callbackAllGet();
    void callbackReturn();

    std::uint8_t getKind() const { return m_kind; }
    std::uint32_t getNowPage() const { return m_nowPage; }
    std::uint32_t getPageMax() const { return m_pageMax; }
    std::uint32_t getPageOffset() const { return m_pageOffset; }
    std::uint32_t getPageRowCount() const { return m_pageRowCount; }
    // The ids the page's receive-all would send, in table order.
    std::vector<std::uint32_t> receivableIdsOfPage() const;
    engine::MenuItem* getAllGetItem() const { return m_allGet; }
    MyTableViewLayer* getTable() const { return m_table; }
    ListPageLayer* getPageBar() const { return m_pageBar; }
    SelectTabLayer* getTabs() const { return m_tabs; }

private:
    GuildBattleRewardScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t kind, bool download);
    const char* getDumpKind() const override { return "GuildBattleRewardScene"; }
    void createSelectTab();
    void createScrollView();
    void nextScene(std::uint32_t selected, const std::vector<std::uint32_t>& ids);

    std::uint8_t m_kind { 0 };
    std::uint32_t m_nowPage { 0 };
    std::uint32_t m_pageMax { 0 };
    std::uint32_t m_pageOffset { 0 };
    std::uint32_t m_pageRowCount { 0 };
    float m_headerHeight { 0 };
    float m_footerHeight { 0 };
    SelectTabLayer* m_tabs { nullptr };
    engine::MenuItem* m_allGet { nullptr };
    engine::Node* m_allGetShade { nullptr };
    MyTableViewLayer* m_table { nullptr };
    ListPageLayer* m_pageBar { nullptr };
    engine::RefPtr<GuildBattleData> m_data;
    engine::RefPtr<UserGuildBattleRewardData> m_states;
};

class GuildBattleRewardConnectScene final : public RenderSceneBase, public GuildBattleConnect {
public:
    static MyScene* scene(std::uint32_t selected, const std::vector<std::uint32_t>& ids, std::uint8_t kind);

    void onEnterTransitionDidFinish() override;
    // Sends the same receipt again.
    void connectReward();
    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

private:
    GuildBattleRewardConnectScene() = default;
    using RenderSceneBase::init;
    bool init(std::uint32_t selected, const std::vector<std::uint32_t>& ids, std::uint8_t kind);
    const char* getDumpKind() const override { return "GuildBattleRewardConnectScene"; }

    std::uint32_t m_selected { 0 };
    std::vector<std::uint32_t> m_ids;
    std::uint8_t m_kind { 0 };
    bool m_sent { false };
};

class GuildBattleRewardEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint8_t kind, std::uint32_t selected);
    void callbackClose();

private:
    GuildBattleRewardEndPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t kind);
    const char* getDumpKind() const override { return "GuildBattleRewardEndPopup"; }
    std::uint8_t m_kind { 0 };
};
