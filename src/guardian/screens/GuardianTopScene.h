#pragma once

// The guardian hub: a room where the main guardian and two other owned
// guardians idle, with buttons to the guardian battle, evolution, feeding,
// expeditions, the list and farewell. A guardian holding a present shows a
// box over its head; tapping it claims the present, the guardian says its
// message, and a tap then shows what it gave.
//
// The screens it leads to are opened through builders the features that
// build them install at start-up (the battle's match select among them):
// an empty builder leaves its button doing nothing. The back action fades
// to the lobby.
//
// Threads: main thread only.

#include "ui/MyScene.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GuardianAnim;
class GuardianPresentConnect;
class UserGuardianManager;

namespace engine {
class Scene;
}

class GuardianTopScene : public engine::Layer, public TutorialBaseScene {
public:
    enum PickupGuardian : std::int8_t { Main = 0, Left = 1, Right = 2 };
    using SceneBuilder = std::function<engine::Scene*()>;

    static constexpr int kPresentRequestTag = 999;
    static constexpr int kFooterTag = 100;
    static constexpr int kBattleButtonTag = 197;
    static constexpr int kEvolutionButtonTag = 200;
    static constexpr int kFarewellPlaceholderTag = 202;
    static constexpr int kListPlaceholderTag = 204;
    static constexpr int kTreasureButtonTag = 212;
    static constexpr int kFoodButtonTag = 214;
    static constexpr int kStageTag = 280;
    static constexpr int kLeftHolderTag = 281;
    static constexpr int kRightHolderTag = 282;
    static constexpr const char* kLayoutFile = "Layouts/Guardian/GuardianTopScene.csb";
    static constexpr const char* kPresentIcon = "Parts/Guardian/Top/PresentIcon.png";
    static constexpr const char* kBackground = "Bg/GuardianRoom.png";
    static constexpr const char* kListButtonImage = "Parts/Guardian/Top/GuardianListButton.png";
    static constexpr const char* kFarewellButtonImage = "Parts/Guardian/Top/GuardianFarewellButton.png";

    static MyScene* scene();
    static GuardianTopScene* create();
    // The largest pictures of the hub's build: the room, the image buttons
    // and the main guardian's figure.
    static std::vector<std::string> getImageFiles();
    // Starts getImageFiles() decoding off the main thread, for a cover (the
    // fade to the hub) to hide while the build still lies ahead.
    static void loadImagesAhead();

    // Each replaces the running scene without a transition; empty, its button does nothing.
    static void setMatchSelectBuilder(SceneBuilder builder);
    static void setEvolveBuilder(SceneBuilder builder);
    static void setFoodBuilder(SceneBuilder builder);
    static void setTreasureBuilder(SceneBuilder builder);
    static void setSaleBuilder(SceneBuilder builder);

    bool init() override;
    // Everything but the guardians (the battle lesson places them itself).
    virtual bool initWithoutViewGuardian();
    void initGuardian();
    // Rebuilds the present boxes from the manager's rows.
    virtual void makePresent();
    virtual void onPushedBattleButton(engine::Node* sender);

    void onClickPresent(PickupGuardian place);
    void onFinishPresent();

    std::uint32_t getGuardianUid(PickupGuardian place) const;
    GuardianAnim* getFigure(PickupGuardian place) const;
    engine::Node* getPresentIcon(PickupGuardian place) const;
    bool isClaiming() const { return m_claiming; }

protected:
    GuardianTopScene() = default;
    ~GuardianTopScene() override = default;

private:
    void initLayoutButtons();
    void initImageButtons();
    void initBattleButton();
    void initEvolutionButton(bool learnt);
    void initFoodButton(bool learnt);
    void initTreasureButton(bool learnt);
    static engine::Node* createIconInfo(const std::string& text);
    void placeGuardian(PickupGuardian place, std::uint32_t uid, engine::Node* holder);
    void showPresentResult();

    engine::Node* m_layout { nullptr };
    std::map<PickupGuardian, std::uint32_t> m_guardianUids;
    std::map<PickupGuardian, engine::Node*> m_presentIcons;
    std::map<PickupGuardian, GuardianAnim*> m_figures;
    PickupGuardian m_presentPlace { Main };
    UserGuardianManager* m_manager { nullptr };
    // A claim is on its way or its message is shown: the other boxes wait.
    bool m_claiming { false };
    engine::Node* m_balloon { nullptr };
    engine::Node* m_blocker { nullptr };
};
