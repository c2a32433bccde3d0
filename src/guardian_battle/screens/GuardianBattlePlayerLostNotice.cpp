/*
 * Builds a small popup as a child of the given parent and gives it two independent ways to go: the
 * close button and a timed action.
 */
#include "guardian_battle/screens/GuardianBattlePlayerLostNotice.h"

#include "ui/Layout.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kWidth = 300;
constexpr float kHeight = 80;

} // namespace

engine::Node* GuardianBattlePlayerLostNotice::add(engine::Node* parent, const std::string& name, const std::string& playerName)
{
    if (!parent)
        return nullptr;
    engine::Node* content = engine::Node::create();
    engine::Label* label = engine::Label::createWithTTF(playerName + "との接続が切れました\nCPU操作に切り替えます", kFont, 12);
    if (!content || !label)
        return nullptr;
    content->setContentSize(engine::Size(kWidth, kHeight));
    label->setAlignment(engine::TextHAlignment::Center);
    // Ten below the middle of the frame: (150, 30) in 300 x 80.
    label->setPosition(kWidth / 2, kHeight / 2 - 10);
    content->addChild(label);
    // The button looks the notice up by name: a notice already gone is not touched.
    PopupBase* popup = PopupBase::createWithNode(
        content, "確認", "閉じる", [parent, name](engine::Ref*) { parent->removeChildByName(name); }, "", nullptr, "", nullptr);
    if (!popup)
        return nullptr;
    // The timer runs on the popup itself, so closing it by the button ends the timer too.
    popup->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::RemoveSelf::create()));
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    popup->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // Applied once the content and label are inside the popup, since it works on the children
    // present at the call.
    Layout::setGlobalZorderAllChildren(popup, 2);
    // Has to be the same name the button's action captured, or the button would find nothing to
    // remove.
    popup->setName(name);
    parent->addChild(popup, 0);
    return popup;
}
