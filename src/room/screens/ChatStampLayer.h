#pragma once

// The stamp picker: one page per favourite page ("DEF_CHAT_STAMP_PAGE_MAX"),
// each with its "DEF_CHAT_STAMP_SLOT_MAX" slots in up to five columns and two
// rows; a set slot shows its stamp (with the bonus mark when its id is a
// bonus id), an empty one the mount numbered across pages. A tap on a stamp
// while the pager stands still hands its id and bonus to the listener.
//
// Slots past the ten places of the grid are not drawn, whatever the server
// sets as the slot count.
//
// Threads: main thread only.

#include "room/screens/ChatPickerLayer.h"

#include <cstdint>
#include <vector>

class ChatStampLayerListener {
public:
    virtual ~ChatStampLayerListener() = default;
    virtual void onSendStamp(std::uint32_t /*stampId*/, bool /*bonus*/) { }
};

class ChatStampLayer final : public ChatPickerLayer {
public:
    static constexpr int kHeaderTag = 2;
    static constexpr int kPageLabelTag = 3;
    static constexpr int kStampTagBase = 100;
    static constexpr int kMountTagBase = 500;
    static constexpr int kBonusTag = 1;
    static constexpr int kMountLabelTag = 1;

    static ChatStampLayer* create(
        ChatStampLayerListener* listener, const std::vector<std::uint32_t>& bonusIds, const engine::Size& size);
    static ChatStampLayer* create(ChatStampLayerListener* listener, const engine::Size& size);

    static bool isFixPage(std::uint16_t page) { return page == 1; }
    // The grid place of a slot (from 1) for the slot count, as fractions of
    // the page; false when the grid has no place for it.
    static bool getSlotPlace(std::uint8_t slot, std::uint8_t slotMax, engine::Vec2& place);

    // Reloads the pages only when the list differs.
    void assignBonusStamp(const std::vector<std::uint32_t>& bonusIds);
    const std::vector<std::uint32_t>& getBonusIds() const { return m_bonusIds; }
    // The bonus marks on the current page, in slot order.
    std::vector<engine::Node*> getBonusStamp() const;

    engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t page) override;
    void callbackStamp(std::uint8_t slot);

private:
    ChatStampLayer() = default;
    using ChatPickerLayer::init;
    bool init(ChatStampLayerListener* listener, const std::vector<std::uint32_t>& bonusIds, const engine::Size& size);
    const char* getDumpKind() const override { return "ChatStampLayer"; }
    std::string headerImage(std::uint16_t page) const override;
    bool isBonus(std::uint32_t stampId) const;

    ChatStampLayerListener* m_listener { nullptr };
    std::vector<std::uint32_t> m_bonusIds;
};
