#pragma once

// "報酬一覧": what the running special event hands out. The first tab,
// "イベントPT報酬", lists the event-point rewards fifty to a page (the raid:
// every line of its event-point exchange between two buttons to the trade
// screen) under a frame with the player's points. Area conquest, the raid and
// multi-difficulty have a second tab: the areas' rewards with a stamp on the
// conquered ones, the boss's defeat rewards by kind under the subjugation
// level, or the event gacha's lineup by kind between two buttons to the
// gacha. Equipment and guardian thumbnails open their detail pages. The
// screen asks no server; its header leads back to the event's top.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class MasterSpecialEventRaidTradeData;
class MyScene;
class SelectTabLayer;
class SpecialEventBase;
class SpecialEventHeaderEx;
class TouchNode;

class SpecialEventRewardScene final : public engine::Layer {
public:
    static constexpr const char* kTitle = "報酬一覧";
    static constexpr std::uint8_t kPageSize = 50;
    static constexpr int kScrollTag = 1;
    static constexpr int kScrollBarTag = 2;
    static constexpr const char* kRowName = "rewardRow";
    static constexpr const char* kStampName = "clearStamp";
    static constexpr const char* kTradeButtonName = "tradeButton";
    static constexpr const char* kGachaButtonName = "gachaButton";
    static constexpr const char* kSectionName = "section";
    // The panel the defeat rewards and the gacha lineup stand on.
    static constexpr const char* kRewardPanelName = "rewardPanel";
    static constexpr const char* kThumbName = "rewardThumb";
    static constexpr const char* kClearStamp = "Parts/General/ClearStamp.png";

    // The grouped lists' sections, in display order.
    enum ThumTabKind : std::uint8_t { Limited = 0, Weapon = 1, Clothes = 2, Accessory = 3, Guardian = 4, Other = 5 };
    static const char* sectionTitle(ThumTabKind kind);
    // The section of a reward that is not in section 0: equipment by its
    // kind, guardians, the rest under "その他"; an equipment piece of another
    // kind has none among the defeat rewards and "その他" in the gacha lineup.
    static std::optional<ThumTabKind> sectionOf(const RewardModel& reward, bool gachaLineup);
    // The detail pages of a section: each equipment or guardian reward with
    // its position in the section as its page id.
    using DetailPages = std::vector<std::pair<std::uint32_t, RewardModel>>;
    static DetailPages detailPages(const std::vector<RewardModel>& rewards);

    // Pages of fifty: the count rounded up (0 for none), the first index of
    // a page (0 on page 0), the entries on it, and a page button's move,
    // kept within the first and last page.
    static std::uint32_t getPageCount(std::size_t length);
    static std::size_t getFirstIndex(std::uint32_t page);
    static std::size_t getEntryCount(std::uint32_t page, std::size_t length);
    static std::uint32_t movePage(std::uint32_t page, int step, std::uint32_t pageCount);

    static MyScene* scene();
    static SpecialEventRewardScene* create();

    void callbackEventTop();
    void callbackPageStart();
    void callbackPagePrev();
    void callbackPageNext();
    void callbackPageEnd();
    void callbackEventPoint();
    void callbackAreaDominationReward();
    void callbackCrushingReward();
    void callbackEventGacha();

    std::uint32_t getPage() const { return m_page; }
    std::uint32_t getPageCount() const { return m_pageCount; }
    std::uint8_t getSelectTab() const { return m_selectTab; }
    SelectTabLayer* getTabBar() const { return m_tabBar; }
    engine::Node* getPointFrame() const { return m_pointFrame; }

protected:
    const char* getDumpKind() const override { return "SpecialEventRewardScene"; }

private:
    SpecialEventRewardScene() = default;
    bool init() override;
    // The second tab's title; null for a kind without one.
    const char* secondTabTitle() const;
    void createPointView(std::int32_t total, std::int32_t second);
    void createFramePoint(engine::Node* frame, float x, const char* label, const char* icon, std::int32_t value);
    void updateState();
    void reloadView();
    void createScrollView();
    void createAreaAggressionRewadView();
    void createCrushingView();
    void createCrushingRewadView();
    void createEventGachaScrollView();
    void selectSecondTab();
    // The children tagged 1 and 2 replaced by the column, shown between the
    // footer and the node above.
    void showList(engine::Node* column, engine::Node* above);
    engine::Node* rewardRow(const RewardModel& reward, const std::string& plate, bool stamp, bool ownTouch);
    engine::Node* tradeButton();
    engine::Node* gachaButton();
    // A titled section of the grouped lists (nothing for no rewards).
    void createRewardView(std::vector<engine::Node*>& nodes, ThumTabKind kind, const std::vector<RewardModel>& rewards);
    void openDetail(const DetailPages& pages, std::uint32_t startId);

    SpecialEventHeaderEx* m_header { nullptr };
    float m_footerHeight { 0 };
    std::uint8_t m_questKind { 0 };
    // Held: a newer answer rebuilds the registry's records while the pages,
    // counted from this one, still read it.
    engine::RefPtr<SpecialEventBase> m_event;
    engine::RefPtr<MasterSpecialEventRaidTradeData> m_trades;
    std::size_t m_listLength { 0 };
    std::uint32_t m_page { 1 };
    std::uint32_t m_pageCount { 1 };
    std::int32_t m_total { 0 };
    std::int32_t m_second { 0 };
    std::uint8_t m_selectTab { 0 };
    engine::Node* m_pointFrame { nullptr };
    SelectTabLayer* m_tabBar { nullptr };
    engine::Node* m_listTop { nullptr };
    // The thumbnails' touches of the list being built, bounded by its view once shown.
    std::vector<TouchNode*> m_thumbTouches;
};
