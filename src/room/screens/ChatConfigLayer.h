#pragma once

// The chat settings of the full-screen chat: so far one switch, the block
// button, whose taps alternate blocking and unblocking the room. It reports
// each tap (with the new value) to its listener and sends nothing itself.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class ChatConfigLayerListener {
public:
    virtual ~ChatConfigLayerListener() = default;
    virtual void onSelectConfigLayer(const std::uint8_t /*buttonFlg*/, bool /*value*/) { }
};

class ChatConfigLayer final : public engine::Node, public TouchSimple {
public:
    static constexpr std::uint8_t BTN_FLG_BLOCK = 1;
    static constexpr int kMenuTag = 1;
    static constexpr int kBlockItemTag = 2;
    static constexpr int kBlockLabelTag = 3;

    struct BtnData {
        std::string image;
        std::string text;
    };

    // Bit 0 of the button bits shows the block button.
    static ChatConfigLayer* create(
        ChatConfigLayerListener* listener, std::uint8_t kind, std::uint32_t roomId, std::uint8_t buttonBits);
    // Empty for a flag that has no button.
    static BtnData getBtnData(std::uint8_t buttonFlg, bool value);

    void callbackSelect(engine::Ref* item);
    void updateBtn(std::uint8_t buttonFlg, bool value);
    bool getBtnValue(std::uint8_t buttonFlg) const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    ChatConfigLayer() = default;
    using Node::init;
    bool init(ChatConfigLayerListener* listener, std::uint8_t kind, std::uint32_t roomId, std::uint8_t buttonBits);
    const char* getDumpKind() const override { return "ChatConfigLayer"; }

    ChatConfigLayerListener* m_listener { nullptr };
    std::map<std::uint8_t, bool> m_values;
};
