#pragma once

// The cross-shaped guide that opens under the finger on the command layer:
// a centre mark, one icon per command direction showing whether that
// command is possible now, and a flick effect that shoots from the centre to
// the chosen icon. Closing, enabling and the change-wait asked for while the
// effect plays wait in a queue and run, in the order asked, when it ends.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class Sprite;
}

class BattleAvatar;

// One command icon: the command's picture in its enabled or disabled look.
class BattleCommandGuideIcon final : public AnimBase {
public:
    enum GuideKind : std::uint8_t {
        KindNone = 0,
        WeaponSkill = 1,
        ClothesSkill = 2,
        ChangeLeft = 3,
        ChangeRight = 4,
        Agree = 5,
        Refuse = 6,
    };
    using Done = std::function<void()>;

    static BattleCommandGuideIcon* create(GuideKind kind);

    GuideKind getKind() const { return m_kind; }
    void setKind(GuideKind kind);
    bool getEnable() const { return m_enable; }
    void setEnable(bool enable);
    // The resting look, paused at its end.
    void playWait();
    // The command's answer; hidden at its end, then done once.
    void playStart(Done done);

private:
    BattleCommandGuideIcon() = default;
    using AnimBase::init;
    bool init(GuideKind kind);
    void callbackHide();

    GuideKind m_kind { KindNone };
    bool m_enable { true };
    Done m_done;
};

// The effect from the guide's centre toward an icon.
class BattleCommandFlick final : public AnimBase {
public:
    using Done = std::function<void()>;

    static BattleCommandFlick* create();

    // At its end: hidden, onHide, then the icon's own start with onEnd (or
    // onEnd alone without an icon).
    void playStart(BattleCommandGuideIcon* icon, Done onHide, Done onEnd);
    BattleCommandGuideIcon* getIcon() const { return m_icon; }

private:
    BattleCommandFlick() = default;
    bool init() override;
    void callbackHide();

    BattleCommandGuideIcon* m_icon { nullptr };
    Done m_onHide;
    Done m_onEnd;
};

class BattleCommandGuide final : public engine::Node {
public:
    enum Direction : std::uint8_t { DirUp = 0, DirDown = 1, DirLeft = 2, DirRight = 3 };
    enum State : std::uint8_t { Closed = 0, Opening = 1, Open = 2, Staging = 3, Closing = 4 };
    enum ChangeMode : std::uint8_t { Request = 0, Response = 1, Wait = 2 };
    using Done = std::function<void()>;

    // nullptr without an avatar.
    static BattleCommandGuide* create(BattleAvatar* avatar);

    bool isOpen() const { return m_state != Closed; }
    void playOpen();
    void playClose();
    // The effect toward that direction's icon.
    void playUp(Done done);
    void playDown(Done done);
    void playRight(Done done);
    void playLeft(Done done);
    void playStaging(BattleCommandGuideIcon* icon, Done done);
    void setEnebleSkill();
    void setEnebleChange();
    void setChangeWait();
    void setChangeRequest();
    void setChangeResponce();
    // Over the direction's icon; (0, 0) without one.
    engine::Vec2 getBalloonPos(Direction direction) const;

    State getState() const { return m_state; }
    ChangeMode getChangeMode() const { return m_changeMode; }
    BattleCommandGuideIcon* getIcon(Direction direction) const;
    BattleCommandFlick* getFlick() const { return m_flick; }
    std::size_t getPendingCount() const { return m_pending.size(); }

private:
    BattleCommandGuide() = default;
    using engine::Node::init;
    bool init(BattleAvatar* avatar);
    const char* getDumpKind() const override { return "BattleCommandGuide"; }
    void callbackOpenEnd();
    void callbackCloseEnd();
    void callbackStagingEnd();
    // True when the step had to wait for the running effect.
    bool deferred(const Done& step, bool whilePending);

    State m_state { Closed };
    BattleAvatar* m_avatar { nullptr };
    ChangeMode m_changeMode { Request };
    engine::Sprite* m_centre { nullptr };
    std::map<Direction, BattleCommandGuideIcon*> m_icons;
    BattleCommandFlick* m_flick { nullptr };
    std::vector<Done> m_pending;
    BattleCommandGuideIcon* m_waitingIcon { nullptr };
    Done m_waitingDone;
};
