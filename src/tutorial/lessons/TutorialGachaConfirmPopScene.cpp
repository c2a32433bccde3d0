/*
 * Shows the tutorial's gacha confirmation and runs its draw. init takes the order from the first
 * gacha listed under key 1 and builds the popup, and onEndScaling then adds the overlay and lifts
 * the button. A tap goes through nextScene to draw, which sends the request, downloads the items
 * won and fades to the animation. m_drawing blocks further taps from the first one on, until the
 * request's error callback clears it.
 */
#include "tutorial/lessons/TutorialGachaConfirmPopScene.h"

#include "tutorial/lessons/TutorialGachaScenes.h"
#include "tutorial/requests/TutorialGachaConnects.h"

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaManager.h"
#include "reward/data/RewardDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// The tag is searched inside its group's box, so it has to be unique just there. A missing box, or
// a node that is not a Text, leaves the layout unchanged.
void setText(engine::Node* root, int group, int tag, const std::string& text)
{
    engine::Node* box = engine::layout::findNodeByTag(root, group);
    if (auto* label = dynamic_cast<engine::ui::Text*>(box ? engine::layout::findNodeByTag(box, tag) : nullptr))
        label->setString(text);
}

} // namespace

// Returns the order as first constructed when no gacha is found, leaving entry untouched; init
// refuses an order whose gachaId is 0. The caller may pass null for entry if it needs the order
// alone.
GachaConnectData TutorialGachaConfirmPopScene::lessonOrder(GachaDataEach* entry)
{
    GachaConnectData order;
    const auto ids = GachaManager::getGachaIdMap();
    const auto first = ids.find(1);
    if (first == ids.end() || first->second.empty())
        return order;
    const engine::RefPtr<GachaData> gacha(GachaData::createWithFile(first->second.front()));
    if (!gacha)
        return order;
    // The check string and the price shown come from the multi entry, while the order itself
    // carries multiFlg false.
    const GachaDataEach multi = gacha->getMulti();
    order.gachaId = first->second.front();
    order.multiFlg = false;
    order.checkStr = multi.checkStr;
    if (entry)
        *entry = multi;
    return order;
}

MyScene* TutorialGachaConfirmPopScene::scene()
{
    auto* layer = new TutorialGachaConfirmPopScene();
    MyScene* popup = namedSceneOver(layer, layer->init(), "TutorialGachaConfirmPopScene");
    if (popup)
        popup->setKeyEnabled(false);
    return popup;
}

bool TutorialGachaConfirmPopScene::init()
{
    GachaDataEach entry;
    m_order = lessonOrder(&entry);
    if (m_order.gachaId == 0 || !PopupBaseScene::init(nullptr))
        return false;
    // The choice of layout follows the same test as the message block in fill: an entry with a
    // confirmation message gets the extended one.
    m_layout = engine::layout::createNode(entry.confirmMsg.empty() ? kLayout : kLayoutEx);
    if (!m_layout)
        return false;
    m_layout->setAnchorPoint({ 0.5f, 0.5f });
    m_layout->setIgnoreAnchorPointForPosition(false);
    setFrame(m_layout, visibleCentre());
    fill(entry);
    // scene() switches key input off, so a layout without its button fails here instead of showing
    // a popup that lacks the tap for the draw.
    engine::Node* button = getButton();
    if (!button)
        return false;
    TouchNode::addTouchNode(
        button, [this](engine::Ref*) { nextScene(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return true;
}

void TutorialGachaConfirmPopScene::fill(const GachaDataEach& entry)
{
    engine::Node* base = engine::layout::getChildByTagPath(m_layout, { kBase });
    if (!base)
        return;
    const std::string price = std::to_string(entry.priceValue);
    if (engine::Node* box = engine::layout::getChildByTagPath(base, { kTextBox })) {
        engine::Label* amount = engine::Label::createWithTTF(price + "個", kFont, 16);
        amount->setColor(engine::Color3B(255, 255, 0));
        amount->setName("price_text");
        engine::Label* rest = engine::Label::createWithTTF("を消費して", kFont, 16);
        // The two labels are centred as one line. In a box 200 wide with labels of 60 and 80, the
        // line is 140 wide, the amount starts at 30 and the rest at 90, leaving 30 free on either
        // side. The anchor of 0 makes each x a left edge.
        const float width = amount->getContentSize().width + rest->getContentSize().width;
        const engine::Size size = box->getContentSize();
        amount->setAnchorPoint({ 0, 0.5f });
        amount->setPosition((size.width - width) / 2, size.height / 2);
        rest->setAnchorPoint({ 0, 0.5f });
        rest->setPosition(amount->getPositionX() + amount->getContentSize().width, size.height / 2);
        box->addChild(amount);
        box->addChild(rest);
    }
    if (!entry.confirmMsg.empty()) {
        if (engine::Node* place = engine::layout::getChildByTagPath(base, { kMessageBox })) {
            engine::Label* message = engine::Label::createWithTTF(
                entry.confirmMsg, kFont, 18, engine::Size::ZERO, engine::TextHAlignment::Center);
            message->setLineHeight(48);
            message->setColor(engine::Color3B(56, 255, 227));
            message->setName("confirm_msg");
            message->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
            place->addChild(message);
        }
    }
    // The lesson's draw is free: nothing held is spent.
    setText(m_layout, kHeld, kHeldBefore, "0");
    setText(m_layout, kHeld, kHeldAfter, "0");
    setText(m_layout, kCost, kCostPrice, price);
    setText(m_layout, kCost, kCostAfter, "0");
}

engine::Node* TutorialGachaConfirmPopScene::getButton() const
{
    return m_layout ? engine::layout::getChildByTagPath(m_layout, { kBase, kButton }) : nullptr;
}

void TutorialGachaConfirmPopScene::onEndScaling()
{
    // The overlay and its pointers are made once, even if the scaling ends again. Until then
    // nextScene ignores taps, because it requires m_overlay.
    if (!m_overlay) {
        m_finger = BarPointedFinger::create(135, 5);
        m_arrow = BarPointedArrow::create(135, 5);
        m_overlay = BubbleNodeLayer::create();
        if (m_overlay) {
            addChild(m_overlay, kOverlayZ);
            for (engine::Node* pointer :
                { static_cast<engine::Node*>(m_finger), static_cast<engine::Node*>(m_arrow) }) {
                // Either pointer may be null; the popup then works without it.
                if (!pointer)
                    continue;
                pointer->setVisible(false);
                m_overlay->addChild(pointer);
            }
        }
        liftButton();
    }
    PopupBaseScene::onEndScaling();
}

// Used for the first showing and again after a failed draw. The finger has to be made visible here
// because nextScene hides it.
void TutorialGachaConfirmPopScene::liftButton()
{
    engine::Node* button = getButton();
    if (!m_overlay || !button)
        return;
    m_overlay->floatNode(button, 0);
    if (m_finger) {
        m_finger->setPointMove(button, 225, 10, false, 0.2f);
        m_finger->setVisible(true);
    }
}

void TutorialGachaConfirmPopScene::nextScene()
{
    // Only the lifted button takes the tap, and only once per draw.
    if (m_drawing || !m_overlay)
        return;
    m_drawing = true;
    m_overlay->endFloatNodeAll();
    if (m_finger)
        m_finger->setVisible(false);
    // Scheduled and not called directly, so the button's tap handler returns before the request is
    // created.
    scheduleOnce([this](float) { draw(); }, 0, "tutorial_gacha_run");
}

void TutorialGachaConfirmPopScene::draw()
{
    TutorialGachaRunConnect* request = TutorialGachaRunConnect::create();
    if (!request)
        return;
    request->setGachaConnectData(m_order);
    request->setEndRemoveFlg(true);
    request->setOnSuccessCallback([this, request] {
        // The result is copied out and captured by value, so the download and the fade no longer
        // depend on the request node. m_drawing stays set after a success, which keeps the popup
        // closed to taps until the next scene.
        const GachaRunResult result = request->getGachaRunResult();
        RewardDownload::rewardDownloadAllCallback(result.hitItems, this, [result] {
            MyTransition::fadeReplace([result] { return TutorialGachaAnimScene::scene(result); });
        });
    });
    // A declined retry leaves the popup as it came: the button lifted again.
    request->setOnErr([this] {
        // Clearing the flag lets nextScene accept a tap again, and the same m_order is sent with
        // the next draw.
        m_drawing = false;
        liftButton();
    });
    addChild(request);
    request->connect();
}
