/*
 * Builds one row from left to right: the place image, the two thumbnails, then the name plate, the
 * line and the points. The thumbnails must come first, because the later parts take their x from
 * the first thumbnail's centre and the thumbnail width. Everything hangs below the returned frame,
 * which the caller has to add to a parent.
 */
#include "partner/screens/PartnerBattleRankingView.h"

#include "partner/data/PartnerMainData.h"

#include "avatar/AvatarThumTouch.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/Rank.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr std::uint32_t kMaxImageRank = 10;

engine::Label* text(const std::string& value, float size, const engine::Vec2& anchor)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    label->setAnchorPoint(anchor);
    return label;
}

} // namespace

engine::Node* PartnerBattleRankingView::createView(const BasePartnerBattleData::Data& pair, const engine::Rect& touchArea)
{
    const bool own = pair.partner_id == PartnerMainData::getInstance()->getData().partner_id;
    engine::Scale9Sprite* frame = own ? Layout::makePopupFrame({ kWidth, kHeight }) : Layout::makePopupFrameRed({ kWidth, kHeight });
    frame->setName(own ? "ownPair" : "pair");
    engine::Scale9Sprite* plate = own ? Layout::makeYellowPopup({ 200, 25 }) : Layout::makeOrangeBase({ 200, 25 });
    engine::Scale9Sprite* line = own ? Layout::makeLineBrown({ 200, 1 }) : Layout::makeOrangeBase({ 200, 1 });
    const char* mount = own ? "Parts/Thum/RoundThumbnailMountBlue.png" : "Parts/Thum/RoundThumbnailMountRed.png";
    const char* ring = own ? "Parts/Thum/RoundThumbnailFrameBlue.png" : "Parts/Thum/RoundThumbnailFrameRed.png";

    engine::Sprite* place = Layout::createSpriteOrEmpty(Rank::getRankSpritePath(pair.rank));
    const engine::Size placeSize = place->getContentSize();
    place->setPosition(placeSize.width / 2 - 5, kHeight / 2);
    frame->addChild(place, 1);
    // Places 1 to 10 are shown by the image alone. From 11 on the image moves up by a quarter of
    // its height, 10 points for one 40 high, and a label is hung on it, placed in the image's own
    // coordinates.
    if (pair.rank > kMaxImageRank) {
        place->setPositionY(place->getPositionY() + placeSize.height / 4);
        engine::Label* over = Rank::createRankImageRankOverLabel(pair.rank);
        over->setPosition(placeSize.width - 10, placeSize.height / 2 - 12);
        place->addChild(over);
    }

    float firstX = 0;
    float thumWidth = 0;
    // A running left edge: after a place image 50 wide, thumbnails 60 wide are centred at 80 and
    // 140. One that cannot be created takes no width, so the other moves into its slot.
    float x = placeSize.width;
    for (const BasePartnerBattleData::PartnerUserData* member : { &pair.request_user, &pair.invite_user }) {
        AvatarThumTouch* thum
            = AvatarThumTouch::create(member->avatar_id, member->appearance, mount, ring, nullptr, nullptr, nullptr);
        if (!thum)
            continue;
        thumWidth = thum->getContentSize().width;
        x += thumWidth / 2;
        // 0 stands for not set yet, so this keeps the centre of the first thumbnail actually made.
        if (firstX == 0)
            firstX = x;
        thum->setPosition(x, kHeight / 2);
        x += thumWidth / 2;
        if (TouchNode* touch = thum->getTouchNode()) {
            touch->setTouchArea(touchArea);
            touch->setTouchAreaFlg(true);
        }
        frame->addChild(thum, 2);
    }

    plate->setAnchorPoint({ 0, 0.5f });
    // Starts at the first thumbnail's centre and lies at z 1, below the thumbnails at z 2, which
    // cover its left part.
    plate->setPosition(firstX, kHeight - 25);
    frame->addChild(plate, 1);
    engine::Label* name = text(pair.tag_name, 13, { 0, 0.5f });
    name->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    // Clears the thumbnails: with a width of 60 the name starts 90 from the plate's left, where
    // the second thumbnail ends.
    name->setPosition(60 + thumWidth / 2, plate->getContentSize().height / 2);
    plate->addChild(name);

    line->setAnchorPoint({ 0, 0.5f });
    line->setPosition(firstX, 10);
    line->setScaleY(0.5f);
    frame->addChild(line, 1);
    engine::Label* caption = text("獲得PP：", 10, { 0, 0 });
    caption->setPosition(firstX + 60 + thumWidth / 2, 10 + 6);
    frame->addChild(caption, 1);
    engine::Label* points = text(std::to_string(pair.total_pp), 11, { 1, 0 });
    points->setName("pp");
    // Anchored at its right, so longer numbers grow to the left; with firstX 80 and a line of 200
    // it ends at 277.
    points->setPosition(firstX + line->getContentSize().width - 3, 10 + 6);
    frame->addChild(points, 1);
    return frame;
}
