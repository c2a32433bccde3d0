/*
 * Leads the player from a list of storages to an extended one. A tap in the list stores the slot
 * id and opens the limit, shortfall or confirmation popup. After a confirmation a delayed call
 * reads m_checkFlg, which the popup wrote through a pointer, and sends the request if it is 1.
 * Success opens the result popup, an error goes back to the lobby. The list judges taps by the
 * copy in m_slots, while the confirmation, result and limit popups read the storages afresh
 * through currentSlot.
 */
#include "shop/screens/ShopRepositoryPopups.h"

#include "shop/requests/ShopConnect.h"
#include "shop/screens/PointBuyCheckPopup.h"

#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

// The slot in the current storages; an empty record when it is gone.
UserEquipmentRepositoryData currentSlot(std::uint8_t slotId)
{
    // Held in a local so that the iterator stays valid while the record is copied out.
    const UserEquipmentRepository::Slots slots = UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryData();
    const auto found = slots.find(slotId);
    return found != slots.end() ? found->second : UserEquipmentRepositoryData {};
}

void backToLobby()
{
    engine::Director* director = engine::Director::getInstance();
    // The stack is emptied down to its root before that root is swapped for the lobby; if no lobby
    // can be built, the root scene stays.
    director->popToRootScene();
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        director->replaceRootScene(lobby);
}

} // namespace

MyScene* ShopEquipmentRepositoryList::scene()
{
    auto* popup = new ShopEquipmentRepositoryList();
    return namedSceneOver(popup, popup->init(), "ShopEquipmentRepositoryList");
}

bool ShopEquipmentRepositoryList::init()
{
    // Later taps are checked against this copy, so a capacity that changes while the list is open
    // is not seen by callBackCheckScene.
    m_slots = UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryData();
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr)
        || !placeFrame(
            PopupBase::createTitlePopupOpen(" 倉庫選択 ", "閉じる", [this](engine::Ref* b) { callBackPopScene(b); }), base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const float middle = size.height / 2;
    ShopPopupParts::addLabel(base, "拡張する倉庫を", 12, 115);
    ShopPopupParts::addLabel(base, "選択してください", 12, 100);

    const engine::Size inlineSize(size.width * 0.825f, 210);
    engine::Scale9Sprite* frameIn = Layout::makeInLineFrame(inlineSize);
    frameIn->setPosition(size.width / 2, middle - 20);
    base->addChild(frameIn);
    const engine::Size viewSize(inlineSize.width - 8, inlineSize.height - 10);
    // With 8 storages this gives 42 * 8 - 14 = 322. The view is 200 high, so the offset set below
    // is 200 - 322 = -122, which lines up the two top edges.
    const float contentHeight = 42 * static_cast<float>(m_slots.size()) - 14;
    m_content = engine::Node::create();
    m_content->setName("content");
    m_content->setContentSize(engine::Size(inlineSize.width, contentHeight));
    m_scrollView = engine::ui::ScrollView::create(viewSize, m_content);
    m_scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scrollView->setAnchorPoint(engine::Vec2(0, 0));
    m_scrollView->setPosition(frameIn->getPositionX() - viewSize.width / 2, frameIn->getPositionY() - viewSize.height / 2 - 10);
    // The top of the content shows first.
    m_scrollView->setContentOffset(engine::Vec2(0, viewSize.height - contentHeight));
    base->addChild(m_scrollView);
    const engine::Size buttonSize(size.width * 0.7f, 28);
    // With 8 open storages the centres run from 301 down to 21 in steps of 40. The buttons are 28
    // high, which leaves 7 free above the first and below the last.
    float y = contentHeight - 21;
    for (const auto& [slotId, slot] : m_slots) {
        // A capacity of 0 marks a storage that is not open. It gets no button and no entry in
        // m_buttonSlots, and y stays put, so the list shows no gap.
        if (slot.max == 0)
            continue;
        engine::Scale9Sprite* button = Layout::makeBlueBtn2(buttonSize);
        // The tag carries the slot id to callBackCheckScene, which has nothing but the tapped node
        // to go by.
        button->setTag(slotId);
        button->setName("slot" + std::to_string(slotId));
        engine::Label* name = ShopPopupParts::label(slot.name, 14, NamedColor::DEEPBLUE);
        name->setPosition(buttonSize.width / 2, buttonSize.height / 2);
        button->addChild(name);
        button->setPosition(inlineSize.width / 2, y);
        m_content->addChild(button);
        TouchNode* touch = TouchNode::addTouchNode(button, [this](engine::Ref* tapped) { callBackCheckScene(tapped); },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        if (touch) {
            // The callback reads the tag of the node it is handed, so that node has to be the
            // button.
            touch->setRetRef(button);
            touch->setEffectiveRangeNode(m_scrollView);
            touch->setScaleFlg(true, 0, 1.05f);
        }
        m_buttonSlots.push_back(slotId);
        y -= kButtonPitch;
    }
    if (engine::Node* bar = ScrollBar::createBarNode(m_scrollView)) {
        // The bar is a child of the base, not of the content, so it stays in place while the list
        // scrolls.
        bar->setPosition(size.width - 20, 180);
        base->addChild(bar);
    }
    return true;
}

void ShopEquipmentRepositoryList::callBackCheckScene(engine::Ref* sender)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button)
        return;
    // Kept in a member because the request and the result popup need the id after this call has
    // returned.
    m_slotId = static_cast<std::uint8_t>(button->getTag());
    const auto found = m_slots.find(m_slotId);
    if (found == m_slots.end())
        return;
    const Define d = DefineUtil::getDefine();
    engine::Director* director = engine::Director::getInstance();
    // Checked before the price, so a full storage shows the limit popup even to a player without
    // enough stones.
    if (found->second.max >= d.DEF_EXTENSION_LIMIT_EQUIPMENT_REPOSITORY) {
        if (MyScene* limit = ShopEquipmentRepositorySizeExtensionLimitPopup::scene(m_slotId))
            director->pushScene(limit);
        return;
    }
    const std::uint32_t price = d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION;
    // Holding exactly the price is enough: at a price of 5, 5 stones lead to the confirmation and
    // 4 to the shortfall popup.
    if (ShopPopupParts::currentStones() < static_cast<std::int64_t>(price)) {
        if (MyScene* shortfall = PointBuyCheckPopup::scene(price))
            director->pushScene(shortfall);
        return;
    }
    // The popup writes into this list's own member, so the list must stay alive beneath it.
    // Without a popup nothing is scheduled.
    MyScene* check = ShopEquipmentRepositorySizeExtensionCheck::scene(&m_checkFlg, m_slotId);
    if (!check)
        return;
    director->pushScene(check);
    // The list's timers stand still under the popup: this runs once it has closed.
    scheduleOnce([this](float) { extensionEquipmentRepositorySizeConnectStart(); }, kConnectDelay, kConnectKey);
}

void ShopEquipmentRepositoryList::extensionEquipmentRepositorySizeConnectStart()
{
    // Still 0 when the player answered no, and then nothing is sent.
    if (m_checkFlg == 0)
        return;
    // Cleared before sending, so one yes leads to at most one request.
    m_checkFlg = 0;
    ShopExtensionEquipmentRepositorySizeConnect* request = ShopExtensionEquipmentRepositorySizeConnect::create();
    if (!request)
        return;
    request->setEndRemoveFlg(true);
    request->setSlotId(m_slotId);
    addChild(request);
    // Both callbacks are set before connect(), so that an answer cannot arrive without a handler.
    // The error handler captures nothing and does not depend on the list.
    request->setOnFinishedUpdate([this] { extensionEquipmentRepositorySizeConnectEnd(); });
    request->setOnErr([] { backToLobby(); });
    request->connect();
}

void ShopEquipmentRepositoryList::extensionEquipmentRepositorySizeConnectEnd()
{
    // true makes the close button drop this list as well, along with its outdated copy of the
    // storages.
    if (MyScene* end = ShopEquipmentRepositorySizeExtensionEndPopup::scene(m_slotId, true))
        engine::Director::getInstance()->pushScene(end);
}

MyScene* ShopEquipmentRepositorySizeExtensionCheck::scene(std::uint8_t* flag, std::uint8_t slotId)
{
    auto* popup = new ShopEquipmentRepositorySizeExtensionCheck();
    return namedSceneOver(popup, popup->init(flag, slotId), "ShopEquipmentRepositorySizeExtensionCheck");
}

bool ShopEquipmentRepositorySizeExtensionCheck::init(std::uint8_t* flag, std::uint8_t slotId)
{
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr) || !setBranchFrame(false, base))
        return false;
    // Set even when there is no base to write on, so the buttons still report the answer.
    setFlag(flag);
    if (!base)
        return true;
    const UserEquipmentRepositoryData slot = currentSlot(slotId);
    const Define d = DefineUtil::getDefine();
    const float line = ShopPopupParts::kLineHeight;
    // Brings the question, the note and the stones row; the storage's own rows are pushed below
    // them before the column is placed.
    FlexibleLayer* column = ShopPopupParts::makeCostColumn(
        "ルモストーンを消費して\n格納枠を拡張しますか？", d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION, 10);
    const FlexibleLayerChildData stacked;
    FlexibleLayerChildData apart;
    apart.top = 10;
    column->nodePush(Layout::createContentsView("拡張する倉庫", slot.name, nullptr), apart);
    column->nodePush(ShopPopupParts::label("【" + slot.name + "の格納枠】", 12, NamedColor::WHITE, line), apart);
    // The caption above takes the gap of 10 and the counts do not, so the two read as a pair. A
    // capacity of 50 with a step of 10 shows 50 and 60.
    engine::Node* counts = Layout::createAdjustmentView(slot.max, slot.max + d.DEF_EXTENSION_NUM_EQUIPMENT_REPOSITORY_SIZE, nullptr);
    counts->setName("counts");
    column->nodePush(counts, stacked);
    ShopPopupParts::placeColumn(base, column);
    return true;
}

MyScene* ShopEquipmentRepositorySizeExtensionEndPopup::scene(std::uint8_t slotId, bool closeToRoot)
{
    auto* popup = new ShopEquipmentRepositorySizeExtensionEndPopup();
    return namedSceneOver(popup, popup->init(slotId, closeToRoot), "ShopEquipmentRepositorySizeExtensionEndPopup");
}

bool ShopEquipmentRepositorySizeExtensionEndPopup::init(std::uint8_t slotId, bool closeToRoot)
{
    // Read when the close button is tapped, in callBackPopScene.
    m_closeToRoot = closeToRoot;
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr)
        || !placeFrame(PopupBase::createTitlePopupOpenMini(
                           " 購入完了 ", "閉じる", [this](engine::Ref* b) { callBackPopScene(b); }),
            base))
        return false;
    if (!base)
        return true;
    const UserEquipmentRepositoryData slot = currentSlot(slotId);
    ShopPopupParts::addLabel(base, slot.name + "の格納枠を", 12, 42);
    ShopPopupParts::addLabel(base, "拡張しました", 12, 28);
    ShopPopupParts::addLabel(base, "【" + slot.name + "の格納枠】", 12, -10);
    const std::int32_t step = DefineUtil::getDefine().DEF_EXTENSION_NUM_EQUIPMENT_REPOSITORY_SIZE;
    // The stored capacity is taken as the new one and the old one is worked back: 60 with a step
    // of 10 shows 50 → 60. The popup must therefore be built after the storages have been updated.
    ShopPopupParts::addResultPlate(base, slot.max - step, slot.max);
    return true;
}

void ShopEquipmentRepositorySizeExtensionEndPopup::callBackPopScene(engine::Ref* sender)
{
    if (m_closeToRoot)
        engine::Director::getInstance()->popToRootScene();
    else
        popOnce(sender);
}

MyScene* ShopEquipmentRepositorySizeExtensionLimitPopup::scene(std::uint8_t slotId)
{
    auto* popup = new ShopEquipmentRepositorySizeExtensionLimitPopup();
    return namedSceneOver(popup, popup->init(slotId), "ShopEquipmentRepositorySizeExtensionLimitPopup");
}

bool ShopEquipmentRepositorySizeExtensionLimitPopup::init(std::uint8_t slotId)
{
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr) || !setOpenMiniFrame(" 確認 ", base))
        return false;
    // Shows the current capacity, which may differ from the copy the list judged the tap by.
    const UserEquipmentRepositoryData slot = currentSlot(slotId);
    if (base)
        ShopPopupParts::addLimitContents(base, "【" + slot.name + "】の枠", slot.max);
    return true;
}
