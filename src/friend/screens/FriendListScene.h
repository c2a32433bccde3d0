#pragma once

// The friend list with two tabs: the friends, each of whom can be released,
// and the requests waiting for the player's consent, each of which can be
// accepted or refused, or all at once. The rows are copies of the friend
// lists taken when the table is built; every request that replaces those
// lists ends by replacing this screen, so the copies never outlive their
// records. The header's sort button reorders the shown tab once the sort
// popup has confirmed a new order.
//
// Threads: main thread only.

#include "friend/data/FriendBase.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class Footer;
class HeaderEx;
class MyScene;
class MyTableViewLayer;
class SelectTabLayer;

namespace engine {
class Ref;
}

class FriendListScene final : public engine::Layer {
public:
    enum class Type : std::uint8_t { Friend = 0, Apply = 1 };

    static constexpr int kHeaderLineTag = 1;
    static constexpr int kEmptyBoxTag = 2;
    static constexpr int kTableTag = 3;
    static constexpr int kScrollBarTag = 4;
    static constexpr int kAllMenuTag = 5;

    static MyScene* scene(Type type);
    static FriendListScene* create(Type type);
    bool init(Type type);

    void callbackFriendList(engine::Ref* sender);
    void callbackApplyList(engine::Ref* sender);
    void callbackCheck(engine::Ref* sender);
    void callbackRelease(engine::Ref* sender);
    void callbackAllConsent(engine::Ref* sender);
    void callbackAllReject(engine::Ref* sender);
    void callbackSearch(engine::Ref* sender);
    void callbackSort(engine::Ref* sender);
    void callbackSortUpdate();
    void callbackReturn();

    Type getType() const { return m_type; }
    std::size_t getRowCount() const { return m_rowCount; }
    // The records the rows show, in row order.
    std::vector<const FriendBase*> getRows() const;
    SelectTabLayer* getTabBar() const { return m_tabBar; }
    HeaderEx* getHeader() const { return m_header; }
    bool getSortChanged() const { return m_sortChanged; }
    // The row's node as the table would build it.
    engine::Node* makeRow(std::size_t row);

private:
    FriendListScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return "FriendListScene"; }

    void createTableView();
    void createSelectTab();
    void copyRows();
    void rebuildHeaderLine(float top);
    void rebuildAllMenu(float top);
    static void push(MyScene* scene);

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    SelectTabLayer* m_tabBar { nullptr };
    MyTableViewLayer* m_table { nullptr };
    Type m_type { Type::Friend };
    std::size_t m_rowCount { 0 };
    // Held, so that a list replaced under the screen cannot leave a row without its record.
    std::vector<engine::RefPtr<FriendBase>> m_rows;
    engine::Size m_rowSize;
    bool m_sortChanged { false };
};
