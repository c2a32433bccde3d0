/*
 * Lists the avatar slots two to a screen and leads to switching, creating and buying. reCreate
 * reads the stored slots into m_slots and builds the strip of thumbnails, the pager and the
 * purchase band from them; the pager then calls back into nodeAtPage for its cards. The cards work
 * on the records m_slots holds, so new records come in only together with a rebuild. Taps push
 * confirmation popups, and after a purchase short timers compare the stored slots with the held
 * ones and refresh the price button.
 */
#include "profile/screens/MyStatusAvatarChangeScene.h"

#include "profile/screens/EmphaisCheckPopup.h"
#include "profile/screens/MyStatusAvatarChangeCheck.h"
#include "profile/screens/MyStatusAvatarSlotPurchase.h"
#include "profile/screens/StatusAvatarSlot.h"
#include "profile/screens/StatusAvatarSlotPanels.h"
#include "profile/screens/StatusScreenSources.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "avatar/data/UserAvatarBase.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/ArrowAction.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

// Height of the purchase band at the bottom; the pager starts right above it.
constexpr float kBandHeight = 100;
// 288 points for a pair of pages, so 144 for a single one.
constexpr float kPagerWidth = 0.9f * 320;
constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Label* label(const std::string& text, float size)
{
    return engine::Label::createWithTTF(text, kFont, size);
}

} // namespace

MyScene* MyStatusAvatarChangeScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    auto* layer = new MyStatusAvatarChangeScene();
    if (!scene || !engine::autoreleaseIfInitialised(layer, layer->init()))
        return nullptr;
    scene->setName("MyStatusAvatarChangeScene");
    scene->addChild(layer);
    return scene;
}

bool MyStatusAvatarChangeScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("MyStatusAvatarChangeScene");
    const engine::Size size = getContentSize();
    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    m_header = HeaderEx::create("アバター切り替え", [this] { callbackReturn(); });
    if (!m_header)
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    addChild(m_header, 3);
    // Comes after the header, whose height it subtracts, and before the notice check, which reads
    // the m_avatar it loads.
    reCreate();
    // Delayed because init runs before the caller has the scene to push: a notice pushed from here
    // directly would lie under the list instead of over it.
    if (AvatarData::getEmphaisFlg(m_avatar->getEmphaisFlg(), DefineUtil::getDefine().DEF_EMPHAIS_NEW_AVATAR))
        scheduleOnce([this](float) { callbackEmphaisPopCreate(); }, 0.1f, "emphais_pop");
    return true;
}

MyStatusAvatarChangeScene::SlotMap MyStatusAvatarChangeScene::readStoredSlots()
{
    // Values that are no map and records that cannot be built are skipped. If two records carry
    // the same slot number, the later one replaces the earlier.
    SlotMap slots;
    for (const auto& [key, value] : AvatarData::readAvatarSlot()) {
        const VariantMap* map = value.getMapIf();
        engine::RefPtr<UserAvatarSlot> slot(map ? UserAvatarSlot::create(*map) : nullptr);
        // A record without a slot number has no place on the list.
        if (slot && slot->getSlotId() != 0)
            slots[slot->getSlotId()] = slot;
    }
    return slots;
}

std::size_t MyStatusAvatarChangeScene::releasedCount(const SlotMap& slots)
{
    // A release rank of 0 marks a released slot; a record with any other rank is still locked and
    // is not counted.
    return static_cast<std::size_t>(std::count_if(
        slots.begin(), slots.end(), [](const auto& entry) { return entry.second->getReleaseRank() == 0; }));
}

void MyStatusAvatarChangeScene::renewAvatar()
{
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    // Keeps the previous avatar when no new one can be built, so the stone count used by
    // callbackPurchase stays at its last known value.
    if (!avatar)
        return;
    m_avatar = avatar;
}

std::uint16_t MyStatusAvatarChangeScene::startPage(
    const std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>>& slots, std::uint32_t currentAvatarId)
{
    // Counts the records in front of the current avatar's. If no record matches, the count runs to
    // the end, so four records give 4; reCreate pulls a start beyond the last page back.
    std::size_t count = 0;
    bool found = false;
    for (const auto& [number, slot] : slots) {
        if (slot->getAvatarId() == currentAvatarId) {
            found = true;
            break;
        }
        ++count;
    }
    // The current avatar's slot shown with its left neighbour when it is the last one.
    if (found && count + 1 == slots.size() && count > 0)
        --count;
    // A pair starts on an even page: the third and the fourth of six records both give 2.
    return static_cast<std::uint16_t>(count - count % 2);
}

std::uint16_t MyStatusAvatarChangeScene::rightTarget(std::uint16_t now, std::uint16_t pageCount)
{
    // Guards the remainder below against a division by zero.
    if (pageCount == 0)
        return 0;
    // Steps by a whole pair and wraps at the end: with 6 pages, 2 leads to 4 and 4 leads to 6 % 6
    // = 0.
    const unsigned target = now + 2u;
    return static_cast<std::uint16_t>(target >= pageCount ? target % pageCount : target);
}

std::uint16_t MyStatusAvatarChangeScene::leftTarget(std::uint16_t now, std::uint16_t pageCount)
{
    // With fewer than two pages the wrapped value would fall below zero: 0 + 1 - 2 is -1.
    if (pageCount < 2)
        return 0;
    // The first pair wraps to the last one: with 6 pages, 0 leads to 4, and 4 leads back to 2.
    return static_cast<std::uint16_t>(now < 2 ? now + pageCount - 2 : now - 2);
}

std::uint8_t MyStatusAvatarChangeScene::freeSlotNo() const
{
    const unsigned max = DefineUtil::getDefine().DEF_MAX_AVATAR_SLOT;
    // Finds the lowest number without a record, so records 1, 2 and 4 give 3. The limit of 255
    // keeps the cast from wrapping round to 0, which is the answer for "none left" and never a
    // slot number, as readStoredSlots drops it.
    for (unsigned number = 1; number <= max && number <= 255; ++number)
        if (!m_slots.count(static_cast<std::uint8_t>(number)))
            return static_cast<std::uint8_t>(number);
    return 0;
}

// Tears the list down and builds it again from the stored data; it serves the first build as well
// as the one after a purchase. Everything made here is removed first, by pointer or by tag, so a
// second run does not stack a new set of nodes on the old one.
void MyStatusAvatarChangeScene::reCreate()
{
    if (m_balloon) {
        m_balloon->removeFromParent();
        m_balloon = nullptr;
    }
    renewAvatar();
    for (int tag : { kThumTag, kBandTag, kRightArrowTag, kLeftArrowTag })
        removeChildByTag(tag);
    if (m_pager) {
        m_pager->removeFromParent();
        m_pager = nullptr;
    }
    // Both belonged to the band removed above. They are cleared at once because the band may fail
    // to be built below, and updatePurchaseBtn, which a timer can call later, relies on null to do
    // nothing.
    m_priceButton = nullptr;
    m_priceTouch = nullptr;
    // Read once the cards that point at the old records are gone.
    m_slots = readStoredSlots();

    const Define define = DefineUtil::getDefine();
    // One page for each possible slot, not for each stored record, so numbers without a record get
    // a card too.
    const std::uint16_t pageCount = define.DEF_MAX_AVATAR_SLOT;
    std::uint16_t start = startPage(m_slots, UserData::getInstance()->getAvatarId());
    // Falls back to the last pair: with 6 pages a start of 6 becomes 5 - 1 = 4.
    if (pageCount > 0 && start >= pageCount)
        start = static_cast<std::uint16_t>((pageCount - 1) - (pageCount - 1) % 2);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    float top = origin.y + visible.height - headerHeight;

    // Plain pointers for the thumbnails; the records themselves are held by m_slots.
    std::map<std::uint8_t, UserAvatarSlot*> plain;
    for (const auto& [number, slot] : m_slots)
        plain[number] = slot.get();
    if (StatusAvatarSlotThum* thum = StatusAvatarSlotThum::create(plain)) {
        thum->setCallbackTouch([this](std::uint8_t number) {
            // Turns a slot number counted from 1 into the first page of its pair: slot 4 gives 3 -
            // 1 = 2 and slot 5 gives 4. The check for 0 keeps the subtraction from going negative.
            if (m_pager && number > 0)
                m_pager->gotoPage(static_cast<std::uint16_t>((number - 1) - (number - 1) % 2));
        });
        const float height = thum->getContentSize().height;
        thum->setPosition(origin.x + (visible.width - thum->getContentSize().width) / 2, top - height);
        // What the strip takes is missing from the pager's height, which is worked out from `top`
        // below.
        top -= height;
        addChild(thum, 1, kThumTag);
    }

    engine::Scale9Sprite* bandNode = Layout::makeDotBlack({ visible.width, kBandHeight });
    if (!bandNode)
        return;
    bandNode->setOpacity(100);
    bandNode->setAnchorPoint({ 0.5f, 0.0f });
    bandNode->setPosition(origin.x + visible.width / 2, origin.y);
    addChild(bandNode, 1, kBandTag);
    engine::Sprite* button = Layout::createSpriteOrEmpty("Parts/General/ButtonPriceMount.png");
    button->setName(kPriceButtonName);
    button->setScale(1.15f);
    button->setPosition(visible.width / 2, kBandHeight / 2);
    bandNode->addChild(button);
    const engine::Size buttonSize = button->getContentSize();
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Status/IconAvatarExpand.png");
    icon->setPosition(icon->getContentSize().width / 2 - 10, buttonSize.height / 2);
    button->addChild(icon, 1);
    if (engine::Label* text = label("アバター枠", 15)) {
        text->setColor(NamedColor::DEEPYELLOW);
        text->setPosition(buttonSize.width * 0.4f, buttonSize.height / 2);
        button->addChild(text, 1);
    }
    m_priceButton = button;
    // Created without handlers, since they depend on whether a slot can still be bought;
    // updatePurchaseBtn sets them.
    m_priceTouch = TouchNode::addTouchNode(
        button, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    updatePurchaseBtn();

    const float bottom = origin.y + kBandHeight;
    // Set before the pager is created, because getPageSize and getDoublePageSize answer from it.
    // With top at 370 and bottom at 100 the pages are 270 high; on a screen too low for everything
    // the height stops at 0.
    m_doublePageSize = { kPagerWidth, std::max(0.0f, top - bottom) };
    m_pager = FeedDoublePageLayer::create(this, pageCount, start);
    if (!m_pager)
        return;
    m_pager->setListener(this);
    m_pager->setAnchorPoint({ 0.5f, 0.0f });
    m_pager->setPosition(origin.x + visible.width / 2, bottom);
    m_pager->reloadPage();
    addChild(m_pager, 2);

    for (bool right : { true, false }) {
        ArrowAction* arrow = ArrowAction::createRegularSize(right ? ArrowAction::Right : ArrowAction::Left,
            [this, right](engine::Ref*) { movePage(right); }, "Parts/General/FlickIcon.png");
        if (!arrow)
            continue;
        // The arrow's own sound is switched off, as movePage plays the flick sound itself.
        if (TouchNode* touch = arrow->getTouchNode())
            touch->setTouchSe(TouchSe::None);
        // Half the arrow plus a margin of 5 points to the screen's edge.
        const float half = 5 + arrow->getContentSize().width / 2;
        arrow->setPosition(right ? origin.x + visible.width - half : origin.x + half, bottom + m_doublePageSize.height / 2);
        addChild(arrow, 3, right ? kRightArrowTag : kLeftArrowTag);
    }
}

void MyStatusAvatarChangeScene::movePage(bool right)
{
    // A tap during a running page change is dropped, so targets are computed from a page at rest.
    if (!m_pager || m_pager->isPageMoving())
        return;
    const std::uint16_t count = m_pager->getPageCount();
    const std::uint16_t now = m_pager->getNowPage();
    m_pager->gotoPage(right ? rightTarget(now, count) : leftTarget(now, count));
    // Asked again after gotoPage: the sound is played only if the pager has really started to
    // move.
    if (m_pager->isPageMoving())
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
}

engine::Node* MyStatusAvatarChangeScene::nodeAtPage(FeedDoublePageLayer* pager, std::uint16_t page)
{
    engine::Node* node = pager->makeNewPageNode();
    // Pages count from 0 and slots from 1, so page 2 shows slot 3. From page 255 on the number
    // would no longer fit its 8 bits, and the page stays blank.
    if (!node || page >= 255)
        return node;
    const auto number = static_cast<std::uint8_t>(page + 1);
    const auto found = m_slots.find(number);
    UserAvatarSlot* slot = found == m_slots.end() ? nullptr : found->second.get();
    // A node that already carries a card keeps it and only gets the new slot's details. The
    // callbacks set at its creation remain valid because they receive the slot number as an
    // argument instead of capturing it.
    if (auto* panel = dynamic_cast<StatusAvatarSlot*>(node->getChildByTag(kPanelTag))) {
        panel->setDetail(slot, number);
        return node;
    }
    StatusAvatarSlot* panel = StatusAvatarSlot::create(slot, number);
    if (!panel)
        return node;
    panel->setCallbackMake([this](std::uint8_t n) { callbackMake(n); });
    panel->setCallbackChange([this](std::uint8_t n) { callbackChange(n); });
    panel->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
    node->addChild(panel, 0, kPanelTag);
    return node;
}

engine::Size MyStatusAvatarChangeScene::getPageSize() { return { m_doublePageSize.width / 2, m_doublePageSize.height }; }

engine::Size MyStatusAvatarChangeScene::getDoublePageSize() { return m_doublePageSize; }

void MyStatusAvatarChangeScene::onFeedPageEnd()
{
    if (m_pager)
        m_pager->reloadPage();
}

void MyStatusAvatarChangeScene::callbackReturn() { engine::Director::getInstance()->popScene(); }

void MyStatusAvatarChangeScene::callbackMake(std::uint8_t slotNo)
{
    const auto found = m_slots.find(slotNo);
    // Creating needs a released slot that holds no avatar. callbackChange asks for the opposite, a
    // released slot with an avatar, so for one record at most one of the two goes ahead.
    if (found == m_slots.end() || found->second->getReleaseRank() != 0 || found->second->getAvatarId() != 0)
        return;
    if (MyScene* check = MyStatusAvatarMakeCheckPopup::scene(found->second.get()))
        engine::Director::getInstance()->pushScene(check);
}

void MyStatusAvatarChangeScene::callbackChange(std::uint8_t slotNo)
{
    const auto found = m_slots.find(slotNo);
    if (found == m_slots.end() || found->second->getReleaseRank() != 0 || found->second->getAvatarId() == 0)
        return;
    // The popup takes its own reference to the record, so it does not depend on m_slots keeping
    // it.
    if (MyScene* check = MyStatusAvatarChangeCheckPopup::scene(found->second.get()))
        engine::Director::getInstance()->pushScene(check);
}

// Brings the price button up to date: the price text, its layout and what a touch does. It can be
// called repeatedly, as the price group is built on the first call and found by its tag
// afterwards.
void MyStatusAvatarChangeScene::updatePurchaseBtn()
{
    if (!m_priceButton)
        return;
    const Define define = DefineUtil::getDefine();
    const std::string text = "×" + std::to_string(define.DEF_AVATAR_SLOT_RELEASE_PRICE);
    engine::Node* group = m_priceButton->getChildByTag(kPriceGroupTag);
    if (!group) {
        group = engine::Node::create();
        engine::Sprite* stone = Layout::createSpriteOrEmpty("Parts/General/StoneIconSmall.png");
        engine::Label* price = label(text, 12);
        if (!group || !price)
            return;
        stone->setAnchorPoint({ 0.0f, 0.5f });
        price->setAnchorPoint({ 0.0f, 0.5f });
        // Tags 11 and 12 are how the lines below find the stone and the price again.
        group->addChild(stone, 0, 11);
        group->addChild(price, 0, 12);
        group->setAnchorPoint({ 1.0f, 0.5f });
        m_priceButton->addChild(group, 1, kPriceGroupTag);
    }
    engine::Node* stone = group->getChildByTag(11);
    auto* price = dynamic_cast<engine::Label*>(group->getChildByTag(12));
    if (price)
        price->setString(text);
    const float stoneWidth = stone ? stone->getContentSize().width : 0;
    const float priceWidth = price ? price->getContentSize().width : 0;
    // Sized anew after each change of text. A stone 16 wide and a price 24 wide make a group of
    // 40, with the price starting at 16. The group is anchored at its right edge, so a longer
    // price grows to the left.
    group->setContentSize({ stoneWidth + priceWidth, 20 });
    if (stone)
        stone->setPosition(0, 10);
    if (price)
        price->setPosition(stoneWidth, 10);
    const engine::Size buttonSize = m_priceButton->getContentSize();
    group->setPosition(buttonSize.width - 10, buttonSize.height / 2);

    if (!m_priceTouch)
        return;
    // Counts all records, locked ones included, against the maximum.
    const bool open = m_slots.size() < define.DEF_MAX_AVATAR_SLOT;
    m_priceButton->setColor(open ? NamedColor::WHITE : NamedColor::GRAY);
    m_priceTouch->setScaleFlg(open, 0, open ? 1.2f : 0);
    // Each branch sets all four handlers, so none of the other state survives when the last slot
    // is bought. While slots are left a tap starts the purchase; afterwards the balloon shows for
    // as long as the button is held.
    if (open) {
        m_priceTouch->setSingleTouchCallback([this](engine::Ref*) { callbackPurchase(); });
        m_priceTouch->setTouchBeganCallback(nullptr);
        m_priceTouch->setTouchEndedCallback(nullptr);
        m_priceTouch->setCancelCallback(nullptr);
    } else {
        m_priceTouch->setSingleTouchCallback(nullptr);
        m_priceTouch->setTouchBeganCallback([this](engine::Ref*) { callbackNotPurchaseBegin(); });
        m_priceTouch->setTouchEndedCallback([this](engine::Ref*) { callbackNotPurchaseEnd(); });
        // A cancelled touch hides the balloon too; otherwise it would stay on screen when the
        // finger slides off.
        m_priceTouch->setCancelCallback([this](engine::Ref*) { callbackNotPurchaseEnd(); });
    }
}

void MyStatusAvatarChangeScene::callbackNotPurchaseBegin()
{
    // Built on the first touch and then only shown and hidden, until reCreate removes it and
    // clears the pointer.
    if (!m_balloon) {
        PopupBase* frame = PopupBase::createNoTitlePopupSizeSpecification(
            { 300, 150 }, "", nullptr, "", nullptr);
        if (!frame)
            return;
        engine::Node* base = frame->getBase() ? frame->getBase() : frame;
        const engine::Size size = base->getContentSize();
        engine::Sprite* navigator = Layout::createSpriteOrEmpty("Parts/General/ChibiNavigator.png");
        navigator->setPosition(size.width - 20 - navigator->getContentSize().width / 2, size.height / 2);
        base->addChild(navigator);
        engine::Node* window = Layout::makeBalloonAnim({ 150, 75 });
        if (window) {
            // 75 is half the balloon's width, which leaves a margin of 20 points on the left.
            window->setPosition(20 + 75, size.height / 2);
            base->addChild(window);
            if (engine::Sprite* tail = engine::Sprite::create("Telescopic/General/LargeBalloonWhiteRoot.png")) {
                tail->setScale(0.5f);
                tail->setRotation(270);
                // The middle of the balloon's right edge, on the navigator's side.
                tail->setPosition(150, 37.5f);
                window->addChild(tail);
            }
            if (engine::Label* text = label("購入可能なアバター枠を\n全て拡張済みです\nこれ以上購入できません", 12)) {
                text->setColor(NamedColor::BLACK);
                text->setLineHeight(text->getLineHeight() * 0.55f);
                text->setAlignment(engine::TextHAlignment::Center);
                text->setPosition(75, 37.5f);
                window->addChild(text, 1);
            }
        }
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        frame->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        frame->setName(kBalloonName);
        addChild(frame, 100);
        m_balloon = frame;
    }
    m_balloon->setVisible(true);
}

void MyStatusAvatarChangeScene::callbackNotPurchaseEnd()
{
    if (m_balloon)
        m_balloon->setVisible(false);
}

void MyStatusAvatarChangeScene::callbackPurchase()
{
    const Define define = DefineUtil::getDefine();
    // Without an avatar the player counts as having no stones, which leads to the shortage popup
    // unless the price is 0.
    const std::uint64_t stones = m_avatar ? m_avatar->getPoint() : 0;
    engine::Director* director = engine::Director::getInstance();
    if (stones < define.DEF_AVATAR_SLOT_RELEASE_PRICE) {
        // The popup comes from a replaceable source; if none is set, or it returns nothing, no
        // popup is pushed.
        const auto& shortage = StatusScreenSources::get().stoneShortage;
        if (MyScene* popup = shortage ? shortage(define.DEF_AVATAR_SLOT_RELEASE_PRICE) : nullptr)
            director->pushScene(popup);
    } else if (const std::uint8_t number = freeSlotNo()) {
        if (MyScene* check = MyStatusAvatarSlotPurchaseCheckPopup::scene(number)) {
            director->pushScene(check);
            // Runs once the list is in front again.
            scheduleOnce(
                [this](float) {
                    // The cards point at the records held here, so they are replaced only by a rebuild.
                    if (releasedCount(readStoredSlots()) != releasedCount(m_slots))
                        reCreate();
                },
                0.1f, "check_update");
        }
    }
    // Scheduled on every path, even when no popup opened. It reloads the avatar for its stone
    // count and refreshes the button without touching the cards.
    scheduleOnce(
        [this](float) {
            renewAvatar();
            updatePurchaseBtn();
        },
        0.1f, "update_stone_schedule");
}

void MyStatusAvatarChangeScene::callbackEmphaisPopCreate()
{
    // The kind is the same one init tested, so the popup marks exactly that notice as read.
    if (MyScene* notice = EmphaisCheckPopup::scene(DefineUtil::getDefine().DEF_EMPHAIS_NEW_AVATAR))
        engine::Director::getInstance()->pushScene(notice);
}
