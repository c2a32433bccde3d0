/*
 * Builds the shortfall popup and keeps it in step with the player's stone count. scene makes the
 * popup through init, which sizes the frame and has buildContents fill it. The buy button pushes
 * the purchase list and schedules buyNeedCheck, which compares the current count with
 * m_shownPoint, the count recorded at the last build, and with m_needPoint. A changed count leads
 * to a rebuild, and enough stones to a pop.
 */
#include "shop/screens/PointBuyCheckPopup.h"

#include "shop/data/PaymentCampaign.h"
#include "shop/screens/PointBuyListScene.h"

#include "avatar/data/UserAvatar.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour, float lineHeight)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setColor(colour);
    made->setLineHeight(lineHeight);
    return made;
}

// Reads the count afresh from the current avatar on each call, so a purchase stored in the
// meantime shows up. Without an avatar it gives 0.
std::int64_t currentStones()
{
    const UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    return avatar ? static_cast<std::int64_t>(avatar->getPoint()) : 0;
}

} // namespace

// Returns null when init fails, and out is then left untouched. The pointer handed out carries no
// ownership: the popup is autoreleased and lives with the scene it is put in.
MyScene* PointBuyCheckPopup::scene(std::uint32_t needPoint, PointBuyCheckPopup** out)
{
    auto* popup = new PointBuyCheckPopup();
    if (!engine::autoreleaseIfInitialised(popup, popup->init(needPoint)))
        return nullptr;
    if (out)
        *out = popup;
    MyScene* scene = sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag);
    scene->setName("PointBuyCheckPopup");
    return scene;
}

bool PointBuyCheckPopup::init(std::uint32_t needPoint)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_needPoint = needPoint;
    m_frame = PopupBase::createTitlePopupOpenMini(kTitle, "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    // The base is enlarged before buildContents runs, because the contents are centred on its
    // size. The title has to follow the new top edge: a base 200 high becomes 280, with the title
    // at 254.
    if (engine::Node* base = m_frame->getBase()) {
        engine::Size size = base->getContentSize();
        size.height += kBaseGrowth;
        base->setContentSize(size);
        m_frame->setHeadTitlePosY(size.height - 26);
    }
    buildContents();
    return true;
}

// Runs once from init and again from buyNeedCheck, so it must replace what it built before rather
// than add to it.
void PointBuyCheckPopup::buildContents()
{
    engine::Node* base = m_frame ? m_frame->getBase() : nullptr;
    if (!base)
        return;
    // The old contents are found by name, so the new layer must get the same name or the next
    // rebuild would leave two on top of each other.
    if (engine::Node* old = base->getChildByName(kContentsName))
        old->removeFromParent();
    FlexibleLayer* contents = FlexibleLayer::create(FlexibleLayerData {});
    if (!contents)
        return;
    contents->setName(kContentsName);
    FlexibleLayerChildData centred;
    contents->nodePush(label("ルモストーンが不足しています", 13, NamedColor::YELLOW, 29), centred);
    FlexibleLayerChildData spaced;
    spaced.bottom = 5;
    contents->nodePush(label("ルモストーンを購入しますか？", 12, NamedColor::WHITE, 27), spaced);
    if (engine::Node* stones = Layout::createNowPointView()) {
        FlexibleLayerChildData around;
        around.top = 10;
        around.bottom = 5;
        contents->nodePush(stones, around);
    }
    const engine::Size buttonSize(220, 60);
    if (!PaymentCampaign::getInstance()->getBaseAllData().empty()) {
        engine::Scale9Sprite* balloon = Layout::makeBaloonWhiteDropShadow(engine::Size(buttonSize.width, 40));
        balloon->setName("campaign");
        engine::Sprite* mark = Layout::createSpriteOrEmpty("Parts/Shop/IconCampaignSmall.png");
        engine::Label* note = label("キャンペーン実施中!", 12, NamedColor::MAGENTA, 14);
        const float width = mark->getContentSize().width + note->getContentSize().width;
        mark->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Centres mark and note as a pair. With widths 20 and 100 the mark starts at 110 - 60 = 50
        // and the note at 70, both anchored at their left edge.
        mark->setPosition(buttonSize.width / 2 - width / 2, 20);
        note->setAnchorPoint(engine::Vec2(0, 0.5f));
        note->setPosition(mark->getPositionX() + mark->getContentSize().width, 20);
        balloon->addChild(mark);
        balloon->addChild(note);
        contents->nodePush(balloon, centred);
    }
    engine::Scale9Sprite* button = Layout::makeSelectYellowFrame(buttonSize);
    button->setName("buy");
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/StoneIconLarge.png");
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(5, buttonSize.height / 2);
    button->addChild(icon);
    engine::Sprite* acc = Layout::createSpriteOrEmpty("Parts/Header/HeaderTitleAcc.png");
    acc->setAnchorPoint(engine::Vec2(0, 0.5f));
    acc->setPosition(icon->getPositionX() + icon->getContentSize().width + 5, buttonSize.height / 2);
    button->addChild(acc);
    engine::Label* caption = label("ルモストーン購入", 12, NamedColor::WHITE, 14);
    caption->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
    caption->setPosition(buttonSize.width / 2 + 30, buttonSize.height / 2 - 6);
    button->addChild(caption);
    TouchNode::addTouchNode(
        button, [this](engine::Ref* sender) { callbackBuy(sender); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    contents->nodePush(button, centred);
    contents->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 10);
    base->addChild(contents);
    // The baseline for buyNeedCheck. It is taken with each completed build, so the next check
    // compares against the count on screen.
    m_shownPoint = currentStones();
}

void PointBuyCheckPopup::callbackBuy(engine::Ref*)
{
    PointBuyListScene* list = nullptr;
    MyScene* scene = PointBuyListScene::scene(&list);
    if (!scene)
        return;
    // The list reads this flag after a purchase run, to decide whether to close itself and uncover
    // this popup.
    list->setCloseAfterBuyFlg(m_listCloseFlg);
    engine::Director::getInstance()->pushScene(scene);
    // Scheduled on this popup, so the check belongs to the time when it shows again after the
    // list. Each press of the button schedules its own check.
    scheduleOnce([this](float) { buyNeedCheck(); }, kCheckDelay, kCheckKey);
}

void PointBuyCheckPopup::buyNeedCheck()
{
    // One reading serves both tests. With 50 needed and 30 shown, a purchase of 10 gives 40: the
    // contents are rebuilt and the popup stays. A further 20 gives 60, and the popup closes.
    const std::int64_t now = currentStones();
    if (now != m_shownPoint)
        buildContents();
    if (now >= static_cast<std::int64_t>(m_needPoint))
        engine::Director::getInstance()->popScene();
}

void PointBuyCheckPopup::callbackClose(engine::Ref*) { engine::Director::getInstance()->popScene(); }
