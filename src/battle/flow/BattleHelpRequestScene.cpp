/*
 * Lets the player choose whom to ask for help in a battle, and shows the notices for a request
 * that was sent or could not be sent. Each of the four targets has a check box whose state lives
 * in m_checks, in a bit of m_selectionBits and, for new choices, in m_chosenCount. Targets already
 * asked start checked and locked. A toggle updates the three together and then redraws the box and
 * the send button, and sending passes the bits to the callback.
 */
#include "battle/flow/BattleHelpRequestScene.h"

#include "data/Define.h"
#include "ui/NamedColor.h"
#include "ui/TouchWidget.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <array>

namespace {

using Target = BattleHelpRequestScene::Target;
constexpr std::array<Target, 4> kTargets { Target::Friend, Target::Partner, Target::Guild, Target::Other };

BattleHelpRequestScene::RequestedKindSource& requestedKindSource()
{
    static BattleHelpRequestScene::RequestedKindSource source;
    return source;
}

// Each target owns a pair of layout tags, an even one for the button and the next odd one for its
// image: value 1 gives 4 and 5. findInRoot relies on this pairing.
int checkButtonTag(Target target) { return static_cast<int>(target) * 2 + 2; }
int checkImageTag(Target target) { return static_cast<int>(target) * 2 + 3; }
// One bit for each target, so value 1 gives 2 and value 3 gives 8.
std::uint8_t targetBit(Target target) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(target)); }

// The server's kind constant of each target.
std::uint8_t kindConstant(Target target)
{
    const Define define = DefineUtil::getDefine();
    switch (target) {
    case Target::Friend:
        return define.DEF_QUEST_HELP_REQUEST_KIND_FRIEND;
    case Target::Partner:
        return define.DEF_QUEST_HELP_REQUEST_KIND_PARTNER;
    case Target::Guild:
        return define.DEF_QUEST_HELP_REQUEST_KIND_GUILD;
    case Target::Other:
        return define.DEF_QUEST_HELP_REQUEST_KIND_OTHER;
    }
    // Reached only for a value outside the enumerators; init treats 0 as not requested.
    return 0;
}

void tintWidget(engine::Node* node, bool enabled)
{
    node->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
}

} // namespace

void BattleHelpRequestScene::setRequestedKindSource(RequestedKindSource source)
{
    requestedKindSource() = std::move(source);
}

BattleHelpRequestScene* BattleHelpRequestScene::create(const std::string&, Callback callback)
{
    auto* popup = new BattleHelpRequestScene();
    return engine::autoreleaseIfInitialised(popup, popup->init(std::move(callback)));
}

BattleHelpRequestScene* BattleHelpRequestScene::addNowScene(
    engine::Node* parent, const std::string& roomName, Callback callback)
{
    BattleHelpRequestScene* popup = create(roomName, std::move(callback));
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}

bool BattleHelpRequestScene::init(Callback callback)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // With no source installed nothing counts as requested, and all the boxes start open.
    const std::uint8_t requested = requestedKindSource() ? requestedKindSource()() : 0;
    for (const Target target : kTargets) {
        const std::uint8_t kind = kindConstant(target);
        // A kind of 0 is ruled out first, because (requested & 0) == 0 would hold for every
        // request. With requested 5, kind 4 is checked (5 & 4 is 4) and kind 2 is not (5 & 2 is
        // 0).
        m_checks[target] = kind != 0 && (requested & kind) == kind;
    }
    m_callback = std::move(callback);
    // The bits start from the earlier requests, so the callback receives old and new ones
    // together. The count starts at 0 and covers new choices only, so the earlier ones alone do
    // not enable sending.
    m_selectionBits = requested;
    m_chosenCount = 0;

    // Must come before the buttons are wired, since findInRoot looks inside m_layout and gives
    // null without it.
    m_layout = engine::layout::createNode(kLayout);
    if (m_layout == nullptr)
        return false;
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_layout->setIgnoreAnchorPointForPosition(false);
    setFrame(m_layout, visibleCentre());

    for (const Target target : kTargets) {
        auto* button = dynamic_cast<engine::ui::Button*>(findInRoot(checkButtonTag(target)));
        // A button the layout lacks is passed over, and the other targets still work.
        if (button == nullptr)
            continue;
        button->setPressedActionEnabled(true);
        TouchWidget::addTouchWidget(
            button, [this, target](engine::ui::Widget*) { toggleTarget(target); }, nullptr, nullptr, TouchSe::Select);
        // Replaces the layout's own image with one that shows the state taken from the earlier
        // requests.
        changeCheckTarget(target);
        // An earlier request cannot be withdrawn.
        if (m_checks[target]) {
            button->setEnabled(false);
            tintWidget(button, false);
        }
    }
    if (auto* cancel = dynamic_cast<engine::ui::Button*>(findInRoot(kCancelTag))) {
        cancel->setPressedActionEnabled(true);
        TouchWidget::addTouchWidget(
            cancel, [this](engine::ui::Widget* pressed) { callbackNo(pressed); }, nullptr, nullptr, TouchSe::No);
    }
    if (auto* send = dynamic_cast<engine::ui::Button*>(findInRoot(kSendTag))) {
        send->setPressedActionEnabled(true);
        TouchWidget::addTouchWidget(
            send, [this](engine::ui::Widget* pressed) { callbackYes(pressed); }, nullptr, nullptr, TouchSe::Yes);
    }
    changeYesButton(false);
    return true;
}

engine::Node* BattleHelpRequestScene::findInRoot(int tag) const
{
    engine::Node* root = m_layout ? m_layout->getChildByTag(kRootTag) : nullptr;
    if (root == nullptr)
        return nullptr;
    // The odd tags 3 to 9 are the check images, which sit inside the button with the tag before
    // them: 5 is found through 4. Any other tag is looked up directly below the root, so a new
    // direct child must not use one of these four.
    if (tag % 2 == 1 && tag >= 3 && tag <= 9)
        return engine::layout::getChildByTagPath(root, { tag - 1, tag });
    return root->getChildByTag(tag);
}

bool BattleHelpRequestScene::isChecked(Target target) const
{
    const auto it = m_checks.find(target);
    return it != m_checks.end() && it->second;
}

// Flips the box and keeps bits and count in step. With bits 1, checking value 2 gives 1 | 4 = 5,
// and clearing it gives 1 again.
void BattleHelpRequestScene::toggleTarget(Target target)
{
    const bool checked = !isChecked(target);
    m_checks[target] = checked;
    if (checked) {
        m_selectionBits = static_cast<std::uint8_t>(m_selectionBits | targetBit(target));
        ++m_chosenCount;
    } else {
        m_selectionBits = static_cast<std::uint8_t>(m_selectionBits & ~targetBit(target));
        // Keeps the count from going below zero.
        if (m_chosenCount > 0)
            --m_chosenCount;
    }
    changeCheckTarget(target);
    changeYesButton(m_chosenCount != 0);
}

void BattleHelpRequestScene::changeCheckTarget(Target target)
{
    engine::Node* button = findInRoot(checkButtonTag(target));
    engine::Node* image = findInRoot(checkImageTag(target));
    if (button == nullptr || image == nullptr)
        return;
    // Position and order are read before the removal, which can destroy the image.
    const engine::Vec2 position = image->getPosition();
    const int z = image->getLocalZOrder();
    image->removeFromParent();
    engine::Sprite* check
        = engine::Sprite::create(isChecked(target) ? "Parts/General/CheckOn.png" : "Parts/General/CheckOff.png");
    if (check == nullptr)
        return;
    check->setPosition(position);
    // The new sprite takes the old tag, parent and order, so the next change finds it in the same
    // place.
    button->addChild(check, z, checkImageTag(target));
}

void BattleHelpRequestScene::changeYesButton(bool enabled)
{
    auto* send = dynamic_cast<engine::ui::Widget*>(findInRoot(kSendTag));
    if (send == nullptr)
        return;
    // Sets both the input and the tint, so the button never looks ready while it is locked.
    send->setEnabled(enabled);
    tintWidget(send, enabled);
}

void BattleHelpRequestScene::callbackYes(engine::Ref* sender)
{
    // Holds the popup while the callback and the base handler run, as either may remove it from
    // its parent. The autorelease at the end gives this reference back only after the method has
    // returned.
    retain();
    // A local copy stays valid even if the member changes during the call.
    const Callback callback = m_callback;
    if (callback)
        callback(m_selectionBits);
    BattlePopupLayer::callbackYes(sender);
    autorelease();
}

BattleHelpRequestSuccessScene* BattleHelpRequestSuccessScene::create()
{
    auto* popup = new BattleHelpRequestSuccessScene();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

BattleHelpRequestSuccessScene* BattleHelpRequestSuccessScene::addNowScene(engine::Node* parent)
{
    BattleHelpRequestSuccessScene* popup = create();
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}

bool BattleHelpRequestSuccessScene::init()
{
    // Without the frame there is nothing to put the text on, so a failure ends the build here.
    if (!BattlePopup::init(engine::Size(300, 180), "要請完了", "閉じる", nullptr, "", nullptr))
        return false;
    addFrameText("救援要請を送りました", 0.5f, 0.5f, 4);
    return true;
}

BattleHelpRequestFailureScene* BattleHelpRequestFailureScene::create()
{
    auto* popup = new BattleHelpRequestFailureScene();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

BattleHelpRequestFailureScene* BattleHelpRequestFailureScene::addNowScene(engine::Node* parent)
{
    BattleHelpRequestFailureScene* popup = create();
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}

bool BattleHelpRequestFailureScene::init()
{
    if (!BattlePopup::init(engine::Size(300, 200), "要請不可", "閉じる", nullptr, "", nullptr))
        return false;
    // The message has two lines, and its line height is cut to 0.6 of the label's own, as from 20
    // to 12. A null label is left alone and the notice still counts as built.
    if (engine::Label* message
        = addFrameText("参加人数が上限に達しているため\n救援要請を送ることができません", 0.5f, 0.5f, 8))
        message->setLineHeight(message->getLineHeight() * 0.6f);
    return true;
}
