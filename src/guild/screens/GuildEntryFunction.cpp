/*
 * Fills a balloon with five tagged buttons and sends their taps through one stored callback. The
 * order in init matters: base balloon, callback, buttons, battle lock, and last the way of
 * showing. getButton finds a button again by its tag, both for init and for callers outside.
 */
#include "guild/screens/GuildEntryFunction.h"

#include "ui/NamedColor.h"

#include "engine/Menu.h"
#include "engine/actions/Action.h"

#include <string>
#include <utility>
#include <vector>

GuildEntryFunction* GuildEntryFunction::create(std::uint8_t direction, const engine::Size& size,
    const engine::Vec2& position, const engine::Vec2& offset, const Callback& callback, bool animated, bool battleOpen)
{
    auto* menu = new GuildEntryFunction();
    return engine::autoreleaseIfInitialised(
        menu, menu->init(direction, size, position, offset, callback, animated, battleOpen));
}

bool GuildEntryFunction::init(std::uint8_t direction, const engine::Size& size, const engine::Vec2& position,
    const engine::Vec2& offset, const Callback& callback, bool animated, bool battleOpen)
{
    if (!BalloonDetailLayer::init(direction, size, position, offset))
        return false;
    m_callback = callback;
    const std::vector<std::pair<int, std::string>> buttons = {
        { Quest, "Parts/Guild/ButtonGuildQuest.png" },
        { Battle, "Parts/Guild/ButtonGuildBattle.png" },
        { Trade, "Parts/Guild/ButtonGuildClearingHouse.png" },
        { Support, "Parts/Guild/ButtonSupport.png" },
        { Equipment, "Parts/Guild/ButtonFacility.png" },
    };
    // An empty callback is allowed, and the tap is then passed to nobody. The kinds run from 0 to
    // 4, so the cast to one byte loses nothing.
    engine::Menu* menu = addButtonColumns(buttons, [this](int kind) {
        if (m_callback)
            m_callback(static_cast<std::uint8_t>(kind));
    });
    m_menu = menu;
    nameButtons(menu,
        { { Quest, "function_quest" }, { Battle, "function_battle" }, { Trade, "function_trade" },
            { Support, "function_support" }, { Equipment, "function_facility" } });
    // getButton reads m_menu, so this must follow its assignment; earlier, the lookup would give
    // null and the lock would be skipped silently.
    if (engine::MenuItem* battle = getButton(Battle); battle && !battleOpen) {
        battle->setEnabled(false);
        battle->setColor(NamedColor::GRAY);
    }
    if (animated)
        show();
    else
        showNoAction();
    return true;
}

engine::MenuItem* GuildEntryFunction::getButton(std::uint8_t kind) const
{
    return m_menu ? dynamic_cast<engine::MenuItem*>(m_menu->getChildByTag(kind)) : nullptr;
}
