#pragma once

// The target marker: a ring on the rig of the subject now targeted, one for
// each side of the battle (the shared store makes both through the factory
// that install sets). Started on another rig it plays its end there, hops
// over and starts again; a fallen subject that will not revive gets no
// marker, the old one just ends. Its skin (in and out rings) follows the
// targeted subject's side.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <functional>

class BattleSubject;
class BattleSubjectAnim;

class BattleStagingTarget final : public AnimBase {
public:
    using Callback = std::function<void()>;

    static BattleStagingTarget* create();
    // At start-up: the shared store's markers are of this class.
    static void install();

    // Onto rig for subject; started calls back once the marker has settled
    // there. The rig it already marks changes nothing.
    void playStart(BattleSubjectAnim* rig, BattleSubject* subject, const Callback& started);
    // Ends on rig when it is the one marked: hidden, still its child.
    void playEnd(BattleSubjectAnim* rig);
    // The skin of the subject's side, unless the stored subject is of it.
    void replaceTarget(BattleSubject* subject);

    BattleSubjectAnim* getRig() const { return m_rig; }
    bool isShowing() const { return m_showing; }

private:
    BattleStagingTarget() = default;
    bool init() override;
    void placeOn(BattleSubjectAnim* rig);
    void callStarted();

    BattleSubject* m_subject { nullptr }; // not owned
    BattleSubjectAnim* m_rig { nullptr }; // the parent while marked
    bool m_showing { false };
    Callback m_started;
};
