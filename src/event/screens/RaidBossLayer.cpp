/*
 * Reads the player's raid battle from the stored records into a RaidOwnBattle and draws it in two
 * places, the quest select panel and a popup. Each init() takes one reading and hands it to the
 * shared base helpers, which show live figures when the battle is the player's own and the general
 * maximums otherwise. The two readings differ in when they stop counting a battle as own. The
 * quest select panel also picks a button and a Norap fee from the same reading and reports both
 * through its callback.
 */
#include "event/screens/RaidBossLayer.h"

#include "event/data/SpecialEventRaidData.h"
#include "event/data/UserSpecialEventRaidHelpRequestData.h"
#include "quest/data/SpecialEventQuestData.h"

#include "core/Calculation.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TimeAction.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <limits>

namespace {

// Fills the battle in stages and stops where a record is missing. The maximums need only the
// battle record, the current HP and head count need the player's entry in it, and own, state and
// remaining time also need the player's own help request. So hpNow and joined may be set while own
// is still false; readers must look at own first.
RaidOwnBattle readBattle()
{
    RaidOwnBattle battle;
    // Set before the first return, so a battle without a help request always carries the none
    // state.
    battle.state = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE;
    engine::RefPtr<UserSpecialEventRaidBattleData> record(UserSpecialEventRaidBattleData::create());
    if (!record)
        return battle;
    battle.hpMax = record->getBossHpMax();
    battle.joinMax = record->getJoinNumMax();
    if (const UserSpecialEventRaidBattleDataBase* own = record->getUserBattleData()) {
        battle.hpNow = own->getBossHp();
        battle.joined = own->getJoinNum();
        engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests(UserSpecialEventRaidHelpRequestData::create());
        if (const UserSpecialEventRaidHelpRequestDataBase* mine = requests ? requests->getMyData() : nullptr) {
            battle.own = true;
            battle.state = mine->getState();
            battle.remainSeconds = mine->getUpdateDateRemainTime();
        }
    }
    return battle;
}

} // namespace

// Judges by state alone and ignores the remaining time, so a battle that has ended in success or
// failure still counts as own here and can be confirmed.
RaidOwnBattle RaidOwnBattle::readForQuestSelect()
{
    RaidOwnBattle battle = readBattle();
    if (battle.state == DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE)
        battle.own = false;
    return battle;
}

// Judges by time alone: with less than one second left the battle is shown as if there were none,
// whatever its state. A finished battle can thus be own in the quest select and not in the popup.
RaidOwnBattle RaidOwnBattle::readForPopup()
{
    RaidOwnBattle battle = readBattle();
    if (battle.remainSeconds < 1) {
        battle.own = false;
        battle.state = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE;
    }
    return battle;
}

// Goes from the player's subjugation level to a quest id and from there to the quest in the raid's
// view list. A gap at any step gives no quest, which chooseButton() turns into a fee of 0.
std::optional<QuestModel> findRaidQuest(const SpecialEventRaidData* raid)
{
    if (!raid || !raid->getUserRaidData())
        return std::nullopt;
    engine::RefPtr<SpecialEventRaidSelectQuestIdData> table(SpecialEventRaidSelectQuestIdData::create());
    const std::int32_t questId = table ? table->getQuestId(raid->getUserRaidData()->getSubjugationLv()) : 0;
    // Also keeps a negative id from turning into a large unsigned one in the comparison below.
    if (questId <= 0)
        return std::nullopt;
    engine::RefPtr<BaseQuestData> quests(
        SpecialEventQuestData::getQuestKindToQuestData(DefineUtil::getDefine().DEF_QUEST_KIND_SPECIAL_EVENT_RAID));
    if (!quests)
        return std::nullopt;
    for (QuestModel& quest : quests->getQuestViewLimitData(0, false)) {
        // The match is moved out instead of copied; the loop ends with it, so the emptied element
        // is not read again here.
        if (quest.quest_id == static_cast<std::uint32_t>(questId))
            return std::move(quest);
    }
    return std::nullopt;
}

// Needs up to 255 pass unchanged. A need of 300 gives 255, where a bare cast would give 44.
std::uint8_t raidFee(std::uint32_t needNorap)
{
    // A need past the byte would wrap round to a small fee and pass the
    // Norap check it should fail.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(needNorap, std::numeric_limits<std::uint8_t>::max()));
}

engine::Label* RaidBossBaseLayer::makeLabel(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

// Lays a red bar over the grey gauge as its sibling, not its child, so the gauge must already have
// a parent; without one nothing is made and null is returned.
engine::Node* RaidBossBaseLayer::createMainGaugeSprite(engine::Node* gauge, std::int32_t value, std::int32_t maximum)
{
    if (!gauge || !gauge->getParent())
        return nullptr;
    const engine::Size size = gauge->getContentSize();
    const float ratio = Calculation::getRatio(static_cast<float>(value), static_cast<float>(maximum));
    engine::Scale9Sprite* bar = Layout::makeBarRed(size);
    bar->setName(kGaugeName);
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Works out the gauge's left edge from its anchor, so the bar shrinks towards the left. A
    // gauge 146 wide at x 83 with anchor 0.5 starts at 83 - 73 = 10, and at half HP the bar is 73
    // wide from there.
    bar->setPosition(gauge->getPosition().x - size.width * gauge->getAnchorPoint().x, gauge->getPosition().y);
    bar->setContentSize(engine::Size(size.width * ratio, size.height));
    bar->setVisible(ratio > 0);
    // One step above the gauge in drawing order, or the grey could cover the red.
    gauge->getParent()->addChild(bar, gauge->getLocalZOrder() + 1);
    return bar;
}

// Set from right to left: the number ends 4 before the node's right edge and the icon ends 1
// before the number, so the icon moves left as the level gains digits.
void RaidBossBaseLayer::createBossLvLabel(engine::Node* node, std::int32_t level)
{
    engine::Label* label = makeLabel(std::to_string(level));
    label->setTextColor(NamedColor::YELLOW_4B);
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    const engine::Size size = node->getContentSize();
    label->setPosition(size.width - 4, size.height / 2);
    node->addChild(label);
    engine::Sprite* icon = Layout::createSpriteOrEmpty(kLvIcon);
    icon->setAnchorPoint(engine::Vec2(1, 0.5f));
    icon->setPosition(label->getPosition().x - label->getContentSize().width - 1, size.height / 2);
    node->addChild(icon);
}

void RaidBossBaseLayer::createHpLabel(engine::Node* node, std::int32_t hp)
{
    engine::Label* label = makeLabel(std::to_string(hp));
    label->setName(kHpName);
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    const engine::Size size = node->getContentSize();
    label->setPosition(size.width - 4, size.height / 2);
    node->addChild(label);
}

// Also built from right to left, which is why the maximum comes first and the current value last.
// In a node 146 wide the maximum ends at 142; if it is 30 wide, the slash ends at 112. Only the
// current value is yellow and named, with the same name the single-value version uses.
void RaidBossBaseLayer::createHpLabel(engine::Node* node, std::int32_t hpNow, std::int32_t hpMax)
{
    const engine::Size size = node->getContentSize();
    float x = size.width - 4;
    for (const auto& [text, yellow] : { std::pair { std::to_string(hpMax), false }, std::pair { std::string("/"), false },
             std::pair { std::to_string(hpNow), true } }) {
        engine::Label* label = makeLabel(text);
        if (yellow) {
            label->setTextColor(NamedColor::YELLOW_4B);
            label->setName(kHpName);
        }
        label->setAnchorPoint(engine::Vec2(1, 0.5f));
        label->setPosition(x, size.height / 2);
        node->addChild(label);
        x -= label->getContentSize().width;
    }
}

// The label goes to the icon's parent and is placed from the icon's position, so the icon has to
// be added to its frame first. The same holds for the other version and for createTimeNode().
void RaidBossBaseLayer::createJoinNumLabel(engine::Node* node, std::int32_t number)
{
    engine::Label* label = makeLabel(std::to_string(number));
    label->setName(kJoinName);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(node->getPosition().x + 18, node->getPosition().y);
    node->getParent()->addChild(label);
}

// The slash is the fixed point, 30 right of the icon, and the numbers grow outwards from it. With
// the icon at x 12 and a slash 6 wide, the joined count ends at 39 and the maximum starts at 45.
void RaidBossBaseLayer::createJoinNumLabel(engine::Node* node, std::int32_t joined, std::int32_t maximum)
{
    const engine::Vec2 at(node->getPosition().x + 30, node->getPosition().y);
    engine::Label* slash = makeLabel("/");
    slash->setPosition(at);
    node->getParent()->addChild(slash);
    engine::Label* max = makeLabel(std::to_string(maximum));
    max->setAnchorPoint(engine::Vec2(0, 0.5f));
    max->setPosition(at.x + slash->getContentSize().width / 2, at.y);
    node->getParent()->addChild(max);
    engine::Label* now = makeLabel(std::to_string(joined));
    now->setName(kJoinName);
    now->setAnchorPoint(engine::Vec2(1, 0.5f));
    now->setPosition(at.x - slash->getContentSize().width / 2, at.y);
    node->getParent()->addChild(now);
}

void RaidBossBaseLayer::createTimeNode(engine::Node* node, std::int32_t seconds, bool running)
{
    TimeAction* time = TimeAction::createTimeAction(TimeAction::kFormatHIS, seconds, kFontSize, NamedColor::WHITE_4B);
    time->setName(kTimeName);
    time->setPosition(node->getPosition().x + 35, node->getPosition().y);
    node->getParent()->addChild(time);
    time->action(running);
}

// The x and gaugeY values are in the frame's coordinates. The two bars are 16 high with their
// centres 20 apart, which leaves 4 between them.
void RaidBossBaseLayer::addBars(engine::Node* frame, float x, float barWidth, float gaugeY, std::int32_t level,
    const RaidOwnBattle& battle)
{
    const float middle = frame->getContentSize().height / 2;
    const engine::Size barSize(barWidth, 16);
    engine::Scale9Sprite* lv = Layout::makeDarkBrownBase(barSize);
    lv->setPosition(x, middle + 12);
    frame->addChild(lv);
    engine::Sprite* lvTitle = Layout::createSpriteOrEmpty(kLvTitle);
    lvTitle->setAnchorPoint(engine::Vec2(0, 0.5f));
    lvTitle->setPosition(4, barSize.height / 2);
    lv->addChild(lvTitle);
    createBossLvLabel(lv, level);

    engine::Scale9Sprite* hp = Layout::makeDarkBrownBase(barSize);
    hp->setPosition(x, middle - 8);
    frame->addChild(hp);
    engine::Sprite* hpTitle = Layout::createSpriteOrEmpty(kHpTitle);
    hpTitle->setAnchorPoint(engine::Vec2(0, 0.5f));
    hpTitle->setPosition(4, barSize.height / 2);
    hp->addChild(hpTitle);
    // With no own battle there is no current HP to measure, so only the maximum is written and no
    // gauge is drawn.
    if (!battle.own) {
        createHpLabel(hp, battle.hpMax);
        return;
    }
    createHpLabel(hp, battle.hpNow, battle.hpMax);
    engine::Scale9Sprite* gauge = Layout::makeBarGry(engine::Size(barWidth, 5));
    gauge->setPosition(x, gaugeY);
    // Has to come before createMainGaugeSprite(), which looks for the gauge's parent.
    frame->addChild(gauge);
    createMainGaugeSprite(gauge, battle.hpNow, battle.hpMax);
}

void RaidBossBaseLayer::addPeople(engine::Node* frame, const engine::Vec2& at, const RaidOwnBattle& battle)
{
    engine::Sprite* people = Layout::createSpriteOrEmpty(kPeopleIcon);
    people->setPosition(at);
    frame->addChild(people);
    if (battle.own)
        createJoinNumLabel(people, battle.joined, battle.joinMax);
    else
        createJoinNumLabel(people, battle.joinMax);
}

// An own battle gets its remaining seconds with the running flag on; otherwise the configured time
// limit is shown with the flag off.
void RaidBossBaseLayer::addClock(engine::Node* frame, const engine::Vec2& at, const RaidOwnBattle& battle)
{
    engine::Sprite* clock = Layout::createSpriteOrEmpty(kClockIcon);
    clock->setPosition(at);
    frame->addChild(clock);
    if (battle.own)
        createTimeNode(clock, battle.remainSeconds, true);
    else
        createTimeNode(clock, DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_CHALLENG_TIME_LIMIT, false);
}

// Three cases. No own battle offers a fight at the raid quest's fee; an own battle in the wait
// state offers to fight again at the fixed rejoin fee; an own battle in another state only asks
// for confirmation and costs nothing. A fee of 0 also means that init() draws no fee tag.
RaidBossQuestSelectLayer::Button RaidBossQuestSelectLayer::chooseButton(
    const RaidOwnBattle& battle, const SpecialEventRaidData* raid)
{
    const Define define = DefineUtil::getDefine();
    if (!battle.own) {
        const std::optional<QuestModel> quest = findRaidQuest(raid);
        return { kFightSimple, quest ? raidFee(quest->need_norap) : std::uint8_t { 0 } };
    }
    if (battle.state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT)
        return { kFightAgain, define.DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP };
    return { kConfirm, 0 };
}

RaidBossQuestSelectLayer* RaidBossQuestSelectLayer::create(
    engine::Node* parent, SpecialEventRaidData* raid, Callback callback)
{
    auto* layer = new RaidBossQuestSelectLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(parent, raid, std::move(callback)));
}

// Unlike the popup, this hangs the banner, frame and menu on the parent and not on the layer
// itself. The button's callback holds the layer's pointer, so the layer must live as long as that
// menu.
bool RaidBossQuestSelectLayer::init(engine::Node* parent, SpecialEventRaidData* raid, Callback callback)
{
    if (!parent || !engine::Layer::init())
        return false;
    m_callback = std::move(callback);
    const Define define = DefineUtil::getDefine();
    const engine::Size size = parent->getContentSize();
    setContentSize(size);
    const RaidOwnBattle battle = RaidOwnBattle::readForQuestSelect();
    const float top = size.height - 8;
    // The frame takes the banner's height so that both match side by side; this value stands in
    // when there is no banner.
    float height = kNoBannerHeight;
    if (engine::Sprite* banner = raid ? raid->getBossBannerImg() : nullptr) {
        banner->setName(kBannerName);
        height = banner->getContentSize().height;
        banner->setAnchorPoint(engine::Vec2(0.5f, 1));
        banner->setPosition(size.width / 2 + 85, top);
        parent->addChild(banner);
        engine::Sprite* gold = Layout::createSpriteOrEmpty(kBossTitle);
        gold->setAnchorPoint(engine::Vec2(1, 1));
        gold->setPosition(banner->getContentSize().width, banner->getContentSize().height);
        banner->addChild(gold);
    }
    const engine::Size frameSize(166, height);
    engine::Scale9Sprite* frame = Layout::makePopupFrame(frameSize);
    frame->setAnchorPoint(engine::Vec2(0.5f, 1));
    frame->setPosition(size.width / 2 - 66, top);
    parent->addChild(frame);
    engine::Sprite* questTitle = Layout::createSpriteOrEmpty(kQuestTitle);
    questTitle->setAnchorPoint(engine::Vec2(0, 1));
    questTitle->setPosition(0, frameSize.height);
    frame->addChild(questTitle);
    // Level 0 is shown when there is no raid or no player record in it.
    const std::int32_t level = raid && raid->getUserRaidData() ? raid->getUserRaidData()->getSubjugationLv() : 0;
    addBars(frame, frameSize.width / 2, frameSize.width - 20, 26, level, battle);
    addPeople(frame, engine::Vec2(12, 16), battle);
    // A battle already won or lost has no time left to show, so the clock is left out.
    if (battle.state != define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS
        && battle.state != define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE)
        addClock(frame, engine::Vec2(frameSize.width / 2 + 10, 16), battle);

    const Button choice = chooseButton(battle, raid);
    const std::uint8_t state = battle.own ? battle.state : define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE;
    // State and fee are captured by value when the panel is built, so the callback reports the fee
    // that was drawn even if the stored records have changed since.
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
        Layout::createSpriteOrEmpty(choice.image),
        [this, state, fee = choice.fee](engine::Ref*) {
            if (m_callback)
                m_callback(state, fee);
        },
        TouchSe::Select);
    // The panel still counts as initialised without its button.
    if (!item)
        return true;
    item->setName(choice.image);
    item->setAnchorPoint(engine::Vec2(0.5f, 0));
    item->setPosition(size.width / 2, 18);
    engine::Menu* menu = engine::Menu::create();
    menu->setName(kButtonName);
    menu->setPosition(0, 0);
    menu->addChild(item);
    // Drawn above the banner and the frame, which are added without a raised order.
    parent->addChild(menu, 1);
    if (choice.fee == 0)
        return true;
    const engine::Size tagSize(45, 16);
    // The tag is a child of the button, placed from the button's size, so it stays at its right
    // edge for each of the button images.
    engine::Scale9Sprite* tag = Layout::makeDarkBrownBase(tagSize);
    tag->setName(kFeeName);
    tag->setAnchorPoint(engine::Vec2(1, 0.5f));
    tag->setPosition(item->getContentSize().width, item->getContentSize().height / 2);
    item->addChild(tag);
    engine::Sprite* icon = Layout::createSpriteOrEmpty(kNorapIcon);
    icon->setPosition(8, tagSize.height / 2);
    tag->addChild(icon);
    engine::Label* times = Layout::createDefaultLabel("×", 9);
    times->setPosition(18, tagSize.height / 2);
    tag->addChild(times);
    engine::Label* fee = Layout::createDefaultLabel(std::to_string(choice.fee), 12);
    fee->setAnchorPoint(engine::Vec2(1, 0.5f));
    fee->setPosition(tagSize.width - 4, tagSize.height / 2);
    tag->addChild(fee);
    return true;
}

RaidBossPopupLayer* RaidBossPopupLayer::create(const engine::Size& size, SpecialEventRaidData* raid)
{
    auto* layer = new RaidBossPopupLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(size, raid));
}

// Everything is added below this layer through the frame, which has the layer's own size, so
// positions measured from the size hold for the frame too.
bool RaidBossPopupLayer::init(const engine::Size& size, SpecialEventRaidData* raid)
{
    if (!engine::Layer::init())
        return false;
    setContentSize(size);
    const RaidOwnBattle battle = RaidOwnBattle::readForPopup();
    engine::Scale9Sprite* frame = Layout::makePopupFrame(size);
    frame->setPosition(size.width / 2, size.height / 2);
    addChild(frame);
    const float centre = size.width / 2;
    if (engine::Sprite* banner = raid ? raid->getBossBannerImg() : nullptr) {
        banner->setName(kBannerName);
        banner->setScale(0.75f);
        banner->setFlippedX(true);
        banner->setPosition(centre - 77, size.height / 2);
        frame->addChild(banner);
        // As the banner's child the title shares its 0.75 scale, so its position uses the banner's
        // unscaled height. It sits in the left corner here, in the right one on the quest select.
        engine::Sprite* gold = Layout::createSpriteOrEmpty(kBossTitle);
        gold->setAnchorPoint(engine::Vec2(0, 1));
        gold->setPosition(0, banner->getContentSize().height);
        banner->addChild(gold);
    }
    const std::int32_t level = raid && raid->getUserRaidData() ? raid->getUserRaidData()->getSubjugationLv() : 0;
    // The bars fill the side right of the banner: for a popup 300 wide they are 180 wide around x
    // 201, from 111 to 291.
    addBars(frame, centre + 51, size.width - 120, 39, level, battle);
    addPeople(frame, engine::Vec2(centre - 7, 26), battle);
    // Needs no check of the state as on the quest select, since readForPopup() leaves a battle as
    // own only while at least one second remains.
    addClock(frame, engine::Vec2(centre + 62, 26), battle);
    return true;
}
