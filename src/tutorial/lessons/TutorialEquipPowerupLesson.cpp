/*
 * Runs a scripted equipment power-up as a queue of sections. init fills m_sections from the
 * requested type, playSection dispatches the current one, and nextPlaySectionLine moves on after a
 * lesson tap or a finished talk. The confirmation opened by pushPowerup and the connectOnly
 * section both lead to connectTransition, which sends the request if m_confirmed is nonzero. The
 * answer goes through playStaging to the result popup and then fades into a new instance in the
 * Closing form. toShortcut and toClosingTalk share m_left: whichever comes first replaces the
 * scene and blocks the other.
 */
#include "tutorial/lessons/TutorialEquipPowerupLesson.h"

#include "tutorial/lessons/TutorialEquipLessonTop.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipPowerupAnim.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"

#include "data/Define.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/layout/LayoutLookup.h"

MyScene* TutorialEquipPowerupScene::scene(SectionType type, TutorialEquipChangeModel* model)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("TutorialEquipPowerupScene");
    scene->setKeyEnabled(false);
    if (TutorialEquipPowerupScene* layer = create(type, model))
        scene->addChild(layer);
    return scene;
}

TutorialEquipPowerupScene* TutorialEquipPowerupScene::create(SectionType type, TutorialEquipChangeModel* model)
{
    auto* layer = new TutorialEquipPowerupScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(type, model));
}

bool TutorialEquipPowerupScene::init(SectionType type, TutorialEquipChangeModel* model)
{
    // The model and the overlay are set before the base's init, so that a row built during it
    // finds them in tableCellAtIndex. m_section is still ConnectOnly at that point, which makes
    // such a row lift nothing.
    m_model = model;
    m_overlay = NpcTourWindow::createOverlay();
    if (!EquipPowerupScene::init())
        return false;
    addChild(m_overlay.layer, 0xffff);
    m_overlay.layer->setVisible(true);
    resetBaseSelet();
    switch (type) {
    case Full:
        m_sections = { BaseSelect, MaterialSelect, SupplementMsg, DicideSelect, AnimeEnd };
        break;
    case Shortcut:
        m_sections = { ConnectOnly };
        break;
    // Closing arrives here and gets a single section, one that reads nothing from the model.
    default:
        m_sections = { AnimeEnd };
        break;
    }
    // front() needs a filled list, which the three branches above provide; a new type must add at
    // least one section too.
    m_index = 0;
    m_section = m_sections.front();
    // The section is only marked as due. It may replace the running scene, as baseSelect does by
    // way of toShortcut, and during init this scene is not running yet.
    m_startPending = true;
    if (auto* header = dynamic_cast<HeaderEx*>(getChildByTag(kHeaderTag)))
        if (HeaderTitle* title = header->getHeaderTitle())
            title->setCallback([this] { toClosingTalk(); });
    return true;
}

void TutorialEquipPowerupScene::onEnterTransitionDidFinish()
{
    EquipPowerupScene::onEnterTransitionDidFinish();
    // The screen pushes the confirmation and the staging over itself and can be entered again
    // after them; the flag keeps the current section from being played a second time.
    if (!m_startPending)
        return;
    m_startPending = false;
    playSection();
}

void TutorialEquipPowerupScene::playSection()
{
    switch (m_section) {
    case BaseSelect:
        baseSelect();
        break;
    case MaterialSelect:
        materialSelect();
        break;
    case SupplementMsg:
        supplementMsg();
        break;
    case DicideSelect:
        dicideSelect();
        break;
    case ConnectOnly:
        connectOnly();
        break;
    case AnimeEnd:
        animeEnd();
        break;
    }
}

// Steps to the next section and plays it at once; at the end of the list it does nothing. In Full,
// with five sections, index 0 goes to 1 after the base tap, while index 4 stays because 4 + 1
// reaches the size. The one-section lists of the other forms stop at 0 + 1 in the same way.
// DicideSelect is left through pushPowerup, not through here.
void TutorialEquipPowerupScene::nextPlaySectionLine()
{
    if (m_index + 1 >= m_sections.size())
        return;
    ++m_index;
    m_section = m_sections[m_index];
    playSection();
}

namespace {

// Hands the transition a builder instead of a finished scene; the cast gives the lambda the base
// scene type as its return type. The model can be null because the Closing form uses no item.
void fadeToClosing()
{
    MyTransition::fadeReplace([] {
        return static_cast<engine::Scene*>(TutorialEquipPowerupScene::scene(TutorialEquipPowerupScene::Closing, nullptr));
    });
}

} // namespace

// Looked up anew at each call and not kept in a field, since a table redraw builds the rows, and
// with them the thumbnails, again.
engine::Node* TutorialEquipPowerupScene::getBaseThumb() const
{
    return m_model ? thumbOf(m_model->getBaseEquipUid()) : nullptr;
}

engine::Node* TutorialEquipPowerupScene::getMaterialThumb() const
{
    return m_model ? thumbOf(m_model->getMaterialEquipUid()) : nullptr;
}

engine::Node* TutorialEquipPowerupScene::getMessageFrame() const
{
    engine::Node* panel = getChildByTag(kPanelTag);
    return panel ? panel->getChildByName("notes") : nullptr;
}

// The cast is the test: a button node that is not a MenuItem counts as off and gives nullptr,
// which dicideSelect answers with the shortcut.
engine::Node* TutorialEquipPowerupScene::getEnabledPowerupButton() const
{
    return dynamic_cast<engine::MenuItem*>(getPowerupButton());
}

// Accepts null for either side, so the sections can pass a pointer or a looked-up thumbnail
// without checking it first.
void TutorialEquipPowerupScene::point(BarPointedBase* pointer, engine::Node* target, float angle, float distance, bool animate)
{
    if (pointer && target)
        pointer->setPointMove(target, angle, distance, animate, BarPointedBase::kNodeMoveTime);
}

engine::ui::TableViewCell* TutorialEquipPowerupScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = makeRow(table, idx, [this](engine::Ref* sender) { equipSelect(sender); });
    if (!cell || !m_model || !m_overlay.layer)
        return cell;
    // The section's item is lifted whenever its row is built anew.
    const std::uint32_t lifted = m_section == BaseSelect ? m_model->getBaseEquipUid()
        : m_section == MaterialSelect                    ? m_model->getMaterialEquipUid()
                                                         : 0;
    // A thumbnail's tag is its item's uid, which equipSelect reads back from the tapped node. If
    // the base has uid 7, the row with a child tagged 7 has that child lifted, and a row without
    // one is returned as it is. A uid of 0 means the section lifts no item.
    if (engine::Node* thumb = lifted != 0 ? cell->getChildByTag(static_cast<int>(lifted)) : nullptr)
        m_overlay.layer->floatNode(thumb, 0);
    return cell;
}

void TutorialEquipPowerupScene::equipSelect(engine::Ref* sender)
{
    auto* thumb = dynamic_cast<engine::Node*>(sender);
    // A touch that is scrolling the list must not count as a choice.
    if (isDragging() || !thumb)
        return;
    EquipPowerupSelection& selection = getSelection();
    const auto uid = static_cast<std::uint32_t>(thumb->getTag());
    // Uids are compared as signed values because the selection's base uid is signed, with zero or
    // less standing for no base. This test comes first, so a tap on the present base can never
    // reach the material branch below.
    if (static_cast<std::int32_t>(uid) == selection.getBaseUid()) {
        resetBaseSelet();
        return;
    }
    if (selection.checkSelectJudge(uid).disabled)
        return;
    // With no base chosen yet the tap picks the base; later taps fall through to the material
    // branch.
    if (selection.getBaseUid() <= 0) {
        drawBaseInfo(static_cast<std::int32_t>(uid));
        equipTargetSave();
        sortBranchAdaptation();
        optionFrameUpdate();
        headerMenuInit();
        // The section moves on before the redraw below, so the rows are rebuilt with m_section at
        // MaterialSelect and lift the material in place of the base.
        if (m_section == BaseSelect)
            nextPlaySectionLine();
        tableReDraw(false);
        return;
    }
    // An item with its favourite flag set is refused as a material. If there is no record to ask,
    // the check is passed over.
    UserEquipment* item = getOwned() ? getOwned()->getData(uid) : nullptr;
    if (item && item->getFavoriteFlg() != 0)
        return;
    // A second tap on a chosen material keeps it: the lesson never takes one back.
    if (selection.searchUseMaterial(uid) <= 0 && selection.getMaterials().size() < EquipPowerupSelection::kMaterialMax) {
        // The item worn in the main slot is refused too, and the return leaves both the selection
        // and the section as they were.
        if (getWorn() && getWorn()->getSlotId(uid) == DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT)
            return;
        selection.addMaterial(uid);
        // The panel is drawn with the new material before the section advances, because
        // supplementMsg lifts the notes frame found on that panel.
        drawBaseInfo(selection.getBaseUid());
        if (m_section == MaterialSelect)
            nextPlaySectionLine();
    }
    tableReDraw(true);
}

void TutorialEquipPowerupScene::baseSelect()
{
    // The rows are built again for the section, which lifts the base.
    tableReDraw(false);
    BubbleNodeLayer* overlay = m_overlay.layer;
    // The talk points at both items, so one missing thumbnail is enough to give it up. A null
    // model ends here as well, since both lookups then return nullptr.
    if (!getBaseThumb() || !getMaterialThumb()) {
        toShortcut();
        return;
    }
    m_newArrow = BarPointedArrow::create(135, 5);
    if (m_newArrow) {
        m_newArrow->setVisible(false);
        overlay->addChild(m_newArrow);
    }
    // The first callback handles a skipped talk, the second its end. The end does not advance the
    // section: it lifts the base and points the finger at it, and the player's tap in equipSelect
    // moves the lesson on.
    NpcMessageWindow* window = NpcTourWindow::openPage(overlay, TutorialEquipTopScene::lessonKey(), 2,
        [this] { toShortcut(); },
        [this, overlay] {
            if (engine::Node* material = getMaterialThumb())
                overlay->endFloatNode(material);
            // The arrow is a child of the overlay and this field is a plain pointer to it, so the
            // field is cleared together with the removal; getNewArrow then reports nullptr.
            if (m_newArrow) {
                m_newArrow->removeFromParentAndCleanup(true);
                m_newArrow = nullptr;
            }
            if (m_overlay.arrow)
                m_overlay.arrow->setVisible(false);
            engine::Node* base = getBaseThumb();
            if (!base)
                return;
            overlay->floatNode(base, 0);
            point(m_overlay.finger, base, 225, 10, false);
        });
    if (!window)
        return;
    // The base is already lifted by the redraw at the start of the section, so message 2 needs
    // just the arrow.
    window->setMsgFunc(2, [this] { point(m_overlay.arrow, getBaseThumb(), 180, 10, false); });
    // Message 3 swaps the lifted item: the base goes back under the dimming before the material
    // comes up.
    window->setMsgFunc(3, [this, overlay] {
        if (engine::Node* base = getBaseThumb())
            overlay->endFloatNode(base);
        engine::Node* material = getMaterialThumb();
        if (!material)
            return;
        overlay->floatNode(material, 0);
        point(m_overlay.arrow, material, 180, 10, false);
    });
    // Message 4 shows both items together. The shared arrow still stands at the material from
    // message 3, which is why the base gets the second arrow.
    window->setMsgFunc(4, [this, overlay] {
        engine::Node* base = getBaseThumb();
        if (!base)
            return;
        overlay->floatNode(base, 0);
        point(m_newArrow, base, 180, 10, false);
    });
}

void TutorialEquipPowerupScene::materialSelect()
{
    // The redraw must come before the thumbnail is looked up: it builds the rows again, and with
    // m_section at MaterialSelect they lift the material themselves.
    tableReDraw(false);
    if (m_overlay.arrow)
        m_overlay.arrow->setVisible(false);
    engine::Node* material = getMaterialThumb();
    if (!material) {
        toShortcut();
        return;
    }
    // The finger was left at the base by the end of the talk, so here it travels to the material,
    // while the other sections place their pointers without animation.
    point(m_overlay.finger, material, 225, 10, true);
}

void TutorialEquipPowerupScene::supplementMsg()
{
    // m_section is SupplementMsg by now, for which tableCellAtIndex lifts no item, so the rebuilt
    // rows stay under the dimming during the talk.
    tableReDraw(true);
    BubbleNodeLayer* overlay = m_overlay.layer;
    if (m_overlay.finger)
        m_overlay.finger->setVisible(false);
    // A missing notes frame costs the talk its highlight and arrow but does not stop it from
    // opening.
    if (engine::Node* frame = getMessageFrame()) {
        overlay->floatNode(frame, 0);
        point(m_overlay.arrow, frame, 180, 20, false);
    }
    NpcTourWindow::openPage(overlay, TutorialEquipTopScene::lessonKey(), 3, [this] { toShortcut(); },
        [this, overlay] {
            if (engine::Node* frame = getMessageFrame())
                overlay->endFloatNode(frame);
            if (m_overlay.arrow)
                m_overlay.arrow->setVisible(false);
            // No tap on the list is awaited in this section, so the end of the talk itself moves
            // the lesson on.
            nextPlaySectionLine();
        });
}

void TutorialEquipPowerupScene::dicideSelect()
{
    if (m_overlay.arrow)
        m_overlay.arrow->setVisible(false);
    engine::Node* button = getEnabledPowerupButton();
    // The parent is checked as well because it is the node that gets lifted, while the finger
    // points at the button inside it.
    if (!button || !button->getParent()) {
        toShortcut();
        return;
    }
    // The menu holding the button takes its touches.
    m_overlay.layer->floatNode(button->getParent(), 0);
    point(m_overlay.finger, button, 225, 10, false);
}

void TutorialEquipPowerupScene::pushPowerup()
{
    // m_asked allows one confirmation per instance; it is set further down, once there is a popup
    // to show.
    if (isDragging() || m_asked)
        return;
    engine::Node* button = getEnabledPowerupButton();
    if (button && button->getParent())
        m_overlay.layer->endFloatNode(button->getParent());
    if (m_overlay.finger)
        m_overlay.finger->setVisible(false);
    EquipPowerupSelection& selection = getSelection();
    // The notes are built in a statement of their own because confirmationNotes can change breaks.
    // As an argument of the call below, its order against the reading of breaks would be
    // unspecified.
    std::uint8_t breaks = 0;
    const std::string notes = selection.confirmationNotes(breaks);
    // The confirmation receives the address of m_confirmed and leaves its answer there, so this
    // layer has to outlive it. Pushing the popup keeps this scene on the stack beneath; replacing
    // the scene would not.
    MyScene* popup = TutorialEquipPowerupPaymaster::scene(this, static_cast<std::uint32_t>(selection.getBaseUid()),
        selection.getMaterials(), selection.getPowerupUseGold(), &m_confirmed, breaks, notes);
    if (!popup)
        return;
    m_asked = true;
    engine::Director::getInstance()->pushScene(popup);
    // Runs once the confirmation has closed and this screen runs again.
    scheduleOnce([this](float) { connectTransition(); }, 0.1f, "equip_branch");
}

void TutorialEquipPowerupScene::toShortcut()
{
    // Several callbacks can ask to leave, among them a skipped talk and a missing item; the flag
    // lets one replacement through.
    if (m_left)
        return;
    m_left = true;
    if (MyScene* shortcut = TutorialEquipPowerupScene::scene(Shortcut, m_model.get()))
        engine::Director::getInstance()->replaceScene(shortcut);
}

void TutorialEquipPowerupScene::connectOnly()
{
    if (!m_model)
        return;
    // No confirmation is shown on this path, so the answer that connectTransition looks for is set
    // here, and the selection is filled with the model's two items in place of the player's taps.
    m_confirmed = 1;
    EquipPowerupSelection& selection = getSelection();
    selection.setBase(static_cast<std::int32_t>(m_model->getBaseEquipUid()));
    selection.clearMaterials();
    selection.addMaterial(m_model->getMaterialEquipUid());
    scheduleOnce([this](float) { connectTransition(); }, 0, "connectTransition");
}

void TutorialEquipPowerupScene::connectTransition()
{
    // m_confirmed is still 0 when the confirmation closed without a yes, and then no request is
    // made.
    if (m_confirmed == 0 || m_sent || !m_model)
        return;
    // The lesson's power-up is asked for once; its retry is the request's own.
    m_sent = true;
    // The base's record and the material's image are taken before the request goes out, because
    // the staging shows the state before the power-up.
    const engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    m_beforeBase = owned ? owned->getData(m_model->getBaseEquipUid()) : nullptr;
    m_materialImages = materialImages(owned.get(), { m_model->getMaterialEquipUid() });
    auto* request = TutorialEquipPowerupConnect::create();
    if (!request)
        return;
    request->setBaseId(m_model->getBaseEquipUid());
    request->setMaterial({ m_model->getMaterialEquipUid() });
    request->setEndRemoveFlg(true);
    // The callback captures the request as a plain pointer, which holds because addChild below
    // keeps it under this layer. Both callbacks are set before connect(), so the answer finds them
    // in place.
    request->setOnFinishedUpdate([this, request] { playStaging(request->getEquipPowerupResultInfo()); });
    request->setOnErr(
        [] { engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby)); });
    addChild(request);
    request->connect();
}

void TutorialEquipPowerupScene::playStaging(const EquipPowerupResultInfo& result)
{
    EquipPowerupAnim* anim = EquipPowerupAnim::create(
        result.bigSuccess, m_model->getBaseEquipUid(), m_materialImages, result.addEffects, nullptr, m_beforeBase);
    // The callback captures nothing of this layer: the node to show behind the result and the
    // base's earlier data are handed to it when the staging ends.
    MyScene* staging = EquipPowerupAnimPlayScene::scene(
        anim, m_beforeBase, [](engine::Node* below, const EquipPowerupBeforeBaseData& before) {
            if (MyScene* shown = TutorialEquipPowerupResult::scene(below, before))
                engine::Director::getInstance()->pushScene(shown);
            else
                fadeToClosing();
        });
    // Without a staging (no record of the base) the lesson still closes.
    if (!staging) {
        fadeToClosing();
        return;
    }
    // The lesson's own scenes switch key input off in their scene() functions; the staging comes
    // from the normal screen, so it is done here.
    staging->setKeyEnabled(false);
    engine::Director::getInstance()->pushScene(staging);
}

engine::Node* TutorialEquipPowerupScene::headerReturn() const
{
    auto* header = dynamic_cast<HeaderEx*>(getChildByTag(kHeaderTag));
    HeaderTitle* title = header ? header->getHeaderTitle() : nullptr;
    return title ? title->getReturn() : nullptr;
}

void TutorialEquipPowerupScene::animeEnd()
{
    m_overlay.layer->endFloatNodeAll();
    // Skipping the talk goes straight to the closing talk. Reading it to the end lifts the
    // header's return button, whose tap reaches the same toClosingTalk through the title callback
    // set in init.
    NpcTourWindow::openPage(m_overlay.layer, TutorialEquipTopScene::lessonKey(), 4, [this] { toClosingTalk(); },
        [this] {
            engine::Node* button = headerReturn();
            if (!button)
                return;
            m_overlay.layer->floatNode(button, 0);
            if (m_overlay.finger) {
                m_overlay.finger->setVisible(true);
                m_overlay.finger->setPointMove(button, 245, 10, false, 0.2f);
            }
        });
}

void TutorialEquipPowerupScene::toClosingTalk()
{
    if (m_left)
        return;
    m_left = true;
    if (MyScene* hub = TutorialEquipTopScene::scene(TutorialEquipTopScene::Closing))
        engine::Director::getInstance()->replaceScene(hub);
}

MyScene* TutorialEquipPowerupResult::scene(engine::Node* below, const EquipPowerupBeforeBaseData& before)
{
    engine::RenderTexture* backdrop = below ? getSceneRender(below) : nullptr;
    auto* layer = new TutorialEquipPowerupResult();
    const bool ready = layer->init(before);
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(layer, ready), backdrop, kSceneTag);
    if (!scene)
        return nullptr;
    scene->setName("TutorialEquipPowerupResult");
    scene->setKeyEnabled(false);
    return scene;
}

void TutorialEquipPowerupResult::selectConfirm(engine::Ref*)
{
    // The popup stays up while the fade runs, so a second tap must not start another one.
    if (m_closed)
        return;
    m_closed = true;
    fadeToClosing();
}

MyScene* TutorialEquipPowerupPaymaster::scene(engine::Node* below, std::uint32_t baseUid,
    const std::vector<std::uint32_t>& materials, std::int32_t gold, std::uint32_t* answer, std::uint8_t breaks,
    const std::string& notes)
{
    MyScene* scene = sceneOf(new TutorialEquipPowerupPaymaster(), "TutorialEquipPowerupPaymaster", below, baseUid,
        materials, gold, answer, breaks, notes);
    // The overlay is added after sceneOf has built the popup, since addOverlay looks up the yes
    // button by name in the finished layout.
    auto* layer = scene ? dynamic_cast<TutorialEquipPowerupPaymaster*>(scene->getChildByTag(kSceneTag)) : nullptr;
    if (!layer)
        return scene;
    layer->addOverlay();
    scene->setKeyEnabled(false);
    return scene;
}

void TutorialEquipPowerupPaymaster::addOverlay()
{
    m_overlay = NpcTourWindow::createOverlay();
    addChild(m_overlay.layer, 0xffff);
    m_overlay.layer->setVisible(true);
    m_yes = engine::layout::findNodeByName(this, "yButton");
    if (!m_yes)
        return;
    m_overlay.layer->floatNode(m_yes, 0);
    if (m_overlay.finger)
        m_overlay.finger->setPointMove(m_yes, 225, 10, false, 0.2f);
}

void TutorialEquipPowerupPaymaster::nextScene()
{
    // The yes button goes back to its place before the normal confirmation carries on and closes.
    if (m_overlay.layer)
        m_overlay.layer->endFloatNodeAll();
    EquipPowerupPaymaster::nextScene();
}

void TutorialEquipPowerupPaymaster::selectConfirm(engine::Ref*) { nextScene(); }
