#pragma once

// "報酬一覧": the rewards of the weekly ranking, fetched each time the screen
// opens: under a note, the hall-of-fame reward and each bracket of weekly
// places with its rewards five to a row (equipment and guardians open their
// details), then the caution texts of the last ranking answer, in a scroll
// view. The header's back button pops it; a failed fetch given up returns
// to the lobby.
//
// Threads: main thread only.

#include "event/data/UserWeekRankingData.h"

#include "engine/Layer.h"

#include <string>

namespace engine {
namespace ui {
class ScrollView;
}
}
class Footer;
class HeaderEx;
class MyScene;
class WeekRankingRewardController;

class WeekRankingRewardScene final : public engine::Layer {
public:
    static constexpr const char* kHallOfFameRibbon = "Parts/Ranking/RibbonHallOfFame.png";
    static constexpr const char* kWeeklyRibbon = "Parts/Ranking/RibbonWeeklyRankingTop.png";
    static constexpr const char* kNote = "週間ランキング上位、殿堂入りを果たしたプレイヤーへの報酬です";
    static constexpr const char* kBracketName = "rewardBracket";

    static MyScene* scene();
    static WeekRankingRewardScene* create();

    void callbackReturn();
    void callbackConnectEnd();
    engine::Node* createRewardNode(const RankingRewardModel& bracket);
    // A bracket's frame height: a row of 60 for each full five rewards over 115.
    static float rewardNodeHeight(std::size_t rewards);
    // "N位〜M位", or the hall of fame's "殿堂入り　達成" for first place 0.
    static std::string bracketTitle(const RankingRewardModel& bracket);

    engine::Node* getContent() const { return m_content; }

protected:
    const char* getDumpKind() const override { return "WeekRankingRewardScene"; }

private:
    WeekRankingRewardScene() = default;
    bool init() override;

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    WeekRankingRewardController* m_request { nullptr };
    engine::Node* m_content { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    bool m_built { false };
};
