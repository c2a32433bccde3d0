/*
 * Builds the card screen and runs its first-visit tour. The scene loads the owned equipment, lays
 * out the background, header and footer, then places the card layout in a vertical scroll view and
 * fills its lines from the stored slots and the line conditions. Taps on cells and line buttons
 * lead to other scenes, and both handlers consult a drag flag that is refreshed every frame. The
 * tour is prepared during construction but starts only after the enter transition; from then on
 * the overlay pointer marks it as running until the end has been reported.
 */
#include "outfit/screens/StampTopScene.h"

#include "outfit/data/EquipStampData.h"
#include "outfit/data/EquipStampRules.h"
#include "outfit/data/UserEquipStamp.h"
#include "outfit/screens/StampPopups.h"
#include "outfit/screens/StampSelectScene.h"

#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipThumSources.h"

#include "avatar/NpcMessageWindow.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <climits>
#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// A function-local static is built on first use, so openers can be set during startup without
// depending on the initialisation order of other globals.
StampTopScene::Openers& openers()
{
    static StampTopScene::Openers value;
    return value;
}

// One value ties the tour together: the stored-flag check, the text download, the pages and the
// final report must all use the same flag, or a finished tour would not be recognised.
std::uint64_t tourFlag() { return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_STAMP13); }

void toLobby() { engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby)); }

// A null button is ignored, so callers can pass a dynamic_cast result straight in. With swallow
// false the touch also reaches what lies beneath, so a drag that starts on a line's button can
// still scroll the card.
void onRelease(engine::ui::Button* button, bool swallow, std::function<void()> action)
{
    if (!button)
        return;
    button->setPressedActionEnabled(true);
    button->setSwallowTouches(swallow);
    button->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
        [action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                action();
        },
        TouchSe::Select, engine::ui::Widget::TouchEventType::ENDED));
}

} // namespace

void StampTopScene::setOpeners(Openers value) { openers() = std::move(value); }

// Null when no hub opener has been set.
engine::Scene* StampTopScene::openHub() { return openers().hub ? openers().hub() : nullptr; }

MyScene* StampTopScene::scene()
{
    MyScene* scene = MyScene::create();
    auto* layer = new (std::nothrow) StampTopScene();
    if (!scene || !layer)
        return nullptr;
    if (!engine::autoreleaseIfInitialised(layer, layer->init()))
        return nullptr;
    scene->setName("StampTopScene");
    scene->addChild(layer);
    return scene;
}

bool StampTopScene::init()
{
    if (!engine::Layer::init())
        return false;
    // The manager becomes a child so that it lives as long as the screen. It has to exist before
    // stampInit, which looks up each placed item in it.
    m_owned = UserEquipmentManager::createWithNowAvatar();
    if (!m_owned)
        return false;
    addChild(m_owned);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgEquipTop.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background, -1);
    }
    // Drawn at order 0, above the background at -1. The layers added later at the same order draw
    // over it, so only the background is dimmed, by 100/255 or about 39% black.
    if (!getChildByName("define_scene_mask")) {
        engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
        mask->setPosition(origin);
        addChild(mask, 0, "define_scene_mask");
    }
    HeaderEx* header = HeaderEx::create("ルモスタカード", [this] { callbackReturn(); });
    const float headerHeight = header->getContentSize().height;
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
    addChild(header, 0, 1);
    if (engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 22))) {
        bar->setAnchorPoint({ 0, 1 });
        // The bar hangs from the header's lower edge by its top left corner. Backing off half the
        // screen from the header's middle lines it up with the screen's left edge: a 320 wide
        // header on a 360 wide screen gives x = -20.
        bar->setPosition(header->getContentSize().width / 2 - visible.width / 2, 0);
        header->addChild(bar);
        // Stays 0 when no bar could be made. It must be set before stampScrollLayerInit, which
        // subtracts it from the scroll view's height.
        m_optionHeight = bar->getContentSize().height;
        engine::Label* hint = engine::Label::createWithTTF(
            "プラスをタッチして装備を設置！一列揃えるとボーナス発生", kFont, 10);
        hint->setColor(NamedColor::MAGENTA);
        hint->setAnchorPoint({ 0, 0.5f });
        hint->setPosition(5, m_optionHeight / 3);
        bar->addChild(hint);
    }
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
    addChild(m_footer, 1, 2);
    stampScrollLayerInit(1);
    scheduleUpdate();
    m_afterEnter = nullptr;
    if (!UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(tourFlag()))) {
        // Only stored here, because the scene is not on display yet. Once run, it downloads the
        // tour texts above everything else and starts the first section on success; a failed
        // download leaves for the lobby.
        m_afterEnter = [this] {
            TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
            if (!texts)
                return;
            texts->setTutorialFlg(tourFlag());
            texts->setEndRemoveFlg(true);
            texts->setOnSuccessCallback([this] { tutorialSectionFirst(); });
            texts->setOnErr(toLobby);
            addChild(texts, INT_MAX);
            texts->connect();
        };
    }
    return true;
}

void StampTopScene::stampScrollLayerInit(std::uint8_t cardId)
{
    m_cardId = cardId;
    engine::Node* layout = engine::layout::createNode(kLayout);
    // Without the layout, m_card and m_scroll stay null; update, linePanel, stampInit and the tour
    // steps all test for that.
    if (!layout)
        return;
    layout->setAnchorPoint({ 0.5f, 0.5f });
    m_card = engine::layout::findNodeByName(layout, "card");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float headerHeight = 56;
    const float cardHeight = m_card ? m_card->getContentSize().height : layout->getContentSize().height;
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(visible.width, cardHeight));
    // The view is what remains between the header with its bar and a bottom strip of 1.5 header
    // heights. With a 568 high screen and a 22 high bar: 568 - 56 - 84 - 22 = 406.
    const engine::Size view(visible.width, visible.height - headerHeight - 1.5f * headerHeight - m_optionHeight);
    container->setPositionY(-(cardHeight - view.height));
    // The layout is anchored at its centre, so this puts its top edge exactly at the container's
    // top, whatever the two heights are.
    layout->setPosition(visible.width / 2, cardHeight - layout->getContentSize().height / 2);
    container->addChild(layout);
    m_scroll = engine::ui::ScrollView::create(view, container);
    m_scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scroll->setPosition(engine::Director::getInstance()->getVisibleOrigin() + engine::Vec2(0, 1.5f * headerHeight));
    // Starts at the top of the card, since the offset counts from the bottom: a 900 high card in a
    // 406 high view gets 406 - 900 = -494.
    m_scroll->setContentOffset(engine::Vec2(0, view.height - cardHeight));
    addChild(m_scroll, 0);
    stampInit();
}

engine::Node* StampTopScene::linePanel(std::uint8_t line) const
{
    return m_card ? m_card->getChildByTag(line) : nullptr;
}

void StampTopScene::stampInit()
{
    if (!m_card)
        return;
    const UserEquipStamp::Lines lines = UserEquipStamp::getInstance()->getStampSlotData(m_cardId);
    for (std::uint8_t n = 1; n <= 5; ++n) {
        engine::Node* panel = linePanel(n);
        if (!panel)
            continue;
        onRelease(dynamic_cast<engine::ui::Button*>(panel->getChildByTag(100 + n)), false,
            [this, n] { callBackDetailScene(n); });
        // Unlocking goes by count, so the lines are taken to open in order from 1: with three
        // stored lines, 1 to 3 are open and 4 and 5 locked.
        const bool unlocked = lines.size() >= n;
        const bool complete = UserEquipStamp::getInstance()->getStampCompleteFlg(m_cardId, n);
        const EquipStampConditionsData conditions = EquipStampData::getEquipStampConditionsData(m_cardId, n);
        if (auto* text = dynamic_cast<engine::ui::Text*>(panel->getChildByTag(kTextTag)))
            text->setString(EquipStampRules::lineText(n, unlocked, conditions.abilityDetail));
        if (complete) {
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(panel))
                image->loadTexture(kCompletePanel);
        }
        if (unlocked)
            panel->removeChildByTag(kCoverTag);
        const auto found = lines.find(n);
        for (std::uint8_t m = 1; m <= 5; ++m) {
            engine::Node* cell = panel->getChildByTag(m);
            if (!cell)
                continue;
            // Removing a locked line's cells also means that no select handler is ever attached to
            // them.
            if (!unlocked) {
                cell->removeFromParent();
                continue;
            }
            auto* plus = dynamic_cast<engine::ui::Button*>(cell->getChildByName("Button"));
            if (plus) {
                // Swallowing, with the plus in front, keeps one tap from also reaching the cell's
                // area beneath it, which opens the same list.
                onRelease(plus, true, [this, n, m] { callBackSelectScene(n, m); });
                plus->setLocalZOrder(100);
            }
            // Fully transparent; it exists only as a touch target of the cell's size.
            engine::LayerColor* area = engine::LayerColor::create(
                engine::Color4B(255, 0, 0, 0), cell->getContentSize().width, cell->getContentSize().height);
            cell->addChild(area, 0, m);
            // Cells count from 1 and the stored slots from 0, so cell 3 reads index 2. A missing
            // line or a list that is too short counts as 0, an empty cell.
            const std::uint32_t uid
                = found != lines.end() && found->second.size() >= m ? found->second[m - 1] : 0;
            UserEquipment* item = uid != 0 ? m_owned->getData(uid) : nullptr;
            if (item && item->getUId() != 0) {
                if (plus)
                    plus->removeFromParent();
                if (engine::Sprite* thumb = Thum::makeEquipThum(EquipThumSources::valuesOf(*item), 0, 0)) {
                    thumb->setName("thumb");
                    thumb->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
                    cell->addChild(thumb, 1, m);
                    // No touch sound here, because callBackSelectScene plays the select sound
                    // itself.
                    TouchNode::addTouchNode(thumb, [this, n, m](engine::Ref*) { callBackSelectScene(n, m); }, nullptr,
                        nullptr, nullptr, nullptr, nullptr, TouchSe::None);
                }
            } else {
                // An empty cell, or one whose item is no longer owned: the cell's area opens its list.
                TouchNode::addTouchNode(area, [this, n, m](engine::Ref*) { callBackSelectScene(n, m); }, nullptr,
                    nullptr, nullptr, nullptr, nullptr, TouchSe::None);
            }
        }
    }
}

void StampTopScene::update(float)
{
    // The tap handlers read this flag, so that letting go after a scroll does not open a screen.
    m_dragging = m_scroll && m_scroll->isTouchMoved();
}

void StampTopScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    if (!m_afterEnter)
        return;
    // Moved out and cleared before the call, so the tour is started once even though this method
    // runs again when the detail pushed on top is popped.
    const std::function<void()> once = std::move(m_afterEnter);
    m_afterEnter = nullptr;
    once();
}

void StampTopScene::callbackReturn()
{
    // Until the tour's flag is stored, going back does nothing, which keeps the player on the card
    // for the whole tour.
    if (!UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(tourFlag())))
        return;
    engine::Director::getInstance()->replaceRootScene(openHub());
}

void StampTopScene::callBackDetailScene(std::uint8_t line)
{
    if (m_dragging)
        return;
    // Pushed, so this card stays alive beneath the detail, which is given a pointer to it. The
    // equipment list instead replaces the root scene, and the card must be built anew afterwards.
    if (MyScene* detail = StampDetailScene::scene(this, m_cardId, line))
        engine::Director::getInstance()->pushScene(detail);
}

void StampTopScene::callBackSelectScene(std::uint8_t line, std::uint8_t cell)
{
    if (m_dragging)
        return;
    SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
    if (MyScene* list = StampSelectScene::scene(m_cardId, line, cell))
        engine::Director::getInstance()->replaceRootScene(list);
}

// ---- The card's tour ----

void StampTopScene::lift(const std::vector<engine::Node*>& nodes, float angle, float length)
{
    if (!m_bubble)
        return;
    // Nodes lifted by the previous message go back first, so that only the current ones stand out.
    m_bubble->endFloatNodeAll();
    std::vector<engine::Node*> present;
    for (engine::Node* node : nodes) {
        if (node)
            present.push_back(node);
    }
    m_bubble->floatNode(present, 0);
    // The arrow follows the first node that exists; if none does, it is left as it was.
    if (m_arrow && !present.empty()) {
        m_arrow->setVisible(true);
        m_arrow->setPointMove(present.front(), angle, length, false, 0);
    }
}

void StampTopScene::tutorialSectionFirst()
{
    const NpcTourWindow::Overlay overlay = NpcTourWindow::addLockedOverlay(this, kLockKeyName);
    m_bubble = overlay.layer;
    m_arrow = overlay.arrow;
    NpcTourWindow::openPage(m_bubble, tourFlag(), 1, [this] { tutorialEnd(); }, [this] { tutorialSectionSecond(); });
}

void StampTopScene::tutorialSectionSecond()
{
    // Both ways out of the last page end the tour, while page 1 can either end it or go on to this
    // one.
    NpcMessageWindow* window = NpcTourWindow::openPage(m_bubble, tourFlag(), 2, [this] { tutorialEnd(); },
        [this] { tutorialEnd(); });
    if (!window)
        return;
    // The steps follow the window's messages: 1 lifts the target and the first line, 2 that line's
    // detail button, and 3 puts everything back and hides the arrow.
    window->setMsgFunc(1, [this] {
        engine::Node* target = m_card ? m_card->getChildByTag(kTargetTag) : nullptr;
        lift({ target, linePanel(1) }, 180, target ? target->getContentSize().height / 2 : 0);
    });
    window->setMsgFunc(2, [this] {
        engine::Node* panel = linePanel(1);
        lift({ panel ? panel->getChildByTag(101) : nullptr }, 180, 20);
    });
    window->setMsgFunc(3, [this] {
        if (m_bubble)
            m_bubble->endFloatNodeAll();
        if (m_arrow)
            m_arrow->setVisible(false);
    });
}

void StampTopScene::tutorialEnd()
{
    // Does nothing when no tour is running, including after the overlay has been taken down.
    if (!m_bubble)
        return;
    BubbleNodeLayer* overlay = m_bubble;
    // The overlay and the key lock stay until the first callback runs, so isTouring remains true
    // while the report is under way. The other callback leaves for the lobby.
    NpcTourWindow::endAndReport(getParent() ? getParent() : this, overlay, tourFlag(),
        [this, overlay] {
            if (m_footer)
                m_footer->reload();
            overlay->removeFromParent();
            removeChildByName(kLockKeyName);
            m_bubble = nullptr;
            m_arrow = nullptr;
        },
        toLobby);
}
