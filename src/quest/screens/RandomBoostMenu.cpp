/*
 * Counts down to the next regained boost, credits it to the avatar and offers an on/off switch.
 * init() loads the avatar, the layout and the saved switch, then update() runs boostStockUpdate()
 * every frame, measuring the time since m_recoveryBase. The drawing methods only copy m_on and the
 * avatar's stock into the layout, so they have to be called after either changes. Layout parts are
 * looked up by tag through getPart(), and a part that is absent or of another type is skipped.
 */
#include "quest/screens/RandomBoostMenu.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "ui/NamedColor.h"
#include "ui/TouchWidget.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdio>

RandomBoostMenu* RandomBoostMenu::create()
{
    auto* menu = new RandomBoostMenu();
    return engine::autoreleaseIfInitialised(menu, menu->init());
}

bool RandomBoostMenu::init()
{
    if (!engine::Node::init())
        return false;
    m_avatar = UserAvatar::create(AvatarData::readAvatarData(UserData::getInstance()->getAvatarId()));
    if (!m_avatar)
        return false;
    addChild(m_avatar);
    m_recoveryBase = m_avatar->getBoostStockRecoverTime();
    m_layout = engine::layout::createNode(kLayoutFile);
    if (!m_layout || !m_layout->getChildByTag(kRootTag))
        return false;
    addChild(m_layout);
    // Placed by its centre, as the lock-key button across the title row.
    setContentSize(m_layout->getContentSize());
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFileName, true);
    // Being on takes both a stock and no saved "off". With nothing saved the fallback 0 counts as
    // on, so a first visit with a stock starts switched on.
    m_on = m_avatar->getBoostStock() > 0 && ServerResponse::getIVal(stored, "off_start", 0) == 0;
    // Both buttons run the same toggle; buttonStateUpdate() leaves only one of them visible and
    // enabled.
    for (int tag : { kOnButton, kOffButton })
        if (auto* button = dynamic_cast<engine::ui::Button*>(getPart(tag))) {
            button->setPressedActionEnabled(true);
            TouchWidget::addTouchWidget(
                button, [this](engine::ui::Widget*) { randomStateChange(); }, nullptr, nullptr, TouchSe::Select);
        }
    buttonStateUpdate();
    boostStockNumDraw();
    iconStateUpdate();
    scheduleUpdate();
    return true;
}

engine::Node* RandomBoostMenu::getPart(int tag) const
{
    engine::Node* root = m_layout ? m_layout->getChildByTag(kRootTag) : nullptr;
    return root ? root->getChildByTag(tag) : nullptr;
}

engine::Node* RandomBoostMenu::getTouchState() const { return getPart(kTouchNode); }

void RandomBoostMenu::randomStateChange()
{
    // Without a stock the tap changes nothing and writes nothing, so the choice saved earlier
    // survives.
    if (m_avatar->getBoostStock() == 0)
        return;
    m_on = !m_on;
    buttonStateUpdate();
    iconStateUpdate();
    // The file holds the opposite of m_on: "1" stands for switched off, which init() compares with
    // 0.
    FileAsync::getInstance()->writeValueMap(kFileName, VariantMap { { "off_start", std::string(m_on ? "0" : "1") } }, true);
}

void RandomBoostMenu::buttonStateUpdate()
{
    // Without a stock the switch cannot be turned on: it is drawn greyed.
    const bool switchable = m_avatar->getBoostStock() > 0;
    for (const auto& [tag, shown] : { std::pair { int(kOnButton), m_on }, std::pair { int(kOffButton), !m_on } })
        if (auto* button = dynamic_cast<engine::ui::Button*>(getPart(tag))) {
            // Enabling follows m_on, not the stock: at zero stock the visible button still takes
            // taps, and randomStateChange() is what refuses them.
            button->setEnabled(shown);
            button->setVisible(shown);
            button->setColor(switchable ? NamedColor::WHITE : NamedColor::GRAY);
        }
}

void RandomBoostMenu::iconStateUpdate()
{
    if (engine::Node* on = getPart(kOnIcon))
        on->setVisible(m_on);
    if (engine::Node* off = getPart(kOffIcon))
        off->setVisible(!m_on);
}

void RandomBoostMenu::boostStockNumDraw()
{
    if (auto* text = dynamic_cast<engine::ui::Text*>(getPart(kStockText)))
        text->setString(std::to_string(m_avatar->getBoostStock()) + "/"
            + std::to_string(DefineUtil::getDefine().DEF_BOOST_STOCK_MAX));
}

void RandomBoostMenu::boostStockTimeUpdate(const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(getPart(kTimeText)))
        label->setString(text);
}

std::string RandomBoostMenu::timeText(long seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[48];
    // 125 seconds give "02：05"; minutes run past 59 instead of turning into hours.
    std::snprintf(text, sizeof text, "%02ld：%02ld", seconds / 60, seconds % 60);
    return text;
}

void RandomBoostMenu::update(float) { boostStockUpdate(); }

void RandomBoostMenu::boostStockUpdate()
{
    const Define define = DefineUtil::getDefine();
    const long period = define.DEF_BOOST_RECOVERY_TIME;
    const std::uint8_t most = define.DEF_BOOST_STOCK_MAX;
    const std::int32_t now = ServerTime::getInstance()->getNow();
    const long elapsed = static_cast<long>(now) - m_recoveryBase;
    // A full stock has nothing to wait for. Writing the maximum back also cuts down a stock above
    // it.
    if (m_avatar->getBoostStock() >= most) {
        m_avatar->setBoostStock(most);
        boostStockNumDraw();
        boostStockTimeUpdate("--：--");
        return;
    }
    // Without the recovery period (a define download that lacked it) nothing
    // is regained and there is nothing to count down to.
    if (period <= 0) {
        boostStockTimeUpdate("--：--");
        return;
    }
    // Needs the check above, since a period of 0 would divide by zero. With a period of 600 and
    // 1500 seconds elapsed, 300 belong to the running period and 300 remain.
    long remaining = period - elapsed % period;
    if (elapsed >= period) {
        m_avatar->setBoostStock(AvatarData::actAfterRecoveryNum(m_avatar, elapsed));
        boostStockNumDraw();
        // Going from no stock to some takes the grey off the button. The icons depend on m_on
        // alone and need no redraw.
        buttonStateUpdate();
        // Only whole periods are used up; in the example the base becomes now - 300, so the next
        // frame still finds 300 remaining. Without this step the same periods would be credited
        // again every frame.
        m_recoveryBase = now - static_cast<std::int32_t>(elapsed % period);
        // The stock has just become full: this frame shows "00：00", and the next one takes the
        // early branch with the dashes.
        if (m_avatar->getBoostStock() >= most)
            remaining = 0;
    }
    boostStockTimeUpdate(timeText(remaining));
}
