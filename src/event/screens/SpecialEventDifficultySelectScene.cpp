/*
 * Builds the page of difficulty buttons for the current event's quest kind and turns a tap into a
 * scene change. init looks up the quest data, stacks the buttons upwards in m_content and puts
 * that node into a scroll view between the plate under the header and the footer. A button's tag
 * carries its difficulty from init to callBackDifficultySelect. m_questData has to be set before
 * addClearMark runs, because the marks are worked out from it. The ways off the page replace the
 * running scene, so it does not stay on the scene stack.
 */
#include "event/screens/SpecialEventDifficultySelectScene.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/screens/SpecialEventQuestScene.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/data/SpecialEventQuestData.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/NewIcon.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <utility>

namespace {

// Draw order of the plate and the footer. The scroll view is added after them at the default order
// and would otherwise be drawn over them.
constexpr int kFrameZ = 2;

} // namespace

// When the layer cannot be made, the caller still gets a scene, only without content.
MyScene* SpecialEventDifficultySelectScene::scene()
{
    MyScene* scene = MyScene::create();
    if (SpecialEventDifficultySelectScene* layer = create())
        scene->addChild(layer);
    return scene;
}

SpecialEventDifficultySelectScene* SpecialEventDifficultySelectScene::create()
{
    auto* layer = new SpecialEventDifficultySelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// Searches a table filled from the current constants on each call, so the difficulty numbers are
// not fixed in this code. If two constants were equal, the earlier row would win. init relies on
// the null result to leave a difficulty out of the stack without a hole in it.
const char* SpecialEventDifficultySelectScene::getButtonImage(std::uint8_t difficulty)
{
    const Define define = DefineUtil::getDefine();
    const std::pair<std::uint8_t, const char*> table[] {
        { define.DEF_QUEST_DIFFICULTY_EASY, "Parts/Quest/ButtonRankEasy.png" },
        { define.DEF_QUEST_DIFFICULTY_NORMAL, "Parts/Quest/ButtonRankMiddle.png" },
        { define.DEF_QUEST_DIFFICULTY_HARD, "Parts/Quest/ButtonRankHard.png" },
        { define.DEF_QUEST_DIFFICULTY_VERY_HARD, "Parts/Quest/ButtonRankVeryHard.png" },
        { define.DEF_QUEST_DIFFICULTY_HELL, "Parts/Quest/ButtonRankVeryHell.png" },
        { define.DEF_QUEST_DIFFICULTY_DESTROY, "Parts/Quest/ButtonRankVeryRuin.png" },
    };
    for (const auto& [value, image] : table) {
        if (value == difficulty)
            return image;
    }
    return nullptr;
}

bool SpecialEventDifficultySelectScene::init()
{
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const std::uint8_t questKind = SpecialEventData::getInstance()->getQuestKind();
    BaseQuestData* quests = SpecialEventQuestData::getQuestKindToQuestData(questKind);
    std::vector<std::uint8_t> difficulties;
    // Without quest data for this kind the list of difficulties stays empty: the page still opens
    // with header, note and footer, but has no buttons.
    if (quests) {
        m_questData = quests;
        // As a child the quest data lives as long as the layer, which keeps the plain pointer
        // m_questData usable.
        addChild(quests);
        difficulties = quests->getDifficultyList();
    }

    SpecialEventScreens::addEventBackground(this);
    m_header = SpecialEventScreens::addEventHeader(this, kTitle, [this] { callbackEventTop(); }, [this] { callbackReturn(); });
    m_header->getHeaderTitle()->addEventPt();
    m_header->getHeaderTitle()->addEventChip();
    const float headerHeight = m_header->getContentSize().height;
    engine::Scale9Sprite* plate = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 30));
    const float plateHeight = plate->getContentSize().height;
    // The position is that of the plate's centre, hence the half height. With a visible height of
    // 568, a header of 60 and a plate of 30 it lies at 568 - 60 - 15 = 493 above the origin, so
    // the plate touches the header's lower edge.
    plate->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight - plateHeight / 2);
    addChild(plate, kFrameZ);
    engine::Label* note = Layout::createDefaultLabel(kNote, 10);
    note->setTextColor(NamedColor::MAGENTA_4B);
    note->setAnchorPoint(engine::Vec2(0, 0.5f));
    note->setPosition(5, plateHeight / 2);
    plate->addChild(note);
    Footer* footer = Footer::create();
    const float footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
    addChild(footer, kFrameZ);

    m_content = engine::Node::create();
    // height is the lower edge of the next button and ends as the height of the content. Two
    // buttons of 60 stand at 8 and 8 + 60 + 16 = 84; after the second it is 160, and taking back
    // the last gap leaves 144, the top edge of the upper button. The gap is taken back only if a
    // button was added, so an empty page keeps the start value of 8.
    float height = kStart;
    for (std::uint8_t difficulty : difficulties) {
        const char* image = getButtonImage(difficulty);
        if (!image)
            continue;
        engine::Sprite* button = Layout::createSpriteOrEmpty(image);
        button->setTag(difficulty);
        button->setAnchorPoint(engine::Vec2(0.5f, 0));
        button->setPosition(visible.width / 2, height);
        m_content->addChild(button);
        TouchNode* touch = TouchNode::addTouchNode(
            button, [this](engine::Ref* sender) { callBackDifficultySelect(sender); }, nullptr, nullptr, nullptr,
            nullptr, nullptr, TouchSe::Select);
        touch->setEffectiveRangeNode(m_content);
        touch->setScaleFlg(true, 0, 1.2f);
        addClearMark(button, difficulty);
        m_buttons.push_back(button);
        height += button->getContentSize().height + kGap;
    }
    if (!m_buttons.empty())
        height -= kGap;
    m_content->setContentSize(engine::Size(visible.width, height));

    // What header, plate and footer leave free: of 568, with 60, 30 and 50 taken, 428 remain. The
    // view's lower left corner then sits on the footer's top edge.
    const engine::Size viewSize(visible.width, visible.height - headerHeight - footerHeight - plateHeight);
    m_scrollView = engine::ui::ScrollView::create(viewSize, m_content);
    m_scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scrollView->setAnchorPoint(engine::Vec2(0, 0));
    m_scrollView->setPosition(origin + engine::Vec2(0, footerHeight));
    // Lines up the top of the content with the top of the view. Content of 600 in a view of 428
    // gets the offset -172, so the page opens at its last, uppermost button; content of 144 gets
    // 284 and hangs from the top. In that second case nothing is hidden, so scrolling is switched
    // off.
    m_scrollView->setContentOffset(engine::Vec2(0, viewSize.height - height));
    m_scrollView->setTouchEnabled(height > viewSize.height);
    addChild(m_scrollView);
    return true;
}

// Puts at most one mark on the button, chosen by the completion value of the quests visible at
// that difficulty: 2 gives the complete mark, 1 the clear mark, and any other value leaves room
// for NEW. A new quest therefore does not show on a button that already has one of the first two.
void SpecialEventDifficultySelectScene::addClearMark(engine::Node* button, std::uint8_t difficulty)
{
    auto* quests = dynamic_cast<BaseQuestData*>(m_questData);
    if (!quests)
        return;
    const std::vector<QuestModel> visible = quests->getQuestViewLimitData(difficulty, true);
    engine::Node* mark = nullptr;
    switch (BaseQuestData::getQuestCompFlg(visible)) {
    case 2:
        mark = Layout::createSpriteOrEmpty(kCompleteMark);
        mark->setName(kCompleteName);
        break;
    case 1: {
        engine::Sprite* clear = Layout::createSpriteOrEmpty(kClearMark);
        clear->setName(kClearName);
        engine::Sprite* question = Layout::createSpriteOrEmpty(kQuestionMark);
        question->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The question mark is a child at the clear icon's right edge, so placing the clear icon
        // below moves both, while the anchor still counts from the clear icon's own size.
        question->setPosition(clear->getContentSize().width, clear->getContentSize().height / 2);
        clear->addChild(question);
        mark = clear;
        break;
    }
    default:
        // With no new quest, or no icon created, mark stays null and the button is left bare.
        if (std::any_of(visible.begin(), visible.end(), [](const QuestModel& quest) { return quest.new_flg != 0; })) {
            mark = NewIcon::create(1.1f, NewIcon::OpenAndLoop);
            if (mark)
                mark->setName(kNewName);
        }
        break;
    }
    if (!mark)
        return;
    // Anchored by its upper left corner, the mark starts at the button's left edge, 5 below its
    // top, whatever the size of the image.
    mark->setAnchorPoint(engine::Vec2(0, 1));
    mark->setPosition(0, button->getContentSize().height - 5);
    button->addChild(mark);
}

// The tag was set from an eight-bit difficulty in init, so the cast back loses nothing. The quest
// kind is read again from SpecialEventData at the tap. If the table yields no scene for these
// arguments, the page simply stays.
void SpecialEventDifficultySelectScene::callBackDifficultySelect(engine::Ref* button)
{
    auto* node = dynamic_cast<engine::Node*>(button);
    if (!node)
        return;
    QuestEntrySceneTable::Arguments arguments;
    arguments.questKind = SpecialEventData::getInstance()->getQuestKind();
    arguments.difficulty = static_cast<std::uint8_t>(node->getTag());
    arguments.situation = 1;
    if (engine::Scene* list = QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelect, arguments))
        engine::Director::getInstance()->replaceScene(list);
}

void SpecialEventDifficultySelectScene::callbackEventTop()
{
    engine::Director::getInstance()->replaceScene(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
}

void SpecialEventDifficultySelectScene::callbackReturn()
{
    engine::Director::getInstance()->replaceScene(SpecialEventQuestScene::scene(false));
}
