#pragma once

// "交換所選択": the three exchanges where stationery is obtained, each with its
// coin counter; the guild's is usable only with the guild feature open and
// the player in a guild, the partner's with the partner feature open. An
// unusable one is shaded and shows, while pressed, the rank it opens at.
// LetterMakeSystemNotUnlockPopup: the notice that a feature is still locked.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

class MyScene;

class LetterMakeTradeSelectScene final : public PopupBaseScene {
public:
    enum Exchange : std::uint8_t { FriendExchange = 0, GuildExchange = 1, PartnerExchange = 2 };
    static constexpr int kFirstButtonTag = 10;
    static constexpr float kFrameWidth = 280;
    static constexpr float kFrameHeight = 390;
    static constexpr float kContentLift = 10;

    static MyScene* scene();
    // Whether the player may use the exchange now.
    static bool isUsable(Exchange exchange);

    engine::Node* getButton(Exchange exchange) const;
    engine::Node* getBase() const { return m_base; }

private:
    LetterMakeTradeSelectScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "LetterMakeTradeSelectScene"; }
    void addButton(Exchange exchange, float y);

    engine::Node* m_base { nullptr };
};

class LetterMakeSystemNotUnlockPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const std::string& featureName);
    static std::string getText(const std::string& featureName) { return featureName + "機能が開放されていません"; }

private:
    LetterMakeSystemNotUnlockPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& featureName);
    const char* getDumpKind() const override { return "LetterMakeSystemNotUnlockPopup"; }
};
