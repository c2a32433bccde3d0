/*
 * Requests the weekly ranking's rewards and shows them as one scrolling column. init adds only the
 * header, the footer and the request; the rest waits for the answer, when callbackConnectEnd
 * stacks the ribbons, one frame per bracket and the caution text, then fits the scroll view
 * between note bar and footer. m_header and m_footer are kept from init because that later step
 * measures them, and m_request because it holds the reward data.
 */
#include "event/screens/WeekRankingRewardScene.h"

#include "event/data/WeekRanking.h"
#include "event/requests/WeekRankingRewardController.h"
#include "event/screens/SpecialEventScreens.h"
#include "event/screens/WeekRankingView.h"
#include "reward/data/RewardOperation.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

constexpr float kGap = 15;
constexpr float kFrameWidth = 305;

} // namespace

MyScene* WeekRankingRewardScene::scene() { return WeekRankingView::sceneOf(create(), "WeekRankingRewardScene"); }

WeekRankingRewardScene* WeekRankingRewardScene::create()
{
    auto* layer = new WeekRankingRewardScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool WeekRankingRewardScene::init()
{
    if (!engine::Layer::init())
        return false;
    const WeekRankingView::Frame frame = WeekRankingView::addFrame(this, "報酬一覧", [this] { callbackReturn(); });
    m_header = frame.header;
    m_footer = frame.footer;
    m_request = WeekRankingRewardController::create();
    if (!m_request)
        return false;
    // Both handlers are set before connect(), so no outcome can arrive without one. A failure
    // leaves for the lobby, unlike the back button, which pops to the screen below.
    m_request->setOnFinishedUpdate([this] { callbackConnectEnd(); });
    m_request->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    // callbackConnectEnd reads the rewards from m_request, so the request must outlast its own
    // completion.
    m_request->setEndRemoveFlg(false);
    addChild(m_request);
    m_request->connect();
    return true;
}

void WeekRankingRewardScene::callbackReturn() { engine::Director::getInstance()->popScene(); }

// The integer division adds 60 for each full five rewards: 3 rewards give 115, 7 give 1 * 60 + 115
// = 175.
float WeekRankingRewardScene::rewardNodeHeight(std::size_t rewards)
{
    return static_cast<float>(rewards / 5) * 60 + 115;
}

// A rankFrom of 0 marks the hall of fame bracket, and rankTo is then not read. A bracket from 1 to
// 10 gives "1位〜10位".
std::string WeekRankingRewardScene::bracketTitle(const RankingRewardModel& bracket)
{
    if (bracket.rankFrom == 0)
        return "殿堂入り　達成";
    return std::to_string(bracket.rankFrom) + "位〜" + std::to_string(bracket.rankTo) + "位";
}

engine::Node* WeekRankingRewardScene::createRewardNode(const RankingRewardModel& bracket)
{
    const engine::Size size(kFrameWidth, rewardNodeHeight(bracket.rewards.size()));
    engine::Scale9Sprite* frame = Layout::makePopupFrame(size);
    frame->setName(kBracketName);
    engine::Scale9Sprite* plate = Layout::makeMountBlackFrameYellow(engine::Size(size.width - 20, 26));
    plate->setAnchorPoint(engine::Vec2(0.5f, 1));
    plate->setPosition(size.width / 2, size.height - 15);
    engine::Label* title = WeekRankingView::outlined(bracketTitle(bracket), 13, NamedColor::DEEPYELLOW);
    title->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(title);
    frame->addChild(plate);
    // The centre line of the first row of thumbnails, 15 + 26 + 37 = 78 below the frame's top. For
    // 7 rewards in a 175-high frame the rows lie at 97 and 37.
    const float firstRow = plate->getPositionY() - plate->getContentSize().height - 37;
    for (std::size_t i = 0; i < bracket.rewards.size(); ++i) {
        engine::Node* thumb = RewardOperation::getRewardThum(bracket.rewards[i], true, true);
        // A reward without a thumbnail leaves its place empty; the ones after it do not move up,
        // as positions follow the index.
        if (!thumb)
            continue;
        thumb->setScale(0.9f);
        // Five columns, 55 apart and centred in the frame: at a width of 305 they run from 42.5 to
        // 262.5.
        thumb->setPosition(size.width / 2 - 110 + static_cast<float>(i % 5) * 55,
            firstRow - static_cast<float>(i / 5) * 60);
        frame->addChild(thumb, 1);
    }
    return frame;
}

void WeekRankingRewardScene::callbackConnectEnd()
{
    // A second completion must not add the whole content again over the first.
    if (m_built)
        return;
    m_built = true;
    const engine::Size visible = WeekRankingView::visibleSize();
    const engine::Vec2 origin = WeekRankingView::visibleOrigin();
    engine::Node* noteBar = WeekRankingView::makeNoteBar(kNote);
    noteBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    const float headerBottom = origin.y + visible.height - m_header->getContentSize().height;
    noteBar->setPosition(origin.x + visible.width / 2, headerBottom);
    addChild(noteBar, 1);

    WeekRankingView::Stack stack;
    stack.add(Layout::createSpriteOrEmpty(kHallOfFameRibbon), kGap);
    stack.add(createRewardNode(m_request->getRankingPantheonReward()), kGap);
    stack.add(Layout::createSpriteOrEmpty(kWeeklyRibbon), kGap);
    for (const RankingRewardModel& bracket : m_request->getRankingWeekRewardList())
        stack.add(createRewardNode(bracket), kGap);
    const auto [cautionTitle, cautionText] = WeekRanking::getWeekRankingCautionData();
    stack.add(UiCaution::create(cautionTitle, cautionText, 290, 12, 20), kGap);
    engine::LayerColor* container = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    // The container takes its height from the finished stack, so the pieces are added before this
    // and placed only afterwards. Its colour has alpha 0: it carries the pieces without being
    // seen.
    container->setContentSize(engine::Size(visible.width, stack.height(true)));
    stack.place(container, visible.width / 2 - 5);
    m_content = container;

    const float footerHeight = m_footer->getContentSize().height;
    const float barBottom = headerBottom - noteBar->getContentSize().height;
    // The view reaches from the footer's top to the note bar's bottom. With an origin y of 0, a
    // header bottom of 500, a note bar of 30 and a footer of 60 it is 500 - 30 - 60 = 410 high.
    // Where nothing is left the height is 0, not negative.
    const engine::Size viewSize(visible.width, std::max(barBottom - origin.y - footerHeight, 0.0f));
    m_scrollView = WeekRankingView::makeScrollView(viewSize, container, origin + engine::Vec2(0, footerHeight));
    addChild(m_scrollView);
    if (engine::Node* bar = ScrollBar::createBarNode(m_scrollView, viewSize.height - 10)) {
        bar->setPosition(origin.x + visible.width - 10, m_scrollView->getPositionY() + viewSize.height / 2);
        addChild(bar, 2);
    }
}
