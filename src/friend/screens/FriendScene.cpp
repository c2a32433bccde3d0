/*
 * Builds the friend hub in two stages and leads from its buttons to the other friend screens. init
 * lays down the background, header and footer, then reaches downloadEnd either at once or when the
 * download reports its end. downloadEnd adds the guide, the buttons with their marks, and the chat
 * view. Buttons are found again by name through getMenuButton, so addMenuButton has to run before
 * anything can be hung on them. List, search, greetings and exchange replace the hub, while the
 * chat is pushed on top of it.
 */
#include "friend/screens/FriendScene.h"

#include "friend/data/UserFriend.h"
#include "friend/requests/FriendDownloadConnect.h"
#include "friend/screens/FriendGreetScene.h"
#include "friend/screens/FriendListScene.h"
#include "friend/screens/FriendScreenParts.h"
#include "friend/screens/FriendSearchScene.h"
#include "friend/screens/FriendTradeScene.h"

#include "avatar/NpcBase.h"
#include "avatar/OfficialCharaVoice.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "login/screens/LobbyScene.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatView.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <string>

namespace {

// Tags the button layout has to carry: the button directly under the layout's root, the icon
// directly under the button.
constexpr int kButtonTag = 1;
constexpr int kIconTag = 2;
// Drawing order above the background at 0 and the guide at 1: where they overlap, the chat view
// covers the menu, and the menu covers the header and footer.
constexpr int kHeaderZ = 2;
constexpr int kMenuZ = 3;
constexpr int kChatZ = 4;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// A null scene leaves the current screen running.
void replaceWith(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

MyScene* FriendScene::scene(bool downloadFlg, bool slideInFlg)
{
    MyScene* scene = MyScene::create();
    scene->setName("FriendScene");
    if (FriendScene* layer = create(downloadFlg, slideInFlg))
        scene->addChild(layer);
    return scene;
}

FriendScene* FriendScene::create(bool downloadFlg, bool slideInFlg)
{
    auto* layer = new FriendScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(downloadFlg, slideInFlg));
}

bool FriendScene::init(bool downloadFlg, bool slideInFlg)
{
    if (!engine::Layer::init())
        return false;
    m_slideInFlg = slideInFlg;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty(FriendScreenParts::kBackground)) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background, 0);
    }

    m_header = HeaderEx::create("フレンド", [] { MyTransition::fadeReplace([] { return LobbyScene::scene(); }); });
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    if (HeaderTitle* title = m_header->getHeaderTitle()) {
        title->addFriendCoin();
        // The back key waits while the chat view leads its tutorial.
        title->setIsCallback([this] { return !m_chatView || !m_chatView->getNowTutorialFlg(); });
    }
    // downloadEnd reads the footer's height to place the chat view, so the footer has to exist
    // before either branch below.
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);

    // With a download, only background, header and footer stand until the data arrives; without
    // one, the hub is filled from the data already held before init returns.
    if (downloadFlg) {
        FriendDownloadConnect* download = FriendDownloadConnect::create();
        if (!download)
            return false;
        addChild(download);
        download->setEndRemoveFlg(true);
        // Both handlers are set before connect, so either result finds its handler. Only the
        // finished path builds the menu; an error leaves the hub for the lobby.
        download->setOnFinishedUpdate([this] { downloadEnd(); });
        download->setOnErr([] { FriendScreenParts::backToLobby(); });
        download->connect();
    } else {
        downloadEnd();
    }
    addChild(m_header, kHeaderZ);
    addChild(m_footer, kHeaderZ);
    return true;
}

// Meant to run once per screen: it adds its nodes without looking for earlier ones, so a second
// call would double the guide, the buttons and the chat view.
void FriendScene::downloadEnd()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();

    // A figure whose motion has not been downloaded is left out.
    m_npc = NpcAnim::hasMotion(kNpcId) ? NpcAnim::create(kNpcId, 1.0f) : nullptr;
    // The resting point is 52 left of the centre and 40 below it: a visible area of 320 by 568 at
    // origin 0 gives (108, 244). The buttons stand 66 right of the centre, at 226 in the same
    // area.
    const engine::Vec2 rest(origin.x + visible.width / 2 - 52, origin.y + visible.height / 2 - 40);
    if (m_npc) {
        m_npc->setFlipX(true);
        m_npc->playMotionNormal();
        addChild(m_npc, 1);
        if (m_slideInFlg) {
            // Starts half the figure's width beyond the left edge and already at the resting
            // height, so the slide is purely horizontal. The voice is the second step of the
            // sequence and waits for the move to end.
            m_npc->setPosition(origin.x - m_npc->getContentSize().width / 2, rest.y);
            m_npc->runAction(engine::Sequence::create(
                engine::MoveTo::create(kSlideTime, rest), engine::CallFunc::create([this] { speak(); })));
        } else {
            m_npc->setPosition(rest);
        }
    } else if (m_slideInFlg) {
        // Without a figure there is no slide to wait for, so the line is spoken at once.
        speak();
    }

    // The heights fall by 58 from one button to the next: with a visible height of 568 they are
    // 472, 414, 356, 298 and 240 above the origin. The index picks both the button's name and its
    // callback.
    addMenuButton(0, visible.height / 2 + 188, "Parts/Friend/IconYellowFriendList.png", "フレンド一覧");
    addMenuButton(1, visible.height / 2 + 130, "Parts/Friend/IconYellowFriendSearch.png", "プレイヤー\n検索");
    addMenuButton(2, visible.height / 2 + 72, "Parts/Friend/IconYellowFriendChat.png", "フレンド\nチャット");
    addMenuButton(3, visible.height / 2 + 14, "Parts/Friend/IconYellowGreet.png", "あいさつ");
    addMenuButton(4, visible.height / 2 - 44, "Parts/Friend/IconYellowFriendClearingHouse.png", "フレンド\n交換所");

    // The count of friends against the avatar's limit, both as the bar's 8-bit numbers.
    if (engine::Node* list = getMenuButton("list")) {
        engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        const auto friends = static_cast<std::uint8_t>(UserFriend::getInstance()->getList().size());
        // Without an avatar the limit reads 0, so 12 friends would show as [12/0].
        const std::uint8_t max = avatar ? avatar->getFriendMax() : 0;
        engine::Label* count = FriendScreenParts::makeLabel(
            "[" + std::to_string(friends) + "/" + std::to_string(max) + "]", 10, NamedColor::WHITE, NamedColor::DEEPYELLOW_4B);
        const engine::Size size = list->getContentSize();
        count->setPosition(size.width / 2 + 12, size.height / 2 - 7);
        count->setName("count");
        list->addChild(count, 3);
        if (engine::Node* badge = UserFriendApply::getInstance()->createApplyCntIcon()) {
            badge->setPosition(size.width * 0.95f, size.height * 0.95f);
            badge->setName("badge");
            list->addChild(badge, 4);
        }
    }

    // Decided once, when the menu is built; callbackChat tests the same flag, since it is public
    // and can be called without the button.
    m_chatEnabled = UserFriend::getInstance()->getToChatFriendData() != nullptr;
    if (auto* chat = dynamic_cast<engine::ui::Widget*>(getMenuButton("chat")); chat && !m_chatEnabled) {
        chat->setEnabled(false);
        const engine::Size size = chat->getContentSize();
        // The shade lies at 1, over the button's face. The chat icon stands at 2 and the caption
        // at 3, both above the shade, so the icon needs a dark mask of its own while the caption
        // stays bright.
        engine::Scale9Sprite* shade = Layout::makeShadowMaskButton(size);
        shade->setPosition(size.width / 2, size.height / 2);
        shade->setName("shade");
        chat->addChild(shade, 1);
        if (engine::Node* icon = chat->getChildByTag(kIconTag)) {
            if (engine::Sprite* mask = Layout::makeMaskBlack(icon, 200)) {
                mask->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
                mask->setScale(0.96f);
                icon->addChild(mask, 2);
            }
        }
    }

    // The caution mark is shown as long as this tutorial's flag is not set; the flag is read again
    // each time the menu is built.
    if (!UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE3)) {
        if (engine::Node* trade = getMenuButton("trade")) {
            if (engine::Sprite* caution = engine::Sprite::create("Parts/General/IconCaution.png")) {
                caution->setPosition(trade->getContentSize().width, trade->getContentSize().height * 0.8f);
                caution->setName("caution");
                trade->addChild(caution, 4);
            }
        }
    }

    m_chatView = ChatView::create(ChatUtil::ChatPlace::Friend, this, engine::Vec2::ZERO, ChatBase::kLogBgHeightMini);
    if (m_chatView) {
        // Placed two units below the footer's top edge, so the two overlap slightly.
        m_chatView->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height - 2);
        addChild(m_chatView, kChatZ);
    }
}

// If the layout does not load or has no button under its tag, the rest is skipped, which is why
// users of getMenuButton test for null. The index must be below 5, or at() throws.
void FriendScene::addMenuButton(std::size_t index, float y, const char* icon, const char* caption)
{
    engine::Node* layout = engine::layout::createNode(kMenuLayout);
    if (!layout)
        return;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    layout->setAnchorPoint({ 0.5f, 0.5f });
    layout->setPosition(origin.x + visible.width / 2 + 66, origin.y + y);
    layout->setName(kButtonNames.at(index));
    addChild(layout, kMenuZ);
    auto* button = dynamic_cast<engine::ui::Button*>(layout->getChildByTag(kButtonTag));
    if (!button)
        return;
    button->setPressedActionEnabled(true);
    // The index is captured by value, so each button keeps its own; index 4 takes the default
    // branch to the exchange.
    button->addClickEventListener([this, index](engine::Ref* sender) {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
        switch (index) {
        case 0: callbackList(sender); break;
        case 1: callbackSearch(sender); break;
        case 2: callbackChat(sender); break;
        case 3: callbackGreet(sender); break;
        default: callbackTrade(sender); break;
        }
    });
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(button->getChildByTag(kIconTag))) {
        image->loadTexture(icon);
        // Lifts the chat icon above the shade that downloadEnd puts at 1 when the chat is closed
        // to the player.
        if (index == 2)
            image->setLocalZOrder(2);
    }
    // Only the list button's caption is raised, by 7, because downloadEnd sets the friend count 7
    // below the middle of the same button. Captions with a line break stay centred.
    const bool twoLines = index == 0;
    engine::Label* label = FriendScreenParts::makeLabel(caption, 11, NamedColor::WHITE, NamedColor::DEEPYELLOW_4B);
    label->setAlignment(engine::TextHAlignment::Center);
    label->setLineHeight(label->getLineHeight() * 0.7f);
    const engine::Size size = button->getContentSize();
    label->setPosition(size.width / 2 + 12, size.height / 2 + (twoLines ? 7 : 0));
    button->addChild(label, 3);
}

engine::Node* FriendScene::getMenuButton(const char* name) const
{
    engine::Node* layout = getChildByName(name);
    return layout ? layout->getChildByTag(kButtonTag) : nullptr;
}

void FriendScene::speak()
{
    SoundManager::getInstance()->stopSe();
    // The remainder is 0 or 1, so the take is 1 or 2: a draw of 7 gives 7 % 2 + 1 = 2 and the name
    // "_4_2.ogg".
    const std::uint32_t take = engine::Random::shared().next32() % kVoiceTakes + 1;
    m_spokenVoice = kVoiceSet + std::to_string(take) + ".ogg";
    OfficialCharaVoice::playCharaVoice(DefineUtil::getDefine().DEF_NPC_ID_ZADU, m_spokenVoice);
}

void FriendScene::callbackList(engine::Ref*) { replaceWith(FriendListScene::scene(FriendListScene::Type::Friend)); }

void FriendScene::callbackSearch(engine::Ref*) { replaceWith(FriendSearchScene::scene("")); }

void FriendScene::callbackChat(engine::Ref*)
{
    if (!m_chatEnabled)
        return;
    // Pushed rather than replaced, so the hub stays on the scene stack beneath the chat.
    if (MyScene* chat = ChatFullScreenScene::scene(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND, false, 0))
        engine::Director::getInstance()->pushScene(chat);
}

void FriendScene::callbackGreet(engine::Ref*) { replaceWith(FriendGreetScene::scene()); }

void FriendScene::callbackTrade(engine::Ref*) { replaceWith(FriendTradeScene::scene(true, false)); }
