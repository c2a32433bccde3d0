/*
 * Ends a guild flow by making a screen from SceneTable the new root, and connects a flow's request
 * so that its error leads to the lobby.
 */
#include "guild/screens/GuildReturn.h"

#include "core/ConnectBase.h"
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

void GuildReturn::send(engine::Node* from, ConnectBase* request, std::function<void()> onFinished)
{
    // With a null node or request nothing is sent, and onFinished never runs.
    if (!from || !request)
        return;
    from->addChild(request);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate(std::move(onFinished));
    request->setOnErr([] { toLobby(); });
    request->connect();
}
