#pragma once

// "ギルド交換所", the guild exchange: the open entries of one kind (limited
// time, equipment, items) under three tabs, each row the reward, what is
// left to exchange, the period left and the price in guild coins. The
// limited tab is never shown while none of its entries is open (the
// equipment kind stands in); a tab without open entries is shaded. A row
// tap (not a drag) pushes GuildTradeCheckPopup: why the entry cannot be
// exchanged, the coins' error body, or the question whose yes sends the
// trade; GuildTradePopupEnd names the reward and rebuilds the screen;
// GuildTradePeriodPopup tells a period the server found ended and rebuilds
// the screen on the limited kind with a fresh download.
//
// Threads: main thread only.

#include "guild/data/GuildTradeData.h"

#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>

class HeaderEx;
class MyScene;
class SelectTabLayer;

class GuildTradeScene final : public engine::Layer,
                              public engine::ui::TableViewDataSource,
                              public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kRowLayout = "Layouts/General/ViewItem.csb";
    static constexpr const char* kCoinIcon = "Parts/General/IconGuildCoinSmall.png";

    static MyScene* scene(std::uint8_t kind, bool download);

    void downloadEnd();
    void reloadTableView(std::uint8_t kind);
    void callbackLimit();
    void callbackEquip();
    void callbackItem();
    void callbackReturn();
    // The tap on shown row i.
    void nextScene(std::size_t index);

    std::uint8_t getKind() const { return m_kind; }
    const GuildTradeMasterData::Records& getShown() const { return m_shown; }
    // The tab's state as the bar was last given it.
    std::int32_t getTabState(std::uint8_t kind) const;
    engine::ui::TableView* getTable() const { return m_table; }

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

private:
    GuildTradeScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t kind, bool download);
    const char* getDumpKind() const override { return "GuildTradeScene"; }
    void createSelectTab();

    std::uint8_t m_kind { 0 };
    engine::RefPtr<GuildTradeMasterData> m_master;
    GuildTradeMasterData::Records m_shown;
    engine::ui::TableView* m_table { nullptr };
    engine::Size m_cellSize;
    HeaderEx* m_header { nullptr };
    SelectTabLayer* m_tabs { nullptr };
    std::map<std::uint8_t, std::int32_t> m_tabStates;
    float m_footerHeight { 0 };
};

class GuildTradeCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const GuildTradeMasterDataBase& record, std::uint8_t kind);
    void callbackYes();
    void callbackClose();

private:
    GuildTradeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const GuildTradeMasterDataBase& record, std::uint8_t kind);
    const char* getDumpKind() const override { return "GuildTradeCheckPopup"; }
    GuildTradeMasterDataBase m_record;
    std::uint8_t m_kind { 0 };
    bool m_sent { false };
};

class GuildTradePopupEnd final : public PopupBaseScene {
public:
    static MyScene* scene(const GuildTradeMasterDataBase& record, std::uint8_t kind);
    void callBackClose();

private:
    GuildTradePopupEnd() = default;
    using PopupBaseScene::init;
    bool init(const GuildTradeMasterDataBase& record, std::uint8_t kind);
    const char* getDumpKind() const override { return "GuildTradePopupEnd"; }
    std::uint8_t m_kind { 0 };
};

class GuildTradePeriodPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    void callbackClose();

private:
    GuildTradePeriodPopup() = default;
    using PopupBaseScene::init;
    bool init();
    const char* getDumpKind() const override { return "GuildTradePeriodPopup"; }
};
