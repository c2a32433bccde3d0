#pragma once

// The animated badges of the result screen: the bonus-up plate of gold and
// coins, the cooperation bonus, one evaluation badge and the row of the
// three, and the rank-up fireworks. Each is built hidden or idle and started
// by playStart; those the screen waits for report their end once.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class BattleResultBonusUp final : public AnimBase {
public:
    static constexpr const char* kFile = "Battle/ResultBonusUp/ResultBonusUp.sam";

    static BattleResultBonusUp* create(std::uint8_t kind);
    // The plate of a kind (1 50 %, 2 75 %, 3 100 %); empty for any other.
    static std::string getImage(std::uint8_t kind);
    // Kind 0 stays hidden.
    void playStart();

private:
    BattleResultBonusUp() = default;
    using AnimBase::init;
    bool init(std::uint8_t kind);
    const char* getDumpKind() const override { return "BattleResultBonusUp"; }

    std::uint8_t m_kind { 0 };
};

class BattleResultCooperationBonus final : public AnimBase {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kFile = "Battle/ResultCorporationBonus/ResultCorporationBonus.sam";
    static constexpr const char* kSound = "Se/Avatar/Battle/ResultBonus.ogg";

    static BattleResultCooperationBonus* create(bool flag);
    // Without the flag the end callback runs at once.
    void playStart();
    void setEndCallback(Callback callback) { m_endCallback = std::move(callback); }
    const Callback& getEndCallback() const { return m_endCallback; }

private:
    BattleResultCooperationBonus() = default;
    using AnimBase::init;
    bool init(bool flag);
    void callEnd();
    const char* getDumpKind() const override { return "BattleResultCooperationBonus"; }

    bool m_flag { false };
    Callback m_endCallback;
};

class BattleResultEvaluationAnim final : public AnimBase {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kFile = "Battle/ResultBonus/ResultBonus.sam";
    static constexpr const char* kSound = "Se/Avatar/Battle/ResultBonus.ogg";

    static BattleResultEvaluationAnim* create(std::uint8_t kind, bool achieved);
    // The off and on images of an evaluation kind; empty for any other kind.
    static std::pair<std::string, std::string> getImages(std::uint8_t kind);
    // Achieved: the badge lights up and the callback runs when it has; not
    // achieved: it stays idle and the callback runs on the next frame.
    void playStart(Callback callback);
    bool getAchieved() const { return m_achieved; }

private:
    BattleResultEvaluationAnim() = default;
    using AnimBase::init;
    bool init(std::uint8_t kind, bool achieved);
    const char* getDumpKind() const override { return "BattleResultEvaluationAnim"; }

    std::uint8_t m_kind { 0 };
    bool m_achieved { false };
    Callback m_endCallback;
};

class BattleResultEvaluation final : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float kGap = 15;

    // Cooperation, no injuries, speed; a kind the map lacks is not achieved.
    static BattleResultEvaluation* create(const std::map<std::uint8_t, bool>& evaluation);
    void playStart();
    void setEndCallback(Callback callback) { m_endCallback = std::move(callback); }
    const Callback& getEndCallback() const { return m_endCallback; }
    const std::vector<BattleResultEvaluationAnim*>& getBadges() const { return m_badges; }

private:
    BattleResultEvaluation() = default;
    using Node::init;
    bool init(const std::map<std::uint8_t, bool>& evaluation);
    void playCursor();
    const char* getDumpKind() const override { return "BattleResultEvaluation"; }

    std::vector<BattleResultEvaluationAnim*> m_badges; // children
    std::size_t m_cursor { 0 };
    Callback m_endCallback;
};

class BattleResultRankUp final : public AnimBase {
public:
    static constexpr const char* kFile = "Battle/RankUp/RankUp.sam";
    static constexpr const char* kJingle = "Jingle/General/RankUp.ogg";

    static BattleResultRankUp* create();
    // Its own images and its fireworks'.
    static std::vector<std::string> getImageFiles();
    // Shows itself for one play of its fireworks.
    void playStart();

private:
    BattleResultRankUp() = default;
    static std::vector<ReplaceData> effects();
    using AnimBase::init;
    bool init() override;
    const char* getDumpKind() const override { return "BattleResultRankUp"; }
};
