/*
 * Lets the player pick guardians from a list and shows what parting with them would give. Every
 * change of selection reaches reloadChangeSelect, which refills the soul slots, the recycle points
 * and the state of the decide button from the list's current choice. decide hands that choice to
 * the check scene together with onUpdated, which rebuilds the list once the farewell is done.
 */
#include "guardian/screens/GuardianSaleScene.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/GuardianCareOperation.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianSaleCheckScene.h"
#include "guardian/screens/GuardianSelectListTableLayer.h"

#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

MyScene* GuardianSaleScene::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("GuardianSaleScene");
    if (GuardianSaleScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianSaleScene* GuardianSaleScene::create()
{
    auto* layer = new GuardianSaleScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianSaleScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianSaleScene");
    ShareMyUserGuardianManager* share = ShareMyUserGuardianManager::create();
    if (!share)
        return false;
    // As a child, the share node lives as long as this layer, which goes on using the manager
    // taken from it.
    addChild(share);
    m_manager = share->getManager();
    if (!m_manager || !initFrame("お別れ", kHeadLayout, m_manager))
        return false;
    m_list = GuardianSelectListTableLayer::create(m_manager, getListSize(), kSortFile, kLimit);
    if (!m_list)
        return false;
    placeList(m_list);
    m_list->setSelectLongIndexCallBack([this](GuardianListTableIndex* index) { onIndexSelectLong(index); });
    m_list->setOnChangeSelectlist([this] { reloadChangeSelect(); });
    // The touch node becomes a child of the button under kDecideTag, the tag by which
    // setActiveDicideButton finds it. It therefore has to exist before that call below.
    if (engine::Node* button = headNode({ 51 })) {
        if (TouchNode* touch = TouchNode::addTouchNode(
                button, [this](engine::Ref*) { decide(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
            touch->setTag(kDecideTag);
    }
    setActiveDicideButton(false);
    addHeaderItems();
    // Keys count up from 1 in the order of kSlotTags; reloadChangeSelect collects the slots from
    // this map.
    std::int8_t key = 1;
    for (int tag : kSlotTags)
        m_itemSlots[key++] = headNode({ 52, tag });
    // Set before the points are drawn, since reloadRecyclePtView returns at once without a holder.
    m_recycleHolder = headNode({ 189 });
    reloadRecyclePtView();
    addChild(m_list, 1);
    return true;
}

// Runs in init and again from the callback given to resortList. The title may be missing, in which
// case the item that clears the selection is left out.
void GuardianSaleScene::addHeaderItems()
{
    addSortItem(kSortFile, [this] { onSort(); });
    if (HeaderTitle* title = getHeader() ? getHeader()->getHeaderTitle() : nullptr) {
        title->addItem("選択解除", [this] {
            if (m_list)
                m_list->resetSelect();
        });
    }
}

void GuardianSaleScene::reloadChangeSelect()
{
    const std::vector<UserGuardian*> chosen = m_list ? m_list->getSelect() : std::vector<UserGuardian*> {};
    std::vector<engine::Node*> slots;
    for (const auto& [key, slot] : m_itemSlots)
        slots.push_back(slot);
    fillSoulSlots(slots, GuardianCareOperation::getSaleItems(chosen));
    reloadRecyclePtView();
    setActiveDicideButton(!chosen.empty());
}

void GuardianSaleScene::reloadRecyclePtView()
{
    if (!m_recycleHolder)
        return;
    // The row is made anew on each call, so the old one leaves first; otherwise the numbers would
    // be drawn over each other.
    if (m_recycleRow)
        m_recycleRow->removeFromParent();
    const std::vector<UserGuardian*> chosen = m_list ? m_list->getSelect() : std::vector<UserGuardian*> {};
    std::uint32_t points = 0;
    if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() })
        points = avatar->getRecyclePoint();
    m_recycleRow = makeCountRow(
        std::to_string(points), "+" + std::to_string(GuardianCareOperation::getSaleRecyclePt(chosen)), 12);
    if (engine::Node* marker = m_recycleHolder->getChildByTag(193))
        m_recycleRow->setPosition(marker->getPosition());
    m_recycleHolder->addChild(m_recycleRow);
}

void GuardianSaleScene::setActiveDicideButton(bool active)
{
    // Recorded before the button is looked up, so decide follows the state even when the layout
    // has no such button.
    m_active = active;
    engine::Node* button = headNode({ 51 });
    if (!button)
        return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(button))
        sprite->setTexture(active ? kButtonOn : kButtonOff);
    if (auto* touch = dynamic_cast<TouchNode*>(button->getChildByTag(kDecideTag)))
        touch->setEnabled(active);
}

// Checks the state itself and does not rely on the touch node being disabled. When no check scene
// could be made, this screen simply stays.
void GuardianSaleScene::decide()
{
    if (!m_active || !m_list)
        return;
    MyScene* check = GuardianSaleCheckScene::scene(m_list->getSelect(), [this] { onUpdated(); });
    if (check)
        engine::Director::getInstance()->pushScene(check);
}

void GuardianSaleScene::onUpdated()
{
    if (!m_list)
        return;
    // The list is rebuilt before the selection is cleared and the grid redrawn, so the redraw
    // already works from the new contents. The count follows last.
    m_list->loadSortFile("");
    m_list->resetSelect();
    m_list->reload(false, false);
    reloadCount();
}

void GuardianSaleScene::onSort()
{
    resortList(m_list, kSortFile, [this] { addHeaderItems(); });
}

void GuardianSaleScene::onIndexSelectLong(GuardianListTableIndex* index)
{
    // The callback holds its own reference to the list, so the list is still there to redraw
    // whenever the detail pages call back.
    engine::RefPtr<GuardianSelectListTableLayer> list(m_list);
    openDetailPages(m_list, index, [list] { list->reload(true, true); });
}
