/*
 * Fills a layout with one reward's name and thumbnail, wraps it in a popup and, through scene(),
 * puts that popup in a scene to be pushed. A missing layout or a failed popup gives null, while a
 * missing thumbnail or holder only leaves the picture out.
 */
#include "guardian_battle/screens/GuardianBattleResultStepRewardPopup.h"

#include "guardian_battle/screens/GuardianBattleLayoutText.h"

#include "reward/data/RewardOperation.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"

#include "engine/Director.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"

namespace {

constexpr int kNameBase = 130;
constexpr int kName = 135;
constexpr int kThumb = 132;

} // namespace

MyScene* GuardianBattleResultStepRewardPopup::scene(const RewardModel& reward)
{
    PopupBase* made = popup(reward);
    return made ? PopupBaseScene::scene(made, nullptr) : nullptr;
}

PopupBase* GuardianBattleResultStepRewardPopup::popup(const RewardModel& reward)
{
    engine::Node* layout = engine::layout::createNode(kLayout);
    if (!layout)
        return nullptr;
    guardian_battle_screens::setLayoutText(layout, { kNameBase, kName }, reward.reward_name);
    if (engine::Node* holder = engine::layout::findNodeByTag(layout, kThumb)) {
        if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
            thumb->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(thumb);
        }
    }
    // Of the three pairs of text and callback only the last is filled, so closing is the one
    // choice. It pops the running scene, so the popup has to be shown as a pushed scene of its
    // own; otherwise the screen beneath would be popped.
    PopupBase* popup = PopupBase::createWithNode(
        layout, kTitle, "", nullptr, "", nullptr, "閉じる", [](engine::Ref*) { engine::Director::getInstance()->popScene(); });
    if (!popup)
        return nullptr;
    const engine::Director* director = engine::Director::getInstance();
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    popup->setPosition(director->getVisibleOrigin() + engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2));
    return popup;
}
