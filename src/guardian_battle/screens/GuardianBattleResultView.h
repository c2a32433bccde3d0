#pragma once

// The guardian battle's result screen. Its contents play in steps: 1 the
// weekly wins, 2 the level gauge and the experience, 3 the gold, 4 the
// treasure chests, 5 the closing popups (level-up, step reward, friend
// request; pushed in that order, so seen in reverse), 6 waiting for the
// last tap, which fades back to the match select. Steps 1 to 3 move on when
// their count ends; steps 2 to 4 also on a tap.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>

class GuardianBattleResultModel;
class GuardianBattleResultRankExp;
class GuardianBattleResultTreasure;
class GuardianBattleResultValue;
class MyScene;

class GuardianBattleResultView : public engine::Layer {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleResult.csb";
    // The level-up banner, at the layout's middle when the gauge passes a level.
    static constexpr const char* kLvUpName = "LvUpAnim";
    static constexpr const char* kMusic = "Bgm/General/Result.ogg";
    static constexpr const char* kRankUpJingle = "Jingle/General/RankUp.ogg";
    static constexpr std::uint8_t kFriendRequestKind = 4;
    enum Progress : std::uint8_t { None = 0, Wins = 1, Exp = 2, Gold = 3, Treasure = 4, Popups = 5, Waiting = 6 };

    static MyScene* scene(GuardianBattleResultModel* result);
    static GuardianBattleResultView* create(GuardianBattleResultModel* result);

    void progressUpdate();
    void onSingleTap();
    virtual void viewPopup();
    virtual void nextScene();
    void onEnter() override;

    std::uint8_t getProgress() const { return m_progress; }
    GuardianBattleResultValue* getExpValue() const { return m_expValue; }
    GuardianBattleResultValue* getGold() const { return m_gold; }
    GuardianBattleResultRankExp* getGauge() const { return m_gauge; }
    GuardianBattleResultTreasure* getTreasure() const { return m_treasure; }
    bool getLvUpStagingFlg() const { return m_lvUpStagingFlg; }

    GuardianBattleResultModel* getResult() const { return m_result.get(); }

protected:
    GuardianBattleResultView() = default;
    const char* getDumpKind() const override { return "GuardianBattleResultView"; }
    using Layer::init;
    bool init(GuardianBattleResultModel* result);
    // The first entry starts the presentation on the next frame.
    virtual void onFirstEnter();

private:
    void onRankUp();
    void addMotivationRow(engine::Node* holder);

    engine::RefPtr<GuardianBattleResultModel> m_result;
    std::uint8_t m_progress { None };
    std::map<std::uint8_t, std::function<void()>> m_starts;
    std::map<std::uint8_t, std::function<void()>> m_taps;
    bool m_lvUpStagingFlg { true };
    bool m_entered { false };
    GuardianBattleResultValue* m_wins { nullptr };
    GuardianBattleResultValue* m_expValue { nullptr };
    GuardianBattleResultValue* m_gold { nullptr };
    GuardianBattleResultRankExp* m_gauge { nullptr };
    GuardianBattleResultTreasure* m_treasure { nullptr };
    engine::Node* m_layout { nullptr }; // a child
};
