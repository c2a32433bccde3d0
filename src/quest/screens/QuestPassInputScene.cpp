/*
 * Lays out the screen for typing a room number and hands the finished number to the room search.
 * init works inwards from the edges: header and hint strip from the top, chat from the bottom, and
 * the number pad centred in what is left. The pad calls transitionMatching, which stops the chat's
 * automatic connection before pushing the search; onEnterTransitionDidFinish starts it again on
 * return. The source of event backgrounds is shared by all instances and is read while a screen is
 * being built.
 */
#include "quest/screens/QuestPassInputScene.h"

#include "data/Define.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/screens/PassInput.h"
#include "room/screens/ChatView.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr float kChatHeight = 110;
constexpr float kStripHeight = 24;

// A static inside the function is made at its first use, so the source can be installed at any
// time; until then it is an empty function.
QuestPassInputScene::BackgroundSource& backgroundSource()
{
    static QuestPassInputScene::BackgroundSource source;
    return source;
}

} // namespace

void QuestPassInputScene::setBackgroundSource(BackgroundSource source) { backgroundSource() = std::move(source); }

MyScene* QuestPassInputScene::scene(std::uint8_t questKind)
{
    QuestPassInputScene* layer = create(questKind);
    MyScene* scene = layer ? MyScene::createWithDefaultBgmQuest() : nullptr;
    if (scene)
        scene->addChild(layer);
    return scene;
}

QuestPassInputScene* QuestPassInputScene::create(std::uint8_t questKind)
{
    auto* layer = new QuestPassInputScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(questKind));
}

bool QuestPassInputScene::init(std::uint8_t questKind)
{
    if (!engine::Layer::init())
        return false;
    m_questKind = questKind;
    setName("QuestPassInputScene");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    const Define define = DefineUtil::getDefine();
    engine::Sprite* bg = nullptr;
    // The source is tested before the call because calling an empty std::function throws. It may
    // also return null, which leads to the brown pattern below.
    if ((questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID
            || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        && backgroundSource())
        bg = backgroundSource()(questKind);
    if (!bg)
        bg = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    bg->setName("background");
    addChild(bg);

    HeaderEx* header = HeaderEx::createClose("クエスト参加", [this] { callbackReturn(nullptr); });
    // The lower edge of whatever stands at the top. With a visible height of 568, origin 0 and a
    // header of 44 it becomes 524, and the strip's centre 512; without a header the strip moves up
    // to the top edge.
    float headerBottom = origin.y + visible.height;
    if (header) {
        const engine::Size size = header->getContentSize();
        header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - size.height / 2);
        addChild(header, HeaderEx::kLocalZ);
        headerBottom -= size.height;
    }

    // The screen works without a chat, so its users look it up through getChatView and test for
    // null.
    if (ChatView* chat = ChatView::create(ChatUtil::ChatPlace::QuestEntry, this, engine::Vec2::ZERO, kChatHeight)) {
        chat->setPosition(origin.x + visible.width / 2, origin.y);
        chat->setAutoConnect(true);
        addChild(chat, 1, kChatTag);
    }

    engine::Scale9Sprite* strip = Layout::makeHeaderOptionBaseWhite({ visible.width, kStripHeight });
    strip->setPosition(origin.x + visible.width / 2, headerBottom - kStripHeight / 2);
    addChild(strip);
    engine::Label* hint = engine::Label::createWithTTF("指定された番号を入力してください", "FOT-RodinPro-B.otf", 12);
    hint->setTextColor(NamedColor::PINK_4B);
    hint->setAnchorPoint({ 0, 0.5f });
    hint->setPosition(5, 12);
    strip->addChild(hint);

    // With origin 0 and headerBottom at 524 the pad's centre is at (110 + 524 - 24) / 2 = 305.
    m_input = PassInput::create([this](const std::string& number) { transitionMatching(number); });
    if (!m_input)
        return false;
    // Between the hint strip and the embedded chat.
    m_input->setPosition(origin.x + visible.width / 2, (origin.y + kChatHeight + headerBottom - kStripHeight) / 2);
    addChild(m_input);
    return true;
}

ChatView* QuestPassInputScene::getChatView() const { return dynamic_cast<ChatView*>(getChildByTag(kChatTag)); }

void QuestPassInputScene::callbackReturn(engine::Ref*) { engine::Director::getInstance()->popScene(); }

void QuestPassInputScene::transitionMatching(const std::string& number)
{
    // Turned off before the push, since the screen stays alive beneath the search and its chat
    // would go on reconnecting.
    if (ChatView* chat = getChatView())
        chat->setAutoConnect(false);
    engine::Director::getInstance()->pushScene(
        QuestMatchingSearchRoomScene::sceneLockJoin(m_questKind, number, 0, 0, false));
}

void QuestPassInputScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Runs at the first showing too, where it repeats the setting made in init.
    if (ChatView* chat = getChatView())
        chat->setAutoConnect(true);
}
