#pragma once

// The logo splash, the application's first scene: the maker's logo plays in
// seven sections with one of five logo voices while the start-up
// initialisation runs and the title's animations are preloaded; then it
// fades to the title. A tap shortens only the two holding sections.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <array>
#include <string>

class AnimBase;
class MyScene;
class TouchNode;

// The start-up work that every start runs before the title.
class InitGame {
public:
    // Starts reading the resource catalogue on its thread, resets the lobby
    // room id, builds the avatar part-layer table and deletes the value maps
    // that must not outlive a start.
    static void FirstBootInit();

protected:
    InitGame() = default;
};

class InitScene final : public engine::Layer, public InitGame {
public:
    static constexpr const char* kLayerName = "InitScene";
    static constexpr const char* kLogoFile = "Init/TitleLogo/TitleLogo.sam";
    static constexpr const char* kVoiceKey = "InitVoice";
    static constexpr int kLastSection = 7;
    static constexpr std::array<const char*, 6> kSections { "start_logo", "sound_voice", "repeat_logo", "end_logo",
        "start_text", "repeat_text" };
    static constexpr std::array<const char*, 5> kVoices { "Voice/Logo/Logo_486403637.ogg",
        "Voice/Logo/Logo_487668724.ogg", "Voice/Logo/Logo_547343275.ogg", "Voice/Logo/Logo_883916432.ogg",
        "Voice/Logo/Logo_923216152.ogg" };

    // A scene without music holding a new splash layer.
    static MyScene* scene();
    static InitScene* create();

    void nextSection(float unused);
    void nextScene(float unused);
    // A tap moves on only from the two holding sections (3 and 6).
    void callbackTouch();
    void callbackNextSection();
    void callbackVoice();

    int getSection() const { return m_section; }
    const std::string& getVoice() const { return m_voice; }
    AnimBase* getLogo() const { return m_logo; }
    TouchNode* getTouchNode() const { return m_touchNode; }

    ~InitScene() override;

private:
    InitScene() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    const char* getDumpKind() const override { return "InitScene"; }

    AnimBase* m_logo { nullptr };
    int m_section { 0 };
    TouchNode* m_touchNode { nullptr };
    std::string m_voice;
};
