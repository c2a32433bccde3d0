#pragma once

// The two reward popups of the result: the rank-up (the new rank, what grew,
// and the most important novelty, such as a feature that is now open), and
// the rare boss reward, whose treasure box opens half a second after the
// popup has come in; its "次へ" works once the box has opened.
//
// Threads: main thread only.

#include "battle/flow/BattleResultPopup.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BattleResultTreasure;

class BattleResultRankupPopup final : public BattleResultPopup {
public:
    struct Row {
        std::string label;
        std::string before; // "" or the before value followed by " → "
        std::string after;
    };

    static MyScene* scene(const ResultRankData& rank);
    static BattleResultRankupPopup* create(const ResultRankData& rank);
    static float getPopupSizeHeight(const ResultRankData& rank);
    // The rows of the fields that grew, in their order.
    static std::vector<Row> rows(const ResultRankData& rank);
    // The two lines of the announcement: the first field set in the order of importance decides.
    static std::pair<std::string, std::string> announcement(const ResultRankData& rank);

    void drawParamUp(const std::string& label, const std::string& before, const std::string& after, float y, float size);

private:
    BattleResultRankupPopup() = default;
    using PopupBaseScene::init;
    bool init(const ResultRankData& rank);
    const char* getDumpKind() const override { return "BattleResultRankupPopup"; }
};

class BattleResultRareTreasurePopup final : public BattleResultPopup {
public:
    enum Section : std::uint8_t { Waiting = 0, Opening = 1, Opened = 2 };
    static constexpr float kOpenDelay = 0.5f;

    static MyScene* scene(BattleResult* result);
    static BattleResultRareTreasurePopup* create(BattleResult* result);
    void nextSection();
    std::uint8_t getSection() const { return m_section; }
    BattleResultTreasure* getTreasure() const { return m_treasure; }

    void onEnterTransitionDidFinish() override;

protected:
    bool canClose() const override { return m_section == Opened; }

private:
    BattleResultRareTreasurePopup() = default;
    using PopupBaseScene::init;
    bool init(BattleResult* result);
    const char* getDumpKind() const override { return "BattleResultRareTreasurePopup"; }

    BattleResultTreasure* m_treasure { nullptr }; // a child of the frame
    std::uint8_t m_section { Waiting };
};
