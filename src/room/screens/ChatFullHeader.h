#pragma once

// The title bar of the full-screen chat: the friend button ("To: " and the
// friend's name) or the title with its accessory, the close button at the
// right, and left of it the settings button, or for an official chat its
// detail button and, where the chat takes avatar pictures, the post button.
// Every button reports its number through the button callback.
//
// Threads: main thread only.

#include "core/SoundManager.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class TouchNode;

class ChatFullHeader final : public engine::Node {
public:
    enum class HeaderBtn : std::uint8_t { Friend = 0, Config = 1, ImgPost = 2, Detail = 3, Close = 4 };
    static constexpr engine::Size kFriendBtnSize { 178, 28 };
    static constexpr engine::Size kSmallBtnSize { 51, 28 };
    static constexpr engine::Size kImgPostBtnSize { 72, 28 };
    static constexpr int kTitleTag = 10;

    using BtnCallback = std::function<void(HeaderBtn button, engine::Node* node)>;

    static ChatFullHeader* create(std::uint8_t kind, const std::string& text);

    void setBtnCallback(BtnCallback callback) { m_btnCallback = std::move(callback); }
    // Rebuilds the buttons and the title.
    void createBtn(std::uint8_t kind, const std::string& text);
    // The header up to the close button's left edge.
    engine::Size getChatBtnArea() const;
    void removeUnreadIcon();
    void browseOnlyMask();
    engine::Node* getBtn(HeaderBtn button) const;
    TouchNode* getTouchNode(HeaderBtn button) const;
    void callbackSelect(engine::Node* node);

private:
    ChatFullHeader() = default;
    using Node::init;
    bool init(std::uint8_t kind, const std::string& text);
    const char* getDumpKind() const override { return "ChatFullHeader"; }
    void addBtn(HeaderBtn button, engine::Node* node, const engine::Vec2& position, TouchSe sound);

    std::uint8_t m_kind { 0 };
    engine::Node* m_base { nullptr };
    std::map<HeaderBtn, TouchNode*> m_touchNodes;
    BtnCallback m_btnCallback;
};
