#include "quest/screens/QuestEntryScene.h"

#include "data/Define.h"
#include "data/ResourceDownloadConnect.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/screens/QuestPassInputScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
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
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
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
    };
    const Join joins[] { { "Parts/Quest/MainQuestButtonFree.png", kFreeTag, &QuestEntryScene::transitionFree },
        { "Parts/Quest/MainQuestButtonFriend.png", kFriendTag, &QuestEntryScene::transitionFriend },
        { "Parts/Quest/MainQuestButtonLock.png", kLockTag, &QuestEntryScene::transitionDesignation } };
    engine::Sprite* buttons[3] {};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = Layout::createSpriteOrEmpty(joins[i].image);
        buttons[i]->setScale(0.9f);
        buttons[i]->setTag(joins[i].tag);
        base->addChild(buttons[i]);
        auto callback = joins[i].callback;
        TouchNode::addTouchNode(buttons[i], [this, callback](engine::Ref* sender) { (this->*callback)(sender); },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    }
    // The friend button in the middle; the others one friend-button width beside it.
    const float step = buttons[1]->getContentSize().width;
    for (int i = 0; i < 3; ++i)
        buttons[i]->setPosition(size.width / 2 + static_cast<float>(i - 1) * step, 230);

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

    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_MAIN) {
        frame->setAndroidBack([](engine::Ref*) { });
        m_lessonFlg = !UserTutorialData::getEachFlgFromFile(define.DEF_TUTORIAL_EACH_COOP_BATTLE);
    }
    return true;
}

void QuestEntryScene::callBackPopScene(engine::Ref* button) { callbackClose(button); }

void QuestEntryScene::transitionFree(engine::Ref*)
{
    if (m_lessonFlg) {
        startLessonBattle();
        return;
    }
    engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneFreeJoin(m_questKind));
}

void QuestEntryScene::transitionFriend(engine::Ref*)
{
    engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneFriendJoin(m_questKind));
}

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
    m_lessonStarted = true;
    QuestMatchingTutorialDownload* request = QuestMatchingTutorialDownload::create();
    request->setEndRemoveFlg(true);
    request->setOnSuccessCallback([this] {
        ResourceDownloadConnect* resources = ResourceDownloadConnect::create();
        resources->setEndRemoveFlg(true);
        resources->setSuccessCallback([] {
            if (lessonRoom())
                if (engine::Scene* room = lessonRoom()())
                    engine::Director::getInstance()->replaceRootScene(room);
        });
        addChild(resources, INT_MAX);
        resources->connect();
    });
    request->setOnErr([this] { m_lessonStarted = false; });
    addChild(request, INT_MAX);
    request->connect();
}
