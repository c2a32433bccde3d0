/*
 * Builds the shop screen in two stages and turns taps into popups and purchase requests. init()
 * puts up the fixed parts and sends the list request; its answer reaches onFinishedUpdate(), which
 * fills m_saleList and m_campaignFlg before the greeting, the frames and the banners read them. A
 * paid tap is judged by one of the static outcome functions, and the callback pushes the popup
 * that fits. For purchases sent from this screen, the starter then reads m_checkFlg, and
 * startRequest() clears it, sends, and leads to the matching End method.
 */
#include "shop/screens/ShopTopScene.h"

#include "shop/data/FirstLimitedBuyModel.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/requests/ShopConnect.h"
#include "shop/screens/PaymentCampaignAnim.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "shop/screens/PointBuyListScene.h"
#include "shop/screens/ShopExtensionPopups.h"
#include "shop/screens/ShopItemPopups.h"
#include "shop/screens/ShopRepositoryPopups.h"
#include "shop/screens/ShopTapjoyScene.h"

#include "avatar/NpcBase.h"
#include "avatar/OfficialCharaVoice.h"
#include "avatar/data/UserAvatar.h"
#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "equip/data/UserEquipmentRepository.h"
#include "reward/data/Item.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/LimitedTimeBadgeAnim.h"
#include "ui/ListenerManager.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"


namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kWelcome = "いらっしゃいませ♪\n今日は何をお探しですか？";
constexpr float kBalloonWidth = 160, kBalloonHeight = 55;
constexpr const char* kCampaignMarkName = "campaign_mark";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setColor(colour);
    return made;
}

std::int64_t stones() { return ShopPopupParts::currentStones(); }

} // namespace

// The limit is tested before the stones, so a player at the cap is not sent to buy stones for
// nothing. Holding exactly the price is enough: max 95, limit 100, held 5 and price 5 give Check,
// held 4 gives Shortfall, and max 100 gives Limit whatever is held.
ShopTopScene::Outcome ShopTopScene::equipmentOutcome(
    std::int64_t max, std::int64_t limit, std::int64_t held, std::int64_t price)
{
    if (max >= limit)
        return Outcome::Limit;
    return held < price ? Outcome::Shortfall : Outcome::Check;
}

// The lock outranks the limit and the stones: while unlocked is false the answer is Warning, even
// with max at the limit and no stones. Past that test the rule is the one for equipment slots.
ShopTopScene::Outcome ShopTopScene::guardianOutcome(
    bool unlocked, std::int64_t max, std::int64_t limit, std::int64_t held, std::int64_t price)
{
    if (!unlocked)
        return Outcome::Warning;
    return equipmentOutcome(max, limit, held, price);
}

// A nextSlot of 0 gives Limit before the price is looked at; nextSlot 3 with 10 stones against a
// price of 10 gives Check.
ShopTopScene::Outcome ShopTopScene::repositoryOutcome(std::uint8_t nextSlot, std::int64_t held, std::int64_t price)
{
    if (nextSlot == 0)
        return Outcome::Limit;
    return held < price ? Outcome::Shortfall : Outcome::Check;
}

// Success is List here, not Check: the caller pushes a list without a starter, so this screen
// sends no request for the purchase itself. With no repository open the answer is Warning,
// whatever the stones.
ShopTopScene::Outcome ShopTopScene::repositorySizeOutcome(bool anyOpen, std::int64_t held, std::int64_t price)
{
    if (!anyOpen)
        return Outcome::Warning;
    return held < price ? Outcome::Shortfall : Outcome::List;
}

ShopTopScene::Outcome ShopTopScene::itemOutcome(std::int64_t held, std::int64_t price)
{
    return held < price ? Outcome::Shortfall : Outcome::Check;
}

MyScene* ShopTopScene::scene(bool footerFlg)
{
    MyScene* scene = MyScene::create();
    scene->setName("ShopTopScene");
    if (ShopTopScene* layer = create(footerFlg))
        scene->addChild(layer);
    return scene;
}

ShopTopScene* ShopTopScene::create(bool footerFlg)
{
    auto* layer = new ShopTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(footerFlg));
}

ShopTopScene::~ShopTopScene() = default;

bool ShopTopScene::init(bool footerFlg)
{
    if (!engine::Layer::init())
        return false;
    m_footerFlg = footerFlg;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgShopTop.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    m_header = HeaderEx::create("ショップ", [] {});
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    if (HeaderTitle* title = m_header->getHeaderTitle())
        title->addPoint();
    addChild(m_header, 100);
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
    m_footer->setFootMenuEnable(false);
    addChild(m_footer, 100);
    m_listeners = ListenerManager::create();
    addChild(m_listeners);

    ShopListConnect* list = ShopListConnect::create();
    if (!list)
        return false;
    list->setEndRemoveFlg(true);
    addChild(list);
    // Both callbacks are set before connect(), so that an answer finds them in place however soon
    // it comes.
    list->setOnFinishedUpdate([this] { onFinishedUpdate(); });
    list->setOnErr([] { backToLobby(); });
    list->connect();
    return true;
}

// Pops first, so that popups lying over the shop go with it, then swaps the remaining root for a
// new lobby. If no lobby scene can be made, that root stays. Being static, it can serve error
// callbacks that do not capture the layer.
void ShopTopScene::backToLobby()
{
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        director->replaceRootScene(lobby);
}

// Second stage of the setup, run when the list request has succeeded. The sale list and the
// campaign flag must be set before greet() and viewWindow(), which choose texts, voice, frames and
// heights by them.
void ShopTopScene::onFinishedUpdate()
{
    m_header->setHeaderEnable(true);
    m_footer->setFootMenuEnable(true);
    m_footer->reload();
    // The member is a map held by value, so this is a copy: later taps look up and price an item
    // by the list as it stood at this answer, even if ShopItem changes in the meantime.
    m_saleList = ShopItem::getInstance()->getShopData();
    m_campaignFlg = !PaymentCampaign::getInstance()->getBaseAllData().empty();

    // A figure whose motion has not been downloaded is left out.
    m_npc = NpcAnim::hasMotion(kNpcId) ? NpcAnim::create(kNpcId, 1.0f) : nullptr;
    if (m_npc) {
        m_npc->setFlipX(true);
        addChild(m_npc);
        if (m_campaignFlg || !m_saleList.empty())
            m_npc->playMotionHappy();
        else
            m_npc->playMotionFun();
        const engine::Size visible = visibleSize();
        const engine::Vec2 origin = visibleOrigin();
        const float width = m_npc->getContentSize().width;
        // Rest position of the figure. With origin 0,0, a visible size of 320 by 568 and a figure
        // 100 wide, x is 160 - 50 + 40 = 150 and y is 284 - 40 = 244.
        const engine::Vec2 rest(origin.x + visible.width / 2 - width / 2 + 40, origin.y + visible.height / 2 - 40);
        // From the footer she starts at origin.x - width / 2, which is -50 in that example, at the
        // same height, so the move is level. Otherwise she starts at rest and the move goes
        // nowhere but still takes its 0.3 s, so the greeting comes at the same moment either way.
        m_npc->setPosition(m_footerFlg ? engine::Vec2(origin.x - width / 2, rest.y) : rest);
        m_npc->runAction(engine::Sequence::create(
            engine::MoveTo::create(kEntranceTime, rest), engine::CallFunc::create([this] { greet(); })));
    } else {
        // Without a figure there is no balloon, as npcTalk() returns at once, but greet() still
        // plays the voice on entry from the footer.
        greet();
    }
    scheduleOnce([this](float) { viewWindow(); }, kEntranceTime, "menu_open");
}

// Picks text and voice by rank: a payment campaign before a sale, a sale before the plain welcome.
// The first two share the voice set with two takes, the plain welcome has three. The text goes to
// npcTalk() on either kind of entry; the voice plays only when m_footerFlg is set.
void ShopTopScene::greet()
{
    std::string text;
    // The voice set and its number of takes: "_2_1.ogg" and "_2_2.ogg", or "_1_1.ogg" to "_1_3.ogg".
    std::string voiceSet = "_2_";
    std::uint32_t takes = 2;
    const bool odd = (engine::Random::shared().next32() & 1) != 0;
    if (m_campaignFlg) {
        text = "キャンペーン実施中です！\nこの機会をお見逃しなく♪";
    } else if (!m_saleList.empty()) {
        text = odd ? "お得な商品を販売中です！\nご覧になっていってください♪" : "いいタイミングです！\n期間限定の商品がありますよ♪";
    } else {
        text = odd ? kWelcome : "おつかれさまです♪\n商品説明はおまかせください！";
        voiceSet = "_1_";
        takes = 3;
    }
    npcTalk(text);
    if (m_footerFlg) {
        // The remainder runs from 0 to takes - 1 and the file numbers start at 1, hence the + 1: a
        // random 7 with 3 takes gives 7 % 3 + 1 = 2 and the file "_1_2.ogg".
        const std::uint32_t take = engine::Random::shared().next32() % takes + 1;
        OfficialCharaVoice::playCharaVoice(DefineUtil::getDefine().DEF_NPC_ID_ZADU, voiceSet + std::to_string(take) + ".ogg");
    }
}

void ShopTopScene::npcTalk(const std::string& text)
{
    if (!m_npc)
        return;
    // Takes away the balloon of an earlier call, so the figure carries one at a time; without this
    // a second text would lie over the first.
    m_npc->removeChildByTag(kBalloonTag);
    engine::Node* balloon = Layout::makeBalloonAnim(engine::Size(kBalloonWidth, kBalloonHeight));
    if (!balloon)
        return;
    engine::Label* words = label(text.empty() ? kWelcome : text, 10, NamedColor::BLACK);
    words->setName("words");
    words->setLineHeight(words->getLineHeight() * 0.6f);
    words->setAlignment(engine::TextHAlignment::Center);
    words->setPosition(kBalloonWidth / 2, kBalloonHeight / 2);
    balloon->addChild(words);
    const engine::Size size = m_npc->getContentSize();
    // With a sale the balloon sits 60 higher: for a figure 200 tall and a footer 50 tall, y is 200
    // - 60 + 25 = 165 instead of 200 - 120 + 25 = 105.
    const float drop = m_saleList.empty() ? 120 : 60;
    balloon->setPosition(size.width + 32.5f, size.height - drop + m_footer->getContentSize().height / 2);
    m_npc->addChild(balloon, 0, kBalloonTag);
}

void ShopTopScene::viewWindow()
{
    addSlotFrames();
    addSaleFrame();
    // The stone banner stands at 380 instead of 320 when there is a sale, which leaves room for
    // the sale frame placed at 240. addSaleFrame() uses the same emptiness test, so the two must
    // change together.
    addStoneBanner(m_saleList.empty() ? 320 : 380);
    addOfferWallBanner();
}

// Builds the four frames from one table, so that one loop can wire up buttons with different
// callbacks. A frame whose layout or button cannot be found is left out and the loop goes on with
// the next.
void ShopTopScene::addSlotFrames()
{
    struct Frame {
        const char* name;
        const char* caption;
        const char* icon;
        std::int32_t price;
        void (ShopTopScene::*tap)();
        bool left;
        float y;
    };
    const Define d = DefineUtil::getDefine();
    const Frame frames[] {
        { "equipment", "装備所持枠", "Parts/Shop/IconGearExp.png", d.DEF_SHOP_PRICE_EQUIPMENT_EXTENSION,
            &ShopTopScene::callbackEquipment, true, 180 },
        { "guardian", "ペルモ枠", "Parts/Shop/IconGuardianExp.png", d.DEF_SHOP_PRICE_GUARDIAN_EXTENSION,
            &ShopTopScene::callbackGuardian, false, 180 },
        { "repository", "倉庫枠", "Parts/Shop/IconGearStorageExp.png",
            d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION, &ShopTopScene::callbackRepository, true, 120 },
        { "repositorySize", "倉庫格納枠", "Parts/Shop/IconGearStorageCapacityExp.png",
            d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION, &ShopTopScene::callbackRepositorySize, false, 120 },
    };
    const float w = visibleSize().width;
    const engine::Vec2 origin = visibleOrigin();
    for (const Frame& frame : frames) {
        engine::Node* node = engine::layout::createNode("Layouts/General/PriceFrame.csb");
        if (!node)
            continue;
        node->setName(frame.name);
        auto* button = dynamic_cast<engine::ui::Button*>(node->getChildByTag(kButtonTag));
        if (!button)
            continue;
        button->setScale(0.9f);
        button->setPressedActionEnabled(true);
        const engine::Size size = button->getContentSize();
        engine::Label* caption = label(frame.caption, 14, NamedColor::DEEPYELLOW);
        caption->setPosition(size.width / 2 + 15, size.height / 2 + 12);
        button->addChild(caption);
        engine::Sprite* icon = Layout::createSpriteOrEmpty(frame.icon);
        icon->setScale(1.1f);
        icon->setPosition(25, size.height / 2);
        button->addChild(icon);
        if (auto* price = dynamic_cast<engine::ui::Text*>(button->getChildByTag(kPriceTag)))
            price->setString(std::to_string(frame.price));
        // The lambda outlives the local table, so it captures a copy of the member pointer and not
        // the row.
        const auto tap = frame.tap;
        TouchWidget::addTouchWidget(
            button, [this, tap](engine::ui::Widget*) { (this->*tap)(); }, nullptr, nullptr, TouchSe::Select);
        // Two columns around the middle: with w 320, origin.x 0 and a button 150 wide, the left
        // frame is at 160 - 150 = 10 and the right at 160 + 15 = 175.
        node->setPosition(origin.x + (frame.left ? w / 2 - size.width : w / 2 + 15), origin.y + frame.y);
        addChild(node);
    }
}

void ShopTopScene::addSaleFrame()
{
    if (m_saleList.empty())
        return;
    // Only the lowest item id shows.
    const ShopItemData& entry = m_saleList.begin()->second;
    engine::Node* node = engine::layout::createNode("Layouts/General/PriceFramePurple.csb");
    if (!node)
        return;
    node->setName("sale");
    auto* button = dynamic_cast<engine::ui::Button*>(node->getChildByTag(kButtonTag));
    if (!button)
        return;
    // Replaces the tag the button was found by with the item id, so the lookup by kButtonTag has
    // to come first.
    button->setTag(static_cast<int>(entry.item_id));
    const engine::Size size = button->getContentSize();
    engine::Label* name = label(entry.name, 10, NamedColor::DEEPPURPLE);
    name->setName("name");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(size.width / 2 - 40, size.height / 2 + 13);
    button->addChild(name);
    if (auto* price = dynamic_cast<engine::ui::Text*>(button->getChildByTag(kPriceTag)))
        price->setString(std::to_string(entry.price));
    engine::Sprite* thumb = Item::getItemThumImg(entry);
    if (thumb) {
        thumb->setScale(0.7f);
        thumb->setPosition(30, size.height / 2);
        button->addChild(thumb);
    }
    // In the name's colour: the sale frame is light, white would not read on it.
    engine::Label* detail = label(entry.detail, 8, NamedColor::DEEPPURPLE);
    detail->setAnchorPoint(engine::Vec2(0, 0.5f));
    detail->setLineHeight(detail->getLineHeight() * 0.6f);
    detail->setLineBreakWithoutSpace(true);
    detail->setWidth(114);
    detail->setPosition(size.width / 2 - 40, size.height / 2 - 8);
    button->addChild(detail);
    const std::string remain = DateTime::getRemainTimeStr(DeviceClock::get().seconds(), entry.end_date, "残り");
    if (engine::Node* plate = Layout::makeWhiteFrameGrayTimeNode(remain, 10)) {
        plate->setName("remain");
        plate->setAnchorPoint(engine::Vec2(1, 0.5f));
        plate->setPosition(size.width - 4, size.height + 2.5f);
        button->addChild(plate);
    }
    if (LimitedTimeBadgeAnim* badge = LimitedTimeBadgeAnim::create(1)) {
        badge->setPosition(30, size.height - 10);
        button->addChild(badge);
    }
    // Just the id goes into the lambda, not the reference into the map; callbackItem() looks the
    // entry up again and ignores an id that is gone.
    const std::uint32_t itemId = entry.item_id;
    TouchWidget::addTouchWidget(
        button, [this, itemId](engine::ui::Widget*) { callbackItem(itemId); }, nullptr, nullptr, TouchSe::Select);
    node->setPosition(visibleOrigin().x + visibleSize().width / 2 - 5, visibleOrigin().y + 240);
    addChild(node);
}

// Adds the banner and at most one mark on it. A campaign takes precedence and gives mark 0 without
// a listener; a first-limited offer without a campaign gives mark 1 and a listener; with neither
// the banner stays plain.
void ShopTopScene::addStoneBanner(float y)
{
    engine::Sprite* banner = Layout::createSpriteOrEmpty("Parts/Shop/BannerStoneSaleLarge.png");
    banner->setName("stoneBanner");
    banner->setPosition(visibleOrigin().x + visibleSize().width / 2, visibleOrigin().y + y);
    addChild(banner);
    TouchNode::addTouchNode(
        banner, [this](engine::Ref*) { callbackStoneBanner(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    const engine::Size size = banner->getContentSize();
    const bool firstLimited = !m_campaignFlg && !FirstLimitedBuyModel::getFirstLimitedBuyData().empty();
    if (!m_campaignFlg && !firstLimited)
        return;
    PaymentCampaignAnim* mark = PaymentCampaignAnim::create(m_campaignFlg ? 0 : 1);
    if (!mark)
        return;
    mark->setName(kCampaignMarkName);
    mark->setPosition(size.width / 2, size.height - 28);
    banner->addChild(mark);
    mark->playAnim();
    if (!firstLimited)
        return;
    // The first-limited mark goes once the offer has been bought.
    m_listeners->setListener(FirstLimitedBuyModel::kUpdateEvent, [banner](engine::EventCustom*) {
        // The event is taken as a prompt to look again, so an update that still leaves an offer
        // keeps the mark.
        if (FirstLimitedBuyModel::getFirstLimitedBuyData().empty())
            banner->removeChildByName(kCampaignMarkName);
    });
}

void ShopTopScene::addOfferWallBanner()
{
    engine::Sprite* banner = Layout::createSpriteOrEmpty("Parts/Shop/TapjoyBanner.png");
    banner->setName("offerWallBanner");
    // Stands the banner 5 above the footer: with origin.y 0, a footer 50 tall and a banner 40
    // tall, the centre is at 50 + 5 + 20 = 75.
    banner->setPosition(visibleOrigin().x + visibleSize().width / 2,
        visibleOrigin().y + m_footer->getContentSize().height + 5 + banner->getContentSize().height / 2);
    addChild(banner);
    TouchNode::addTouchNode(
        banner, [this](engine::Ref*) { callbackOfferWall(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
}

void ShopTopScene::push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// With a null scene no starter is scheduled either, since no popup could then write the flag. The
// timer belongs to this layer and not to the popup, and each kind of purchase has its own key.
void ShopTopScene::pushCheck(MyScene* scene, void (ShopTopScene::*starter)(), const char* key)
{
    if (!scene)
        return;
    engine::Director::getInstance()->pushScene(scene);
    scheduleOnce([this, starter](float) { (this->*starter)(); }, kConnectDelay, key);
}

void ShopTopScene::callbackEquipment()
{
    const Define d = DefineUtil::getDefine();
    engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
    // Without an avatar the count is 0, so with a positive limit the stones alone decide.
    const std::int64_t max = avatar ? avatar->getEquipmentMax() : 0;
    switch (equipmentOutcome(max, d.DEF_EXTENSION_LIMIT_EQUIPMENT, stones(), d.DEF_SHOP_PRICE_EQUIPMENT_EXTENSION)) {
    case Outcome::Limit:
        push(ShopExtensionLimitPopup::scene(ShopExtensionKind::Equipment));
        break;
    case Outcome::Shortfall:
        push(PointBuyCheckPopup::scene(d.DEF_SHOP_PRICE_EQUIPMENT_EXTENSION));
        break;
    default:
        // The popup gets the address of m_checkFlg, which is how its answer comes back; this layer
        // therefore has to outlive the popup.
        pushCheck(ShopExtensionCheck::scene(ShopExtensionKind::Equipment, &m_checkFlg),
            &ShopTopScene::extensionEquipmentConnectStart, "extension_equipment_connect_start");
        break;
    }
}

void ShopTopScene::callbackGuardian()
{
    const Define d = DefineUtil::getDefine();
    engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
    const std::int64_t max = avatar ? avatar->getGuardianMax() : 0;
    const bool unlocked = ServerResponse::getIVal(UserUnlockSystem::getInstance()->getMap(), "guardian_state", 0) != 0;
    switch (guardianOutcome(unlocked, max, d.DEF_EXTENSION_LIMIT_GUARDIAN, stones(), d.DEF_SHOP_PRICE_GUARDIAN_EXTENSION)) {
    case Outcome::Warning:
        push(ShopGuardianExtensionWarningPopup::scene());
        break;
    case Outcome::Limit:
        push(ShopExtensionLimitPopup::scene(ShopExtensionKind::Guardian));
        break;
    case Outcome::Shortfall:
        push(PointBuyCheckPopup::scene(d.DEF_SHOP_PRICE_GUARDIAN_EXTENSION));
        break;
    default:
        pushCheck(ShopExtensionCheck::scene(ShopExtensionKind::Guardian, &m_checkFlg),
            &ShopTopScene::extensionGuardianConnectStart, "extension_guardian_connect_start");
        break;
    }
}

void ShopTopScene::callbackRepository()
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t next = UserEquipmentRepository::getInstance()->getReleaseSettlementRepository();
    switch (repositoryOutcome(next, stones(), d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION)) {
    case Outcome::Limit:
        push(ShopExtensionLimitPopup::scene(ShopExtensionKind::Repository));
        break;
    case Outcome::Shortfall:
        push(PointBuyCheckPopup::scene(d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION));
        break;
    default:
        pushCheck(ShopExtensionCheck::scene(ShopExtensionKind::Repository, &m_checkFlg),
            &ShopTopScene::extensionEquipmentRepositoryConnectStart, "extension_equipment_repository_connect_start");
        break;
    }
}

// Differs from the other three slot callbacks: the list goes through push(), so no starter is
// scheduled and m_checkFlg is not involved.
void ShopTopScene::callbackRepositorySize()
{
    const Define d = DefineUtil::getDefine();
    const bool anyOpen = UserEquipmentRepository::getInstance()->getRepositoryUnlockFlg();
    switch (repositorySizeOutcome(anyOpen, stones(), d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION)) {
    case Outcome::Warning:
        push(ShopEquipmentRepositoryWarningPopup::scene());
        break;
    case Outcome::Shortfall:
        push(PointBuyCheckPopup::scene(d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_SIZE_EXTENSION));
        break;
    default:
        push(ShopEquipmentRepositoryList::scene());
        break;
    }
}

void ShopTopScene::callbackItem(std::uint32_t itemId)
{
    const auto found = m_saleList.find(itemId);
    if (found == m_saleList.end())
        return;
    const ShopItemData& entry = found->second;
    if (itemOutcome(stones(), entry.price) == Outcome::Shortfall) {
        push(PointBuyCheckPopup::scene(static_cast<std::uint32_t>(entry.price)));
        return;
    }
    // Starters take no arguments, so the id waits here for itemBuyConnectStart(), and
    // itemBuyConnectEnd() reads it again for the closing popup. It is stored only once the stones
    // suffice.
    m_itemId = itemId;
    pushCheck(ShopItemCheck::scene(&m_checkFlg, itemId, entry), &ShopTopScene::itemBuyConnectStart,
        "item_buy_connect_start");
}

void ShopTopScene::callbackStoneBanner() { push(PointBuyListScene::scene()); }

void ShopTopScene::callbackOfferWall() { push(ShopTapjoyScene::scene(nullptr)); }

// Common path of the four purchases sent from this screen. Callers must test m_checkFlg first,
// because it is cleared here even when the request is null; a new try then needs a new
// confirmation. On success the given member runs.
template <typename Request>
void ShopTopScene::startRequest(Request* request, void (ShopTopScene::*end)())
{
    // One answer per "はい": the flag is spent here, so no later starter sends again.
    m_checkFlg = 0;
    if (!request)
        return;
    request->setEndRemoveFlg(true);
    addChild(request);
    request->setOnFinishedUpdate([this, end] { (this->*end)(); });
    request->setOnErr([] { backToLobby(); });
    request->connect();
}

// Runs on the timer whether or not the player agreed. A flag of 0 means no confirmation was
// written, and the method returns before a request is created.
void ShopTopScene::extensionEquipmentConnectStart()
{
    if (m_checkFlg == 0)
        return;
    startRequest(ShopExtensionEquipmentConnect::create(), &ShopTopScene::extensionEquipmentConnectEnd);
}

void ShopTopScene::extensionGuardianConnectStart()
{
    if (m_checkFlg == 0)
        return;
    startRequest(ShopExtensionGuardianConnect::create(), &ShopTopScene::extensionGuardianConnectEnd);
}

void ShopTopScene::extensionEquipmentRepositoryConnectStart()
{
    if (m_checkFlg == 0)
        return;
    startRequest(ShopExtensionEquipmentRepositoryConnect::create(), &ShopTopScene::extensionEquipmentRepositoryConnectEnd);
}

void ShopTopScene::itemBuyConnectStart()
{
    if (m_checkFlg == 0)
        return;
    ShopBuyItemConnect* request = ShopBuyItemConnect::create();
    // The id has to be set before startRequest() connects. A null request is passed on all the
    // same, so that the flag is still cleared.
    if (request)
        request->setItemId(m_itemId);
    startRequest(request, &ShopTopScene::itemBuyConnectEnd);
}

void ShopTopScene::extensionEquipmentConnectEnd() { push(ShopExtensionEndPopup::scene(ShopExtensionKind::Equipment)); }

void ShopTopScene::extensionGuardianConnectEnd() { push(ShopExtensionEndPopup::scene(ShopExtensionKind::Guardian)); }

void ShopTopScene::extensionEquipmentRepositoryConnectEnd()
{
    push(ShopExtensionEndPopup::scene(ShopExtensionKind::Repository));
}

// If the id is not in the list, the popup gets an empty ShopItemData, so the purchase is still
// acknowledged and end() is not dereferenced.
void ShopTopScene::itemBuyConnectEnd()
{
    const auto found = m_saleList.find(m_itemId);
    push(ShopItemEndPopup::scene(m_itemId, found != m_saleList.end() ? found->second : ShopItemData {}));
}
