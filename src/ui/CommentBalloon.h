#pragma once

// The speech balloon that pops up over a character for a moment: a comment
// in battle, a chat message or a chat stamp in a room. It opens by growing
// sideways over 0.15 s, stays 1.5 s, then hides (and leaves its parent when
// removable). Battle and room screens keep balloons in object pools: a
// pooled balloon is set up again with init (type, ...) and its plain init is
// skipped, and it counts as busy while it is on the stage.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
} // namespace engine

class CommentBalloon final : public engine::Node {
public:
    // The looks; any other value looks like White.
    enum Type : std::uint8_t {
        White = 0,
        WhiteOther = 1,
        Orange = 2,
        Skill = 3,
        Art = 4,
        WhiteTipLeft = 5,
        OrangeTipLeft = 6,
        BlueTipLeft = 7,
    };
    enum class Phase : std::uint8_t { Idle = 0, Opening = 1, Staying = 2 };

    // The pool's way in: one balloon through the plain init, autoreleased.
    static CommentBalloon* createEmpty();

    // Runs once per object (at once when the pool already built it): hidden,
    // type 0, nothing shown, removable, not flipped, target scale 1.
    bool init() override;
    bool init(std::uint8_t type, const std::string& text, float scale = 1);
    bool init(std::uint8_t type, std::uint32_t stampId, float scale = 1);

    // A new look; the extra children go.
    void setVisual(std::uint8_t type, const std::string& text);
    void setVisual(std::uint8_t type, std::uint32_t stampId);
    void setVisual(const std::string& text) { setVisual(m_type, text); }
    void setVisual(std::uint32_t stampId) { setVisual(m_type, stampId); }

    // Turns the balloon only, so that the text stays readable.
    void setFlipX(bool flipped);
    bool isFlipX() const { return m_flipped; }

    // Nodes that leave at the next look change; a null node is ignored.
    void addOtherChild(engine::Node* node, int zOrder, int tag);
    void removeOtherChild();

    void playOpen();
    void playClose();
    // Loads the battle balloons' pictures in the background, then calls back.
    static void preloadBattle(const std::function<void()>& done);

    // The scale opening grows to.
    void setScale(float scale) override;
    using Node::setScale;

    bool getRemovable() const { return m_removable; }
    void setRemovable(bool removable) { m_removable = removable; }

    std::uint8_t getType() const { return m_type; }
    Phase getPhase() const { return m_phase; }
    engine::Scale9Sprite* getBalloon() const { return m_balloon; }
    engine::Label* getLabel() const { return m_label; }
    engine::Sprite* getStamp() const { return m_stamp; }

    // The pool's bookkeeping: how many times the balloon is on the stage.
    std::uint8_t getUseCount() const { return m_useCount; }
    bool isFree() const { return m_useCount == 0; }
    bool getCreatedFlg() const { return m_createdFlg; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    CommentBalloon() = default;
    const char* getDumpKind() const override { return "CommentBalloon"; }

    void createBalloon(std::uint8_t type, const engine::Size& size);
    void createComment(const std::string& text);
    void createStamp(std::uint32_t stampId);
    void dropContents();
    // The balloon's turn for the flip flag.
    void turnBalloon();

    std::uint8_t m_type { 0 };
    engine::Scale9Sprite* m_balloon { nullptr };
    engine::Label* m_label { nullptr };
    engine::Sprite* m_stamp { nullptr };
    std::vector<engine::RefPtr<engine::Node>> m_otherChildren;
    bool m_flipped { false };
    float m_targetScale { 1 };
    float m_openDuration { 0 };
    float m_timeLeft { 0 };
    Phase m_phase { Phase::Idle };
    bool m_removable { true };
    std::uint8_t m_useCount { 0 };
    bool m_createdFlg { false };
};
