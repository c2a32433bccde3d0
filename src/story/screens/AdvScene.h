#pragma once

// The screen a story plays on: the picture area with its background and
// characters, the text window with the speaker's name plate, the log and
// skip buttons, and two black curtains for fades. It owns the script tree,
// hears every command of the runner and turns it into screen effects; a tap
// completes a typing message, and once a shot has ended starts the next one
// (or offers the pending choice). When the story ends it leaves by its
// return type: a quest's story to the result screen, letters to their
// lists or the preview-end popup.
//
// The screens it opens of work not here (the choice screen, the message
// log, the letter lists and the preview-end popup) come through Openers,
// installed at start-up; until then the choice continues with the next
// shot, and the others open nothing.
//
// Play states: 0 created, 1 the preset runs, 2 a shot runs, 3 a shot has
// ended and the screen waits for a tap.
//
// Threads: main thread only.

#include "story/data/AdvNode.h"
#include "story/screens/AdvEmotes.h"

#include "letter/data/LetterData.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class AdvChara;
class AdvControlChoiceManager;
class AdvScript;
class MyScene;
namespace engine {
class LayerColor;
class Label;
class Scene;
class Sprite;
} // namespace engine

class AdvScene : public engine::Layer, public AdvNodeListener {
public:
    enum class ReturnType : std::uint8_t { Quest = 0, LetterPreview = 1, LetterSent = 2, LetterReceived = 3 };
    enum PlayState : std::uint8_t { Created = 0, Preset = 1, Playing = 2, ShotEnded = 3 };

    static constexpr float TextAreaSizeW = 295;
    static constexpr float TextAreaSizeH = 120;
    static constexpr int kBgTag = 1;
    static constexpr int kLabelTag = 5;
    static constexpr int kFadeActionTag = 100;
    static constexpr int kShakeActionTag = 101;
    static constexpr int kMoveActionTag = 102;
    static constexpr int kJumpActionTag = 103;
    static constexpr const char* kNextSe = "Se/General/ButtonSelect.ogg";
    static constexpr const char* kLogButton = "Parts/Ad/ButtonLog.png";
    static constexpr const char* kSkipButton = "Parts/Ad/ButtonSkip.png";
    static constexpr const char* kNextIcon = "Parts/Ad/IconTextMove.png";

    // Where the choice screen writes the chosen shot's label. It holds the
    // story screen weakly: a write after the screen is gone does nothing.
    class PendingJump {
    public:
        PendingJump() = default;
        explicit PendingJump(std::weak_ptr<std::string> target)
            : m_target(std::move(target))
        {
        }
        // False when the story screen is gone.
        bool set(const std::string& tag) const;

    private:
        std::weak_ptr<std::string> m_target;
    };

    struct Openers {
        // The choice screen over the story: the choices, and where the chosen
        // label goes; it closes itself by popping.
        std::function<engine::Scene*(AdvScene* layer, AdvControlChoiceManager* choices, PendingJump jump)> choice;
        // The message log over the story.
        std::function<engine::Scene*(AdvScene* layer)> log;
        std::function<engine::Scene*(const SendLetterData& letter)> previewEnd;
        std::function<engine::Scene*()> sentLetters;
        std::function<engine::Scene*()> receivedLetters;
    };
    static void setOpeners(Openers openers);

    // A quest's story (the music stops).
    static MyScene* scene(const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
        std::uint8_t questKind);
    // A letter's story, its stationery as the text window.
    static MyScene* scene(const std::string& script, const SendLetterData& letter, ReturnType type);
    static AdvScene* create(const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
        std::uint8_t questKind);
    static AdvScene* create(const std::string& script, const SendLetterData& letter, ReturnType type);

    // The common set-up; without a window sprite the default text window.
    virtual bool init(const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
        std::uint8_t questKind, engine::Sprite* window);

    virtual void viewError();
    virtual void finishedPlay(float seconds);
    virtual void finishedError(float seconds);
    virtual void callbackLog(engine::Ref* sender);
    virtual void callbackSkip(engine::Ref* sender);
    virtual void callbackNext(engine::Ref* sender);

    void onAdvControl(AdvControlNode* node) override;
    void onAdvObject(AdvObjectNode* node) override;
    void onAdvMessage(AdvMessageNode* node) override;
    void onAdvPresetEnd() override;
    void onAdvShotEnd() override;
    void onAdvError() override;
    void onEnterTransitionDidFinish() override;

    void skipPlay();
    void nextPlay(float seconds);
    void clearMessage();
    void playNextIcon();
    void stopNextIcon();
    void viewChoice();
    void playChangeBg(std::int32_t bgId);
    void playFade(engine::Node* target, AdvControlNode* node);
    void playShake(engine::Node* target, AdvControlNode* node);
    void playMove(engine::Node* target, AdvControlNode* node);
    void playJump(engine::Node* target, AdvControlNode* node);
    void playAction(AdvControlNode* node);
    void playClear(const std::string& tag);
    void makeChara(AdvObjectNode* node);
    void setChara(AdvObjectNode* node);
    void setEmote(AdvObjectNode* node);
    void stopEmote();

    PlayState getPlayState() const { return m_playState; }
    AdvScript* getScript() const { return m_script; }
    const std::map<std::string, AdvChara*>& getCharas() const { return m_charas; }
    AdvChara* getChara(const std::string& tag) const;
    engine::Sprite* getTextWindow() const { return m_textWindow; }
    engine::Label* getNameLabel() const { return m_nameLabel; }
    engine::Sprite* getNextIcon() const { return m_nextIcon; }
    engine::Sprite* getLogButton() const { return m_logButton; }
    engine::Sprite* getSkipButton() const { return m_skipButton; }
    engine::LayerColor* getFullCurtain() const { return m_fullCurtain; }
    const std::string& getPendingJumpTag() const { return *m_jump; }
    PendingJump makePendingJump() const { return PendingJump(m_jump); }
    ReturnType getReturnType() const { return m_returnType; }
    std::uint8_t getAdvKind() const { return m_advKind; }
    std::uint32_t getAdvId() const { return m_advId; }
    std::uint32_t getQuestId() const { return m_questId; }
    std::uint8_t getQuestKind() const { return m_questKind; }

protected:
    AdvScene() = default;
    ~AdvScene() override;
    using engine::Layer::init;
    bool init(const std::string& script, const SendLetterData& letter, ReturnType type);
    const char* getDumpKind() const override { return "AdvScene"; }

private:
    void buildWindow(engine::Sprite* window);

    PlayState m_playState { Created };
    AdvScript* m_script { nullptr };
    engine::LayerColor* m_fullCurtain { nullptr };
    engine::LayerColor* m_viewCurtain { nullptr };
    engine::Node* m_namePlate { nullptr };
    engine::Label* m_nameLabel { nullptr };
    engine::Sprite* m_textWindow { nullptr };
    engine::Sprite* m_logButton { nullptr };
    engine::Sprite* m_skipButton { nullptr };
    engine::Sprite* m_nextIcon { nullptr };
    engine::Vec2 m_messagePosition;
    bool m_choiceFlg { false };
    AdvControlChoiceManager* m_choiceList { nullptr };
    std::shared_ptr<std::string> m_jump { std::make_shared<std::string>() };
    std::map<std::string, AdvChara*> m_charas;
    engine::RefPtr<AdvEmotePool> m_emotePool;
    std::uint8_t m_advKind { 0 };
    std::uint32_t m_advId { 0 };
    std::uint32_t m_questId { 0 };
    std::uint8_t m_questKind { 0 };
    ReturnType m_returnType { ReturnType::Quest };
    SendLetterData m_letter;
};
