/*
 * Two touch buttons and the node that lays them out side by side. A press that ends on a button
 * goes out as an event through BattleRootEmitter; neither button changes the battle itself. The
 * speed button also listens on another emitter filter and swaps its picture when the new speed is
 * announced there. The menu decides which button shows, and a button's setVisible also opens or
 * closes its touches, so init has to be followed by one of the menu's setVisible calls before a
 * press is heard.
 */
#include "battle/view/BattleObjectMenu.h"

#include "battle/view/BattleFrameSprite.h"

#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/data/BattleValueRead.h"

#include "core/MyListener.h"
#include "core/SoundManager.h"
#include "ui/Layout.h"

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kFilterScene = 2;
constexpr std::uint16_t kFilterController = 4;
constexpr std::uint16_t kFilterPanels = 8;
constexpr char kSelectSe[] = "Se/General/ButtonSelect.ogg";
constexpr char kTouchEndKey[] = "touchEnd";
constexpr char kPauseImage[] = "ButtonPause.png";

} // namespace

// ---- Button ----

bool BattleObjectMenuButton::init(engine::Sprite* icon)
{
    if (icon == nullptr || !engine::Node::init())
        return false;
    m_icon = icon;
    const engine::Size size = icon->getContentSize();
    // The icon sits at the button's centre, so the press effect grows it evenly while the button's
    // own size stays as measured here.
    icon->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(icon);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void BattleObjectMenuButton::setVisible(bool visible)
{
    // Touches follow visibility here; init opens none.
    if (visible)
        enableTouch(this, this, true);
    else
        disableTouch();
    engine::Node::setVisible(visible);
}

bool BattleObjectMenuButton::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Returning true claims the touch, which is what brings the matching onTouchEnded.
    if (!isVisible() || !isTouch(touch, event))
        return false;
    m_icon->setScale(1.1f);
    return true;
}

void BattleObjectMenuButton::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    const bool onButton = isTouch(touch, event);
    // Set back a frame later whatever happens; the press may close the screen first.
    scheduleOnce([this](float) { m_icon->setScale(1.0f); }, 0, kTouchEndKey);
    if (!onButton)
        return;
    SoundManager::getInstance()->playSe(kSelectSe);
    // Sent last, since the handler may tear down the screen this button belongs to.
    emitPressed();
}

// ---- Pause ----

BattleObjectMenuPause* BattleObjectMenuPause::create()
{
    auto* button = new BattleObjectMenuPause();
    return engine::autoreleaseIfInitialised(button, button->init());
}

bool BattleObjectMenuPause::init() { return BattleObjectMenuButton::init(battleview::createFrameSprite(kPauseImage)); }

void BattleObjectMenuPause::emitPressed()
{
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::ActivePause, kFilterScene, 0);
}

// ---- Speed ----

BattleObjectMenuSpeedup* BattleObjectMenuSpeedup::create(std::uint8_t speedFlg)
{
    auto* button = new BattleObjectMenuSpeedup();
    return engine::autoreleaseIfInitialised(button, button->init(speedFlg));
}

bool BattleObjectMenuSpeedup::init(std::uint8_t speedFlg)
{
    m_iconPath = BattleCommon::getBattleSpeedArrowImgPath(speedFlg);
    if (!BattleObjectMenuButton::init(Layout::createSpriteOrEmpty(m_iconPath)))
        return false;
    // Requests leave with kFilterController, but the answer is heard on kFilterPanels. The
    // listener is a child of the button, so the captured this lives as long as the listener stays
    // attached.
    if (MyListener* listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterPanels, 0))) {
        addChild(listener);
        // Read as the controller reads it, so the picture shows the speed it sets.
        listener->setCallBack(BattleEventName::ConnectBattleSpeedChange,
            [this](VariantMap payload) { setSpeedFlg(battleread::u8(payload, "speed_flg")); });
    }
    return true;
}

void BattleObjectMenuSpeedup::setSpeedFlg(std::uint8_t speedFlg)
{
    // The path is stored even if the texture fails to load; the icon then keeps its old picture.
    // The button's size stays that of the picture given to init.
    m_iconPath = BattleCommon::getBattleSpeedArrowImgPath(speedFlg);
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(m_iconPath))
        m_icon->setTexture(texture);
}

void BattleObjectMenuSpeedup::emitPressed()
{
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::SpeedChange, kFilterController, 0);
}

// ---- Menu ----

std::vector<std::string> BattleObjectMenu::getImageFiles()
{
    return { kPauseImage, BattleCommon::getBattleSpeedArrowImgPath(0), BattleCommon::getBattleSpeedArrowImgPath(1) };
}

BattleObjectMenu* BattleObjectMenu::create(BattleRoom* room, std::uint8_t speedFlg)
{
    auto* menu = new BattleObjectMenu();
    return engine::autoreleaseIfInitialised(menu, menu->init(room, speedFlg));
}

bool BattleObjectMenu::init(BattleRoom* room, std::uint8_t speedFlg)
{
    // setVisible() reads the room without a check, so a menu without one is refused here.
    if (room == nullptr || !engine::Node::init())
        return false;
    m_room = room;
    m_pause = BattleObjectMenuPause::create();
    m_speedup = BattleObjectMenuSpeedup::create(speedFlg);
    if (m_pause == nullptr || m_speedup == nullptr)
        return false;
    addChild(m_pause);
    addChild(m_speedup);
    const engine::Size pause = m_pause->getContentSize();
    const engine::Size speed = m_speedup->getContentSize();
    // With a pause button 40 wide and a speed button 50 wide the menu is 95 wide: the centres lie
    // at 20 and 70, with the gap of 5 between them.
    const engine::Size size(pause.width + 5 + speed.width, std::max(pause.height, speed.height));
    setContentSize(size);
    m_pause->setPosition(engine::Vec2(pause.width * 0.5f, size.height * 0.5f));
    m_speedup->setPosition(
        engine::Vec2(m_pause->getPositionX() + pause.width * 0.5f + 5 + speed.width * 0.5f, size.height * 0.5f));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// Asks the room afresh on each call, so a change of host shows after the next call. The menu
// node's own visibility is left as it is.
void BattleObjectMenu::setVisible()
{
    if (m_locked)
        return;
    if (m_room->isSinglePlay()) {
        m_pause->setVisible(true);
        m_speedup->setVisible(true);
        return;
    }
    m_pause->setVisible(false);
    m_speedup->setVisible(m_room->getHostFlg());
}

void BattleObjectMenu::setVisible(bool visible)
{
    if (m_locked)
        return;
    // Hiding the menu node alone would leave the buttons' touches open, because a button checks
    // just its own visibility.
    m_pause->setVisible(visible);
    m_speedup->setVisible(visible);
    engine::Node::setVisible(visible);
}
