/*
 * Shows the stored sort choice as two groups of buttons and lets the player change it on local
 * copies, m_item and m_order, each an index into its group's tag table. A tap moves the mark
 * through choose(), and nothing is stored before callbackYes. Confirming and cancelling both check
 * m_closed, so only the first of them writes the caller's flag and pops the popup.
 */
#include "friend/screens/FriendSortPopup.h"

#include "ui/TouchSe.h"
#include "friend/data/FriendBase.h"
#include "friend/data/UserFriend.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {

// Gives null for missing content, a missing group or a node that is not a button; wire() accepts
// that null.
engine::ui::Button* buttonIn(engine::Node* content, int groupTag, int tag)
{
    engine::Node* group = content ? content->getChildByTag(groupTag) : nullptr;
    return group ? dynamic_cast<engine::ui::Button*>(group->getChildByTag(tag)) : nullptr;
}

void wire(engine::ui::Button* button, TouchSe se, const std::function<void(engine::Ref*)>& action)
{
    if (button == nullptr)
        return;
    button->setPressedActionEnabled(true);
    button->addClickEventListener([se, action](engine::Ref* sender) {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(se));
        action(sender);
    });
}

} // namespace

MyScene* FriendSortPopup::scene(bool* changed)
{
    auto* layer = new FriendSortPopup();
    return namedSceneOver(layer, layer->init(changed), "FriendSortPopup");
}

bool FriendSortPopup::init(bool* changed)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Kept as a pointer and written only when the popup closes, so the caller's flag has to live
    // until then. Null is allowed.
    m_changed = changed;
    // Entry 0 is the index of the sort item, entry 1 the direction.
    const std::vector<std::uint8_t> stored = FriendBase::readSortData();
    m_item = stored[0];
    m_order = stored[1];
    m_layout = engine::layout::createNode("Layouts/Friend/FriendSort.csb");
    if (m_layout == nullptr)
        return false;
    m_layout->setAnchorPoint({ 0.5f, 0.5f });
    m_layout->setIgnoreAnchorPointForPosition(false);
    setFrame(m_layout, visibleCentre());
    m_content = m_layout->getChildByTag(1);
    if (m_content == nullptr)
        return false;
    for (std::size_t index = 0; index < kCsbItemTagData.size(); ++index) {
        engine::ui::Button* button = buttonIn(m_content, 2, kCsbItemTagData[index]);
        // A stored item outside the table, such as 5, matches no index, so no button starts
        // marked.
        if (button && index == m_item) {
            button->setEnabled(false);
            createActiveMask(button);
        }
        // The marked button is wired as well, since it can be tapped again once the mark has moved
        // away.
        wire(button, TouchSe::Select, [this](engine::Ref* sender) { callbackItemSort(sender); });
    }
    for (std::size_t index = 0; index < kCsbOrderTagData.size(); ++index) {
        engine::ui::Button* button = buttonIn(m_content, 6, kCsbOrderTagData[index]);
        // Any stored direction but 0 reads as descending.
        if (button && index == (m_order == 0 ? 0u : 1u)) {
            button->setEnabled(false);
            createActiveMask(button);
        }
        wire(button, TouchSe::Select, [this](engine::Ref* sender) { callbackOrderSort(sender); });
    }
    // Brings the value in line with the button marked above. A stored 3 left as it is would fail
    // the size test in choose(), and the old mark would stay beside the new one.
    if (m_order != 0)
        m_order = 1;
    wire(dynamic_cast<engine::ui::Button*>(m_content->getChildByTag(9)), TouchSe::Yes,
        [this](engine::Ref* sender) { callbackYes(sender); });
    wire(dynamic_cast<engine::ui::Button*>(m_content->getChildByTag(10)), TouchSe::No,
        [this](engine::Ref* sender) { callbackNo(sender); });
    if (KeyBoardBase* keys = KeyBoardBase::create(0)) {
        keys->setCallBackAndroidBackKey([this] { close(); });
        addChild(keys);
    }
    return true;
}

// The frame gets tag 1, by which choose() removes it again; the two must stay the same.
void FriendSortPopup::createActiveMask(engine::Node* button)
{
    const engine::Size size = button->getContentSize();
    engine::Scale9Sprite* frame = Layout::makeActiveBtn(size);
    frame->setPosition(size.width / 2, size.height / 2);
    button->addChild(frame, 0, 1);
}

template <std::size_t N>
void FriendSortPopup::choose(
    engine::Ref* tapped, int groupTag, const std::array<CsbSortTag, N>& tags, std::uint8_t& selected)
{
    auto* button = dynamic_cast<engine::ui::Button*>(tapped);
    if (button == nullptr)
        return;
    const auto at = std::find(tags.begin(), tags.end(), button->getTag());
    // An unknown tag or the choice already made changes nothing. With items { 3, 4, 5 } and
    // selected 0, a tap on tag 5 gives index 2: button 5 is marked and disabled, button 3 freed,
    // and selected becomes 2.
    if (at == tags.end() || static_cast<std::size_t>(at - tags.begin()) == selected)
        return;
    button->setEnabled(false);
    createActiveMask(button);
    // An index outside the table has no previous button to free.
    if (selected < tags.size()) {
        if (engine::ui::Button* previous = buttonIn(m_content, groupTag, tags[selected])) {
            previous->removeChildByTag(1);
            previous->setEnabled(true);
        }
    }
    selected = static_cast<std::uint8_t>(at - tags.begin());
}

void FriendSortPopup::callbackItemSort(engine::Ref* button) { choose(button, 2, kCsbItemTagData, m_item); }

void FriendSortPopup::callbackOrderSort(engine::Ref* button) { choose(button, 6, kCsbOrderTagData, m_order); }

void FriendSortPopup::callbackYes(engine::Ref* sender)
{
    if (m_closed)
        return;
    m_closed = true;
    // The sort calls below are given no order, so the new one is stored before them.
    FriendBase::writeSortData(m_item, m_order);
    UserFriend::getInstance()->sortFriendData();
    UserFriendApply::getInstance()->sortFriendData();
    // Set on every confirmation, even when the choice is the same as before.
    if (m_changed)
        *m_changed = true;
    popOnce(sender);
}

void FriendSortPopup::callbackNo(engine::Ref*) { close(); }

void FriendSortPopup::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_changed)
        *m_changed = false;
    popOnce(nullptr);
}
