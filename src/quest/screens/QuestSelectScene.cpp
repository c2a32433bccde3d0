/*
 * Shows the quests of a stage, event or battle kind as a scrolling table and leads from a tapped
 * quest to a room screen, an adventure part or the entry-limit popup. init fills m_quests, cells
 * are built from it by index, and that index travels as the item's tag to questSelectPush. Many
 * neighbouring screens come from two shared tables, the openers and the special event source,
 * whose entries may be empty and are tested before use. After entering, pending rewards are shown
 * first; the moves that follow them are scheduled beforehand and wait until the reward screen
 * closes.
 */
#include "quest/screens/QuestSelectScene.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/EventListScene.h"
#include "quest/anims/QuestAnimNodes.h"
#include "quest/screens/QuestSelectSceneSetup.h"
#include "quest/screens/QuestStageSelectScene.h"

#include "letter/data/UserLetterBg.h"
#include "reward/data/RewardOperation.h"
#include "room/screens/RoomBgBase.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/UserTutorialData.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NewIcon.h"
#include "ui/SceneTable.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kScenarioButton = "Parts/Quest/ScenarioButton.png";
constexpr const char* kClearIcon = "Parts/Quest/QuestClearIcon.png";
constexpr const char* kLoopIcon = "Parts/General/IconLoop.png";
constexpr const char* kRewardAnimationKey = "reward_Animation";
constexpr const char* kTutorialKey = "tutorial";
constexpr const char* kStageMoveKey = "stage_trans";
constexpr const char* kRaidRebuildKey = "runEnd";
constexpr const char* kAdventureClear = "Parts/Quest/AdventurePartClearIcon.png";
constexpr const char* kClock = "Parts/General/IconClock.png";
constexpr const char* kQuestionUnder = "Parts/Quest/QuestionTreasureUnder.png";
constexpr const char* kQuestionOver = "Parts/Quest/QuestionTreasureOver.png";
constexpr const char* kMountLight = "Parts/General/ResultTreasureMountLight.png";
constexpr const char* kFirstClearSettled = "Parts/Quest/FirstClearSettledIcon.png";
constexpr const char* kFirstClear = "Parts/Quest/FirstClearIcon.png";
constexpr const char* kCompleteSettled = "Parts/Quest/CompleteSettledIcon.png";
constexpr const char* kComplete = "Parts/Quest/CompleteIcon.png";
constexpr const char* kArrowBrown = "Parts/Quest/ArrowBrown.png";
constexpr const char* kPeople = "Parts/General/IconPeople.png";
constexpr const char* kGeography = "Parts/Quest/IconGeograh.png";
constexpr const char* kRareBoss = "Parts/Quest/QuestRareBoss.png";
constexpr const char* kSupporter = "Parts/Quest/QuestSupporter.png";
// The engine's gray, for a feature the quest lacks.
const engine::Color3B kGreyed(166, 166, 166);

// A base with a centred picture; the picture at its scale, greyed when asked.
engine::Node* baseWith(engine::Node* base, const char* picture, float scale, bool greyed)
{
    engine::Sprite* sprite = Layout::createSpriteOrEmpty(picture);
    sprite->setScale(scale);
    sprite->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    base->addChild(sprite);
    // Base and picture are coloured separately, so the grey does not depend on a colour passing
    // from parent to child.
    if (greyed) {
        base->setColor(kGreyed);
        sprite->setColor(kGreyed);
    }
    return base;
}

// One dark line of 190 by 22 whose left edge is at 5; y is its centre. Lines at 15.5 and 39.5 span
// 4.5 to 26.5 and 28.5 to 50.5, which leaves a gap of 2.
engine::Node* infoLine(const char* icon, const std::string& text, float y)
{
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(engine::Size(190, 22));
    base->setPosition(5 + 95, y);
    engine::Sprite* sprite = Layout::createSpriteOrEmpty(icon);
    // Half the width is added so that the icon's left edge is at 6.7 whatever its size.
    sprite->setPosition(6.7f + sprite->getContentSize().width * 0.5f, 11);
    base->addChild(sprite);
    engine::Label* label = Layout::createDefaultLabel(text, 12);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(27, 11);
    base->addChild(label);
    return base;
}

// Made at the first use, with empty entries until setOpeners is called; callers must test an entry
// before calling it.
QuestSelectScene::Openers& openers()
{
    static QuestSelectScene::Openers installed;
    return installed;
}

QuestSelectScene::SpecialEventSource& eventSource()
{
    static QuestSelectScene::SpecialEventSource installed;
    return installed;
}

// The device clock's seconds narrowed to 32 bits, the form in which this screen passes the time
// on.
std::int32_t deviceNow()
{
    return static_cast<std::int32_t>(DeviceClock::get().now().seconds);
}

// An opener may return null; the current screen then simply stays.
void push(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

engine::Label* plateLabel(const std::string& text)
{
    engine::Label* label = Layout::createDefaultLabel(text, 14);
    label->enableOutline(engine::Color4B(112, 42, 0, 255), 1);
    return label;
}

} // namespace

// create runs only the base layer's init, so this screen's own init has to follow here. The layer
// joins the scene only when both succeeded.
MyScene* QuestSelectScene::scene(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty,
    const Rewards& rewards, const Situation& situation)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    QuestSelectScene* layer = create();
    if (layer && layer->init(questKind, stageId, difficulty, rewards, situation))
        scene->addChild(layer);
    return scene;
}

// With no rewards given, only an unlocked letter background can still bring up the reward screen.
MyScene* QuestSelectScene::scene(
    std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation)
{
    return scene(questKind, stageId, difficulty, Rewards(), situation);
}

// Takes the rewards from the stored animation data instead of from the caller.
MyScene* QuestSelectScene::sceneReadReward(
    std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation)
{
    return scene(questKind, stageId, difficulty, BaseQuestData::readQuestRewardAnimationData(), situation);
}

QuestSelectScene* QuestSelectScene::create()
{
    // The qualified call below picks the plain layer's init rather than this class's own, which
    // needs the quest's kind, stage and difficulty.
    auto* layer = new QuestSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->engine::Layer::init());
}

// Replaces the whole table: entries left empty in the new one are gone even if they were installed
// before.
void QuestSelectScene::setOpeners(Openers installed)
{
    openers() = std::move(installed);
}

void QuestSelectScene::setSpecialEventSource(SpecialEventSource installed)
{
    eventSource() = std::move(installed);
}

const QuestSelectScene::SpecialEventSource& QuestSelectScene::getSpecialEventSource() { return eventSource(); }

void QuestSelectScene::install()
{
    // One lambda makes both builders. The flag is captured by value because the returned builder
    // lives on after this call.
    const auto build = [](bool readReward) {
        return [readReward](const QuestEntrySceneTable::Arguments& arguments) -> engine::Scene* {
            const Situation situation { arguments.situation };
            return readReward ? sceneReadReward(arguments.questKind, arguments.stageId, arguments.difficulty, situation)
                              : scene(arguments.questKind, arguments.stageId, arguments.difficulty, situation);
        };
    };
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::QuestSelect, build(false));
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::QuestSelectReadReward, build(true));
}

// The order of the steps matters: the header's height places the title area, header, footer and
// title margin give the table its height, and m_quests must be filled before the table asks for
// its cells.
bool QuestSelectScene::init(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty,
    const Rewards& rewards, const Situation& situation)
{
    m_rewards = rewards;
    m_questKind = questKind;
    m_stageId = stageId;
    m_difficulty = difficulty;
    m_mode = situation.mode;
    m_rewardState = 0;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // Sets m_header, which the next line, addBackground and the table's height depend on.
    addHeader(situation.mode);
    const float headerHeight = m_header->getContentSize().height;
    Footer* footer = TutorialBaseScene::createTutorialBranchFooter();
    const float footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width * 0.5f, origin.y + footerHeight * 0.5f);
    addChild(footer, kHeaderZ, kFooterTag);

    m_quests = QuestSelectSceneSetup::questsOf(questKind, stageId, difficulty);
    QuestSelectSceneSetup::saveDifficulty(questKind, difficulty);
    // Has to come before addTitleArea: for the area aggression kind it loads m_eventQuestData,
    // from which the title takes the stage. The other way round the title would be made from an
    // empty stage.
    addBackground();
    addTitleArea(headerHeight);
    addInfoViewChangeButton(m_titleFrame);

    m_cellSize = QuestSelectSceneSetup::cellSize();
    // The table gets the height left by the footer, the header and the title area, and stands on
    // the footer's upper edge.
    const engine::Size tableSize(
        visible.width, QuestSelectSceneSetup::tableHeight(visible.height, footerHeight, headerHeight, m_titleMargin));
    m_tableView = engine::ui::TableView::create(this, tableSize);
    m_tableView->setDelegate(this);
    m_tableView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_tableView->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_tableView->setPosition(0, footerHeight);
    addChild(m_tableView);
    // Asks this object for the cell count and size, so m_quests and m_cellSize must be set by now.
    m_tableView->reloadData();
    // Without it update would not run and m_tableMoving would stay as it is, so a tap that ends a
    // scroll could open a quest.
    scheduleUpdate();
    return true;
}

// Special event kinds get a header with a second button to the event's top screen. The others get
// the plain header, with at most one counter of coins or points, and only if showsCounter allows
// it for the kind and situation.
void QuestSelectScene::addHeader(std::uint8_t situation)
{
    const Define define = DefineUtil::getDefine();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (QuestSelectSceneSetup::usesSpecialEventHeader(m_questKind)) {
        SpecialEventHeaderEx* header = SpecialEventHeaderEx::create(
            kTitle, [this] { callbackEventTop(); }, [this] { callbackReturn(); }, true);
        header->getHeaderTitle()->addKindCounters(m_questKind);
        m_header = header;
    } else {
        HeaderEx* header = HeaderEx::create(kTitle, [this] { callbackReturn(); });
        if (QuestSelectSceneSetup::showsCounter(m_questKind, situation)) {
            HeaderTitle* bar = header->getHeaderTitle();
            if (m_questKind == define.DEF_QUEST_KIND_GUILD)
                bar->addGuildCoin();
            else if (m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
                bar->addGuildUserPoint();
            else if (m_questKind == define.DEF_QUEST_KIND_PARTNER)
                bar->addPartnerCoin();
            else if (m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
                bar->addPartnerUserPoint();
        }
        m_header = header;
    }
    m_header->setPosition(
        origin.x + visible.width * 0.5f, visible.height - m_header->getContentSize().height * 0.5f + origin.y);
    addChild(m_header, kHeaderZ);
}

// Besides drawing, this fills m_area for the main and area aggression kinds; the later moves to
// the stage map read the world and area from it.
void QuestSelectScene::addBackground()
{
    const Define define = DefineUtil::getDefine();
    const float headerHeight = m_header->getContentSize().height;
    // Tested below for holding a value, not for being nonzero, so a mask at depth 0 is still
    // added.
    const std::optional<int> maskZ = QuestSelectSceneSetup::maskZ(m_questKind);
    if (m_questKind == define.DEF_QUEST_KIND_MAIN) {
        // data is let go at the end of the block; m_area keeps its own copy of the record.
        const engine::RefPtr<QuestData> data(QuestData::create());
        m_area = data->getAreaData(data->getStageData(m_stageId).area_id);
        QuestSelectSceneSetup::addMapBackground(
            this, BaseQuestData::getWorldImg(data->getWorldData(m_area.world_id).map_id), m_area, headerHeight);
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION) {
        // Kept in a member because addTitleArea reads the stage from it afterwards. It may be
        // null, and m_area then stays as it was.
        m_eventQuestData = SpecialEventQuestData::getQuestKindToQuestData(m_questKind);
        if (m_eventQuestData)
            m_area = m_eventQuestData->getAreaData(m_eventQuestData->getStageData(m_stageId).area_id);
        // Without an installed source the picture is looked up with id 0.
        const std::uint32_t mapId = eventSource().mapPictureId ? eventSource().mapPictureId() : 0;
        QuestSelectSceneSetup::addMapBackground(this, BaseQuestData::getWorldImg(mapId), m_area, headerHeight);
    } else if (m_questKind == define.DEF_QUEST_KIND_GUILD || m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        QuestSelectSceneSetup::addCentredBackground(this, RoomBgGuild::create(), -2);
    } else if (m_questKind == define.DEF_QUEST_KIND_PARTNER || m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        QuestSelectSceneSetup::addCentredBackground(
            this, Layout::createSpriteOrEmpty(QuestSelectSceneSetup::kPartnerBg), -2);
    } else if (m_questKind == define.DEF_QUEST_KIND_REGULAR_EVENT) {
        QuestSelectSceneSetup::addCentredBackground(
            this, Layout::createSpriteOrEmpty(QuestSelectSceneSetup::kPatternBg), 0);
    } else if (QuestSelectSceneSetup::usesSpecialEventHeader(m_questKind)) {
        // The event's own picture comes first; the pattern stands in both when no source is
        // installed and when the source returns null.
        engine::Node* picture = eventSource().background ? eventSource().background() : nullptr;
        if (!picture)
            picture = Layout::createSpriteOrEmpty(QuestSelectSceneSetup::kPatternBg);
        QuestSelectSceneSetup::addCentredBackground(this, picture, 0);
    }
    if (maskZ)
        QuestSelectSceneSetup::addSceneMask(this, *maskZ);
}

// Each kind makes its own title, and all of them report back a frame to hang buttons on and a
// margin that shortens the table.
void QuestSelectScene::addTitleArea(float headerHeight)
{
    const Define define = DefineUtil::getDefine();
    QuestSelectSceneSetup::TitleArea area;
    if (m_questKind == define.DEF_QUEST_KIND_REGULAR_EVENT) {
        area = QuestSelectSceneSetup::addEventBanner(this, m_stageId, headerHeight, deviceNow());
    } else if (m_questKind == define.DEF_QUEST_KIND_MAIN) {
        const engine::RefPtr<QuestData> data(QuestData::create());
        area = QuestSelectSceneSetup::addStageTitle(this, data->getStageData(m_stageId), headerHeight);
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION) {
        // Without the event's data an empty stage is passed, so the title area and its margin
        // still exist.
        const StageModel stage = m_eventQuestData ? m_eventQuestData->getStageData(m_stageId) : StageModel();
        area = QuestSelectSceneSetup::addStageTitle(this, stage, headerHeight);
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI) {
        area = QuestSelectSceneSetup::addEventTitle(
            this, eventSource().name ? eventSource().name() : std::string(), headerHeight);
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        area = QuestSelectSceneSetup::addRaidFrame(this, headerHeight);
    } else if (m_questKind == define.DEF_QUEST_KIND_GUILD || m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE
        || m_questKind == define.DEF_QUEST_KIND_PARTNER || m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        area = QuestSelectSceneSetup::addStrip(this, headerHeight);
    }
    // Must be set before addRaidPanel, which hangs the panel on m_titleFrame and gives up when it
    // is null.
    m_titleFrame = area.frame;
    m_titleMargin = area.margin;
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        addRaidPanel();
}

// Also called by the rebuild after a raid choice, so it must work on a frame that has just been
// emptied.
void QuestSelectScene::addRaidPanel()
{
    if (!m_titleFrame || !openers().raidPanel)
        return;
    engine::Node* panel = openers().raidPanel(
        m_titleFrame, [this](std::uint8_t state, std::uint8_t cost) { callbackRaidChoice(state, cost); });
    // The opener may already have added the panel to the frame it was given. A node can have one
    // parent, so it is added here only if it has none.
    if (panel && !panel->getParent())
        m_titleFrame->addChild(panel);
}

// Samples once a frame whether the table is being dragged. questSelectPush reads the sample and
// ignores a tap that belongs to a scroll.
void QuestSelectScene::update(float /*dt*/)
{
    if (m_tableView)
        m_tableMoving = m_tableView->isTouchMoved();
}

engine::Size QuestSelectScene::cellSizeForTable(engine::ui::TableView* /*table*/)
{
    return m_cellSize;
}

// m_quests is not changed after init, so the count stays in step with the indices kept in the
// items' tags.
ssize_t QuestSelectScene::numberOfCellsInTableView(engine::ui::TableView* /*table*/)
{
    return static_cast<ssize_t>(m_quests.size());
}

// Only notes the touch; a quest is opened by the menu item inside the cell, through
// questSelectPush.
void QuestSelectScene::tableCellTouched(engine::ui::TableView* /*table*/, engine::ui::TableViewCell* /*cell*/)
{
    m_cellTouched = true;
}

// With a limit of 3 and 1 entry made the text says 2 are left. A limit of 0 means no limit. The
// second test comes before the subtraction, so 4 entries of 3 give 0 and not a wrapped or negative
// number.
std::string QuestSelectScene::getEntryRemainText(const QuestModel& quest)
{
    if (quest.entry_limit == 0)
        return "あと∞回";
    if (quest.entry_num >= quest.entry_limit)
        return "あと0回";
    return "あと" + std::to_string(quest.entry_limit - quest.entry_num) + "回";
}

// True exactly when getEntryRemainText says 0: 3 entries of 3 are over, while a limit of 0 is not
// over after any number of entries.
bool QuestSelectScene::isEntryOver(const QuestModel& quest)
{
    return quest.entry_limit != 0 && quest.entry_num >= quest.entry_limit;
}

// Makes the still part of a cell, the frame with name, level and clear mark. decorate later adds
// rewards, information and moving marks. Anything that is not a battle quest gets the scenario
// button with its name and nothing more.
engine::Node* QuestSelectScene::makePlate(const QuestModel& quest, const engine::Size& size) const
{
    if (quest.quest_flg != DefineUtil::getDefine().DEF_QUEST_FLG_QUEST) {
        engine::Sprite* button = Layout::createSpriteOrEmpty(kScenarioButton);
        engine::Label* name = plateLabel(quest.name);
        name->setPosition(button->getContentSize().width * 0.5f + 10, button->getContentSize().height * 0.5f - 7);
        button->addChild(name);
        return button;
    }
    const Define define = DefineUtil::getDefine();
    // Leaves 10 free on each side of the cell and kCellMargin of its height.
    const engine::Size frameSize(size.width - 20, size.height - kCellMargin);
    // Frames by difficulty exist for the main kind alone; other kinds keep this one whatever their
    // difficulty.
    engine::Scale9Sprite* frame = Layout::makeQuestSelect(frameSize);
    if (m_questKind == define.DEF_QUEST_KIND_MAIN && m_difficulty == define.DEF_QUEST_DIFFICULTY_HARD)
        frame = Layout::makeQuestSelectHard(frameSize);
    else if (m_questKind == define.DEF_QUEST_KIND_MAIN && m_difficulty == define.DEF_QUEST_DIFFICULTY_VERY_HARD)
        frame = Layout::makeQuestSelectVeryHard(frameSize);
    const float y = frameSize.height - 18;
    engine::Label* name = plateLabel(quest.name);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(60, y);
    frame->addChild(name);
    engine::Label* level = plateLabel("Lv." + std::to_string(quest.quest_lv));
    level->setAnchorPoint(engine::Vec2(1, 0.5f));
    level->setPosition(frameSize.width - 5, y);
    frame->addChild(level);
    // An area aggression quest whose start and end dates differ is shown as limited in time and
    // gets no clear mark, however often it was cleared; with equal dates it gets one. decorate
    // uses the opposite date test for its event mark, so the two do not meet in one corner.
    const bool limitedArea = m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION;
    const bool clearMark = quest.clear_cnt != 0 && m_questKind != define.DEF_QUEST_KIND_PARTNER_BATTLE
        && (!limitedArea || quest.start_date == quest.end_date);
    if (clearMark) {
        engine::Sprite* clear = Layout::createSpriteOrEmpty(kClearIcon);
        clear->setAnchorPoint(engine::Vec2(0, 0.5f));
        clear->setPosition(5, y + 5);
        // The name lets the mark be found among the frame's children.
        clear->setName(kClearMarkName);
        frame->addChild(clear);
    }
    return frame;
}

// With got flags 1, 0, 0 and records of ids 5, 7, 0, position 0 shows the reward, position 1 the
// question mark and position 2 the mount. Position 3 lies outside both lists and shows the mount
// too.
QuestSelectScene::DropPicture QuestSelectScene::getDropPicture(const QuestModel& quest, std::size_t position)
{
    // A light read has the got flags but no drop records: its got drop has
    // no record to draw and shows the mount.
    if (position < quest.drop_get.size() && quest.drop_get[position] != 0)
        return position < quest.drop_reward.size() ? DropPicture::Reward : DropPicture::Mount;
    // The size is tested before the index, and an id of 0 stands for a slot without a drop.
    if (position < quest.drop_reward.size() && quest.drop_reward[position].reward_id != 0)
        return DropPicture::Question;
    return DropPicture::Mount;
}

// Placed from the right edge inwards. On an image 300 wide the first-clear box is centred at 272
// and the complete box at 221.5, each 45 wide with 5.5 between them. The drops fill 5 to 177.5,
// and the arrow stands in the space up to 199.
void QuestSelectScene::addRewardsView(engine::Node* image, const QuestModel& quest) const
{
    const engine::Size size = image->getContentSize();
    const float y = size.height * 0.5f - 22.5f + 13;
    // The first-clear bonus, settled once cleared.
    engine::Scale9Sprite* first = Layout::makeLightBrownBase(engine::Size(45, 45));
    first->setPosition(size.width - 22.5f - 5.5f, y);
    // Without a thumbnail the box stays, empty but with its mark.
    if (engine::Node* thumb = getQuestRewardThum(quest.first_clear_bonus)) {
        thumb->setPosition(22.5f, 22.5f);
        first->addChild(thumb);
    }
    // Added after the thumbnail to cover it, and before the first-clear mark, which therefore
    // stays visible on top.
    if (quest.clear_cnt != 0)
        first->addChild(baseWith(Layout::makeBlackBase(engine::Size(45, 45)), kFirstClearSettled, 0.45f, false));
    engine::Sprite* firstMark = Layout::createSpriteOrEmpty(kFirstClear);
    firstMark->setPosition(22.5f, 22.5f - 20);
    first->addChild(firstMark);
    image->addChild(first);
    // The four drops; a got drop without a thumbnail shows the mount.
    engine::Scale9Sprite* drops = Layout::makeLightBrownBase(engine::Size(172.5f, 45));
    drops->setPosition(5 + 172.5f * 0.5f, y);
    // Four slots are drawn however many records the quest has, as getDropPicture copes with
    // shorter lists. Their centres are at 28, 70, 112 and 154.
    for (std::size_t position = 0; position < 4; ++position) {
        engine::Node* picture = nullptr;
        const DropPicture kind = getDropPicture(quest, position);
        if (kind == DropPicture::Reward) {
            // Reward is returned only for positions inside drop_reward, so this index is in range.
            picture = getQuestRewardThum(quest.drop_reward[position]);
        } else if (kind == DropPicture::Question) {
            picture = Layout::createSpriteOrEmpty(kQuestionUnder);
            engine::Sprite* over = Layout::createSpriteOrEmpty(kQuestionOver);
            over->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
            picture->addChild(over);
            picture->setScale(0.7f);
        }
        // Reached by the mount case as well as by a reward whose thumbnail could not be made.
        if (!picture) {
            picture = Layout::createSpriteOrEmpty(kMountLight);
            picture->setScale(0.7f);
        }
        picture->setPosition(28 + 42 * static_cast<float>(position), 22.5f);
        drops->addChild(picture);
    }
    image->addChild(drops);
    // The complete bonus left of the first one, with an arrow between.
    engine::Scale9Sprite* complete = Layout::makeLightBrownBase(engine::Size(45, 45));
    complete->setPosition(first->getPositionX() - 45 - 5.5f, y);
    // A quest with no real drop has nothing to complete: its box shows neither the bonus nor the
    // settled cover, even if complete_flg is set. One record with a nonzero id is enough to show
    // them.
    const bool anyDrop = std::any_of(quest.drop_reward.begin(), quest.drop_reward.end(),
        [](const RewardModel& reward) { return reward.reward_id != 0; });
    if (engine::Node* thumb = anyDrop ? getQuestRewardThum(quest.complete_bonus) : nullptr) {
        thumb->setPosition(22.5f, 22.5f);
        complete->addChild(thumb);
    }
    if (anyDrop && quest.complete_flg != 0)
        complete->addChild(baseWith(Layout::makeBlackBase(engine::Size(45, 45)), kCompleteSettled, 0.45f, false));
    engine::Sprite* completeMark = Layout::createSpriteOrEmpty(kComplete);
    completeMark->setPosition(22.5f, 22.5f - 20);
    complete->addChild(completeMark);
    image->addChild(complete);
    engine::Sprite* arrow = Layout::createSpriteOrEmpty(kArrowBrown);
    arrow->setScale(0.6f);
    // The content size does not include the scale. An arrow 30 wide is drawn 18 wide but placed by
    // its full half width of 15, which leaves a gap of 6 to the box.
    arrow->setPosition(complete->getPositionX() - 22.5f - arrow->getContentSize().width * 0.5f, y);
    image->addChild(arrow);
}

// The other face of the plate, shown in place of the rewards. The rare boss and supporter squares
// are both drawn for every quest and greyed when the quest has none, so the layout does not shift
// between cells. On a width of 300 their centres are at 271.5 and 222.
void QuestSelectScene::addInfoView(engine::Node* image, const QuestModel& quest) const
{
    const engine::Size size = image->getContentSize();
    image->addChild(infoLine(kPeople, "人数：" + std::to_string(quest.battle_user_num) + "人戦闘", 15.5f));
    // Without a place name this line is left out and the one below it keeps its position.
    if (!quest.field_name.empty())
        image->addChild(infoLine(kGeography, "場所：" + quest.field_name, 39.5f));
    engine::Node* rare = baseWith(Layout::makeDarkBrownBase(engine::Size(47, 47)), kRareBoss, 1, quest.rare_enemy == 0);
    rare->setPosition(size.width - 23.5f - 5, 4 + 23.5f);
    image->addChild(rare);
    engine::Node* supporter
        = baseWith(Layout::makeDarkBrownBase(engine::Size(47, 47)), kSupporter, 1, quest.npc_id.empty());
    supporter->setPosition(size.width - 70.5f - 7.5f, 4 + 23.5f);
    image->addChild(supporter);
}

// Runs separately for the normal and the selected image, so it must make new nodes at each call; a
// node cannot hang on two images. Adventure parts get one mark and leave early; battle quests get
// the chosen view, then a mark, then a box with the time or the entries left.
void QuestSelectScene::decorate(engine::Node* image, const QuestModel& quest) const
{
    const Define define = DefineUtil::getDefine();
    const engine::Size imageSize = image->getContentSize();
    if (quest.quest_flg != define.DEF_QUEST_FLG_QUEST) {
        // New goes before cleared: a part with both shows the new mark alone.
        if (quest.new_flg != 0) {
            NewIcon* mark = NewIcon::create(1.3f, NewIcon::OpenAndLoop);
            mark->setPosition(15, imageSize.height - 10);
            image->addChild(mark);
        } else if (quest.clear_cnt != 0) {
            engine::Sprite* clear = Layout::createSpriteOrEmpty(kAdventureClear);
            clear->setPosition(65, imageSize.height - 13);
            image->addChild(clear);
        }
        return;
    }
    if (m_infoView)
        addInfoView(image, quest);
    else
        addRewardsView(image, quest);
    // For example, start 100 and end 200 make the quest limited, while equal dates make it an
    // ordinary one.
    const bool limitedArea
        = m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION && quest.start_date != quest.end_date;
    // The event mark wins over the new mark, and the information view shows neither.
    if (!m_infoView && limitedArea) {
        EventIconAnim* mark = EventIconAnim::create();
        mark->setAnchorPoint(engine::Vec2(0, 0.5f));
        mark->setPosition(-6, imageSize.height - 10);
        mark->setName(kEventMarkName);
        mark->playAnim();
        image->addChild(mark);
    } else if (!m_infoView && quest.new_flg != 0 && m_questKind != define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        NewIcon* mark = NewIcon::create(1.3f, NewIcon::OpenAndLoop);
        mark->setAnchorPoint(engine::Vec2(0, 1));
        mark->setPosition(1, imageSize.height + 2);
        image->addChild(mark);
    }
    // These kinds show the time left. A regular event shows the entries left further down, and the
    // main kind has no box at all.
    const bool periodKind = m_questKind == define.DEF_QUEST_KIND_GUILD
        || m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE || m_questKind == define.DEF_QUEST_KIND_PARTNER
        || m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
    if (periodKind) {
        // When the check refuses the dates the box is left out, but the rank mark below is still
        // added.
        if (DateTime::checkLimitDate(quest.start_date, quest.end_date)) {
            engine::Label* text
                = Layout::createDefaultLabel(DateTime::getRemainTimeStr(deviceNow(), quest.end_date, "残り"), 10);
            engine::Scale9Sprite* box
                = Layout::makeWhiteFrameGrayTime(engine::Size(text->getContentSize().width + 20, 20));
            // Anchored at its right edge, so the box grows to the left with the text. With a
            // height of 20 centred at -7.5 it reaches from -17.5 to 2.5, mostly below the plate.
            box->setAnchorPoint(engine::Vec2(1, 0.5f));
            box->setPosition(imageSize.width - 3, -7.5f);
            text->setAnchorPoint(engine::Vec2(0.5f, 0));
            text->setPosition(box->getContentSize().width * 0.5f - 4, 5);
            box->addChild(text);
            // The clock may be missing; the box then shows the text alone. Its right edge is at 5,
            // so the rest of it sticks out to the left of the box.
            if (engine::Sprite* clock = engine::Sprite::create(kClock)) {
                clock->setPosition(5 - clock->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f);
                box->addChild(clock);
            }
            image->addChild(box);
        }
        if (m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
            // Built at each call because the difficulty values come from the define record at run
            // time.
            const std::pair<std::uint8_t, const char*> ranks[] { { define.DEF_QUEST_DIFFICULTY_EASY,
                                                                     "Parts/Quest/RankEazy.png" },
                { define.DEF_QUEST_DIFFICULTY_NORMAL, "Parts/Quest/RankMiddle.png" },
                { define.DEF_QUEST_DIFFICULTY_HARD, "Parts/Quest/RankHard.png" },
                { define.DEF_QUEST_DIFFICULTY_VERY_HARD, "Parts/Quest/RankVeryHard.png" },
                { define.DEF_QUEST_DIFFICULTY_HELL, "Parts/Quest/RankVeryHell.png" },
                { define.DEF_QUEST_DIFFICULTY_DESTROY, "Parts/Quest/RankVeryRuin.png" } };
            for (const auto& [difficulty, picture] : ranks) {
                if (difficulty != quest.difficulty)
                    continue;
                engine::Sprite* rank = Layout::createSpriteOrEmpty(picture);
                rank->setPosition(30, imageSize.height - 8);
                image->addChild(rank);
                // Stops at the first match, so there is one rank mark even if two record values
                // are equal. A difficulty outside the table gets none.
                break;
            }
        }
        return;
    }
    // Past this line only regular events remain.
    if (m_questKind != define.DEF_QUEST_KIND_REGULAR_EVENT)
        return;
    const engine::Size size = image->getContentSize();
    engine::Label* text = Layout::createDefaultLabel(getEntryRemainText(quest), 10);
    engine::Scale9Sprite* box = Layout::makeWhiteFrameGrayTime(engine::Size(text->getContentSize().width + 20, 20));
    box->setAnchorPoint(engine::Vec2(1, 0.5f));
    box->setPosition(size.width - 3, -7.5f);
    text->setAnchorPoint(engine::Vec2(0.5f, 0));
    text->setPosition(box->getContentSize().width * 0.5f, 5);
    box->addChild(text);
    if (engine::Sprite* loop = engine::Sprite::create(kLoopIcon)) {
        loop->setPosition(5 - loop->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f);
        box->addChild(loop);
    }
    image->addChild(box);
    // The mask only shows that the entries are used up. The item still answers, and
    // questSelectPush turns the tap into the entry-limit popup.
    if (isEntryOver(quest)) {
        engine::Scale9Sprite* mask = Layout::makeShadowMaskButtonLoose(size);
        mask->setAnchorPoint(engine::Vec2(0, 0));
        mask->setName("entryOverMask");
        image->addChild(mask);
    }
}

// Cells are reused while scrolling. A dequeued one still holds the plate of another quest, so its
// children are removed before the new ones go in. An index outside the list gives an empty cell,
// not null.
engine::ui::TableViewCell* QuestSelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildren();
    else
        cell = engine::ui::TableViewCell::create();
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_quests.size())
        return cell;
    const QuestModel& quest = m_quests[static_cast<std::size_t>(idx)];
    engine::Node* plate = makePlate(quest, m_cellSize);
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
        plate, [this](engine::Ref* tapped) { questSelectPush(tapped); }, true, 1.2f, TouchSe::Select);
    // The marks go on both images rather than into the picture, so that the
    // animated ones move and the time left stays readable.
    for (engine::Node* image : { item->getNormalImage(), item->getSelectedImage() }) {
        // Either image may be missing, in which case only the other one is decorated.
        if (image)
            decorate(image, quest);
    }
    // questSelectPush reads the quest's index back from this tag. Cells are built anew for their
    // index, so a reused cell does not carry an old one.
    item->setTag(static_cast<int>(idx));
    item->setName(kItemName);
    engine::Menu* menu = engine::Menu::create({ item });
    const Define define = DefineUtil::getDefine();
    // The guild and partner kinds hang the time box below the plate, and their plates are lifted
    // 12 above the cell's middle.
    const bool raised = m_questKind == define.DEF_QUEST_KIND_GUILD || m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE
        || m_questKind == define.DEF_QUEST_KIND_PARTNER || m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE;
    menu->setPosition(m_cellSize.width * 0.5f, m_cellSize.height * 0.5f + (raised ? 12 : 0));
    cell->addChild(menu);
    makeQuestView(menu, quest.quest_id);
    return cell;
}

void QuestSelectScene::makeQuestView(engine::Node* /*menu*/, std::uint32_t /*questId*/)
{
}

// The way out of this screen for a chosen quest. The checks run from the cheapest refusal to the
// choice of screen, and nothing is stored until the quest is known to be enterable.
void QuestSelectScene::questSelectPush(engine::Ref* tapped)
{
    auto* item = dynamic_cast<engine::Node*>(tapped);
    // The tag is tested against both ends of the list before it is used as an index.
    if (m_tableMoving || !item || item->getTag() < 0 || static_cast<std::size_t>(item->getTag()) >= m_quests.size())
        return;
    // A copy, so what follows does not depend on the list any more.
    const QuestModel quest = m_quests[static_cast<std::size_t>(item->getTag())];
    // Comes before the entry screen is stored, so a refused tap leaves the stored one as it was.
    if (isEntryOver(quest)) {
        if (openers().entryOver)
            push(openers().entryOver());
        return;
    }
    // Stored for adventure parts and battles alike, because later screens, such as the period-end
    // popup, ask BaseQuestData for the entry screen to return to.
    BaseQuestData::writeEntrySceneDataTypeQuest(m_questKind, m_stageId, m_difficulty);
    const Define define = DefineUtil::getDefine();
    if (quest.quest_flg == define.DEF_QUEST_FLG_ADVENTURE) {
        // Stands for the main kind and for every kind not named below, the guild and partner ones
        // included.
        std::uint8_t advKind = define.DEF_ADV_KIND_MAIN_QUEST;
        if (m_questKind == define.DEF_QUEST_KIND_REGULAR_EVENT)
            advKind = define.DEF_ADV_KIND_REGULAR_EVENT;
        else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA)
            advKind = define.DEF_ADV_KIND_SPECIAL_EVENT_EXTRA;
        else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
            advKind = define.DEF_ADV_KIND_SPECIAL_EVENT_AREA_AGGRESSION;
        else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
            advKind = define.DEF_ADV_KIND_SPECIAL_EVENT_RAID;
        else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
            advKind = define.DEF_ADV_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
        replaceAdvDownloadScene(advKind, quest.adv_id, quest.quest_id, m_questKind);
        return;
    }
    // A quest that is neither an adventure part nor a battle opens nothing.
    if (quest.quest_flg != define.DEF_QUEST_FLG_QUEST)
        return;
    // Mode 1 makes a room for this very quest and difficulty. Any other mode goes on to joining,
    // which is told only the quest's kind.
    if (m_mode == 1) {
        if (openers().makeRoom)
            push(openers().makeRoom(quest.quest_kind, quest.quest_id, m_difficulty));
    } else if (openers().joinRoom) {
        push(openers().joinRoom(quest.quest_kind));
    }
}

void QuestSelectScene::replaceAdvDownloadScene(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    // Copied out of the shared table, and captured by value with the ids, because the fade calls
    // it after this method has returned.
    const auto build = openers().advDownload;
    if (!build)
        return;
    MyTransition::fadeReplace([=] { return build(advKind, advId, questId, questKind); });
}

// m_rewardState goes from 0 to 2. With rewards waiting, the first entry sets 1 and shows them; the
// return from the reward screen enters again, sets 2 and looks for rooms. Without rewards it goes
// straight from 0 to 2. Later entries do nothing more.
void QuestSelectScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Leaves the state alone while the flag is not set, so a later entry can still take the step.
    if (!MyTransition::_transitionEndFlg)
        return;
    if (m_rewardState == 0) {
        if (!m_rewards.empty() || !UserLetterBg::readUnlockData().empty()) {
            m_rewardState = 1;
            // Scheduled rather than called, so the reward screen is pushed after this enter
            // callback has finished.
            scheduleOnce([this](float) { rewardAnimSceneTransition(); }, 0, kRewardAnimationKey);
            return;
        }
        m_rewardState = 2;
        searchReadyQuest();
    } else if (m_rewardState == 1) {
        m_rewardState = 2;
        searchReadyQuest();
    }
}

// Shows the rewards and chooses at most one move to follow them: the lobby when a tutorial is
// pending, else the stage map for the cooperative lesson, else the check for a new stage.
void QuestSelectScene::rewardAnimSceneTransition()
{
    if (openers().clearReward)
        push(openers().clearReward(this, m_rewards, m_questKind));
    // These steps are scheduled now and run once the reward screen has
    // closed: the scheduler pauses while it is pushed over this one.
    const Define define = DefineUtil::getDefine();
    bool lessonMap = false;
    // The map is due when the lesson has not been seen and its quest exists and is still new. An
    // id of 0 means that the quest was not found.
    if (!UserTutorialData::getEachFlgFromFile(define.DEF_TUTORIAL_EACH_COOP_BATTLE)) {
        const engine::RefPtr<QuestTutorialData> tutorial(QuestTutorialData::create());
        const engine::RefPtr<QuestData> mainQuests(QuestData::create());
        const QuestModel quest = mainQuests->getQuestData(static_cast<std::uint32_t>(tutorial->getQuestId()));
        if (quest.quest_id != 0 && quest.new_flg != 0) {
            lessonMap = true;
            // Copied so that the scheduled step and the fade after it need nothing from this
            // layer.
            const std::uint32_t worldId = m_area.world_id;
            const std::uint32_t areaId = m_area.area_id;
            scheduleOnce(
                [worldId, areaId](float) {
                    MyTransition::fadeReplace([worldId, areaId] {
                        return static_cast<engine::Scene*>(QuestStageSelectScene::scene(worldId, areaId, false));
                    });
                },
                0, kTutorialKey);
        }
    }
    // A pending lobby lesson replaces the lesson's map under the same key.
    if (UserTutorialData::getTutorialKind() != UserTutorialData::kKindNone) {
        scheduleOnce(
            [](float) { MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); }); }, 0,
            kTutorialKey);
        return;
    }
    // The lesson's move already leaves for the stage map, so a second one must not be scheduled
    // beside it.
    if (lessonMap)
        return;
    // Only rewards filed under 1 or 2 lead on; with others the player stays here. Whether a stage
    // really opened is decided in scheduleStageMove.
    if (m_rewards.count(1) != 0 || m_rewards.count(2) != 0)
        scheduleOnce([this](float) { scheduleStageMove(); }, 0.1f, kStageMoveKey);
}

// Moves to the stage map only if a next stage has opened. Every early return leaves the player on
// this screen.
void QuestSelectScene::scheduleStageMove()
{
    const Define define = DefineUtil::getDefine();
    if (m_questKind == define.DEF_QUEST_KIND_MAIN) {
        const engine::RefPtr<QuestData> data(QuestData::create());
        // Only the stage's first domination at any difficulty opens the next
        // one. A difficulty the stage has no quests of was never dominated,
        // though the domination state of no quests reads as complete.
        for (int level = define.DEF_QUEST_DIFFICULTY_MIN; level <= define.DEF_QUEST_DIFFICULTY_MAX; ++level) {
            // The loop counts in int and narrows here, so it ends even if the highest difficulty
            // were the largest 8-bit value. If the stage was just finished on hard and normal was
            // already dominated, the method returns and no move is made.
            const auto difficulty = static_cast<std::uint8_t>(level);
            if (difficulty != m_difficulty
                && !data->getQuestListRefineStageDifficulty(m_stageId, difficulty, true).empty()
                && data->getStageDominationFlg(m_stageId, difficulty) != 0)
                return;
        }
        // A result of 0 means that no next stage follows this one.
        if (data->getNextStageCheck(m_stageId) == 0)
            return;
        const std::uint32_t worldId = m_area.world_id;
        const std::uint32_t areaId = m_area.area_id;
        MyTransition::fadeReplace([worldId, areaId] {
            return static_cast<engine::Scene*>(QuestStageSelectScene::sceneNewStage(worldId, areaId));
        });
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION) {
        // The event is read again here and may have none open by now; no move is made then, nor
        // without an installed builder.
        const std::optional<SpecialEventQuestData::OpenEvent> event = SpecialEventQuestData::getOpenEvent();
        const auto build = openers().specialEventNewStage;
        if (!event || !build)
            return;
        const engine::RefPtr<BaseQuestData> data(SpecialEventQuestData::getQuestKindToQuestData(event->questKind));
        if (!data || data->getNextStageCheck(m_stageId) == 0)
            return;
        // Taken out before the fade, since data is released when this method returns.
        const std::uint32_t eventId = event->eventId;
        const std::uint32_t areaId = data->getStageData(m_stageId).area_id;
        MyTransition::fadeReplace([build, eventId, areaId] { return build(eventId, areaId); });
    }
}

// Scaled to fit the 45 wide boxes. A null from RewardOperation is passed on, and addRewardsView
// tests for it.
engine::Node* QuestSelectScene::getQuestRewardThum(const RewardModel& reward)
{
    engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false);
    if (thumb)
        thumb->setScale(0.7f);
    return thumb;
}

void QuestSelectScene::callbackEventTop()
{
    // Copied from the table for the fade. Without a builder the header's button does nothing.
    const auto build = openers().eventTop;
    if (build)
        MyTransition::fadeReplace(build);
}

// Opens the screen that fits the state of the raid. The three known battle states go first and do
// not look at the cost; any other state is a wish to join, which needs an open raid and enough
// points.
void QuestSelectScene::callbackRaidChoice(std::uint8_t state, std::uint8_t cost)
{
    const Define define = DefineUtil::getDefine();
    const SpecialEventSource& source = eventSource();
    const Openers& open = openers();
    const std::string roomName = source.raidHelpRoomName ? source.raidHelpRoomName() : std::string();
    const auto show = [](const std::function<engine::Scene*()>& build) {
        if (build)
            push(build());
    };
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS) {
        if (open.raidResult)
            push(open.raidResult(roomName));
    } else if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE) {
        if (open.raidHelpFailure)
            push(open.raidHelpFailure(roomName));
    } else if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE) {
        show(open.raidWait);
    } else if (!(source.raidJoinable && source.raidJoinable())) {
        // A missing raidJoinable entry counts as closed. This is the one choice that returns early
        // and leaves the panel as it is.
        show(open.raidJoinOver);
        return;
    } else if ((source.raidNorap ? source.raidNorap() : 0) < cost) {
        // With 2 held and a cost of 3 this screen opens; with 3 held the challenge does, as the
        // cost may use up everything. A missing raidNorap entry counts as 0.
        show(open.raidNoNorap);
    } else {
        show(open.raidChallenge);
    }
    engine::Node* frame = m_titleFrame;
    if (!frame)
        return;
    // Runs once the popup has closed: the frame's schedules pause meanwhile.
    frame->scheduleOnce(
        [this, frame](float) {
            // Emptying the frame takes the view button away along with the old panel, so both are
            // added again.
            frame->removeAllChildren();
            addRaidPanel();
            addInfoViewChangeButton(frame);
        },
        0, kRaidRebuildKey);
}

void QuestSelectScene::searchReadyQuest()
{
    // The list is handed the address of m_openRooms, so this layer must stay alive beneath it for
    // as long as the list uses it.
    if (m_mode == 2 && openers().roomList)
        push(openers().roomList(m_questKind, &m_openRooms));
}

// Switches all cells between rewards and information. Both views have the same cell count and
// size, so the old offset still fits and is set again after the reload, which keeps the player's
// place in the list.
void QuestSelectScene::questInfoViewChange()
{
    m_infoView = !m_infoView;
    const float offsetY = m_tableView->getContentOffset().y;
    m_tableView->reloadData();
    m_tableView->setContentOffset(engine::Vec2(0, offsetY));
}

// Kinds without a title frame pass null and get no button.
void QuestSelectScene::addInfoViewChangeButton(engine::Node* node)
{
    if (!node)
        return;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* button = Layout::makeBlueBtn2(engine::Size(100, 27));
    engine::Label* label = Layout::createDefaultLabel("情報切替", 15);
    label->enableOutline(engine::Color4B(0, 120, 144, 255), 1);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setPosition(50, 13.5f);
    button->addChild(label);
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
        button, [this](engine::Ref*) { questInfoViewChange(); }, true, 1.2f, TouchSe::Select);
    engine::Menu* menu = engine::Menu::create({ item });
    const Define define = DefineUtil::getDefine();
    const bool higher = m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
    // Keeps the button inside a 320 wide column centred on the screen. On a width of 400 the
    // centre is at 400 - 40 - 50 - 10 = 300, so its right edge at 350 is 10 short of the column's
    // edge at 360.
    menu->setPosition(width - (width - 320) * 0.5f - 50 - 10, higher ? 5 : 0);
    node->addChild(menu);
}

// Picks a builder by kind and lets the fade call it. A kind that matches no branch, or an opener
// that is not installed, leaves build empty and the player stays here.
void QuestSelectScene::callbackReturn()
{
    const Define define = DefineUtil::getDefine();
    using Screen = QuestEntrySceneTable::Screen;
    QuestEntrySceneTable::Arguments arguments;
    std::function<engine::Scene*()> build;
    // The inner lambda copies arguments at the moment entry is called, so the ids must be filled
    // in before that; later changes would not reach the builder.
    const auto entry = [&arguments](Screen screen) {
        return [screen, arguments] { return QuestEntrySceneTable::create(screen, arguments); };
    };
    if (m_questKind == define.DEF_QUEST_KIND_MAIN) {
        const engine::RefPtr<BaseQuestData> data(BaseQuestData::createDataSet(m_questKind));
        if (data) {
            // The stage gives the area and the area gives the world. Without the data both keep
            // their initial values and the map is still opened.
            arguments.areaId = data->getStageData(m_stageId).area_id;
            arguments.worldId = data->getAreaData(arguments.areaId).world_id;
        }
        build = entry(Screen::StageSelect);
    } else if (m_questKind == define.DEF_QUEST_KIND_GUILD) {
        build = entry(Screen::GuildQuest);
    } else if (m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        build = entry(Screen::GuildBattleQuest);
    } else if (m_questKind == define.DEF_QUEST_KIND_PARTNER) {
        build = entry(Screen::PartnerQuest);
    } else if (m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        build = entry(Screen::PartnerBattleQuest);
    } else if (m_questKind == define.DEF_QUEST_KIND_REGULAR_EVENT) {
        build = [] { return EventListScene::scene(false); };
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        build = entry(Screen::SpecialEventQuest);
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION) {
        const engine::RefPtr<BaseQuestData> data(BaseQuestData::createDataSet(m_questKind));
        // Only the area comes from the stage here; the world's field is filled from the open event
        // below and keeps its initial value when none is open.
        if (data)
            arguments.areaId = data->getStageData(m_stageId).area_id;
        // The special-event map takes the event id where the main map takes its world.
        if (const std::optional<SpecialEventQuestData::OpenEvent> event = SpecialEventQuestData::getOpenEvent())
            arguments.worldId = event->eventId;
        build = entry(Screen::StageSelectSpecialEvent);
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI) {
        build = openers().difficultySelect;
    }
    if (build)
        MyTransition::fadeReplace(build);
}
