#pragma once

// Who is speaking beside a guardian on the battle field, and what: the
// owner's round thumbnail and a balloon with a chat line, a chat stamp or
// the shout of the manual skill the guardian has just used. The shout is
// picked by the run's first shared random value, so that every client shows
// the same words.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

class CommentBalloon;
class GuardianBattleChar;
class GuardianBattlePlayer;

class GuardianBattleChatBalloon final : public engine::Node {
public:
    static constexpr const char* kMountImage = "Parts/Thum/RoundThumbnailMountBlue.png";
    static constexpr const char* kFrameImage = "Parts/Thum/RoundThumbnailFrameBlue.png";
    static constexpr float kTextScale = 1.2f;
    static constexpr float kStampScale = 0.8f;
    static constexpr float kMountStay = 1.5f;

    static GuardianBattleChatBalloon* create(GuardianBattlePlayer* player, GuardianBattleChar* character);

    // The two shouts a skill may draw, in order, and the one of a run.
    static std::string shoutText(const std::string& guardianName, const std::string& skillName, std::int32_t random);

    void setComment(const std::string& text, bool skill);
    void setComment(std::uint32_t stampId);

    engine::Sprite* getMount() const { return m_mount; }
    // The newest balloon shown, or null.
    CommentBalloon* getLastBalloon() const { return m_lastBalloon; }

private:
    GuardianBattleChatBalloon() = default;
    using Node::init;
    bool init(GuardianBattlePlayer* player, GuardianBattleChar* character);
    const char* getDumpKind() const override { return "GuardianBattleChatBalloon"; }

    bool leftSide() const;
    std::uint8_t messageKind() const;
    void show(CommentBalloon* balloon, bool mirror);
    void listenSetSkill(std::int32_t skillSetId);

    GuardianBattleChar* m_character { nullptr };
    GuardianBattlePlayer* m_player { nullptr };
    engine::Sprite* m_mount { nullptr };
    CommentBalloon* m_lastBalloon { nullptr };
};
