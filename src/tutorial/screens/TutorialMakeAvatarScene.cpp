/*
 * Builds the avatar maker screen and turns each tap into an edit, a redraw or a scene change. An
 * item tap, the random button and undo go through m_edit, after which the rig is dressed again
 * from its preview and the list is refilled or redrawn as needed. m_category and m_tab choose what
 * refillItems puts into m_items, and the table reads that list by position, so a refill has to be
 * followed by a table update. init sets up the edit, the layout, the rig and the panel in that
 * order because the later steps use the earlier ones.
 */
#include "tutorial/screens/TutorialMakeAvatarScene.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarAppearanceThum.h"
#include "avatar/data/UserAvatar.h"
#include "core/AppsFlyer.h"
#include "core/FacebookSdk.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "equip/screens/EquipScreenParts.h"
#include "outfit/screens/FopperyPanelParts.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/requests/TutorialMakeAvatarUpdateConnect.h"
#include "tutorial/screens/TutorialNameVoicePopups.h"
#include "tutorial/screens/TutorialSelectScenes.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

using Edit = TutorialMakeAvatarEdit;

// Indexed by category minus one, so the first entry doubles as the title of the hair category's
// first tab.
constexpr const char* kMainTabs[] = { "セット", "眉", "目", "口", "肌色" };
engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
float margin() { return FopperyPanelParts::margin(); }

// A null node is skipped, so the results of getChildByTag can be passed straight in and a layout
// lacking one of the buttons still loads.
void onTouch(engine::Node* node, std::function<void()> tap)
{
    if (node)
        TouchNode::addTouchNode(
            node, [tap = std::move(tap)](engine::Ref*) { tap(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
}

} // namespace

// ---- TutorialMakeAvatarMenu ----

TutorialMakeAvatarMenu* TutorialMakeAvatarMenu::create(engine::Node* layer, ResizeCallback onResize)
{
    auto* menu = new (std::nothrow) TutorialMakeAvatarMenu();
    return menu ? engine::autoreleaseIfInitialised(menu, menu->init(layer, std::move(onResize))) : nullptr;
}

// The base init has to run first, because the strip is hung on the header node looked up by tag
// among this menu's children.
bool TutorialMakeAvatarMenu::init(engine::Node* layer, ResizeCallback onResize)
{
    if (!FopperyMenu::init(layer, std::move(onResize)))
        return false;
    engine::Sprite* strip = Layout::createSpriteOrEmpty(kStripImage);
    const engine::Size image = strip->getContentSize();
    // Keeps the full visible width but only the upper half of the image. With a visible width of
    // 320 and an image 20 high, the rect is 320 by 10.
    strip->setTextureRect(engine::Rect(0, 0, visibleSize().width, image.height / 2));
    // The content size is read again after the crop. In the same example the strip is centred at
    // (160, -5), so it starts at the header's left edge and hangs just below its origin.
    strip->setPosition(strip->getContentSize().width / 2, -strip->getContentSize().height / 2);
    if (engine::Node* header = getChildByTag(kHeaderTag))
        header->addChild(strip, 5);
    return true;
}

// ---- TutorialMakeAvatarScene ----

MyScene* TutorialMakeAvatarScene::scene(TutorialAvatarMakeModel* model)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName(kName);
    scene->setKeyEnabled(false);
    if (TutorialMakeAvatarScene* layer = create(model))
        scene->addChild(layer);
    return scene;
}

// Returns null when allocation or init fails. A null model is one of the cases init refuses.
TutorialMakeAvatarScene* TutorialMakeAvatarScene::create(TutorialAvatarMakeModel* model)
{
    auto* layer = new (std::nothrow) TutorialMakeAvatarScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(model)) : nullptr;
}

bool TutorialMakeAvatarScene::init(TutorialAvatarMakeModel* model)
{
    if (!Layer::init() || !model)
        return false;
    setName(kName);
    m_model = model;
    // The edit must be bound to the model before charaRecreate and itemTouchEvent below, which
    // read the preview and the item lists from it.
    m_edit.begin(model);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgDetail.png");
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, -1);
    addMenuLayout();
    addPoseButton();
    charaRecreate();

    if (HeaderEx* header = HeaderEx::createTitleOnly("アバター作成")) {
        header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
        if (HeaderTitle* title = header->getHeaderTitle())
            title->addItem("表示切替", [this] { viewMenuChange(); });
        addChild(header, 300, 1);
    }
    // The resize callback refits the list whenever the menu reports a new size. tableRecreate
    // reads m_table, which stays null until addMenuPanel has run.
    m_menu = TutorialMakeAvatarMenu::create(this, [this](engine::Node*) { tableRecreate(); });
    if (!m_menu)
        return false;
    m_menu->setPosition(origin.x + visible.width / 2, origin.y + 60);
    addChild(m_menu, 100);
    addMenuPanel();
    // Fills the first list. m_category already holds Hair at this point, but m_items is still
    // empty, so the early return for an unchanged category isn't taken.
    itemTouchEvent(Edit::Hair);
    // Needs m_selectBase from addMenuLayout, since the name label sits inside that node.
    nameChange(m_model->getAvatarName());

    const engine::Size size = getContentSize();
    if (engine::Node* next = Layout::createYesButton("次へ", [this](engine::Ref*) { makeCheckPop(); }, false)) {
        next->setPosition(size.width / 2 + 60, 30);
        next->setName("next");
        addChild(next, 200);
    }
    if (engine::Node* no = Layout::createNoButton("戻る", [this](engine::Ref*) { back(); }, false, false)) {
        no->setPosition(size.width / 2 - 60, 30);
        no->setName("back");
        addChild(no, 200);
    }
    return true;
}

// Loads the category menu and wires its buttons. If the layout or its select_base node can't be
// found, m_selectBase stays null and the screen goes on without these buttons.
void TutorialMakeAvatarScene::addMenuLayout()
{
    const engine::Size visible = visibleSize();
    m_layout = engine::layout::createNode(kLayout);
    if (!m_layout)
        return;
    m_layout->setAnchorPoint({ 0.5f, 0.5f });
    // Starts beyond the right edge of the visible area and slides in over 0.2 seconds to 60 right
    // of the centre, at an unchanged height.
    m_layout->setPosition(margin() + visible.width + 100, 405);
    m_layout->runAction(engine::MoveTo::create(0.2f, engine::Vec2(visible.width / 2 + 60, 405)));
    addChild(m_layout, 2);
    m_selectBase = engine::layout::findNodeByName(m_layout, "select_base");
    if (!m_selectBase)
        return;
    // The button tags in the layout are the category numbers themselves, so the tag is handed on
    // as the category. It is captured by value, giving every listener its own number.
    for (std::uint8_t tag = Edit::Hair; tag <= Edit::Skin; ++tag) {
        auto* button = dynamic_cast<engine::ui::Button*>(m_selectBase->getChildByTag(tag));
        if (!button)
            continue;
        button->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
            [this, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                // Acts on touch down, in step with the sound, which is tied to the same BEGAN
                // event.
                if (type == engine::ui::Widget::TouchEventType::BEGAN)
                    itemTouchEvent(tag);
            },
            TouchSe::Select, engine::ui::Widget::TouchEventType::BEGAN));
    }
    onTouch(m_selectBase->getChildByTag(kNameButtonTag), [this] { openNamePopup(); });
    onTouch(m_selectBase->getChildByTag(kNameFrameTag), [this] { openNamePopup(); });
    onTouch(m_selectBase->getChildByTag(kVoiceTag), [this] { openVoicePopup(); });
    onTouch(m_selectBase->getChildByTag(kRandomTag), [this] { itemChangeRandom(); });
}

// Also called again after each pose change, so it first takes away the menu it built before.
void TutorialMakeAvatarScene::addPoseButton()
{
    if (m_poseMenu)
        m_poseMenu->removeFromParentAndCleanup(true);
    // Cleared before anything can return early. Otherwise a button that can't be created would
    // leave the pointer aimed at the removed menu, and the next call would use it.
    m_poseMenu = nullptr;
    // The icon shows the pose a tap will switch to, not the current one: while the avatar stands
    // normally, the battle icon is displayed.
    const char* picture = m_battlePose ? "Parts/Equipment/IconPoseNormal.png" : "Parts/Equipment/IconPoseBattle.png";
    engine::MenuItemSprite* pose = Layout::createMenuItemSpriteScale(
        picture, [this](engine::Ref*) { poseChange(); }, true, 1.2f, TouchSe::Select);
    if (!pose)
        return;
    pose->setPosition(visibleSize().width / 2 + pose->getContentSize().width / 2, 245);
    pose->setName("pose");
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menu->addChild(pose);
    addChild(menu, 3);
    m_poseMenu = menu;
}

// Requires m_menu. The node pointers in the returned panel are stored as plain pointers, and the
// methods using m_undo, m_undoMask or m_tabBase check them for null.
void TutorialMakeAvatarScene::addMenuPanel()
{
    FopperyPanelParts::Callbacks callbacks;
    callbacks.tab = [this](std::uint8_t tab) { tabTouchEvent(tab); };
    callbacks.undo = [this] { undoTap(); };
    callbacks.snapBack = [this] { autoCloseChange(); };
    const FopperyPanelParts::Panel panel = FopperyPanelParts::addPanel(m_menu, this, this, callbacks, "maker_list");
    m_tabBase = panel.tabBase;
    m_undo = panel.undo;
    m_undoMask = panel.undoMask;
    m_table = panel.table;
    m_touchArea = panel.touchArea;
    // Nothing has been edited yet, so there is nothing to undo. undoButtonShow updates this after
    // every change.
    if (m_undo)
        m_undo->setEnabled(false);
}

// Lets item and random taps be dropped while the finger is scrolling the list. Without a table it
// counts as not dragged.
bool TutorialMakeAvatarScene::listDragged() const { return m_table && m_table->isTouchMoved(); }

engine::Size TutorialMakeAvatarScene::cellSizeForTable(engine::ui::TableView*)
{
    return engine::Size(visibleSize().width, kRowHeight);
}

// Builds one row of up to five items. Row 2 covers indexes 10 to 14, so with 12 items it draws 10
// and 11 and then stops. The row count in getCellNum rounds up to match: (12 + 4) / 5 gives 3.
engine::ui::TableViewCell* TutorialMakeAvatarScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    if (idx < 0)
        return cell;
    const Define d = DefineUtil::getDefine();
    // Only the second and third hair tabs ask for a partial hair thumbnail, front or back. The
    // first hair tab and the other categories pass 0.
    const std::uint8_t hairKind = m_category != Edit::Hair ? 0
        : m_tab == 2                                        ? d.DEF_HAIR_KIND_FRONT
        : m_tab == 3                                        ? d.DEF_HAIR_KIND_BACK
                                                            : 0;
    for (std::size_t j = 0; j < 5; ++j) {
        const std::size_t index = 5 * static_cast<std::size_t>(idx) + j;
        if (index >= m_items.size())
            break;
        const EquipmentBase& item = *m_items[index];
        engine::Node* area = engine::Node::create();
        area->setContentSize(engine::Size(kCellPitch, kCellPitch));
        area->setAnchorPoint({ 0.5f, 0.5f });
        // Centres are 62 apart starting at 35, so the five areas sit at x 35, 97, 159, 221 and
        // 283.
        area->setPosition(35 + kCellPitch * static_cast<float>(j), 35);
        area->setTag(static_cast<int>(index));
        area->setName("item_" + std::to_string(index));
        cell->addChild(area);
        // The worn mark is baked into the thumbnail when the cell is built, so a changed choice
        // shows only after the table reloads.
        const std::int8_t mark = m_edit.isWorn(m_category, m_tab, item.getEquipId()) ? -2 : 0;
        if (engine::Sprite* thumb = Thum::makeEquipThumBase(item.getImgId(), item.getEquipKind(), 0, item.getRareId(),
                item.getKind(), 0, hairKind, false, mark, true)) {
            thumb->setPosition(kCellPitch / 2, kCellPitch / 2);
            area->addChild(thumb);
        }
        // The tap carries the index and not the item. callbackItemChange looks it up in the
        // current m_items, and so checks the range again.
        if (TouchNode* touch = TouchNode::addTouchNode(
                area, [this, index](engine::Ref*) { callbackItemChange(index); }, nullptr, nullptr, nullptr, nullptr,
                nullptr, TouchSe::Select))
            touch->setEffectiveRangeNode(m_touchArea);
    }
    return cell;
}

// Switches the list to another category and goes back to its first tab. Requests outside Hair to
// Skin, or made while the menu is hidden, do nothing.
void TutorialMakeAvatarScene::itemTouchEvent(std::uint8_t category)
{
    if (m_menuHidden || category < Edit::Hair || category > Edit::Skin)
        return;
    FopperyPanelParts::markTarget(m_selectBase, Edit::Hair, Edit::Skin, category, kTargetTag);
    // Tapping the current category again keeps the chosen tab and the list as they are. An empty
    // list doesn't take this way out, so the category is asked for its items again.
    if (category == m_category && !m_items.empty())
        return;
    m_category = category;
    m_tab = 1;
    showTabs();
    refillItems();
    if (m_table)
        m_table->reloadData();
}

// Labels the three tab buttons for the current category. m_category must lie in 1 to 5, or the
// lookup in kMainTabs would leave the array.
void TutorialMakeAvatarScene::showTabs()
{
    if (!m_tabBase)
        return;
    const bool hair = m_category == Edit::Hair;
    // A null text means the tab is not offered. Outside hair this leaves just the first tab; the
    // other two are disabled and made fully transparent.
    const char* texts[] = { kMainTabs[m_category - 1], hair ? "前髪" : nullptr, hair ? "後髮" : nullptr };
    for (std::uint8_t tag = 1; tag <= 3; ++tag) {
        auto* tab = dynamic_cast<engine::ui::Button*>(m_tabBase->getChildByTag(tag));
        if (!tab)
            continue;
        const bool shown = texts[tag - 1] != nullptr;
        tab->setEnabled(shown);
        tab->setOpacity(shown ? 255 : 0);
        if (!shown)
            continue;
        FopperyPanelParts::styleTab(tab, texts[tag - 1], tag == m_tab);
    }
}

void TutorialMakeAvatarScene::tabTouchEvent(std::uint8_t tab)
{
    // Tabs 2 and 3 exist for hair alone. Other categories stay on tab 1, which itemTouchEvent sets
    // on each switch, so for them every tab tap ends here.
    if (tab == m_tab || tab < 1 || tab > 3 || (tab != 1 && m_category != Edit::Hair))
        return;
    SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
    m_tab = tab;
    showTabs();
    if (m_category == Edit::Hair) {
        refillItems();
        reloadList();
    }
}

void TutorialMakeAvatarScene::refillItems() { m_items = m_edit.items(m_category, m_tab); }

void TutorialMakeAvatarScene::reloadList() { FopperyPanelParts::reloadKeepingOffset(m_table); }

// Keeps the button and its mask in step with the undo depth: at depth 0 the button is disabled and
// the mask opaque, from depth 1 on the button works and the mask is transparent.
void TutorialMakeAvatarScene::undoButtonShow()
{
    const bool enabled = m_edit.undoDepth() > 0;
    if (m_undo)
        m_undo->setEnabled(enabled);
    if (m_undoMask)
        m_undoMask->setOpacity(enabled ? 0 : 255);
}

// Shared by picking an item and undoing. The random button runs its own steps, because it leaves
// the panel's size alone even when m_autoClose is set.
void TutorialMakeAvatarScene::afterChange()
{
    undoButtonShow();
    charaRecreate();
    if (m_autoClose && m_menu)
        m_menu->initSize();
}

// Wears the tapped item. When pick returns false nothing is redrawn, so the rig, the undo button
// and the list stay as they were.
void TutorialMakeAvatarScene::callbackItemChange(std::size_t index)
{
    if (listDragged() || index >= m_items.size())
        return;
    // Holds its own reference, so the item stays alive through the edit whatever happens to the
    // list.
    const engine::RefPtr<EquipmentBase> item = m_items[index];
    if (!m_edit.pick(m_category, m_tab, *item))
        return;
    afterChange();
    if (m_category != Edit::Skin)
        reloadList();
}

// Changes several parts of the face through one call on m_edit. The list is then fetched again for
// the category and tab on display, which may differ from the parts that changed.
void TutorialMakeAvatarScene::itemChangeRandom()
{
    if (listDragged())
        return;
    m_edit.randomFace();
    undoButtonShow();
    charaRecreate();
    refillItems();
    tableRecreate();
}

void TutorialMakeAvatarScene::undoTap()
{
    if (!m_edit.undo())
        return;
    afterChange();
    if (m_category != Edit::Skin) {
        // Hair lists are fetched again after an undo, while the lists of the other categories are
        // kept and merely redrawn.
        if (m_category == Edit::Hair)
            refillItems();
        reloadList();
    }
}

// Dresses the rig from the edit's preview, creating it on the first call and recreating it on
// later ones. Every edit ends up here.
void TutorialMakeAvatarScene::charaRecreate()
{
    const EquipmentBase* weapon = m_model->getWeaponEquip();
    const std::uint8_t weaponKind = weapon ? weapon->getKind() : 0;
    if (m_rig) {
        // Takes the address of m_rig, so the pointer may be replaced during the call. It is
        // therefore checked again below before use.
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
    m_rig->changeAppearance(m_edit.getPreview());
    // The touch node is made once and outlives the rig it covers. viewMenuChange moves it
    // separately for the same reason.
    if (!m_rigTouch)
        m_rigTouch = EquipScreenParts::addRigTouch(this, m_rig->getPosition(), [this] { charaAnimation(); });
    // Recreating the rig can cut a motion short. Were the flag left set, charaAnimation would go
    // on ignoring taps while waiting for an end that might not come.
    m_motionPlaying = false;
    playStanding();
}

void TutorialMakeAvatarScene::playStanding()
{
    if (!m_rig)
        return;
    if (m_battlePose)
        m_rig->playMotionWaitWeapon(true, {}, {});
    else
        m_rig->playMotionWait(true, nullptr);
}

// Plays one motion at a time: m_motionPlaying blocks further taps until the end callback clears it
// and returns the avatar to its standing pose.
void TutorialMakeAvatarScene::charaAnimation()
{
    if (m_motionPlaying || !m_rig)
        return;
    m_motionPlaying = true;
    const auto end = [this] {
        m_motionPlaying = false;
        playStanding();
    };
    // The remainder picks the motion: 1 runs, 2 cheers and 0 attacks. A draw of 7 leaves 1, so the
    // avatar runs.
    switch (engine::Random::shared().next31() % 3) {
    case 1:
        m_rig->playMotionRun(false, end);
        break;
    case 2:
        m_rig->playMotionJoy(false, end);
        break;
    default:
        // The attack returns to standing on its atk_hit_dmg event, where the other two motions use
        // their end callback. The inner lambda copies end, because the local one is gone by then.
        m_rig->playMotionAttack(false, { { "atk_hit_dmg", [end](engine::Node*, const std::string&) { end(); } } }, {});
        break;
    }
}

void TutorialMakeAvatarScene::poseChange()
{
    // Flipped before both the rebuild and playStanding, as each reads the new value to choose the
    // icon or the pose.
    m_battlePose = !m_battlePose;
    // The button is rebuilt on the next frame: its own tap is still running.
    scheduleOnce([this](float) { addPoseButton(); }, 0, "pose_button");
    playStanding();
}

void TutorialMakeAvatarScene::autoCloseChange()
{
    m_autoClose = !m_autoClose;
    engine::Node* strip = m_menu ? m_menu->getChildByTag(FopperyMenu::kHeaderTag) : nullptr;
    // The switch is masked while automatic closing is off, hence the negated flag.
    FopperyPanelParts::maskSwitch(strip ? engine::layout::findNodeByName(strip, "height_reset") : nullptr, !m_autoClose);
}

// Hides the children of the layout and not the layout node itself. While hidden, itemTouchEvent
// also turns category taps away.
void TutorialMakeAvatarScene::viewMenuChange()
{
    m_menuHidden = !m_menuHidden;
    if (m_layout)
        Layout::nodeChildrenRunFunc(m_layout, [this](engine::Node* node) { node->setVisible(!m_menuHidden); });
    FopperyPanelParts::moveRig(m_rig, m_menuHidden);
    // Follows the rig, so that a tap on the avatar still lands: the centre while the menu is
    // hidden, otherwise the same spot charaRecreate gave the rig.
    if (m_rigTouch)
        m_rigTouch->setPosition(m_menuHidden ? visibleSize().width / 2 : margin() + 85, 385);
}

void TutorialMakeAvatarScene::tableRecreate()
{
    FopperyPanelParts::resizeList(m_menu, m_table, m_touchArea);
}

void TutorialMakeAvatarScene::openNamePopup()
{
    // The popup's callback holds this reference, which keeps the maker alive for as long as the
    // callback exists.
    const engine::RefPtr<TutorialMakeAvatarScene> self(this);
    if (MyScene* popup = TutorialNamePopup::scene(m_model->getAvatarName(), [self] {
            // The server's answer rewrote the avatar: its name is the one kept.
            const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
            if (!avatar)
                return;
            self->m_model->setAvatarName(avatar->getAvatarName());
            self->nameChange(self->m_model->getAvatarName());
        }))
        engine::Director::getInstance()->pushScene(popup);
}

void TutorialMakeAvatarScene::openVoicePopup()
{
    const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (MyScene* popup = avatar ? TutorialVoicePopup::scene(avatar.get()) : nullptr)
        engine::Director::getInstance()->pushScene(popup);
}

// Changes the label alone; the model's name is set by the caller. A missing frame or label is
// passed over silently.
void TutorialMakeAvatarScene::nameChange(const std::string& name)
{
    engine::Node* frame = m_selectBase ? m_selectBase->getChildByTag(kNameFrameTag) : nullptr;
    if (auto* label = frame ? engine::layout::childAs<engine::ui::Text>(frame, { kNameTextTag }) : nullptr)
        label->setString(name);
}

// Stacks the avatar picture above the question and asks before sending. Without a picture the
// content still works, with its height counted as 0.
void TutorialMakeAvatarScene::makeCheckPop()
{
    engine::Node* content = engine::Node::create();
    engine::Sprite* thumb = AvatarAppearanceThum::makeThum(
        0, m_edit.getPreview(), 0.45f, 0.95f, 1.5f, "Parts/General/AvatarBackgroundHorizontal.png", 0);
    engine::Label* text = engine::Label::createWithTTF("この内容で\nアバターを作成します\nよろしいですか？",
        "FOT-RodinPro-B.otf", 12, engine::Size::ZERO, engine::TextHAlignment::Center);
    text->setLineHeight(text->getLineHeight() * 0.6f);
    const float thumbHeight = thumb ? thumb->getContentSize().height : 0;
    const float width = std::max(thumb ? thumb->getContentSize().width : 0.0f, text->getContentSize().width);
    // The 10 is the gap between picture and text. A picture 100 high over text 40 high gives 150:
    // the picture is centred at 100 and the text at 20, leaving 40 to 50 free.
    const float height = thumbHeight + 10 + text->getContentSize().height;
    content->setContentSize(engine::Size(width, height));
    content->setAnchorPoint({ 0.5f, 0.5f });
    if (thumb) {
        thumb->setPosition(width / 2, height - thumbHeight / 2);
        content->addChild(thumb);
    }
    text->setPosition(width / 2, text->getContentSize().height / 2);
    content->addChild(text);
    const engine::RefPtr<TutorialMakeAvatarScene> self(this);
    PopupBase* popup = PopupBase::createWithNode(content, "確認", "はい",
        [self](engine::Ref*) {
            // The popup goes first, so the request runs on the maker in front.
            if (!self->m_sent)
                engine::Director::getInstance()->popScene();
            self->updateMakeAvatar();
        },
        "いいえ",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr);
    if (MyScene* scene = popup ? PopupBaseScene::scene(popup, nullptr) : nullptr) {
        scene->setName("TutorialMakeAvatarCheckPopup");
        engine::Director::getInstance()->pushScene(scene);
    }
}

void TutorialMakeAvatarScene::updateMakeAvatar()
{
    // The flag is read and set in one step, so a repeated confirmation never builds a second
    // request.
    if (std::exchange(m_sent, true))
        return;
    TutorialMakeAvatarUpdateConnect* request = TutorialMakeAvatarUpdateConnect::create();
    if (!request)
        return;
    request->setEndRemoveFlg(true);
    // Captures nothing, so it doesn't depend on this layer. The next scene is created inside the
    // fade's own callback, not here.
    request->setOnSuccessCallback([] {
        FacebookSdk::logEvent(AppsFlyer::kTutorialCreatedAvatar);
        AppsFlyer::trackEvent(AppsFlyer::kTutorialCreatedAvatar);
        MyTransition::fadeReplace([] { return TutorialController::getInstance()->createNextScene(); });
    });
    // The request joins the scene and has its callback in place before connect starts it.
    addChild(request);
    request->connect();
}

void TutorialMakeAvatarScene::back()
{
    // Lets the first tap through alone, so that repeated taps don't build and swap in further
    // scenes.
    if (std::exchange(m_leaving, true))
        return;
    // Hands over the same model object, which is how the choices made here reach the earlier
    // screen.
    if (MyScene* speciality = TutorialSelectSpecialityScene::scene(m_model.get()))
        engine::Director::getInstance()->replaceScene(speciality);
}
