#pragma once

// The screen of a running guardian battle. It owns the battle's model and
// controller as children, so both live exactly as long as the screen, and
// builds from the model what the player sees: the battle layout with the
// count-down, a figure and a status panel per guardian, a chat balloon per
// player, both groups' HP and tag-skill cut-ins, the own tag gauge, the
// target selector, the own skill panel, the chat with its stretch grip, the
// cheer panel and its flick layer, and with the debug flag the guardians'
// debug panels. It has no per-frame work: it follows the model's events and
// tells the player's decisions on its own emitter, which the controller
// hears; it changes no battle state itself. It plays the start, fever and
// end staging, and a tap on the ended screen leads through the controller to
// the result download.
//
// The tutorial's battle derives from it and replaces the virtual steps.
//
// Threads: main thread only.

#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"

#include "core/MyEmitter.h"
#include "ui/StretchHandle.h"

#include "engine/Layer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class GuardianBattleChar;
class GuardianBattleChat;
class GuardianBattleChatBalloon;
class GuardianBattleCharDebugView;
class GuardianBattleDirectionAnim;
class GuardianBattleGroup;
class GuardianBattleInputView;
class GuardianBattleMainController;
class GuardianBattleMainModel;
class GuardianBattlePlayer;
class GuardianBattleSelectTarget;
class GuardianBattleTagSkillGageView;
class MyScene;

class GuardianBattleMainView : public engine::Layer, public MyEmitter, public StretchHandleListener {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleMain.csb";
    static constexpr int kStagingTag = 65365;
    static constexpr int kCountHolderTag = 106;
    static constexpr int kGroup1HpTag = 108;
    static constexpr int kGroup2HpTag = 107;
    static constexpr const char* kCountDigits = "Num/TimeCount/TimeCount%d.png";
    static constexpr float kEndDelay = 1.2f;

    struct ResultStaging {
        const char* jingle;
        const char* motion;
    };

    // A scene with the guardian music holding a new screen over the model.
    static MyScene* scene(GuardianBattleMainModel* model);
    ENGINE_CREATE_FUNC(GuardianBattleMainView)
    bool init() override { return true; }
    // Builds the screen; false only when the layer cannot start.
    virtual bool init(GuardianBattleMainModel* model);

    // The start staging (step 1), the way to the result download, the fever.
    virtual void Ready();
    virtual void nextScene();
    void onMoveStretch(float delta) override;
    virtual void onSetFeaver();
    virtual GuardianBattleMainController* createController();
    virtual GuardianBattleTagSkillGageView* createGuardianBattleTagSkillGageView(std::int8_t entryId, GuardianBattleGroup* group);
    virtual GuardianBattleInputView* createGuardianBattleInputView(
        GuardianBattleSelectTarget* selector, GuardianBattleChar* character, GuardianBattlePlayer* player);
    virtual MyScene* getMyScene() const { return m_scene; }
    virtual void setMyScene(MyScene* scene) { m_scene = scene; }

    void onSetProcId(std::int32_t procId);
    void endNext();
    void endView(GuardianBattleDirectionAnim* staging);
    void endBattleSet();
    void setCountTime(std::int32_t count);
    void showPlayerLost(std::int8_t entryId);
    void sendCheerTime(std::int32_t milliseconds);

    // The chat line of a cheer answered in the time, none for 0 or 1 ms.
    static std::optional<std::string> cheerTimeText(std::int32_t milliseconds);
    // The jingle and banner section of an outcome: 0 draw, 1 win, else loss.
    static ResultStaging resultStaging(std::int32_t result);

    GuardianBattleMainModel* getModel() const { return m_model; }
    GuardianBattleMainController* getController() const { return m_controller; }
    GuardianBattleChat* getChat() const { return m_chat; }
    engine::Node* getCountNumber() const { return m_countNumber; }
    engine::Node* getLayout() const { return m_layout; }
    const std::map<std::uint32_t, GuardianBattleChatBalloon*>& getBalloons() const { return m_balloons; }
    // The result request's arguments of the battle as it stands: the own
    // entry, the room, the grade, the own result and every entry's player
    // and guardian.
    GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs resultArgs() const;

protected:
    GuardianBattleMainView() = default;
    const char* getDumpKind() const override { return "GuardianBattleMainView"; }

private:
    void buildCharacters();
    void buildChat();
    void standOverChat();
    void listen();
    GuardianBattleDirectionAnim* addStaging();

    GuardianBattleMainModel* m_model { nullptr }; // children
    GuardianBattleMainController* m_controller { nullptr };
    std::map<std::uint32_t, GuardianBattleChatBalloon*> m_balloons;
    std::vector<GuardianBattleCharDebugView*> m_debugViews; // children
    GuardianBattleChat* m_chat { nullptr };
    engine::Node* m_countNumber { nullptr };
    engine::Node* m_layout { nullptr };
    GuardianBattleTagSkillGageView* m_tagGauge { nullptr };
    MyScene* m_scene { nullptr };
    bool m_ended { false };
};
