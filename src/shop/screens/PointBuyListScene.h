#pragma once

// The stone purchase list: a popup that downloads the packs and shows one
// row per pack (the first-limited pack first, then the others by their key),
// with its stones, bonus, price, campaign banner and first-limited mark. A
// tapped row passes the purchase-limit check and the confirmation, then the
// purchase run; when the list shows again it refreshes (or, opened from the
// shortfall popup, closes). A failed request leaves for the lobby.
//
// Threads: main thread only.

#include "shop/data/SettlementData.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <vector>

namespace engine {
class Label;
}
class MyTableViewLayer;
class SettlementConnect;

class PointBuyListScene final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = " ルモストーン購入 ";
    static constexpr const char* kPlateImage = "Parts/General/ButtonPriceMountStone.png";
    static constexpr const char* kUpdateKey = "update";
    static constexpr float kRowMargin = 10;
    static constexpr float kBannerHeight = 16;
    static constexpr int kTableTag = 10;

    // Over a still image of the running screen; the list comes back through
    // out (callers set closeAfterBuyFlg through it). The caller pushes it.
    static MyScene* scene(PointBuyListScene** out = nullptr);

    // The packs in row order: the first-limited pack, then every other by key.
    static std::vector<SettlementData> makeRowList(const SettlementMap& packs, const std::string& firstLimitedId);
    // A row's height: the plate's, 10 more, and 16 more under a campaign banner.
    static float rowHeight(const SettlementData& pack, float plateHeight);
    static bool hasCampaignBanner(const SettlementData& pack);

    void setCloseAfterBuyFlg(bool flag) { m_closeAfterBuyFlg = flag; }
    bool getCloseAfterBuyFlg() const { return m_closeAfterBuyFlg; }
    const std::vector<SettlementData>& getRows() const { return m_rows; }
    MyTableViewLayer* getTable() const { return m_table; }
    engine::Label* getStoneLabel() const { return m_stoneLabel; }
    std::uint8_t getSelectIndex() const { return m_selectIndex; }

    // A row's tap: the limit check, then the confirmation.
    void callbackSelect(int index);
    void callbackClose(engine::Ref* button);

protected:
    const char* getDumpKind() const override { return "PointBuyListScene"; }

private:
    PointBuyListScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    void buildPopup();
    void buildTable();
    engine::Node* makeRow(int index);
    void onConfirmed(const SettlementData& pack);
    void refresh();
    void leaveForLobby();

    SettlementConnect* m_request { nullptr };
    SettlementMap m_packs;
    std::vector<SettlementData> m_rows;
    std::uint8_t m_selectIndex { 0 };
    MyTableViewLayer* m_table { nullptr };
    engine::Node* m_listFrame { nullptr };
    engine::Label* m_stoneLabel { nullptr };
    float m_rowWidth { 0 };
    bool m_closeAfterBuyFlg { false };
};
