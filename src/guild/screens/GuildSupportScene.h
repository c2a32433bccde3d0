#pragma once

// "支援", the guild support: the supports of one type (normal, paid in
// guild coins; special, paid in stones) under two tabs, each row the icon,
// name, detail and price. An active support's row carries the invocation
// icon and takes no tap; another row opens GuildSupportCheckPopup (a
// special support the player cannot afford opens the stone purchase list
// instead). The purchase runs on GuildSupportConnectScene; its success
// rebuilds the screen on the same tab, the answer having refreshed the
// active list. The header's counter follows the tab; its back leads to the
// member home. On the member home tour's way the guide talks here first and
// then points at the back (GuildSupportTour), which acts only from then on.
//
// Threads: main thread only.

#include "guild/data/GuildSupportData.h"
#include "guild/requests/GuildSupportConnects.h"

#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <string>

class GuildSupportTour;
class HeaderEx;
class MyScene;
class SelectTabLayer;

class GuildSupportScene final : public engine::Layer,
                                public engine::ui::TableViewDataSource,
                                public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kRowLayout = "Layouts/General/ViewItem.csb";
    static constexpr const char* kActiveIcon = "Parts/Guild/InvocationIcon.png";
    static constexpr const char* kCoinIcon = "Parts/General/IconGuildCoinSmall.png";
    static constexpr const char* kStoneIcon = "Parts/General/StoneIconSmall.png";

    static MyScene* scene(std::uint8_t type, bool download);

    void downloadEnd();
    void reloadTableView(std::uint8_t type);
    void callbackNormalSupport();
    void callbackSpecialSupport();
    void callbackReturn();
    void onEnterTransitionDidFinish() override;
    // The tap on row i of the current tab.
    void rowTap(std::size_t index);

    std::uint8_t getType() const { return m_type; }
    bool isTouchable(std::size_t index) const;
    engine::ui::TableView* getTable() const { return m_table; }
    HeaderEx* getHeader() const { return m_header; }
    SelectTabLayer* getTabs() const { return m_tabs; }
    // The member home tour's step here; null when the tour is done.
    GuildSupportTour* getTour() const { return m_tour; }

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

private:
    GuildSupportScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t type, bool download);
    const char* getDumpKind() const override { return "GuildSupportScene"; }
    void createHeader();
    void createSelectTab();
    void fillCell(engine::ui::TableViewCell* cell, std::size_t index);

    std::uint8_t m_type { 0 };
    engine::RefPtr<GuildSupportMasterData> m_master;
    engine::ui::TableView* m_table { nullptr };
    engine::Size m_cellSize;
    std::size_t m_rowCount { 0 };
    std::map<std::size_t, bool> m_touchable;
    HeaderEx* m_header { nullptr };
    SelectTabLayer* m_tabs { nullptr };
    float m_stripHeight { 0 };
    float m_footerHeight { 0 };
    GuildSupportTour* m_tour { nullptr };
    bool m_entered { false };
};

class GuildSupportCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const GuildSupportMasterDataBase& record);
    void callbackYes();
    void callbackNo();

    // The player's stones, of the current avatar's stored data.
    static std::uint64_t ownStones();

private:
    GuildSupportCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const GuildSupportMasterDataBase& record);
    const char* getDumpKind() const override { return "GuildSupportCheckPopup"; }
    std::uint32_t m_supportId { 0 };
    std::uint8_t m_supportType { 0 };
    std::string m_supportName;
};

class GuildSupportConnectScene final : public RenderSceneBase, public GuildSupportConnect {
public:
    static MyScene* scene(std::uint8_t type, std::uint32_t supportId, const std::string& name);

    void onEnterTransitionDidFinish() override;
    // Sends the same purchase again.
    void connectSupport();
    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

private:
    GuildSupportConnectScene() = default;
    using RenderSceneBase::init;
    bool init(std::uint8_t type, std::uint32_t supportId, const std::string& name);
    const char* getDumpKind() const override { return "GuildSupportConnectScene"; }
    void errorPopup(const std::string& message);

    std::uint8_t m_type { 0 };
    std::uint32_t m_id { 0 };
    std::string m_name;
    bool m_sent { false };
};
