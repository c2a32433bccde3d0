/*
 * Supplies two small pieces for the gacha screens: a lookup from ticket item id to icon path, and
 * a ready-wired button that pushes the commercial-law text as a new scene.
 */
#include "gacha/screens/GachaScreenParts.h"

#include "data/Define.h"
#include "ui/SceneTable.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"

// Reads the ids from the define data on each call and compares them in table order, so if two
// constants held the same id the earlier row would win. An id that matches no row gives an empty
// path, which the caller has to expect.
std::string GachaScreenParts::ticketIcon(std::uint32_t ticketId)
{
    const Define define = DefineUtil::getDefine();
    const std::pair<std::int32_t, const char*> icons[] {
        { define.DEF_ITEM_ID_GACHA_TICKET_SUB, "Parts/General/TicketIconNormal.png" },
        { define.DEF_ITEM_ID_GACHA_TICKET_EQUIP, "Parts/General/TicketIconNew.png" },
        { define.DEF_ITEM_ID_GACHA_TICKET_APPEARANCE, "Parts/General/TicketIconFoppery.png" },
        { define.DEF_ITEM_ID_GACHA_TICKET_FEATURE, "Parts/General/TicketIconPickUp.png" },
    };
    for (const auto& [id, icon] : icons) {
        // A constant that reads 0 (not downloaded) names no ticket.
        if (id != 0 && static_cast<std::uint32_t>(id) == ticketId)
            return icon;
    }
    return {};
}

engine::Node* GachaScreenParts::makeTradingLawButton()
{
    engine::ui::Button* button = engine::ui::Button::create("Telescopic/General/CircleButtonBlue.png");
    button->setScale9Enabled(true);
    // The one-unit centre patch is what stretches, so the rounded ends keep their shape when the
    // button is widened to 150 below; the height stays the picture's own.
    button->setCapInsets(engine::Rect(27, 6, 1, 1));
    button->setPressedActionEnabled(true);
    button->setTitleText("特定商取引法");
    button->setTitleFontName(kFont);
    button->setTitleFontSize(12);
    button->setTitleColor(engine::Color3B(255, 255, 255));
    if (engine::Label* title = button->getTitleRenderer())
        title->enableOutline(engine::Color4B(60, 92, 127, 255), 1);
    button->setContentSize({ 150, button->getContentSize().height });
    // Touches also pass on to what lies beneath, so a drag that starts on the button can still
    // reach a list under it.
    button->setSwallowTouches(false);
    button->setName("trading_law");
    TouchWidget::addTouchWidget(
        button,
        [](engine::ui::Widget*) {
            if (engine::Scene* trading = SceneTable::create(SceneTable::Screen::TradingText))
                engine::Director::getInstance()->pushScene(trading);
        },
        nullptr, nullptr, TouchSe::Select);
    return button;
}
