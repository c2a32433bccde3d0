#pragma once

// The fixed phrase picker: the phrases of "CWDa.plist" six to a page in id
// order, on a wrapping pager. A tap on a phrase while the pager stands still
// hands its id and text to the listener.
//
// Threads: main thread only.

#include "room/screens/ChatPickerLayer.h"

#include <cstdint>
#include <map>
#include <string>

class ChatFixedWordLayerListener {
public:
    virtual ~ChatFixedWordLayerListener() = default;
    virtual void onSendFixedWord(const std::uint8_t /*wordId*/, const std::string& /*text*/) { }
};

class ChatFixedWordLayer final : public ChatPickerLayer {
public:
    static constexpr int kPerPage = 6;
    static constexpr int kMenuTag = 1;
    static constexpr int kItemLabelTag = 2;
    static constexpr int kHeaderTag = 3;
    static constexpr int kPageLabelTag = 4;
    static constexpr const char* kSelectSe = "Se/General/ButtonSelect.ogg";

    static ChatFixedWordLayer* create(ChatFixedWordLayerListener* listener, const engine::Size& size);

    engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t page) override;
    void callbackFixWord(engine::Ref* item);

private:
    ChatFixedWordLayer() = default;
    using ChatPickerLayer::init;
    bool init(ChatFixedWordLayerListener* listener, const engine::Size& size);
    const char* getDumpKind() const override { return "ChatFixedWordLayer"; }
    std::string headerImage(std::uint16_t) const override { return "Parts/Status/TextStampFixed.png"; }
    engine::Node* makeItem(const std::string& text);

    ChatFixedWordLayerListener* m_listener { nullptr };
    std::map<std::uint8_t, std::string> m_words;
};
