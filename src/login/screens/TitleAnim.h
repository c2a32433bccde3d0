#pragma once

// The animated title: the background holding two layers of fireworks, the
// character and the logo with its title call. Each is a key-frame animation
// at the content scale. The splash preloads the files (and the fireworks'
// nineteen pictures) so that the title starts without loading.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <array>
#include <functional>
#include <string>

class TitleAnimFire : public AnimBase {
public:
    static constexpr int kFireworks = 19;
    static constexpr const char* kFireworkFormat = "Flash/General/Fireworks/%d.png";

    static void preload();
    // "start", looping.
    void playStart();

protected:
    TitleAnimFire() = default;
    using AnimBase::init;
    // Loads "Title/<name>/<name>.sam" and puts the fireworks into its
    // nineteen placeholders.
    bool initFire(const std::string& name);
};

class TitleAnimFrontFire final : public TitleAnimFire {
public:
    static constexpr const char* kName = "TopHanabiFront";
    static TitleAnimFrontFire* create();

private:
    TitleAnimFrontFire() = default;
    const char* getDumpKind() const override { return "TitleAnimFrontFire"; }
};

class TitleAnimBackFire final : public TitleAnimFire {
public:
    static constexpr const char* kName = "TopHanabiBack";
    static TitleAnimBackFire* create();

private:
    TitleAnimBackFire() = default;
    const char* getDumpKind() const override { return "TitleAnimBackFire"; }
};

class TitleAnimChara final : public AnimBase {
public:
    static constexpr const char* kFile = "Title/TopCh/TopCh.sam";
    static TitleAnimChara* create();
    static void preload();
    // "start", once.
    void playStart();

private:
    TitleAnimChara() = default;
    const char* getDumpKind() const override { return "TitleAnimChara"; }
};

class TitleAnimLogo final : public AnimBase {
public:
    static constexpr const char* kFile = "Title/TopLogo/TopLogo.sam";
    static constexpr const char* kVoiceKey = "voice";
    static constexpr float kVoiceDelay = 0.75f;
    // The title call is the first file of its voice.
    static constexpr int kVoiceNumber = 1;
    static constexpr std::array<const char*, 5> kVoicePrefixes { "Voice/Title/Title_486403637_",
        "Voice/Title/Title_487668724_", "Voice/Title/Title_547343275_", "Voice/Title/Title_883916432_",
        "Voice/Title/Title_923216152_" };

    static TitleAnimLogo* create();
    static void preload();
    // "start" then "repeat" for ever; kVoiceDelay later the ready callable,
    // then the title call.
    void playStart(const std::function<void()>& ready);
    const std::string& getVoice() const { return m_voice; }

    ~TitleAnimLogo() override;

private:
    TitleAnimLogo() = default;
    bool initLogo();
    const char* getDumpKind() const override { return "TitleAnimLogo"; }

    std::string m_voice;
};

class TitleAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "Title/TopBg/TopBg.sam";
    enum ChildZ : int { BackFireZ = 0, CharaZ = 1, LogoZ = 2, FrontFireZ = 3 };

    static TitleAnim* create();
    // The fireworks, the character and the logo; the background loads with
    // the title.
    static void preload();
    void playStart(const std::function<void()>& ready);

    TitleAnimLogo* getLogo() const { return m_logo; }

private:
    TitleAnim() = default;
    bool initTitle();
    const char* getDumpKind() const override { return "TitleAnim"; }

    TitleAnimBackFire* m_backFire { nullptr };
    TitleAnimChara* m_chara { nullptr };
    TitleAnimLogo* m_logo { nullptr };
    TitleAnimFrontFire* m_frontFire { nullptr };
};
