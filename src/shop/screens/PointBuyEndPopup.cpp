/*
 * Lays out the result of a finished purchase and, on closing, unwinds the scenes of the run. init
 * places everything relative to the middle of the frame's base: two lines of text, a plate with
 * the count before and after, and an optional note below it. The stone count is read once, and the
 * earlier count is worked out from it, so the avatar's data must be updated before this popup is
 * built.
 */
#include "shop/screens/PointBuyEndPopup.h"

#include "avatar/data/UserAvatar.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kTextSize = 18;
constexpr float kCountSize = 12;

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", size);
    made->setColor(colour);
    return made;
}

// The count is widened to 64 bits and is 0 when there is no current avatar.
std::int64_t currentStones()
{
    const UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    return avatar ? static_cast<std::int64_t>(avatar->getPoint()) : 0;
}

} // namespace

// Gives null when no scene could be made, so the caller has to test the result before pushing it.
MyScene* PointBuyEndPopup::scene(std::int32_t addPoint, std::uint8_t campaignFlg)
{
    auto* popup = new PointBuyEndPopup();
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(popup, popup->init(addPoint, campaignFlg)),
        RenderSceneBase::getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName("PointBuyEndPopup");
    return scene;
}

bool PointBuyEndPopup::init(std::int32_t addPoint, std::uint8_t campaignFlg)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame
        = PopupBase::createTitlePopupOpenMini(kTitle, "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // Without a base there is nowhere to put the contents, but the frame with its title and close
    // button is already set, so the popup still counts as initialised.
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const float middle = size.height / 2;

    engine::Label* head = label("ルモストーンを", kTextSize, NamedColor::WHITE);
    head->setPosition(size.width / 2, middle + 30);
    base->addChild(head);

    // One centred line: the count and "個" in yellow, then "購入しました".
    engine::Node* line = engine::Node::create();
    line->setName("added");
    engine::Label* count = label(std::to_string(addPoint) + "個", kTextSize, NamedColor::YELLOW);
    engine::Label* rest = label("購入しました", kTextSize, NamedColor::WHITE);
    count->setAnchorPoint(engine::Vec2(0, 0.5f));
    rest->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The second label starts where the first ends; both are anchored at their left edge, so the
    // pair reads as one line whatever the number of digits.
    rest->setPositionX(count->getContentSize().width);
    line->addChild(count);
    line->addChild(rest);
    // The node's origin is the left end of the text, so it is moved left by half the joint width.
    // Widths of 40 and 70 put it 55 left of the middle.
    line->setPosition(size.width / 2 - (count->getContentSize().width + rest->getContentSize().width) / 2, middle + 10);
    base->addChild(line);

    const engine::Size plateSize(size.width * 0.8f, 30);
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(plateSize);
    plate->setName("plate");
    plate->setPosition(size.width / 2, middle - 20);
    base->addChild(plate);
    engine::Sprite* possession = Layout::createSpriteOrEmpty("Parts/Equipment/TextPossession.png");
    possession->setAnchorPoint(engine::Vec2(0, 0.5f));
    possession->setPosition(5, plateSize.height / 2);
    plate->addChild(possession);
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/StoneIconSmall.png");
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(possession->getPositionX() + possession->getContentSize().width + 5, plateSize.height / 2);
    plate->addChild(icon);
    engine::Label* arrow = label("→", kCountSize, NamedColor::WHITE);
    arrow->setPosition(plateSize.width / 2 + 22, plateSize.height / 2 - 6);
    plate->addChild(arrow);
    const std::int64_t now = currentStones();
    // The earlier count is derived, not remembered: with 150 held now and 100 added, it shows 50 →
    // 150.
    engine::Label* before = label(std::to_string(now - addPoint), kCountSize, NamedColor::WHITE);
    before->setName("before");
    // Anchored at its right edge, so a longer number grows away from the arrow; the count after it
    // is anchored at the left for the same reason.
    before->setAnchorPoint(engine::Vec2(1, 0.5f));
    before->setPosition(arrow->getPositionX() - arrow->getContentSize().width / 2, arrow->getPositionY());
    plate->addChild(before);
    engine::Label* after = label(std::to_string(now), kCountSize, NamedColor::YELLOW);
    after->setName("after");
    after->setAnchorPoint(engine::Vec2(0, 0.5f));
    after->setPosition(arrow->getPositionX() + arrow->getContentSize().width / 2, arrow->getPositionY());
    plate->addChild(after);

    if (campaignFlg != 0) {
        engine::Label* note = label(kPresentBoxNote, kCountSize, NamedColor::WHITE);
        note->setName("presentBoxNote");
        note->setPosition(size.width / 2, plate->getPositionY() - 30);
        base->addChild(note);
    }
    return true;
}

void PointBuyEndPopup::callbackClose(engine::Ref*)
{
    engine::Director* director = engine::Director::getInstance();
    // Drops two levels at once, this popup and the waiting screen under it: a depth of 4 goes to
    // level 2. The lower bound of 1 keeps the bottom scene in place on a shallow stack.
    director->popToSceneStackLevel(std::max(1, static_cast<int>(director->getSceneStackDepth()) - 2));
}
