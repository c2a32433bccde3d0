#pragma once

// The common base of the tutorial's scripted battles: a real battle run on
// the device, under a lesson script. The subclass fills an ordered list of
// sections, each with the function that starts it; the base owns the delay
// that moves to the next section, the dimming overlay that lifts chosen
// nodes above it, the pointers, the guide's talk window and the guide area
// that teaches the flicks, and the one-shot battle-event listeners. The
// battle's own frame step runs only in the sections that let it (the
// opening, a free battle, the way to the next wave and the closing);
// during a lesson only its queued stagings play, one a frame.
//
// Threads: main thread only.

#include "tutorial/battle/TutorialBattleScript.h"

#include "battle/flow/BattleScene.h"
#include "core/MyListener.h"
#include "tutorial/data/TutorialTextModel.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BattleCommandLayer;
class BattleTutorialCharacter;
class BattleTutorialCharacterLayer;
class BattleTutorialPreload;
class BubbleNodeLayer;
class MyScene;
class NpcMessageWindow;
class TouchNode;

class TutorialBattleSceneBase : public BattleScene {
public:
    static constexpr float kImmediate = 0.2f;
    static constexpr float kLater = 0.5f;
    static constexpr float kWaitAndStart = 1.5f;
    static constexpr int kOverlayZ = 3841;
    static constexpr int kGuideAreaZ = 1001;
    static constexpr float kGuideSquare = 65;
    static constexpr const char* kTalkName = "npcMessage";

    using SectionFunc = std::function<void()>;
    using SectionList = std::vector<std::pair<TutoSection, SectionFunc>>;

    void update(float dt) override;
    void updateTransitionEnd() override;

    void nextTutoSectionDelay(float seconds) { m_delay = seconds; }
    virtual void nextTutoSectionImmediate() { nextTutoSectionDelay(kImmediate); }
    virtual void nextTutoSectionLater() { nextTutoSectionDelay(kLater); }
    virtual void nextTutoSectionWaitAndStart() { nextTutoSectionDelay(kWaitAndStart); }
    // At once: the next entry's function, or the next screen after the last.
    void nextTutoSection();
    virtual void nextScene() { }

    virtual NpcMessageWindow* setTutorialMessageWindow(TutorialTextModel* text);
    virtual void callbackTutorialSkip() { m_paused = true; }

    void addBubbleLayer();
    void removeBubbleLayer();
    void clearBubbleLayer();
    // The overlay's touch-blocking layer off, the lifted nodes back, hidden.
    void cleanUpBubbleLayer();

    virtual void instructFlickGuide();
    void instructFlick(std::uint8_t direction, const engine::Vec2& point);
    virtual void instructFlickUp(const engine::Vec2& point) { instructFlick(TutorialBattleScript::Up, point); }
    virtual void instructFlickDown(const engine::Vec2& point) { instructFlick(TutorialBattleScript::Down, point); }
    virtual void instructFlickLeft(const engine::Vec2& point) { instructFlick(TutorialBattleScript::Left, point); }
    virtual void instructFlickRight(const engine::Vec2& point) { instructFlick(TutorialBattleScript::Right, point); }
    // A tap in the guide lesson opens its help; elsewhere nothing.
    virtual void callbackTargetSingleTouch(engine::Ref*);
    virtual void callbackTargetLongTouch(engine::Ref*) { }
    virtual void callbackTargetFlick(engine::Ref*, std::int16_t) { }

    void setMyAvatarEnergyMax();
    BattleAvatar* ownAvatar() const;

    // The guide area's tap in the guide lesson: the help page, then the
    // guide area again.
    void showFlickGuideHelp();
    // The guide area's long press in the guide lesson: the pointers and the
    // dimming away, the command guide open in the middle of the screen.
    BattleCommandLayer* openCommandGuide();
    // After an accepted flick: the command guide closed, the finger, the
    // guide area and the dimming away.
    void closeFlickGuide();

    // The current section; none at the end of the list.
    bool hasTutoSection() const { return m_cursor < m_sections.size(); }
    bool isTutoSection(TutoSection section) const { return hasTutoSection() && m_sections[m_cursor].first == section; }
    const SectionList& getSections() const { return m_sections; }
    std::size_t getCursor() const { return m_cursor; }
    float getDelay() const { return m_delay; }
    bool isPaused() const { return m_paused; }
    std::uint8_t getSkipMode() const { return m_skipMode; }

    BattleTutorialCharacter* getTutorialChara() const { return m_tutorialChara.get(); }
    BattleTutorialCharacterLayer* getTutorialCharaLayer() const { return m_tutorialCharaLayer.get(); }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    BarPointedArrow* getSecondArrow() const { return m_secondArrow; }
    BarPointedFinger* getFinger() const { return m_finger; }

protected:
    TutorialBattleSceneBase();
    ~TutorialBattleSceneBase() override;
    using BattleScene::init;
    virtual bool init(BattleRoom* room, BattleTutorialPreload* preload);
    // A lesson battle's own scene: no tap animation, no back key; null (and
    // the layer gone) when its init fails.
    static MyScene* sceneOf(TutorialBattleSceneBase* layer, BattleRoom* room, BattleTutorialPreload* preload,
        const char* name);

    // Each entry reached, before its function runs.
    virtual void onTutoSectionStart(TutoSection) { }
    void setSections(SectionList sections);
    // Drops entries from the front; the cursor stays on the first.
    void dropSections(std::size_t count);
    void setTextSet(TutorialText* text);
    void setSkipMode(std::uint8_t mode) { m_skipMode = mode; }

    // A page of the lesson's texts: the functions at its message numbers,
    // then the end (on the next frame when the page is missing).
    void talk(std::uint32_t textId, std::vector<std::pair<std::uint16_t, SectionFunc>> marks, SectionFunc end);

    // Keys of the listeners the lessons keep on the own avatar's moments.
    static constexpr const char* kChangeEndEvent = "myavatar_change_end";
    static constexpr const char* kSummonReadyEvent = "myavatar_summon_ready";
    static constexpr const char* kSummonRunEvent = "myavatar_summon_run";
    static constexpr const char* kSummonEndEvent = "myavatar_summon_end";

    // The retaining listener map: a listener lives while its key does.
    MyListener* addListener(const std::string& key, std::uint16_t filter, std::uint32_t id);
    void removeListener(const std::string& key) { m_listeners.erase(key); }
    // Removes the key on the next frame, never inside its own callback.
    void removeListenerLater(const std::string& key, int number);
    bool hasListener(const std::string& key) const { return m_listeners.count(key) != 0; }

private:
    void fitGuideTouch();

    std::uint8_t m_skipMode { 0 };
    bool m_paused { false };
    bool m_transitionDone { false };
    engine::RefPtr<BattleTutorialCharacter> m_tutorialChara;
    engine::RefPtr<BattleTutorialCharacterLayer> m_tutorialCharaLayer;
    std::map<std::string, engine::RefPtr<MyListener>> m_listeners;
    SectionList m_sections;
    std::size_t m_cursor { 0 };
    float m_delay { 0 };
    BarPointedArrow* m_arrow { nullptr }; // children of the overlay
    BarPointedArrow* m_secondArrow { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BubbleNodeLayer* m_overlay { nullptr }; // children from here on
    engine::Node* m_guideArea { nullptr };
    TouchNode* m_guideTouch { nullptr };
    engine::RefPtr<TutorialText> m_textSet;
};
