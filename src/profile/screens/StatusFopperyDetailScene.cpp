/*
 * Builds a screen that dresses an avatar figure on a stage and lists its outfit items as
 * thumbnails in a scrolling table. The item list is worked out once in init, which then places the
 * parts from the top down and gives the height left over to the table. The table asks this object
 * for its row count and cells, and a tapped thumbnail leads to callbackItem, which collects the
 * items with a detail and pushes the scene built from them. An item's index in m_items ties it all
 * together: tags, names, touches and getThum use it, so the list must keep its order while the
 * table is shown.
 */
#include "profile/screens/StatusFopperyDetailScene.h"

#include "profile/screens/StatusScreenSources.h"

#include "avatar/AvatarAnim.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kBackground = "Bg/BgPatternBrown.png";
constexpr const char* kStage = "Parts/General/AvatarBackgroundHorizontal.png";
constexpr const char* kTabLine = "Telescopic/General/SmallTabLineYellow.png";
constexpr const char* kListName = "foppery_list";
constexpr const char* kItemNamePrefix = "item_";

} // namespace

// Defined here rather than in the header, which only forward-declares the manager classes that the
// RefPtr members hold.
StatusFopperyDetailScene::StatusFopperyDetailScene() = default;
StatusFopperyDetailScene::~StatusFopperyDetailScene() = default;

MyScene* StatusFopperyDetailScene::scene(std::uint32_t avatarId, UserEquipmentManager* owned,
    AvatarEquipManager* worn, const AvatarAppearanceData& appearance)
{
    auto* layer = new StatusFopperyDetailScene();
    return namedSceneOver(layer, layer->init(avatarId, owned, worn, appearance), "StatusFopperyDetailScene");
}

bool StatusFopperyDetailScene::init(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn,
    const AvatarAppearanceData& appearance)
{
    if (!PopupBaseScene::init(nullptr) || !owned)
        return false;
    m_avatarId = avatarId;
    m_owned = owned;
    m_worn = worn;
    m_appearance = appearance;
    // Built from the members set just above, so those assignments have to come first.
    m_items = StatusFopperyParts::shownItems(m_appearance, StatusFopperyParts::sourcesOf(m_worn.get(), m_owned.get()));

    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Node* screen = engine::Node::create();
    screen->setContentSize(visible);
    screen->setAnchorPoint({ 0.5f, 0.5f });
    setFrame(screen, visibleCentre());

    engine::Sprite* background = Layout::createSpriteOrEmpty(kBackground);
    background->setPosition(visible.width / 2, visible.height / 2);
    screen->addChild(background);
    HeaderTitle* header = HeaderTitle::createTitleClose(kTitle, [this] { callbackClose(nullptr); });
    // Holds the lower edge of what has been placed so far. With a height of 568 and a header of 44
    // it becomes 524; without a header the stage moves up to the top of the screen.
    float top = visible.height;
    if (header) {
        header->setAnchorPoint({ 0.5f, 1 });
        header->setPosition(visible.width / 2, visible.height);
        screen->addChild(header, 1);
        top -= header->getContentSize().height;
    }

    engine::Sprite* stage = Layout::createSpriteOrEmpty(kStage);
    const engine::Size stageSize = stage->getContentSize();
    // Leaves 10 below the header. With top at 524 and a stage 200 high, the centre lies at 524 -
    // 10 - 100 = 414.
    stage->setPosition(visible.width / 2, top - 10 - stageSize.height / 2);
    screen->addChild(stage, 2);
    engine::Scale9Sprite* frame = Layout::makeSquareFlame(engine::Size(stageSize.width + 15, stageSize.height + 15));
    frame->setPosition(stage->getPosition());
    screen->addChild(frame, 2);
    if (AvatarAnim* rig = AvatarAnim::create(0, 1.5f)) {
        rig->changeAppearance(m_appearance);
        // The figure is a child of the stage, so this is in stage coordinates. Its box is measured
        // after the outfit has been put on.
        rig->setPosition(stageSize.width / 2, 15 + rig->getBoundingBox().size.height / 2);
        stage->addChild(rig);
        rig->playMotionWait(true, nullptr);
    }
    const float stageBottom = stage->getPositionY() - stageSize.height / 2;

    engine::Sprite* line = Layout::createSpriteOrEmpty(kTabLine);
    // Stretches the line across the screen in width only, so its plain content height stays right
    // for the sums below. A picture without width keeps scale 1, which avoids a division by zero.
    line->setScaleX(line->getContentSize().width > 0 ? visible.width / line->getContentSize().width : 1);
    line->setPosition(visible.width / 2, stageBottom - 10 - line->getContentSize().height / 2);
    screen->addChild(line, 3);
    const float barTop = line->getPositionY() - line->getContentSize().height / 2;
    engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 24));
    bar->setPosition(visible.width / 2, barTop - 12);
    screen->addChild(bar, 3);
    engine::Label* note = Layout::createDefaultLabel("おしゃれで着用している装備です", 10);
    note->setColor(NamedColor::PINK);
    note->setAnchorPoint({ 0, 0.5f });
    note->setPosition(10, 12);
    bar->addChild(note);
    // The bar is 24 high and hangs from barTop, so the list begins at its lower edge. As the table
    // stands at y 0, this value is also the table's height.
    addList(barTop - 24);
    return true;
}

void StatusFopperyDetailScene::addList(float top)
{
    engine::Sprite* empty = Thum::makeEquipEmptyThum();
    // The empty thumbnail serves only as a measure. If it is missing or has no width, the full
    // list width is used, which gives one item a row and keeps the next division valid.
    m_thumWidth = empty && empty->getContentSize().width > 0 ? empty->getContentSize().width : kListWidth;
    // These figures must be ready before the table is created and loaded, because the row count
    // and the cells are computed from them. With thumbnails 56 wide, 310 / 56 is cut to 5 a row,
    // and the margin is (310 - 280) / 2 = 15.
    m_perRow = std::max<std::size_t>(1, static_cast<std::size_t>(kListWidth / m_thumWidth));
    m_margin = (kListWidth - static_cast<float>(m_perRow) * m_thumWidth) / 2;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // On a screen too low for the parts above, top can be negative; the view height then stays at
    // 0.
    m_table = engine::ui::TableView::create(this, engine::Size(kListWidth, std::max(0.0f, top)));
    if (!m_table)
        return;
    m_table->setName(kListName);
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    // The list is centred and then moved 5 to the left to make room for the scroll bar. On a width
    // of 320 it covers 0 to 310 and the bar is placed at 315.
    m_table->setPosition(visible.width / 2 - 5 - kListWidth / 2, 0);
    m_popup->addChild(m_table, 4);
    m_table->reloadData();
    if (engine::Node* bar = ScrollBar::createBarNode(m_table)) {
        bar->setPosition(visible.width - 5, m_table->getViewSize().height / 2);
        m_popup->addChild(bar, 4);
        m_scrollBar = bar;
    }
}

ssize_t StatusFopperyDetailScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    // Rounds up so that a partly filled last row counts: 11 items at 5 a row give 15 / 5 = 3, and
    // no items give 4 / 5 = 0. m_perRow is at least 1.
    return static_cast<ssize_t>((m_items.size() + m_perRow - 1) / m_perRow);
}

engine::ui::TableViewCell* StatusFopperyDetailScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A recycled cell still holds its old row's thumbnails and their touches.
    cell->removeAllChildren();
    if (idx < 0)
        return cell;
    // Row 2 at 5 a row starts at item 10; with 11 items the loop's limit is min(15, 11), so that
    // row holds one thumbnail.
    const std::size_t first = static_cast<std::size_t>(idx) * m_perRow;
    for (std::size_t n = first; n < std::min(first + m_perRow, m_items.size()); ++n) {
        const StatusFopperyParts::Item& item = m_items[n];
        const UserEquipment* record = item.record.get();
        engine::Sprite* thum = Thum::makeEquipThum(record->getImgId(), record->getEquipKind(), record->getAttrId(),
            record->getRareId(), record->getKind(), record->getLv(), item.partsKind);
        if (!thum)
            continue;
        // The place follows from the index within the row, so a thumbnail that could not be made
        // leaves its place empty and the others do not move. The second of a row at width 56 and
        // margin 15 is centred at 15 + 1.5 * 56 = 99.
        thum->setPosition(m_margin + (static_cast<float>(n - first) + 0.5f) * m_thumWidth, kCellHeight / 2);
        thum->setTag(kThumTagBase + static_cast<int>(n));
        thum->setName(kItemNamePrefix + std::to_string(n));
        cell->addChild(thum);
        TouchNode* touch
            = TouchNode::addTouchNode(thum, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        // Set after the node exists because the callback needs the node itself, to undo its touch
        // scaling before callbackItem either returns early or pushes a scene.
        if (touch)
            touch->setSingleTouchCallback([this, n, touch](engine::Ref*) {
                touch->resetScale();
                callbackItem(n);
            });
    }
    return cell;
}

engine::Node* StatusFopperyDetailScene::getThum(std::size_t n) const
{
    if (!m_table)
        return nullptr;
    // Item 12 at 5 a row is looked for in row 2 under tag 112. The table has no cell for a row
    // that is scrolled out of view, which gives null.
    engine::ui::TableViewCell* cell = m_table->cellAtIndex(static_cast<ssize_t>(n / m_perRow));
    return cell ? cell->getChildByTag(kThumTagBase + static_cast<int>(n)) : nullptr;
}

void StatusFopperyDetailScene::callbackItem(std::size_t n)
{
    // A drag over the list is a scroll, not a choice.
    if (m_table && m_table->isTouchMoved())
        return;
    if (n >= m_items.size() || m_items[n].record->getEquipKind() == DefineUtil::getDefine().DEF_EQUIPMENT_SKIN_COLOR)
        return;
    std::vector<std::pair<UserEquipment*, std::uint8_t>> details;
    std::size_t start = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].detail)
            continue;
        // The page number counts only items with a detail, so it can be lower than n. If item 1 of
        // five has none, a tap on item 3 opens page 2.
        if (i == n)
            start = details.size();
        details.emplace_back(m_items[i].record.get(), m_items[i].partsKind);
    }
    // The detail screen comes from a replaceable function; while none is set, a tap does nothing.
    const auto& open = StatusScreenSources::get().itemDetails;
    if (details.empty() || !open)
        return;
    const bool own = m_avatarId == UserData::getInstance()->getAvatarId();
    if (MyScene* view = open(details, start, own))
        engine::Director::getInstance()->pushScene(view);
}

void StatusFopperyDetailScene::callbackClose(engine::Ref* sender) { popOnce(sender); }
