/*
 * Draws a stored letter as a list row or as the larger frame of a check, and hands a letter over
 * to the story player. Both drawings are laid out from left to right: avatar thumbnail, stationery
 * picture, date, with the subject plate along the top, each part placed from the measured edge of
 * the one before it. The player is a function installed through setStoryPlayer and kept for the
 * whole program, so play() can do nothing until that has been called.
 */
#include "letter/screens/LetterListParts.h"

#include "letter/screens/LetterScreenParts.h"

#include "avatar/AvatarThumTouch.h"
#include "core/DateTime.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/Item.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

// A local static is built on first use, so the player can be installed at any point of start-up.
// It stays empty, and tests false, until then.
LetterListParts::StoryPlayer& storyPlayer()
{
    static LetterListParts::StoryPlayer installed;
    return installed;
}

constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";
constexpr const char* kFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";

// A picture on its light-brown base, the base returned with its left edge at x.
engine::Node* onBase(engine::Node* parent, engine::Node* picture, float scale, const engine::Vec2& extra, float left,
    float bottom)
{
    // The base is sized from the scaled picture, with extra as the total margin of both sides. A
    // picture of 80 by 80 at 0.8 with an extra of 5 by 2.5 asks for a base of 69 by 66.5.
    const engine::Size scaled(picture->getContentSize().width * scale, picture->getContentSize().height * scale);
    engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(scaled.width + extra.x, scaled.height + extra.y));
    const engine::Size size = base->getContentSize();
    base->setPosition(left + size.width / 2, bottom + size.height / 2);
    parent->addChild(base, 1);
    picture->setScale(scale);
    picture->setPosition(size.width / 2, size.height / 2);
    base->addChild(picture, 1);
    // Callers need the base rather than the picture: its centre plus half its width is the right
    // edge, from which the next part is placed.
    return base;
}

// An unknown item or one with no picture still yields a node, since onBase reads the size of the
// picture without checking for null.
engine::Node* stationeryThumbnail(std::uint32_t itemId)
{
    const ItemData* item = GlobalItem::getInstance()->getBaseData(itemId);
    engine::Sprite* picture = item ? Item::getItemThumImg(*item) : nullptr;
    return picture ? static_cast<engine::Node*>(picture) : Layout::createSpriteOrEmpty("");
}

engine::Node* thumbnail(const LetterListParts::Row& row)
{
    AvatarThumTouch* thumb = AvatarThumTouch::create(row.avatarId, row.appearance, kMount, kFrame, nullptr, nullptr, nullptr);
    return thumb ? static_cast<engine::Node*>(thumb) : Layout::createSpriteOrEmpty("");
}

} // namespace

void LetterListParts::setStoryPlayer(StoryPlayer player) { storyPlayer() = std::move(player); }

// Carries just what goes with the content, which play() passes separately. For an item missing
// from the item data the stationery image keeps the default of SendLetterData.
SendLetterData LetterListParts::playedLetter(const LetterPlayData& letter)
{
    SendLetterData played;
    played.title = letter.title;
    played.itemId = letter.itemId;
    if (const ItemData* item = GlobalItem::getInstance()->getBaseData(letter.itemId))
        played.stationeryImgId = item->img_id;
    return played;
}

// False means that no player is installed or that it made no scene. The director is touched only
// after both checks, so on false the current scene stays and the caller can carry on.
bool LetterListParts::play(const LetterPlayData& letter, Back back)
{
    if (!storyPlayer())
        return false;
    engine::Scene* player = storyPlayer()(letter.content, playedLetter(letter), back);
    if (!player)
        return false;
    // The inbox's popup scene gives way to the player (the list below stays
    // until the player's closing fade); the history's whole stack does.
    if (back == Back::SentHistory)
        engine::Director::getInstance()->replaceRootScene(player);
    else
        engine::Director::getInstance()->replaceScene(player);
    return true;
}

std::string LetterListParts::japanDate(const std::string& pattern, std::int32_t time)
{
    return DateTime::format(pattern, time, DateTime::TimeDiff::Japan);
}

// The subject starts 5 from the left edge of the plate and is centred in height, so titles of
// different lengths line up down a list.
engine::Node* LetterListParts::makeSubjectPlate(const std::string& subject)
{
    engine::Scale9Sprite* plate = Layout::makeMountBlackFrameYellow(engine::Size(237.5f, 22.5f));
    engine::Label* label = engine::Label::createWithTTF(subject, LetterScreenParts::kFont, 13);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    label->setAnchorPoint({ 0, 0.5f });
    label->setPosition(5, plate->getContentSize().height / 2);
    plate->addChild(label);
    return plate;
}

// The caller's function is optional: with an empty one the row is drawn but gets no touch node.
engine::Node* LetterListParts::makeRow(const Row& row, int tag, std::function<void()> tap)
{
    const engine::Size size(305, 65);
    engine::Scale9Sprite* frame = Layout::makePopupFrame(size);
    frame->setTag(tag);
    engine::Node* plate = makeSubjectPlate(row.letter.title);
    plate->setPosition(size.width - 6 - plate->getContentSize().width / 2, size.height - 7 - plate->getContentSize().height / 2);
    frame->addChild(plate, 1);
    engine::Node* thumb = thumbnail(row);
    // The 0.8 has to match the scale given to onBase, and the 2.5 its extra height, or the base is
    // no longer centred in the row. A thumbnail 60 high gives a base of 50.5 and a bottom of 7.25
    // in the 65 of the row.
    const float thumbHeight = thumb->getContentSize().height * 0.8f;
    engine::Node* thumbBase = onBase(frame, thumb, 0.8f, { 5, 2.5f }, 5, (size.height - thumbHeight - 2.5f) / 2);
    const float stationeryLeft = thumbBase->getPosition().x + thumbBase->getContentSize().width / 2 + 5;
    engine::Node* stationeryBase = onBase(frame, stationeryThumbnail(row.letter.itemId), 0.375f, { 2.5f, 2.5f },
        stationeryLeft, 8);
    // The caption and the pattern come from the row, so each list words its own date. One set at
    // the right is smaller and outlined and ends 20 before the row's right edge; otherwise it
    // begins 5 after the stationery.
    engine::Label* date = engine::Label::createWithTTF(row.dateCaption + japanDate(row.datePattern, row.letter.makeDate),
        LetterScreenParts::kFont, row.dateAtRight ? 8 : 9);
    if (row.dateAtRight) {
        date->enableOutline(NamedColor::BLACK_4B, 1);
        date->setAnchorPoint({ 1, 0.5f });
        date->setPosition(size.width - 20, size.height / 2 - 12.5f);
    } else {
        date->setAnchorPoint({ 0, 0.5f });
        date->setPosition(stationeryBase->getPosition().x + stationeryBase->getContentSize().width / 2 + 5,
            size.height / 2 - 12.5f);
    }
    date->setName("date");
    frame->addChild(date, 1);
    if (tap) {
        if (TouchNode* touch = TouchNode::addTouchNode(
                frame,
                [tap = std::move(tap)](engine::Ref*) {
                    // The thumbnail inside the row is an AvatarThumTouch itself. While the flag
                    // shared by that class is set, the row's tap is dropped. The closure owns the
                    // moved function and holds no reference to the row data, which may be gone by
                    // the time of the touch.
                    if (!AvatarThumTouch::getChangeAvatarDetailSceneFlg())
                        tap();
                },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
            touch->setScaleFlg(false, 0, 1);
    }
    return frame;
}

// Takes its date caption as a parameter and uses a fixed pattern; the caption, pattern and side
// stored in the row are for makeRow and are ignored here. The frame has no touch handling of its
// own.
engine::Node* LetterListParts::makeCheckFrame(const Row& row, float width, const std::string& dateCaption)
{
    const engine::Size size(width, 90);
    engine::Scale9Sprite* frame = Layout::makePopupFrame(size);
    engine::Node* plate = makeSubjectPlate(row.letter.title);
    plate->setPosition(size.width / 2, size.height - 7 - plate->getContentSize().height / 2);
    frame->addChild(plate, 1);
    engine::Node* thumbBase = onBase(frame, thumbnail(row), 0.8f, { 5, 2.5f }, 14, 9);
    const float stationeryLeft = thumbBase->getPosition().x + thumbBase->getContentSize().width / 2 + 5;
    engine::Node* stationeryBase
        = onBase(frame, stationeryThumbnail(row.letter.itemId), 0.8f, { 2.5f, 2.5f }, stationeryLeft, 9);
    // The text column hangs on the middle of the stationery base: the rule lies at that height,
    // the caption 5 above it and the date 15 below.
    const float x = stationeryBase->getPosition().x + stationeryBase->getContentSize().width / 2 + 5;
    const float y = stationeryBase->getPosition().y;
    engine::Sprite* rule = Layout::createSpriteOrEmpty("Telescopic/General/VerticalLineBrown.png");
    // Cuts a strip 120 long and 1 high out of the texture, so the rule keeps its length whatever
    // width the frame is given.
    rule->setTextureRect(engine::Rect(5, 10, 120, 1));
    rule->setAnchorPoint({ 0, 0.5f });
    rule->setPosition(x, y);
    frame->addChild(rule, 1);
    engine::Label* caption = engine::Label::createWithTTF(dateCaption, LetterScreenParts::kFont, 10);
    caption->enableOutline(NamedColor::BLACK_4B, 1);
    caption->setAnchorPoint({ 0, 0.5f });
    caption->setPosition(x, y + 5);
    frame->addChild(caption, 1);
    engine::Label* date
        = engine::Label::createWithTTF(japanDate("Y/m/d/ H:i", row.letter.makeDate), LetterScreenParts::kFont, 10);
    date->setAnchorPoint({ 0, 0.5f });
    date->setPosition(x, y - 15);
    date->setName("date");
    frame->addChild(date, 1);
    return frame;
}
