#pragma once

// The screen after every cleared battle but a raid's: a framed popup
// "戦闘報酬" over the still picture of the battle that stages, section by
// section, the random boost, the experience and the rank gauge, the
// evaluations, gold, the cooperation bonus, coins and the treasure boxes;
// then waits for a tap and shows the result popups one after another (rank
// up, rare treasure, intimacy, by quest kind the event chips, battle points,
// Norap and event-point rewards, then the first-meeting bonus and the friend
// requests), and returns to the screen the quest was started from. A tap
// skips ahead at any time; a widget's end that comes after its section has
// been left is ignored.
//
// Threads: main thread only.

#include "ui/MyTransition.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchSimple.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class AvatarAnim;
class BattleResult;
class BattleResultBonusUp;
class BattleResultCooperationBonus;
class BattleResultEvaluation;
class BattleResultRankExp;
class BattleResultRankUp;
class BattleResultTreasureMultiple;
class BattleResultValue;
class RandomBoostAnim;

class BattleResultScene : public PopupBaseScene, public TouchSimple {
public:
    static constexpr float kPauseTime = 0.1f;
    static constexpr std::uint8_t kLastSection = 19;
    // Scene kind of the friend-request step after a battle.
    static constexpr std::uint8_t kFriendApplyKind = 4;

    // The screen over the battle's picture (result music).
    static MyScene* scene(engine::Sprite* background, BattleResult* result);
    static BattleResultScene* create(BattleResult* result);
    // The pictures the screen's build draws with: the avatar's figure and its
    // loading look, the badges', rank-up's and treasures' animations, the
    // boost's when the result has one, and the frame's fixed pictures.
    static std::vector<std::string> getImageFiles(BattleResult* result);

    enum class Destination : std::uint8_t { Lobby, QuestSelect, EventList, Guild, Partner, StageSelect, SavedEntry };
    struct Return {
        Destination destination { Destination::Lobby };
        bool iris { false };
        MyTransition::SceneBuilder builder;
    };
    // Where the return goes (and drops the host's saved return screen).
    Return chooseReturn() const;

    void nextSectionImmediate() { m_timer = kPauseTime; }
    void callbackTouchWait() { m_tapAccepted = true; }

    std::uint8_t getSection() const { return m_section; }
    BattleResult* getResult() const { return m_result.get(); }
    BattleResultRankExp* getRankExp() const { return m_rankExp; }
    BattleResultRankUp* getRankUp() const { return m_rankUp; }
    BattleResultValue* getExpValue() const { return m_expValue; }
    BattleResultTreasureMultiple* getTreasure() const { return m_treasure; }
    BattleResultCooperationBonus* getCooperationBonus() const { return m_cooperation; }
    AvatarAnim* getAvatarFigure() const { return m_avatar; }

    void onEndScaling() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;

    ~BattleResultScene() override;

protected:
    BattleResultScene() = default;
    using PopupBaseScene::init;
    virtual bool init(BattleResult* result);
    virtual void nextScene();
    virtual void nextSection();
    const char* getDumpKind() const override { return "BattleResultScene"; }
    // The screen in its scene over the battle's picture (result music).
    static MyScene* wrap(BattleResultScene* screen, engine::Sprite* background, const char* name);
    // The section after the current one, and what entering a section does.
    virtual std::uint8_t followingSection() const;
    virtual void act(std::uint8_t section);

private:
    // The widget's end moves on only while its section stands.
    std::function<void()> endIn(std::uint8_t section);
    bool buildLayout();

    engine::RefPtr<BattleResult> m_result;
    engine::Node* m_frame { nullptr };
    RandomBoostAnim* m_boost { nullptr };
    AvatarAnim* m_avatar { nullptr };
    BattleResultValue* m_expValue { nullptr };
    BattleResultValue* m_goldValue { nullptr };
    BattleResultValue* m_coinValue { nullptr };
    BattleResultBonusUp* m_goldBonus { nullptr };
    BattleResultBonusUp* m_coinBonus { nullptr };
    BattleResultEvaluation* m_evaluation { nullptr };
    BattleResultRankExp* m_rankExp { nullptr };
    BattleResultRankUp* m_rankUp { nullptr };
    BattleResultCooperationBonus* m_cooperation { nullptr };
    BattleResultTreasureMultiple* m_treasure { nullptr };
    std::uint8_t m_section { 0 };
    bool m_tapAccepted { true };
    bool m_tapPending { false };
    float m_timer { 0 };
    // Wider than a byte: a list of 256 or more would otherwise never end.
    std::size_t m_intimacyShown { 0 };
};
