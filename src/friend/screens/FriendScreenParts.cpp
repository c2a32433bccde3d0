/*
 * Supplies the pieces and the moves between screens that the friend screens share. One half builds
 * nodes: the shaded background, outlined labels, row buttons and the box for an empty friend list,
 * with makeLabel writing the captions for the others. The other half drives the director: popups
 * are pushed over the running screen, while search and hub replace it and the lobby clears the
 * whole stack. No state is kept here, so whatever has to last, such as the sort flag, belongs to
 * the caller.
 */
#include "friend/screens/FriendScreenParts.h"

#include "friend/data/FriendBase.h"
#include "friend/screens/FriendScene.h"
#include "friend/screens/FriendSearchScene.h"
#include "friend/screens/FriendSortPopup.h"
#include "login/screens/LobbyScene.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupError.h"
#include "ui/RenderSceneBase.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

namespace {

// The empty box is centred this far above the visible origin, not at half the visible height: at a
// height of 568 both agree, on a taller area the box sits below the middle.
constexpr float kDesignHalfHeight = 284;

} // namespace

void FriendScreenParts::addBackground(engine::Node* layer, int backgroundZ, int shadeZ)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty(kBackground)) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        layer->addChild(background, backgroundZ);
    }
    // The name marks the shade, so a layer that already has one does not get a second and grow
    // darker. At an alpha of 100 out of 255 the shade covers about 39 percent.
    if (layer->getChildByName(kSceneMaskName))
        return;
    if (engine::LayerColor* shade = engine::LayerColor::create({ 0, 0, 0, 100 }, visible.width, visible.height)) {
        shade->setPosition(0, 0);
        shade->setName(kSceneMaskName);
        layer->addChild(shade, shadeZ);
    }
}

engine::Label* FriendScreenParts::makeLabel(
    const std::string& text, float size, const engine::Color3B& colour, const engine::Color4B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setColor(colour);
    // An outline colour with alpha 0 means no outline.
    if (outline.a != 0)
        label->enableOutline(outline, 1);
    return label;
}

// Returns a menu holding a single item. The row is stored as the item's tag, so a callback shared
// by several rows can tell from its sender which one was pressed.
engine::Menu* FriendScreenParts::makeRowButton(
    Colour colour, const std::string& caption, int row, const engine::MenuItem::Callback& callback, bool enabled)
{
    const bool blue = colour == Colour::Blue;
    engine::Scale9Sprite* face = blue ? Layout::makeBlueBtn(kRowButtonSize) : Layout::makeRedBtn(kRowButtonSize);
    engine::Label* label
        = makeLabel(caption, 12, NamedColor::WHITE, blue ? NamedColor::DEEPBLUE_4B : NamedColor::DEEPRED_4B);
    label->setPosition(kRowButtonSize.width / 2, kRowButtonSize.height / 2);
    face->addChild(label);
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(face, callback, true, 1.2f, TouchSe::Select);
    item->setTag(row);
    item->setName(caption);
    // A disabled button keeps its colour and caption and gets a cover at 10, above its face, so it
    // also looks inactive.
    if (!enabled) {
        item->setEnabled(false);
        engine::Scale9Sprite* shade = Layout::makeClearBtn(kRowButtonSize);
        shade->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(shade, 10);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menu->addChild(item);
    return menu;
}

// The text stands 30 above the box's centre and the search button 30 below it. The search function
// is copied into the button's callback, so the caller's own object need not outlive this call.
engine::Node* FriendScreenParts::makeNoFriendBox(const std::function<void()>& search)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* box = Layout::makeBrackFrame(kEmptyBoxSize);
    box->setPosition(origin.x + visible.width / 2, origin.y + kDesignHalfHeight);
    const engine::Vec2 centre(kEmptyBoxSize.width / 2, kEmptyBoxSize.height / 2);
    engine::Label* text = makeLabel(kNoFriendText, 18, NamedColor::YELLOW);
    text->setPosition(centre + engine::Vec2(0, 30));
    box->addChild(text);

    const engine::Size buttonSize(kEmptyBoxSize.width - 25, 50);
    engine::Scale9Sprite* face = Layout::makeSelectYellowFrame(buttonSize);
    engine::Label* caption = makeLabel("プレイヤー検索", 12, NamedColor::WHITE, NamedColor::DEEPYELLOW_4B);
    caption->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    face->addChild(caption);
    if (engine::Sprite* icon = engine::Sprite::create(kSearchIcon)) {
        icon->setPosition(45, buttonSize.height / 2);
        face->addChild(icon);
    }
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
        face, [search](engine::Ref*) { search(); }, true, 1.2f, TouchSe::Select);
    item->setName("search");
    engine::Menu* menu = engine::Menu::create();
    // With the menu at zero, the item's position counts from the box's own corner.
    menu->setPosition(engine::Vec2::ZERO);
    item->setPosition(centre - engine::Vec2(0, 30));
    menu->addChild(item);
    box->addChild(menu);
    return box;
}

void FriendScreenParts::setSortItem(HeaderEx* header, const std::function<void()>& callback)
{
    HeaderTitle* title = header ? header->getHeaderTitle() : nullptr;
    if (!title)
        return;
    // The old item goes first, so calling this again after a new order swaps the name shown
    // instead of adding a second item. A missing header or title makes the call do nothing.
    title->removeItem();
    title->addSortItem(FriendBase::getNowSortTypeName(), kSortItemTag, callback);
}

// Drops every scene pushed above the root before the root itself is replaced, so no friend screen
// or popup is left under the lobby.
void FriendScreenParts::backToLobby()
{
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    if (MyScene* lobby = LobbyScene::scene())
        director->replaceRootScene(lobby);
}

// The popup gets two ways out: the caller's retry, or the lobby.
void FriendScreenParts::pushRetry(std::int16_t code, const std::function<void()>& retry)
{
    if (MyScene* popup = PopupError::scene(code, retry, [] { backToLobby(); }))
        engine::Director::getInstance()->pushScene(popup);
}

// The update runs whether or not the order was changed, so it has to look at the flag itself. The
// flag is handed on as a pointer and must live until the popup is done with it.
void FriendScreenParts::openSort(engine::Node* screen, bool* changed, const std::function<void()>& update)
{
    if (MyScene* popup = FriendSortPopup::scene(changed))
        engine::Director::getInstance()->pushScene(popup);
    // The screen is paused from the push on, so this waits for its return.
    screen->scheduleOnce([update](float) { update(); }, 0, kSortUpdateKey);
}

void FriendScreenParts::openSearch()
{
    if (MyScene* search = FriendSearchScene::scene(""))
        engine::Director::getInstance()->replaceScene(search);
}

void FriendScreenParts::returnToHub()
{
    if (MyScene* hub = FriendScene::scene(false, false))
        engine::Director::getInstance()->replaceScene(hub);
}

// Expects a layer whose init has already run, with its result in initialised; a failed one gives
// null before any scene is made. The picture of the current scene goes behind the layer's content
// at -1 and the wait display above it at 1, so the previous screen seems to stay while the request
// runs.
MyScene* FriendScreenParts::waitingScene(RenderSceneBase* layer, bool initialised, const char* name)
{
    if (!engine::autoreleaseIfInitialised(layer, initialised))
        return nullptr;
    if (WaitConnect* wait = WaitConnect::create())
        layer->addChild(wait, 1);
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (engine::RenderTexture* picture = RenderSceneBase::getNowSceneRender())
        layer->addChild(picture, -1);
    scene->addChild(layer);
    scene->setName(name);
    return scene;
}
