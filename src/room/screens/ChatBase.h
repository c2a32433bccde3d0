#pragma once

// The frame of every chat panel, stacked from the bottom up: the footer,
// the translucent log background of the given height and the tab header.
// The panel swallows every touch that begins on it. Destroying it drops the
// chat avatar cache ("CADa.plist").
//
// Threads: main thread only.

#include "room/data/ChatUtil.h"
#include "ui/TouchSimple.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class ChatFooter;
class ChatHeader;

class ChatBase : public engine::Node, public TouchSimple {
public:
    static constexpr float kLogBgHeight = 140;
    static constexpr float kLogBgHeightMini = 70;
    static constexpr const char* kLogBgImage = "Telescopic/General/OnePieceBlackTranslucent.png";

    static ChatBase* create(ChatUtil::ChatPlace place, engine::Node* layer, float logHeight);
    // The pictures of the place's panel (footer, log, header and its tabs),
    // for a screen that loads them before the frame that builds the panel.
    static std::vector<std::string> getImageFiles(ChatUtil::ChatPlace place);

    // The chat tutorial has not been done and the place shows the official button.
    static bool isTutorial(ChatUtil::ChatPlace place);
    // The chat tutorial has not been done.
    static bool isTutorialDue();

    virtual bool init(ChatUtil::ChatPlace place, engine::Node* layer, float logHeight);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    virtual void onResizeLogBg(const engine::Size& /*oldSize*/, const engine::Size& /*newSize*/) { }
    // Covers the footer with a swallowing layer under the tag (once), and
    // takes it off again: a locked chat takes no input.
    void addLockCover(int tag);
    void removeLockCover(int tag) { removeChildByTag(tag); }
    // Grows the log upwards by dy (shrinks for a negative one), the header
    // with it; 0 does nothing.
    void stretch(float dy);
    virtual ChatHeader* getHeader() const { return m_header; }
    virtual ChatFooter* getFooter() const { return m_footer; }

    std::uint8_t getChatKind() const;
    engine::Node* getStampNode() const;
    engine::Sprite* getLogBg() const { return m_logBg; }
    ChatUtil::ChatPlace getPlace() const { return m_place; }
    void openKeyboard();
    void closeKeyboard();
    bool isStatusMenuEnable() const { return m_place != ChatUtil::ChatPlace::BattleWait; }

    ~ChatBase() override;

protected:
    ChatBase() = default;
    using Node::init;
    const char* getDumpKind() const override { return "ChatBase"; }

    engine::Sprite* m_logBg { nullptr };
    ChatUtil::ChatPlace m_place { ChatUtil::ChatPlace::Lobby };
    ChatHeader* m_header { nullptr };
    ChatFooter* m_footer { nullptr };
};
