#pragma once

// The screen on which the player types a locked room's number: the brown
// pattern (or the open special event's picture), the header "クエスト参加"
// with its close, the embedded chat, the hint strip and the number pad.
// A full number stops the chat's reconnection and pushes the room search
// by key; the chat connects again when the screen shows once more.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Sprite;
}
class MyScene;
class ChatView;
class PassInput;

class QuestPassInputScene final : public engine::Layer {
public:
    static constexpr int kChatTag = 1;

    // The open special event's background picture for the kind; null for
    // none. The special events install it; without it the brown pattern stands.
    using BackgroundSource = std::function<engine::Sprite*(std::uint8_t questKind)>;
    static void setBackgroundSource(BackgroundSource source);

    // Quest music; the callers push it.
    static MyScene* scene(std::uint8_t questKind);
    static QuestPassInputScene* create(std::uint8_t questKind);

    void callbackReturn(engine::Ref* button);
    void transitionMatching(const std::string& number);
    PassInput* getPassInput() const { return m_input; }
    ChatView* getChatView() const;

    void onEnterTransitionDidFinish() override;

private:
    QuestPassInputScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t questKind);
    const char* getDumpKind() const override { return "QuestPassInputScene"; }

    std::uint8_t m_questKind { 0 };
    PassInput* m_input { nullptr };
};
