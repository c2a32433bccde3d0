#pragma once

// "週間ランキング": the weekly ranking's entry screen. It fetches the ranking
// once (the request stays as a child, so the screens pushed from here read
// the same lists) and shows in a scroll view the week's theme and period,
// the buttons to the ranking lists, the hall of fame and the reward list,
// the first ten places (the own row framed yellow), the player's current
// ranking score and the theme's notes. On the first visit the feature's
// tour runs over it (the back key locked, the theme and the buttons lifted
// in turn) and is reported when it ends; until the tour is reported the
// header's back button does nothing, after it it fades to the lobby.
//
// Threads: main thread only.

#include "event/data/UserWeekRankingData.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>

namespace engine {
namespace ui {
class ScrollView;
}
}
class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class Footer;
class HeaderEx;
class MyScene;
class NpcMessageWindow;
class WeekRankingTopListController;

class WeekRankingTopScene final : public engine::Layer {
public:
    static constexpr std::size_t kMaxRows = 10;
    static constexpr const char* kBanner = "Parts/Ranking/BannerWeeklyRanking.png";
    static constexpr const char* kThemeText = "Parts/Ranking/TextWeeklyTheme.png";
    static constexpr const char* kRowFrame = "Parts/Thum/RoundThumbnailFrameRed.png";
    static constexpr const char* kLockKeyName = "lockKeyBoard";
    // Node names for the tests and the roads.
    static constexpr const char* kRankingButton = "rankingButton";
    static constexpr const char* kPantheonButton = "pantheonButton";
    static constexpr const char* kRewardButton = "rewardButton";
    static constexpr const char* kRowName = "rankRow";
    static constexpr const char* kOwnRowName = "ownRankRow";
    static constexpr const char* kNowScoreName = "nowScore";

    static MyScene* scene();
    static WeekRankingTopScene* create();

    void callbackConnectEnd();
    engine::Node* createRankNode(const UserWeekRankingData& row);
    // The header's back action: the lobby once the tour is reported.
    void callbackReturn();
    void tutorialInitiraize();
    void tutorialSectionFirst();
    void tutorialSectionSecond();
    void tutorialSectionThird();
    void tutorialConnectEnd();

    WeekRankingTopListController* getController() const { return m_controller.get(); }
    engine::Node* getContent() const { return m_content; }
    engine::Node* getThemePanel() const { return m_themePanel; }
    BubbleNodeLayer* getTutorialLayer() const { return m_bubble; }
    NpcMessageWindow* getTalk() const { return m_talk; }
    Footer* getFooter() const { return m_footer; }

protected:
    const char* getDumpKind() const override { return "WeekRankingTopScene"; }

private:
    WeekRankingTopScene() = default;
    bool init() override;
    static std::int64_t tourFlag();
    static bool tourDone();
    // The tour's talk of the text; runs next at its end (also when the text
    // is missing).
    void talk(std::uint32_t textId, void (WeekRankingTopScene::*next)());
    // Lifts the node above the overlay with the arrow on it.
    void pointAt(engine::Node* node);
    engine::Node* makeThemePanel(const RankingThemeData& theme);
    engine::Node* makeButtonRow();
    engine::Node* makeScorePanel(const UserWeekRankingData& own);

    engine::RefPtr<WeekRankingTopListController> m_controller;
    std::uint32_t m_avatarId { 0 };
    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    engine::Node* m_content { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    engine::Node* m_themePanel { nullptr };
    engine::Node* m_buttons[3] { nullptr, nullptr, nullptr };
    BubbleNodeLayer* m_bubble { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    NpcMessageWindow* m_talk { nullptr };
    bool m_built { false };
    bool m_reporting { false };
};
