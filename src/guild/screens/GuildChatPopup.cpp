/*
 * Builds a notice with a fixed message and pops its scene once, as a flag keeps a second tap from
 * popping the screen beneath.
 */
#include "guild/screens/GuildChatPopup.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* GuildChatPopup::scene()
{
    auto* popup = new GuildChatPopup();
    return namedSceneOver(popup, popup->init(), "GuildChatPopup");
}

bool GuildChatPopup::init() { return initNotice(kMessage, 10); }

void GuildChatPopup::callbackClose(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    engine::Director::getInstance()->popScene();
}
