#pragma once

// The base of every battle rig (avatars and enemies): how a rig moves on the
// field around its motions. It runs to a target and follows it, runs to the
// centre of the characters' area, walks home and then runs everybody who
// waited for it there, answers a tap, places what the view layer hangs on
// it, and shows the subject's guard marks. The vocabulary of battle motions,
// flips and voice lines is declared here with empty answers; each kind of
// rig overrides what it can show. The concrete rigs also derive from
// AnimBase, which shares this node.
//
// Threads: main thread only; scheduled callbacks run in the next tick.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class BattleSubject;
class TouchNode;

class BattleSubjectAnim : public virtual engine::Node {
public:
    using Callback = std::function<void()>;

    // Tags of the rig's moves: the run to the centre, the walk home.
    static constexpr int kTagMove = 100;
    static constexpr int kTagBack = 101;
    // The pool's guard mark, which its own class plays; the hooks are set
    // once by whoever builds the battle's pools.
    enum class DefenceMark : std::uint8_t { Defense, Half, Store, StopStore };
    using DefenceFetch = std::function<engine::Node*()>;
    using DefencePlay = std::function<void(engine::Node* mark, DefenceMark what)>;
    static void setDefenceStaging(DefenceFetch fetch, DefencePlay play);

    virtual bool init(BattleSubject* subject);
    using engine::Node::init;

    // The follow-the-target step, while it runs.
    void update(float dt) override;
    virtual void scheduleUpdate();
    // With a target: follows it for the move time, then callback. Without:
    // callback on the next frame.
    virtual void runAfterApproach(const Callback& callback, BattleSubjectAnim* target);
    virtual void runAfterCenterApproach(const Callback& callback);
    // Away from home: walks home (one walk for every caller) and then runs
    // the callbacks in the order given. At home: callback on the next frame.
    virtual void runAfterBack(const Callback& callback);
    // After an approach: home first; else at once.
    virtual void runAfterCancel(const Callback& callback);

    virtual void playBattleMotionAppear() { }
    virtual void playBattleMotionWait() { }
    virtual void playBattleMotionRun() { }
    virtual void playBattleMotionDamage() { }
    virtual void playBattleMotionDown() { }
    virtual void playBattleMotionFirstAction() { }
    virtual void playBattleMotionSecondAction() { }
    virtual void playBattleMotionFirstSkill() { }
    virtual void playBattleMotionSecondSkill() { }
    virtual void playBattleMotionAbnormalState() { }
    virtual void playBattleMotionClearJoy() { }
    virtual void playBattleMotionBurst() { }
    virtual void playBattleMotionStamp() { }
    virtual void playBattleMotionPulse() { }

    virtual bool getFlipUsual() { return false; }
    virtual bool getFlipRight() { return false; }
    virtual bool getFlipLeft() { return false; }
    virtual void setFlipUsual() { }
    virtual void setFlipReverse() { }
    virtual void setFlipRight() { }
    virtual void setFlipLeft() { }

    // Points in the rig's space for a node to be placed on it.
    virtual engine::Vec2 getPointActionEffect(engine::Node* node);
    virtual engine::Vec2 getPointStatusEffect(engine::Node* node);
    virtual engine::Vec2 getPointStatusIcon(engine::Node* node);
    virtual engine::Vec2 getPointStatusIconGrant(engine::Node* node);
    // Successive numbers step right by 15 until they would leave the rig's
    // width or the screen.
    virtual engine::Vec2 getPointEffectValue(engine::Node* value, engine::Node* previous);
    virtual engine::Vec2 getPointCommentBalloon(engine::Node* node);
    virtual engine::Vec2 getPointEnemySpAction(engine::Node* node);
    // Home first, then the wait motion and taps again.
    virtual void setRevival();

    virtual void setSpeedFactor(float) { }

    virtual void playVoiceWave() { }
    virtual void playVoiceClear() { }
    virtual void playVoiceGameOver() { }
    virtual void playVoiceQuestStart() { }
    virtual void playVoiceChangeRequest() { }
    virtual void playVoiceVanguard() { }
    virtual void playVoiceRearguard() { }
    virtual void playVoiceThankYou() { }
    virtual void playVoiceSummon() { }
    virtual void playVoiceBurstWarning() { }

    virtual engine::Vec2 getNeutralPos() const { return m_neutralPos; }
    virtual void setNeutralPos(const engine::Vec2& position) { m_neutralPos = position; }
    // A one-shot replacement of the tap's usual report.
    virtual Callback getTouchFunc() const { return m_touchFunc; }
    virtual void setTouchFunc(const Callback& callback) { m_touchFunc = callback; }

    BattleSubject* getSubject() const { return m_subject; }
    // The centre of the characters' area, in world space.
    void setCenterPos(const engine::Rect& area);
    // The rig's content at its world position.
    engine::Rect getAnimRect() const;
    // Once: a tap area over the rig, without press scaling or sound.
    void setTouch();
    TouchNode* getTouchNode() const { return m_touchNode; }
    // Ignored until the subject has appeared; a set tap function runs once;
    // else "SubjectTarget" to the avatars.
    void callbackTouch();
    void updateApproach(float dt);
    void stopUpdateApproach();

    void addStagingDefense();
    void playStagingDefense();
    void playStagingHalf();
    void playStagingStore();
    void stopStagingStore();

    // 0 new, 2 away after an approach, 1 home again.
    std::uint8_t getPositionState() const { return m_positionState; }
    bool isReturning() const { return m_returning; }

protected:
    BattleSubjectAnim() = default;
    ~BattleSubjectAnim() override;

private:
    void endReturn();
    // Faces the destination and runs there in the move time, then calls then.
    void runMove(const engine::Vec2& destination, int tag, const Callback& then);
    void deferToNextFrame(const std::string& key, const Callback& callback);
    void playDefenceMark(const engine::Vec2& position, DefenceMark what);

    std::uint8_t m_positionState { 0 };
    BattleSubject* m_subject { nullptr }; // not owned
    TouchNode* m_touchNode { nullptr }; // a child
    bool m_approaching { false };
    float m_moveTimeLeft { 0.0f };
    // Held while followed: an enemy may leave the field meanwhile.
    engine::RefPtr<BattleSubjectAnim> m_approachTarget;
    engine::Vec2 m_centerPos;
    bool m_returning { false };
    Callback m_afterApproach;
    std::vector<Callback> m_pendingBack;
    // Borrowed from the pool, which may hand it to another rig.
    engine::RefPtr<engine::Node> m_stagingDefence;
    engine::Vec2 m_neutralPos;
    Callback m_touchFunc;
    // Next-frame callbacks by schedule key.
    std::map<std::string, std::vector<Callback>> m_deferred;
};
