#pragma once

// "ルモスタカード": card 1 with its five lines of five cells. An unlocked line
// shows its bonus (on a pink panel once complete) and its cells, each with
// its placed item or a plus button; a locked line stays covered with its
// unlock rule. A cell opens its equipment list, a line's button its detail.
// The first visit runs the card's tour; the back button and key wait for it.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <vector>

class BubbleNodeLayer;
class BarPointedArrow;
class Footer;
class MyScene;
class UserEquipmentManager;

namespace engine {
class Scene;
namespace ui {
class ScrollView;
}
}

class StampTopScene final : public engine::Layer {
public:
    static constexpr int kCoverTag = 100;
    static constexpr int kTextTag = 6;
    static constexpr int kTargetTag = 189;
    static constexpr const char* kLayout = "Layouts/Equip/EquipStampBase.csb";
    static constexpr const char* kCompletePanel = "Telescopic/General/MountRounded CornersPink.png";
    static constexpr const char* kLockKeyName = "lockKeyBoard";

    static MyScene* scene();

    // Where the screens of the card lead out to: the equipment hub.
    struct Openers {
        std::function<engine::Scene*()> hub;
    };
    static void setOpeners(Openers openers);
    static engine::Scene* openHub();

    engine::Node* linePanel(std::uint8_t line) const;
    bool isTouring() const { return m_bubble != nullptr; }

    void callbackReturn();
    void callBackDetailScene(std::uint8_t line);
    void callBackSelectScene(std::uint8_t line, std::uint8_t cell);
    void tutorialSectionFirst();
    void tutorialSectionSecond();
    void tutorialEnd();

    void update(float delta) override;
    void onEnterTransitionDidFinish() override;

protected:
    const char* getDumpKind() const override { return "StampTopScene"; }

private:
    StampTopScene() = default;
    bool init() override;
    void stampScrollLayerInit(std::uint8_t cardId);
    void stampInit();
    void lift(const std::vector<engine::Node*>& nodes, float angle, float length);

    std::uint8_t m_cardId { 1 };
    bool m_dragging { false };
    float m_optionHeight { 0 };
    UserEquipmentManager* m_owned { nullptr };
    engine::Node* m_card { nullptr };
    engine::ui::ScrollView* m_scroll { nullptr };
    Footer* m_footer { nullptr };
    BubbleNodeLayer* m_bubble { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    std::function<void()> m_afterEnter;
};
