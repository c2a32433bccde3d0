/*
 * Builds the scout's main screen from the partner data singletons, after a download or straight
 * from what they hold. init() adds the frame, then downloadEnd() adds advice, guardians and one of
 * two panels, and last the tour, which looks up the nodes made before it. Advice and guardians can
 * be rebuilt in place, as callbackAdvice() does after its request; the panels are made once. The
 * buttons either replace this screen or push a scene over it. The balloon helpers and voice() are
 * static, so the result popup uses them too.
 */
#include "partner/screens/PartnerScoutScene.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerScoutInvestmentPopups.h"
#include "partner/screens/PartnerScoutResultScenes.h"
#include "partner/screens/PartnerScoutSetGuardianScene.h"

#include "partner/screens/PartnerEntryTour.h"
#include "avatar/OfficialCharaVoice.h"
#include "guardian/GuardianAnim.h"
#include "reward/screens/PresentScene.h"
#include "shop/screens/MenuWebPageScene.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/InvestmentLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Takes fill and outline as a pair, so that the two always change together.
engine::Label* label(const std::string& text, float size, const Layout::FontColor& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", size);
    made->setTextColor(colour.text);
    made->enableOutline(colour.outline, 1);
    return made;
}

const Layout::FontColor kWhiteOnGrey { engine::Color4B(255, 255, 255, 255), engine::Color4B(64, 64, 64, 255) };
const engine::Color4B kDarkGrey(64, 64, 64, 255);

} // namespace

// Breaks a text at real line breaks and also at the two characters backslash and n, as the texts
// may hold either. Empty text gives one empty line, and a break at the end adds an empty last
// line, so the result is never empty.
std::vector<std::string> PartnerScoutScene::lines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The length is tested before the next character is read. A backslash at the very end, or
        // before any other letter, stays in the text.
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            lines.emplace_back();
            // Steps over the n as well, which would otherwise begin the new line.
            ++at;
        } else if (text[at] == '\n') {
            lines.emplace_back();
        } else {
            // Appending byte by byte keeps Japanese text whole: in UTF-8 neither a backslash nor a
            // line break occurs inside a longer character.
            lines.back() += text[at];
        }
    }
    return lines;
}

// Makes one label per line, hung by its top left corner: the first at height 49, each further one
// 0.72 of a line lower. With a line height of 15 the rows start at 49, 38.2 and 27.4. The caller
// picks x to clear its own balloon's edge.
void PartnerScoutScene::balloonText(engine::Node* balloon, const std::string& text, float x)
{
    const std::vector<std::string> shown = lines(text);
    for (std::size_t line = 0; line < shown.size(); ++line) {
        engine::Label* row = engine::Label::createWithTTF(shown[line], "FOT-RodinPro-B.otf", 11);
        row->setTextColor(kDarkGrey);
        row->setAnchorPoint(engine::Vec2(0, 1));
        // The font's line, not the drawn row: a one-line label is only as
        // high as its glyphs, and 0.72 of that puts the next row over it.
        row->setPosition(x, 49 - Layout::lineHeightInPoints(*row) * 0.72f * static_cast<float>(line));
        balloon->addChild(row);
    }
}

// Grows the balloon from nothing in 0.1 seconds, then lets it hop twice, 5 points high, on the
// spot. The scale has to be 0 beforehand, or the balloon would show at full size before the action
// begins.
void PartnerScoutScene::balloonPop(engine::Node* balloon)
{
    balloon->setScale(0);
    balloon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1),
        engine::JumpBy::create(0.5f, engine::Vec2(0, 0), 5, 2), nullptr));
}

void PartnerScoutScene::voice(int line)
{
    const int pick = static_cast<int>(engine::Random::shared().next31() % 2) + 1;
    OfficialCharaVoice::playCharaVoice(DefineUtil::getDefine().DEF_NPC_ID_SENPAI,
        "_" + std::to_string(line) + "_" + std::to_string(pick) + ".ogg");
}

MyScene* PartnerScoutScene::scene(bool download, bool greeting)
{
    return PartnerFrame::sceneOf(create(download, greeting));
}

PartnerScoutScene* PartnerScoutScene::create(bool download, bool greeting)
{
    auto* layer = new PartnerScoutScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(download, greeting));
}

bool PartnerScoutScene::tutorialDone() { return PartnerEntryTour::isDone(); }

// The data is stored by role, not by player. With 300 from the requesting and 120 from the invited
// user, the invited player gets 120 here and 300 from partnerInvestment(); the two must stay
// mirror images.
std::int32_t PartnerScoutScene::ownInvestment()
{
    const PartnerScoutData::Data data = PartnerScoutData::getInstance()->getData();
    return PartnerScoutGuardianData::getInstance()->isRequestMember() ? data.request_investment : data.invite_investment;
}

std::int32_t PartnerScoutScene::partnerInvestment()
{
    const PartnerScoutData::Data data = PartnerScoutData::getInstance()->getData();
    return PartnerScoutGuardianData::getInstance()->isRequestMember() ? data.invite_investment : data.request_investment;
}

// Adds the frame first, because the later parts are placed by the header's and footer's heights.
// The rest follows in downloadEnd(), either within this call or when the request reports its end.
bool PartnerScoutScene::init(bool download, bool greeting)
{
    if (!Layer::init())
        return false;
    setName("PartnerScoutScene");
    m_greeting = greeting;
    const PartnerFrame::Parts frame = PartnerFrame::add(this, kTitle, [] {
        if (MyScene* home = PartnerEntryScene::scene(true))
            engine::Director::getInstance()->replaceScene(home);
    });
    m_header = frame.header;
    // Without a footer the panels sit at the bottom of the visible area.
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    // The condition for going back is a function and not a value, because m_tour is set only in
    // downloadEnd(). Until then a player who has not finished the tutorial cannot go back.
    if (m_header && m_header->getHeaderTitle()) {
        m_header->getHeaderTitle()->addPartnerCoin();
        // The back key waits for the tour's end.
        m_header->getHeaderTitle()->setIsCallback(
            [this] { return tutorialDone() || (m_tour && m_tour->isReturnAllowed()); });
    }
    // The caller vouches that the singletons are up to date, as after a viewed or skipped result.
    if (!download) {
        downloadEnd();
        return true;
    }
    PartnerScoutDownloadConnect* request = PartnerScoutDownloadConnect::create();
    if (!request)
        return true;
    request->setEndRemoveFlg(true);
    // Both callbacks are set before connect(), so that no outcome can arrive without a receiver. A
    // failure leaves for the lobby and offers no retry here.
    request->setOnFinishedUpdate([this] { downloadEnd(); });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    // As a child the request belongs to this screen, to which its callback holds a bare pointer.
    addChild(request);
    request->connect();
    return true;
}

// Fills the screen once the data is there. It is meant to run once for each screen, since the
// panel methods add their nodes without removing earlier ones.
void PartnerScoutScene::downloadEnd()
{
    createAdvice();
    createGuardian();
    // Results wait until the tutorial is done, because the tour points at the placement button,
    // and only the investment panel has one. The two panels share a tag, so exactly one of them
    // may be shown.
    if (PartnerScoutLogsData::getInstance()->getCnt() > 0 && tutorialDone())
        createResultsPanel();
    else
        createInvestmentPanel();

    // The tour gets functions instead of nodes: createAdvice() replaces its band on each refresh,
    // and a stored pointer would then be stale. The last function is no target but the way home.
    m_tour = PartnerScoutTour::addTo(this,
        { [this] { return m_guardianBand; }, [this] { return getChildByTag(kPlacementTag); },
            [this] { return m_adviceBand; }, [this] { return getPanel(); },
            [this]() -> engine::Node* {
                return m_header && m_header->getHeaderTitle() ? m_header->getHeaderTitle()->getReturn() : nullptr;
            },
            [] {
                if (MyScene* home = PartnerEntryScene::scene(false))
                    engine::Director::getInstance()->replaceRootScene(home);
            } });
    if (m_tour)
        m_tour->start();
    else if (m_greeting)
        voice(12);
}

// Runs for the first display and again after each refresh, so it first removes what an earlier run
// added. The members are null on the first run. The advice button is a child of the balloon and
// disappears with it.
void PartnerScoutScene::createAdvice()
{
    if (m_adviceIcon)
        m_adviceIcon->removeFromParent();
    if (m_adviceBalloon)
        m_adviceBalloon->removeFromParent();
    if (m_adviceBand)
        m_adviceBand->removeFromParent();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    // The left edge of a column 320 wide in the middle of the screen. On a screen 400 wide it lies
    // at 40, so an icon 50 wide is centred at 40 + 4 + 25 = 69.
    const float left = origin.x + visible.width / 2 - 160;

    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Partner/NpcIconScout.png");
    const engine::Size iconSize = icon->getContentSize();
    icon->setPosition(left + 4 + iconSize.width / 2, origin.y + visible.height - headerHeight - iconSize.height / 2);
    addChild(icon, 2);
    m_adviceIcon = icon;
    // The band the tour lights: the full width, 6 higher than the icon, 3 below its centre.
    m_adviceBand = engine::Node::create();
    m_adviceBand->setContentSize(engine::Size(visible.width, iconSize.height + 6));
    m_adviceBand->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_adviceBand->setPosition(origin.x + visible.width / 2, icon->getPositionY() - 3);
    addChild(m_adviceBand, 0);

    engine::Scale9Sprite* balloon = Layout::makeBalloonNpcWhite(engine::Size(224, iconSize.height * 0.8f));
    // Anchored at its left edge, so the balloon's width grows to the right and the distance of 28
    // from the icon's centre stays the same.
    balloon->setAnchorPoint(engine::Vec2(0, 0.5f));
    balloon->setPosition(icon->getPositionX() + 28, icon->getPositionY());
    addChild(balloon, 2);
    m_adviceBalloon = balloon;
    balloonPop(balloon);
    balloonText(balloon, PartnerScoutNpcData::getInstance()->getTopNpcText(), 29);

    engine::Sprite* advice = Layout::createSpriteOrEmpty("Parts/Partner/AdviceButton.png");
    // Centred on the balloon's lower edge near the right corner, so half of the button hangs below
    // it.
    advice->setPosition(balloon->getContentSize().width - 8, 0);
    balloon->addChild(advice);
    if (TouchNode* touch = TouchNode::addTouchNode(
            advice, [this](engine::Ref*) { callbackAdvice(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.2f);
}

// Draws both users' guardians, three a side, and can run again after a refresh. The requesting
// user always stands on the left, whoever is playing; colours and flags show which side is the
// player's own.
void PartnerScoutScene::createGuardian()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = director->getVisibleOrigin()
        + engine::Vec2(visible.width / 2, visible.height / 2 + kGuardianOffset);
    // Made only once, since its place depends on the screen and not on the guardians.
    if (!m_guardianBand) {
        // The band the tour lights: the full width, 210 high, 10 points above the centre.
        m_guardianBand = engine::Node::create();
        m_guardianBand->setContentSize(engine::Size(visible.width, 210));
        m_guardianBand->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // centre already contains kGuardianOffset, so it is taken out again to measure from the
        // true middle.
        m_guardianBand->setPosition(centre.x, centre.y - kGuardianOffset + 10);
        addChild(m_guardianBand, 0);
    }
    const PartnerScoutGuardianData* data = PartnerScoutGuardianData::getInstance();
    const bool requestIsOwn = data->isRequestMember();
    const engine::Vec2 places[] { { -45, 22 }, { -114, -28 }, { -45, -81 }, { 45, 22 }, { 114, -28 }, { 45, -81 } };
    // In the order of the places: the first three positions are the left side, the last three
    // their mirror image on the right.
    const PartnerScoutGuardians sides[] { data->getRequestGuardianData(), data->getInviteGuardianData() };
    for (int place = 0; place < 6; ++place) {
        // Comes before every test that skips a place, so that a slot which has become empty also
        // loses its old figure.
        removeChildByTag(kGuardianTag + place);
        const int side = place / 3;
        const std::size_t slot = static_cast<std::size_t>(place % 3);
        if (slot >= sides[side].size())
            continue;
        const UserGuardian* guardian = sides[side][slot].get();
        GuardianAnim* figure = guardian && guardian->getGuardianId() != 0 ? guardian->createAnim(1.8f) : nullptr;
        if (!figure)
            continue;
        // True for the left side when the player made the request and for the right side when the
        // player was invited: there side 1 compares false with false.
        const bool own = (side == 0) == requestIsOwn;
        figure->setPosition(centre + places[place]);
        figure->playMotionWait(true);
        addChild(figure, 1, kGuardianTag + place);
        const engine::Size size = figure->getContentSize();
        engine::Label* name = label(guardian->getGuardianName(), 7, own ? Layout::getOwnColor() : Layout::getOtherColor());
        name->setPosition(size.width / 2, size.height + 20);
        figure->addChild(name);
        char bond[32];
        // Fits the buffer: the four characters take 12 bytes in UTF-8, the colon one and a 32-bit
        // number at most ten, 23 in all before the closing zero.
        std::snprintf(bond, sizeof bond, "なつき度:%u", guardian->getEmotionally());
        engine::Label* emotion = label(bond, 7, Layout::getTeamColor());
        emotion->setPosition(size.width / 2, size.height + 8);
        figure->addChild(emotion);
        if (engine::Sprite* condition = guardian->createConditionIcon()) {
            condition->setPosition(size.width * 0.16f, size.height * 0.96f);
            condition->setScale(0.55f);
            figure->addChild(condition, 4);
        }
        char flag[64];
        // The number counts from 1 within the side. Place 4 is slot 1 of the right side, which for
        // the requesting player gives "FlagBlueShortNo2.png".
        std::snprintf(flag, sizeof flag, "Parts/Partner/Flag%sShortNo%d.png", own ? "Red" : "Blue", static_cast<int>(slot) + 1);
        engine::Sprite* flagImage = Layout::createSpriteOrEmpty(flag);
        flagImage->setPosition(size.width * 0.2f, size.height * 0.12f);
        flagImage->setScale(0.6f);
        figure->addChild(flagImage, 5);
    }
}

// Shows the gauge with the amounts and, above it, the three buttons. The buttons are placed by the
// gauge's height, so without a gauge none of them is made.
void PartnerScoutScene::createInvestmentPanel()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const PartnerScoutData::Data data = PartnerScoutData::getInstance()->getData();
    // The gauge takes unsigned amounts. Cast directly, -5 would turn into 4294967291 and fill the
    // gauge; clamped it becomes 0.
    const auto clampWord = [](std::int64_t value) {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
    };
    InvestmentLayer* gauge = InvestmentLayer::create(clampWord(ownInvestment()), clampWord(partnerInvestment()),
        clampWord(data.investment_max), "Parts/General/IconPartnerCoinLarge.png", "Parts/Partner/PartnerInvestmentButton.png",
        [this] { callbackInvestment(); });
    if (!gauge)
        return;
    const engine::Size size = gauge->getContentSize();
    gauge->setPosition(origin.x + visible.width / 2, origin.y + m_footerHeight + 2 + size.height / 2);
    addChild(gauge, 3, kPanelTag);
    // With right set the label ends at x instead of beginning there, so numbers of different
    // lengths stay aligned at 230.
    const auto text = [&](const std::string& shown, float x, float y, bool right) {
        engine::Label* made = label(shown, 8, kWhiteOnGrey);
        made->setAnchorPoint(engine::Vec2(right ? 1.0f : 0.0f, 0.5f));
        made->setPosition(x, y);
        gauge->addChild(made, 2);
    };
    char total[48];
    // The total is cast to long long because a variadic call does not convert it to match %lld.
    // The longest possible text, 33 bytes with its closing zero, fits the buffer.
    std::snprintf(total, sizeof total, "%lld/%d", static_cast<long long>(PartnerScoutData::getInstance()->getTotalInvestment()),
        data.investment_max);
    text("スカウト出発まで", 62, 50, false);
    text(total, 230, 50, true);
    text("あなたの投資額", 95, 36, false);
    text(std::to_string(ownInvestment()), 230, 37, true);

    // One row for each button; x is the distance from the middle of the screen to the button's
    // centre. Only the placement button has a tag of its own, by which downloadEnd() finds it for
    // the tour.
    const struct {
        const char* image;
        float x;
        void (PartnerScoutScene::*tap)();
        int tag;
        const char* name;
    } buttons[] { { "Parts/Partner/ScoutPlacementButton.png", 2, &PartnerScoutScene::callbackSetGuardian, kPlacementTag,
                      "scout_placement" },
        { "Parts/Partner/ScoutWarehouseButton.png", 62, &PartnerScoutScene::callbackWarehouse, -1, "scout_warehouse" },
        { "Parts/Partner/ScoutHelpButton.png", 128, &PartnerScoutScene::callbackHelp, -1, "scout_help" } };
    for (const auto& entry : buttons) {
        engine::Sprite* button = Layout::createSpriteOrEmpty(entry.image);
        button->setName(entry.name);
        // The button's lower edge lies at footer + 2 + gauge height, exactly on the gauge's upper
        // edge.
        button->setPosition(origin.x + visible.width / 2 + entry.x,
            origin.y + m_footerHeight + size.height + button->getContentSize().height / 2 + 2);
        addChild(button, 3, entry.tag);
        // Copied, because entry refers to a table that ends with this method, while the tap comes
        // later.
        const auto tap = entry.tap;
        TouchNode::addTouchNode(
            button, [this, tap](engine::Ref*) { (this->*tap)(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
    }
}

// Takes the investment panel's place while results wait to be seen: a text and two buttons, to
// view them or to skip them.
void PartnerScoutScene::createResultsPanel()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(310.4f, 100));
    // 50 is half of the frame's height of 100, so its lower edge is 2 above the footer, like the
    // gauge's.
    frame->setPosition(origin.x + visible.width / 2, origin.y + m_footerHeight + 2 + 50);
    addChild(frame, 3, kPanelTag);
    const engine::Size size = frame->getContentSize();
    engine::Label* text = engine::Label::createWithTTF(
        "パートナーの投資で目標額に到達しました\nスカウトの結果を確認できます", "FOT-RodinPro-B.otf", 12);
    text->setAlignment(engine::TextHAlignment::Center);
    text->setAnchorPoint(engine::Vec2(0.5f, 1));
    text->setPosition(size.width / 2, size.height - 12);
    frame->addChild(text);
    const struct {
        const char* caption;
        float at;
        void (PartnerScoutScene::*tap)();
    } buttons[] { { "結果を見る", 0.26f, &PartnerScoutScene::callbackLookResult },
        { "スキップ", 0.74f, &PartnerScoutScene::callbackLookSkip } };
    for (const auto& entry : buttons) {
        engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(140, 40));
        // The positions are shares of the frame's width. At 310.4 the centres lie at about 80.7
        // and 229.7, which leaves 9 points between two buttons 140 wide.
        button->setPosition(size.width * entry.at, 12 + 20);
        button->setName(entry.caption);
        frame->addChild(button);
        engine::Sprite* mark = Layout::createSpriteOrEmpty("Parts/General/MarkYes.png");
        mark->setPosition(12 + mark->getContentSize().width / 2, 20);
        button->addChild(mark);
        engine::Label* caption = label(entry.caption, 14,
            { engine::Color4B(255, 255, 255, 255), engine::Color4B(0, 40, 120, 255) });
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        caption->setPosition(12 + mark->getContentSize().width + 4, 20);
        button->addChild(caption);
        const auto tap = entry.tap;
        if (TouchNode* touch = TouchNode::addTouchNode(
                button, [this, tap](engine::Ref*) { (this->*tap)(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::Select))
            touch->setSwallowTouch(true);
        // Picks the left button, the one for viewing, by its position; only that one carries the
        // badge with the number of waiting results.
        if (entry.at < 0.5f) {
            engine::Sprite* badge = Layout::createSpriteOrEmpty("Parts/General/IconInfoLarge.png");
            badge->setPosition(140 - 10, 40 - 10);
            button->addChild(badge, 2);
            // Capped at kBadgeMost, so a larger count shows that limit and not its true value.
            const std::uint32_t count = std::min(PartnerScoutLogsData::getInstance()->getCnt(), kBadgeMost);
            engine::Label* number = engine::Label::createWithTTF(std::to_string(count), "FOT-RodinPro-B.otf", 12);
            number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
            badge->addChild(number);
        }
    }
}

void PartnerScoutScene::callbackSetGuardian()
{
    // Replaces this screen instead of covering it, so the placement made there shows when a new
    // scout screen is built. The popups and the help page are pushed and uncover this same screen
    // when they close.
    if (MyScene* choice = PartnerScoutSetGuardianScene::scene())
        engine::Director::getInstance()->replaceScene(choice);
}

void PartnerScoutScene::callbackInvestment()
{
    if (MyScene* amount = PartnerScoutInvestmentSelectPopup::scene())
        engine::Director::getInstance()->pushScene(amount);
}

void PartnerScoutScene::callbackLookResult()
{
    // Goes through the connect scene first, which loads the results and then pushes the staging
    // itself.
    if (MyScene* look = PartnerScoutResultLookConnectScene::scene())
        engine::Director::getInstance()->pushScene(look);
}

void PartnerScoutScene::callbackLookSkip()
{
    if (MyScene* skip = PartnerScoutResultSkipPopup::scene())
        engine::Director::getInstance()->pushScene(skip);
}

void PartnerScoutScene::callbackWarehouse()
{
    // The partner box, which returns here with a download.
    if (MyScene* box = PresentScene::scene(
            PresentScene::ReturnPartnerScout, DefineUtil::getDefine().DEF_PRESENT_KIND_PARTNER_BOX, 0, true))
        engine::Director::getInstance()->replaceScene(box);
}

void PartnerScoutScene::callbackHelp()
{
    if (MyScene* help = MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_PARTNER_SCOUT))
        engine::Director::getInstance()->pushScene(help);
}

// Asks for fresh guardian data and then redraws advice and guardians only; panel and tour stay as
// they are.
void PartnerScoutScene::callbackAdvice()
{
    PartnerScoutGuardianUpdateConnect* request = PartnerScoutGuardianUpdateConnect::create();
    if (!request)
        return;
    request->setEndRemoveFlg(true);
    // Both redraws belong to one refresh: the adviser's text and the figures are read from their
    // singletons again, and the balloon pops up anew.
    request->setOnFinishedUpdate([this] {
        createAdvice();
        createGuardian();
    });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    addChild(request);
    request->connect();
}
