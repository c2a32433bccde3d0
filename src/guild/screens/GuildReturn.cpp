#include "guild/screens/GuildReturn.h"

#include "ui/SceneTable.h"

#include "engine/Director.h"

namespace {

void replaceRootBy(SceneTable::Screen screen)
{
    if (engine::Scene* scene = SceneTable::create(screen))
        engine::Director::getInstance()->replaceRootScene(scene);
}

} // namespace

void GuildReturn::toGuildEntry()
{
    replaceRootBy(SceneTable::Screen::Guild);
}

void GuildReturn::toLobby()
{
    replaceRootBy(SceneTable::Screen::Lobby);
}
