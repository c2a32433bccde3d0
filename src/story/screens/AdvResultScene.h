#pragma once

// After a quest's story: reports the story read ("adv/read_adv.php"),
// downloads the resources its answer lists and returns to the remembered
// quest entry screen (or the lobby), unless a return callback was given,
// which then runs instead. It draws nothing of its own: the request's
// waiting layer and the popups are what the player sees. Giving up a failed
// request leads to the lobby; a failed download offers a retry.
//
// Threads: main thread only.

#include "data/ResourceDownload.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>

class MyScene;
class QuestAdventureConnect;

class AdvResultScene final : public engine::Layer, public ResourceDownload {
public:
    using ReturnCallback = std::function<void()>;

    // Quest music.
    static MyScene* scene(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind,
        ReturnCallback onReturn);
    static AdvResultScene* create(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
        std::uint8_t questKind, ReturnCallback onReturn);

    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;
    void onEnter() override;
    void returnScene();

private:
    AdvResultScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind,
        ReturnCallback onReturn);
    const char* getDumpKind() const override { return "AdvResultScene"; }

    std::uint8_t m_advKind { 0 };
    std::uint32_t m_advId { 0 };
    std::uint8_t m_questKind { 0 };
    std::uint32_t m_questId { 0 };
    ReturnCallback m_onReturn;
    // Until the screen enters the running scene.
    QuestAdventureConnect* m_request { nullptr };
};
