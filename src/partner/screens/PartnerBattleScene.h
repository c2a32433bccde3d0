#pragma once

// The partner battle's hub, "パートナーバトル": by the period on the server
// clock (reward period, then counting, then running) the banner with the
// period and the battle's number, the pair's total PP, the cautions and,
// while running, the pair's neighbourhood in the ranking and the way to the
// quests; while counting or in the reward period the navigator's notice;
// outside every period only the notice that no battle is held. Its buttons
// open the reward list, the event description and the rankings (the first
// and last off while counting). Opened from the partner home it downloads
// the pair's PP and the rankings first; from the screens it opens and from
// a quest's period end it builds from what is stored.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>
#include <optional>
#include <string>

class MyScene;
class PartnerBattleData;

class PartnerBattleScene final : public engine::Layer {
public:
    enum class State : std::uint8_t { NotHeld, Running, Counting, Reward };
    enum ButtonTag : int { kRewardListTag = 11, kEventDetailTag = 12, kRankingTag = 13, kQuestTag = 14 };
    static constexpr const char* kBanner = "Parts/Partner/PartnerBattleBanner.png";
    static constexpr const char* kNumberStrip = "Num/NumSilver.png";
    static constexpr engine::Size kNumberCell { 47, 56 };

    static MyScene* scene(bool download);
    static PartnerBattleScene* create(bool download);

    // The state the screen shows for the model's periods.
    static State stateOf(const PartnerBattleData& data);
    static std::string periodLine(State state, std::int32_t start, std::int32_t end, std::int32_t resultStart,
        std::int32_t resultEnd);
    // The strip's cell of the battle number, in pixels; none when the cell
    // lies outside a strip of that width.
    static std::optional<engine::Rect> numberCell(std::int32_t number, float stripPixels);

    void downloadEnd();
    void callbackReturn();
    void callbackQuest();
    void callbackEventDetail();
    void callbackRanking();
    void callbackRewardList();

    State getState() const { return m_state; }
    engine::Node* getButton(ButtonTag tag) const;
    engine::Node* getContent() const { return m_content; }

protected:
    const char* getDumpKind() const override { return "PartnerBattleScene"; }

private:
    PartnerBattleScene() = default;
    using engine::Layer::init;
    bool init(bool download);
    // Leaves once, for the screen made.
    void replaceWith(MyScene* next);
    engine::Node* createTopBanner(const std::string& line, std::int32_t number) const;
    engine::Node* createNotice(const std::string& message) const;
    void addButton(engine::Node* parent, const char* caption, float x, ButtonTag tag, bool active, void (PartnerBattleScene::*tap)());

    State m_state { State::NotHeld };
    float m_headerHeight { 0 };
    float m_footerHeight { 0 };
    bool m_left { false };
    engine::Node* m_content { nullptr };
};
