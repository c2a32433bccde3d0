#pragma once

// The bar at the top of a full screen: a title with its accent mark at the
// left, the back or close button at the right and, between them, the items
// and counters the screen adds, placed from the right edge leftwards 5
// points apart. A touch blocker under the items keeps taps on the bar from
// the screen below; raised above them it disables the whole bar. The bar
// owns a back-key handler of priority 0 that does what the back button does.
//
// Counters show a value of a record that belongs to a feature (the avatar,
// the owned items, the guild, the partner). The ground reaches them through
// counter sources the features install at start-up; without one a counter
// reads 0 and keeps its text on every notification.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "ui/GreyTintKeeper.h"
#include "ui/ListenerManager.h"
#include "ui/TouchNode.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class ModalLayer;

class HeaderTitle final : public engine::Node {
public:
    using Callback = std::function<void()>;
    using Predicate = std::function<bool()>;

    enum Flag : std::uint8_t { Title = 1, Back = 2, Close = 4, Masked = 8 };
    static constexpr int kBaseTag = 5;
    static constexpr int kReturnTag = 9;
    static constexpr float kItemGap = 5;
    static constexpr int kEnabledBlockerZ = 0;
    static constexpr int kDisabledBlockerZ = 2147483647;
    static constexpr const char* kBackImage = "Parts/Header/HeaderBackButtonGreen.png";
    static constexpr const char* kCloseImage = "Parts/Header/HeaderCloseButtonGreen.png";
    static constexpr const char* kAccentImage = "Parts/Header/HeaderTitleAcc.png";
    static constexpr const char* kReturnSe = "Se/General/ButtonReturn.ogg";

    // The counters whose values come from features' records.
    enum class Counter : std::uint8_t {
        Point, // paid stones, purchased plus given
        Money,
        RecyclePt,
        FriendCoin,
        GachaTicket, // owned count of item id 5
        GuildCoin,
        GuildUserPoint,
        PartnerCoin,
        PartnerUserPoint,
    };
    // Follows a record's changes: registers on the holder a listener that
    // hands each new value to changed.
    using Follow = std::function<void(ListenerManager& holder, std::function<void(std::int32_t)> changed)>;
    struct CounterSource {
        // The value when the counter is made.
        std::function<std::int32_t()> current;
        // Without one the counter keeps its text.
        Follow follow;
    };
    // The follow of a record's event: the value read from each payload.
    template <class Payload>
    static Follow following(const TypedEvent<Payload>& event, std::function<std::int32_t(const Payload&)> read)
    {
        return [event, read](ListenerManager& holder, std::function<void(std::int32_t)> changed) {
            holder.setListener(event.name(), [event, read, changed](engine::EventCustom* posted) {
                if (const Payload* payload = event.payloadOf(posted))
                    changed(read(*payload));
            });
        };
    }
    // The counters show signed numbers; the server's unsigned words stop at the top.
    static std::int32_t shownCount(std::uint32_t value)
    {
        return static_cast<std::int32_t>(std::min<std::uint32_t>(value, std::numeric_limits<std::int32_t>::max()));
    }
    // An empty source reads 0.
    static void setCounterSource(Counter counter, CounterSource source);
    // A counter's layout file and the tag path of its number text.
    struct CounterLayout {
        const char* file;
        int outerTag;
        int textTag;
    };

    static HeaderTitle* create(std::uint8_t flags, const std::string& title, const Callback& callback, bool backKeyFlg);
    static HeaderTitle* createTitle(const std::string& title);
    static HeaderTitle* createTitleReturn(const std::string& title, const Callback& callback);
    static HeaderTitle* createTitleClose(const std::string& title, const Callback& callback);

    // Only with the title flag; an existing label only changes its text.
    void setTitle(const std::string& text);

    // Places the node as the next right-side item.
    engine::Node* addItem(engine::Node* node);
    // The node made a button that plays the return sound, then placed.
    engine::Node* addItem(engine::Node* node, const Callback& callback);
    // A yellow text button.
    engine::Node* addItem(const std::string& caption, const Callback& callback);
    // A blue sort button; "並び順" under the caption carries the tag.
    engine::Node* addSortItem(const std::string& caption, int tag, const Callback& callback);
    engine::Node* addSortItem(const std::string& caption, const Callback& callback);
    // Every right-side item but the back or close button goes.
    void removeItem();

    // The counters, placed as items and kept current by their notification.
    engine::Node* addPoint();
    engine::Node* addMoney();
    engine::Node* addRecyclePt();
    engine::Node* addGachaTicket();
    engine::Node* addGuildCoin();
    engine::Node* addGuildUserPoint();
    engine::Node* addPartnerCoin();
    engine::Node* addPartnerUserPoint();
    engine::Node* addFriendCoin();
    engine::Node* addEventPtManual(std::int32_t value);
    engine::Node* addEventChip(std::int32_t value);
    // Counter layouts with their current value, not placed, not listening.
    static engine::Node* getHeaderMenuGuildCoinNode();
    static engine::Node* getHeaderMenuGuildUserPointNode();
    static engine::Node* getHeaderMenuPartnerCoinNode();
    static engine::Node* getHeaderMenuPartnerUserPointNode();
    static engine::Node* getHeaderMenuFriendCoinNode();

    // The back or close button: the return callback, or a fade to the lobby.
    void callbackReturn(engine::Ref* sender);
    // The back key: silent and inert while the predicate answers false.
    void onAndroidBack();

    void setCallback(const Callback& callback) { m_callback = callback; }
    const Callback& getCallback() const { return m_callback; }
    void setIsCallback(const Predicate& predicate) { m_isCallback = predicate; }
    const Predicate& getIsCallback() const { return m_isCallback; }

    // Disabled, the touch blocker stands above every item and the items are
    // grey; enabled, they get their colours back.
    void setEnable(bool enabled);

    engine::Node* getReturn() const;
    engine::Node* getBase() const { return m_base; }
    bool getBackKeyEnabled() const { return m_backKeyEnabled; }
    void setBackKeyEnabled(bool flag) { m_backKeyEnabled = flag; }
    TouchNode* getItemTouchNode() const { return m_itemTouchNode; }
    engine::Node* getItemTouchSprite() const { return m_itemTouchSprite; }
    std::size_t getItemCount() const { return m_items.size(); }
    engine::Node* getItem(std::size_t index) const { return m_items.at(index).get(); }

private:
    HeaderTitle() = default;
    using Node::init;
    bool init(std::uint8_t flags, const std::string& title, const Callback& callback, bool backKeyFlg);
    const char* getDumpKind() const override { return "HeaderTitle"; }

    static engine::Node* makeCounter(const CounterLayout& layout, std::int32_t value);
    // Placed; with a notification, refreshed from the record it carries.
    engine::Node* addCounter(const CounterLayout& layout, std::int32_t value);
    engine::Node* addCounter(const CounterLayout& layout, Counter counter);

    std::uint8_t m_flags { 0 };
    ModalLayer* m_blocker { nullptr };
    engine::Node* m_titleLabel { nullptr };
    engine::Node* m_base { nullptr };
    // Held: a screen may take an item off the bar itself.
    std::vector<engine::RefPtr<engine::Node>> m_items;
    Callback m_callback;
    Predicate m_isCallback;
    ListenerManager* m_listeners { nullptr };
    bool m_backKeyEnabled { true };
    TouchNode* m_itemTouchNode { nullptr };
    engine::Node* m_itemTouchSprite { nullptr };
    GreyTintKeeper m_greyItems;
};
