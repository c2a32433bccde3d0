/*
 * Leads the player from an expedition slot to a departure in two screens: a scrolling list of
 * today's expeditions, then a grid of guardians to send. The slot number is handed from screen to
 * screen, and the tapped row adds a copy of its expedition, so the second screen needs nothing
 * from the first. There a tapped guardian's uid is stored, confirmed in a popup and sent with slot
 * and expedition in one start request. Success leads through the departure staging back to the
 * hub, and a changed day leads to the hub after a notice.
 */
#include "guardian/screens/GuardianTreasureSelectScene.h"

#include "guardian/data/GuardianTreasureToday.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/requests/GuardianTreasureConnects.h"
#include "guardian/screens/GuardianTreasureAnimScene.h"
#include "guardian/screens/GuardianTreasureParts.h"
#include "guardian/screens/GuardianTreasureScene.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/AreaObjectSprite.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/ScrollBar.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace {

// Unwinds to the root scene and then swaps that root for a new hub, so no older screen stays
// beneath it. Passing true makes the hub fetch offer and slots again, which it needs after a
// departure. If the hub cannot be built, the old root scene stays on show.
void toHub()
{
    engine::Director::getInstance()->popToRootScene();
    if (MyScene* hub = GuardianTreasureScene::scene(true))
        engine::Director::getInstance()->replaceRootScene(hub);
}

} // namespace

// --- the expedition list ---

MyScene* GuardianTreasureSelectScene::scene(std::int8_t slot)
{
    MyScene* scene = MyScene::create();
    GuardianTreasureSelectScene* layer = create(slot);
    // Null means that the screen could not be built, for instance without an offer; the caller
    // must test for it before replacing a scene.
    if (!scene || !layer)
        return nullptr;
    scene->setName("GuardianTreasureSelectScene");
    scene->addChild(layer);
    return scene;
}

GuardianTreasureSelectScene* GuardianTreasureSelectScene::create(std::int8_t slot)
{
    auto* layer = new GuardianTreasureSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(slot));
}

// Leaves out a part that is zero: 90 gives "1時間30分", 120 gives "2時間", 45 gives "45分", and 0 gives
// an empty string.
std::string GuardianTreasureSelectScene::durationText(std::uint32_t minutes)
{
    const std::uint32_t hours = minutes / 60;
    const std::uint32_t rest = minutes % 60;
    std::string text;
    if (hours != 0)
        text += std::to_string(hours) + "時間";
    if (rest != 0)
        text += std::to_string(rest) + "分";
    return text;
}

bool GuardianTreasureSelectScene::init(std::int8_t slot)
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianTreasureSelectScene");
    m_slot = slot;
    const GuardianTreasureParts::Frame frame = GuardianTreasureParts::addFrame(this, [] { toHub(); });
    // The offer comes from file data here, with no request sent from this screen; without it init
    // fails and no scene is made.
    m_today = GuardianTreasureToday::createWidthFileData();
    if (!m_today)
        return false;
    addChild(m_today);

    // Adding half the height to the position gives the upper edge for a footer anchored at its
    // middle: position 40 and height 80 give 80. Without a footer the list starts at 0.
    const float footerTop = frame.footer ? frame.footer->getPositionY() + frame.footer->getContentSize().height / 2 : 0;
    // The two offsets leave the list's top 2 below the content top. The height taken from it is
    // clamped at 0, so a very short screen gives an empty list area instead of a negative one.
    const float top = frame.contentTop + 25 - 27;
    // Made first: the rows take touches only inside it.
    m_scroll = engine::ui::ScrollView::create(engine::Size(getContentSize().width, std::max(0.0f, top - footerTop)));
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData { getContentSize().width, 0, 20, 20, 0, 0 });
    // Every area of the offer in ascending order: an offer need not number
    // its areas without gaps, and a gap must not hide the areas after it.
    for (const auto& [area, treasure] : m_today->getTreasureMap()) {
        // Areas below 1 and entries without an expedition get no row.
        if (area < 1 || !treasure)
            continue;
        if (engine::Node* row = makeIndex(treasure)) {
            m_rows.push_back(row);
            stack->nodePush(row, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 25, 0, 0 });
        }
    }
    // The stack goes in after its rows are pushed, because the minimum offset asked for below
    // depends on the container's full height.
    m_scroll->setContainer(stack);
    m_scroll->setName("treasureScroll");
    m_scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scroll->setBounceable(true);
    m_scroll->setIgnoreAnchorPointForPosition(false);
    m_scroll->setAnchorPoint(engine::Vec2(0.5f, 0));
    m_scroll->setPosition(getContentSize().width / 2, footerTop);
    // With y growing upwards, the minimum offset shows the top of the list: a view 600 high over a
    // container 900 high starts at -300. At offset 0 the player would see the last rows first.
    m_scroll->setContentOffset(m_scroll->minContainerOffset(), false);
    addChild(m_scroll, 1);
    if (engine::Node* bar = ScrollBar::createBarNode(m_scroll))
        addChild(bar, 1);
    return true;
}

// Returns null without an expedition or a layout, and init then leaves the row out. The tap
// handler needs m_scroll, so the scroll view has to exist before the first row is made.
engine::Node* GuardianTreasureSelectScene::makeIndex(GuardianTreasure* treasure)
{
    engine::Node* row = treasure ? engine::layout::createNode(kRowLayout) : nullptr;
    if (!row)
        return nullptr;
    row->setName("treasureRow");
    row->setIgnoreAnchorPointForPosition(false);
    const Define d = DefineUtil::getDefine();
    auto* icon = engine::layout::childAs<engine::ui::ImageView>(row, { 270, 520 });
    // An attribute id of 0 marks an expedition that is labelled by tribe. The row shows one of the
    // two, and the attribute wins if both are set.
    if (treasure->getAttrId() != 0) {
        GuardianTreasureParts::setText(row, { 270, 521 }, d.getAttrNameFromId(treasure->getAttrId()) + "属性");
        if (icon)
            icon->loadTexture(Thum::getAttrIconPath(treasure->getAttrId()));
    } else {
        GuardianTreasureParts::setText(row, { 270, 521 }, d.getGuardianTribeNameFromId(treasure->getTribeId()));
        if (icon)
            icon->loadTexture(Thum::getGuardianTribeIconPath(treasure->getTribeId()));
    }
    GuardianTreasureParts::setText(row, { 270, 272 }, treasure->getTreasureName());
    GuardianTreasureParts::setText(row, { 270, 522 }, durationText(treasure->getMinutes()));
    // The layout's placeholder only supplies position and parent. It is removed after the picture
    // has taken its place, so a picture that cannot be created leaves the placeholder standing.
    if (engine::Node* place = engine::layout::getChildByTagPath(row, { 270, 517 })) {
        if (AreaObjectSprite* picture
            = AreaObjectSprite::create(static_cast<int>(treasure->getIconId()), nullptr, true)) {
            picture->setPosition(place->getPosition());
            place->getParent()->addChild(picture);
            place->removeFromParent();
        }
    }
    // The tap handler keeps its own reference, so the expedition stays valid for as long as the
    // handler exists.
    engine::RefPtr<GuardianTreasure> held { treasure };
    TouchNode* touch = TouchNode::addTouchNode(
        row,
        [this, held](engine::Ref*) {
            // A touch that dragged the list chose nothing.
            if (m_scroll && m_scroll->isTouchMoved())
                return;
            // The next scene gets a separate object rebuilt from the value map, since this screen
            // and its offer are about to be replaced. If that scene cannot be made, the list
            // simply stays.
            engine::RefPtr<GuardianTreasure> copy { GuardianTreasure::create(held->getValueMap()) };
            if (MyScene* next = GuardianTreasureListScene::scene(m_slot, copy.get()))
                engine::Director::getInstance()->replaceScene(next);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch) {
        touch->setRetRef(treasure);
        touch->setScaleFlg(false, 0, 0);
        // Only inside the list: a row scrolled under the buttons takes no tap.
        touch->setEffectiveRangeNode(m_scroll);
    }
    return row;
}

// --- the guardian grid ---

GuardianTreasureListTableLayer* GuardianTreasureListTableLayer::create(
    UserGuardianManager* manager, const engine::Size& size, GuardianTreasure* treasure)
{
    auto* layer = new GuardianTreasureListTableLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(manager, size, treasure));
}

bool GuardianTreasureListTableLayer::init(
    UserGuardianManager* manager, const engine::Size& size, GuardianTreasure* treasure)
{
    // Set before the base class starts, so that a thumbnail built during its init would already
    // find the expedition to compare with.
    m_treasure = treasure;
    return GuardianListTableLayer::init(manager, size, kSortFile);
}

// One match is enough. For an expedition with attribute 2 and tribe 5, a guardian with attribute 2
// and tribe 1 is favoured, and so is one with attribute 1 and tribe 5, but not one with attribute
// 1 and tribe 1. Null on either side counts as not favoured.
bool GuardianTreasureListTableLayer::isFavoured(const UserGuardian* guardian, const GuardianTreasure* treasure)
{
    if (!guardian || !treasure)
        return false;
    return guardian->getAttrId() == treasure->getAttrId() || guardian->getTribeId() == treasure->getTribeId();
}

// A guardian whose treasure lock flag is set cannot be chosen. The guardian must not be null.
bool GuardianTreasureListTableLayer::checkItemTouch(UserGuardian* guardian)
{
    return !guardian->getTreasureLockFlg();
}

// Hands back the thumbnail it was given on every path, marked or not, so the two builders below
// can return the result directly. A null thumbnail stays null.
engine::Node* GuardianTreasureListTableLayer::addChance(engine::Node* thumb, UserGuardian* guardian) const
{
    if (!thumb || !isFavoured(guardian, m_treasure.get()))
        return thumb;
    engine::Sprite* icon = engine::Sprite::create(kChanceIcon);
    if (!icon)
        return thumb;
    icon->setName(kChanceName);
    const engine::Size size = thumb->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2 + 22);
    // Fades out for 0.7 seconds and back in for 0.7, so one blink takes 1.4 seconds and repeats
    // for as long as the icon runs.
    icon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.7f, 0), engine::FadeTo::create(0.7f, 255))));
    thumb->addChild(icon);
    return thumb;
}

// Differs from makeThumFalse only in the first flag; both pass through addChance, so a favoured
// guardian keeps its mark in either state.
engine::Node* GuardianTreasureListTableLayer::makeThumTrue(UserGuardian* guardian)
{
    return addChance(guardian->createStatusThum(false, false, UserGuardian::Treasure), guardian);
}

engine::Node* GuardianTreasureListTableLayer::makeThumFalse(UserGuardian* guardian)
{
    return addChance(guardian->createStatusThum(true, false, UserGuardian::Treasure), guardian);
}

MyScene* GuardianTreasureListScene::scene(std::int8_t slot, GuardianTreasure* treasure)
{
    MyScene* scene = MyScene::create();
    GuardianTreasureListScene* layer = create(slot, treasure);
    if (!scene || !layer)
        return nullptr;
    scene->setName("GuardianTreasureListScene");
    scene->addChild(layer);
    return scene;
}

GuardianTreasureListScene* GuardianTreasureListScene::create(std::int8_t slot, GuardianTreasure* treasure)
{
    auto* layer = new GuardianTreasureListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(slot, treasure));
}

bool GuardianTreasureListScene::init(std::int8_t slot, GuardianTreasure* treasure)
{
    if (!engine::Layer::init() || !treasure)
        return false;
    setName("GuardianTreasureListScene");
    m_slot = slot;
    m_treasure = treasure;
    m_share = ShareMyUserGuardianManager::create();
    UserGuardianManager* manager = m_share ? m_share->getManager() : nullptr;
    if (!manager)
        return false;
    // The manager used by the frame and the table comes from this share object, which is kept as a
    // child for the life of the screen.
    addChild(m_share);
    // Going back builds a new expedition list for the same slot and makes it the root scene. The
    // handler captures the slot by value and not this, because the switch removes this screen.
    if (!initFrame("探検", "", manager, kLongPressHint, [slot] {
            engine::Director::getInstance()->popToRootScene();
            if (MyScene* list = GuardianTreasureSelectScene::scene(slot))
                engine::Director::getInstance()->replaceRootScene(list);
        }))
        return false;
    addSortItem(GuardianTreasureListTableLayer::kSortFile, [this] { onSort(); });
    m_table = GuardianTreasureListTableLayer::create(manager, getListSize(), treasure);
    if (!m_table)
        return false;
    placeList(m_table);
    m_table->setSelectIndexCallBack([this](GuardianListTableIndex* index) { onIndexSelect(index); });
    m_table->setSelectLongIndexCallBack([this](GuardianListTableIndex* index) { onIndexLongSelect(index); });
    addChild(m_table, 1);
    return true;
}

// The uid is stored before the popup opens, since onPushConnect receives no guardian and reads it
// from the member. Answering no only pops the popup, and the next tap overwrites the uid.
void GuardianTreasureListScene::onIndexSelect(GuardianListTableIndex* index)
{
    if (!index || !index->guardian)
        return;
    m_selectedUid = index->guardian->getUId();
    FlexibleLayer* body = FlexibleLayer::create(FlexibleLayerData {});
    if (engine::Sprite* thumb = index->guardian->createThum(UserGuardian::Normal))
        body->nodePush(thumb, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 10, 10, 0 });
    engine::Label* text
        = GuardianTreasureParts::makeMessage("「" + index->guardian->getGuardianName() + "」を\n探検に行かせますか？");
    Str::bracketsConversion(text, "「", "」");
    body->nodePush(text, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 20, 0, 0 });
    PopupBase* popup = PopupBase::createWithNode(
        body, "確認", "はい", [this](engine::Ref*) { onPushConnect(); }, "いいえ",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr);
    GuardianTreasureParts::push(popup, "GuardianTreasureStartCheck");
}

void GuardianTreasureListScene::onPushConnect()
{
    // The popup is a scene of its own, so it is popped first; it then closes even when the request
    // is refused or cannot be created.
    engine::Director::getInstance()->popScene();
    // One start per choice while it runs.
    if (m_sending)
        return;
    GuardianTreasureStartConnect* request = GuardianTreasureStartConnect::create();
    if (!request)
        return;
    // Set only once a request exists, so a failed creation leaves the choice open. The error
    // handler clears it for another try; the success and day-change handlers leave it set, as both
    // lead on to another screen.
    m_sending = true;
    request->setGuardianUId(static_cast<std::int32_t>(m_selectedUid));
    request->setGuardianTreasureId(m_treasure->getGuardianTreasureId());
    request->setSlotId(m_slot);
    request->setEndRemoveFlg(true);
    request->setErrDayToDay([this] { onErrDayToDay(); });
    request->setOnSuccess([this] { onEndConnect(); });
    request->setOnErr([this] { m_sending = false; });
    // The handlers are all in place and the request is held by the scene before it connects, so
    // even an immediate answer would find them.
    addChild(request);
    request->connect();
}

// The scene change waits for the scheduler instead of running inside the request's own callback.
// The uid is copied, so the delayed step does not read this screen's members.
void GuardianTreasureListScene::onEndConnect()
{
    const std::uint32_t uid = m_selectedUid;
    scheduleOnce(
        [uid](float) {
            MyScene* staging = GuardianTreasureAnimScene::scene(uid, [] { toHub(); });
            // The expedition has already started by now, so a staging that cannot be built is
            // skipped and the player goes straight to the hub.
            if (staging)
                engine::Director::getInstance()->pushScene(staging);
            else
                toHub();
        },
        0, "treasureDeparture");
}

// Shown when the offer changed before the start was accepted. The popup has a single button, which
// leads to a hub that downloads again, so the outdated expedition cannot be sent from here once
// more.
void GuardianTreasureListScene::onErrDayToDay()
{
    scheduleOnce(
        [](float) {
            engine::Label* text = GuardianTreasureParts::makeMessage("探検場所が更新されたため\n画面を更新します", 18);
            auto* body = engine::Node::create();
            if (text) {
                // The extra 50 and the 0.7 anchor set the text a little below the middle. Text 40
                // high gives a body of 90 with its centre at 45, and the text spans 17 to 57.
                body->setContentSize(engine::Size(text->getContentSize().width, text->getContentSize().height + 50));
                text->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
                text->setPosition(body->getContentSize().width / 2, body->getContentSize().height / 2);
                body->addChild(text);
            }
            PopupBase* popup
                = PopupBase::createWithNode(body, "確認", "", nullptr, "", nullptr, "閉じる", [](engine::Ref*) {
                      MyTransition::fadeReplace([]() -> engine::Scene* { return GuardianTreasureScene::scene(true); });
                  });
            GuardianTreasureParts::push(popup, "GuardianTreasureDayChanged");
        },
        0, "treasureDayChanged");
}

void GuardianTreasureListScene::onIndexLongSelect(GuardianListTableIndex* index)
{
    // The callback holds its own reference to the table, so the reload works on a live object
    // whenever the detail pages call it.
    engine::RefPtr<GuardianTreasureListTableLayer> table(m_table);
    openDetailPages(m_table, index, [table] { table->reload(true); });
}

// The old header item is removed before a new one is added, otherwise each sort would leave
// another behind. The table then loads the same sort file that the item was made from.
void GuardianTreasureListScene::onSort()
{
    if (HeaderTitle* title = getHeader() ? getHeader()->getHeaderTitle() : nullptr)
        title->removeItem();
    addSortItem(GuardianTreasureListTableLayer::kSortFile, [this] { onSort(); });
    if (m_table)
        m_table->loadSortFile(GuardianTreasureListTableLayer::kSortFile);
}
