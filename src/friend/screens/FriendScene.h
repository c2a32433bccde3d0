#pragma once

// The friend hub: five menu buttons (friend list, player search, friend
// chat, greetings, friend exchange) beside the standing guide, over the
// friend chat log. The footer opens it with a download of the friend data,
// the guide sliding in and speaking; the friend screens return to it built
// from the data held, the guide standing silent. A failed download given up
// returns to the lobby. Without friends the friend chat cannot be opened.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <array>
#include <cstdint>
#include <string>

class ChatView;
class Footer;
class HeaderEx;
class MyScene;
class NpcAnim;

namespace engine {
class Ref;
}

class FriendScene final : public engine::Layer {
public:
    static constexpr std::uint8_t kNpcId = 2;
    static constexpr float kSlideTime = 0.2f;
    static constexpr const char* kMenuLayout = "Layouts/Friend/FriendMenu.csb";
    // The guide's two lines: "_4_1.ogg" and "_4_2.ogg" of her downloaded voices.
    static constexpr const char* kVoiceSet = "_4_";
    static constexpr std::uint32_t kVoiceTakes = 2;
    // The menu buttons' names, in the order they stand from the top.
    static constexpr std::array<const char*, 5> kButtonNames { "list", "search", "chat", "greet", "trade" };

    static MyScene* scene(bool downloadFlg, bool slideInFlg);
    static FriendScene* create(bool downloadFlg, bool slideInFlg);
    bool init(bool downloadFlg, bool slideInFlg);

    // Builds the menu, the guide and the chat view.
    void downloadEnd();

    void callbackList(engine::Ref* sender);
    void callbackSearch(engine::Ref* sender);
    void callbackChat(engine::Ref* sender);
    void callbackGreet(engine::Ref* sender);
    void callbackTrade(engine::Ref* sender);

    // The menu item of a button (its layout's tag 1), null before the menu is built.
    engine::Node* getMenuButton(const char* name) const;
    bool isChatEnabled() const { return m_chatEnabled; }
    NpcAnim* getGuide() const { return m_npc; }
    ChatView* getChatView() const { return m_chatView; }
    HeaderEx* getHeader() const { return m_header; }
    // The voice the guide spoke, "" before (or without) it.
    const std::string& getSpokenVoice() const { return m_spokenVoice; }

private:
    FriendScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return "FriendScene"; }

    void addMenuButton(std::size_t index, float y, const char* icon, const char* caption);
    void speak();

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    ChatView* m_chatView { nullptr };
    NpcAnim* m_npc { nullptr };
    bool m_slideInFlg { false };
    bool m_chatEnabled { false };
    std::string m_spokenVoice;
};
