/*
 * Shows a confirmation popup for the chosen guardians and, on "はい", sends the request that lets
 * them go. init copies the guardians into m_chosen and works out the two warning flags that
 * saleConfirm reads later. saleConfirm then goes straight to saleConnectReady or first pushes a
 * warning scene whose "はい" leads there. A successful request ends in saleConnectSuccess, which
 * pushes a closing notice over this popup.
 */
#include "guardian/screens/GuardianSaleCheckScene.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/GuardianCareOperation.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianSaleUpdateController.h"
#include "guardian/screens/GuardianCareSceneBase.h"

#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <utility>

namespace {

using engine::layout::getChildByTagPath;

// Null when the label could not be made, so callers test before use. The width of 230 makes long
// text wrap inside the 300 wide warning popup.
engine::Label* warningLabel(const std::string& text, const engine::Color4B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 12);
    if (!label)
        return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setWidth(230);
    label->setTextColor(colour);
    label->setLineHeight(label->getDefaultLineHeight() * 0.6f);
    return label;
}

// Leaves the warning alone: the check popup beneath shows again and nothing is sent.
void popOne(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
}

} // namespace

MyScene* GuardianSaleCheckScene::scene(const std::vector<UserGuardian*>& chosen, std::function<void()> onUpdated)
{
    auto* layer = new GuardianSaleCheckScene();
    return namedSceneOver(layer, layer->init(chosen, std::move(onUpdated)), "GuardianSaleCheckScene");
}

bool GuardianSaleCheckScene::init(const std::vector<UserGuardian*>& chosen, std::function<void()> onUpdated)
{
    // An empty choice fails before any node is built.
    if (chosen.empty())
        return false;
    m_onUpdated = std::move(onUpdated);
    const Define define = DefineUtil::getDefine();
    // Null entries are left out of m_chosen. One match is enough for a flag: once true, it stays
    // true for the guardians that follow.
    for (UserGuardian* guardian : chosen) {
        if (!guardian)
            continue;
        m_chosen.emplace_back(guardian);
        m_limited = m_limited || guardian->getDefaultLock();
        m_rare = m_rare || guardian->getRareId() >= define.DEF_RARE_R;
    }
    m_layout = engine::layout::createNode(kLayout);
    if (!m_layout)
        return false;
    PopupBase* popup = PopupBase::createWithNode(m_layout, "確認", "はい", [this](engine::Ref*) { saleConfirm(); }, "いいえ",
        [this](engine::Ref* sender) { returnScene(sender); }, "", nullptr);
    if (!popup)
        return false;

    // Ten soul slots, tags 217 to 226, gathered in tag order.
    std::vector<engine::Node*> slots;
    for (int tag = 217; tag <= 226; ++tag)
        slots.push_back(getChildByTagPath(m_layout, { 195, 200, tag }));
    GuardianCareSceneBase::fillSoulSlots(slots, GuardianCareOperation::getSaleItems(chosen));
    // Only the first ten guardians get a thumbnail: position 0 replaces tag 188, position 9 tag
    // 197. Any further ones stay in m_chosen and are still sent.
    for (std::size_t i = 0; i < m_chosen.size() && i < 10; ++i) {
        engine::Node* place = getChildByTagPath(m_layout, { 290, 188 + static_cast<int>(i) });
        engine::Sprite* thumb = m_chosen[i]->createThum();
        if (place && thumb)
            engine::layout::replaceNode(place, thumb);
    }
    // The row pairs the points owned now with the gain, so 120 owned and 30 gained are passed as
    // "120" and "+30". Without an avatar the first number is 0.
    if (engine::Node* holder = getChildByTagPath(m_layout, { 195, 201 })) {
        std::uint32_t points = 0;
        if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() })
            points = avatar->getRecyclePoint();
        engine::Node* row = GuardianCareSceneBase::makeCountRow(
            std::to_string(points), "+" + std::to_string(GuardianCareOperation::getSaleRecyclePt(chosen)), 12);
        if (engine::Node* marker = holder->getChildByTag(204))
            row->setPosition(marker->getPosition());
        holder->addChild(row);
    }
    return PopupBaseScene::init(popup);
}

// With neither flag set the request goes out at once. Otherwise the warnings are stacked in one
// column, the rare one in white above the limited one in yellow.
void GuardianSaleCheckScene::saleConfirm()
{
    if (!m_rare && !m_limited) {
        saleConnectReady();
        return;
    }
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    FlexibleLayerChildData data;
    data.kind = FlexibleLayerChildData::kVerticalCenter;
    if (m_rare) {
        if (engine::Label* rare = warningLabel(kRareText, engine::Color4B(255, 255, 255, 255))) {
            rare->setName("rareWarning");
            column->nodePush(rare, data);
        }
    }
    if (m_limited) {
        if (engine::Label* limited = warningLabel(kLimitedText, engine::Color4B(255, 255, 0, 255))) {
            limited->setName("limitedWarning");
            column->nodePush(limited, data);
            column->setContentSize(engine::Size(limited->getContentSize().width, limited->getContentSize().height + 50));
        }
    }
    // Read after the labels are in, because the popup takes its height from the column.
    const engine::Size size(300, column->getContentSize().height);
    PopupBase* warning = PopupBase::createPopupSizeSpecification(size, "確認", "はい",
        [this](engine::Ref*) {
            // The warning goes first, so the closing notice is later pushed over the check popup
            // and not over a question already answered.
            engine::Director::getInstance()->popScene();
            saleConnectReady();
        },
        "いいえ", popOne, "", nullptr);
    if (!warning)
        return;
    engine::Node* base = warning->getBase() ? warning->getBase() : warning;
    // Position is meant for the column's middle, so the anchor is centred and must not be ignored.
    // The column sits 20 above the centre of the base: a base 200 high puts it at 120.
    column->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    column->setIgnoreAnchorPointForPosition(false);
    column->setPosition(base->getContentSize().width / 2, 20 + base->getContentSize().height / 2);
    base->addChild(column);
    if (MyScene* scene = PopupBaseScene::scene(warning, nullptr)) {
        scene->setName("GuardianSaleWarning");
        engine::Director::getInstance()->pushScene(scene);
    }
}

void GuardianSaleCheckScene::saleConnectReady()
{
    // One farewell per popup: a second "はい" on its way sends nothing.
    if (m_sending)
        return;
    // Set before connecting and cleared only by the error callback, so a failed request can be
    // tried again while a successful one keeps the popup closed to further sends.
    m_sending = true;
    std::vector<UserGuardian*> guardians;
    // Plain pointers borrowed from m_chosen, which goes on holding the guardians while the request
    // runs.
    for (const auto& guardian : m_chosen)
        guardians.push_back(guardian.get());
    GuardianSaleUpdateController* request = GuardianSaleUpdateController::create();
    request->setSaleVector(guardians);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { saleConnectSuccess(); });
    request->setOnErr([this] { m_sending = false; });
    addChild(request, kRequestTag);
    request->connect();
}

void GuardianSaleCheckScene::saleConnectSuccess()
{
    engine::Label* text = engine::Label::createWithTTF(kDoneText, "FOT-RodinPro-B.otf", 12);
    // The body is made even without a label, so the notice can still appear and be closed. With
    // text it is 50 higher than the label: a label 20 high gives 70, with the text centred at 35.
    auto* body = engine::Node::create();
    if (text) {
        body->setContentSize(engine::Size(text->getContentSize().width, text->getContentSize().height + 50));
        text->setPosition(body->getContentSize().width / 2, body->getContentSize().height / 2);
        body->addChild(text);
    }
    // Copied so that the button's callback owns what it runs and does not reach back into this
    // layer.
    std::function<void()> onUpdated = m_onUpdated;
    PopupBase* done = PopupBase::createWithNode(body, "確認", "", nullptr, "", nullptr, "閉じる", [onUpdated](engine::Ref*) {
        // Runs before the scenes are popped, while the screen that supplied the callback is still
        // on the stack below.
        if (onUpdated)
            onUpdated();
        engine::Director::getInstance()->popToRootScene();
    });
    if (!done)
        return;
    if (MyScene* scene = PopupBaseScene::scene(done, nullptr)) {
        scene->setName("GuardianSaleDone");
        engine::Director::getInstance()->pushScene(scene);
    }
}

// The pressed button is disabled before the pop, whichever of the two button kinds it is; a second
// tap would otherwise pop the scene underneath as well.
void GuardianSaleCheckScene::returnScene(engine::Ref* sender)
{
    if (auto* touch = dynamic_cast<TouchNode*>(sender))
        touch->setEnabled(false);
    else if (auto* widget = dynamic_cast<engine::ui::Widget*>(sender))
        widget->setTouchEnabled(false);
    engine::Director::getInstance()->popScene();
}
