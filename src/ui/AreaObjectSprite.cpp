/*
 * Shows a map object's icon once its resource pack has arrived. init() makes a transparent sprite
 * of fixed size and starts the request; the request either asks for a spinner while it waits or
 * goes on to onPackReady(), which swaps in the real frame. Each failure there leaves the sprite
 * transparent.
 */
#include "ui/AreaObjectSprite.h"

#include "data/DefinePath.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "ui/LoadingIcon.h"

#include "engine/actions/ActionInstant.h"
#include "engine/SpriteFrameCache.h"

#include <string>

AreaObjectSprite* AreaObjectSprite::create(int objectId, const Callback& shown, bool /*flag*/)
{
    auto* sprite = new AreaObjectSprite();
    return engine::autoreleaseIfInitialised(sprite, sprite->init(objectId, shown));
}

bool AreaObjectSprite::init(int objectId, const Callback& shown)
{
    if (!Sprite::init())
        return false;
    setTextureRect({ 0, 0, kWidth, kHeight });
    setContentSize({ kWidth, kHeight });
    setOpacity(0);
    // The callbacks run after init() has returned, so the object id and the shown callback are
    // captured by value.
    ResourceSimple::getInstance()->loadSetAsync(
        this, ResourceSimple::getObjectIconUrlPath(objectId), [this, objectId, shown] { onPackReady(objectId, shown); },
        nullptr,
        [this] {
            // One spinner however often the request is told to wait: the
            // finished callback takes down only the one it finds.
            if (getChildByName(LoadingIcon::kChildName))
                return;
            LoadingIcon* icon = LoadingIcon::create();
            icon->setPosition(kWidth / 2, kHeight / 2);
            addChild(icon, 0, LoadingIcon::kChildName);
        });
    return true;
}

void AreaObjectSprite::onPackReady(int objectId, const Callback& shown)
{
    // Done before the checks below, so that the spinner also goes when the sheet or the frame is
    // missing.
    removeChildByName(LoadingIcon::kChildName);
    const std::string id = std::to_string(objectId);
    // Object 12 has its sheet at "12/12" below the icon path, and its frame is called
    // "object_12.png".
    const std::string sheet = DefinePathUtil::getDefine().DEF_PATH_REFERENCE_OBJECT_ICON + id + "/" + id;
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(sheet))
        return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("object_" + id + ".png");
    if (!frame)
        return;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
    setOpacity(255);
    if (shown)
        runAction(engine::CallFunc::create(shown));
}
