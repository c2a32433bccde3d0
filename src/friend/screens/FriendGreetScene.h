#pragma once

// The greeting screen: the friends, each with a greet button that is done
// once he has been greeted, and a button that greets every friend at once
// (shaded once all are greeted, hidden without friends). The rows are a
// copy of the friend list taken when the view is built; the greeting's end
// popup rebuilds the screen, so the new greeted flags show. The header's
// sort button reorders the rows once the sort popup has confirmed a new
// order.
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

namespace engine {
class Ref;
}

class FriendGreetScene final : public engine::Layer {
public:
    static constexpr int kTableTag = 1;
    static constexpr const char* kLineText = "あいさつをするとフレンドコインが獲得できます";

    static MyScene* scene();
    static FriendGreetScene* create();
    bool init() override;

    void callbackGreet(engine::Ref* sender);
    void callbackAllGreet(engine::Ref* sender);
    void callbackSearch(engine::Ref* sender);
    void callbackSort(engine::Ref* sender);
    void callbackSortUpdate();
    void callbackReturn();

    std::size_t getRowCount() const { return m_rows.size(); }
    const std::vector<engine::RefPtr<UserFriendBase>>& getRows() const { return m_rows; }
    // The all-greet button; null without friends.
    engine::Node* getAllGreetButton() const { return m_allGreet; }
    bool isAllGreetEnabled() const { return m_allGreetEnabled; }
    bool getSortChanged() const { return m_sortChanged; }
    engine::Node* makeRow(std::size_t row);

private:
    FriendGreetScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return "FriendGreetScene"; }

    void createView();
    void copyRows();

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    engine::Node* m_headerLine { nullptr };
    engine::Node* m_allGreet { nullptr };
    MyTableViewLayer* m_table { nullptr };
    // Held, so that a list replaced under the screen cannot leave a row without its record.
    std::vector<engine::RefPtr<UserFriendBase>> m_rows;
    engine::Size m_rowSize;
    bool m_allGreetEnabled { false };
    bool m_sortChanged { false };
};
