#pragma once

// The choice of how friend lists are ordered (last login, total power or
// rank; ascending or descending), over the running screen. The chosen
// button of each group is marked and cannot be tapped. OK stores the
// choice, re-sorts the friends and the pending requests and sets the
// caller's flag; cancel (also the back key) stores nothing and clears it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <array>
#include <cstdint>

class FriendSortPopup : public PopupBaseScene {
public:
    using CsbSortTag = std::int32_t;
    static constexpr std::array<CsbSortTag, 3> kCsbItemTagData { 3, 4, 5 };
    static constexpr std::array<CsbSortTag, 2> kCsbOrderTagData { 7, 8 };

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(bool* changed);
    virtual bool init(bool* changed);

    virtual void callbackItemSort(engine::Ref* button);
    virtual void callbackOrderSort(engine::Ref* button);
    virtual void callbackYes(engine::Ref* sender);
    virtual void callbackNo(engine::Ref* sender);
    virtual void close();
    static void createActiveMask(engine::Node* button);

    std::uint8_t getSelectedItem() const { return m_item; }
    engine::Node* getContent() const { return m_content; }

protected:
    using PopupBaseScene::init;
    FriendSortPopup() = default;
    const char* getDumpKind() const override { return "FriendSortPopup"; }

private:
    // Moves the mark of one group to the tapped button.
    template <std::size_t N>
    void choose(engine::Ref* button, int groupTag, const std::array<CsbSortTag, N>& tags, std::uint8_t& selected);

    engine::Node* m_layout { nullptr };
    engine::Node* m_content { nullptr };
    std::uint8_t m_item { 0 };
    std::uint8_t m_order { 0 };
    bool* m_changed { nullptr };
    bool m_closed { false };
};
