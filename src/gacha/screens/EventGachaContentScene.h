#pragma once

// What is left in an event box gacha: the rate screen's whole construction,
// with per rarity the rewards left of the box's total, and per reward its
// count left and its box count, grey once none is left. Event rewards show
// their thumbnail, which opens the detail of equipment and guardians.
//
// Threads: main thread only.

#include "gacha/screens/GachaPercentageScene.h"

class EventGachaContentScene final : public GachaPercentageScene {
public:
    static constexpr const char* kTitle = "ガチャの中身";

    static MyScene* scene(GachaData* gacha);
    static EventGachaContentScene* create(GachaData* gacha);

protected:
    const char* getDumpKind() const override { return "EventGachaContentScene"; }

    engine::Node* makeViewItemContents(int index) override;
    std::vector<GachaRareRateData> makeRareRateList() override;
    Category checkCategory(const GachaRewardModel& reward) override;
    Cells makeItemCellData(int firstIndex, std::int8_t rarity, const GachaContentsRows::ByRarity& rewards) override;
    std::string getRareRateTitle() override;
    std::string getSceneTitle() override;

private:
    EventGachaContentScene() = default;
    engine::Node* makeEventRow(const GachaRewardModel& reward);
};
