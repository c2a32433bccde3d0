/*
 * Builds the exchange screen in two steps and sends its buttons on to other scenes. init() places
 * the background, header and footer, then downloadEnd() adds the rest, either at once or when the
 * download reports its end. downloadEnd() reads the setting and the user's progress from their
 * shared holders and copes with either being absent. The guide's walk-in ends in createMsg(),
 * which adds the balloon, and the tour comes last because it points at parts just built.
 */
#include "friend/screens/FriendTradeScene.h"

#include "friend/data/FriendTradeData.h"
#include "friend/requests/FriendTradeConnects.h"
#include "friend/screens/FriendScreenParts.h"
#include "friend/screens/FriendTradeInvestmentPopups.h"
#include "friend/screens/FriendTradeRewardListScene.h"
#include "friend/screens/FriendTradeTour.h"

#include "avatar/NpcBase.h"
#include "core/DateTime.h"
#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/InvestmentLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr std::int32_t kNpcId = 2;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

engine::Label* label(const std::string& text, float size, const engine::Color4B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setTextColor(colour);
    return made;
}

// The two pictures share one spot, and the second is added later so that it draws over the first.
// A null iconOver is skipped, as for the help button. At 176 wide the pictures centre on 44 and
// the caption starts near 76.
engine::Node* blueButton(const std::string& caption, const char* icon, const char* iconOver)
{
    engine::Scale9Sprite* button = Layout::makeBlueBtn2(engine::Size(0.55f * 320, 30));
    const engine::Size size = button->getContentSize();
    engine::Label* text = label(caption, 12, NamedColor::WHITE_4B);
    text->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    text->setAnchorPoint({ 0, 0.5f });
    text->setPosition(0.43f * size.width, size.height / 2 - 4);
    button->addChild(text);
    for (const char* picture : { icon, iconOver }) {
        if (!picture)
            continue;
        engine::Sprite* image = Layout::createSpriteOrEmpty(picture);
        image->setScale(0.8f);
        image->setPosition(0.25f * size.width, size.height / 2);
        button->addChild(image);
    }
    return button;
}

} // namespace

// Gives null when the layer cannot start, for example when no download request could be made, so
// callers test the result before showing it.
MyScene* FriendTradeScene::scene(bool download, bool fromRewardList)
{
    FriendTradeScene* layer = create(download, fromRewardList);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("FriendTradeScene");
    scene->addChild(layer);
    return scene;
}

FriendTradeScene* FriendTradeScene::create(bool download, bool fromRewardList)
{
    // With download false the whole screen is built before this returns; with download true
    // isBuilt() may stay false until the request ends.
    auto* layer = new FriendTradeScene();
    layer->setName("FriendTradeScene");
    return engine::autoreleaseIfInitialised(layer, layer->init(download, fromRewardList));
}

// Only places the header; the caller adds it to its own layer. An empty back function is allowed
// and makes the key do nothing.
HeaderEx* FriendTradeScene::makeHeader(const std::string& title, std::function<void()> back)
{
    HeaderEx* header = HeaderEx::create(title, [back = std::move(back)] {
        if (back)
            back();
    });
    if (!header)
        return nullptr;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
    if (HeaderTitle* headerTitle = header->getHeaderTitle()) {
        headerTitle->addFriendCoin();
        // The flag is read when the header asks, not once here, so finishing the tutorial opens
        // the key without a new header. The reward list sets its own wider condition afterwards.
        headerTitle->setIsCallback(
            [] { return UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE3); });
    }
    return header;
}

bool FriendTradeScene::init(bool download, bool fromRewardList)
{
    if (!engine::Layer::init())
        return false;
    // Kept because downloadEnd() may run long after init() has returned, and it has to tell the
    // tour where the player came from.
    m_fromRewardList = fromRewardList;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::Sprite* background = Layout::createSpriteOrEmpty(FriendScreenParts::kBackground);
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, -2);
    m_header = makeHeader("フレンド交換所", [this] { callbackReturn(); });
    if (m_header)
        addChild(m_header, HeaderEx::kLocalZ);
    m_footer = Footer::create();
    if (m_footer) {
        m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
        addChild(m_footer, HeaderEx::kLocalZ);
    }
    if (download) {
        FriendTradeDownloadConnect* request = FriendTradeDownloadConnect::create();
        if (!request)
            return false;
        // As a child of this layer the request goes away with it, which matters because its finish
        // callback uses this. Both callbacks are set before connect() so that no result can arrive
        // ahead of them.
        addChild(request);
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([this] { downloadEnd(); });
        // On an error the screen is left for the lobby and downloadEnd() is not called from here,
        // so no half-filled exchange is built.
        request->setOnErr([] { FriendScreenParts::backToLobby(); });
        request->connect();
    } else {
        downloadEnd();
    }
    return true;
}

void FriendTradeScene::downloadEnd()
{
    // This method is public and may be called again; a second pass would add another banner, gauge
    // and tour on top of the first.
    if (m_built)
        return;
    m_built = true;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // A missing header or footer counts as height 0, so the layout then reaches to the edge of the
    // visible area.
    const float headerBottom = origin.y + visible.height - (m_header ? m_header->getContentSize().height : 0);
    const float footerTop = origin.y + (m_footer ? m_footer->getContentSize().height : 0);
    const FriendTradeSettingBase* setting = FriendTradeSetting::getInstance()->getList();
    const UserFriendTradeBase* progress = UserFriendTrade::getInstance()->getList();

    engine::Sprite* banner = Layout::createSpriteOrEmpty(kBanner);
    const engine::Size bannerSize = banner->getContentSize();
    banner->setPosition(origin.x + visible.width / 2, headerBottom - 3 - bannerSize.height / 2);
    addChild(banner);
    // Without a setting the banner stays bare, with neither featured rewards nor an end time.
    if (setting) {
        // Drawn once into a local, so the loop and the count used for the drawing order speak of
        // the same set.
        const FriendTradeSettingBase::Rewards featured = setting->getRandomThumIdData();
        int i = 0;
        for (const auto& [position, reward] : featured) {
            engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false);
            if (!thumb)
                continue;
            const engine::Size thumbSize = thumb->getContentSize();
            thumb->setScale(0.7f);
            // Fans the thumbnails out: each one sits 15% of its size further right and up, and
            // lower in order. With three rewards the orders are 3, 2 and 1, so the first lies in
            // front. A missing thumbnail does not advance i and leaves no gap.
            thumb->setPosition(0.75f * bannerSize.width + 0.15f * thumbSize.width * static_cast<float>(i),
                0.37f * bannerSize.height + 0.15f * thumbSize.height * static_cast<float>(i));
            banner->addChild(thumb, static_cast<int>(featured.size()) - i);
            ++i;
        }
        const std::int32_t end = setting->getEndDate();
        // The weekday comes out as text and is turned into a number to pick its name, which then
        // goes into the pattern of the second call. Both calls use Japan time, so weekday and date
        // cannot disagree around midnight.
        const int weekday = std::atoi(DateTime::format("w", end, DateTime::TimeDiff::Japan).c_str());
        const std::string text = DateTime::format(
            "n月j日(" + DateTime::getWeekString(weekday) + ")H:iまで", end, DateTime::TimeDiff::Japan);
        engine::Label* until = label(text, 10, NamedColor::WHITE_4B);
        // The box follows the text's width with 7.5 to spare on each side. Its anchor is on the
        // right, so a longer text grows it to the left and it stays inside the banner's right
        // edge.
        engine::Scale9Sprite* box
            = Layout::makeWhiteFrameGrayTime(engine::Size(until->getContentSize().width + 15, 20));
        box->setAnchorPoint({ 1, 0.5f });
        box->setPosition(bannerSize.width - 3, 10);
        until->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(until);
        engine::Sprite* clock = Layout::createSpriteOrEmpty("Parts/General/IconClock.png");
        clock->setPosition(0, box->getContentSize().height / 2);
        box->addChild(clock);
        // Order 100 keeps the end time above the featured thumbnails, whose highest order is their
        // count.
        banner->addChild(box, 100);
    }

    // Without progress the gauge is still asked for, with 0 of 0.
    const std::uint32_t investment = progress ? progress->getInvestment() : 0;
    const std::uint32_t goal = progress ? progress->getInvestmentMax() : 0;
    InvestmentLayer* gauge = InvestmentLayer::create(
        investment, goal, "Parts/General/IconFriendCoinLarge.png", kInvestButton, [this] { callbackInvestment(); });
    // Starts at the footer's top so that the two buttons below still have a base when no gauge
    // could be made. With a footer top of 50 and a gauge 70 high, it becomes 122.
    float gaugeTop = footerTop;
    if (gauge) {
        const engine::Size size = gauge->getContentSize();
        gauge->setPosition(origin.x + visible.width / 2, footerTop + 2 + size.height / 2);
        gaugeTop = footerTop + 2 + size.height;
        engine::Label* toGoal = label("目標額まで", 8, NamedColor::WHITE_4B);
        toGoal->enableOutline(NamedColor::DEEPGRAY_4B, 1);
        toGoal->setAnchorPoint({ 0, 0.5f });
        toGoal->setPosition(62, 50);
        gauge->addChild(toGoal, 5);
        engine::Label* numbers
            = label(std::to_string(investment) + "/" + std::to_string(goal), 8, NamedColor::WHITE_4B);
        numbers->enableOutline(NamedColor::DEEPGRAY_4B, 1);
        numbers->setAnchorPoint({ 1, 0.5f });
        numbers->setPosition(230, 37);
        gauge->addChild(numbers, 5);
        addChild(gauge, 1, kGaugeTag);
    }
    engine::Node* rewards = blueButton(
        "報酬一覧", "Parts/General/TreasureUnderHighRarity.png", "Parts/General/TreasureOverHighRarity.png");
    // Both buttons stand on gaugeTop: help has its lower edge 23 above it, this one 75. With
    // buttons 30 high that leaves 22 between them.
    rewards->setPosition(origin.x + visible.width / 2 + 60, gaugeTop + 75 + rewards->getContentSize().height / 2);
    addChild(rewards, 1, kRewardListTag);
    if (TouchNode* touch = TouchNode::addTouchNode(
            rewards, [this](engine::Ref*) { callbackRewardList(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.1f);
    engine::Node* help = blueButton("交換所とは？", "Parts/General/HelpIcon.png", nullptr);
    help->setPosition(origin.x + visible.width / 2 + 60, gaugeTop + 23 + help->getContentSize().height / 2);
    addChild(help, 1);
    if (TouchNode* touch = TouchNode::addTouchNode(
            help, [this](engine::Ref*) { callbackHelp(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.1f);

    // The motion is checked first; without it there is no guide and the balloon is shown at once.
    NpcAnim* guide = NpcAnim::hasMotion(kNpcId) ? NpcAnim::create(kNpcId, 1.0f) : nullptr;
    if (guide) {
        guide->setFlipX(true);
        guide->setScale(0.9f);
        guide->playMotionHappy();
        guide->setPosition(origin.x - guide->getContentSize().width / 2, origin.y + visible.height / 2 - 115);
        addChild(guide, 1);
        // The guide slides in from beyond the left edge in 0.2 seconds at an unchanged height. The
        // balloon is made by the action after that, so it does not appear before its speaker has
        // arrived.
        guide->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.2f, engine::Vec2(origin.x + visible.width / 2 - 52, guide->getPositionY())),
            engine::CallFunc::create([this] { createMsg(); }), nullptr));
    } else {
        createMsg();
    }
    FriendTradeTour::Targets targets;
    // The pointers are copied into the functions, since the locals end with this method. The nodes
    // themselves live on as children of this layer. A missing gauge is passed on as null.
    targets.gauge = [gauge] { return static_cast<engine::Node*>(gauge); };
    targets.investButton = [gauge]() -> engine::Node* { return gauge ? gauge->getInvestmentButton() : nullptr; };
    targets.rewardList = [rewards] { return rewards; };
    m_tour = FriendTradeTour::addToExchange(this, m_fromRewardList, std::move(targets));
    if (m_tour)
        m_tour->start();
}

// Does nothing without progress, or when a balloon is already there. That second check goes by
// node name, so the name set on the window below has to stay the same as the one searched for.
void FriendTradeScene::createMsg()
{
    const UserFriendTradeBase* progress = UserFriendTrade::getInstance()->getList();
    if (!progress || getChildByName("friend_trade_balloon"))
        return;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::Scale9Sprite* window = Layout::makeChatDetailWindow(engine::Size(176, 65));
    window->setName("friend_trade_balloon");
    window->setPosition(origin.x + visible.width / 2 + 60, origin.y + visible.height / 2 + 35);
    const engine::Size size = window->getContentSize();
    engine::Sprite* tail = Layout::createSpriteOrEmpty("Telescopic/General/LargeBalloonWhiteRoot.png");
    tail->setScale(0.5f);
    tail->setRotation(90);
    tail->setPosition(0, size.height / 2);
    window->addChild(tail);
    const RewardModel next = progress->getRewardModel();
    float x = 10;
    // Lays the first line out from left to right: each call places a node at x and moves x on by
    // its drawn width, so the order of calls is the reading order. A first label 18 wide puts the
    // coin at 28; a coin 12 wide puts the number at 40.
    const auto put = [&](engine::Node* node, float y) {
        node->setAnchorPoint({ 0, 0.5f });
        node->setPosition(x, y);
        window->addChild(node, 1);
        x += node->getContentSize().width * node->getScaleX();
    };
    put(label("あと", 9, NamedColor::BLACK_4B), size.height - 14);
    put(Layout::createSpriteOrEmpty("Parts/General/IconFriendCoinSmall.png"), size.height - 14);
    put(label(std::to_string(progress->getRemaining()), 9, NamedColor::PINK_4B), size.height - 14);
    put(label("で", 9, NamedColor::BLACK_4B), size.height - 14);
    engine::Label* name = label(next.reward_name, 9, NamedColor::WHITE_4B);
    name->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    name->setAnchorPoint({ 0, 0.5f });
    name->setPosition(10, size.height / 2);
    window->addChild(name, 2);
    // The same name again, one unit lower and one order below the white one, which gives it a blue
    // shadow.
    engine::Label* shade = label(next.reward_name, 9, NamedColor::DEEPBLUE_4B);
    shade->setAnchorPoint({ 0, 0.5f });
    shade->setPosition(10, size.height / 2 - 1);
    window->addChild(shade, 1);
    engine::Label* last = label("と交換となります", 9, NamedColor::BLACK_4B);
    last->setAnchorPoint({ 0, 0.5f });
    last->setPosition(10, 14);
    window->addChild(last, 1);
    if (engine::Node* thumb = RewardOperation::getRewardThum(next, true, false)) {
        thumb->setScale(0.7f);
        thumb->setPosition(0.82f * size.width, size.height / 2);
        window->addChild(thumb, 1);
    }
    // Starts at nothing, grows to full size in 0.1 seconds, then hops twice on the spot. The hop's
    // zero offset brings it back to where it was placed.
    window->setScale(0);
    addChild(window, 2);
    window->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.0f),
        engine::JumpBy::create(0.5f, engine::Vec2(0, 0), 5, 2), nullptr));
}

void FriendTradeScene::callbackInvestment()
{
    // While the second tutorial flag is unset, the tour's overlay is closed before the amount's
    // choice opens, as that popup brings a tour of its own.
    if (m_tour && !UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE2))
        m_tour->closeOverlay();
    // Pushed, so this exchange stays beneath the choice; if no popup can be made, the player
    // remains here.
    if (MyScene* select = FriendTradeInvestmentSelectPopup::scene())
        engine::Director::getInstance()->pushScene(select);
}

// Replaces this scene instead of covering it, so the list has nothing to uncover on its way back
// and builds a new exchange.
void FriendTradeScene::callbackRewardList()
{
    if (MyScene* list = FriendTradeRewardListScene::scene())
        engine::Director::getInstance()->replaceScene(list);
}

// Pushed over the exchange, which is therefore still built as it was when the help page closes.
void FriendTradeScene::callbackHelp()
{
    if (engine::Scene* help = SceneTable::create(SceneTable::Screen::FriendTradeHelp))
        engine::Director::getInstance()->pushScene(help);
}

// The header's back key leads here and is held back by its tutorial condition; a direct call does
// not pass that condition.
void FriendTradeScene::callbackReturn() { FriendScreenParts::returnToHub(); }
