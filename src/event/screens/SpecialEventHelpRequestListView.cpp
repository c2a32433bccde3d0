/*
 * Builds one raid help request into a framed card node, laid out once from what the request holds
 * at that moment. The static helpers turn the requester's relation and the battle state into
 * picture paths or a yes or no, and create places the results. Two running measures tie the layout
 * together: the thumbnail's width fixes where the right-hand part begins, and y moves down as each
 * line is added. Several children carry names, so that they can be found on the finished card.
 */
#include "event/screens/SpecialEventHelpRequestListView.h"

#include "avatar/AvatarThumTouch.h"
#include "core/Calculation.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TimeAction.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// The outline is always opaque: callers pass only RGB and the alpha of 255 is added here.
engine::Label* outlined(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

} // namespace

// The first match wins, so the order of the tests is the priority. A request flagged both guild
// and friend gets the guild ribbon, and the player's own request gets its ribbon whatever its kind
// flags say, since it is recognised by avatar id.
const char* SpecialEventHelpRequestListView::ribbonImage(const UserSpecialEventRaidHelpRequestDataBase& request)
{
    if (request.getAvatarId() == UserData::getInstance()->getAvatarId())
        return "Parts/Quest/RibbonSmallYou.png";
    if (request.isHelpRequestKindPartner())
        return "Parts/Quest/RibbonSmallPartner.png";
    if (request.isHelpRequestKindGuild())
        return "Parts/Quest/RibbonSmallGuild.png";
    // With both the friend and the other flag set this test fails and the null below is returned,
    // so create adds no ribbon.
    if (request.isHelpRequestKindFriend() && !request.isHelpRequestKindOther())
        return "Parts/Quest/RibbonSmallFriend.png";
    return nullptr;
}

const char* SpecialEventHelpRequestListView::captionImage(std::uint8_t state)
{
    const Define define = DefineUtil::getDefine();
    // Gives the same null as an unknown state does at the end; create then leaves the caption out.
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE)
        return nullptr;
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS)
        return "Parts/Quest/TextBattleSuccess.png";
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE)
        return "Parts/Quest/TextBattleFailed.png";
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT)
        return "Parts/Quest/TextBattleCurrent.png";
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE)
        return "Parts/Quest/TextInBattle.png";
    return nullptr;
}

// Unlike captionImage this never returns null, so create can pass the result straight to
// Sprite::create. NONE and unknown states fall through to the help picture.
const char* SpecialEventHelpRequestListView::buttonImage(std::uint8_t state)
{
    const Define define = DefineUtil::getDefine();
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS
        || state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE
        || state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE)
        return "Parts/Quest/ButtonConfirm.png";
    if (state == define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT)
        return "Parts/Quest/ButtonEventRaidBattleAgain.png";
    return "Parts/Quest/ButtonEventRaidHelpBlueSmall.png";
}

// Decides by exclusion: only success and failure hide the countdown. An unknown state therefore
// shows a countdown although captionImage gives it no caption.
bool SpecialEventHelpRequestListView::showsCountdown(std::uint8_t state)
{
    const Define define = DefineUtil::getDefine();
    return state != define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS
        && state != define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE;
}

// Positions are in the card's own coordinates, so size.height minus a number measures down from
// the top edge. The z orders matter where pictures overlap: 1 for the body, 2 for the caption and
// the button, 3 for the ribbon. Null comes back for a missing request or when the frame cannot be
// made.
engine::Node* SpecialEventHelpRequestListView::create(
    UserSpecialEventRaidHelpRequestDataBase* request, const engine::Size& size, const Callback& callback)
{
    if (!request)
        return nullptr;
    engine::Scale9Sprite* card = Layout::makePopupFrame(size);
    if (!card)
        return nullptr;
    if (const char* ribbon = ribbonImage(*request)) {
        engine::Sprite* sprite = engine::Sprite::create(ribbon);
        sprite->setName(kRibbonName);
        sprite->setAnchorPoint({ 0, 1 });
        sprite->setPosition(0, size.height);
        card->addChild(sprite, 3);
    }
    // Stays 0 when no thumbnail can be made; the plate and the column then start further left and
    // the plate grows by the same amount.
    float thumbWidth = 0;
    if (AvatarThumTouch* thumb = AvatarThumTouch::create(request->getAvatarId(), request->getAppearData(),
            "Parts/Thum/RoundThumbnailMountBlue.png", "Parts/Thum/RoundThumbnailFrameBlue.png", nullptr, nullptr,
            nullptr)) {
        thumbWidth = thumb->getContentSize().width;
        thumb->setAnchorPoint({ 0, 0.5f });
        thumb->setPosition(10, size.height / 2 + 6);
        card->addChild(thumb, 1);
        // The caption is centred on the thumbnail, so it exists only together with one. It is a
        // child of the card and not of the thumbnail, with a higher z so that it covers the lower
        // part.
        if (const char* caption = captionImage(request->getState())) {
            engine::Sprite* sprite = engine::Sprite::create(caption);
            sprite->setName(kCaptionName);
            sprite->setPosition(10 + thumbWidth / 2, 12);
            card->addChild(sprite, 2);
        }
    }
    // For a card 300 wide and a thumbnail 60 wide the plate starts at 10 + 60 + 7 = 77 and is 300
    // - 60 - 24 = 216 wide, so it ends at 293, 7 short of the card's right edge.
    const float plateX = 10 + thumbWidth + 7;
    const float plateWidth = size.width - thumbWidth - 24;
    engine::Scale9Sprite* plate = Layout::makeYellowPopup(engine::Size(plateWidth, 20));
    if (plate) {
        plate->setAnchorPoint({ 0, 1 });
        plate->setPosition(plateX, size.height - 8);
        engine::Label* name = outlined(request->getName(), 13, NamedColor::DEEPYELLOW);
        name->setAnchorPoint({ 0, 0.5f });
        name->setPosition(5, 10);
        plate->addChild(name);
        engine::Label* rank = outlined("Rank" + std::to_string(request->getRank()), 13, NamedColor::DEEPBLUE);
        rank->setAnchorPoint({ 1, 0.5f });
        rank->setPosition(plateWidth - 5, 10);
        plate->addChild(rank);
        card->addChild(plate, 1);
    }
    // With a button the lines keep to 148 points and leave the right of the card to it; without
    // one they take the plate's full width.
    const float columnWidth = callback ? 148 : plateWidth;
    // The column's extent, drawn as a light-brown rule under the plate.
    engine::Scale9Sprite* rule = Layout::makeLightBrownBase(engine::Size(columnWidth, 1));
    rule->setAnchorPoint({ 0, 0.5f });
    rule->setPosition(plateX, size.height - 31);
    rule->setName(kColumnRuleName);
    card->addChild(rule, 1);
    float y = size.height - 40;
    // Adds a caption at the column's left and a value at its right, then lowers y by 14, so the
    // calls must come in top-down order. The first line sits 40 below the card's top and the
    // second 54, which leaves y at 68 for the gauge. It captures by reference and must not outlive
    // create.
    const auto line = [&](const std::string& caption, const std::string& value) -> engine::Label* {
        engine::Label* left = outlined(caption, 10, NamedColor::DEEPGRAY);
        left->setAnchorPoint({ 0, 0.5f });
        left->setPosition(plateX, y);
        card->addChild(left, 1);
        engine::Label* right = outlined(value, 10, NamedColor::DEEPGRAY);
        right->setAnchorPoint({ 1, 0.5f });
        right->setPosition(plateX + columnWidth, y);
        card->addChild(right, 1);
        y -= 14;
        return right;
    };
    line("討伐Lv：", std::to_string(request->getSubjugationLv()));
    const std::string hpNow = std::to_string(request->getHpNow());
    engine::Label* hp = line("HP：", hpNow + "/" + std::to_string(request->getHpMax()));
    hp->setName(kHpName);
    // The value text begins with the current HP, so its length tells which letters to colour: for
    // 1200/5000 letters 0 to 3 turn yellow, while the slash and the maximum keep their colour.
    for (int i = 0; i < static_cast<int>(hpNow.size()); ++i)
        if (engine::LabelLetter* digit = hp->getLetter(i))
            digit->setColor(NamedColor::YELLOW);
    engine::LayerColor* gauge = engine::LayerColor::create(NamedColor::GRAY_4B, columnWidth, 5);
    gauge->setPosition(plateX, y);
    card->addChild(gauge, 1);
    const float ratio = Calculation::getRatio(static_cast<float>(request->getHpNow()), static_cast<float>(request->getHpMax()));
    // The red bar is a child of the grey one and covers its left part: a ratio of 0.25 on a 148
    // wide column gives 37 points of red.
    gauge->addChild(engine::LayerColor::create(NamedColor::RED_4B, columnWidth * ratio, 5));
    y -= 10;
    const Define define = DefineUtil::getDefine();
    engine::Sprite* people = engine::Sprite::create("Parts/General/IconPeople.png");
    people->setAnchorPoint({ 0, 0.5f });
    people->setPosition(plateX, y);
    card->addChild(people, 1);
    engine::Label* joined = engine::Label::createWithTTF(std::to_string(request->getJoinNum()) + "/"
            + std::to_string(define.DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX), kFont, 10);
    joined->setAnchorPoint({ 0, 0.5f });
    joined->setPosition(plateX + people->getContentSize().width + 3, y);
    card->addChild(joined, 1);
    // The clock starts at the middle of the column, on the same y as the joined count, which keeps
    // to the left half.
    if (showsCountdown(request->getState())) {
        engine::Sprite* clock = engine::Sprite::create("Parts/General/IconClock.png");
        clock->setAnchorPoint({ 0, 0.5f });
        clock->setPosition(plateX + columnWidth / 2, y);
        card->addChild(clock, 1);
        TimeAction* countdown = TimeAction::createTimeAction(
            TimeAction::kFormatHIS, request->getUpdateDateRemainTime(), 9, NamedColor::WHITE_4B);
        countdown->setName(kCountdownName);
        // The time reads from the clock's right, not centred over it.
        countdown->getLabel()->setAnchorPoint({ 0, 0.5f });
        countdown->setPosition(plateX + columnWidth / 2 + clock->getContentSize().width + 3, y);
        card->addChild(countdown, 1);
        countdown->startAction();
    }
    if (callback) {
        // The button's callback may run long after create has returned, so it holds a counted
        // reference to the request and its own copy of the callback. The picture is chosen now,
        // while the state is read from the held request on each tap.
        const engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase> held(request);
        engine::MenuItemSprite* button = Layout::createMenuItemSpriteScale(
            engine::Sprite::create(buttonImage(request->getState())),
            [held, callback](engine::Ref*) {
                callback(held->getState(), DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP);
            },
            TouchSe::Select);
        if (button) {
            button->setName("help_join");
            button->setAnchorPoint({ 1, 1 });
            button->setPosition(size.width - 10, size.height - 30);
            engine::Menu* menu = engine::Menu::create();
            menu->setName(kButtonName);
            // A menu at the card's origin makes the button's position count in card coordinates.
            // The public name kButtonName belongs to this menu, not to the item inside it.
            menu->setPosition(0, 0);
            menu->addChild(button);
            card->addChild(menu, 2);
        }
    }
    return card;
}
