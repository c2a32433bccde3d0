/*
 * Compares an incoming version with the stored one and, when it is higher, stores it and pushes
 * the popup scene over the running one. install gives Connect both halves as callbacks: reading
 * the stored version and running the check.
 */
#include "ui/CompelDLVersion.h"

#include "core/Connect.h"
#include "data/CompelDLVesionData.h"
#include "ui/CompelDLPopupScene.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Scene.h"

bool CompelDLVersion::CompelDLVersionCheck(std::uint16_t version, bool noSnapshot)
{
    // With 7 stored, 6 and 7 stop here and 8 goes on.
    if (CompelDLVesionData::getCompelDLVersion() >= version)
        return false;
    // Stored before the push, so a repeat of the same version returns false above and does not
    // stack a second popup.
    CompelDLVesionData::setCompelDLVersion(version);
    engine::Director* director = engine::Director::getInstance();
    // The screen's content layer: the running scene's first node after its
    // camera.
    engine::Node* layer = nullptr;
    if (engine::Scene* running = director->getRunningScene()) {
        const auto& children = running->getChildren();
        if (children.size() > 1)
            layer = children[1];
    }
    if (MyScene* popup = CompelDLPopupScene::scene(layer, noSnapshot))
        director->pushScene(popup);
    return true;
}

void CompelDLVersion::install()
{
    Connect::setOnCompelDLVersionRead([] { return CompelDLVesionData::getCompelDLVersion(); });
    Connect::setOnCompelDLVersionCheck(
        [](std::uint16_t version, bool noRender) { return CompelDLVersionCheck(version, noRender); });
}
