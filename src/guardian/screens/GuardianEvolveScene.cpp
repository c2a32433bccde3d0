/*
 * Builds the evolution screen and keeps its head panel in step with the guardian selected in the
 * list. The list's change callback runs reloadChangeSelect, which clears the head, refills it from
 * the selection and ends in setActiveDicideButton; the state stored there decides whether dicide
 * does anything. dicide goes straight to pushNextPage when m_bases holds the evolved form's
 * record, and otherwise through a download that adds the record first. init creates the managers
 * before the list, and the button's children before the first reload, because the later steps use
 * the earlier ones.
 */
#include "guardian/screens/GuardianEvolveScene.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/BaseGuardianManager.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/requests/GuardianBaseDownloadController.h"
#include "guardian/screens/GuardianCareTour.h"
#include "guardian/screens/GuardianEvolveCheckScene.h"
#include "guardian/screens/GuardianSelectListTableLayer.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/UserTutorialData.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

constexpr int kThumbTag = 1;
// Equal to kThumbTag without a clash: tags are looked up under one parent, and the thumb sits in
// the holder while the touch node sits on the button.
constexpr int kButtonTouchTag = 1;
constexpr int kButtonLabelTag = 2;

// The head's value texts: group tag, text tag.
constexpr std::initializer_list<int> kLevelText { 226, 228 };
constexpr std::initializer_list<int> kAttackText { 229, 231 };
constexpr std::initializer_list<int> kHpText { 232, 234 };
constexpr std::initializer_list<int> kSpText { 235, 237 };
constexpr std::initializer_list<int> kPersonalityText { 250, 252 };
constexpr std::initializer_list<int> kGoldText { 256, 258 };
constexpr std::initializer_list<int> kCostText { 253, 255 };
constexpr std::initializer_list<int> kThumbHolder { 221, 222 };

engine::Label* materialLabel(const std::string& text, float size)
{
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", size);
    if (label)
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
    return label;
}

std::uint32_t avatarGold()
{
    // Reads the avatar afresh on each call, so the gold shown and the gold checked are not cached
    // by the screen. Without an avatar the gold counts as 0.
    engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
    return avatar ? avatar->getMoney() : 0;
}

} // namespace

MyScene* GuardianEvolveScene::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("GuardianEvolveScene");
    // A layer that fails to initialise still leaves the caller with a named scene, only without
    // the layer in it.
    if (GuardianEvolveScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianEvolveScene* GuardianEvolveScene::create()
{
    auto* layer = new GuardianEvolveScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianEvolveScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianEvolveScene");
    ShareMyUserGuardianManager* share = ShareMyUserGuardianManager::create();
    if (!share)
        return false;
    // As a child, share lives as long as the screen; m_manager is a plain pointer obtained from
    // it.
    addChild(share);
    m_manager = share->getManager();
    m_bases = BaseGuardianManager::create();
    if (!m_manager || !m_bases)
        return false;
    addChild(m_bases);
    if (!initFrame("進化", kHeadLayout, m_manager))
        return false;

    m_list = GuardianEvolveListLayer::create(m_manager, getListSize(), kSortFile);
    if (!m_list)
        return false;
    placeList(m_list);
    // Both callbacks capture this without holding it, which fits because the list is a child of
    // this layer.
    m_list->setSelectLongIndexCallBack([this](GuardianListTableIndex* index) { onIndexSelectLong(index); });
    m_list->setOnChangeSelectlist([this] { reloadChangeSelect(); });

    if (engine::Node* button = headNode({ kDecideTag })) {
        TouchNode* touch = TouchNode::addTouchNode(
            button, [this](engine::Ref*) { dicide(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        // The tags are how setActiveDicideButton finds the touch node and the label again; no
        // member points to them.
        if (touch)
            touch->setTag(kButtonTouchTag);
        if (engine::Label* label = materialLabel("", 8.9f)) {
            label->setTag(kButtonLabelTag);
            label->setTextColor(engine::Color4B(255, 255, 0, 255));
            label->setPosition(button->getContentSize().width / 2, 10);
            button->addChild(label, 1);
        }
    }
    // Needs the button's children from above. The button starts dark and untouchable, and
    // reloadChangeSelect below sets the state again from the selection.
    setActiveDicideButton(EvolveFlg::None);
    addSortItem(kSortFile, [this] { onSort(); });
    reloadChangeSelect();
    reloadHaveMoney();
    addChild(m_list, 1);

    // The tour is built only while its flag is unset in the tutorial file, so a later visit skips
    // initTutorial altogether.
    const std::int64_t tour = DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUARDIAN_EVOLVE;
    if (!UserTutorialData::getEachFlgFromFile(tour))
        initTutorial();
    return true;
}

void GuardianEvolveScene::initTutorial()
{
    m_listArea = addTourListArea(m_list);
    GuardianCareTour::Setup setup;
    setup.tour = DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUARDIAN_EVOLVE;
    setup.header = getHeader();
    setup.footer = getFooter();
    setup.listArea = m_listArea;
    setup.listMessage = 4;
    setup.lifted = headNode({ kMaterialAreaTag });
    setup.picture = kTourPicture;
    m_tour = GuardianCareTour::create(this, setup);
    // The tour is only prepared during init; its start is left to the entered callback, when the
    // screen is showing.
    if (m_tour)
        setOnEntered([this] { m_tour->start(); });
}

void GuardianEvolveScene::setText(std::initializer_list<int> tags, const std::string& text)
{
    // A missing node and a node of another type both give null from the cast, so a layout without
    // this text is passed over silently.
    if (auto* label = dynamic_cast<engine::ui::Text*>(headNode(tags)))
        label->setString(text);
}

void GuardianEvolveScene::reloadHaveMoney()
{
    // Refreshes the text only. The button's state reads the gold on its own in reloadChangeSelect,
    // so a change of gold needs that call too.
    setText(kGoldText, std::to_string(avatarGold()));
}

void GuardianEvolveScene::reloadChangeSelect()
{
    // Clearing comes before the selection is looked at, so losing the selection and changing it
    // both start from an empty head.
    if (engine::Node* holder = headNode(kThumbHolder))
        holder->removeChildByTag(kThumbTag);
    for (int tag : kMaterialTags) {
        engine::Node* slot = headNode({ kMaterialAreaTag, tag });
        if (!slot)
            continue;
        // Undoes what showMaterials did to the slot: its two labels, the grey tint and the icon.
        // Without this, a guardian with fewer materials would keep the last one's extra slots.
        slot->removeAllChildren();
        slot->setColor(engine::Color3B(255, 255, 255));
        if (auto* sprite = dynamic_cast<engine::Sprite*>(slot))
            sprite->setTexture(kEmptySlot);
    }
    UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr;
    if (!guardian) {
        // The values go blank but the cost falls back to "0". The level's colour may stay as it
        // was, since there is no text left to show it.
        for (auto tags : { kLevelText, kAttackText, kHpText, kSpText, kPersonalityText })
            setText(tags, "");
        setText(kCostText, "0");
        setActiveDicideButton(EvolveFlg::None);
        return;
    }
    setText(kLevelText, std::to_string(guardian->getLv()));
    if (auto* level = dynamic_cast<engine::ui::Text*>(headNode(kLevelText)))
        level->setTextColor(guardian->getLevelFontColor());
    setText(kAttackText, std::to_string(guardian->getAtk()));
    setText(kHpText, std::to_string(guardian->getHp()));
    setText(kSpText, std::to_string(guardian->getSp()));
    setText(kPersonalityText, guardian->getParsonalityName());
    setText(kCostText, std::to_string(guardian->getEvolveGold()));
    if (engine::Node* holder = headNode(kThumbHolder)) {
        // Tagged when added, so the next reload can remove exactly this thumb. If none is created
        // the holder simply stays empty.
        if (engine::Sprite* thumb = guardian->createThum(UserGuardian::Evolve)) {
            thumb->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(thumb, 1, kThumbTag);
        }
    }
    showMaterials(*guardian);
    // The verdict comes from GuardianCareOperation with the current gold and held counts, not from
    // the labels drawn above, so the texts can change without affecting what may be evolved.
    setActiveDicideButton(GuardianCareOperation::getEvolveState(
        guardian, avatarGold(), [](std::uint32_t id) { return UserItem::getInstance()->getNum(id); }));
}

void GuardianEvolveScene::showMaterials(const UserGuardian& guardian)
{
    std::size_t at = 0;
    for (const auto& [itemId, needed] : GuardianCareOperation::getShownMaterials(guardian)) {
        // The index moves on even when the slot is missing, so each later material keeps its own
        // place. kMaterialTags has eight entries and the index is not checked here, so the shown
        // materials must number eight at most.
        engine::Node* slot = headNode({ kMaterialAreaTag, kMaterialTags[at++] });
        if (!slot)
            continue;
        const ItemData* item = GlobalItem::getInstance()->getBaseData(itemId);
        // Without item data the slot keeps the empty picture set by reloadChangeSelect, but still
        // gets its counts.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(slot); sprite && item)
            sprite->setTexture(GlobalItem::getSoulIconName(item->attr_id, item->detail_kind));
        const std::int32_t owned = UserItem::getInstance()->getNum(itemId);
        const float width = slot->getContentSize().width;
        engine::Label* count = materialLabel("×" + std::to_string(needed), 8);
        if (count) {
            count->setName("needed");
            count->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
            count->setPosition(width / 2, -2);
            slot->addChild(count, 1);
        }
        if (engine::Label* have = materialLabel("所持数\n" + std::to_string(owned), 10)) {
            have->setName("owned");
            have->setAnchorPoint(engine::Vec2(0.5f, 1));
            have->setLineHeight(24);
            have->setPosition(width / 2, -4);
            slot->addChild(have, 1);
        }
        // Holding exactly enough is not short: with 5 needed, 4 owned gives a red count on a grey
        // slot, while 5 owned leaves both normal.
        const bool shortOf = owned < needed;
        if (count && shortOf)
            count->setTextColor(engine::Color4B(255, 0, 0, 255));
        // Keeps the grey on the slot's own picture; with cascading on, the labels inside it would
        // be darkened too and the red would lose its strength.
        slot->setCascadeColorEnabled(false);
        slot->setColor(shortOf ? engine::Color3B(166, 166, 166) : engine::Color3B(255, 255, 255));
    }
}

void GuardianEvolveScene::setActiveDicideButton(EvolveFlg state)
{
    // Stored before the button is looked up, so dicide and getEvolveFlg see the new state even if
    // the head has no button.
    m_state = state;
    engine::Node* button = headNode({ kDecideTag });
    if (!button)
        return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(button))
        sprite->setTexture(state == EvolveFlg::Ready ? kButtonOn : kButtonOff);
    if (auto* touch = dynamic_cast<TouchNode*>(button->getChildByTag(kButtonTouchTag)))
        touch->setEnabled(state == EvolveFlg::Ready);
    // Starts empty and is written to the label in every case, so Ready and None wipe the reason
    // left by an earlier selection.
    std::string text;
    switch (state) {
    case EvolveFlg::MaterialShort:
        text = "所持素材不足です";
        break;
    case EvolveFlg::LevelShort:
        text = "レベル不足です";
        break;
    case EvolveFlg::GoldShort:
        text = "所持ゴールド不足です";
        break;
    // The state alone does not settle the wording: the exploring text appears only if the selected
    // guardian's treasure flag is set, otherwise the button is dark without a reason.
    case EvolveFlg::Away: {
        UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr;
        if (guardian && guardian->getTreasureFlg())
            text = "探検中です";
        break;
    }
    default:
        break;
    }
    if (auto* label = dynamic_cast<engine::Label*>(button->getChildByTag(kButtonLabelTag)))
        label->setString(text);
}

void GuardianEvolveScene::dicide()
{
    UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr;
    // Checked again here because dicide is public and can be called without going through the
    // touch node, which is disabled in the other states.
    if (m_state != EvolveFlg::Ready || !guardian)
        return;
    const std::uint32_t nextId = guardian->getEvolveNextProtoData().guardianId;
    if (m_bases->getData(nextId)) {
        pushNextPage();
        return;
    }
    // Indexed once its download filled it: an empty form indexed before a
    // download that fails would open every later check with a blank
    // evolved guardian, and never be fetched again.
    engine::RefPtr<BaseGuardian> next(BaseGuardian::create());
    next->setGuardianId(nextId);
    GuardianBaseDownloadController* download = GuardianBaseDownloadController::create();
    download->setGuardianId(nextId);
    // The level sent is the maximum of the guardian as it is now, before evolving, not its present
    // level.
    download->setLv(guardian->getLvMax());
    download->setBaseGuardian(next.get());
    download->setEndRemoveFlg(true);
    // The callback holds next by RefPtr, so the record outlives this method and is still there to
    // be filled and indexed when the answer arrives. It must be added before pushNextPage, which
    // looks it up in m_bases.
    download->setOnFinishedUpdate([this, next] {
        m_bases->addData(next.get());
        pushNextPage();
    });
    addChild(download);
    download->connect();
}

void GuardianEvolveScene::pushNextPage()
{
    // The selection is read again because this can run long after the tap, at the end of a
    // download.
    UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr;
    if (!guardian)
        return;
    BaseGuardian* next = m_bases->getData(guardian->getEvolveNextProtoData().guardianId);
    // Kept for the caller; a successful evolution replaces the whole scene.
    engine::RefPtr<GuardianEvolveListLayer> list(m_list);
    // The callback owns a reference to the list rather than capturing this, so the list stays
    // valid for as long as the check scene keeps the callback.
    MyScene* check = GuardianEvolveCheckScene::scene(guardian, next, [list] {
        list->loadSortFile("");
        list->resetSelect();
        list->reload(false, false);
    });
    if (check)
        engine::Director::getInstance()->pushScene(check);
}

void GuardianEvolveScene::onIndexSelectLong(GuardianListTableIndex* index)
{
    // Held for the same reason as in pushNextPage: the reload may come only after the detail pages
    // have been open for a while.
    engine::RefPtr<GuardianEvolveListLayer> list(m_list);
    openDetailPages(m_list, index, [list] { list->reload(true, true); });
}

void GuardianEvolveScene::onSort()
{
    // The sort item is added anew after a resort with the same handler as in init, so sorting can
    // be repeated any number of times.
    resortList(m_list, kSortFile, [this] { addSortItem(kSortFile, [this] { onSort(); }); });
}
