/*
 * Builds the connection-lost question on the shared popup base and offers it as a bare node, as a
 * scene over a snapshot, or as a child of an existing node. pushQuestion is the one path here that
 * touches the scene stack: it wraps plain callables into button callbacks and pushes the scene.
 */
#include "ui/PopupTimeout.h"

#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <climits>

PopupTimeout* PopupTimeout::create(ButtonCallback yes, ButtonCallback no)
{
    auto* popup = new PopupTimeout();
    return engine::autoreleaseIfInitialised(popup, popup->init(std::move(yes), std::move(no)));
}

MyScene* PopupTimeout::scene(ButtonCallback yes, ButtonCallback no)
{
    // The snapshot is taken before the popup is built, so it shows only the running screen.
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(std::move(yes), std::move(no)), snapshot, engine::Node::INVALID_TAG);
}

bool PopupTimeout::pushQuestion(std::function<void()> onYes, std::function<void()> onNo)
{
    MyScene* popup = scene(
        [onYes = std::move(onYes)](engine::Ref*) {
            // Popping first means a scene that onYes pushes lands on the screen beneath, not on
            // this popup.
            engine::Director::getInstance()->popScene();
            if (onYes)
                onYes();
        },
        [onNo = std::move(onNo)](engine::Ref*) {
            if (onNo)
                onNo();
        });
    if (!popup)
        return false;
    engine::Director::getInstance()->pushScene(popup);
    return true;
}

// A null parent gives null without building a popup.
PopupTimeout* PopupTimeout::addNowScene(engine::Node* parent, ButtonCallback yes, ButtonCallback no)
{
    PopupTimeout* popup = parent ? create(std::move(yes), std::move(no)) : nullptr;
    if (popup)
        parent->addChild(popup, INT_MAX);
    return popup;
}

bool PopupTimeout::init(ButtonCallback yes, ButtonCallback no)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    engine::Node* base = nullptr;
    if (!setErrorFrame(kHeight, yes, no, base))
        return false;
    // Without a base node the popup still counts as built, only without its two texts.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    // Offsets are from the base's centre: in a base 220 high the question is at y 135 and the note
    // at 96.
    engine::Label* lost = makeText("通信が切断されました\n再接続しますか？", 16);
    lost->setPosition(size.width / 2, size.height / 2 + 25);
    base->addChild(lost);
    engine::Label* note = makeText("※いいえを選ぶとタイトルに戻ります", 12);
    note->setTextColor(NamedColor::YELLOW_4B);
    note->setPosition(size.width / 2, size.height / 2 - 14);
    base->addChild(note);
    return true;
}
