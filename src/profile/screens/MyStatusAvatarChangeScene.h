#pragma once

// The avatar slot list ("アバター切り替え"): the round thumbnails of the
// slots, two slot cards side by side on a pager, and the price button that
// buys the lowest slot number without a record. A card's switch or make
// button opens its confirmation; the list rebuilds itself when it is in
// front again after the stored slots gained a released one.
//
// Threads: main thread only.

#include "avatar/data/UserAvatar.h"
#include "ui/FeedPageLayer.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class HeaderEx;
class MyScene;
class TouchNode;
class UserAvatarSlot;

class MyStatusAvatarChangeScene final : public engine::Layer,
                                        public FeedDoublePageLayerDataSource,
                                        public FeedPageListener {
public:
    static constexpr int kThumTag = 20;
    static constexpr int kBandTag = 21;
    static constexpr int kRightArrowTag = 3;
    static constexpr int kLeftArrowTag = 4;
    static constexpr int kPanelTag = 5;
    static constexpr int kPriceGroupTag = 10;
    static constexpr const char* kPriceButtonName = "price_button";
    static constexpr const char* kBalloonName = "full_balloon";

    static MyScene* scene();

    engine::Node* nodeAtPage(FeedDoublePageLayer* pager, std::uint16_t page) override;
    engine::Size getPageSize() override;
    engine::Size getDoublePageSize() override;
    void onFeedPageEnd() override;

    void callbackReturn();
    void callbackMake(std::uint8_t slotNo);
    void callbackChange(std::uint8_t slotNo);
    void callbackPurchase();
    void callbackNotPurchaseBegin();
    void callbackNotPurchaseEnd();
    void updatePurchaseBtn();
    void reCreate();
    void callbackEmphaisPopCreate();

    // The first page shown for the stored slots and the current avatar.
    static std::uint16_t startPage(const std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>>& slots,
        std::uint32_t currentAvatarId);
    // The arrows' targets: two pages on, wrapping at the page count.
    static std::uint16_t rightTarget(std::uint16_t now, std::uint16_t pageCount);
    static std::uint16_t leftTarget(std::uint16_t now, std::uint16_t pageCount);
    // The lowest slot number without a record; 0 when every number has one.
    std::uint8_t freeSlotNo() const;

    FeedDoublePageLayer* getPager() const { return m_pager; }
    const std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>>& getSlots() const { return m_slots; }
    engine::Node* getPriceButton() const { return m_priceButton; }
    UserAvatar* getAvatar() const { return m_avatar.get(); }

private:
    MyStatusAvatarChangeScene() = default;
    using engine::Layer::init;
    bool init() override;
    const char* getDumpKind() const override { return "MyStatusAvatarChangeScene"; }
    using SlotMap = std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>>;
    static SlotMap readStoredSlots();
    static std::size_t releasedCount(const SlotMap& slots);
    void renewAvatar();
    void movePage(bool right);

    HeaderEx* m_header { nullptr };
    // The shared model of the stored avatar, read again after a change.
    engine::RefPtr<UserAvatar> m_avatar;
    engine::Node* m_priceButton { nullptr };
    TouchNode* m_priceTouch { nullptr };
    engine::Node* m_balloon { nullptr };
    FeedDoublePageLayer* m_pager { nullptr };
    std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>> m_slots;
    engine::Size m_doublePageSize;
};
