/*
 * Lets the player drag guardians between a sorted list at the bottom and the placed slots above
 * it, and sends the new placement when he leaves. Edits go into a local copy of the slot ids and
 * into the scout flags of the manager's records, so the slot figures and the list agree before
 * anything is sent. One touch is one gesture: it picks from the list or from a slot, drags a
 * thumbnail, applies the drop on lift and ends in a reset. Both ways out, the header's back and
 * the footer's buttons, compare the slots with the stored guardians and change the scene at once
 * or after the request.
 */
#include "partner/screens/PartnerScoutSetGuardianScene.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerScoutScene.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/screens/GuardianSortMenu.h"

#include "core/ConnectBaseEx.h"
#include "data/UserData.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "core/SoundManager.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <cstdio>

PartnerScoutSlots::PartnerScoutSlots(std::vector<std::uint32_t> slots)
    : m_slots(std::move(slots))
{
}

// Id 0 marks an empty slot here and throughout the screen, so {12, 0, 7} counts as 2.
std::size_t PartnerScoutSlots::filled() const
{
    std::size_t count = 0;
    for (const std::uint32_t uid : m_slots)
        count += uid != 0 ? 1 : 0;
    return count;
}

// Overwrites the slot and hands back the id that stood there, so the caller can clear that
// guardian's flag. 0 means the slot was empty or out of range.
std::uint32_t PartnerScoutSlots::place(std::size_t slot, std::uint32_t uid)
{
    if (slot >= m_slots.size())
        return 0;
    const std::uint32_t freed = m_slots[slot];
    m_slots[slot] = uid;
    return freed;
}

// An empty slot may take part, which makes the swap a plain move: {5, 7, 0} with 0 and 2 becomes
// {0, 7, 5}. A drop on the slot it came from returns false, so the screen does not redraw for it.
bool PartnerScoutSlots::swap(std::size_t from, std::size_t to)
{
    if (from >= m_slots.size() || to >= m_slots.size() || from == to)
        return false;
    std::swap(m_slots[from], m_slots[to]);
    return true;
}

// Refuses to empty the last filled slot: {5, 0, 0} stays as it is, while {5, 7, 0} without slot 0
// becomes {0, 7, 0}. The other ids keep their places.
bool PartnerScoutSlots::remove(std::size_t slot)
{
    if (slot >= m_slots.size() || m_slots[slot] == 0 || filled() <= 1)
        return false;
    m_slots[slot] = 0;
    return true;
}

// The form the request sends: {12, 0, 7} gives "12,0,7". Empty slots stay in as 0, so an id's
// position in the text is its slot.
std::string PartnerScoutSlots::text() const
{
    std::string joined;
    for (std::size_t at = 0; at < m_slots.size(); ++at)
        joined += (at ? "," : "") + std::to_string(m_slots[at]);
    return joined;
}

PartnerScoutListLayer* PartnerScoutListLayer::create(
    UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile)
{
    auto* list = new PartnerScoutListLayer();
    return engine::autoreleaseIfInitialised(list, list->init(manager, size, sortFile));
}

// A guardian whose scout flag is set is already in a slot; refusing it here keeps the same id from
// being dragged into a second slot. Taking it out of its slot clears the flag and makes it
// draggable again.
bool PartnerScoutListLayer::checkItemTouch(UserGuardian* guardian)
{
    return guardian && guardian->getTreasureFlg() == 0 && guardian->getScoutFlg() == 0;
}

// Stops the long touch before the base class handles it, so an ineligible row does not start a
// drag.
void PartnerScoutListLayer::touchItemLong(engine::Ref* index)
{
    auto* item = dynamic_cast<GuardianListTableIndex*>(index);
    if (item && checkItemTouch(item->guardian.get()))
        GuardianListTableLayer::touchItemLong(index);
}

// Rows react to a short hold of 0.1 s and not to a tap. The touch sound is off because the screen
// plays its own when the drag starts.
void PartnerScoutListLayer::addInitTouchNode(TouchNode* node)
{
    if (!node)
        return;
    node->setLongTouchTime(0.1f);
    node->setSingleTouchCallback(nullptr);
    node->setTouchSe(TouchSe::None);
}

PartnerScoutFooter* PartnerScoutFooter::create(PartnerScoutSetGuardianScene* screen)
{
    auto* footer = new PartnerScoutFooter();
    footer->m_screen = screen;
    return engine::autoreleaseIfInitialised(footer, footer->init());
}

// Hands the pressed button to the screen, which may have a placement to send first. The screen
// later calls changeScene with the same button to finish the move.
void PartnerScoutFooter::nextScene(engine::Node* sender)
{
    if (m_screen)
        m_screen->leaveBy(sender);
    else
        Footer::nextScene(sender);
}

// The slots have no default content, so they start empty here and are filled in init from the
// stored guardians.
PartnerScoutSetGuardianScene::PartnerScoutSetGuardianScene()
    : m_slots({})
{
}

MyScene* PartnerScoutSetGuardianScene::scene() { return PartnerFrame::sceneOf(create()); }

PartnerScoutSetGuardianScene* PartnerScoutSetGuardianScene::create()
{
    auto* layer = new PartnerScoutSetGuardianScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerScoutSetGuardianScene::init()
{
    if (!Layer::init())
        return false;
    setName("PartnerScoutSetGuardianScene");
    // The manager is obtained from this shared holder, which becomes a child of the screen so that
    // it stays as long as the list and the slots use the manager.
    ShareMyUserGuardianManager* share = ShareMyUserGuardianManager::create();
    m_manager = share ? share->getManager() : nullptr;
    if (!m_manager)
        return false;
    addChild(share);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_header = HeaderEx::create(PartnerScoutScene::kTitle, [this] { callbackReturn(); });
    if (m_header) {
        m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
        if (HeaderTitle* title = m_header->getHeaderTitle()) {
            title->addSortItem(UserGuardianManager::getNowSortTypeName(kSortFile), [this] {
                if (MyScene* sort = GuardianSortMenu::scene(kSortFile, [this] { onSort(); }))
                    engine::Director::getInstance()->pushScene(sort);
            });
        }
    }
    // Created before the list because the list's height depends on the footer's; it is added last,
    // with the header.
    PartnerScoutFooter* footer = PartnerScoutFooter::create(this);
    const float footerHeight = footer ? footer->getContentSize().height : 0;
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    if (footer)
        footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
    // The 220 points are kept free for the slots and the texts above the list: 568 high with a
    // footer of 50 and a header of 40 leaves a list of 258.
    m_listHeight = visible.height - footerHeight - headerHeight - 220;

    engine::Sprite* background = Layout::createSpriteOrEmpty(PartnerFrame::kBackground);
    background->setAnchorPoint(engine::Vec2(0.5f, 1));
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight);
    addChild(background, -1);
    // Shown while the last placed guardian is dragged over the list, where a drop would be
    // refused. Its order 4 puts it above the dragged thumbnail at 3.
    engine::Sprite* immovable = Layout::createSpriteOrEmpty("Parts/General/ImmovableIcon.png");
    immovable->setVisible(false);
    addChild(immovable, 4);
    m_immovable = immovable;

    // A missing record or one with guardian id 0 becomes 0, an empty slot. updateReturn builds its
    // list by the same rule, so an untouched screen compares equal.
    std::vector<std::uint32_t> slots;
    for (const auto& guardian : PartnerScoutGuardianData::getInstance()->getGuardianKindData(PartnerScoutGuardianData::Own))
        slots.push_back(guardian && guardian->getGuardianId() != 0 ? guardian->getUId() : 0);
    m_slots = PartnerScoutSlots(slots);

    engine::Sprite* listBackground = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    listBackground->setAnchorPoint(engine::Vec2(0.5f, 0));
    listBackground->setPosition(origin.x + visible.width / 2, origin.y + footerHeight);
    addChild(listBackground, -1);
    const auto pink = engine::Color4B(255, 120, 160, 255);
    engine::Label* hint = engine::Label::createWithTTF("長押ししてスライド", "FOT-RodinPro-B.otf", 10);
    hint->setTextColor(pink);
    hint->setAnchorPoint(engine::Vec2(0, 0.5f));
    hint->setPosition(origin.x + 5, origin.y + footerHeight + m_listHeight + 15);
    addChild(hint, 2);
    char count[48];
    // The ids alone: the list builds the records of the rows it shows.
    const std::size_t listed = m_manager->getKeysWithSettingFile(kSortFile, "", "", "").size();
    std::snprintf(count, sizeof count, "[所持数:%zu]", listed);
    engine::Label* owned = engine::Label::createWithTTF(count, "FOT-RodinPro-B.otf", 10);
    owned->setTextColor(pink);
    owned->setAnchorPoint(engine::Vec2(1, 0.5f));
    owned->setPosition(origin.x + visible.width - 9, origin.y + footerHeight + m_listHeight + 15);
    addChild(owned, 2);

    // The list is 320 wide whatever the screen, so it is set 160 left of the centre.
    m_list = PartnerScoutListLayer::create(m_manager, engine::Size(320, m_listHeight), kSortFile);
    if (m_list) {
        m_list->setPosition(origin.x + visible.width / 2 - 160, origin.y + footerHeight);
        m_list->setSelectBeganIndexCallBack([this](GuardianListTableIndex* index) { onBeganIndexSelect(index); });
        m_list->setSelectLongIndexCallBack([this](GuardianListTableIndex* index) { onLongIndexSelect(index); });
        addChild(m_list, -1);
    }
    // Needs the slots and the manager set above, and comes after the list because it also reloads
    // it.
    createSetGuardian();
    enableTouch(this, this, false);
    if (m_header)
        addChild(m_header, HeaderEx::kLocalZ);
    if (footer)
        addChild(footer, HeaderEx::kLocalZ);
    reset();
    return true;
}

// Null for an empty slot or an id without a record; the callers then draw an empty box or a blank
// thumbnail.
UserGuardian* PartnerScoutSetGuardianScene::guardianOf(std::uint32_t uid) const
{
    return uid != 0 && m_manager ? m_manager->getData(uid, false) : nullptr;
}

// Rebuilds each slot from its id: the old node is removed by its tag, then a figure or an empty
// box takes the same tag. The touch areas are rebuilt with them, one per laid out slot in slot
// order, so an index into m_rects is also a slot number.
void PartnerScoutSetGuardianScene::createSetGuardian()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_rects.clear();
    const float columns[] { 0.2f, 0.5f, 0.8f };
    const std::vector<std::uint32_t>& slots = m_slots.get();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        removeChildByTag(kSlotTag + static_cast<int>(slot));
        // Only three places are laid out; more slots stay off the screen.
        if (slot >= 3)
            continue;
        const engine::Vec2 at = origin + engine::Vec2(visible.width * columns[slot], visible.height * 0.72f);
        const UserGuardian* guardian = guardianOf(slots[slot]);
        GuardianAnim* figure = guardian ? guardian->createAnim(2) : nullptr;
        if (figure) {
            figure->setPosition(at);
            figure->playMotionWait(true);
            addChild(figure, 1, kSlotTag + static_cast<int>(slot));
            const engine::Size size = figure->getContentSize();
            engine::Label* name = engine::Label::createWithTTF(guardian->getGuardianName(), "FOT-RodinPro-B.otf", 8);
            name->setPosition(size.width / 2, size.height + 20);
            figure->addChild(name);
            char flag[64];
            // The flag number follows the slot, not the guardian: slots 0, 1 and 2 show flags 1, 2
            // and 3, so a swap changes the flag over a figure.
            std::snprintf(flag, sizeof flag, "Parts/Partner/FlagRedShortNo%zu.png", slot % 3 + 1);
            engine::Sprite* flagImage = Layout::createSpriteOrEmpty(flag);
            flagImage->setPosition(size.width * 0.2f, size.height * 0.12f);
            flagImage->setScale(0.6f);
            figure->addChild(flagImage);
        } else {
            // The same 60 by 110 as the touch area below, so the visible box and the drop target
            // match.
            engine::Scale9Sprite* empty = Layout::makeClearBtn(engine::Size(60, 110));
            empty->setPosition(at);
            addChild(empty, 1, kSlotTag + static_cast<int>(slot));
            engine::Sprite* plus = Layout::createSpriteOrEmpty("Parts/General/IconToAddWhite.png");
            plus->setPosition(30, 110 - 12);
            empty->addChild(plus);
            engine::Label* free = engine::Label::createWithTTF("空き", "FOT-RodinPro-B.otf", 10);
            free->setPosition(30, 110 / 4.0f + 3);
            empty->addChild(free);
            engine::Label* word = engine::Label::createWithTTF("スロット", "FOT-RodinPro-B.otf", 10);
            word->setPosition(30, 110 / 4.0f - 9);
            empty->addChild(word);
        }
        // The area is centred on the slot whatever the figure's size. On a screen 320 wide from x
        // 0, slot 0 has its centre at 64 and takes touches from 34 to 94.
        m_rects.emplace_back(at.x - 30, at.y - 55, 60, 110);
    }
    // The flags are changed before this method runs, so the reloaded rows already show the new
    // state.
    if (m_list)
        m_list->reload(true);
}

// Changes the record on this device; the placement itself is sent when the player leaves. Id 0 is
// ignored, so the result of place can be passed in without a check.
void PartnerScoutSetGuardianScene::changeScoutFlg(std::uint32_t uid, bool placed)
{
    // The record the manager keeps, read again by its id: the list reads the
    // same one when it reloads, so the changed flag shows there.
    if (UserGuardian* guardian = uid != 0 && m_manager ? m_manager->getData(uid, true) : nullptr)
        guardian->setScoutFlg(placed ? 1 : 0);
}

// Puts the gesture back to idle after a lift, a cancel and in init. The slots are left alone, so a
// cancelled drag changes no placement.
void PartnerScoutSetGuardianScene::reset()
{
    if (m_dragged)
        m_dragged->removeFromParent();
    m_dragged = nullptr;
    m_selected = -1;
    m_selectedId = 0;
    m_fromList = false;
    m_severalPlaced = false;
    m_touching = false;
    if (m_immovable)
        m_immovable->setVisible(false);
}

// Tests the height alone. With a list height of 258, a point below y 296 counts as the list,
// whatever its x.
bool PartnerScoutSetGuardianScene::checkListGuardianPos(const engine::Vec2& point) const
{
    return point.y < m_listHeight + 38;
}

// Gives -1 between and outside the slots, which makes a drop there do nothing.
int PartnerScoutSetGuardianScene::slotAt(const engine::Vec2& point) const
{
    for (std::size_t slot = 0; slot < m_rects.size(); ++slot)
        if (m_rects[slot].containsPoint(point))
            return static_cast<int>(slot);
    return -1;
}

// Without a record or a picture an empty sprite is used, because the other methods take a set
// m_dragged as the sign that a drag is running.
void PartnerScoutSetGuardianScene::makeDragged(std::uint32_t uid, const engine::Vec2& at)
{
    const UserGuardian* guardian = guardianOf(uid);
    engine::Sprite* thumb = guardian ? Thum::getGuardianThumImage(guardian->getImgId(), guardian->getTribeId()) : nullptr;
    if (!thumb)
        thumb = engine::Sprite::create();
    thumb->setPosition(at);
    thumb->setOpacity(150);
    // The anchor at the bottom centre makes the picture stand above the touch point, so the finger
    // does not cover it.
    thumb->setAnchorPoint(engine::Vec2(0.5f, 0));
    thumb->setScale(1.2f);
    addChild(thumb, 3);
    m_dragged = thumb;
}

// Notes which row was touched and starts no drag; a touch that goes on to scroll the list
// therefore ends without a change.
void PartnerScoutSetGuardianScene::onBeganIndexSelect(GuardianListTableIndex* index)
{
    if (!index || !index->guardian)
        return;
    m_fromList = true;
    // The field holds 8 bits, so row 300 is stored as 127. Drops from the list go by m_selectedId
    // and do not read this number.
    m_selected = static_cast<std::int8_t>(std::min(index->index, 127));
    m_selectedId = index->guardian->getUId();
}

// Starts the drag for the id noted by onBeganIndexSelect, which has to run first. A list that is
// scrolling, or a drag already under way, blocks it.
void PartnerScoutSetGuardianScene::onLongIndexSelect(GuardianListTableIndex* index)
{
    if (m_dragged || !index || (m_list && m_list->isScroll()))
        return;
    // An empty handler is wrapped and run at once, for its sound alone.
    SoundManager::makeSoundFunction([](engine::Ref*) {}, TouchSe::Select)(nullptr);
    const engine::Vec2 at = index->thumbNode ? index->thumbNode->convertToWorldSpaceAR(engine::Vec2()) : engine::Vec2();
    makeDragged(m_selectedId, at);
}

bool PartnerScoutSetGuardianScene::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    // A second finger while one drags is refused.
    if (m_touching)
        return false;
    // Stays set until reset. Every path from here returns true, even with nothing picked, since a
    // refused touch would get no end or cancel to clear it.
    m_touching = true;
    const engine::Vec2 point = touch->getLocation();
    // The list may already have noted its row for this touch; looking for a slot as well would
    // overwrite that choice.
    if (m_fromList || checkListGuardianPos(point))
        return true;
    const int slot = slotAt(point);
    if (slot >= 0 && m_slots.get()[static_cast<std::size_t>(slot)] != 0) {
        m_selected = static_cast<std::int8_t>(slot);
        m_selectedId = m_slots.get()[static_cast<std::size_t>(slot)];
        // Taken once for the whole gesture, as the slots do not change before the lift.
        m_severalPlaced = m_slots.filled() > 1;
    }
    return true;
}

// A guardian from a slot gets its thumbnail on the first move, so a plain tap shows none. One from
// the list gets it from the long touch and just follows the finger here.
void PartnerScoutSetGuardianScene::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    const engine::Vec2 point = touch->getLocation();
    if (!m_fromList) {
        if (m_immovable) {
            const bool last = m_selected >= 0 && !m_severalPlaced && checkListGuardianPos(point);
            m_immovable->setVisible(last);
            m_immovable->setPosition(point);
        }
        if (!m_dragged && m_selected >= 0)
            makeDragged(m_selectedId, point);
    }
    if (m_dragged)
        m_dragged->setPosition(point);
}

// From the list, a drop on a slot places the guardian. From a slot, a drop on the list removes it
// and a drop on another slot swaps the two. Any other drop leaves the slots as they were.
void PartnerScoutSetGuardianScene::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
{
    const engine::Vec2 point = touch->getLocation();
    bool changed = false;
    if (m_fromList) {
        // Without a thumbnail the long touch did not happen, so a finger that slid from the list
        // onto a slot places nothing.
        const int slot = checkListGuardianPos(point) || !m_dragged ? -1 : slotAt(point);
        if (slot >= 0) {
            // The replaced guardian's flag is cleared before the new one's is set, so that if both
            // were the same id it would end as placed.
            changeScoutFlg(m_slots.place(static_cast<std::size_t>(slot), m_selectedId), false);
            changeScoutFlg(m_selectedId, true);
            changed = true;
        }
    } else if (m_selected >= 0) {
        const auto from = static_cast<std::size_t>(m_selected);
        if (checkListGuardianPos(point)) {
            if (m_slots.remove(from)) {
                changeScoutFlg(m_selectedId, false);
                changed = true;
            }
        } else if (const int to = slotAt(point); to >= 0) {
            // Both guardians stay placed, so no flag changes here.
            changed = m_slots.swap(from, static_cast<std::size_t>(to));
        }
    }
    if (changed)
        createSetGuardian();
    reset();
}

void PartnerScoutSetGuardianScene::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) { reset(); }

// The title's sort item shows the name of the current order, so it is removed and added again with
// the new name before the list reads the setting.
void PartnerScoutSetGuardianScene::onSort()
{
    if (m_header && m_header->getHeaderTitle()) {
        m_header->getHeaderTitle()->removeItem();
        m_header->getHeaderTitle()->addSortItem(UserGuardianManager::getNowSortTypeName(kSortFile), [this] {
            if (MyScene* sort = GuardianSortMenu::scene(kSortFile, [this] { onSort(); }))
                engine::Director::getInstance()->pushScene(sort);
        });
    }
    if (m_list)
        m_list->loadSortFile(kSortFile);
}

// True means a request is on its way and its callbacks finish the leave. False means none was
// started, and the caller changes the scene itself.
bool PartnerScoutSetGuardianScene::updateReturn()
{
    std::vector<std::uint32_t> answered;
    for (const auto& guardian : PartnerScoutGuardianData::getInstance()->getGuardianKindData(PartnerScoutGuardianData::Own))
        answered.push_back(guardian && guardian->getGuardianId() != 0 ? guardian->getUId() : 0);
    if (m_slots.sameAs(answered))
        return false;
    ConnectBaseEx* request = ConnectBaseEx::create();
    if (!request)
        return false;
    request->setUrl(kSetPath);
    request->setMakePostData(VariantMap { { "guardian_u_id_data", m_slots.text() } });
    request->setConnectLayerFlg(0);
    request->setEndRemoveFlg(true);
    // The guardians and the judge values as the guardian update answers
    // them, then the own guardians.
    request->setOnSuccessFinishedUpdate([](VariantMap& answer) {
        AnswerFieldRegistry::write(
            PartnerScoutGuardianUpdateConnect::kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
        PartnerScoutInvestmentConnect::writeOwnGuardians(answer);
    });
    // The leave resumes here, to the target noted before sending.
    request->setOnFinishedUpdate([this] { changeScene(); });
    // Given up: the screen stays, and a later leave may send again.
    request->setOnErr([this] { m_sending = false; });
    addChild(request);
    request->connect();
    return true;
}

// Going back is marked by a null footer target. m_sending is set before updateReturn, so a second
// press during the request is ignored.
void PartnerScoutSetGuardianScene::callbackReturn()
{
    if (m_sending)
        return;
    m_footerTarget = nullptr;
    m_sending = true;
    if (!updateReturn())
        changeScene();
}

// Same course as callbackReturn, but keeps the button so that changeScene can go where it leads.
// After a failed request the next leave sets the target anew.
void PartnerScoutSetGuardianScene::leaveBy(engine::Node* footerButton)
{
    if (m_sending)
        return;
    m_footerTarget = footerButton;
    m_sending = true;
    if (!updateReturn())
        changeScene();
}

void PartnerScoutSetGuardianScene::changeScene()
{
    m_sending = false;
    if (m_footerTarget) {
        engine::Node* target = m_footerTarget;
        m_footerTarget = nullptr;
        for (engine::Node* child : getChildren())
            if (auto* footer = dynamic_cast<PartnerScoutFooter*>(child)) {
                // Calls changeScene and not nextScene, which would hand the button back to leaveBy
                // and go round again.
                footer->changeScene(target);
                return;
            }
        return;
    }
    if (MyScene* scout = PartnerScoutScene::scene(false, false))
        engine::Director::getInstance()->replaceScene(scout);
}
