#pragma once

// The exchange tab of the gacha top: the gachas paid with recycle points and
// the recycle exchange list, under two tabs when there are both (else the
// one there is). The list shows the offers of the stored line-up that are in
// their period, each with its reward, price, exchanges left and time left; a
// tap opens the confirmation, or the shortfall notice when the balance falls
// short, or for a closed offer a notice that it can no longer be taken. It
// is built anew, at the same scroll offset, whenever the stored line-up
// changes. The times are those of the device clock when the list was built.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <utility>

class ListenerManager;
class RecycleTrade;
class RecycleTradeData;
class UserAvatar;

namespace engine::ui {
class ScrollView;
class Widget;
}

class RecycleTradeListView final : public engine::Layer {
public:
    static constexpr const char* kItemLayout = "Layouts/Gacha/RecycleTradeItem.csb";
    static constexpr int kBaseTag = 181;
    static constexpr int kNameTag = 18;
    static constexpr int kTimeTag = 19;
    static constexpr int kPriceTag = 36;
    static constexpr int kRestTag = 37;
    static constexpr int kThumbTag = 179;
    static constexpr const char* kBannerAreaName = "banner_area";

    static RecycleTradeListView* create(engine::Node* gachaScreen, const engine::Size& size);

    void refleshRecycleTradeLayout();
    engine::Node* recycleTradeView(std::int32_t key, RecycleTradeData* offer);

    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }
    // The rows by entry key, in the order listed.
    const std::map<std::int32_t, engine::Node*>& getRows() const { return m_rows; }

protected:
    const char* getDumpKind() const override { return "RecycleTradeListView"; }

private:
    RecycleTradeListView() = default;
    using engine::Layer::init;
    bool init(engine::Node* gachaScreen, const engine::Size& size);
    void addBanner(engine::Node* area);
    void onRowTap(std::int32_t key, bool closed, const RecycleTradeData& offer, bool stampOwned);

    engine::Node* m_gachaScreen { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    engine::RefPtr<UserAvatar> m_avatar;
    engine::RefPtr<RecycleTrade> m_lineUp;
    ListenerManager* m_listeners { nullptr };
    std::map<std::int32_t, engine::Node*> m_rows;
};

class GachaRecyclePage final : public engine::Layer {
public:
    enum class RecycleViewKind : std::uint8_t { None = 0, Gacha = 1, Trade = 2 };

    static constexpr const char* kHeadLayout = "Layouts/Gacha/RecycleTradeHead.csb";
    static constexpr int kListTag = 1;

    static GachaRecyclePage* create(engine::Node* gachaScreen, const engine::Size& size);

    void selectTab(RecycleViewKind kind);
    RecycleViewKind getSelected() const { return m_selected; }

protected:
    const char* getDumpKind() const override { return "GachaRecyclePage"; }

private:
    GachaRecyclePage() = default;
    using engine::Layer::init;
    bool init(engine::Node* gachaScreen, const engine::Size& size);
    engine::Node* makeList(RecycleViewKind kind) const;

    RecycleViewKind m_selected { RecycleViewKind::None };
    engine::Node* m_gachaScreen { nullptr };
    // Per tab: the picture of the chosen tab and the button.
    std::map<RecycleViewKind, std::pair<engine::Node*, engine::ui::Widget*>> m_tabs;
    engine::Size m_listSize;
};
