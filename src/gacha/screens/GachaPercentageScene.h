#pragma once

// The rate screen of a gacha: the rate block by rarity, a button to the
// caution text, the category tabs and a table of the chosen category's
// rewards by rarity, highest first, each with its rate. It builds from the
// gacha's contents file, fetched first when it is missing; a failed fetch
// pops the screen. EventGachaContentScene keeps this whole screen and
// replaces its six virtual operations.
//
// Threads: main thread only.

#include "gacha/data/GachaContentsRows.h"
#include "gacha/data/GachaRareRate.h"
#include "gacha/screens/GachaContentsParts.h"

#include "ui/MyTableViewLayer.h"

#include "engine/Color.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <map>
#include <string>
#include <vector>

class Footer;
class GachaData;
class HeaderEx;
class MyScene;

namespace engine {
class Label;
class LayerColor;
class Scale9Sprite;
class Sprite;
}

class GachaPercentageScene : public engine::Layer {
public:
    static constexpr const char* kTitle = "提供割合";
    static constexpr const char* kNothing = "なにもありません";
    static constexpr const char* kBackToTop = "一番上に戻る";
    static constexpr const char* kRateBlockName = "rare_rate_block";
    static constexpr const char* kCautionButtonName = "caution_button";
    static constexpr const char* kCampaignImage = "Parts/Gacha/GachaCampaignArrival.png";

    using Category = GachaRewardCategory;
    using Cells = std::vector<MyTableViewLayer::MyTableViewCell>;

    using TabStruct = GachaContentsParts::Tab;

    static MyScene* scene(GachaData* gacha);
    static GachaPercentageScene* create(GachaData* gacha);

    // Builds the content from the contents file.
    void onLoadInit();
    void tabReset();
    void remake();

    Category getSelectCategory() const { return m_selectCategory; }
    const std::vector<TabStruct>& getTabList() const { return m_tabList; }
    MyTableViewLayer* getTableView() const { return m_tableView; }
    int getCautionCellIndex() const { return m_cautionCellIndex; }
    const std::map<int, GachaRewardModel>& getCellRewardMap() const { return m_cellRewardMap; }
    const std::map<int, std::vector<GachaRewardModel>>& getCellPairMap() const { return m_cellPairMap; }

    static const engine::Color3B kHighlightColor;
    static const engine::Color3B kTextColor;
    static const engine::Color4B kOutlineColor;

protected:
    GachaPercentageScene() = default;
    using engine::Layer::init;
    bool init(GachaData* gacha);
    const char* getDumpKind() const override { return "GachaPercentageScene"; }

    virtual engine::Node* makeViewItemContents(int index);
    virtual std::vector<GachaRareRateData> makeRareRateList();
    virtual Category checkCategory(const GachaRewardModel& reward);
    virtual Cells makeItemCellData(int firstIndex, std::int8_t rarity, const GachaContentsRows::ByRarity& rewards);
    virtual std::string getRareRateTitle();
    virtual std::string getSceneTitle();

    engine::Node* makeViewItemContentsR(int index);
    // One cell per reward, each row measured once per (kind, rarity).
    Cells makeRowPerRewardCells(int firstIndex, const std::vector<GachaRewardModel>& rewards);
    // A reward row on a dark brown base: the kind icon (none for an empty
    // path) with the attribute icon beside it, the name at the left and the
    // value at the right edge.
    engine::Node* makeIconRow(const GachaRewardModel& reward, const std::string& iconPath, float fontSize,
        const std::string& value, float valueRight, engine::Label** nameOut, engine::Label** valueOut);

    GachaData* getGachaData() const { return m_gachaData.get(); }
    // The part of the screen between header and footer, where the table shows.
    engine::Rect getTableArea() const;

private:
    engine::Node* makeViewRareRate(const std::vector<GachaRareRateData>& lines);
    engine::Node* makeCautionButton(const std::string& title);
    engine::Node* makeTabs();
    engine::Node* makeCautionCell();
    engine::Node* makeBackToTopCell();

    Category m_selectCategory { Category::None };
    engine::RefPtr<GachaData> m_gachaData;
    MyTableViewLayer* m_tableView { nullptr };
    engine::Scale9Sprite* m_tabFrame { nullptr };
    engine::LayerColor* m_tabFrameBack { nullptr };
    Footer* m_footer { nullptr };
    HeaderEx* m_header { nullptr };
    std::map<int, GachaRewardModel> m_cellRewardMap;
    std::map<int, std::vector<GachaRewardModel>> m_cellPairMap;
    int m_cautionCellIndex { 0 };
    GachaContentsRows::ByCategory m_categoryRewardMap;
    std::vector<GachaRareRateData> m_rareRateList;
    std::vector<TabStruct> m_tabList;
    float m_layoutY { 0 };
};
