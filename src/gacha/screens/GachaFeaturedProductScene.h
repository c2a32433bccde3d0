#pragma once

// The featured rewards of a gacha ("目玉商品"): the rewards of its contents
// whose option text carries "p", in category tabs, by rarity from UR down,
// four thumbnails to a row. A featured equipment's or guardian's thumbnail
// opens the paged detail view of every featured reward of its rarity and
// category. The contents are fetched first when their file is missing; a
// failed fetch pops the screen.
//
// Threads: main thread only.

#include "gacha/screens/GachaContentsParts.h"

#include "ui/MyTableViewLayer.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <map>
#include <utility>
#include <vector>

class Footer;
class GachaData;
class HeaderEx;
class ItemDetailPart;
class MyScene;

namespace engine {
class LayerColor;
class Scale9Sprite;
}

class GachaFeaturedProductScene final : public engine::Layer {
public:
    static constexpr const char* kTitle = "目玉商品";
    static constexpr const char* kBannerName = "featured_banner";
    static constexpr float kRowWidth = 295.5f;
    static constexpr float kRowHeight = 75;
    static constexpr std::size_t kPerRow = 4;

    using Category = GachaRewardCategory;
    using TabStruct = GachaContentsParts::Tab;

    static MyScene* scene(GachaData* gacha);
    static GachaFeaturedProductScene* create(GachaData* gacha);

    void onLoadInit();
    void tabReset();
    void remake();
    engine::Node* makeViewItemContents(int index);

    Category getSelectCategory() const { return m_selectCategory; }
    const std::vector<TabStruct>& getTabList() const { return m_tabList; }
    MyTableViewLayer* getTableView() const { return m_tableView; }
    const std::map<int, std::vector<GachaRewardModel>>& getRowRewardMap() const { return m_rowRewardMap; }
    // The detail pages of the featured rewards of a rarity and category.
    std::vector<ItemDetailPart*> getDetailPages(std::int8_t rarity, Category category) const;

private:
    GachaFeaturedProductScene() = default;
    using engine::Layer::init;
    bool init(GachaData* gacha);
    const char* getDumpKind() const override { return "GachaFeaturedProductScene"; }
    void addBanner();
    engine::Node* makeThumb(const GachaRewardModel& reward, std::int8_t rarity);

    using PartKey = std::pair<std::uint8_t, Category>;

    Category m_selectCategory { Category::None };
    engine::RefPtr<GachaData> m_gachaData;
    MyTableViewLayer* m_tableView { nullptr };
    engine::Scale9Sprite* m_tabFrame { nullptr };
    engine::LayerColor* m_tabFrameBack { nullptr };
    Footer* m_footer { nullptr };
    HeaderEx* m_header { nullptr };
    std::map<int, std::vector<GachaRewardModel>> m_rowRewardMap;
    std::map<int, std::int8_t> m_rowRarityMap;
    std::map<PartKey, std::vector<engine::RefPtr<ItemDetailPart>>> m_detailPartMap;
    std::vector<TabStruct> m_tabList;
    GachaContentsRows::ByCategory m_categoryRewardMap;
};
