/*
 * Lists each stage of the held friend trade setting as a card in a table, and leads from there to
 * a detail page or back to a rebuilt exchange. init() reads the goals once and hands the table row
 * builders that keep just a stage key and goal. A builder fetches the stage's rewards through
 * stageRewards() when it runs, and callbackDetail() fetches them the same way, so a tapped index
 * means the same place in both. The detail page comes from a function set through
 * setDetailOpener().
 */
#include "friend/screens/FriendTradeRewardListScene.h"

#include "friend/data/FriendTradeData.h"
#include "friend/screens/FriendScreenParts.h"
#include "friend/screens/FriendTradeScene.h"
#include "friend/screens/FriendTradeTour.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// An empty node as wide as a card. It serves both as the spacer rows and as the holder that
// centres a card in its row.
engine::Node* gap(float height)
{
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(FriendTradeRewardListScene::kCardWidth, height));
    return node;
}

FriendTradeRewardListScene::DetailOpener& detailOpener()
{
    // Built on first use, so the setter may run before other globals are ready. One opener is
    // shared by every list scene and outlives them.
    static FriendTradeRewardListScene::DetailOpener opener;
    return opener;
}

// Copies the rewards out in ascending position order. The index used elsewhere is the place in
// this list, not the position key: rewards at positions 2 and 5 get indexes 0 and 1. No setting or
// an unknown stage gives an empty list.
std::vector<RewardModel> stageRewards(std::uint32_t stage)
{
    std::vector<RewardModel> list;
    const FriendTradeSettingBase* setting = FriendTradeSetting::getInstance()->getList();
    if (!setting)
        return list;
    const std::map<std::uint32_t, FriendTradeSettingBase::Rewards> rewards = setting->getRewardData();
    if (const auto found = rewards.find(stage); found != rewards.end())
        for (const auto& [position, reward] : found->second)
            list.push_back(reward);
    return list;
}

} // namespace

void FriendTradeRewardListScene::setDetailOpener(DetailOpener opener) { detailOpener() = std::move(opener); }

MyScene* FriendTradeRewardListScene::scene()
{
    FriendTradeRewardListScene* layer = create();
    MyScene* scene = layer ? MyScene::create() : nullptr;
    if (!scene)
        return nullptr;
    scene->setName("FriendTradeRewardListScene");
    scene->addChild(layer);
    return scene;
}

FriendTradeRewardListScene* FriendTradeRewardListScene::create()
{
    auto* layer = new FriendTradeRewardListScene();
    layer->setName("FriendTradeRewardListScene");
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// Builds from its arguments alone, so it works without a list scene. An empty onDetail gives a
// card with pictures and no touch areas.
engine::Node* FriendTradeRewardListScene::makeStageCard(std::uint32_t goal, const std::vector<RewardModel>& rewards,
    engine::Node* range, const std::function<void(std::size_t index)>& onDetail)
{
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(kCardWidth, kCardHeight));
    engine::Scale9Sprite* band = Layout::makeYellowPopup(engine::Size(kCardWidth - 26, 18));
    band->setPosition(kCardWidth / 2, kCardHeight - 18);
    frame->addChild(band);
    engine::Label* text = engine::Label::createWithTTF(std::to_string(goal) + "フレンドコイン達成", kFont, 12);
    text->setTextColor(NamedColor::WHITE_4B);
    text->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    text->setPosition(band->getContentSize().width / 2, band->getContentSize().height / 2 - 5);
    band->addChild(text);
    const Define d = DefineUtil::getDefine();
    const float w = band->getContentSize().width;
    const float m = static_cast<float>(rewards.size());
    // Each further reward moves the start left by a tenth of the band's width. With a band 264
    // wide, one reward starts at 142 and three start at 142 - 52.8 = 89.2.
    float x = 10 + w / 2 - 0.1f * w * (m - 1);
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const RewardModel& reward = rewards[index];
        engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false);
        // A reward without a thumbnail leaves x alone, so the row shows no hole, while index still
        // counts it and later taps keep their right place.
        if (!thumb)
            continue;
        thumb->setScale(0.75f);
        thumb->setPosition(x, 0.48f * kCardHeight * 0.75f);
        frame->addChild(thumb);
        // Steps by the drawn width, not the content width: a thumbnail 60 wide at 0.75 takes 45,
        // plus a space of 9.
        x += 9 + thumb->getContentSize().width * 0.75f;
        if (!onDetail || (reward.reward_id != d.DEF_REWARD_KIND_EQUIPMENT && reward.reward_id != d.DEF_REWARD_KIND_GUARDIAN))
            continue;
        // The callback and index are captured by value, because the parameter and the loop
        // variable are gone by the time of a tap.
        if (TouchNode* touch = TouchNode::addTouchNode(
                thumb, [onDetail, index](engine::Ref*) { onDetail(index); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::Select))
            // Rows scrolled out of the table's window stay untouchable.
            touch->setEffectiveRangeNode(range);
    }
    return frame;
}

// Fails only when the base layer does; a missing header, footer or table is left out. Header and
// footer are made early because the table's height is what remains between them.
bool FriendTradeRewardListScene::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    FriendScreenParts::addBackground(this, -2, -1);
    m_header = FriendTradeScene::makeHeader("報酬一覧", [this] { callbackReturn(); });
    Footer* footer = Footer::create();
    const float footerTop = origin.y + (footer ? footer->getContentSize().height : 0);
    if (footer)
        footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
    const float headerBottom = origin.y + visible.height - (m_header ? m_header->getContentSize().height : 0);

    engine::Scale9Sprite* band = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 24));
    band->setPosition(origin.x + visible.width / 2, headerBottom + 1 - 12);
    engine::Label* note = engine::Label::createWithTTF("報酬は複数の中から1つ選ばれます", kFont, 12);
    note->setTextColor(NamedColor::PINK_4B);
    note->setAnchorPoint({ 0, 0.5f });
    note->setPosition(5, 12);
    band->addChild(note);
    addChild(band, 1);

    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    cells.push_back({ engine::Size(kCardWidth, 10), [](int) { return gap(10); } });
    const FriendTradeSettingBase* setting = FriendTradeSetting::getInstance()->getList();
    const std::map<std::uint32_t, std::uint32_t> goals = setting ? setting->getInvestmentData() : std::map<std::uint32_t, std::uint32_t> {};
    bool first = true;
    for (const auto& [stage, goal] : goals) {
        // Plain copies for the row builder: the map behind the loop's names is local to init(),
        // while the builders are stored in the table and may run later.
        const std::uint32_t stageGoal = goal;
        const std::uint32_t stageKey = stage;
        const bool isFirst = first;
        first = false;
        // The row is 98 high for a card of 90, so centring the card at 49 leaves 4 above and
        // below. m_table is read when the builder runs, not when it is made here.
        cells.push_back({ engine::Size(kCardWidth, 98), [this, stageGoal, stageKey, isFirst](int) {
                             engine::Node* holder = gap(98);
                             engine::Node* card = makeStageCard(stageGoal, stageRewards(stageKey), m_table,
                                 [this, stageKey](std::size_t index) { callbackDetail(stageKey, index); });
                             card->setPosition(kCardWidth / 2, 49);
                             holder->addChild(card);
                             // Set again whenever the first row is rebuilt, so the tour's target
                             // is the newest card.
                             if (isFirst)
                                 m_firstCard = card;
                             return holder;
                         } });
    }
    cells.push_back({ engine::Size(kCardWidth, 10), [](int) { return gap(10); } });
    const std::string cautionTitle = setting ? setting->getRewardCautionTitle() : "";
    const std::string cautionMsg = setting ? setting->getRewardCautionMsg() : "";
    const auto makeCaution = [cautionTitle, cautionMsg](int) -> engine::Node* {
        UiCaution* caution = UiCaution::create(cautionTitle, cautionMsg, kCardWidth, 12, 20);
        // A layer stands from its corner; the table centres its rows by their middle.
        if (caution)
            caution->setIgnoreAnchorPointForPosition(false);
        return caution;
    };
    // One caution is made just to learn its size, which the table needs up front; the row's own is
    // made by the builder later. If none can be made, the row is dropped.
    if (engine::Node* measured = makeCaution(0))
        cells.push_back({ measured->getContentSize(), makeCaution });
    cells.push_back({ engine::Size(kCardWidth, 10), [](int) { return gap(10); } });
    // Made empty first: the cards' thumbnails take the table as their range.
    m_table = MyTableViewLayer::create(engine::Size(visible.width, std::max(0.0f, headerBottom - 24 - footerTop)), {});
    if (m_table) {
        m_table->setCellData(cells);
        m_table->reload(false);
        m_table->setAnchorPoint({ 0, 0 });
        m_table->setPosition(origin.x, footerTop - 1);
        m_table->enableScrollBar(true, -6);
        addChild(m_table);
    }
    if (m_header)
        addChild(m_header, HeaderEx::kLocalZ);
    if (footer)
        addChild(footer, HeaderEx::kLocalZ);
    FriendTradeTour::Targets targets;
    // Handed over as functions, so the tour gets the card that stands when it asks.
    targets.firstCard = [this] { return m_firstCard.get(); };
    targets.backButton = [this]() -> engine::Node* {
        return m_header && m_header->getHeaderTitle() ? m_header->getHeaderTitle()->getItemTouchSprite() : nullptr;
    };
    m_tour = FriendTradeTour::addToRewardList(this, std::move(targets));
    // makeHeader() already set a condition that asks only for the third tutorial flag. This one
    // also opens the back key once the tour reports its return step, which comes while that flag
    // may still be unset.
    if (m_header && m_header->getHeaderTitle())
        m_header->getHeaderTitle()->setIsCallback([this] {
            return (m_tour && m_tour->isReturnReached())
                || UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE3);
        });
    if (m_tour)
        m_tour->start();
    return true;
}

// Looks the rewards up again instead of keeping the card's list, so the index is checked against
// what the setting holds now. The page is pushed, which keeps this list beneath it.
void FriendTradeRewardListScene::callbackDetail(std::uint32_t stage, std::size_t index)
{
    if (!detailOpener() || (m_table && m_table->getScrollFlg()))
        return;
    const std::vector<RewardModel> rewards = stageRewards(stage);
    if (index >= rewards.size())
        return;
    if (engine::Scene* detail = detailOpener()(rewards, index))
        engine::Director::getInstance()->pushScene(detail);
}

// Clears whatever is stacked above the root before swapping the root itself. The flags ask for an
// exchange built without a download and marked as coming from this list, which its tour is told.
void FriendTradeRewardListScene::callbackReturn()
{
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    if (MyScene* exchange = FriendTradeScene::scene(false, true))
        director->replaceRootScene(exchange);
}
