#include "quest/screens/QuestSelectScene.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/screens/EventListScene.h"
#include "quest/screens/QuestSelectSceneSetup.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NewIcon.h"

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
    if (greyed) {
        base->setColor(kGreyed);
        sprite->setColor(kGreyed);
    }
    return base;
}

engine::Node* infoLine(const char* icon, const std::string& text, float y)
{
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(engine::Size(190, 22));
    base->setPosition(5 + 95, y);
    engine::Sprite* sprite = Layout::createSpriteOrEmpty(icon);
    sprite->setPosition(6.7f + sprite->getContentSize().width * 0.5f, 11);
    base->addChild(sprite);
    engine::Label* label = Layout::createDefaultLabel(text, 12);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(27, 11);
    base->addChild(label);
    return base;
}

QuestSelectScene::Openers& openers()
{
    static QuestSelectScene::Openers installed;
    return installed;
}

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

MyScene* QuestSelectScene::scene(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty,
    const Rewards& rewards, const Situation& situation)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    QuestSelectScene* layer = create();
    if (layer && layer->init(questKind, stageId, difficulty, rewards, situation))
        scene->addChild(layer);
    return scene;
}

MyScene* QuestSelectScene::scene(
    std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation)
{
    return scene(questKind, stageId, difficulty, Rewards(), situation);
}

MyScene* QuestSelectScene::sceneReadReward(
    std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation)
{
    return scene(questKind, stageId, difficulty, BaseQuestData::readQuestRewardAnimationData(), situation);
}

QuestSelectScene* QuestSelectScene::create()
{
    auto* layer = new QuestSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->engine::Layer::init());
}

void QuestSelectScene::setOpeners(Openers installed)
{
    openers() = std::move(installed);
}

void QuestSelectScene::install()
{
    const auto build = [](bool readReward) {
        return [readReward](const QuestEntrySceneTable::Arguments& arguments) -> engine::Scene* {
            const Situation situation { arguments.situation };
            return readReward
                ? sceneReadReward(arguments.questKind, arguments.stageId, arguments.difficulty, situation)
                : scene(arguments.questKind, arguments.stageId, arguments.difficulty, situation);
        };
    };
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::QuestSelect, build(false));
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::QuestSelectReadReward, build(true));
}

bool QuestSelectScene::init(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty,
    const Rewards& rewards, const Situation& situation)
{
    m_questKind = questKind;
    m_stageId = stageId;
    m_difficulty = difficulty;
    m_rewards = rewards;
    m_mode = situation.mode;
    m_quests = QuestSelectSceneSetup::questsOf(questKind, stageId, difficulty);
    QuestSelectSceneSetup::saveDifficulty(questKind, difficulty);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_header = HeaderEx::create(kTitle, [this] { callbackReturn(); });
    m_header->setPosition(origin.x, origin.y + visible.height);
    addChild(m_header, HeaderEx::kLocalZ);

    // The info switch sits in a strip under the header, above the table.
    const float headerBottom = visible.height - m_header->getContentSize().height;
    engine::Node* strip = engine::Node::create();
    strip->setPosition(origin.x, origin.y + headerBottom - 20);
    addChild(strip);
    addInfoViewChangeButton(strip);

    m_cellSize = engine::Size(visible.width, kCellHeight);
    const engine::Size tableSize(visible.width, headerBottom - 40);
    m_tableView = engine::ui::TableView::create(this, tableSize);
    m_tableView->setDelegate(this);
    m_tableView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_tableView->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_tableView->setPosition(origin);
    addChild(m_tableView);
    m_tableView->reloadData();
    scheduleUpdate();
    return true;
}

void QuestSelectScene::update(float /*dt*/)
{
    if (m_tableView)
        m_tableMoving = m_tableView->isTouchMoved();
}

engine::Size QuestSelectScene::cellSizeForTable(engine::ui::TableView* /*table*/)
{
    return m_cellSize;
}

ssize_t QuestSelectScene::numberOfCellsInTableView(engine::ui::TableView* /*table*/)
{
    return static_cast<ssize_t>(m_quests.size());
}

void QuestSelectScene::tableCellTouched(engine::ui::TableView* /*table*/, engine::ui::TableViewCell* /*cell*/)
{
    m_cellTouched = true;
}

std::string QuestSelectScene::getEntryRemainText(const QuestModel& quest)
{
    if (quest.entry_limit == 0)
        return "あと∞回";
    if (quest.entry_num >= quest.entry_limit)
        return "あと0回";
    return "あと" + std::to_string(quest.entry_limit - quest.entry_num) + "回";
}

bool QuestSelectScene::isEntryOver(const QuestModel& quest)
{
    return quest.entry_limit != 0 && quest.entry_num >= quest.entry_limit;
}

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
    const engine::Size frameSize(size.width - 20, size.height - kCellMargin);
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
    const bool limitedArea = m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION;
    const bool clearMark = quest.clear_cnt != 0 && m_questKind != define.DEF_QUEST_KIND_PARTNER_BATTLE
        && (!limitedArea || quest.start_date == quest.end_date);
    if (clearMark) {
        engine::Sprite* clear = Layout::createSpriteOrEmpty(kClearIcon);
        clear->setAnchorPoint(engine::Vec2(0, 0.5f));
        clear->setPosition(5, y + 5);
        frame->addChild(clear);
    }
    return frame;
}

QuestSelectScene::DropPicture QuestSelectScene::getDropPicture(const QuestModel& quest, std::size_t position)
{
    if (position < quest.drop_get.size() && quest.drop_get[position] != 0)
        return DropPicture::Reward;
    if (position < quest.drop_reward.size() && quest.drop_reward[position].reward_id != 0)
        return DropPicture::Question;
    return DropPicture::Mount;
}

void QuestSelectScene::addRewardsView(engine::Node* image, const QuestModel& quest) const
{
    const engine::Size size = image->getContentSize();
    const float y = size.height * 0.5f - 22.5f + 13;
    // The first-clear bonus, settled once cleared.
    engine::Scale9Sprite* first = Layout::makeLightBrownBase(engine::Size(45, 45));
    first->setPosition(size.width - 22.5f - 5.5f, y);
    if (quest.clear_cnt != 0)
        first->addChild(baseWith(Layout::makeBlackBase(engine::Size(45, 45)), kFirstClearSettled, 0.45f, false));
    engine::Sprite* firstMark = Layout::createSpriteOrEmpty(kFirstClear);
    firstMark->setPosition(22.5f, 22.5f - 20);
    first->addChild(firstMark);
    image->addChild(first);
    // The four drops. A got drop's own picture needs the reward thumbnails,
    // which the reward feature builds; until then it shows the mount.
    engine::Scale9Sprite* drops = Layout::makeLightBrownBase(engine::Size(172.5f, 45));
    drops->setPosition(5 + 172.5f * 0.5f, y);
    for (std::size_t position = 0; position < 4; ++position) {
        engine::Sprite* picture = nullptr;
        if (getDropPicture(quest, position) == DropPicture::Question) {
            picture = Layout::createSpriteOrEmpty(kQuestionUnder);
            engine::Sprite* over = Layout::createSpriteOrEmpty(kQuestionOver);
            over->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
            picture->addChild(over);
        } else {
            picture = Layout::createSpriteOrEmpty(kMountLight);
        }
        picture->setScale(0.7f);
        picture->setPosition(28 + 42 * static_cast<float>(position), 22.5f);
        drops->addChild(picture);
    }
    image->addChild(drops);
    // The complete bonus left of the first one, with an arrow between.
    engine::Scale9Sprite* complete = Layout::makeLightBrownBase(engine::Size(45, 45));
    complete->setPosition(first->getPositionX() - 45 - 5.5f, y);
    const bool anyDrop = std::any_of(quest.drop_reward.begin(), quest.drop_reward.end(),
        [](const RewardModel& reward) { return reward.reward_id != 0; });
    if (anyDrop && quest.complete_flg != 0)
        complete->addChild(baseWith(Layout::makeBlackBase(engine::Size(45, 45)), kCompleteSettled, 0.45f, false));
    engine::Sprite* completeMark = Layout::createSpriteOrEmpty(kComplete);
    completeMark->setPosition(22.5f, 22.5f - 20);
    complete->addChild(completeMark);
    image->addChild(complete);
    engine::Sprite* arrow = Layout::createSpriteOrEmpty(kArrowBrown);
    arrow->setScale(0.6f);
    arrow->setPosition(complete->getPositionX() - 22.5f - arrow->getContentSize().width * 0.5f, y);
    image->addChild(arrow);
}

void QuestSelectScene::addInfoView(engine::Node* image, const QuestModel& quest) const
{
    const engine::Size size = image->getContentSize();
    image->addChild(infoLine(kPeople, "人数：" + std::to_string(quest.battle_user_num) + "人戦闘", 15.5f));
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

void QuestSelectScene::decorate(engine::Node* image, const QuestModel& quest) const
{
    const Define define = DefineUtil::getDefine();
    const engine::Size imageSize = image->getContentSize();
    if (quest.quest_flg != define.DEF_QUEST_FLG_QUEST) {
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
    if (!m_infoView && quest.new_flg != 0 && m_questKind != define.DEF_QUEST_KIND_PARTNER_BATTLE
        && !(m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION && quest.start_date != quest.end_date)) {
        NewIcon* mark = NewIcon::create(1.3f, NewIcon::OpenAndLoop);
        mark->setAnchorPoint(engine::Vec2(0, 1));
        mark->setPosition(1, imageSize.height + 2);
        image->addChild(mark);
    }
    const bool periodKind = m_questKind == define.DEF_QUEST_KIND_GUILD
        || m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE || m_questKind == define.DEF_QUEST_KIND_PARTNER
        || m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
    if (periodKind) {
        if (DateTime::checkLimitDate(quest.start_date, quest.end_date)) {
            const auto now = static_cast<std::int32_t>(DeviceClock::get().now().seconds);
            engine::Label* text = Layout::createDefaultLabel(DateTime::getRemainTimeStr(now, quest.end_date, "残り"), 10);
            engine::Scale9Sprite* box = Layout::makeWhiteFrameGrayTime(engine::Size(text->getContentSize().width + 20, 20));
            box->setAnchorPoint(engine::Vec2(1, 0.5f));
            box->setPosition(imageSize.width - 3, -7.5f);
            text->setAnchorPoint(engine::Vec2(0.5f, 0));
            text->setPosition(box->getContentSize().width * 0.5f - 4, 5);
            box->addChild(text);
            if (engine::Sprite* clock = engine::Sprite::create(kClock)) {
                clock->setPosition(5 - clock->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f);
                box->addChild(clock);
            }
            image->addChild(box);
        }
        if (m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
            const std::pair<std::uint8_t, const char*> ranks[] { { define.DEF_QUEST_DIFFICULTY_EASY, "Parts/Quest/RankEazy.png" },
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
                break;
            }
        }
        return;
    }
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
    if (isEntryOver(quest)) {
        engine::Scale9Sprite* mask = Layout::makeShadowMaskButtonLoose(size);
        mask->setAnchorPoint(engine::Vec2(0, 0));
        mask->setName("entryOverMask");
        image->addChild(mask);
    }
}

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
    decorate(plate, quest);
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
        plate, [this](engine::Ref* tapped) { questSelectPush(tapped); }, true, 1.2f, TouchSe::Select);
    item->setTag(static_cast<int>(idx));
    item->setName(kItemName);
    engine::Menu* menu = engine::Menu::create({ item });
    const Define define = DefineUtil::getDefine();
    const bool raised = m_questKind == define.DEF_QUEST_KIND_GUILD || m_questKind == define.DEF_QUEST_KIND_GUILD_BATTLE
        || m_questKind == define.DEF_QUEST_KIND_PARTNER || m_questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE;
    menu->setPosition(m_cellSize.width * 0.5f, m_cellSize.height * 0.5f + (raised ? 12 : 0));
    cell->addChild(menu);
    makeQuestView(menu, quest.quest_id);
    return cell;
}

void QuestSelectScene::makeQuestView(engine::Node* /*menu*/, std::uint32_t /*questId*/) { }

void QuestSelectScene::questSelectPush(engine::Ref* tapped)
{
    auto* item = dynamic_cast<engine::Node*>(tapped);
    if (m_tableMoving || !item || item->getTag() < 0 || static_cast<std::size_t>(item->getTag()) >= m_quests.size())
        return;
    const QuestModel quest = m_quests[static_cast<std::size_t>(item->getTag())];
    if (isEntryOver(quest)) {
        if (openers().entryOver)
            push(openers().entryOver());
        return;
    }
    BaseQuestData::writeEntrySceneDataTypeQuest(m_questKind, m_stageId, m_difficulty);
    const Define define = DefineUtil::getDefine();
    if (quest.quest_flg == define.DEF_QUEST_FLG_ADVENTURE) {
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
    if (quest.quest_flg != define.DEF_QUEST_FLG_QUEST)
        return;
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
    const auto build = openers().advDownload;
    if (!build)
        return;
    MyTransition::fadeReplace([=] { return build(advKind, advId, questId, questKind); });
}

void QuestSelectScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    if (!MyTransition::_transitionEndFlg)
        return;
    if (m_rewardState == 0) {
        if (!m_rewards.empty()) {
            m_rewardState = 1;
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

void QuestSelectScene::rewardAnimSceneTransition()
{
    if (openers().clearReward)
        push(openers().clearReward(this, m_rewards, m_questKind));
}

void QuestSelectScene::searchReadyQuest()
{
    if (m_mode == 2 && openers().roomList)
        push(openers().roomList(m_questKind));
}

void QuestSelectScene::questInfoViewChange()
{
    m_infoView = !m_infoView;
    const float offsetY = m_tableView->getContentOffset().y;
    m_tableView->reloadData();
    m_tableView->setContentOffset(engine::Vec2(0, offsetY));
}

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
    menu->setPosition(width - (width - 320) * 0.5f - 50 - 10, higher ? 5 : 0);
    node->addChild(menu);
}

void QuestSelectScene::callbackReturn()
{
    const Define define = DefineUtil::getDefine();
    using Screen = QuestEntrySceneTable::Screen;
    QuestEntrySceneTable::Arguments arguments;
    std::function<engine::Scene*()> build;
    const auto entry = [&arguments](Screen screen) {
        return [screen, arguments] { return QuestEntrySceneTable::create(screen, arguments); };
    };
    if (m_questKind == define.DEF_QUEST_KIND_MAIN) {
        const engine::RefPtr<BaseQuestData> data(BaseQuestData::createDataSet(m_questKind));
        if (data) {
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
        if (data)
            arguments.areaId = data->getStageData(m_stageId).area_id;
        build = entry(Screen::StageSelectSpecialEvent);
    }
    if (build)
        MyTransition::fadeReplace(build);
}
