/*
 * Builds three small displays for a waiting room out of sprites, labels and stretchable frames.
 * The preparation panel is built once and kept hidden; a press on the target shows it and fills
 * its cells from the room's entrant list and the borrowed member map. While it is visible the two
 * update calls redraw either the whole cells or the readiness texts alone. Cells, name plates and
 * readiness texts are found again by tag, so a refresh replaces nodes instead of keeping pointers
 * to them. The two icons are fixed when created, and a changed count or state takes a new icon.
 */
#include "quest/screens/QuestStartingWaitParts.h"

#include "avatar/AvatarThumTouch.h"
#include "battle/engine/BattleRoom.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kPanelImage = "Parts/Battle/Popup/MountDarkGrayishOrange.png";
constexpr const char* kFrameImage = "Parts/Battle/Popup/PopUpFlame.png";
constexpr const char* kThumMount = "Parts/Thum/RoundThumbnailMountBlue.png";
constexpr const char* kThumFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";
constexpr float kPanelWidth = 310;
constexpr float kCellHeight = 50;

engine::Label* makeLabel(const std::string& text, float size)
{
    engine::Label* label = Layout::createDefaultLabel(text, size);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    // Halves whatever line height the label came with, so it has to run once per label; a second
    // pass would halve it again.
    label->setLineHeight(label->getLineHeight() * 0.5f);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

// The picture placed at half its size, the node anchored at its centre.
void takePicture(engine::Node* node, engine::Sprite* picture)
{
    const engine::Size size = picture->getContentSize();
    picture->setPosition(size.width * 0.5f, size.height * 0.5f);
    node->addChild(picture);
    node->setContentSize(size);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Until the caller moves it, the node's lower left corner lies on its parent's origin: a 40 by
    // 20 picture puts the centre at (20, 10).
    node->setPosition(size.width * 0.5f, size.height * 0.5f);
}

} // namespace

QuestStartingWaitPreparationDetail* QuestStartingWaitPreparationDetail::create(
    engine::Node* target, BattleRoom* room, const Members* members, std::uint8_t cells)
{
    auto* detail = new QuestStartingWaitPreparationDetail();
    return engine::autoreleaseIfInitialised(detail, detail->init(target, room, members, cells));
}

float QuestStartingWaitPreparationDetail::panelHeight(std::uint8_t cells)
{
    // Each further row of two cells adds 52, the cell height of 50 plus the gap of 2 that
    // createAvatarInfo leaves between rows. The heights therefore have to change together with
    // those figures. The largest one has room for three rows, which is six cells.
    if (cells <= 2)
        return 86;
    if (cells <= 4)
        return 138;
    return 190;
}

bool QuestStartingWaitPreparationDetail::init(
    engine::Node* target, BattleRoom* room, const Members* members, std::uint8_t cells)
{
    // A missing pointer refuses the panel before the target has been given a touch node, so a
    // failed init leaves the target as it was.
    if (!Node::init() || !target || !room || !members)
        return false;
    m_room = room;
    m_members = members;
    m_cells = cells;
    // The callbacks use m_panel, which is assigned further down. That holds because they are
    // merely registered here and a touch cannot be delivered before init has returned on the same
    // thread.
    TouchNode* touch = TouchNode::addTouchNode(target, nullptr, nullptr, nullptr,
        [this](engine::Ref*) {
            // Refreshes are skipped while the panel is hidden, so its cells may be out of date by
            // now and are rebuilt at each press.
            m_panel->setVisible(true);
            createAvatarInfo();
        },
        [this](engine::Ref*) { m_panel->setVisible(false); }, [this](engine::Ref*) { m_panel->setVisible(false); },
        TouchSe::Select);
    if (!touch)
        return false;
    touch->setScaleFlg(true, 1, 1.2f);

    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float height = panelHeight(cells);
    m_panel = Layout::makeScale9Sprite({ kPanelWidth, height }, { 40, 42 }, { 15, 13 }, { 10, 16 }, kPanelImage);
    m_panel->setOpacity(200);
    m_panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The top edge stays 160 below the top of the visible area whatever the height. With a visible
    // height of 568, an origin of 0 and a panel of 138, the centre is at 568 - 160 - 69 = 339 and
    // the top edge at 408.
    m_panel->setPosition(visible.width * 0.5f + origin.x, visible.height - 160 - height * 0.5f + origin.y);
    addChild(m_panel);
    engine::Scale9Sprite* frame
        = Layout::makeScale9Sprite(m_panel->getContentSize(), { 63, 64 }, { 20, 19 }, { 23, 26 }, kFrameImage);
    frame->setPosition(kPanelWidth * 0.5f, height * 0.5f);
    m_panel->addChild(frame);
    engine::Scale9Sprite* heading = Layout::makeYellowPopup({ kPanelWidth - 14, 20 });
    heading->setPosition(kPanelWidth * 0.5f, height - heading->getContentSize().height * 0.5f - 7);
    // createAvatarInfo finds the heading by this tag and lays the cells out from its position and
    // size, so moving or resizing the heading moves the cells too.
    m_panel->addChild(heading, 0, kHeadingTag);
    engine::Label* title = makeLabel("メンバー準備確認", 13);
    title->setPosition(heading->getContentSize().width * 0.5f, heading->getContentSize().height * 0.5f);
    heading->addChild(title);
    // The cells do not exist yet either; the first press creates them.
    m_panel->setVisible(false);
    return true;
}

std::vector<std::uint32_t> QuestStartingWaitPreparationDetail::getEntrantAvatarIdData() const
{
    // Two passes over one copy of the entrants: the first picks out the host, the second takes the
    // rest. Entrants 7, 3, 9 with host 9 give 9, 7, 3. A host who is not among the entrants is not
    // added, and the first cell then goes to the first entrant.
    std::vector<std::uint32_t> order;
    const std::uint32_t host = m_room->getHostId();
    const auto entrants = m_room->getEntrant();
    for (const auto& [entry, avatarId] : entrants) {
        if (avatarId == host)
            order.push_back(avatarId);
    }
    for (const auto& [entry, avatarId] : entrants) {
        if (avatarId != host)
            order.push_back(avatarId);
    }
    return order;
}

// Null stands for two cases that the callers treat alike: no entrant at this index, or an entrant
// without an avatar in the member map. The pointer is borrowed from the map, which keeps the
// reference.
RoomAvatar* QuestStartingWaitPreparationDetail::memberAt(const std::vector<std::uint32_t>& order, std::size_t index) const
{
    if (index >= order.size())
        return nullptr;
    const auto found = m_members->find(order[index]);
    return found == m_members->end() ? nullptr : found->second.get();
}

void QuestStartingWaitPreparationDetail::update()
{
    if (m_panel->isVisible())
        createAvatarInfo();
}

// Swaps the readiness pictures without rebuilding thumbnails and names. It cannot show a member
// who has come or gone; that takes update().
void QuestStartingWaitPreparationDetail::updateTextReadyOnly()
{
    if (m_panel->isVisible())
        createTextReadyOnly();
}

// The cell must already have its name plate, because the text is centred on the plate's x. The
// method adds without removing, so an old text has to be cleared first, as createTextReadyOnly
// does; createAvatarInfo starts from a new cell.
void QuestStartingWaitPreparationDetail::addReadyText(engine::Node* cell, bool ready)
{
    engine::Node* plate = cell->getChildByTag(kNamePlateTag);
    engine::Sprite* text = Layout::createSpriteOrEmpty(ready ? kReadyText : kPreparationText);
    text->setPosition(plate->getPositionX(), 18);
    cell->addChild(text, 0, kReadyTextTag);
}

// Rebuilds all m_cells cells from nothing, in the order of getEntrantAvatarIdData. Entrants beyond
// the number of cells are not shown, and cells without a member get a shade.
void QuestStartingWaitPreparationDetail::createAvatarInfo()
{
    const std::vector<std::uint32_t> order = getEntrantAvatarIdData();
    engine::Node* heading = m_panel->getChildByTag(kHeadingTag);
    const engine::Size headingSize = heading->getContentSize();
    const std::uint32_t own = UserData::getInstance()->getAvatarId();
    for (std::size_t i = 0; i < m_cells; ++i) {
        // Cell tags count up from 10 among the panel's children. The plate and readiness tags, 20
        // and 21, are looked up inside a cell, so the ranges cannot be confused even with more
        // than ten cells.
        const int tag = kCellTagBase + static_cast<int>(i);
        m_panel->removeChildByTag(tag);
        RoomAvatar* member = memberAt(order, i);
        engine::Scale9Sprite* cell = Layout::makePopupFrame({ headingSize.width * 0.5f - 2, kCellHeight });
        const engine::Size cellSize = cell->getContentSize();
        // Leaves 4 between the two columns. With a heading 296 wide centred at 155, a cell is 146
        // wide and dx is 75, so the left cell spans 7 to 153 and the right one 157 to 303, flush
        // with the heading's edges.
        const float dx = cellSize.width * 0.5f + 2;
        // Even indices go left and odd ones right. The integer division gives the row: cells 0 and
        // 1 are in row 0, cells 2 and 3 in row 1, one cell height plus 2 lower.
        cell->setPosition(heading->getPositionX() + (i % 2 == 0 ? -dx : dx),
            heading->getPositionY() - headingSize.height * 0.5f - cellSize.height * 0.5f - 3
                - static_cast<float>(i / 2) * (cellSize.height + 2));
        m_panel->addChild(cell, 0, tag);
        if (!member) {
            // An unfilled cell ends here without a name plate, and that missing plate is how
            // createTextReadyOnly recognises it.
            engine::Scale9Sprite* shade = Layout::makePopupFrameShade(cellSize);
            shade->setPosition(cellSize.width * 0.5f, cellSize.height * 0.5f);
            cell->addChild(shade);
            continue;
        }
        engine::Scale9Sprite* plate = Layout::makeYellowPopup({ 90, 14 });
        const engine::Size plateSize = plate->getContentSize();
        plate->setPosition(cellSize.width - plateSize.width * 0.5f - 6, cellSize.height - plateSize.height * 0.5f - 6);
        cell->addChild(plate, 0, kNamePlateTag);
        engine::Scale9Sprite* line = Layout::makeLightBrownBase({ plateSize.width, 1 });
        line->setPosition(cellSize.width - line->getContentSize().width * 0.5f - 6, 6 + line->getContentSize().height * 0.5f);
        cell->addChild(line);

        AvatarThumTouch* thum = AvatarThumTouch::create(member->getAvatarId(), member->getAppearData(),
            member->getEquipKind(), kThumMount, kThumFrame, nullptr, nullptr, nullptr);
        if (thum) {
            thum->setScale(0.71f);
            // The thumbnail brings its own touch node, which is switched off because it serves
            // purely as a picture here.
            if (TouchNode* touch = thum->getTouchNode())
                touch->setEnabled(false);
            thum->setPosition(thum->getContentSize().width * 0.5f - 2, cellSize.height * 0.5f);
            cell->addChild(thum);
        }
        engine::Label* name = makeLabel(member->getAvatarName(), 9);
        name->setTextColor(member->getAvatarId() == own ? NamedColor::PINK_4B : NamedColor::WHITE_4B);
        name->setPosition(plateSize.width * 0.5f, plateSize.height * 0.5f);
        plate->addChild(name);
        // The host's cell shows the host picture and icon in the place where the others show their
        // readiness.
        if (member->getAvatarId() == m_room->getHostId()) {
            engine::Sprite* hostText = Layout::createSpriteOrEmpty(kHostText);
            hostText->setPosition(plate->getPositionX(), 18);
            cell->addChild(hostText);
            engine::Sprite* hostIcon = Layout::createSpriteOrEmpty(kHostIcon);
            hostIcon->setPosition(hostText->getPositionX() - 28, hostText->getPositionY());
            cell->addChild(hostIcon);
        } else {
            addReadyText(cell, member->getReadyFlg());
        }
    }
}

void QuestStartingWaitPreparationDetail::createTextReadyOnly()
{
    const std::vector<std::uint32_t> order = getEntrantAvatarIdData();
    // Cells past the last entrant have no readiness to show: four cells and three entrants make
    // three rounds.
    const std::size_t count = std::min<std::size_t>(m_cells, order.size());
    for (std::size_t i = 0; i < count; ++i) {
        RoomAvatar* member = memberAt(order, i);
        engine::Node* cell = m_panel->getChildByTag(kCellTagBase + static_cast<int>(i));
        if (!member || !cell)
            continue;
        // The old text goes before the test below, so a member who has become host since the last
        // rebuild loses it and gets no new one.
        cell->removeChildByTag(kReadyTextTag);
        if (cell->getChildByTag(kNamePlateTag) && member->getAvatarId() != m_room->getHostId())
            addReadyText(cell, member->getReadyFlg());
    }
}

QuestStartingWaitPreparationIcon* QuestStartingWaitPreparationIcon::create(std::uint8_t ready, std::uint8_t entrants)
{
    auto* icon = new QuestStartingWaitPreparationIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init(ready, entrants));
}

bool QuestStartingWaitPreparationIcon::init(std::uint8_t ready, std::uint8_t entrants)
{
    if (!Node::init())
        return false;
    // With 4 entrants and 1 ready the number drawn is 3. Equal counts, 0 of 0 included, and a
    // ready count above the entrants take the completion branch, so the number is at least 1.
    if (ready < entrants) {
        engine::Sprite* base = Layout::createSpriteOrEmpty(kBaseImage);
        const engine::Size size = base->getContentSize();
        engine::Node* number = Layout::makeNumLayer(kDigitsImage, entrants - ready, 0, Layout::MinusFlg::Right);
        number->setPosition(44 + size.width * 0.5f, 1 + size.height * 0.5f);
        base->addChild(number);
        takePicture(this, base);
    } else {
        takePicture(this, Layout::createSpriteOrEmpty(kCompletionImage));
        // The sound is tied to building the icon, so creating another completed icon plays it
        // again.
        TouchSePlayer::playSe(kCompletionSe);
    }
    return true;
}

QuestStartingWaitStateIcon* QuestStartingWaitStateIcon::create(bool host, bool full, bool companionsFixed)
{
    auto* icon = new QuestStartingWaitStateIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init(host, full, companionsFixed));
}

const char* QuestStartingWaitStateIcon::imageOf(bool host, bool full, bool companionsFixed)
{
    // The companion flag matters only for a host whose party is not full. A guest gets the ready
    // picture with any flags, while host, not full and companions fixed gives the fixed picture.
    if (!host || full)
        return kReadyImage;
    return companionsFixed ? kFixedImage : kRecruitImage;
}

bool QuestStartingWaitStateIcon::init(bool host, bool full, bool companionsFixed)
{
    if (!Node::init())
        return false;
    const char* image = imageOf(host, full, companionsFixed);
    takePicture(this, Layout::createSpriteOrEmpty(image));
    // Of the three pictures only the recruitment one blinks. Comparing pointers works because
    // imageOf returns this very constant; an equal path held in another string would not match.
    // One round lasts 2 + 2.2 = 4.2 seconds.
    if (image == kRecruitImage) {
        // Without end in effect: the largest count the repeat takes.
        runAction(engine::Repeat::create(
            engine::Sequence::create(engine::DelayTime::create(2), engine::Blink::create(2.2f, 1)),
            std::numeric_limits<unsigned>::max()));
    }
    return true;
}
