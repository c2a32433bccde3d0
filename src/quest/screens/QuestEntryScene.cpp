/*
 * Offers three ways to join a shared quest, each leading to its own next screen, and for the main
 * quest kind runs a lesson on top until its flag is set. init lays out the buttons and, through
 * prepareLesson, queues the talk; entering the stage loads its texts and then starts it. The talk
 * points at the explanations and then at free join, and both its end and a failed window lead to
 * offerFreeJoin. While the lesson is active, a free join starts the lesson's battle instead of the
 * room search.
 */
#include "quest/screens/QuestEntryScene.h"

#include "data/Define.h"
#include "data/ResourceDownloadConnect.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/screens/QuestLessonWindow.h"
#include "quest/screens/QuestPassInputScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <climits>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

QuestEntryScene::LessonRoomScene& lessonRoom()
{
    static QuestEntryScene::LessonRoomScene scene;
    return scene;
}

engine::Label* line(const std::string& text, float size)
{
    return engine::Label::createWithTTF(text, kFont, size);
}

std::uint64_t lessonFlag()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_COOP_BATTLE);
}

} // namespace

void QuestEntryScene::setLessonRoomScene(LessonRoomScene scene) { lessonRoom() = std::move(scene); }

QuestEntryScene* QuestEntryScene::create(std::uint8_t questKind)
{
    auto* popup = new QuestEntryScene();
    return engine::autoreleaseIfInitialised(popup, popup->init(questKind));
}

QuestEntryScene* QuestEntryScene::addNowScene(engine::Node* layer, std::uint8_t questKind)
{
    auto* popup = new QuestEntryScene();
    return addOnTop(layer, popup, popup->init(questKind));
}

bool QuestEntryScene::init(std::uint8_t questKind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_questKind = questKind;
    // The big open frame: the row of joins stands 230 up, above the plain one's top.
    PopupBase* frame = PopupBase::createTitlePopupOpenBig(
        " 協力選択 ", "閉じる", [this](engine::Ref* button) { callBackPopScene(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = baseOf(frame);
    m_base = base;
    const engine::Size size = base->getContentSize();

    engine::Label* first = line("他のプレイヤーと一緒にクエストができます", 13);
    first->setPosition(size.width / 2, size.height - 80);
    base->addChild(first);
    engine::Label* second = line("参加方法を選択してください", 13);
    second->setPosition(size.width / 2, first->getPositionY() - 17);
    base->addChild(second);

    struct Join {
        const char* image;
        int tag;
        void (QuestEntryScene::*callback)(engine::Ref*);
        const char* name;
    };
    const Join joins[] {
        { "Parts/Quest/MainQuestButtonFree.png", kFreeTag, &QuestEntryScene::transitionFree, "room_free" },
        { "Parts/Quest/MainQuestButtonFriend.png", kFriendTag, &QuestEntryScene::transitionFriend, "room_friend" },
        { "Parts/Quest/MainQuestButtonLock.png", kLockTag, &QuestEntryScene::transitionDesignation, "room_designation" }
    };
    engine::Sprite* buttons[3] {};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = Layout::createSpriteOrEmpty(joins[i].image);
        buttons[i]->setScale(0.9f);
        buttons[i]->setTag(joins[i].tag);
        buttons[i]->setName(joins[i].name);
        base->addChild(buttons[i]);
        // The array is local to init, so the lambda takes the member pointer by value.
        auto callback = joins[i].callback;
        TouchNode::addTouchNode(buttons[i], [this, callback](engine::Ref* sender) { (this->*callback)(sender); },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    }
    // The friend button in the middle; the others one friend-button width beside it.
    const float step = buttons[1]->getContentSize().width;
    // The places need the friend button's width, so they are set after all three exist. With a
    // base 300 wide and a step of 90 the centres lie at 60, 150 and 240.
    for (int i = 0; i < 3; ++i)
        buttons[i]->setPosition(size.width / 2 + static_cast<float>(i - 1) * step, 230);
    m_freeButton = buttons[0];

    engine::Scale9Sprite* box = Layout::makeDarkBrownBase({ size.width - 30, 70 });
    box->setPosition(size.width / 2, 120);
    base->addChild(box);
    const struct {
        const char* text;
        float size;
        bool yellow;
    } notes[] { { "フリー参加は、募集中のクエストに参加します", 9, false },
        { "フレンド参加は、フレンドが募集中のクエストに参加します", 9, false },
        { "指定参加は、鍵がかかっているクエストに参加します", 9, false },
        { "※フリー参加は、自分が選択できないクエストには参加できません", 8.5f, true } };
    // Four lines, 15 apart, in a box 70 high: 55, 40, 25 and 10.
    float y = 70 - 15;
    for (const auto& note : notes) {
        engine::Label* label = line(note.text, note.size);
        if (note.yellow)
            label->setTextColor(NamedColor::YELLOW_4B);
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(3, y);
        box->addChild(label);
        y -= 15;
    }

    // From the box's lower edge to the free join's upper edge, 5 points to spare.
    const float boxBottom = box->getPositionY() - box->getContentSize().height / 2;
    const float joinTop = m_freeButton->getPositionY() + m_freeButton->getBoundingBox().size.height / 2;
    // The rect's origin holds the centre, not a corner, and pointAtExplanations relies on that.
    // With the box 70 high and a free button 100 high as drawn, the edges are 85 and 280, so the
    // centre is at 182.5 and the height is 200.
    m_highlight = engine::Rect(engine::Vec2(size.width / 2, (boxBottom + joinTop) / 2),
        engine::Size(box->getContentSize().width + 5, joinTop - boxBottom + 5));

    // The empty handler takes the back key for this kind, whether or not a lesson follows.
    if (questKind == DefineUtil::getDefine().DEF_QUEST_KIND_MAIN) {
        frame->setAndroidBack([](engine::Ref*) { });
        prepareLesson();
    }
    return true;
}

// m_tutorialData is set only when prepareLesson found the lesson undone and is cleared by
// skipLesson, so null means no lesson.
bool QuestEntryScene::isLessonActive() const
{
    return m_tutorialData && !m_tutorialData->getEachFlg(static_cast<std::int64_t>(lessonFlag()));
}

// Without an overlay the area stays in the base's coordinates. Only the origin is converted; the
// size is taken over as it is, which fits as long as base and overlay have the same scale.
engine::Rect QuestEntryScene::getHighlightRect() const
{
    if (!m_bubble || !m_base)
        return m_highlight;
    return engine::Rect(m_bubble->convertToNodeSpace(m_base->convertToWorldSpace(m_highlight.origin)), m_highlight.size);
}

// Progress that cannot be read, or that already carries the flag, leaves the lesson members null
// and the queue empty, so the later steps have nothing to do.
void QuestEntryScene::prepareLesson()
{
    UserTutorialData* progress = UserTutorialData::createWithFile();
    if (!progress || progress->getEachFlg(static_cast<std::int64_t>(lessonFlag())))
        return;
    m_tutorialData = progress;
    addChild(m_tutorialData);
    const QuestLessonWindow::Overlay overlay = QuestLessonWindow::createOverlay();
    m_bubble = overlay.layer;
    m_finger = overlay.finger;
    m_arrow = overlay.arrow;
    addChild(m_bubble, INT_MAX);
    m_lessonSteps.push_back([this] { talk(); });
}

// With no lesson queued the cursor and the queue's size are both 0, so nothing is loaded.
// m_textsLoading stops a second request when the stage is entered again before the first one has
// answered.
void QuestEntryScene::onEnterTransitionDidFinish()
{
    QuestLayerPopup::onEnterTransitionDidFinish();
    // Back on stage after a pushed screen the talk is not started again.
    if (m_stepCursor >= m_lessonSteps.size() || m_textsLoading)
        return;
    m_textsLoading = true;
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    texts->setTutorialFlg(lessonFlag());
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] {
        m_textsLoading = false;
        // Free join tapped before the texts came: the lesson's battle is on its way.
        if (!m_lessonStarted && m_stepCursor < m_lessonSteps.size())
            m_lessonSteps[m_stepCursor++]();
    });
    // A failure leaves the cursor where it was, so the next entry to the stage asks for the texts
    // again.
    texts->setOnErr([this] { m_textsLoading = false; });
    addChild(texts, INT_MAX);
    texts->connect();
}

void QuestEntryScene::talk()
{
    NpcMessageWindow* window = QuestLessonWindow::open(m_bubble, kTalkText, [this] { skipLesson(); });
    // Without a window no end of the messages would ever come, so the talk is ended here and free
    // join is still offered.
    if (!window) {
        endTalk();
        return;
    }
    window->setMsgFunc(kExplainMessage, [this] { pointAtExplanations(); });
    window->setMsgFunc(kFreeJoinMessage, [this] { pointAtFreeJoin(); });
    window->setOnMsgEnd([this] { endTalk(); });
}

void QuestEntryScene::pointAtExplanations()
{
    const engine::Rect area = getHighlightRect();
    m_bubble->setClippingBg(area);
    // The origin is the area's centre, so half the height down gives the middle of its lower edge.
    if (m_arrow)
        m_arrow->setPointMove(engine::Vec2(area.origin.x, area.origin.y - area.size.height / 2), 180, 10, true, 0.2f);
}

void QuestEntryScene::pointAtFreeJoin()
{
    m_bubble->refresh();
    m_bubble->floatNode(m_freeButton, 0);
    if (m_arrow)
        m_arrow->setPointMove(m_freeButton, 180, m_freeButton->getBoundingBox().size.height / 2, true, 0.2f);
}

void QuestEntryScene::endTalk()
{
    m_bubble->removeTouchLayer();
    m_bubble->refresh();
    if (m_arrow)
        m_arrow->setVisible(false);
    offerFreeJoin();
}

void QuestEntryScene::offerFreeJoin()
{
    m_bubble->floatNode(m_freeButton, 0);
    if (m_finger)
        m_finger->setPointMove(m_freeButton, 225, 10, true, 0.2f);
}

// Overlay, finger and arrow come together from createOverlay, so all three pointers are cleared
// together; later code tests them for null. Clearing m_tutorialData also ends isLessonActive, so a
// free join from here on opens the room search.
void QuestEntryScene::skipLesson()
{
    m_bubble->removeFromParent();
    m_bubble = nullptr;
    m_arrow = nullptr;
    m_finger = nullptr;
    if (m_tutorialData) {
        m_tutorialData->removeFromParent();
        m_tutorialData = nullptr;
    }
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    report->setUpdateEachId(lessonFlag());
    report->setEndRemoveFlg(true);
    report->setOnSuccessCallback([] {
        MyTransition::fadeReplace([] {
            const AreaModel area = QuestData::getLastAreaViewData();
            return static_cast<engine::Scene*>(QuestStageSelectScene::scene(area.world_id, area.area_id, true));
        });
    });
    // With no screen pushed over the map, popping would leave none: the
    // popup stays, without the lesson.
    report->setOnErr([] {
        engine::Director* director = engine::Director::getInstance();
        if (director->getSceneStackDepth() > 1)
            director->popScene();
    });
    addChild(report, INT_MAX);
    report->connect();
}

void QuestEntryScene::callBackPopScene(engine::Ref* button) { callbackClose(button); }

void QuestEntryScene::transitionFree(engine::Ref*)
{
    if (isLessonActive()) {
        startLessonBattle();
        return;
    }
    engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneFreeJoin(m_questKind));
}

void QuestEntryScene::transitionFriend(engine::Ref*)
{
    engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneFriendJoin(m_questKind));
}

// The stack is unwound to its root first, so the next screen stands directly above the root and
// popping it does not lead back here.
void QuestEntryScene::transitionDesignation(engine::Ref*)
{
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    director->pushScene(QuestPassInputScene::scene(m_questKind));
}

void QuestEntryScene::startLessonBattle()
{
    // Once: a second tap while the download runs must not send it again.
    if (m_lessonStarted)
        return;
    // Cleared again only when the request fails, which allows another try. The text callback in
    // onEnterTransitionDidFinish reads it too and does not start the talk once the battle is on
    // its way.
    m_lessonStarted = true;
    if (m_bubble)
        m_bubble->endFloatNodeAll();
    if (m_finger)
        m_finger->setVisible(false);
    QuestMatchingTutorialDownload* request = QuestMatchingTutorialDownload::create();
    request->setEndRemoveFlg(true);
    // The resources are fetched only after this request succeeds, and the root scene is replaced
    // only when both are through.
    request->setOnSuccessCallback([this] {
        ResourceDownloadConnect* resources = ResourceDownloadConnect::create();
        resources->setEndRemoveFlg(true);
        resources->setSuccessCallback([] {
            // The source comes from setLessonRoomScene; an empty one, or one that returns null,
            // changes no screen.
            if (lessonRoom())
                if (engine::Scene* room = lessonRoom()())
                    engine::Director::getInstance()->replaceRootScene(room);
        });
        addChild(resources, INT_MAX);
        resources->connect();
    });
    // Given up: the free join back above the dimming, or nothing could be
    // tapped any more.
    request->setOnErr([this] {
        m_lessonStarted = false;
        // The overlay can be gone by now, if the lesson was skipped while the request ran.
        if (m_bubble && m_bubble->isVisible())
            offerFreeJoin();
    });
    addChild(request, INT_MAX);
    request->connect();
}
