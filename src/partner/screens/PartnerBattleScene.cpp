/*
 * Builds the partner battle's hub: a scrolling column whose blocks depend on which period the
 * battle is in. With or without a download, init ends up in downloadEnd, which works out the
 * period once, keeps it in m_state and builds the blocks from it. Outside all periods there is
 * just a notice. Otherwise the column is stacked from the bottom up, so blocks added later in the
 * code appear higher on the screen. Every way out goes through replaceWith, which lets one scene
 * change through.
 */
#include "partner/screens/PartnerBattleScene.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/requests/PartnerBattleConnects.h"
#include "partner/screens/PartnerBattleEventDetailScene.h"
#include "partner/screens/PartnerBattleParts.h"
#include "partner/screens/PartnerBattleRankingScene.h"
#include "partner/screens/PartnerBattleRewardScene.h"
#include "partner/screens/PartnerBattleRankingView.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerQuestScene.h"

#include "core/DateTime.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/ScrollView.h"

#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kDesignWidth = 320;
constexpr float kGap = 5;

engine::Label* text(const std::string& value, float size, const engine::Vec2& anchor)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    label->setAnchorPoint(anchor);
    return label;
}

// Dates are formatted for Japan through an explicit offset, so the text does not depend on the
// device's own time zone setting.
std::string dayTime(std::int32_t t) { return DateTime::format("m月d日 H:i", t, DateTime::TimeDiff::Japan); }

} // namespace

MyScene* PartnerBattleScene::scene(bool download)
{
    PartnerBattleScene* layer = create(download);
    if (!layer)
        return nullptr;
    // Set once the layer exists, so a failed creation leaves the scene manager's music flag as it
    // was.
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    return PartnerFrame::namedSceneOf(layer);
}

PartnerBattleScene* PartnerBattleScene::create(bool download)
{
    auto* layer = new PartnerBattleScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(download));
}

bool PartnerBattleScene::init(bool download)
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerBattleScene");
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パートナーバトル", [this] { callbackReturn(); });
    if (frame.header) {
        if (HeaderTitle* title = frame.header->getHeaderTitle())
            title->addPartnerUserPoint();
        // Both heights must be known before downloadEnd, which subtracts them from the visible
        // height to size the scroll view.
        m_headerHeight = frame.header->getContentSize().height;
    }
    if (frame.footer)
        m_footerHeight = frame.footer->getContentSize().height;
    if (!download) {
        downloadEnd();
        return true;
    }
    // The column is built when the request finishes. On an error the player is sent to the lobby
    // and downloadEnd does not run from here.
    if (PartnerBattleDownloadConnect* request = PartnerBattleDownloadConnect::create()) {
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([this] { downloadEnd(); });
        request->setOnErr([] { PartnerFrame::backToLobby(); });
        addChild(request);
        request->connect();
    }
    return true;
}

// Tests the periods from the last to the first and takes the first match. If counting ends at the
// moment the result period starts and both tests are true, the state is Reward. If none matches,
// the battle is not held.
PartnerBattleScene::State PartnerBattleScene::stateOf(const PartnerBattleData& data)
{
    // At a shared boundary the later period wins.
    if (data.isResultBattle())
        return State::Reward;
    if (data.isIntervalBattle())
        return State::Counting;
    if (data.isStartBattle())
        return State::Running;
    return State::NotHeld;
}

std::string PartnerBattleScene::periodLine(
    State state, std::int32_t start, std::int32_t end, std::int32_t resultStart, std::int32_t resultEnd)
{
    const auto line = [](const char* caption, std::int32_t from, std::int32_t to) {
        return std::string(caption) + " " + dayTime(from) + " 〜 " + dayTime(to) + " まで";
    };
    switch (state) {
    case State::Reward:
        return line("報酬受け取り期間", resultStart, resultEnd);
    case State::Counting:
        // Counting has no dates of its own: it is the span between the end of the battle and the
        // start of the result period.
        return line("集計期間", end, resultStart);
    case State::Running:
        return line("開催期間", start, end);
    case State::NotHeld:
        break;
    }
    // Reached for NotHeld, which has no period to show.
    return {};
}

// Finds a number's cell in a strip of equal cells laid side by side from 0, measured in pixels. A
// cell must fit in the strip completely: a strip ten cells wide accepts 0 to 9, while 10 would end
// at eleven widths and gives no cell, as does a negative number.
std::optional<engine::Rect> PartnerBattleScene::numberCell(std::int32_t number, float stripPixels)
{
    if (number < 0)
        return std::nullopt;
    const float x = static_cast<float>(number) * kNumberCell.width;
    if (x + kNumberCell.width > stripPixels)
        return std::nullopt;
    return engine::Rect(x, 0, kNumberCell.width, kNumberCell.height);
}

// The names set on the frame and the label let them be found in the node tree later. The balloon's
// sizes and positions derive from the frame and window, so they follow a change of the frame size,
// apart from the fixed margins.
engine::Node* PartnerBattleScene::createNotice(const std::string& message) const
{
    engine::Scale9Sprite* frame = Layout::makePopupFrame({ 300, 164 });
    frame->setName("notice");
    const engine::Size size = frame->getContentSize();
    engine::Sprite* guide = Layout::createSpriteOrEmpty("Parts/General/ChibiNavigator.png");
    guide->setAnchorPoint({ 1, 0.5f });
    guide->setPosition(size.width - 12, size.height / 2);
    frame->addChild(guide, 1);
    engine::Scale9Sprite* window = Layout::makeChatDetailWindow({ size.width * 0.58f, size.height / 2 });
    window->setAnchorPoint({ 0, 0.5f });
    window->setPosition(14, size.height / 2);
    frame->addChild(window, 1);
    engine::Sprite* tail = Layout::createSpriteOrEmpty("Telescopic/General/LargeBalloonWhiteRoot.png");
    tail->setPosition(window->getContentSize().width + 6, window->getContentSize().height / 2 + 15);
    tail->setScale(0.5f);
    tail->setRotation(270);
    window->addChild(tail);
    engine::Label* label = text(message, 16, { 0.5f, 0.5f });
    label->setName("notice");
    label->setTextColor(engine::Color4B::BLACK);
    label->setAlignment(engine::TextHAlignment::Center);
    // Sets the lines closer together, at 60 percent of the font's own line height, for messages
    // that run over several lines.
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setPosition(window->getContentSize().width / 2, window->getContentSize().height / 2);
    window->addChild(label);
    return frame;
}

// Puts the period text on a plate near the banner's lower edge and the battle's number on top as a
// picture cut from the strip. If the strip fails to load or has no cell for the number, the banner
// is returned without it.
engine::Node* PartnerBattleScene::createTopBanner(const std::string& line, std::int32_t number) const
{
    engine::Sprite* banner = Layout::createSpriteOrEmpty(kBanner);
    banner->setName("banner");
    engine::Node* plate = Layout::makeWhiteFrameGrayTimeNode(line, 7);
    plate->setPosition(banner->getContentSize().width * 0.5f, banner->getContentSize().height * 0.08f);
    banner->addChild(plate, 1);
    // This sprite serves as a way to the texture and is not added to the banner itself.
    engine::Sprite* strip = engine::Sprite::create(kNumberStrip);
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const float stripPixels = strip && strip->getTexture() ? static_cast<float>(strip->getTexture()->getPixelsWide()) : 0;
    if (const std::optional<engine::Rect> cell = numberCell(number, stripPixels); cell && strip) {
        // numberCell works in texture pixels, but createWithTexture takes its rectangle in points,
        // hence the division by the content scale. At a scale of 2, a cell starting at pixel 80
        // starts at point 40.
        const engine::Rect points(cell->origin.x / scale, cell->origin.y / scale, cell->size.width / scale,
            cell->size.height / scale);
        if (engine::Sprite* digit = engine::Sprite::createWithTexture(strip->getTexture(), points)) {
            digit->setName("number");
            digit->setPosition(51, 28.5f);
            banner->addChild(digit, 1);
        }
    }
    return banner;
}

// Adds a button at height 0 and leaves its final height to the caller. An inactive button keeps
// its tag, so getButton still finds it, but it gets no touch node and cannot be tapped.
void PartnerBattleScene::addButton(
    engine::Node* parent, const char* caption, float x, ButtonTag tag, bool active, void (PartnerBattleScene::*tap)())
{
    engine::Scale9Sprite* button = Layout::makeBlueBtn({ 100, 30 });
    button->setTag(tag);
    button->setPosition(x, 0);
    engine::Label* label = text(caption, 15, { 0.5f, 0.5f });
    label->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    label->setPosition(50, 15 + 2);
    button->addChild(label);
    parent->addChild(button);
    if (!active) {
        // Lets the grey reach the caption, which is a child of the button.
        button->setCascadeColorEnabled(true);
        button->setColor(engine::Color3B::GRAY);
        return;
    }
    if (TouchNode* touch = TouchNode::addTouchNode(button, [this, tap](engine::Ref*) { (this->*tap)(); }, nullptr,
            nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.2f);
}

void PartnerBattleScene::downloadEnd()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    PartnerBattleData* data = PartnerBattleData::create();
    if (!data)
        return;
    // The data is a node itself. As a child it lives as long as the screen.
    addChild(data);
    m_state = stateOf(*data);
    if (m_state == State::NotHeld) {
        engine::Node* notice = createNotice("現在\nパートナーバトルは\n開催していません");
        notice->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(notice, 1);
        // The notice stands in for the content here, and returning early leaves out the scroll
        // view and the buttons.
        m_content = notice;
        return;
    }

    // Blocks stacked upwards from the bottom, each centred, 5 apart.
    engine::Node* content = engine::Node::create();
    // Tracks the lower edge of the next block and finally becomes the content's height, with a gap
    // at the bottom and after the topmost block.
    float height = kGap;
    // Works for any anchor, by shifting the position according to the anchor's share of the size.
    // A 300 by 35 block at height 5 goes to (160, 22.5) when anchored in its middle and to (10, 5)
    // when anchored bottom left. Either way the next block starts at 45. A null block is skipped
    // and leaves no gap.
    const auto stack = [&](engine::Node* block) {
        if (!block)
            return;
        const engine::Size size = block->getContentSize();
        const engine::Vec2 anchor = PartnerBattleParts::anchorOf(block);
        block->setPosition(kDesignWidth / 2 + (anchor.x - 0.5f) * size.width, height + anchor.y * size.height);
        content->addChild(block);
        height += size.height + kGap;
    };

    // Without stored notices the box has no text rather than none at all.
    const PartnerBattleCautionData* caution = data->getCautionData();
    stack(PartnerBattleParts::caution("注意事項", caution ? caution->getTopMsg() : ""));

    engine::Scale9Sprite* total = Layout::makePopupFrame({ 300, 35 });
    total->setName("totalPp");
    engine::Scale9Sprite* line = Layout::makeLineBrown({ 270, 1 });
    line->setScaleY(0.5f);
    // The line lies 8 below the middle of the 35 high frame, at 9.5. Both texts stand on it at
    // 15.5, the caption anchored on the left and the points on the right, so a longer number grows
    // towards the caption.
    line->setPosition(150, 35.0f / 2 - 8);
    total->addChild(line);
    engine::Label* caption = text("累計獲得PP：", 11, { 0, 0 });
    caption->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    caption->setPosition(15, line->getPositionY() + 6);
    total->addChild(caption);
    engine::Label* points = text(std::to_string(data->getBaseBattleData()), 11, { 1, 0 });
    points->setName("pp");
    points->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    points->setPosition(300 - 15, line->getPositionY() + 6);
    total->addChild(points);
    stack(total);

    // The way to the quests tops the state block.
    if (m_state == State::Running) {
        // The first record on top: stacked from the last.
        const std::vector<BasePartnerBattleData::Data> rows = PartnerBattleRankingManager::getInstance()->getTopSceneRankingData();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            // A record for which no view can be made is left out, and the others close up.
            if (engine::Node* view = PartnerBattleRankingView::createView(*row, engine::Rect()))
                stack(view);
        }
        engine::Sprite* quest = Layout::createSpriteOrEmpty("Parts/Guild/BattleQuestButton.png");
        quest->setTag(kQuestTag);
        quest->setName("quest");
        if (TouchNode* touch = TouchNode::addTouchNode(quest, [this](engine::Ref*) { callbackQuest(); }, nullptr,
                nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
            touch->setScaleFlg(true, 0, 1.2f);
        stack(quest);
    } else {
        // Two states are left here, Reward and Counting. Both show a notice in place of the
        // ranking and a quest picture without a touch node, so the quests can be entered from this
        // screen just while the battle runs.
        const bool reward = m_state == State::Reward;
        stack(createNotice(reward ? "現在\nランキング報酬の\n受け取り期間です" : "現在\nランキングデータを\n集計中です"));
        engine::Sprite* quest = Layout::createSpriteOrEmpty(
            reward ? "Parts/Guild/BattleQuestButtonEnd.png" : "Parts/Guild/BattleQuestButtonOff.png");
        quest->setTag(kQuestTag);
        stack(quest);
    }

    engine::Node* buttons = engine::Node::create();
    buttons->setName("buttons");
    // An empty node has no size of its own. Setting it, with a middle anchor, lets stack centre
    // the row and reserve its height.
    buttons->setContentSize({ kDesignWidth, 30 });
    buttons->setAnchorPoint({ 0.5f, 0.5f });
    const bool counting = m_state == State::Counting;
    // The buttons stand at x 56, 160 and 264, which leaves 4 between buttons 100 wide. The reward
    // list and the ranking are closed while counting, whereas the event details stay open in every
    // state that reaches this point.
    addButton(buttons, "報酬一覧", kDesignWidth / 2 - 100 - 4, kRewardListTag, !counting, &PartnerBattleScene::callbackRewardList);
    addButton(buttons, "イベント詳細", kDesignWidth / 2, kEventDetailTag, true, &PartnerBattleScene::callbackEventDetail);
    addButton(buttons, "ランキング", kDesignWidth / 2 + 100 + 4, kRankingTag, !counting, &PartnerBattleScene::callbackRanking);
    // addButton put the buttons at height 0. This lifts them to the middle of the row, which is 30
    // high.
    for (engine::Node* button : buttons->getChildren())
        button->setPositionY(15);
    stack(buttons);

    const PartnerBattleSettingData* setting = data->getSettingData();
    // Stacked last, so the banner heads the column.
    stack(createTopBanner(periodLine(m_state, setting->getStartDate(), setting->getEndDate(),
                              setting->getResultStartDate(), setting->getResultEndDate()),
        setting->getNumber()));

    content->setContentSize({ visible.width, height });
    const engine::Size view(visible.width, visible.height - m_headerHeight - m_footerHeight);
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create(view, content);
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setPosition(origin.x, origin.y + m_footerHeight);
    // Starts with the top of the column in view. With a view 400 high and content 900 high the
    // offset is -500, which brings the content's upper edge to 400, the upper edge of the view.
    scroll->setContentOffset({ 0, view.height - height });
    addChild(scroll, 1);
    m_content = content;
}

// The quest button is a direct child of the content, while the others sit one level down in the
// named row. The result is null until downloadEnd has built the content, and for buttons that the
// state does not show.
engine::Node* PartnerBattleScene::getButton(ButtonTag tag) const
{
    if (!m_content)
        return nullptr;
    if (tag == kQuestTag)
        return m_content->getChildByTag(tag);
    engine::Node* buttons = m_content->getChildByName("buttons");
    return buttons ? buttons->getChildByTag(tag) : nullptr;
}

void PartnerBattleScene::callbackReturn() { replaceWith(PartnerEntryScene::scene(false)); }

void PartnerBattleScene::replaceWith(MyScene* next)
{
    // A null scene is turned away before m_left is set, so a failed creation does not lock the
    // other buttons. Once a change has started, later taps have no effect.
    if (m_left || !next)
        return;
    m_left = true;
    engine::Director::getInstance()->replaceScene(next);
}

void PartnerBattleScene::callbackQuest() { replaceWith(PartnerQuestScene::scene(PartnerQuestScene::Kind::PartnerBattle)); }

void PartnerBattleScene::callbackEventDetail() { replaceWith(PartnerBattleEventDetailScene::scene()); }

void PartnerBattleScene::callbackRanking() { replaceWith(PartnerBattleRankingScene::scene()); }

void PartnerBattleScene::callbackRewardList()
{
    // Opens on the PP tab and asks for a download, so the list fetches its tables and states
    // before it shows rows.
    replaceWith(PartnerBattleRewardScene::scene(DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_PP, true));
}
