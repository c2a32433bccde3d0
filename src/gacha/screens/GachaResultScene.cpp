/*
 * Shows what a draw brought and then leads the player back to the gacha top. The layer copies the
 * run result, loads the managers of owned items, and lays out either a single detail page or a
 * ring of thumbnails. A delayed call then starts resultPopUp, which steps through the notices by a
 * counter; the popups' close buttons call it again. Until it reaches its end, m_noticesDone stays
 * false and both the thumbnails and the back button ignore taps. Leaving goes through retScene,
 * which works once per layer.
 */
#include "gacha/screens/GachaResultScene.h"

#include "gacha/screens/GachaNoticePopup.h"
#include "gacha/screens/GachaScene.h"
#include "gacha/screens/GachaScreenParts.h"

#include "data/Define.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "reward/data/RewardOperation.h"
#include "reward/screens/ItemDetailListView.h"
#include "reward/screens/ItemDetailLoadPart.h"
#include "reward/screens/RewardDetailPart.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace {

// Tag under which the layout of the bottom bar holds the back button.
constexpr int kBackTag = 271;
constexpr double kPi = 3.141592;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

} // namespace

// The scene is returned even when the layer cannot be built; it then holds nothing but has its
// name and the gacha music, so a caller gets a scene to show either way.
MyScene* GachaResultScene::scene(const GachaRunResult& result)
{
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName("GachaResultScene");
    if (GachaResultScene* layer = create(result))
        scene->addChild(layer);
    return scene;
}

GachaResultScene* GachaResultScene::create(const GachaRunResult& result)
{
    auto* layer = new GachaResultScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(result));
}

engine::Vec2 GachaResultScene::ringPosition(std::size_t index, std::size_t count)
{
    // This keeps both unsigned subtractions below from wrapping and the divisor from being 0:
    // count 1 would divide by 0, and index 0 would become a huge number.
    if (count < 2 || index < 1)
        return { 0, 0 };
    const double degrees = static_cast<double>(index - 1) * 360.0 / static_cast<double>(count - 1);
    const double radians = degrees * kPi / 180.0;
    return { static_cast<float>(std::sin(radians) * kRingRadius),
        static_cast<float>(std::cos(radians) * kRingRadius * 1.2) };
}

std::string GachaResultScene::presentNotice(const std::vector<RewardModel>& hits)
{
    const auto sent = static_cast<std::size_t>(
        std::count_if(hits.begin(), hits.end(), [](const RewardModel& hit) { return hit.reward_present_flg != 0; }));
    // Tested before the comparison with the size, because with no hits at all 0 == 0 would report
    // that everything was sent. With three hits of which one is flagged, the text is kSomeSent.
    if (sent == 0)
        return {};
    return sent == hits.size() ? kAllSent : kSomeSent;
}

bool GachaResultScene::init(const GachaRunResult& result)
{
    if (!engine::Layer::init())
        return false;
    // The copy has to be in place before addSingle and addRing, which read m_result and not the
    // parameter.
    m_result = result;
    m_gacha = GachaData::createWithFile(result.gachaId);
    if (m_gacha)
        addChild(m_gacha.get());
    // ownedPage looks up drawn items in these two managers, so they are created before addSingle
    // can ask for a page.
    m_equipment = UserEquipmentManager::createWithNowAvatar();
    m_guardians = MyUserGuardianManager::create();
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // The bar is loaded before the rewards because its height is what addSingle leaves free at the
    // bottom. Without the layout the height stays 0, m_back stays null and there is no back
    // button.
    engine::Node* bar = engine::layout::createNode("Layouts/Gacha/GachaEndParts.csb");
    float barHeight = 0;
    if (bar) {
        barHeight = bar->getContentSize().height;
        bar->setAnchorPoint({ 0.5f, 0.5f });
        bar->setIgnoreAnchorPointForPosition(false);
        bar->setPosition(origin.x + visible.width / 2, origin.y + barHeight / 2);
        addChild(bar, 10);
        m_back = engine::layout::findNodeByTag(bar, kBackTag);
    }
    // With no hits neither branch runs: the layer has no background or reward, but the bar and the
    // notices still work.
    if (result.hitItems.size() == 1)
        addSingle(barHeight);
    else if (!result.hitItems.empty())
        addRing();
    if (auto* back = dynamic_cast<engine::ui::Widget*>(m_back)) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(back))
            button->setPressedActionEnabled(true);
        back->setName(kBackName);
        // A tap while notices are pending is dropped, not remembered. When the gacha's data could
        // not be loaded, kind 1 is used, which the gacha top accepts as a valid tab.
        TouchWidget::addTouchWidget(
            back,
            [this](engine::ui::Widget*) {
                if (m_noticesDone)
                    retScene(static_cast<GachaKind>(m_gacha ? m_gacha->getKind() : 1));
            },
            nullptr, nullptr, TouchSe::Return);
    }
    m_noticesDone = false;
    m_noticeStep = 0;
    scheduleOnce([this](float) { resultPopUp(); }, kFirstNoticeDelay, "resultPopUp");
    return true;
}

// An item sent to the present box is not looked up among the owned ones; it gets the general
// reward page, as does any hit for which ownedPage finds nothing.
void GachaResultScene::addSingle(float barHeight)
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    const RewardModel& hit = m_result.hitItems.front();
    ItemDetailPart* part = hit.reward_present_flg ? nullptr : ownedPage(hit, 0, hit.reward_new_flg);
    if (!part)
        part = RewardDetailPart::create(0, hit);
    if (!part)
        return;
    addChild(part);
    // The page is asked to fill the height above the bar and is then hung from the top edge. With
    // a visible height of 568 and a bar of 50 it is built for 518.
    if (engine::Layer* page = part->createLayer(visible.height - barHeight)) {
        page->setPosition(origin.x, origin.y + visible.height - page->getContentSize().height);
        addChild(page, 1);
    }
}

void GachaResultScene::addRing()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgDetail.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    engine::Node* ring = engine::Node::create();
    ring->setContentSize({ 50, 50 });
    ring->setAnchorPoint({ 0.5f, 0.5f });
    ring->setIgnoreAnchorPointForPosition(false);
    ring->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2 + 35);
    ring->setName("gacha_ring");
    addChild(ring, 1);
    // The count covers every hit, including those without a thumbnail. A missing thumbnail
    // therefore leaves a gap in the ring and does not shift the others.
    const std::size_t count = m_result.hitItems.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* thumb = RewardOperation::getRewardThum(m_result.hitItems[i], true, false);
        if (!thumb)
            continue;
        // (25, 25) is the middle of the 50 by 50 ring node, so ringPosition's offsets are taken
        // from its centre.
        const engine::Vec2 at = engine::Vec2(25, 25) + ringPosition(i, count);
        thumb->setPosition(at);
        // The first reward is enlarged by half relative to the scale it came with, and drawn above
        // its neighbours where they overlap.
        if (i == 0)
            thumb->setScale(thumb->getScale() * 1.5f);
        thumb->setName("gacha_thum_" + std::to_string(i));
        ring->addChild(thumb, i == 0 ? 1 : 0);
        // The index is captured by value and is the place in hitItems, the same number
        // callbackEquipTouch checks and passes on.
        TouchNode::addTouchNode(
            thumb, [this, i](engine::Ref*) { callbackEquipTouch(i); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
    }
}

// Closing pops the popup first; the next step then runs from the scheduler and not inside the
// button's callback.
void GachaResultScene::pushNotice(const char* name, const std::string& title, const std::string& message, float size)
{
    GachaNoticePopup::push(name, { title, message, size, "閉じる" }, [this] {
        engine::Director::getInstance()->popScene();
        scheduleOnce([this](float) { resultPopUp(); }, 0, "resultPopUp");
    });
}

// The step is raised before its popup is pushed, so the call made on closing goes on with the next
// one. A step with nothing to show falls through within the same call: a draw without any notice
// runs from 0 to 3 at once and opens the screen for taps.
void GachaResultScene::resultPopUp()
{
    if (m_noticeStep == 0) {
        m_noticeStep = 1;
        const std::string notice = presentNotice(m_result.hitItems);
        if (!notice.empty()) {
            pushNotice("GachaPresentBoxNotice", "プレゼントBOX通知", notice, 12);
            return;
        }
    }
    if (m_noticeStep == 1) {
        m_noticeStep = 2;
        if (!m_result.presentItems.empty()) {
            if (PopupBase* frame = makePresentPop()) {
                if (MyScene* popup = PopupBaseScene::scene(frame, nullptr)) {
                    popup->setName("GachaPresentPopup");
                    engine::Director::getInstance()->pushScene(popup);
                }
            }
        }
    }
    if (m_noticeStep == 2) {
        m_noticeStep = 3;
        if (m_result.eventBoxFlg) {
            pushNotice("GachaBoxResetNotice", "ガチャリセット完了", kBoxReset, 18);
            return;
        }
    }
    m_noticesDone = true;
}

PopupBase* GachaResultScene::makePresentPop()
{
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(m_result.presentTitle, "閉じる", [this](engine::Ref*) {
        engine::Director::getInstance()->popScene();
        scheduleOnce([this](float) { resultPopUp(); }, 0, "resultPopUp");
    });
    // A frame without a base is still returned, with its title and close button but without
    // message and pictures; a null frame comes back as null.
    engine::Node* base = frame ? frame->getBase() : nullptr;
    if (!base)
        return frame;
    const engine::Size size = base->getContentSize();
    engine::Label* message = engine::Label::createWithTTF(
        m_result.presentMessage, GachaScreenParts::kFont, 18, engine::Size::ZERO, engine::TextHAlignment::Center);
    message->setLineHeight(43);
    message->setPosition(size.width / 2, size.height / 2 + 50);
    base->addChild(message);
    FlexibleLayer* row = FlexibleLayer::create(FlexibleLayerData {});
    for (const RewardModel& present : m_result.presentItems) {
        engine::Node* thumb = RewardOperation::getRewardThum(present, true, false);
        if (!thumb)
            continue;
        // The content size ignores scaling, so it is multiplied by the scale to get the size on
        // screen. A thumbnail 100 wide at scale 0.5 counts as 50 and gets a plate of 55.
        const engine::Size thumbSize = thumb->getContentSize() * thumb->getScale();
        engine::Node* plate = Layout::makeLightBrownBase(thumbSize * 1.1f);
        thumb->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(thumb);
        row->nodePush(plate, { FlexibleLayerChildData::kHorizontalCenter, 5, 5, 5, 5 });
    }
    row->setAnchorPoint({ 0.5f, 0.5f });
    row->setIgnoreAnchorPointForPosition(false);
    row->setPosition(size.width / 2, size.height / 2 - 15);
    base->addChild(row);
    return frame;
}

void GachaResultScene::callbackEquipTouch(std::size_t index)
{
    if (!m_noticesDone || index >= m_result.hitItems.size())
        return;
    // Pages are built for the whole draw, not just for the tapped reward, so that the player can
    // leaf through it. A hit with no instance id, or whose instance is not found, gets the general
    // reward page. The new mark is left off here, unlike on the single page.
    ItemDetailListView::Pages pages;
    for (std::size_t i = 0; i < m_result.hitItems.size(); ++i) {
        const RewardModel& hit = m_result.hitItems[i];
        ItemDetailPart* page = hit.reward_user_u_id == 0 ? nullptr : ownedPage(hit, static_cast<std::uint32_t>(i), false);
        if (!page)
            page = RewardDetailPart::create(static_cast<std::uint32_t>(i), hit);
        if (page)
            pages.push_back(page);
    }
    if (MyScene* view
        = ItemDetailListView::scene(pages, static_cast<std::uint32_t>(index), [] {}, false, true, 0))
        engine::Director::getInstance()->pushScene(view);
}

// reward_id holds the category here, while reward_user_u_id names the instance. A null result is
// no error: both callers then fall back to RewardDetailPart.
ItemDetailPart* GachaResultScene::ownedPage(const RewardModel& hit, std::uint32_t detailId, bool newFlg)
{
    const Define define = DefineUtil::getDefine();
    if (hit.reward_id == define.DEF_REWARD_KIND_EQUIPMENT && m_equipment) {
        UserEquipment* owned = m_equipment->getData(hit.reward_user_u_id);
        EquipmentDetailPart* page = owned ? EquipmentDetailPart::create(detailId, owned) : nullptr;
        if (page)
            page->setNewFlg(newFlg);
        return page;
    }
    if (hit.reward_id == define.DEF_REWARD_KIND_GUARDIAN && m_guardians) {
        UserGuardian* owned = m_guardians->getData(hit.reward_user_u_id, true);
        UserGuardianDetailPart* page = owned ? UserGuardianDetailPart::create(detailId, owned) : nullptr;
        if (page)
            page->setNewFlg(newFlg);
        return page;
    }
    return nullptr;
}

void GachaResultScene::retScene(GachaKind kind)
{
    // Further taps during the fade are ignored, so only one transition starts. The flag is never
    // cleared, as the layer is on its way out.
    if (m_leaving)
        return;
    m_leaving = true;
    const float offset = m_result.scrollOffset;
    // The lambda holds copies and not this, so it does not depend on the layer when the fade calls
    // it. The true makes the gacha top send its request before it builds the tabs.
    MyTransition::fadeReplace([kind, offset] { return GachaScene::scene(kind, true, offset); });
}
