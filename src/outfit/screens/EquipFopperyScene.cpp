/*
 * Runs the screen that dresses the avatar over its worn equipment. The kind menu and the tabs set
 * m_kind and m_tab, which decide the item filter, the sort file and the slot a tapped item goes
 * to. A choice changes m_state first; the undo button, the figure and the file of pending changes
 * are then brought in line with it. Nothing is sent until the player leaves through the header,
 * and the file lets unsent changes come back on the next visit. If the lesson's flag is not set, a
 * tour in two sections runs on top and leaving is blocked.
 */
#include "outfit/screens/EquipFopperyScene.h"

#include "outfit/data/UserEquipStamp.h"
#include "outfit/screens/FopperyMenu.h"
#include "outfit/screens/FopperyPanelParts.h"
#include "outfit/screens/FopperySaveListScene.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarAnimLobby.h"
#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/requests/AvatarAppearanceConnect.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipScreenParts.h"

#include "core/SoundManager.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <new>

namespace {

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }
// Half of what the visible width has beyond 320: a width of 400 gives (400 - 320) / 2 = 40.
float margin() { return (visibleSize().width - 320) / 2; }

// What differs between the kinds. showTabs() hides the button of a null tab text, and
// headerMenuInit() adds no sort item when the sort file is null.
struct KindRow {
    const char* mainTab;
    const char* subTab2; // nullptr: hidden
    const char* subTab3;
    const char* sortFile; // nullptr: no sort
    std::uint8_t sortKind;
    std::int8_t fixedFilter; // the filter group the kind fixes, 0 for none
};

// By kind 1 to 11.
constexpr KindRow kKinds[] = {
    { "セット", "前髪", "後髮", "SMTEFoHaDat.plist", 11, 0 },
    { "眉", nullptr, nullptr, "SMTEFoEbDat.plist", 12, 0 },
    { "目", nullptr, nullptr, "SMTEFoEyDat.plist", 13, 0 },
    { "口", nullptr, nullptr, "SMTEFoMoDat.plist", 14, 0 },
    { "肌色", nullptr, nullptr, nullptr, 0, 0 },
    { "武器", nullptr, nullptr, "SMTEFoWeDat.plist", 15, 0 },
    { "セット", "服", "靴", "SMTEFoClDat.plist", 16, 10 },
    { "体装飾1", "体装飾2", nullptr, "SMTEFoBoAcDat.plist", 17, 11 },
    { "肌装飾1", "肌装飾2", nullptr, "SMTEFoSkAcDat.plist", 18, 11 },
    { "顔装飾1", "顔装飾2", nullptr, "SMTEFoFaAcDat.plist", 19, 11 },
    { "頭装飾1", "頭装飾2", nullptr, "SMTEFoHeAcDat.plist", 20, 11 },
};

// The equipment hub at the root, its guide standing.
void toHub()
{
    // If the hub cannot be created, the current screen simply stays.
    if (engine::Scene* hub = SceneTable::create(SceneTable::Screen::EquipTopStanding))
        engine::Director::getInstance()->replaceRootScene(hub);
}

// A kind outside 1 to 11 falls back to the first row, so the index stays inside the table: kind 11
// reads index 10, kinds 0 and 12 read index 0.
const KindRow& row(std::uint8_t kind) { return kKinds[(kind >= 1 && kind <= 11 ? kind : 1) - 1]; }

} // namespace

MyScene* EquipFopperyScene::scene()
{
    MyScene* scene = MyScene::create();
    EquipFopperyScene* layer = create();
    if (!scene)
        return nullptr;
    // A layer that could not be built still yields a scene, only an empty one; null comes back
    // only when the scene itself is missing.
    if (layer)
        scene->addChild(layer);
    scene->setName("EquipFopperyScene");
    return scene;
}

EquipFopperyScene* EquipFopperyScene::create()
{
    auto* layer = new (std::nothrow) EquipFopperyScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init()) : nullptr;
}

// The order of the steps matters. m_state must be filled before the figure is first drawn from it,
// m_menu must exist before addMenuPanel() hangs the tabs and the table on it, and
// itemPushedEvent() comes after both because it fills them. False is returned when the owned
// items, the worn equipment, the header or the menu cannot be built; the other parts may be
// missing, and the methods test for them.
bool EquipFopperyScene::init()
{
    if (!engine::Layer::init())
        return false;
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    m_owned = UserEquipmentManager::createWithNowAvatar();
    m_worn = AvatarEquipManager::createWithAvatarId(avatarId);
    if (!m_owned || !m_worn)
        return false;
    // As children both managers live as long as the layer, which keeps the raw pointers valid for
    // its callbacks.
    addChild(m_owned);
    addChild(m_worn);
    m_state.begin(AvatarAppearance::setData(AvatarData::readAppearanceFoppery()),
        AvatarAppearance::setData(AvatarData::readAppearance()));
    // Changes whose send failed come back instead of being overwritten.
    if (EquipmentData::getFopperyUpdateFile()) {
        // The callback lets m_state turn a uid into its picture and colour ids without knowing the
        // equipment manager.
        m_state.resume(EquipmentData::readFopperyUpdateFile(), [this](std::uint32_t uid) {
            UserEquipment* item = m_owned->getData(uid);
            return FopperyEditState::Item { item->getUId(), item->getImgId(), item->getColorId(), false };
        });
    }

    m_tutorial = !UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_FOPPERY12);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* bg = engine::Sprite::create("Bg/BgDetail.png")) {
        bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(bg, -1);
    }
    addKindMenu();

    engine::Menu* buttons = engine::Menu::create();
    buttons->setPosition(engine::Vec2::ZERO);
    addChild(buttons, 3);
    if (engine::MenuItemSprite* sets = Layout::createMenuItemSpriteScale("Parts/Equipment/IconMySet.png",
            [this](engine::Ref*) {
                EquipScreenParts::push(FopperySaveListScene::scene(m_state.getAppearance(), m_state.getWorn()));
            },
            true, 1.2f, TouchSe::Select)) {
        // This button is centred 1.5 of its widths right of the middle and the pose button half a
        // width, so buttons of equal width stand side by side: at a width of 40 they sit at +60
        // and +20.
        sets->setPosition(visible.width / 2 + 1.5f * sets->getContentSize().width, 225);
        sets->setName("foppery_sets");
        buttons->addChild(sets);
        m_setsButton = sets;
    }
    // Gives the icon of the pose a tap leads to, not of the pose now shown. The button's callback
    // takes a copy of this lambda, since the local one is gone by the time of a tap.
    auto posePicture = [this] {
        return m_battlePose ? "Parts/Equipment/IconPoseNormal.png" : "Parts/Equipment/IconPoseBattle.png";
    };
    if (engine::MenuItemSprite* pose = Layout::createMenuItemSpriteScale(posePicture(),
            [this, posePicture](engine::Ref* sender) {
                // Flipped first, because both the new icon and the standing motion that
                // charaRecreate() starts are chosen from it.
                m_battlePose = !m_battlePose;
                if (auto* item = dynamic_cast<engine::MenuItemSprite*>(sender))
                    Layout::changeMenuItemSpriteScale(item, engine::Sprite::create(posePicture()), true);
                charaRecreate();
            },
            true, 1.2f, TouchSe::Select)) {
        pose->setPosition(visible.width / 2 + pose->getContentSize().width / 2, 225);
        pose->setName("pose");
        buttons->addChild(pose);
        m_poseButton = pose;
    }

    // Runs before the figure is drawn because it also calls keepHeadAccFlag() on the state the
    // figure is drawn from.
    headAccChangeReflection();
    charaRecreate();

    m_header = HeaderEx::create("おしゃれ", HeaderEx::Callback([this] { callbackReturn(); }));
    if (!m_header)
        return false;
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    addChild(m_header, 300, kHeaderTag);
    headerMenuInit();
    float footerHeight = 0;
    if (Footer* footer = Footer::create()) {
        footerHeight = footer->getContentSize().height;
        footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
        footer->setName("footer");
        addChild(footer, 301);
    }
    m_menu = FopperyMenu::create(this, [this](engine::Node*) { tableRecreate(); });
    if (!m_menu)
        return false;
    m_menu->setPosition(origin.x + visible.width / 2, origin.y + footerHeight);
    addChild(m_menu, 100);
    addMenuPanel();
    // The first kind is set the same way as by a tap, so the tabs, the item count, the table and
    // the header agree from the start.
    itemPushedEvent(FopperyEditState::Hair);
    if (m_tutorial)
        tutorialPrepare();
    return true;
}

void EquipFopperyScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // This hook runs again each time the screen comes back from one pushed over it, such as the
    // saved outfits; m_tutorialStarted keeps the tour from starting a second time.
    if (!m_tutorial || m_tutorialStarted)
        return;
    m_tutorialStarted = true;
    scheduleOnce([this](float) { tutorialSection(1); }, 0.1f, "tutorial_first");
}

void EquipFopperyScene::tutorialPrepare()
{
    // The back key does nothing while the tour runs.
    m_keyLock = KeyBoardBase::create(99);
    if (m_keyLock) {
        m_keyLock->setName("lockKeyBoard");
        m_keyLock->setCallBackAndroidBackKey([] { });
        addChild(m_keyLock);
    }
    m_dim = BubbleNodeLayer::create();
    m_finger = BarPointedFinger::create(135, 5);
    m_arrow = BarPointedArrow::create(135, 5);
    if (!m_dim || !m_finger || !m_arrow)
        return;
    addChild(m_dim, 1000);
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_finger), static_cast<engine::Node*>(m_arrow) }) {
        // Both pointers wait hidden until tutorialPoint() shows the one a message needs.
        pointer->setVisible(false);
        pointer->setGlobalZOrder(BubbleNodeLayer::kChildZ);
        m_dim->addChild(pointer);
    }
}

// Points at the centre of a node, moved by shift, and floats the node out of the dimmed layer.
// Only the chosen pointer is touched, so a caller that changes from one to the other must hide the
// old one itself. Without a node or a pointer nothing changes, and the message goes on with no
// pointing.
void EquipFopperyScene::tutorialPoint(engine::Node* node, bool finger, engine::Vec2 shift)
{
    BarPointedBase* pointer = finger ? static_cast<BarPointedBase*>(m_finger) : static_cast<BarPointedBase*>(m_arrow);
    if (!node || !pointer)
        return;
    // World coordinates are needed because the node and the pointer hang under different parents.
    const engine::Vec2 centre = node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    pointer->setVisible(true);
    pointer->setPointMove(centre + shift, finger ? 0 : 270, 20, true, 0.2f);
    m_dim->floatNode(node, 0);
}

// Shows one page of the tour: section 1 explains the kind menu, section 2 the list, the pose
// button and the saved outfits. When the messages of section 1 end, section 2 is scheduled; the
// end of section 2 ends the tour. A missing text or window goes straight to the same continuation,
// so a tour without texts still reaches tutorialEnd() and cannot leave the screen locked under the
// touch layer.
void EquipFopperyScene::tutorialSection(std::uint8_t section)
{
    if (!m_dim)
        return;
    const std::uint64_t lesson = DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_FOPPERY12;
    TutorialText* texts = TutorialTextManager::getInstance()->getEachText(lesson);
    TutorialTextModel* page = texts ? texts->getTextData(section) : nullptr;
    m_dim->addTouchLayer();
    m_talk = page ? NpcMessageWindow::create(page, m_dim, false, nullptr) : nullptr;
    // Ends a section and leads to the next step. m_talk is cleared first, because the touch
    // callback below tests it before it asks for another message.
    const auto next = [this, section] {
        m_talk = nullptr;
        m_dim->endFloatNodeAll();
        m_dim->removeTouchLayer();
        // The delay lets this callback return before section 2 puts up its own touch layer and
        // window.
        if (section == 1)
            scheduleOnce([this](float) { tutorialSection(2); }, 0.1f, "tutorial_first_end");
        else
            tutorialEnd();
    };
    if (!m_talk) {
        next();
        return;
    }
    m_talk->setOnMsgEnd(next);
    if (section == 1) {
        // Minus half the menu's width moves the arrow from the centre to the left edge: a menu 100
        // wide gives -50.
        m_talk->setMsgFunc(1, [this] {
            tutorialPoint(m_kindMenu, false,
                engine::Vec2(-(m_kindMenu ? m_kindMenu->getContentSize().width / 2 : 0), 0));
        });
    } else {
        // The floated nodes of the message before are put back first, otherwise they would stay
        // lit beside the new ones. The arrow is hidden here because section 1 left it showing and
        // this message uses the finger.
        m_talk->setMsgFunc(1, [this] {
            m_dim->endFloatNodeAll();
            m_arrow->setVisible(false);
            tutorialPoint(m_menu ? m_menu->getChildByTag(FopperyMenu::kHeaderTag) : nullptr, true, engine::Vec2::ZERO);
            if (m_table)
                m_dim->floatNode(m_table, 0);
        });
        m_talk->setMsgFunc(2, [this] {
            m_dim->endFloatNodeAll();
            m_finger->setVisible(false);
            tutorialPoint(m_poseButton, false, engine::Vec2(0, -10));
        });
        // The arrow is already showing from the message before and is only moved, so there is no
        // pointer to hide.
        m_talk->setMsgFunc(3, [this] {
            m_dim->endFloatNodeAll();
            tutorialPoint(m_setsButton, false, engine::Vec2(0, -10));
        });
    }
    m_dim->addChild(m_talk);
    Layout::setGlobalZorderAllChildren(m_talk, BubbleOnTouchLayer::kGlobalZ + 1);
    if (engine::Node* blocker = m_dim->getTouchLayer()) {
        if (TouchNode* touch = TouchNode::addTouchNode(
                blocker, [this](engine::Ref*) { if (m_talk) m_talk->nextMsg(); }, nullptr, nullptr, nullptr, nullptr,
                nullptr, TouchSe::Select))
            touch->setScaleFlg(false, 0, 1.2f);
    }
}

void EquipFopperyScene::tutorialEnd()
{
    if (Footer* footer = dynamic_cast<Footer*>(getChildByName("footer")))
        footer->reload();
    if (m_dim) {
        // The finger and the arrow are children of this layer and go with it, which is why all
        // three pointers are cleared together. The null m_dim also stops a later tutorialSection()
        // at its first test.
        m_dim->removeFromParent();
        m_dim = nullptr;
        m_finger = nullptr;
        m_arrow = nullptr;
    }
    if (m_keyLock) {
        m_keyLock->removeFromParent();
        m_keyLock = nullptr;
    }
    // Reported done; this screen stays in the tour's mode, a later visit
    // finds the flag set once the report has been stored.
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    if (!report)
        return;
    report->setUpdateEachId(DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_FOPPERY12);
    // The teaser is pushed from the request's callback, so this screen stays beneath it.
    EquipScreenParts::send(this, report, [] {
        if (engine::Scene* teaser = SceneTable::create(SceneTable::Screen::TutorialAvatarPR))
            engine::Director::getInstance()->pushScene(teaser);
    });
}

// Builds the menu of kinds from its layout. The tags of its buttons are the kind numbers that
// itemPushedEvent() takes, and the head accessory toggle has a tag of its own, so the layout and
// the kinds must keep the same numbering. A button missing from the layout is passed over.
void EquipFopperyScene::addKindMenu()
{
    const engine::Size visible = visibleSize();
    m_kindMenu = engine::layout::createNode(kKindMenuLayout);
    if (!m_kindMenu)
        return;
    m_kindMenu->setAnchorPoint({ 0.5f, 0.5f });
    // Slides in from the right; the tour finds it in place.
    const float x = 60 + visible.width / 2;
    if (m_tutorial) {
        m_kindMenu->setPosition(x, 380);
    } else {
        m_kindMenu->setPosition(visible.width + 100 + margin(), 380);
        m_kindMenu->runAction(engine::MoveTo::create(0.2f, engine::Vec2(x, 380)));
    }
    // Without the cascade on both nodes, viewMenuChange() could not make the buttons vanish by
    // setting the opacity of the menu alone.
    m_kindMenu->setCascadeOpacityEnabled(true);
    addChild(m_kindMenu, 2);
    m_selectBase = engine::layout::findNodeByName(m_kindMenu, "select_base");
    if (!m_selectBase)
        return;
    m_selectBase->setCascadeOpacityEnabled(true);
    for (std::uint8_t tag = 1; tag <= kHeadAccToggle; ++tag) {
        auto* button = dynamic_cast<engine::ui::Button*>(m_selectBase->getChildByTag(tag));
        if (!button)
            continue;
        button->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
            [this, tag](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                // A hidden menu only has opacity 0 and its buttons still get touches, so they have
                // to be ignored here.
                if (m_kindMenuHidden)
                    return;
                auto* node = static_cast<engine::Node*>(sender);
                // The toggle acts when the finger comes down, not when it lifts. It stays enlarged
                // while the finger moves and shrinks back when the touch ends or is cancelled.
                if (tag == kHeadAccToggle) {
                    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
                        node->setScale(1.25f);
                        // The state changes first; the four calls after it all read the result.
                        m_state.toggleHeadAcc();
                        undoButtonShow();
                        headAccChangeReflection();
                        charaRecreate();
                        saveFileCreateCheck();
                    } else if (type != engine::ui::Widget::TouchEventType::MOVED) {
                        node->setScale(1);
                    }
                    return;
                }
                if (type == engine::ui::Widget::TouchEventType::BEGAN)
                    itemPushedEvent(tag);
            },
            TouchSe::Select, engine::ui::Widget::TouchEventType::BEGAN));
    }
}

void EquipFopperyScene::addMenuPanel()
{
    FopperyPanelParts::Callbacks callbacks;
    callbacks.tab = [this](std::uint8_t tab) { tabTouchEvent(tab); };
    callbacks.undo = [this] { undoTap(); };
    callbacks.snapBack = [this] {
        // While m_resetHeight is on, a choice in the list or an undo also calls the menu's
        // initSize(). The mask switch gets the opposite of the flag.
        m_resetHeight = !m_resetHeight;
        engine::Node* strip = m_menu->getChildByTag(FopperyMenu::kHeaderTag);
        FopperyPanelParts::maskSwitch(
            strip ? engine::layout::findNodeByName(strip, "height_reset") : nullptr, !m_resetHeight);
    };
    const FopperyPanelParts::Panel panel = FopperyPanelParts::addPanel(m_menu, this, this, callbacks, "foppery_list");
    m_tabBase = panel.tabBase;
    m_undo = panel.undo;
    m_undoMask = panel.undoMask;
    m_table = panel.table;
    m_touchArea = panel.touchArea;
    undoButtonShow();
}

// Reads canUndo(), so it must be called after the state has changed. The mask shows exactly while
// the button is disabled.
void EquipFopperyScene::undoButtonShow()
{
    if (!m_undo)
        return;
    const bool enabled = m_state.canUndo();
    m_undo->setEnabled(enabled);
    if (m_undoMask) {
        m_undoMask->setVisible(!enabled);
    }
}

// Builds the condition that picks the owned items of the current kind. The wrapped start comes
// first because each later part begins with " and "; kinds up to the mouth pass 1 to it, the
// equipment kinds 0. Skin returns an empty string, since its items are fetched without a
// condition. The list and the count both use this text, so they cannot disagree about which items
// belong to the kind.
std::string EquipFopperyScene::makeWhere() const
{
    if (m_kind == FopperyEditState::Skin)
        return "";
    const Define d = DefineUtil::getDefine();
    const bool parts = m_kind <= FopperyEditState::Mouth;
    std::string where = UserEquipmentManager::makeWhereStringWrap(parts ? 1 : 0);
    auto kind = [&](std::uint32_t equipKind) { where += " and equip_kind=" + std::to_string(equipKind); };
    switch (m_kind) {
    case FopperyEditState::Hair:
        kind(d.DEF_EQUIPMENT_HAIR);
        // The front and back hair tabs list only hair of the colour now worn, while the set tab
        // lists all colours. The result therefore depends on the tab, and tabTouchEvent() has to
        // count again for hair.
        if (m_tab != 1)
            where += " and color_id=" + std::to_string(m_state.getAppearance().hair_color);
        break;
    case FopperyEditState::Eyebrow:
        kind(d.DEF_EQUIPMENT_EYEBROW);
        break;
    case FopperyEditState::Eye:
        kind(d.DEF_EQUIPMENT_EYE);
        break;
    case FopperyEditState::Mouth:
        kind(d.DEF_EQUIPMENT_MOUTH);
        break;
    case FopperyEditState::Weapon:
        kind(d.DEF_EQUIPMENT_WEAPON);
        break;
    case FopperyEditState::Clothes:
        kind(d.DEF_EQUIPMENT_CLOTHES);
        break;
    default: {
        // Indexed by the distance from BodyAcc, so the order here must follow the order of the
        // kinds: body gives index 0, skin 1, face 2 and head 3.
        const std::uint8_t sub[] = { d.DEF_ACCESSORY_KIND_BODY, d.DEF_ACCESSORY_KIND_SKIN, d.DEF_ACCESSORY_KIND_FACE,
            d.DEF_ACCESSORY_KIND_HEAD };
        kind(d.DEF_EQUIPMENT_ACCESSORY);
        where += " and kind=" + std::to_string(sub[m_kind - FopperyEditState::BodyAcc]);
        break;
    }
    }
    return where;
}

std::string EquipFopperyScene::getSortFileName() const
{
    const char* file = row(m_kind).sortFile;
    return file ? file : "";
}

// Returns at most count items from offset on, fewer at the end of the list. Skins come as one
// whole list and are cut here. The other kinds pass the range on as "offset,count", so the third
// row of a list without the take-off button asks for "10,5".
std::vector<UserEquipment*> EquipFopperyScene::getNowItemList(std::size_t count, std::size_t offset)
{
    if (m_kind == FopperyEditState::Skin) {
        std::vector<UserEquipment*> all = m_owned->getDataWithAllSkin();
        std::vector<UserEquipment*> page;
        for (std::size_t i = offset; i < all.size() && page.size() < count; ++i)
            page.push_back(all[i]);
        return page;
    }
    return m_owned->getDataVectorWidthSettingFile(
        getSortFileName(), makeWhere(), std::to_string(offset) + "," + std::to_string(count));
}

// Must run before the table is reloaded whenever the kind, the hair tab or the colour filter
// changes, since getCellNum() and the pager work from this count. A negative count becomes 0,
// because the cast to size_t in getCellNum() would otherwise turn it into a huge number of rows.
void EquipFopperyScene::resetItemSize()
{
    m_itemCount = m_kind == FopperyEditState::Skin ? m_owned->getDataSizeWithAllSkin()
                                                   : m_owned->getDataSizeSettingFile(getSortFileName(), makeWhere(), "");
    if (m_itemCount < 0)
        m_itemCount = 0;
}

// Rounds up to full rows of five, the take-off button counting as one cell: 10 items and the
// button make 11 cells and (11 + 4) / 5 = 3 rows. No cells give 4 / 5 = 0 rows.
std::size_t EquipFopperyScene::getCellNum() const
{
    const std::size_t cells = static_cast<std::size_t>(m_itemCount) + (getRemoveButtonFlg() ? 1 : 0);
    return (cells + 4) / 5;
}

// Chooses the mark on a thumbnail. An item of the outfit gets -2, one placed on an equipment card
// -1, and other equipment the slot id that m_worn reports for it. The tests run in that order, so
// an item that is both in the outfit and on a card shows the outfit's mark.
std::int8_t EquipFopperyScene::getThumText(std::uint32_t uid) const
{
    if (m_kind == FopperyEditState::Skin)
        return 0;
    const auto wornIn = [this, uid](std::uint8_t slot) { return uid != 0 && m_state.wornAt(slot) == uid; };
    // The set tab stands for two slots at once, here the front and back hair and below the clothes
    // and shoes, so an item worn in either of them is marked.
    if (m_tab == 1 && m_kind == FopperyEditState::Hair && (wornIn(0) || wornIn(1)))
        return -2;
    if (m_tab == 1 && m_kind == FopperyEditState::Clothes && (wornIn(8) || wornIn(9)))
        return -2;
    if (wornIn(FopperyEditState::slotOf(m_kind, m_tab)))
        return -2;
    if (UserEquipStamp::getInstance()->getStampInstallationSearch(uid) != 0)
        return -1;
    if (m_kind >= FopperyEditState::Weapon)
        return static_cast<std::int8_t>(m_worn->getSlotId(uid));
    return 0;
}

engine::Size EquipFopperyScene::cellSizeForTable(engine::ui::TableView*)
{
    return engine::Size(visibleSize().width, kRowHeight);
}

// position counts from 1 through the whole list, not within the row; the name, the touch value and
// the skin number derive from it.
void EquipFopperyScene::placeItem(engine::Node* cell, UserEquipment* item, std::size_t position, float x)
{
    const Define d = DefineUtil::getDefine();
    const bool equipment = m_kind >= FopperyEditState::Weapon;
    std::uint8_t variant = 0;
    // Tab 1 keeps the variant at 0. Tabs 2 and 3 ask for one half of a set, and only for hair and
    // clothes; on the accessory kinds the second tab is another slot for the same items, so their
    // picture does not change.
    if (m_tab == 2)
        variant = m_kind == FopperyEditState::Hair ? d.DEF_HAIR_KIND_FRONT
            : m_kind == FopperyEditState::Clothes  ? d.DEF_CLOTHES_KIND_CLOTHES
                                                   : 0;
    else if (m_tab == 3)
        variant = m_kind == FopperyEditState::Hair ? d.DEF_HAIR_KIND_BACK
            : m_kind == FopperyEditState::Clothes  ? d.DEF_CLOTHES_KIND_SHOES
                                                   : 0;
    // A skin is chosen by its number, which is its place in the list less one: the third skin, at
    // position 3, gives 2.
    const std::uint32_t uid = m_kind == FopperyEditState::Skin ? static_cast<std::uint32_t>(position - 1) : item->getUId();
    engine::Node* area = engine::Node::create();
    area->setContentSize(engine::Size(kCellPitch, kCellPitch));
    area->setAnchorPoint({ 0.5f, 0.5f });
    area->setPosition(x, kRowHeight / 2);
    area->setTag(static_cast<int>(uid));
    area->setName("item_" + std::to_string(position));
    cell->addChild(area);
    if (engine::Sprite* thumb = Thum::makeEquipThumBase(item->getImgId(), item->getEquipKind(),
            equipment ? item->getAttrId() : 0, item->getRareId(), item->getKind(), equipment ? item->getLv() : 0,
            variant, item->getFavoriteFlg() != 0, getThumText(item->getUId()), true)) {
        thumb->setPosition(kCellPitch / 2, kCellPitch / 2);
        area->addChild(thumb);
    }
    TouchNode* touch = TouchNode::addTouchNode(
        area, [this, uid](engine::Ref*) { callbackItemChange(uid, false); },
        [this, area](engine::Ref*) { equipSelectLong(area); }, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch) {
        touch->setValue(engine::Value(static_cast<int>(position)));
        touch->setEffectiveRangeNode(m_touchArea);
    }
}

// Lays out one row of up to five cells. When the take-off button is shown it fills the first cell,
// so row 0 holds only four items and each later row starts one item earlier than 5 x row: row 1 at
// offset 4, row 2 at offset 9. A negative index returns the empty cell.
engine::ui::TableViewCell* EquipFopperyScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    if (idx < 0)
        return cell;
    const auto r = static_cast<std::size_t>(idx);
    float x = 35;
    std::size_t offset = 5 * r;
    std::size_t count = 5;
    if (getRemoveButtonFlg()) {
        if (r == 0) {
            if (engine::MenuItemSprite* off = Layout::createMenuItemSpriteScale(
                    "Parts/Equipment/ThumRemove.png", [this](engine::Ref*) { callbackItemChange(0, true); }, true,
                    1.2f, TouchSe::Select)) {
                off->setAnchorPoint({ 0, 0.5f });
                off->setPosition(12, kRowHeight / 2);
                off->setName("take_off");
                engine::Menu* menu = engine::Menu::create();
                menu->setPosition(engine::Vec2::ZERO);
                menu->addChild(off);
                cell->addChild(menu);
            }
            // The items start further right to make room for the button.
            x = 97.5f;
            count = 4;
        } else {
            offset = 5 * r - 1;
        }
    }
    const std::vector<UserEquipment*> items = getNowItemList(count, offset);
    // offset + i + 1 is the item's number in the whole list: with the take-off button, row 1 has
    // offset 4 and starts at 5.
    for (std::size_t i = 0; i < items.size(); ++i)
        placeItem(cell, items[i], offset + i + 1, x + kCellPitch * static_cast<float>(i));
    return cell;
}

// Takes both a tapped item and the take-off button, which passes uid 0 with takeOff set. The state
// is changed first, then everything drawn or stored from it is renewed.
void EquipFopperyScene::callbackItemChange(std::uint32_t uid, bool takeOff)
{
    // A touch that scrolled the table also ends on an item and must not change the outfit.
    if (m_table && m_table->isTouchMoved())
        return;
    // Skins go by number and bypass the item lookup. The list is not reloaded, since getThumText()
    // gives skins no mark that could have moved.
    if (m_kind == FopperyEditState::Skin) {
        m_state.chooseSkin(uid);
        undoButtonShow();
        charaRecreate();
        saveFileCreateCheck();
        return;
    }
    FopperyEditState::Item item;
    item.takeOff = takeOff;
    if (!takeOff) {
        UserEquipment* owned = m_owned->getData(uid);
        item = { owned->getUId(), owned->getImgId(), owned->getColorId(), false };
        // An item without a uid is not put on; emptying a slot is left to the takeOff flag alone.
        if (item.uid == 0)
            return;
    }
    m_state.choose(m_kind, m_tab, item);
    // A change of head accessory can bear on the flag that hides it, so the flag and its toggle
    // are settled before the figure is drawn.
    if (m_kind == FopperyEditState::HeadAcc)
        headAccChangeReflection();
    undoButtonShow();
    charaRecreate();
    // The reload moves the outfit mark to the new item while the list keeps its scroll position.
    reloadList();
    afterChange();
}

void EquipFopperyScene::equipSelectLong(engine::Node* pressed)
{
    if ((m_table && m_table->isTouchMoved()) || m_kind == FopperyEditState::Skin)
        return;
    // The pager over the whole list from the pressed item; back, the list
    // is drawn again where it stood.
    EquipScreenParts::pushListPager(pressed, m_itemCount,
        [this](std::size_t count, std::size_t offset) { return getNowItemList(count, offset); },
        [this] { reloadList(); }, 0);
}

void EquipFopperyScene::afterChange()
{
    if (m_resetHeight && m_menu)
        m_menu->initSize();
    saveFileCreateCheck();
}

void EquipFopperyScene::reloadList() { FopperyPanelParts::reloadKeepingOffset(m_table); }

// Keeps the file equal to what is still to be sent. Once a choice or an undo brings the outfit
// back to its start, the file is dropped, so that init() does not resume changes that no longer
// exist.
void EquipFopperyScene::saveFileCreateCheck()
{
    if (m_state.differs())
        EquipmentData::writeFopperyUpdateFile(m_state.getPending());
    else
        EquipmentData::dropFopperyUpdateFile();
}

void EquipFopperyScene::undoTap()
{
    if (!m_state.undo())
        return;
    if (!m_state.canUndo() && m_undo && m_undoMask) {
        // Nothing left to undo: the half mask of the opening gives way to
        // one that covers the button whole (the mask's alpha is drawn into
        // its picture).
        if (engine::Sprite* whole = Layout::makeMaskBlack(m_undo, 255)) {
            // The new mask takes over the place and the pointer of the old one, so
            // undoButtonShow() goes on switching the mask that is really there.
            whole->setPosition(m_undoMask->getPosition());
            m_undoMask->removeFromParent();
            m_undo->addChild(whole, 2);
            m_undoMask = whole;
        }
    }
    undoButtonShow();
    headAccChangeReflection();
    charaRecreate();
    saveFileCreateCheck();
    if (m_resetHeight && m_menu)
        m_menu->initSize();
    if (m_kind != FopperyEditState::Skin)
        reloadList();
}

// Shows whether the head accessory is hidden, on the toggle's picture, colour and text. The
// state's flag is settled before the toggle is looked up, so this part happens even when the menu
// lacks the button. Callers run it before charaRecreate() for that reason.
void EquipFopperyScene::headAccChangeReflection()
{
    m_state.keepHeadAccFlag();
    auto* toggle = m_selectBase ? dynamic_cast<engine::ui::Button*>(m_selectBase->getChildByTag(kHeadAccToggle)) : nullptr;
    if (!toggle)
        return;
    const bool hidden = m_state.getAppearance().head_acc_off;
    const char* picture = hidden ? "Parts/Equipment/Foppery/BalloonBlue.png" : "Parts/Equipment/Foppery/BalloonRed.png";
    // One picture serves all three states of the button, so it looks the same while pressed.
    toggle->loadTextures(picture, picture, picture);
    const engine::Color3B colour = hidden ? engine::Color3B(38, 101, 145) : engine::Color3B(135, 25, 37);
    for (int tag : { 1, 2 }) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(toggle->getChildByTag(tag))) {
            text->setTextColor(engine::Color4B(colour, 255));
            if (tag == 2)
                text->setString(hidden ? "OFF" : "ON");
        }
    }
}

void EquipFopperyScene::charaRecreate()
{
    // The outfit over the worn equipment's look: what the outfit leaves
    // empty shows the equipment.
    AvatarAppearanceData shown = AvatarAppearance::setOverWritingData(m_state.getBase(), m_state.getAppearance());
    // The skin has its own fallback: if it is still 0 after the two looks are joined, the
    // equipment's skin is used.
    if (shown.skin == 0)
        shown.skin = m_state.getBase().skin;
    // The animation depends on the kind of the weapon shown, which an outfit weapon can change.
    // That is why an existing rig is rebuilt here and not merely given a new appearance.
    const std::uint8_t weaponKind = m_owned->getWeaponKindImgSearch(shown.weapon);
    if (m_rig) {
        // The rig is passed by address, so m_rig may point to another object afterwards; the test
        // further down covers a null one.
        AvatarAnim::recreate(&m_rig, AvatarAnim::getAnimKindWithWeaponKind(weaponKind), 2);
    } else {
        m_rig = AvatarAnimLobby::create(2);
        if (!m_rig)
            return;
        m_rig->setPosition(margin() + 85, 385);
        addChild(m_rig, 1, kRigTag);
    }
    if (!m_rig)
        return;
    m_rig->changeAppearance(shown);
    // Added once, at the rig's first position. Its callback reads m_rig at the time of the tap, so
    // a rebuilt rig needs no new touch area.
    if (!m_rigTouch)
        m_rigTouch = EquipScreenParts::addRigTouch(this, m_rig->getPosition(), [this] { charaAnimation(); });
    // A rebuilt rig stands, whatever its old one played.
    m_randomPlaying = false;
    playStanding();
}

void EquipFopperyScene::playStanding()
{
    if (!m_rig)
        return;
    if (m_battlePose)
        m_rig->playMotionWaitWeapon(true, {}, {});
    else
        m_rig->playMotionWait(true, nullptr);
}

// Plays one random motion and then returns to the standing pose. Taps during the motion are
// ignored through m_randomPlaying, which the end of the motion clears. charaRecreate() clears it
// as well, as otherwise a rig replaced in the middle of a motion could leave taps blocked.
void EquipFopperyScene::charaAnimation()
{
    if (m_randomPlaying || !m_rig)
        return;
    m_randomPlaying = true;
    m_rig->playMotionRandom(false, [this] {
        m_randomPlaying = false;
        playStanding();
    });
}

// Tags 1 to 3 match the three texts of the kind's row. The eyebrow row has only the first, so tabs
// 2 and 3 are hidden and also disabled, while the clothes row shows all three.
void EquipFopperyScene::showTabs()
{
    if (!m_tabBase)
        return;
    const KindRow& kind = row(m_kind);
    const char* texts[] = { kind.mainTab, kind.subTab2, kind.subTab3 };
    for (std::uint8_t tag = 1; tag <= 3; ++tag) {
        auto* tab = dynamic_cast<engine::ui::Button*>(m_tabBase->getChildByTag(tag));
        if (!tab)
            continue;
        const bool shown = texts[tag - 1] != nullptr;
        tab->setVisible(shown);
        tab->setEnabled(shown);
        if (!shown)
            continue;
        FopperyPanelParts::styleTab(tab, texts[tag - 1], tag == m_tab);
    }
}

// Switches to a kind and starts it on its first tab. The kind and the tab must be set before the
// count, because the condition is built from them, and the count before reloadData(), because the
// number of rows follows from it. A number outside 1 to 11 changes nothing.
void EquipFopperyScene::itemPushedEvent(std::uint8_t kind)
{
    if (kind < 1 || kind > 11)
        return;
    FopperyPanelParts::markTarget(m_selectBase, 1, kHeadAccToggle, kind, kTargetTag);
    m_kind = kind;
    m_tab = 1;
    showTabs();
    resetItemSize();
    if (m_table)
        m_table->reloadData();
    headerMenuInit();
}

void EquipFopperyScene::tabTouchEvent(std::uint8_t tab)
{
    if (tab == m_tab)
        return;
    SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
    m_tab = tab;
    showTabs();
    // Hair is the only kind whose condition depends on the tab, so only here can the number of
    // items change.
    if (m_kind == FopperyEditState::Hair)
        resetItemSize();
    // From the clothes on, another tab means another slot, and the marks or pictures must be drawn
    // again. The kinds between hair and clothes have a single tab and need no reload.
    if (m_kind == FopperyEditState::Hair || m_kind >= FopperyEditState::Clothes)
        reloadList();
}

void EquipFopperyScene::headerMenuInit()
{
    HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr;
    if (!title)
        return;
    // This runs at each change of kind, so the old items must go first or they would pile up.
    title->removeItem();
    if (const char* file = row(m_kind).sortFile) {
        // The reference names a row of the static table, so the callbacks that capture it can
        // outlive this call.
        const KindRow& kind = row(m_kind);
        title->addSortItem(EquipmentData::getNowSortTypeName(file), [this, &kind] {
            EquipScreenParts::openSortMenu(
                this, kind.sortKind, &m_sortChanged,
                [this] {
                    // Choosing the current kind again counts and loads the list under the new
                    // sorting and renews the sort name in the header. It also goes back to the
                    // first tab. Without a change the list is left alone.
                    if (m_sortChanged)
                        itemPushedEvent(m_kind);
                },
                kind.fixedFilter);
        });
    }
    title->addItem("表示切替", [this] { viewMenuChange(); });
}

void EquipFopperyScene::viewMenuChange()
{
    m_kindMenuHidden = !m_kindMenuHidden;
    if (m_kindMenu)
        m_kindMenu->setOpacity(m_kindMenuHidden ? 0 : 255);
    FopperyPanelParts::moveRig(m_rig, m_kindMenuHidden);
}

// Counts again before the list is resized, so that the rows it asks for match the items there are.
void EquipFopperyScene::tableRecreate()
{
    resetItemSize();
    FopperyPanelParts::resizeList(m_menu, m_table, m_touchArea);
}

// Leaves for the hub, sending the changes first if there are any. With nothing to send it goes at
// once; otherwise the hub opens from the request's callback, so the player stays here until that
// comes. The pending file is not dropped here, which is how changes whose send failed can be
// resumed by init(). During the tour the header's button does nothing.
void EquipFopperyScene::callbackReturn()
{
    if (m_tutorial)
        return;
    if (!updateConnectCheck()) {
        toHub();
        return;
    }
    AvatarAppearanceConnect* request = AvatarAppearanceConnect::create();
    if (!request)
        return;
    AvatarAppearanceConnect::PartMap parts;
    for (const auto& [slot, value] : m_state.getPending())
        parts[slot] = value;
    request->setAvatarAppearanceConnectData(parts);
    EquipScreenParts::send(this, request, [] { toHub(); });
}
