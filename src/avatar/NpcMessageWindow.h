#pragma once

// The talk window of the tutorials and feature guides: the window picture
// with a guide's picture, messages shown whole one after another (each may
// carry a callback run when it shows), a bobbing "next" marker, an optional
// fast-forward button (a step every 0.13 s while held) and an optional skip
// button that asks before skipping. The screen calls nextMsg on every tap;
// the window closes after its last message and then calls the message-end
// callback once.
//
// Messages may colour parts of themselves: "<red>...</>" or "<#ff0000>...</>"
// (colour names or "#" hexadecimal colours); the tags are not shown.
//
// Threads: main thread only.

#include "engine/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
}
class TouchNode;
class TutorialTextModel;

class NpcMessageWindow final : public engine::Sprite {
public:
    // The guide pictures; any other value gives no picture.
    enum NpcImage : std::int32_t { Npc1 = 0, Npc2 = 1, Npc3 = 2 };
    using Callback = std::function<void()>;
    using Message = std::pair<std::string, Callback>;

    static constexpr const char* kWindowImage = "Parts/Tutorial/TutorialWindow.png";
    static constexpr const char* kFastImage = "Parts/Tutorial/ButtonFast.png";
    static constexpr const char* kSkipImage = "Parts/Ad/ButtonSkip.png";
    static constexpr const char* kNextImage = "Parts/Ad/IconTextMove.png";
    static constexpr float kFastInterval = 0.13f;

    // The lines of the text up to the first empty one, the picture of its
    // guide, placed at the top or bottom of the parent (not added to it).
    // Nothing without a text or without a first line.
    static NpcMessageWindow* create(TutorialTextModel* text, engine::Node* parent, bool fastFlg, Callback skip);
    static NpcMessageWindow* create(std::int32_t npcImage, std::vector<Message> messages, bool fastFlg, Callback skip);
    // picture may be null: a window without picture.
    static NpcMessageWindow* create(engine::Sprite* picture, std::vector<Message> messages, bool fastFlg,
        Callback skip);
    static NpcMessageWindow* create(std::vector<Message> messages, bool fastFlg, Callback skip);

    // "Parts/Tutorial/TutorialNpc<n>.png"; the bare directory for no picture.
    static std::string getNpcIdImgPath(std::int32_t npcImage);

    // Shows the next message on the next frame, or closes after the last;
    // requests within one frame count once.
    void nextMsg();
    // number is 1-based; 0 or beyond the last message is ignored. A callback
    // for the message showing now runs at once.
    void setMsgFunc(std::uint16_t number, Callback callback);
    void exitMsg(bool removeFlg);
    void changePlace(const engine::Vec2& position);
    void changeImage(std::int32_t npcImage);
    void makeMassage(std::size_t index);
    void applyFontStyle();
    void skipPopup();
    void fastMsgUpdate(float dt);

    bool getDeleteFlg() const { return m_deleteFlg; }
    const Callback& getOnMsgEnd() const { return m_onMsgEnd; }
    void setOnMsgEnd(Callback callback) { m_onMsgEnd = std::move(callback); }

    std::size_t getIndex() const { return m_index; }
    engine::Label* getLabel() const { return m_label; }
    engine::Sprite* getNextMark() const { return m_next; }
    engine::Sprite* getPicture() const { return m_picture; }
    engine::Sprite* getFastButton() const { return m_fast; }
    engine::Sprite* getSkipButton() const { return m_skip; }

private:
    NpcMessageWindow() = default;
    using engine::Sprite::init;
    bool init(engine::Sprite* picture, std::vector<Message> messages, bool fastFlg, Callback skip);
    const char* getDumpKind() const override { return "NpcMessageWindow"; }

    void advance();
    void addFastButton();
    void addSkipButton();
    // The picture's squash when a message shows.
    void squash();

    std::vector<Message> m_messages;
    std::size_t m_index { 0 };
    engine::Label* m_label { nullptr };
    engine::Sprite* m_next { nullptr };
    engine::Sprite* m_picture { nullptr };
    engine::Sprite* m_fast { nullptr };
    engine::Sprite* m_skip { nullptr };
    Callback m_skipCallback;
    Callback m_onMsgEnd;
    bool m_skipMark { false };
    bool m_deleteFlg { false };
};
