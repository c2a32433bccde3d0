#pragma once

// The lobby the beginning tutorial shows before the main quest, the gacha
// and the personal settings: a room of the lobby namespace that connects no
// socket, with the own avatar (and, from the gacha's form on, its guardian),
// the status panel, the chat log (no connection), three inert lobby buttons
// and the tutorial's footer, all under the tutorial overlay. A short script
// runs on it: the dimming, the guide's talk of the step's texts, a footer
// button lifted and pointed at, whose tap opens the next screen (the stage
// map, the gacha lesson), or a fade to the birth date screens.
//
// No event navigator: its tap would leave the tutorial in the middle of a
// step, with the step machine alive and the keys locked.
//
// Threads: main thread only.

#include "room/screens/RoomCommon.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class ChatView;
class Footer;
class MyScene;
class TutorialText;
namespace engine {
class Scene;
}

class TutorialLobby final : public RoomCommon {
public:
    enum class SectionType : std::uint8_t { MainQuest = 1, Gacha = 2, Setting = 4 };
    enum class Section : std::uint8_t {
        FadeOut = 0,
        MainQuestComment = 2,
        MainQuestSelect = 3,
        GachaComment = 6,
        GachaTap = 7,
        SettingMsg = 8,
        SettingProfilePop = 9,
    };
    enum Tag : int { MotionTag = 3, PresentTag = 4, MissionTag = 5, MenuTag = 8, BadgeTag = 1 };
    enum ZOrder : int { StatusZ = 51, MenuZ = 51, FooterZ = 53, ChatZ = 55, OverlayZ = 65535 };
    static constexpr int kQuestButton = 1;
    static constexpr int kGachaButton = 4;
    static constexpr const char* kPlayKey = "playSection";

    static MyScene* scene(SectionType type);
    static TutorialLobby* create(SectionType type);
    ~TutorialLobby() override;

    // The sections of a form, in order.
    static std::vector<Section> sectionsOf(SectionType type);
    void playSection();
    void nextPlaySectionLine();

    void onEnterTransitionDidFinish() override;

    SectionType getSectionType() const { return m_type; }
    Section getSection() const { return m_section; }
    Footer* getFooter() const { return m_footer; }
    ChatView* getChatView() const { return m_chatView; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    engine::Node* getLobbyMenu() const { return m_menu; }

protected:
    const char* getDumpKind() const override { return "TutorialLobby"; }

private:
    TutorialLobby() = default;
    using RoomCommon::init;
    bool init(SectionType type);
    void buildLobbyButtons(float panelHeight);
    void start();
    void sectionFadeOut();
    void sectionMainQuestComment();
    void sectionMainQuestSelect();
    void sectionGachaComment();
    void sectionGachaTap();
    void sectionSettingMsg();
    void sectionSettingProfilePop();
    // The next screen, once: a replace at once or through the fade.
    void leave(engine::Scene* (*builder)(), bool fade);
    void talk(std::uint16_t liftAt, int button, std::function<void()> skip, std::function<void()> onEnd);
    void lift(int button, BarPointedFinger* finger, float angle, float distance);
    // The step's texts, once the text store holds them.
    void holdBeginText();

    SectionType m_type { SectionType::MainQuest };
    std::vector<Section> m_sections;
    std::size_t m_index { 0 };
    Section m_section { Section::FadeOut };
    std::uint64_t m_textKey { 0 };
    engine::RefPtr<TutorialText> m_beginText;
    Footer* m_footer { nullptr };
    ChatView* m_chatView { nullptr };
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    engine::Node* m_menu { nullptr };
    bool m_started { false };
    bool m_left { false };
};
