/*
 * Asks whether to send an invitation, sends it and moves on according to the outcome. initWith()
 * keeps the quest and builds the question; callbackYes() obtains the subclass's request, fills in
 * the quest, attaches the request to the popup and connects it. Success arrives in the subclass's
 * onSent(), an error replaces the root scene. m_sending is set by the first yes and not cleared
 * again, so from then on neither button acts and the request alone decides what follows.
 */
#include "quest/screens/QuestTeaserPopups.h"

#include "partner/data/UserPartner.h"
#include "quest/requests/QuestTeaserConnect.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

bool QuestTeaserCheckPopupBase::initWith(std::uint32_t questId, std::uint8_t questKind, const char* question)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_questId = questId;
    m_questKind = questKind;
    PopupBase* frame = setQuestionFrame(engine::Size(kWidth, kHeight), "確認", "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); });
    if (!frame)
        return false;
    engine::Node* base = baseOf(frame);
    addText(base, question, 18);
    addText(base, "※連続でお誘いはできません", -6)->setTextColor(NamedColor::YELLOW_4B);
    return true;
}

void QuestTeaserCheckPopupBase::callbackYes(engine::Ref*)
{
    // A second tap while the request is under way would otherwise send a second invitation.
    if (m_sending)
        return;
    m_sending = true;
    QuestIdConnect* request = makeRequest();
    request->setQuestId(m_questId);
    request->setQuestKind(m_questKind);
    request->setEndRemoveFlg(true);
    // Both handlers are set before connect(), so an outcome finds them in place. This one uses the
    // popup, which therefore has to outlive the request.
    request->setOnFinishedUpdate([this] { onSent(); });
    request->setOnErr([] {
        if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
            engine::Director::getInstance()->replaceRootScene(lobby);
    });
    // As a child the request is kept alive by the popup until it has finished.
    addChild(request);
    request->connect();
}

void QuestTeaserCheckPopupBase::callbackNo(engine::Ref* button)
{
    // Closing during the request would take away the popup that holds it and that its success
    // handler calls.
    if (!m_sending)
        callbackClose(button);
}

QuestTeaserGuildCheckPopup* QuestTeaserGuildCheckPopup::addNowScene(
    engine::Node* layer, std::uint32_t questId, std::uint8_t questKind)
{
    auto* popup = new QuestTeaserGuildCheckPopup();
    return addOnTop(layer, popup, popup->initWith(questId, questKind, "ギルドメンバーを誘いますか？"));
}

QuestIdConnect* QuestTeaserGuildCheckPopup::makeRequest() const { return QuestTeaserGuildConnect::create(); }

void QuestTeaserGuildCheckPopup::onSent() { callbackClose(nullptr); }

QuestTeaserPartnerCheckPopup* QuestTeaserPartnerCheckPopup::addNowScene(
    engine::Node* layer, std::uint32_t questId, std::uint8_t questKind)
{
    auto* popup = new QuestTeaserPartnerCheckPopup();
    return addOnTop(layer, popup, popup->initWith(questId, questKind, "パートナーを誘いますか？"));
}

QuestIdConnect* QuestTeaserPartnerCheckPopup::makeRequest() const { return QuestTeaserPartnerConnect::create(); }

void QuestTeaserPartnerCheckPopup::onSent()
{
    // The result goes onto the same layer as this popup. It is added before closing, while
    // getParent() still names that layer.
    QuestTeaserPartnerEndPopup::addNowScene(getParent());
    callbackClose(nullptr);
}

QuestTeaserPartnerEndPopup* QuestTeaserPartnerEndPopup::addNowScene(engine::Node* layer)
{
    auto* popup = new QuestTeaserPartnerEndPopup();
    return addOnTop(layer, popup, popup->init());
}

bool QuestTeaserPartnerEndPopup::init()
{
    const bool push = UserPartner::getInstance()->getPushFlg() != 0;
    engine::Node* base = initNotice(push ? 200 : 180, "確認");
    if (!base)
        return false;
    // With the push line the two texts stand at 18 and -6 in a frame of 200; alone, the first
    // moves to 8 in a frame of 180.
    addText(base, "パートナーチャットに通知を送りました", push ? 18 : 8);
    if (push)
        addText(base, "Push通知を送りました", -6);
    return true;
}
