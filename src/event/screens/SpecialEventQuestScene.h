#pragma once

// The way into the running special event's quests: forming a party (for a
// multi-difficulty event through the difficulty choice), or joining a room
// of the event's quests at random, among friends or by room number, under
// the event's header with its counters (points; chips for multi-difficulty,
// the raid currency for the raid). Opened with download, it first refreshes
// the events and their files once it is on stage (a failure leads to the
// lobby).
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

class MyScene;
class SpecialEventHeaderEx;

class SpecialEventQuestScene final : public engine::Layer {
public:
    static constexpr const char* kTitle = "パーティ結成";
    static constexpr const char* kBackground = "Bg/BgPatternBrown.png";
    static constexpr const char* kEventIcon = "Parts/Quest/IconFlagEvent.png";
    static constexpr const char* kPartyImage = "Parts/Quest/GuildQuestButtonParty.png";
    static constexpr const char* kFreeImage = "Parts/Quest/MainQuestButtonFree.png";
    static constexpr const char* kFriendImage = "Parts/Quest/MainQuestButtonFriend.png";
    static constexpr const char* kLockImage = "Parts/Quest/MainQuestButtonLock.png";
    enum Tag : int { kPartyTag = 1, kFreeTag = 2, kFriendTag = 3, kLockTag = 4 };

    static MyScene* scene(bool download);
    static SpecialEventQuestScene* create(bool download);

    void callbackPartyCreate();
    void callbackFree();
    void callbackFriend();
    void callbackDesignation();
    void callbackEventTop();
    void callbackReturn();

    void onEnterTransitionDidFinish() override;

    std::uint8_t getQuestKind() const { return m_questKind; }
    SpecialEventHeaderEx* getHeader() const { return m_header; }
    engine::Node* getButton(Tag tag) const;

protected:
    const char* getDumpKind() const override { return "SpecialEventQuestScene"; }

private:
    SpecialEventQuestScene() = default;
    using engine::Layer::init;
    bool init(bool download);
    void addBackground();
    void addTitle();
    void addButtons();

    std::uint8_t m_questKind { 0 };
    bool m_download { false };
    SpecialEventHeaderEx* m_header { nullptr };
    engine::Node* m_menu { nullptr };
};
