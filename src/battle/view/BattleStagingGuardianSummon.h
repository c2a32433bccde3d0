#pragma once

// The full-screen staging of a guardian summon on one line: a cut-in of each
// summoner's guardian slides over the screen, then the summon animation
// shows the guardians running in, attacking and running off, and at its end
// every summoner tells its side "AvatarSummonEnd" so that the engine applies
// the summon. One summon plays at a time per line; summoners arriving while
// it plays are ignored.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

class BattleAvatar;
class BattleGuardian;

// One guardian's cut-in, skinned by the guardian's attribute.
class BattleStagingGuardianCutin final : public AnimBase {
public:
    // The guardian's own cut-in frame image, empty when it is not loaded.
    // The guardian feature installs it; without it the placeholder stays.
    using CutinFrameSource = std::function<std::string(const BattleGuardian*)>;
    static void setCutinFrameSource(CutinFrameSource source);

    static BattleStagingGuardianCutin* create(BattleGuardian* guardian);
    // Plays "guardian_cutin" once, then hides and calls back.
    void playStart(std::function<void()> callback);

private:
    BattleStagingGuardianCutin() = default;
    using AnimBase::init;
    bool init(BattleGuardian* guardian);

    engine::RefPtr<BattleGuardian> m_guardian;
    std::function<void()> m_endCallback;
};

// The caption shown when two guardians summon together.
class BattleStagingGuardianSummonText final : public AnimBase {
public:
    static BattleStagingGuardianSummonText* create();
    void playMotionStart();

private:
    BattleStagingGuardianSummonText() = default;
    using AnimBase::init;
    bool init() override;
};

// The burst behind the summon: weak for one guardian, strong for two.
class BattleStagingGuardianSummonCracker final : public AnimBase {
public:
    static BattleStagingGuardianSummonCracker* create();
    void playWeak();
    void playStrong();

private:
    BattleStagingGuardianSummonCracker() = default;
    using AnimBase::init;
    bool init() override;
    void playOnceAndHide(const std::string& section);
};

// The summon animation with up to two guardian figures.
class BattleStagingSummon final : public AnimBase {
public:
    // The figure of a guardian at a scale; the guardian feature may install
    // another (the default is the tribe's figure).
    using FigureMaker = std::function<AnimBase*(const BattleGuardian*, float scale)>;

    // Figures for the guardians of the avatars given (either may be null),
    // keyed by avatar id.
    static BattleStagingSummon* create(BattleAvatar* first, BattleAvatar* second);
    // Runs the summon for the avatars, then calls back.
    void playStart(const std::list<BattleAvatar*>& avatars, std::function<void()> callback);

    AnimBase* getFigure(std::uint32_t avatarId) const;
    const std::vector<AnimBase*>& getShownFigures() const { return m_shown; }
    BattleStagingGuardianSummonText* getCaption() const { return m_caption; }
    BattleStagingGuardianSummonCracker* getBurst() const { return m_burst; }

private:
    BattleStagingSummon() = default;
    using AnimBase::init;
    bool init(BattleAvatar* first, BattleAvatar* second);
    void buildCallbacks();
    AnimCallback entry(std::size_t index, const std::string& from, const std::string& to);
    AnimCallback attack(std::size_t index, bool withCaption);
    AnimCallback exit(std::size_t index, const std::string& from, const std::string& to);
    void callbackAnimationEnd();
    // Seconds from the start of one section to the start of another, at 60
    // frames a second, shortened so the figure arrives before the next.
    float moveTime(const std::string& from, const std::string& to) const;

    std::function<void()> m_endCallback;
    std::map<std::uint32_t, AnimBase*> m_figures; // children of the animation's node
    std::list<BattleAvatar*> m_summoners;
    std::vector<AnimBase*> m_shown;
    CallbackMap m_oneStart;
    CallbackMap m_twoStart;
    CallbackMap m_ends;
    BattleStagingGuardianSummonText* m_caption { nullptr }; // a child
    BattleStagingGuardianSummonCracker* m_burst { nullptr }; // a child
};

class BattleStagingGuardianSummon final : public engine::Node {
public:
    // The two values are not used. Null when both avatars are null.
    static BattleStagingGuardianSummon* create(
        std::uint8_t line, std::uint8_t slot, BattleAvatar* summoner, BattleAvatar* partner);

    // Queues a summoner of this line while idle.
    void readySummon(std::uint32_t avatarId);
    // Plays the cut-ins of the queue, then the summon.
    void playMotionSummon();

    void callbackCutinEnd();
    void callbackSummonEnd();

    bool isPlaying() const { return m_playing; }
    const std::list<BattleAvatar*>& getQueue() const { return m_queue; }
    BattleStagingSummon* getSummon() const { return m_summon; }
    BattleStagingGuardianCutin* getCutin(std::uint32_t avatarId) const;

private:
    BattleStagingGuardianSummon() = default;
    using engine::Node::init;
    bool init(BattleAvatar* summoner, BattleAvatar* partner);

    bool m_playing { false };
    std::map<std::uint32_t, BattleAvatar*> m_avatars; // the battle world's, outlive the views
    std::list<BattleAvatar*> m_queue;
    BattleStagingSummon* m_summon { nullptr }; // a child
    std::map<std::uint32_t, BattleStagingGuardianCutin*> m_cutins; // children
};
