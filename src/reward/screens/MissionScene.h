#pragma once

// "ミッション": the avatar's daily, free and period missions in three tabs,
// each under a frame with the set's completion reward and progress, in a
// list of mission cells whose cleared ones offer "報酬を受け取る". The
// missions are fetched on opening; receiving a reward pushes the receipt
// and reads the missions again once the player is back. The mission store
// goes with the screen.
//
// Threads: main thread only.

#include "reward/data/MissionModel.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class Footer;
class HeaderEx;
class MyScene;
class SelectTabLayer;

class MissionScene final : public engine::Layer,
                           public engine::ui::TableViewDataSource,
                           public engine::ui::TableViewDelegate {
public:
    static constexpr std::uint8_t kTabDaily = 0, kTabFree = 1, kTabPeriod = 2;
    static constexpr int kScrollBarTag = 2;
    static constexpr int kNoMissionTag = 4;
    static constexpr float kGaugeWidth = 190;
    static constexpr engine::Size kCellSize { 290, 110 };

    // The completion reward a tab's frame shows, and its progress.
    struct Completion {
        RewardModel reward;
        std::uint32_t done = 0;
        std::uint32_t goal = 0;
        bool received = false; // the received mark instead of the gauge
    };
    static Completion dailyCompletion(const std::vector<MissionModel>& missions, const RewardModel& reward);
    // The first threshold above done, else the highest received; with no
    // threshold, nothing left to earn.
    static Completion freeCompletion(const std::map<std::uint16_t, RewardModel>& ladder, std::uint32_t done);
    // The green part of a gauge of done of goal: full for a goal of 0 and
    // for done beyond goal.
    static float gaugeWidth(std::uint32_t done, std::uint32_t goal);
    static std::uint32_t clearedCount(const std::vector<MissionModel>& missions);

    static MyScene* scene();
    static MissionScene* create();
    ~MissionScene() override;

    void onFinishedUpdate();
    void viewInit();
    void createSelectTab();
    void tabUpdate();
    void tableCreate();
    void settingScrollBar();
    void rewardFrameDraw();
    void callbackDaily();
    void callbackFree();
    void callbackPeriod();
    void callbackRewardRecieve(engine::Ref* button);
    void reloadMissionData(float delta);

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    std::uint8_t getSelectTab() const { return m_selectTab; }
    const std::vector<MissionModel>& getShownList() const { return m_shown; }
    const RewardModel& getCompReward() const { return m_compReward; }
    engine::Node* getRewardFrame() const { return m_rewardFrame; }
    engine::ui::TableView* getTable() const { return m_table; }

protected:
    const char* getDumpKind() const override { return "MissionScene"; }

private:
    MissionScene() = default;
    bool init() override;
    void selectTab(std::uint8_t tab);
    void loadLists();
    engine::Node* makeTabBadge(std::uint8_t missionKind);
    void drawCompletion(engine::Node* frame, const Completion& completion, const char* caption, const char* note,
        bool period);
    engine::Node* makeGauge(std::uint32_t done, std::uint32_t goal);
    engine::Node* makeReceivedMark(float labelDrop, const engine::Color4B& outline, float fontSize);
    void createCellImageContent(engine::Node* frame, std::size_t row);

    std::array<std::vector<MissionModel>, 3> m_lists;
    std::vector<MissionModel> m_shown;
    std::uint8_t m_selectTab { kTabDaily };
    RewardModel m_compReward;
    float m_extraHeight { 149 };
    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    SelectTabLayer* m_tabs { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_rewardFrame { nullptr };
};
