/*
 * Builds the guild battle's top screen as one scrolling list and leads on to the screens around
 * it. init() makes the frame, notes the header and footer heights and then reaches downloadEnd(),
 * either through a request or directly. downloadEnd() reads the battle data and the ranking
 * singleton, stacks the items from the bottom up and puts a new scroll view in place of the old
 * one. questButton() turns the battle's phase into an image, a tappable flag and the period text
 * that the banner also shows. The guild rows push their detail over this screen, while the other
 * buttons replace it.
 */
#include "guild/screens/GuildBattleScene.h"

#include "guild/screens/GuildBattleDetailScene.h"
#include "guild/screens/GuildBattleEventDetailScene.h"
#include "guild/screens/GuildBattleRankingScene.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleRankingManager.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildUtilLeague.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildBattleConnects.h"
#include "guild/screens/GuildQuestScene.h"
#include "guild/screens/GuildBattleRewardScene.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildPickScreens.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"
#include "guild/screens/GuildUi.h"

#include "avatar/AvatarThumTouch.h"
#include "core/DateTime.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/Rank.h"
#include "ui/TouchNode.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <vector>

namespace {

// Vertical space left under the lowest item and after each stacked one, in points.
constexpr float kGap = 5;
constexpr std::int32_t kBattleDayStart = 3 * 3600;
constexpr std::int32_t kDay = 86400;

// The colour passed in goes to the one-point outline; the fill keeps the label's default colour.
engine::Label* label(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* made = engine::Label::createWithTTF(text, GuildUi::kFont, size);
    made->enableOutline(engine::Color4B(outline, 255), 1);
    return made;
}

std::string dateText(std::int32_t t)
{
    return DateTime::format("m月d日 H:i", t, DateTime::TimeDiff::Japan);
}

// Three caption and value rows on ruled lines. The first two figures come from the battle data,
// the third from the user's own tallies. A frame that cannot be made gives an empty node instead
// of null, because the stacking in downloadEnd() dereferences whatever it gets; such a node has no
// height and takes up just the gap.
engine::Node* figuresFrame(const GuildBattleData& data)
{
    engine::Node* frame = Layout::makePopupFrame(engine::Size(300, 75));
    if (!frame)
        return engine::Node::create();
    const engine::Size size = frame->getContentSize();
    const GuildBattleData::BaseBattleData base = data.getBaseBattleData();
    const std::pair<const char*, std::int64_t> rows[] = {
        { "現在のメダル数：", base.total_medal },
        { "累計獲得GP：", base.total_gp },
        { "個人獲得GP：", UserGuildBattle::getInstance()->getData().total_gp },
    };
    // Heights of the three rules, 20 points apart from the top down: a frame 75 high gives 49.5,
    // 29.5 and 9.5.
    const float lines[] = { size.height * 0.5f + 12, size.height * 0.5f - 8, size.height * 0.5f - 28 };
    for (std::size_t i = 0; i < 3; ++i) {
        if (engine::Node* line = Layout::makeLineBrown(engine::Size(size.width * 0.9f, 1))) {
            line->setScaleY(0.5f);
            line->setPosition(size.width / 2, lines[i]);
            frame->addChild(line);
        }
        engine::Label* name = label(rows[i].first, 11, NamedColor::DEEPYELLOW);
        name->setAnchorPoint({ 0, 0 });
        // The label's bottom edge goes 5 points below the rule, so that the text appears to stand
        // on it.
        name->setPosition(15, lines[i] - 6 + 1);
        frame->addChild(name);
        engine::Label* value = label(std::to_string(rows[i].second), 11, NamedColor::DEEPYELLOW);
        value->setAnchorPoint({ 1, 0 });
        value->setPosition(size.width - 15, lines[i] - 6 + 1);
        frame->addChild(value);
    }
    return frame;
}

// Pushed, not replaced, so the battle top stays on the scene stack under the detail and keeps its
// list.
void openDetail(std::size_t row)
{
    if (MyScene* detail = GuildBattleDetailScene::scene(row))
        engine::Director::getInstance()->pushScene(detail);
}

// One guild's row: rank, master's thumbnail, league and name plate, and the battle GP over a thin
// line. The flag own picks the frame, plate, line and thumbnail colours and the node name. The row
// is the guild's index in the ranking's top list, which the detail scene is opened with, so it
// must not be the position on screen counted from the bottom.
engine::Node* guildFrame(const BaseGuildNotEntryData::Data& guild, bool own, std::size_t row)
{
    engine::Node* frame = own ? Layout::makePopupFrame(engine::Size(300, 70)) : Layout::makePopupFrameRed(engine::Size(300, 70));
    if (!frame)
        return engine::Node::create();
    frame->setName(own ? "own_guild" : "other_guild");
    const engine::Size size = frame->getContentSize();
    engine::Sprite* rank = Layout::createSpriteOrEmpty(Rank::getRankSpritePath(guild.battle_rank));
    rank->setPosition(rank->getContentSize().width * 0.5f - 5, size.height / 2);
    frame->addChild(rank);
    const std::string colour = own ? "Blue" : "Red";
    // The plate, the line and the GP texts are all placed from the thumbnail's centre, so a wider
    // rank image shifts them together.
    const float thumbX = rank->getContentSize().width + 25;
    // The row is captured by value, as the callbacks run long after this function has returned.
    // Both callbacks open the same detail.
    if (AvatarThumTouch* thumb = AvatarThumTouch::create(guild.guild_master_avatar_id,
            guild.guild_master_avatar_appear_data, "Parts/Thum/RoundThumbnailMount" + colour + ".png",
            "Parts/Thum/RoundThumbnailFrame" + colour + ".png", [row](engine::Ref*) { openDetail(row); },
            [row](engine::Ref*) { openDetail(row); }, nullptr)) {
        thumb->setName("master_thumb");
        thumb->setPosition(thumbX, size.height / 2);
        // Drawn above the plate and the line, which have order 1 and start at the thumbnail's
        // centre; the thumbnail covers their left ends.
        frame->addChild(thumb, 2);
    }
    engine::Node* plate = own ? Layout::makeYellowPopup(engine::Size(200, 25)) : Layout::makeOrangeBase(engine::Size(200, 25));
    if (plate) {
        plate->setAnchorPoint({ 0, 0.5f });
        plate->setPosition(thumbX, size.height - 25);
        frame->addChild(plate, 1);
        engine::Sprite* league = Layout::createSpriteOrEmpty(GuildUtilLeague::getLeagueSpritePath(guild.guild_league));
        league->setScale(0.55f);
        league->setPosition(40, plate->getContentSize().height / 2);
        plate->addChild(league);
        engine::Label* name = label(guild.guild_name, 13, NamedColor::DEEPYELLOW);
        name->setAnchorPoint({ 0, 0.5f });
        name->setPosition(55, plate->getContentSize().height / 2);
        plate->addChild(name);
    }
    // The other guilds' line is the orange base, made one point high and squeezed to half of that.
    engine::Node* line = own ? Layout::makeLineBrown(engine::Size(200, 1)) : Layout::makeOrangeBase(engine::Size(200, 1));
    if (line) {
        line->setAnchorPoint({ 0, 0.5f });
        line->setScaleY(0.5f);
        line->setPosition(thumbX, 10);
        frame->addChild(line, 1);
    }
    engine::Label* gpName = label("ギルド獲得GP：", 10, NamedColor::DEEPYELLOW);
    gpName->setAnchorPoint({ 0, 0 });
    gpName->setPosition(thumbX + 25, 10 - 6 + 1);
    frame->addChild(gpName, 1);
    engine::Label* gp = label(std::to_string(guild.battle_now_gp), 11, NamedColor::DEEPYELLOW);
    gp->setAnchorPoint({ 1, 0 });
    // Right-aligned 3 points inside the end of the 200-point line, so longer figures grow to the
    // left towards the caption.
    gp->setPosition(thumbX + 200 - 3, 10 - 6 + 1);
    frame->addChild(gp, 1);
    return frame;
}

// Takes the place of the guild rows when the battle data has no matching id. The navigator stands
// on the right and a balloon on the left holds the text with the next start date. Without the
// balloon, the frame is returned with the navigator alone.
engine::Node* closedEntryPanel()
{
    engine::Node* frame = Layout::makePopupFrame(engine::Size(300, 164));
    if (!frame)
        return engine::Node::create();
    frame->setName("closed_entry");
    const engine::Size size = frame->getContentSize();
    engine::Sprite* navigator = Layout::createSpriteOrEmpty("Parts/General/ChibiNavigator.png");
    navigator->setPosition(size.width - navigator->getContentSize().width * 0.5f - 12, size.height / 2);
    frame->addChild(navigator);
    engine::Node* window = Layout::makeChatDetailWindow(engine::Size(size.width * 0.62f, size.height * 0.72f));
    if (!window)
        return frame;
    const engine::Size box = window->getContentSize();
    window->setPosition(14 + box.width / 2, size.height / 2);
    frame->addChild(window);
    engine::Sprite* tail = Layout::createSpriteOrEmpty("Telescopic/General/LargeBalloonWhiteRoot.png");
    tail->setPosition(box.width + 6, 15);
    tail->setScale(0.5f);
    tail->setRotation(270);
    window->addChild(tail);
    engine::Label* text = engine::Label::createWithTTF("本日のギルドバトルは開催中の\nため、途中から参加することは\nできません。\n次回の開催スタートは以下の日\n時となります。", GuildUi::kFont, 12);
    text->setColor(NamedColor::BLACK);
    // The line height has to be set before the date is placed, since the date hangs 7 points under
    // the text's resulting height.
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setAnchorPoint({ 0, 1 });
    text->setPosition(8, box.height - 10);
    window->addChild(text);
    engine::Label* date = engine::Label::createWithTTF(
        GuildBattleScene::nextStartText(ServerTime::getInstance()->getNow()), GuildUi::kFont, 12);
    date->setName("next_start");
    date->setColor(NamedColor::RED);
    date->setAnchorPoint({ 0.5f, 1 });
    date->setPosition(box.width / 2, text->getPositionY() - text->getContentSize().height - 7);
    window->addChild(date);
    return frame;
}

} // namespace

// When the layer's init fails, the bare scene is returned without a name or a layer. Without a
// download, the whole list is already built inside init, before the layer joins the scene.
MyScene* GuildBattleScene::scene(bool download)
{
    auto* layer = new GuildBattleScene();
    MyScene* made = MyScene::create();
    if (!made || !engine::autoreleaseIfInitialised(layer, layer->init(download)))
        return made;
    made->setName("GuildBattleScene");
    made->addChild(layer);
    return made;
}

// Taking off three hours makes the calendar date change at 03:00 instead of midnight. On May 10 at
// 02:00 Japan time the sum is 23:00 on May 9 plus a day, so May 10 is shown; at 03:00 exactly it
// is 00:00 on May 10 plus a day, so May 11.
std::string GuildBattleScene::nextStartText(std::int32_t now)
{
    // The battle day that runs now started at the last 03:00; the next one
    // starts a day after it.
    return DateTime::format("m月d日", now - kBattleDayStart + kDay, DateTime::TimeDiff::Japan) + " AM3:00";
}

// The order of the checks matters: an empty top list wins over the phase and switches the button
// off with the battle's own period. After it come the result phase, then the interval, and
// whatever remains counts as the running battle, the one case with an active button.
GuildBattleScene::QuestButton GuildBattleScene::questButton(const GuildBattleData& data, bool emptyList)
{
    const GuildBattleSettingData* setting = data.getSettingData();
    // Without a setting the dates are left out, so the zeros used as defaults below are not
    // printed as dates.
    const auto period = [setting](const char* label, std::int32_t from, std::int32_t to) {
        if (!setting)
            return std::string(label);
        return std::string(label) + dateText(from) + " 〜 " + dateText(to) + " まで";
    };
    const std::int32_t start = setting ? setting->getStartDate() : 0;
    const std::int32_t end = setting ? setting->getEndDate() : 0;
    const std::int32_t resultStart = setting ? setting->getResultStartDate() : 0;
    const std::int32_t resultEnd = setting ? setting->getResultEndDate() : 0;
    if (emptyList)
        return { "Parts/Guild/BattleQuestButtonOff.png", false, period("開催期間 ", start, end) };
    if (data.isResultBattle())
        return { "Parts/Guild/BattleQuestButtonEnd.png", false, period("報酬受け取り期間 ", resultStart, resultEnd) };
    // The interval has no dates of its own: it runs from the battle's end to the start of the
    // results.
    if (data.isIntervalBattle())
        return { "Parts/Guild/BattleQuestButtonOff.png", false, period("集計期間 ", end, resultStart) };
    return { "Parts/Guild/BattleQuestButton.png", true, period("開催期間 ", start, end) };
}

bool GuildBattleScene::init(bool download)
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ギルドバトル", [this] { callbackReturn(); });
    if (frame.header && frame.header->getHeaderTitle())
        frame.header->getHeaderTitle()->addGuildUserPoint();
    // Stored before downloadEnd() can run, which sizes and places the scroll view between the two
    // bars. A missing bar counts as height 0.
    m_headerHeight = frame.header ? frame.header->getContentSize().height : 0;
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    // Both ways end in downloadEnd(); with the request it runs later, and until then the screen
    // shows the frame without a list.
    if (download)
        GuildReturn::send(this, GuildBattleDownloadConnect::create(), [this] { downloadEnd(); });
    else
        downloadEnd();
    return true;
}

// Can run again: the new list replaces the former one. If the battle data cannot be made, it
// returns early and leaves the screen as it was.
void GuildBattleScene::downloadEnd()
{
    const engine::RefPtr<GuildBattleData> data(GuildBattleData::create());
    if (!data)
        return;
    const std::vector<BaseGuildNotEntryData::Data> top = GuildBattleRankingManager::getInstance()->getBattleRankingTopData();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Node* container = engine::Layer::create();
    // The bottom edge of the next item, measured upwards from the container's bottom. What is
    // stacked first therefore ends up lowest, and the calls below read in reverse of the screen.
    float cursor = kGap;
    // Centres an item across the screen and moves the cursor past it. An item 60 high at cursor 5
    // gets its centre at 35, and the next one starts at 70. The vertical scale is counted in, so a
    // scaled item takes up its visible height.
    const auto stack = [&](engine::Node* item) {
        const float height = item->getContentSize().height * item->getScaleY();
        // The notice box is a layer, which would stand from its corner.
        item->setIgnoreAnchorPointForPosition(false);
        item->setAnchorPoint({ 0.5f, 0.5f });
        item->setPosition(visible.width / 2, cursor + height / 2);
        container->addChild(item);
        cursor += height + kGap;
    };
    const GuildBattleCautionData* caution = data->getCautionData();
    stack(UiCaution::create("注意事項", caution ? caution->getTopMsg() : "", 290, 12, 20));
    stack(figuresFrame(*data));
    if (data->getBaseBattleData().matching_id != 0) {
        const std::uint32_t ownId = GuildMainData::getInstance()->getData().guild_id;
        // Goes backwards so that the first guild of the list ends on top. The index is turned back
        // into the list's own order: with four guilds the loop passes 3, 2, 1 and 0.
        for (auto row = top.rbegin(); row != top.rend(); ++row)
            stack(guildFrame(*row, row->guild_id == ownId, static_cast<std::size_t>(top.rend() - row - 1)));
    } else {
        stack(closedEntryPanel());
    }
    // Depends on the top list being empty, while the rows or the notice above depend on the
    // matching id; the two are tested separately.
    const QuestButton quest = questButton(*data, top.empty());
    engine::Sprite* questImage = Layout::createSpriteOrEmpty(quest.image);
    questImage->setName("quest_button");
    // An inactive button gets no touch node, so it is just an image.
    if (quest.active)
        TouchNode::addTouchNode(questImage, [this](engine::Ref*) { callbackQuest(); }, nullptr, nullptr, nullptr,
            nullptr, nullptr, TouchSe::Select);
    stack(questImage);

    engine::Node* buttons = engine::Node::create();
    buttons->setContentSize(engine::Size(visible.width, 30));
    const std::pair<const char*, void (GuildBattleScene::*)()> entries[] = {
        { "報酬一覧", &GuildBattleScene::callbackRewardList },
        { "イベント詳細", &GuildBattleScene::callbackEventDetail },
        { "ランキング", &GuildBattleScene::callbackRanking },
    };
    for (int i = 0; i < 3; ++i) {
        engine::Node* button = Layout::makeBlueBtn2(engine::Size(100, 30));
        if (!button)
            continue;
        button->setName(entries[i].first);
        // Centres lie 104 points apart around the middle: -104, 0 and +104. A button that could
        // not be made leaves its place empty.
        button->setPosition(visible.width / 2 + static_cast<float>(i - 1) * (100 + 4), 15);
        engine::Label* caption = label(entries[i].first, 15, NamedColor::DEEPBLUE);
        caption->setLineHeight(caption->getLineHeight() * 0.5f);
        caption->setPosition(50, 15 + 2);
        button->addChild(caption);
        // Copied out of the array because the touch callback outlives the local table.
        const auto action = entries[i].second;
        TouchNode::addTouchNode(button, [this, action](engine::Ref*) { (this->*action)(); }, nullptr, nullptr,
            nullptr, nullptr, nullptr, TouchSe::Select);
        buttons->addChild(button);
    }
    stack(buttons);
    const GuildBattleSettingData* setting = data->getSettingData();
    // The banner is not passed to stack(): it receives the cursor as its base height and places
    // itself, and no gap follows it, so it touches the container's top edge.
    engine::Node* banner = createTopBanner(
        engine::Size(visible.width, cursor), quest.periodText, setting ? setting->getNumber() : 0);
    container->addChild(banner);
    cursor += banner->getContentSize().height;
    container->setContentSize(engine::Size(visible.width, cursor));

    // The old view goes once the new contents are complete; m_list is a plain pointer and is set
    // to the new view below.
    if (m_list)
        m_list->removeFromParent();
    // Held at 0 so that bars taller than the visible area do not give a negative size.
    const float viewHeight = std::max(0.0f, visible.height - m_headerHeight - m_footerHeight);
    engine::ui::ScrollView* view = engine::ui::ScrollView::create(engine::Size(visible.width, viewHeight), container);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setAnchorPoint({ 0, 0 });
    view->setPosition(origin.x, origin.y + m_footerHeight);
    // Starts the list at its top, as offset 0 would show the bottom. A view of 400 over contents
    // of 700 gives -300.
    view->setContentOffset(engine::Vec2(0, viewHeight - cursor));
    addChild(view);
    m_list = view;
}

// The size carries the full width and, as its height, the level at which the banner's lower edge
// stands. The holder stays at the container's origin, so positions inside it are container
// positions, while its own content height is the banner's alone and is what the caller adds to the
// cursor.
engine::Node* GuildBattleScene::createTopBanner(
    const engine::Size& size, const std::string& period, std::int32_t number) const
{
    engine::Node* holder = engine::Node::create();
    engine::Sprite* banner = Layout::createSpriteOrEmpty("Parts/Guild/GuildBattleBanner.png");
    holder->setContentSize(engine::Size(size.width, banner->getContentSize().height));
    banner->setPosition(size.width * 0.5f, size.height + banner->getContentSize().height * 0.5f);
    holder->addChild(banner);
    if (engine::Node* plate = Layout::makeWhiteFrameGrayTimeNode(period, 7)) {
        plate->setName("period");
        plate->setPosition(banner->getContentSize().width * 0.5f, banner->getContentSize().height * 0.08f);
        banner->addChild(plate);
    }
    // One cell of the digit strip per digit, centred on the number's place.
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // The strip's cells are 47 by 56 pixels; dividing by the content scale gives the points that
    // the texture rectangle is measured in.
    const float w = 47 / scale;
    const float h = 56 / scale;
    // A negative number is shown as 0, since a minus sign has no cell in the strip. A missing
    // setting also arrives here as 0.
    const std::string digits = std::to_string(std::max(0, number));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto digit = static_cast<float>(digits[i] - '0');
        engine::Sprite* cell = engine::Sprite::create("Num/NumSilver.png", engine::Rect(digit * w, 0, w, h));
        if (!cell)
            continue;
        // The digits spread evenly around x 51: a single digit sits at 51, two digits half a cell
        // to its left and right.
        cell->setPosition(51 + (static_cast<float>(i) - static_cast<float>(digits.size() - 1) / 2) * w, 28.5f);
        banner->addChild(cell);
    }
    // The holder is as high as the banner, which stands on the cursor.
    return holder;
}

// Replaces this screen, as do the callbacks below, so coming back means building a new one. If the
// next scene cannot be made, the current screen stays.
void GuildBattleScene::callbackQuest()
{
    if (MyScene* quests = GuildQuestScene::scene(GuildQuestScene::Kind::GuildBattle))
        engine::Director::getInstance()->replaceScene(quests);
}

void GuildBattleScene::callbackEventDetail()
{
    if (MyScene* pages = GuildBattleEventDetailScene::scene())
        engine::Director::getInstance()->replaceScene(pages);
}

void GuildBattleScene::callbackRanking()
{
    if (MyScene* rankings = GuildBattleRankingScene::scene())
        engine::Director::getInstance()->replaceScene(rankings);
}

void GuildBattleScene::callbackRewardList()
{
    if (MyScene* rewards = GuildBattleRewardScene::scene(DefineUtil::getDefine().DEF_GUILD_BATTLE_REWARD_PRIVATE_GP, true))
        engine::Director::getInstance()->replaceScene(rewards);
}

void GuildBattleScene::callbackReturn()
{
    if (MyScene* home = GuildEntryScene::scene(false))
        engine::Director::getInstance()->replaceScene(home);
}
