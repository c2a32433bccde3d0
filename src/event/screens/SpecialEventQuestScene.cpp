/*
 * Builds the screen from which the player enters the running event's quests. The quest kind is
 * read once in init and then steers the background, the header's counters and the scenes the
 * buttons open. A requested download waits until the screen's transition has finished. Forming a
 * party replaces this scene, while joining a room pushes the next one over it, so the player can
 * come back.
 */
#include "event/screens/SpecialEventQuestScene.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/screens/SpecialEventDifficultySelectScene.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"

#include "data/Define.h"
#include "data/ResourceDownloadConnect.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/NamedColor.h"
#include "ui/SpecialEventHeaderEx.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <climits>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr int kHeaderZ = 2;

} // namespace

MyScene* SpecialEventQuestScene::scene(bool download)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    // The scene is returned even when the layer could not be made; it is then without this
    // screen's content.
    if (SpecialEventQuestScene* layer = create(download))
        scene->addChild(layer);
    return scene;
}

SpecialEventQuestScene* SpecialEventQuestScene::create(bool download)
{
    auto* layer = new SpecialEventQuestScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(download));
}

bool SpecialEventQuestScene::init(bool download)
{
    if (!engine::Layer::init())
        return false;
    // Must be set before the parts below are built, since addKindCounters and addBackground read
    // it.
    m_questKind = SpecialEventData::getInstance()->getQuestKind();
    m_download = download;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    addBackground();
    m_header = SpecialEventHeaderEx::create(kTitle, [this] { callbackEventTop(); }, [this] { callbackReturn(); }, true);
    m_header->getHeaderTitle()->addKindCounters(m_questKind);
    // The header goes half its own height below the visible top, and the footer likewise above the
    // visible bottom. Both share a z order above the title and the buttons.
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    addChild(m_header, kHeaderZ);
    Footer* footer = Footer::create();
    footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
    addChild(footer, kHeaderZ);
    addTitle();
    addButtons();
    return true;
}

// Uses the layers below 0: the picture at -2 and, for the area aggression kind, a dark shade at
// -1, so both stay behind the title and the buttons.
void SpecialEventQuestScene::addBackground()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    const SpecialEventBase* event = SpecialEventData::getInstance()->getNowEventKindData();
    engine::Node* background = nullptr;
    if (m_questKind == DefineUtil::getDefine().DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION) {
        const std::int32_t mapId = event ? event->getMapImgId() : 0;
        // A missing event or a negative id becomes 0 before the cast, because -1 as an unsigned
        // 32-bit value would name map 4294967295.
        background = BaseQuestData::getWorldImg(mapId > 0 ? static_cast<std::uint32_t>(mapId) : 0);
        if (background) {
            background->setScale(0.6f);
            // Black at alpha 160 of 255, about 63 percent. It is added only over a world map, so
            // the fallback picture is not darkened.
            engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
            addChild(shade, -1);
        }
    } else if (event) {
        background = event->getBgImg();
    }
    // Reached without a picture when no event is running or when the event or the map gives none.
    if (!background)
        background = Layout::createSpriteOrEmpty(kBackground);
    background->setPosition(centre);
    addChild(background, -2);
}

void SpecialEventQuestScene::addTitle()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    const SpecialEventBase* event = SpecialEventData::getInstance()->getNowEventKindData();
    engine::Scale9Sprite* plate = Layout::makeQuestTitleBase(engine::Size(290, 50));
    plate->setPosition(centre + engine::Vec2(0, 170));
    addChild(plate);
    // Without a running event the plate is still drawn, with an empty name. The position 145, 25
    // is the middle of the 290 by 50 plate.
    engine::Label* name = engine::Label::createWithTTF(event ? event->getName() : std::string(), kFont, 14);
    name->enableOutline(engine::Color4B(NamedColor::DEEPGRAY, 255), 1);
    name->setPosition(145, 25);
    plate->addChild(name);
    engine::Sprite* icon = Layout::createSpriteOrEmpty(kEventIcon);
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(8, 25);
    plate->addChild(icon);
}

// One table describes the four buttons, so a new one needs only a row here and a tag. The party
// button stands above a row of three set 0.32 of the visible width apart: 102.4 points on a screen
// 320 wide.
void SpecialEventQuestScene::addButtons()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    const float width = visible.width;
    struct Button {
        const char* image;
        Tag tag;
        engine::Vec2 offset;
        void (SpecialEventQuestScene::*callback)();
        const char* name;
    };
    const Button buttons[] {
        { kPartyImage, kPartyTag, { 0, 45 }, &SpecialEventQuestScene::callbackPartyCreate, "room_make" },
        { kFreeImage, kFreeTag, { -0.32f * width, -125 }, &SpecialEventQuestScene::callbackFree, "room_free" },
        { kFriendImage, kFriendTag, { 0, -125 }, &SpecialEventQuestScene::callbackFriend, "room_friend" },
        { kLockImage, kLockTag, { 0.32f * width, -125 }, &SpecialEventQuestScene::callbackDesignation,
            "room_designation" },
    };
    std::vector<engine::MenuItem*> items;
    for (const Button& button : buttons) {
        // Copied out because the table ends with this function, while the item's lambda lives on
        // and must not refer to it.
        const auto callback = button.callback;
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
            button.image, [this, callback](engine::Ref*) { (this->*callback)(); }, true, 1.2f, TouchSe::Select);
        item->setTag(button.tag);
        item->setName(button.name);
        item->setPosition(centre + button.offset);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // At the origin, so that the items' positions, worked out from the screen's centre, hold
    // unchanged.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    m_menu = menu;
}

// Finds the item by the tag set in addButtons; null until the menu has been built.
engine::Node* SpecialEventQuestScene::getButton(Tag tag) const { return m_menu ? m_menu->getChildByTag(tag) : nullptr; }

void SpecialEventQuestScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Reads the flag and clears it in one step. This method runs again when a scene pushed over
    // this one is popped, and the download must not start a second time.
    if (!std::exchange(m_download, false))
        return;
    auto* request = SpecialEventDownloadConnect::create();
    request->setEndRemoveFlg(true);
    // The files are fetched only after the event data has been updated, so the second request is
    // created inside the first one's finish callback. A failure of either leads to the lobby, and
    // the callbacks are set before connect so that no result arrives without a handler.
    request->setOnFinishedUpdate([this] {
        ResourceDownloadConnect* resources = ResourceDownloadConnect::create();
        resources->setEndRemoveFlg(true);
        resources->setErrorCallback([] { SpecialEventScreens::returnToLobby(); });
        addChild(resources, INT_MAX);
        resources->connect();
    });
    request->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    addChild(request);
    request->connect();
}

void SpecialEventQuestScene::callbackPartyCreate()
{
    engine::Director* director = engine::Director::getInstance();
    if (m_questKind == DefineUtil::getDefine().DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI) {
        director->replaceScene(SpecialEventDifficultySelectScene::scene());
        return;
    }
    QuestEntrySceneTable::Arguments arguments;
    arguments.questKind = m_questKind;
    arguments.situation = 1;
    // Without a scene for this quest kind the player stays on this screen.
    if (engine::Scene* list = QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelect, arguments))
        director->replaceScene(list);
}

void SpecialEventQuestScene::callbackFree()
{
    BaseQuestData::writeEntrySceneDataTypeSpecialEventBasic();
    engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneFreeJoin(m_questKind));
}

void SpecialEventQuestScene::callbackFriend()
{
    BaseQuestData::writeEntrySceneDataTypeSpecialEventBasic();
    engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneFriendJoin(m_questKind));
}

void SpecialEventQuestScene::callbackDesignation()
{
    BaseQuestData::writeEntrySceneDataTypeSpecialEventBasic();
    const auto& input = SpecialEventScreens::getOpeners().passInput;
    // Both a missing opener and an opener that returns no scene leave this screen in front.
    if (!input)
        return;
    if (engine::Scene* next = input(m_questKind))
        engine::Director::getInstance()->pushScene(next);
}

void SpecialEventQuestScene::callbackEventTop()
{
    engine::Director::getInstance()->replaceScene(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
}

// The header's two buttons lead to the same place.
void SpecialEventQuestScene::callbackReturn() { callbackEventTop(); }
