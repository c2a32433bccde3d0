/*
 * Lists the worlds as a scrolling table of banners and opens the stage selection of the one
 * tapped. init() reads the worlds and their completion once into m_worlds and m_completion, lays
 * out header, strip and footer, and gives the table the height that is left. The table then asks
 * for its rows through the callbacks below. makeBanner() tags a banner with its index in m_worlds
 * and touchCallBack() uses the tag to find the world again, so that list must not be reordered or
 * shortened while the table exists.
 */
#include "quest/screens/WorldSelectScene.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/screens/QuestStageSelectScene.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NewIcon.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cstdio>

namespace {

constexpr int kTopZ = 16777215;

engine::Label* gameLabel(const std::string& text, const engine::Color4B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, WorldSelectScene::kFont, 10);
    label->setTextColor(colour);
    return label;
}

engine::Label* bannerLabel(const std::string& text)
{
    engine::Label* label = gameLabel(text, engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B(112, 42, 0, 255), 1);
    return label;
}

} // namespace

MyScene* WorldSelectScene::scene(bool fade)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    // If the layer cannot be made, the caller still gets a scene, just without the list.
    if (WorldSelectScene* layer = create(fade))
        scene->addChild(layer);
    return scene;
}

WorldSelectScene* WorldSelectScene::create(bool fade)
{
    auto* layer = new WorldSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(fade));
}

std::string WorldSelectScene::countText(const std::vector<WorldModel>& worlds)
{
    char text[64];
    // Three worlds whose first entry has a world_max of 12 give "[3/12]". An empty list has no
    // first entry to read and gives "[0/0]".
    std::snprintf(text, sizeof text, "[%ld/%d]", static_cast<long>(worlds.size()),
        worlds.empty() ? 0 : static_cast<int>(worlds.front().world_max));
    return text;
}

bool WorldSelectScene::init(bool fade)
{
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The black cover fades out in 0.3 seconds, then a new scene of this kind is pushed and the
    // cover removes itself. The pushed scene is made with false, so it does not start the same
    // sequence again.
    if (fade) {
        engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height);
        black->setGlobalZOrder(kTopZ);
        addChild(black, kTopZ);
        black->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::CallFunc::create([] {
            engine::Director::getInstance()->pushScene(scene(false));
        }), engine::RemoveSelf::create()));
    }

    m_questData = QuestData::create();
    // Added as a child so that it lives as long as the layer: makeBanner() and touchCallBack() go
    // on querying it after init().
    addChild(m_questData);
    // The highest sort_id comes first, and the table's top-down order puts that world in the top
    // row.
    m_worlds = m_questData->getWorldList("", "sort_id desc", "");
    // Looked up once here, so that building a row while scrolling needs no further completion
    // query.
    for (const WorldModel& world : m_worlds)
        m_completion[world.world_id] = m_questData->getWorldCompFlg(world.world_id);

    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(origin + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(background);
    HeaderEx* header = HeaderEx::createClose(kTitle, [this] { callbackReturn(); });
    header->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height - header->getContentSize().height * 0.5f);
    addChild(header, HeaderEx::kLocalZ);
    Footer* footer = Footer::create();
    footer->setPosition(origin.x + visible.width * 0.5f, origin.y + footer->getContentSize().height * 0.5f);
    addChild(footer, HeaderEx::kLocalZ);
    const float headerHeight = header->getContentSize().height;
    const float footerHeight = footer->getContentSize().height;

    engine::Scale9Sprite* strip = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 0));
    // Only the width is imposed; the height is whatever the strip came with, and the table's
    // height is worked out from it.
    strip->setContentSize(engine::Size(visible.width, strip->getContentSize().height));
    const float stripHeight = strip->getContentSize().height;
    strip->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // Anchored at its top left, the strip hangs directly below the header.
    strip->setPosition(origin.x, origin.y + visible.height - headerHeight);
    addChild(strip, 2);
    const engine::Color4B magenta(255, 0, 255, 255);
    engine::Label* guide = gameLabel(kGuide, magenta);
    guide->setAnchorPoint(engine::Vec2(0, 0.5f));
    guide->setPosition(5, stripHeight / 3);
    strip->addChild(guide);
    engine::Label* count = gameLabel(countText(m_worlds), magenta);
    // The name lets the label be found among the strip's children.
    count->setName(kCountName);
    count->setAnchorPoint(engine::Vec2(1, 0.5f));
    count->setPosition(visible.width - 5, stripHeight / 3);
    strip->addChild(count);

    // Row count, row size and worlds are set before the table is created, because the table reads
    // them through the callbacks of this class.
    m_rowCount = m_worlds.size();
    m_rowSize = engine::Size(visible.width, kRowHeight);
    // For example, a visible height of 568 with a footer of 60, a header of 50 and a strip of 30
    // leaves 428 for the table.
    m_tableSize = engine::Size(visible.width, visible.height - footerHeight - headerHeight - stripHeight);
    m_tablePosition = engine::Vec2(0, footerHeight);
    m_table = engine::ui::TableView::create(this, m_tableSize);
    m_table->setDelegate(this);
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setPosition(m_tablePosition);
    addChild(m_table);
    m_table->reloadData();
    scheduleUpdate();
    return true;
}

void WorldSelectScene::update(float /*dt*/)
{
    // Remembered each frame so that touchCallBack() can tell the end of a scroll from a tap.
    if (m_table)
        m_dragging = m_table->isTouchMoved();
}

engine::Size WorldSelectScene::cellSizeForTable(engine::ui::TableView* /*table*/)
{
    return m_rowSize;
}

ssize_t WorldSelectScene::numberOfCellsInTableView(engine::ui::TableView* /*table*/)
{
    return static_cast<ssize_t>(m_rowCount);
}

engine::ui::TableViewCell* WorldSelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    // A reused cell still holds the banner of its earlier row; without clearing it, the new banner
    // would lie on top of the old one.
    if (cell)
        cell->removeAllChildren();
    else
        cell = engine::ui::TableViewCell::create();
    // An index outside the list gives an empty cell instead of reading past the end of m_worlds.
    if (idx >= 0 && static_cast<std::size_t>(idx) < m_worlds.size())
        cell->addChild(makeBanner(static_cast<std::size_t>(idx)));
    return cell;
}

engine::Node* WorldSelectScene::makeBanner(std::size_t index)
{
    const WorldModel& world = m_worlds[index];
    engine::Node* banner = BaseQuestData::getWorldBannerImg(world.banner_id);
    // A world without a picture gets a substitute sprite, so the code below still has a node to
    // size, label and make touchable.
    if (!banner)
        banner = Layout::createSpriteOrEmpty("");
    banner->setPosition(m_rowSize.width * 0.5f, m_rowSize.height * 0.5f);
    banner->setTag(static_cast<int>(index));
    const engine::Size size = banner->getContentSize();

    engine::Scale9Sprite* frame = Layout::makeMountBlackFrameYellowCircle(engine::Size(210, 30));
    // The frame is 210 wide and centred 115 from the banner's right edge, so it ends 10 short of
    // that edge.
    frame->setPosition(size.width - 115, 5);
    banner->addChild(frame);
    const float textY = frame->getContentSize().height * 0.5f - 3;
    engine::Label* chapter = bannerLabel("第" + std::to_string(world.world_id) + "章");
    chapter->setAnchorPoint(engine::Vec2(0, 0.5f));
    chapter->setPosition(10, textY);
    frame->addChild(chapter);
    engine::Label* name = bannerLabel(world.name);
    name->setPosition(130, textY);
    frame->addChild(name);

    const auto completion = m_completion.find(world.world_id);
    // One marking at most is shown, tested in this order: the complete icon for a completion of 2,
    // then clear with a question icon if data for the next world exists, otherwise the new badge.
    // find() is used so that a world without an entry does not add one.
    if (completion != m_completion.end() && completion->second == 2) {
        engine::Sprite* complete = Layout::createSpriteOrEmpty("Parts/Quest/QuestCompleteIcon.png");
        complete->setAnchorPoint(engine::Vec2(0, 0.5f));
        complete->setPosition(0, size.height - 10);
        banner->addChild(complete);
    } else if (m_questData->getWorldDataCheck(world.next_world_id)) {
        engine::Sprite* clear = Layout::createSpriteOrEmpty("Parts/Quest/QuestClearIcon.png");
        clear->setAnchorPoint(engine::Vec2(0, 0.5f));
        clear->setPosition(0, size.height - 10);
        banner->addChild(clear);
        engine::Sprite* question = Layout::createSpriteOrEmpty("Parts/Quest/QuestQuestionIcon.png");
        question->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Both icons are anchored at their left edge, so the question icon begins 2.5 before the
        // clear icon ends and overlaps it slightly.
        question->setPosition(clear->getPositionX() + clear->getContentSize().width - 2.5f, clear->getPositionY());
        banner->addChild(question);
    } else if (NewIcon* badge = NewIcon::create(1.8f, NewIcon::OpenAndLoop)) {
        badge->setAnchorPoint(engine::Vec2(0, 0.5f));
        badge->setPosition(3, size.height - 10);
        badge->setScale(0.7f);
        banner->addChild(badge);
    }
    // The touch itself is silent, because touchCallBack() plays the sound once it has accepted the
    // tap; a scroll that ends on a banner makes none.
    TouchNode::addTouchNode(banner, [this](engine::Ref* sender) { touchCallBack(sender); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::None);
    return banner;
}

void WorldSelectScene::touchCallBack(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The tag is checked against both ends of the list before it serves as an index, as a sender
    // need not be one of the banners.
    if (!node || m_dragging || node->getTag() < 0 || static_cast<std::size_t>(node->getTag()) >= m_worlds.size())
        return;
    const WorldModel& world = m_worlds[static_cast<std::size_t>(node->getTag())];
    // The stage selection opens at the area that the quest data gives as the world's latest.
    const std::uint32_t areaId = m_questData->getLatestAreaData(world.world_id).area_id;
    // The scene is replaced, not pushed, so this list does not stay on the scene stack beneath the
    // stage selection.
    engine::Director::getInstance()->replaceScene(QuestStageSelectScene::scene(world.world_id, areaId, true));
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
}

void WorldSelectScene::callbackReturn()
{
    // Returns to whichever scene lies below this one on the stack.
    engine::Director::getInstance()->popScene();
}
