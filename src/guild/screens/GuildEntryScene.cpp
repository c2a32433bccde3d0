/*
 * Lays out the guild room's controls from the header down and from the footer up, then starts the
 * room, its connection and the first-visit tour. Each control is a sprite with a touch node whose
 * callback first closes the open balloons, except the detail button, which GuildEntryDetail
 * handles. The function menu and the motion picker are not kept in members but found by tag, so a
 * tag lookup also tells whether one is present. The tour drives the same menu methods as the
 * player's taps, through hooks, and m_tour is non-null only until it has been reported.
 */
#include "guild/screens/GuildLogScene.h"
#include "guild/screens/GuildEntryScene.h"

#include "guild/screens/GuildManagementScenes.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/screens/GuildEntryDetail.h"
#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildQuestScene.h"
#include "guild/screens/GuildSupportScene.h"
#include "guild/screens/GuildTradeScene.h"
#include "guild/screens/GuildEntryFunction.h"
#include "guild/screens/GuildEntryTour.h"
#include "guild/screens/GuildEquipmentScene.h"
#include "guild/screens/GuildManagementScenes.h"

#include "room/data/ChatUtil.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomMotion.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/actions/Action.h"
#include "engine/Sprite.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kMotionPickerRaise = 78;

// One style for both texts of the name plate; the line height is cut to half of the font's own.
engine::Label* plateText(const std::string& content)
{
    engine::Label* label = engine::Label::createWithTTF(content, kFont, 12);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

} // namespace

MyScene* GuildEntryScene::scene(bool fromSupport)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("GuildEntryScene");
    // A layer that fails to initialise still yields a scene, only an empty one; null means that
    // the scene itself could not be made.
    if (GuildEntryScene* layer = create(fromSupport))
        scene->addChild(layer);
    return scene;
}

GuildEntryScene* GuildEntryScene::create(bool fromSupport)
{
    auto* layer = new GuildEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(fromSupport));
}

bool GuildEntryScene::init(bool fromSupport)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The room's rectangle is 220 shorter than the visible height: a visible height of 568 leaves
    // 348.
    if (!RoomCommon::init(SocketNameSpace::Guild, engine::Rect(0, 0, visible.width, visible.height - 220), 0))
        return false;
    m_fromSupport = fromSupport;
    // A copy taken once: the plate and the chat keep this id and name until the screen is built
    // again.
    m_guild = GuildMainData::getInstance()->getData();

    createHeader();
    // Without a header its height counts as 0, so the controls below hang from the top of the
    // visible area. The footer is treated the same way, with footerTop left at the origin.
    float headerBottom = origin.y + visible.height - (m_header ? m_header->getContentSize().height : 0);
    Footer* footer = Footer::create();
    float footerTop = origin.y;
    if (footer) {
        footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
        addChild(footer, kFooterZ);
        footerTop += footer->getContentSize().height;
    }

    if (engine::Sprite* plate = engine::Sprite::create("Parts/Guild/GuildNameBase.png")) {
        const engine::Size size = plate->getContentSize();
        plate->setPosition(origin.x + visible.width / 2, headerBottom - 6 - size.height / 2);
        plate->setName("guild_name_plate");
        addChild(plate);
        engine::Label* level = plateText("Lv." + std::to_string(m_guild.guild_lv));
        level->setAnchorPoint({ 0, 0.5f });
        level->setPosition(27, size.height / 2 + 2);
        plate->addChild(level);
        engine::Label* name = plateText(m_guild.guild_name);
        name->setPosition(size.width / 2 + 23, size.height / 2 + 2);
        plate->addChild(name);
    }

    engine::Sprite* chat = Layout::createSpriteOrEmpty("Parts/Guild/ButtonGuildChat.png");
    chat->setPosition(origin.x + 5 + chat->getContentSize().width / 2, headerBottom - chat->getContentSize().height / 2);
    chat->setName("guild_chat");
    addChild(chat);
    TouchNode::addTouchNode(chat, [this](engine::Ref*) { openChat(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    engine::Sprite* motion = Layout::createSpriteOrEmpty("Parts/Lobby/ButtonMotion.png");
    // Stacked directly under the chat button: with the chat centred at y 400 and both sprites 40
    // high, this centre is 400 - 20 - 20 = 360.
    motion->setPosition(chat->getPositionX(),
        chat->getPositionY() - chat->getContentSize().height / 2 - motion->getContentSize().height / 2);
    motion->setName("guild_motion");
    addChild(motion);
    TouchNode::addTouchNode(motion, [this, motion](engine::Ref*) { openMotion(motion); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::Select);

    m_managementButton = Layout::createSpriteOrEmpty("Parts/Guild/ButtonControl.png");
    const engine::Size managementSize = m_managementButton->getContentSize();
    m_managementButton->setPosition(
        origin.x + visible.width - 5 - managementSize.width / 2, headerBottom - managementSize.height / 2);
    m_managementButton->setName("guild_management");
    addChild(m_managementButton);
    // The count is read once, while the screen is built; with no requests there is no badge at all
    // rather than one showing 0.
    const std::size_t requests = GuildEntryRequestData::getInstance()->getDataNum();
    if (requests > 0) {
        if (engine::Sprite* badge = engine::Sprite::create("Parts/General/IconInfo.png")) {
            badge->setPosition(managementSize.width - 10, managementSize.height - 10);
            m_managementButton->addChild(badge, 0, kBadgeTag);
            engine::Label* count = engine::Label::createWithTTF(std::to_string(requests), kFont, 9);
            count->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2 - 4.5f);
            badge->addChild(count);
        }
    }
    TouchNode::addTouchNode(m_managementButton, [this](engine::Ref*) { callbackManagement(); }, nullptr, nullptr,
        nullptr, nullptr, nullptr, TouchSe::Select);
    engine::Sprite* function = Layout::createSpriteOrEmpty("Parts/Guild/ButtonFunction.png");
    function->setPosition(m_managementButton->getPositionX(),
        m_managementButton->getPositionY() - managementSize.height / 2 - function->getContentSize().height / 2);
    function->setName("guild_function");
    addChild(function, 0, kFunctionButtonTag);
    // The menu has to exist before the tour hears of the tap, because functionOpened goes straight
    // on to look up the support button in it.
    TouchNode::addTouchNode(function, [this](engine::Ref*) {
        closeDetail();
        // A field tap still pending from the same touch does not walk.
        setTouchCancelFlg(true);
        // The tour points at a button of the menu: it opens in place.
        createFunctionDetail(!m_tour);
        if (m_tour)
            m_tour->functionOpened();
    }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);

    // The guild is handed to the chat data before the chat view is created; openChat sets it again
    // before it opens the full screen.
    GuildChatData::getInstance()->setData({ m_guild.guild_id, m_guild.guild_name });
    m_chatView = ChatView::create(ChatUtil::ChatPlace::GuildRoom, this, engine::Vec2::ZERO, ChatBase::kLogBgHeightMini);
    if (m_chatView) {
        m_chatView->setPosition(origin.x + visible.width / 2, footerTop - 1);
        m_chatView->setChatBalloonListener(this);
        addChild(m_chatView, kChatZ);
    }

    m_detailButton = Layout::createSpriteOrEmpty("Parts/Guild/GuildDetailButton.png");
    const engine::Size detailSize = m_detailButton->getContentSize();
    // Top edge of the chat pane, or of the footer without a pane. With footerTop 50 and a pane 100
    // high, the pane sits at y 49 and paneTop is 99; a button 40 high is then centred at 99 + 20 +
    // 62 = 181.
    const float paneTop = m_chatView ? m_chatView->getPositionY() + m_chatView->getContentSize().height / 2 : footerTop;
    m_detailButton->setPosition(origin.x + 8 + detailSize.width / 2, paneTop + detailSize.height / 2 + 62);
    m_detailButton->setName("guild_detail");
    addChild(m_detailButton, kDetailButtonZ);
    m_detail = GuildEntryDetail::create(m_detailButton);
    if (m_detail)
        addChild(m_detail, kDetailPanelZ);
    if (m_chatView)
        m_chatView->setSubNode(m_detailButton);

    // The own avatar is asked for only after viewStart, and may be null; the name view is then
    // left out.
    viewStart();
    if (RoomAvatar* own = getMyAvatar())
        addAvatarParamView(own, own->getAvatarId(), own->getAvatarName());
    connectStart();
    // Comes after the function button was added, since the tour's hooks take that button by tag
    // once, here and now.
    createTour();
    return true;
}

void GuildEntryScene::createTour()
{
    GuildEntryTour::Hooks hooks;
    hooks.functionButton = getChildByTag(kFunctionButtonTag);
    hooks.openFunctionMenu = [this] { createFunctionDetail(false); };
    // Looked up on every call, because the menu comes and goes while the tour runs; a closed menu
    // gives null.
    hooks.functionItem = [this](std::uint8_t kind) -> engine::Node* {
        auto* menu = dynamic_cast<GuildEntryFunction*>(getChildByTag(kFunctionMenuTag));
        return menu ? menu->getButton(kind) : nullptr;
    };
    hooks.openSupport = [this] { openFunction(GuildEntryFunction::Support); };
    hooks.closeMenus = [this] { closeDetail(); };
    // With m_tour null, later taps on the function button open the menu with its animation and no
    // longer notify the tour.
    hooks.reported = [this] {
        m_tour = nullptr;
        createHeader();
    };
    // Null is the usual result, for a player who has already done the tour, so every use of m_tour
    // checks it.
    m_tour = GuildEntryTour::addTo(this, m_fromSupport, std::move(hooks));
}

// The tour is added in init but starts only here, once the transition into the screen has ended.
void GuildEntryScene::onEnterTransitionDidFinish()
{
    RoomCommon::onEnterTransitionDidFinish();
    if (m_tour)
        m_tour->start();
}

// May be called again, as the tour's reported hook does: the old header is removed first, so there
// is never a second one. If the new one cannot be created, m_header is null and the screen runs
// without it.
void GuildEntryScene::createHeader()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (m_header)
        m_header->removeFromParent();
    m_header = HeaderEx::create("ギルド", [] { SceneTable::fadeTo(SceneTable::Screen::Lobby); });
    if (!m_header)
        return;
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    if (HeaderTitle* bar = m_header->getHeaderTitle()) {
        bar->addItem("ギルドログ", [] {
            if (MyScene* log = GuildLogScene::scene())
                engine::Director::getInstance()->replaceScene(log);
        });
        // Evaluated whenever the header asks, not fixed at creation. Both conditions must hold: no
        // lesson in the chat pane, where a missing pane counts as none, and the tour stored as
        // done.
        bar->setIsCallback([this] {
            return (!m_chatView || !m_chatView->getNowTutorialFlg()) && GuildEntryTour::isDone();
        });
    }
    addChild(m_header, kHeaderZ);
}

void GuildEntryScene::callbackManagement()
{
    closeDetail();
    // The master and the other members get different management screens; the role is read at the
    // tap, not from the copy in m_guild.
    MyScene* management = GuildMainData::getInstance()->isGuildMaster() ? GuildManagementMasterScene::scene()
                                                                        : GuildManagementMemberScene::scene();
    if (management)
        engine::Director::getInstance()->replaceScene(management);
}

void GuildEntryScene::createFunctionDetail(bool animated)
{
    engine::Node* button = getChildByTag(kFunctionButtonTag);
    // The tag lookup keeps the menu single: while one is still a child, a further call adds
    // nothing.
    if (!button || getChildByTag(kFunctionMenuTag))
        return;
    // Needed only to decide the battle button's state, so the reference is dropped on return.
    // Without battle data the button is locked.
    engine::RefPtr<GuildBattleData> battle(GuildBattleData::create());
    GuildEntryFunction* menu = GuildEntryFunction::create(3, engine::Size(125, 210),
        engine::Vec2(button->getPositionX(), button->getPositionY() - kMotionPickerRaise),
        engine::Vec2(0, kMotionPickerRaise), [this](std::uint8_t kind) { openFunction(kind); }, animated,
        battle && battle->isBattle());
    if (menu)
        addChild(menu, kFunctionMenuZ, kFunctionMenuTag);
}

// Shared by the menu's callback and the tour's openSupport hook. A target scene that cannot be
// created leaves the player here.
void GuildEntryScene::openFunction(std::uint8_t kind)
{
    if (kind == GuildEntryFunction::Quest) {
        if (MyScene* quests = GuildQuestScene::scene(GuildQuestScene::Kind::Guild))
            engine::Director::getInstance()->replaceScene(quests);
    } else if (kind == GuildEntryFunction::Battle) {
        if (MyScene* battle = GuildBattleScene::scene(true))
            engine::Director::getInstance()->replaceScene(battle);
    } else if (kind == GuildEntryFunction::Trade) {
        if (MyScene* trade = GuildTradeScene::scene(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT, false))
            engine::Director::getInstance()->replaceScene(trade);
    } else if (kind == GuildEntryFunction::Equipment) {
        if (MyScene* facilities = GuildEquipmentScene::scene())
            engine::Director::getInstance()->replaceScene(facilities);
    } else if (kind == GuildEntryFunction::Support) {
        if (MyScene* support = GuildSupportScene::scene(DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL, false))
            engine::Director::getInstance()->replaceScene(support);
    }
}

void GuildEntryScene::openChat()
{
    closeDetail();
    GuildChatData::getInstance()->setData({ m_guild.guild_id, m_guild.guild_name });
    // Pushed rather than replaced, so this screen stays on the stack and is there again when the
    // chat is popped; the other exits replace it.
    if (MyScene* chat = ChatFullScreenScene::scene(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD, false, 0))
        engine::Director::getInstance()->pushScene(chat);
}

void GuildEntryScene::openMotion(engine::Node* button)
{
    // Read before closeDetail, which hides the picker. This makes the button a toggle: the first
    // tap finds no picker and opens one, the next finds it, hides it and returns.
    const bool open = getChildByTag(kMotionPickerTag) != nullptr;
    closeDetail();
    // A field tap still pending from the same touch does not walk.
    setTouchCancelFlg(true);
    if (open)
        return;
    RoomMotion* picker = RoomMotion::create(2, engine::Size(125, 210),
        engine::Vec2(button->getPositionX(), button->getPositionY() - kMotionPickerRaise),
        engine::Vec2(0, kMotionPickerRaise), [this](std::uint8_t kind) { selectMyMotion(kind); });
    if (picker)
        addChild(picker, kMotionPickerZ, kMotionPickerTag);
}

// Callable at any time: a tag without a child gives null in the cast and is passed over. It covers
// the picker and the function menu, not the held detail panel.
void GuildEntryScene::closeDetail()
{
    for (const int tag : { kMotionPickerTag, kFunctionMenuTag }) {
        if (auto* balloon = dynamic_cast<BalloonDetailLayer*>(getChildByTag(tag)))
            balloon->hide();
    }
}

// A touch that reaches the room closes the balloons first and is then still handled by the room as
// usual.
bool GuildEntryScene::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    closeDetail();
    return RoomCommon::onTouchBegan(touch, event);
}

void GuildEntryScene::onNice(const std::string& avatarName)
{
    // Without a chat pane the Nice is not announced.
    if (m_chatView)
        m_chatView->emitFreeMsg(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD, ChatUtil::getMsgNice(avatarName), false);
}

void GuildEntryScene::connectEnd()
{
    // This class switches the layer's touch on here, not in init, where the connection is only
    // started.
    enableTouch(this, this, true);
}
