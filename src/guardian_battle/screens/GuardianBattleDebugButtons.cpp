#include "guardian_battle/screens/GuardianBattleDebugButtons.h"

#include "guardian_battle/view/GuardianBattleCharDebugView.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/actions/ActionInstant.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr int kButtonZ = 40014;
constexpr int kStopZ = 40013;
constexpr float kTypeWidth = 50;
constexpr float kTypeHeight = 30;
constexpr float kTypeStep = 60;

// A blue plate anchored at its lower left with its text in blue at its centre.
engine::Node* makeButton(const engine::Size& size, const std::string& text, float fontSize)
{
    engine::Scale9Sprite* plate = Layout::makeBlueBtn2(size);
    if (!plate)
        return nullptr;
    plate->setAnchorPoint(engine::Vec2(0, 0));
    if (engine::Label* label = engine::Label::createWithTTF(text, kFont, fontSize)) {
        label->setTextColor(engine::Color4B(NamedColor::BLUE, 255));
        label->setPosition(size.width / 2, size.height / 2);
        plate->addChild(label);
    }
    return plate;
}

} // namespace

void GuardianBattleDebugButtons::add(
    engine::Node* view, std::vector<GuardianBattleCharDebugView*> panels, std::function<void()> stop)
{
    if (!view)
        return;
    const engine::Size size = view->getContentSize();
    const auto shared = std::make_shared<std::vector<GuardianBattleCharDebugView*>>(std::move(panels));
    for (std::int8_t type = 0; type < static_cast<std::int8_t>(std::size(kViewTypeNames)); ++type) {
        engine::Node* button = makeButton(engine::Size(kTypeWidth, kTypeHeight), kViewTypeNames[type], 10);
        if (!button)
            continue;
        button->setPosition(size.width - 10 - kTypeWidth - kTypeStep * type, 40);
        view->addChild(button, kButtonZ, std::string("DebugViewType") + kViewTypeNames[type]);
        // The panels are the view's children: they live as long as the buttons.
        TouchNode* touch = TouchNode::addTouchNode(
            button,
            [shared, type](engine::Ref*) {
                for (GuardianBattleCharDebugView* panel : *shared)
                    panel->setViewType(type);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(false, 0, 0);
    }
    engine::Node* stopButton = makeButton(engine::Size(40, 30), "stop", 8);
    if (!stopButton)
        return;
    stopButton->setPosition(3, 3);
    view->addChild(stopButton, kStopZ, "DebugStop");
    TouchNode* stopTouch = TouchNode::addTouchNode(
        stopButton,
        [view, stop](engine::Ref*) {
            // One stop at a time: a second layer would need a second long press.
            if (view->getChildByName(kStopLayerName))
                return;
            if (stop)
                stop();
            addStopLayer(view, stop);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    // Unscaled like the type buttons: a press that scales the plate lost the tap.
    if (stopTouch)
        stopTouch->setScaleFlg(false, 0, 0);
}

engine::Node* GuardianBattleDebugButtons::addStopLayer(engine::Node* view, const std::function<void()>& stop)
{
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(233, 233, 255, 100));
    if (!layer)
        return nullptr;
    if (engine::Label* label = engine::Label::createWithTTF("長押しでストップ解除", kFont, 16)) {
        label->setTextColor(engine::Color4B(NamedColor::BLUE, 255));
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(0, 0);
        layer->addChild(label);
    }
    // It swallows every touch; only a long press takes it away.
    TouchNode* touch = TouchNode::create(
        layer->getContentSize(), nullptr,
        [layer, stop](engine::Ref*) {
            if (layer->getName() != kStopLayerName)
                return;
            // Removed by its own action: the press's handler belongs to a child of it.
            layer->setName("");
            layer->runAction(engine::RemoveSelf::create());
            if (stop)
                stop();
        },
        nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    if (touch) {
        touch->setScaleFlg(false, 0, 0);
        touch->setAnchorPoint(engine::Vec2(0, 0));
        touch->setPosition(0, 0);
        layer->addChild(touch);
    }
    view->addChild(layer, kStopZ, kStopLayerName);
    return layer;
}
