#pragma once

// The quest, event or battle period has ended. "閉じる" refreshes the kind's
// quests (QuestGetDataConnect) and then opens the screen the player goes on
// from; a refresh whose retry the player declined leads to the lobby, so the
// player never stays on a screen of an ended quest.
//
// The code is kept whole: compared with the record's signed 16-bit period-end
// code, a code cut to 8 bits would never match a value past 255.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

class QuestPeriodEndPopup final : public PopupBaseScene {
public:
    enum class SceneType : std::uint8_t { MakeRoom = 0, BattleDownload = 1 };

    static constexpr float kWidth = 300;
    static constexpr float kHeight = 180;
    static constexpr float kTextSize = 12;

    // Pushable (quest music, the running screen behind); null when the popup
    // cannot be made.
    static MyScene* scene(SceneType type, std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg,
        std::int16_t code);

    static std::string getMessage(std::uint8_t questKind, std::int16_t code);
    // The screen to go on from; the lobby where nothing else fits or the
    // remembered entry screen is missing.
    engine::Scene* createNextScene() const;
    void nextScene(engine::Ref* button);

private:
    QuestPeriodEndPopup() = default;
    using PopupBaseScene::init;
    bool init(SceneType type, std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg, std::int16_t code);
    const char* getDumpKind() const override { return "QuestPeriodEndPopup"; }
    bool isBattlePeriodEnd() const;
    void onRefreshed();

    SceneType m_type { SceneType::MakeRoom };
    std::uint8_t m_questKind { 0 };
    std::uint32_t m_questId { 0 };
    std::uint8_t m_hostFlg { 0 };
    std::int16_t m_code { 0 };
    bool m_closing { false };
};
