#pragma once

// The friends an invitation goes to, picked in the caller's list in place.
// "決定" runs the completion callback; "やめる" puts the list back as it was
// at opening. There is no limit on the number of friends.
//
// Threads: main thread only.

#include "quest/screens/QuestLayerPopup.h"

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MyTableViewLayer;

class QuestInviteFriendSelectPopup final : public QuestLayerPopup {
public:
    static constexpr engine::Size kFrameSize { 300, 555 };
    static constexpr int kSelectButtonTag = 10;

    // One friend of the player's friend list.
    struct FriendRow {
        std::uint32_t avatarId { 0 };
        std::string name;
        std::uint16_t rank { 0 };
        std::uint32_t atk { 0 };
        std::uint32_t def { 0 };
        std::uint8_t equipKind { 0 };
        VariantMap appear;
    };
    // The friend list as its entries' keys order it ("0", "1", ... by
    // number), each read from its "status_data"; entries that are no map or
    // name no avatar are left out.
    static std::vector<FriendRow> readFriends();

    // The list must outlive the picker.
    static QuestInviteFriendSelectPopup* addNowScene(
        engine::Node* layer, std::vector<std::uint32_t>* selected, std::function<void()> completion);

    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    void callbackReset(engine::Ref* button);
    void callbackSelectFriend(std::size_t row);
    bool isCheck(std::uint32_t avatarId) const;
    const std::vector<FriendRow>& getFriends() const { return m_friends; }
    MyTableViewLayer* getTable() const { return m_table; }

private:
    QuestInviteFriendSelectPopup() = default;
    using PopupBaseScene::init;
    bool init(std::vector<std::uint32_t>* selected, std::function<void()> completion);
    const char* getDumpKind() const override { return "QuestInviteFriendSelectPopup"; }
    engine::Node* makeRow(std::size_t row);

    std::vector<std::uint32_t>* m_selected { nullptr };
    std::vector<std::uint32_t> m_atOpening;
    std::vector<FriendRow> m_friends;
    std::function<void()> m_completion;
    engine::Node* m_inner { nullptr };
    MyTableViewLayer* m_table { nullptr };
    engine::Size m_cellSize;
    float m_tableWidth { 0 };
};
