#pragma once

// "報酬一覧": the partner battle's PP rewards and ranking rewards under two
// tabs, fifty to a page, receivable ones first, then those not achieved,
// then those received, each group by the PP or place it needs; each row
// with its condition, its reward and its button, "まとめて受け取る" for every
// receivable reward of the page, then the pager and the kind's cautions.
// Opened from the hub it downloads the tables and states first; after a
// receipt it builds from what the receipt stored.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class HeaderEx;
class ListPageLayer;
class MyScene;
class MyTableViewLayer;
class PartnerBattleData;
class SelectTabLayer;
class UserPartnerBattleRewardData;

namespace engine {
class MenuItemSprite;
class Scene;
}

class PartnerBattleRewardScene final : public engine::Layer {
public:
    static constexpr std::uint8_t kPageSize = 50;
    static constexpr const char* kRowLayout = "Layouts/General/ViewReward.csb";

    // The detail page of an equipment or guardian reward (its position as
    // the page id), which start-up gives; none without it.
    using DetailOpener = std::function<engine::Scene*(std::uint32_t position, const RewardModel& reward)>;
    static void setDetailOpener(DetailOpener opener);

    static MyScene* scene(std::uint8_t kind, bool download);
    static PartnerBattleRewardScene* create(std::uint8_t kind, bool download);

    // Pages of fifty: the count rounded up (0 for none), the first position
    // of a page (0 on page 0), and a page button's move, kept within the
    // first and last page.
    static std::uint32_t pageCount(std::size_t rewards);
    static std::size_t firstPosition(std::uint32_t page);
    static std::uint32_t movePage(std::uint32_t page, std::int64_t step, std::uint32_t count);

    void downloadEnd();
    void reloadView(std::uint8_t kind);
    void callbackReturn();
    void callbackPp();
    void callbackRanking();
    void callbackPageStart();
    void callbackPagePrev();
    void callbackPageNext();
    void callbackPageEnd();
    // The reward at the position of the ordered list.
    void callbackGet(std::size_t position);
    void callbackAllGet();
    // The reward's detail page, unless the table is moving.
    void callbackDetail(std::size_t position);

    std::uint8_t getKind() const { return m_kind; }
    std::uint32_t getPage() const { return m_page; }
    std::uint32_t getPageCount() const { return m_pageCount; }
    // The ids of the page's rows, in row order, and those of them receivable.
    std::vector<std::uint32_t> getPageIds() const;
    std::vector<std::uint32_t> getReceivableIds() const;
    engine::MenuItemSprite* getAllGetItem() const { return m_allGet; }
    engine::Node* getAllGetCover() const { return m_allGetCover; }
    MyTableViewLayer* getTable() const { return m_table; }

protected:
    const char* getDumpKind() const override { return "PartnerBattleRewardScene"; }

private:
    PartnerBattleRewardScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t kind, bool download);
    void createSelectTab();
    void createScrollView();
    engine::Node* rewardRow(std::size_t position) const;
    void nextScene(std::size_t position, const std::vector<std::uint32_t>& ids);
    void showPage(std::uint32_t page);

    std::uint8_t m_kind { 0 };
    std::uint32_t m_page { 0 };
    std::uint32_t m_pageCount { 0 };
    std::size_t m_first { 0 };
    std::size_t m_onPage { 0 };
    engine::RefPtr<PartnerBattleData> m_data;
    engine::RefPtr<UserPartnerBattleRewardData> m_states;
    HeaderEx* m_header { nullptr };
    float m_footerHeight { 0 };
    SelectTabLayer* m_tabs { nullptr };
    engine::MenuItemSprite* m_allGet { nullptr };
    engine::Node* m_allGetCover { nullptr };
    MyTableViewLayer* m_table { nullptr };
    bool m_left { false };
};
