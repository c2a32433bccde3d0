#pragma once

// The tab strip of a chat panel: one tab per chat kind the place offers
// (tag kind + 10), the current one selected, unread badges (tag 52) capped
// at 99, a tab modal over the strip that the panels enable while loading,
// and the tutorial cover (tag 50) while the chat tutorial is due. Tabs of
// a chat the player does not have (no friend to talk to, no partner, no
// guild) are grey and inert, and the current kind falls back to the first
// usable tab (the none kind when there is none).
//
// Threads: main thread only.

#include "room/data/ChatUtil.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

class ModalLayer;

class ChatHeader final : public engine::Node {
public:
    static constexpr int kLineTag = 1;
    static constexpr int kTabTagBase = 10;
    static constexpr int kTutorialCoverTag = 50;
    static constexpr int kBadgeTag = 52;
    static constexpr engine::Size kTabSize { 58, 20 };

    using TabCallback = std::function<void(std::uint8_t previousKind)>;
    using TutorialCallback = std::function<void()>;

    static ChatHeader* create(ChatUtil::ChatPlace place, std::uint8_t kind);

    // The kinds of the place's tabs, left to right (none for the battles).
    static std::vector<std::uint8_t> getTag(ChatUtil::ChatPlace place);
    // Tab units: one per tab and one more for the friend tab.
    static std::uint8_t getTagCnt(ChatUtil::ChatPlace place);
    // The kind a panel of the place starts on.
    static std::uint8_t getChatKind(ChatUtil::ChatPlace place);
    // Whether the player has the chat of the kind's tab.
    static bool isTabEnabled(std::uint8_t kind);

    std::uint8_t getChatKind() const { return m_kind; }
    ModalLayer* getTabModal() const { return m_tabModal; }
    void setTabCallback(TabCallback callback) { m_tabCallback = std::move(callback); }
    void setTutorialCallback(TutorialCallback callback) { m_tutorialCallback = std::move(callback); }

    // Redraws every badge; with a non-zero flag the current tab is left as it is.
    void createUnreadIcon(std::uint8_t flag);
    // Marks the kind read (0: the current kind) and drops its badge.
    void removeUnreadIcon(std::uint8_t kind);
    void removeModalLayerHeader();
    // The tab's touch: selects it and calls the tab callback with the kind
    // that was current.
    void callbackSelect(engine::Node* tab);

    engine::Node* getTab(std::uint8_t kind) const { return getChildByTag(kTabTagBase + kind); }

private:
    ChatHeader() = default;
    using Node::init;
    bool init(ChatUtil::ChatPlace place, std::uint8_t kind);
    const char* getDumpKind() const override { return "ChatHeader"; }
    engine::Node* makeTabImgs(std::uint8_t kind, bool selected);
    void addTab(std::uint8_t kind, bool selected, bool enabled, const engine::Vec2& position);
    void placeTabModal();
    std::uint32_t unreadCount(std::uint8_t kind) const;

    ChatUtil::ChatPlace m_place { ChatUtil::ChatPlace::Lobby };
    std::uint8_t m_kind { 0 };
    std::uint8_t m_tabCount { 0 };
    engine::Size m_tabSize;
    ModalLayer* m_tabModal { nullptr };
    TabCallback m_tabCallback;
    TutorialCallback m_tutorialCallback;
    float m_lineHeight { 0 };
    float m_tabY { 0 };
};
