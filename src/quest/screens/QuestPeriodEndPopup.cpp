/*
 * Tells the player that a quest, event or battle is over, refreshes the quest data and moves on to
 * another screen. The button runs nextScene, which starts the request as a child of the popup;
 * success goes through onRefreshed to createNextScene, an error goes to the lobby. init keeps
 * kind, code and host flag in members because the destination is chosen only after the refresh.
 */
#include "quest/screens/QuestPeriodEndPopup.h"

#include "data/Define.h"
#include "data/DefineCode.h"
#include "quest/data/BaseQuestData.h"
#include "quest/requests/QuestGetDataConnect.h"
#include "quest/screens/QuestPushScene.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

namespace {

bool isSpecialEventKind(std::uint8_t kind)
{
    const Define define = DefineUtil::getDefine();
    return kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
}

// A record value of 0 matches nothing, so a code of 0 is not taken for a period end.
bool isBattlePeriodEndCode(std::int16_t code)
{
    const std::int16_t periodEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END;
    return periodEnd != 0 && code == periodEnd;
}

engine::Scene* lobby() { return SceneTable::create(SceneTable::Screen::Lobby); }

// The remembered entry screen, or the lobby when none can be made.
engine::Scene* entryScene()
{
    engine::Scene* entry = BaseQuestData::getEntrySceneData(false);
    return entry ? entry : lobby();
}

} // namespace

MyScene* QuestPeriodEndPopup::scene(
    SceneType type, std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg, std::int16_t code)
{
    auto* popup = new QuestPeriodEndPopup();
    return QuestPushScene::wrap(
        engine::autoreleaseIfInitialised(popup, popup->init(type, questKind, questId, hostFlg, code)));
}

// The texts by kind need the battle period-end code. A guild battle with that code reads as an
// ended guild battle; with any other code it gets the general quest text at the end.
std::string QuestPeriodEndPopup::getMessage(std::uint8_t questKind, std::int16_t code)
{
    const Define define = DefineUtil::getDefine();
    if (isBattlePeriodEndCode(code)) {
        if (questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
            return "ギルドバトルは終了しました";
        if (questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
            return "パートナーバトルは終了しました";
        if (isSpecialEventKind(questKind))
            return "イベントは終了しました";
    }
    return "このクエストは終了しました";
}

bool QuestPeriodEndPopup::init(
    SceneType type, std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg, std::int16_t code)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_type = type;
    m_questKind = questKind;
    m_questId = questId;
    m_hostFlg = hostFlg;
    m_code = code;
    PopupBase* frame = PopupBase::create(engine::Size(kWidth, kHeight), "確認", "閉じる",
        [this](engine::Ref* button) { nextScene(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // A frame without a base still makes a valid popup, but one without the text.
    if (engine::Node* base = frame->getBase()) {
        const engine::Size size = base->getContentSize();
        engine::Label* text = makeText(getMessage(questKind, code), kTextSize);
        text->setPosition(size.width / 2, size.height / 2 + 10);
        base->addChild(text);
    }
    return true;
}

bool QuestPeriodEndPopup::isBattlePeriodEnd() const { return isBattlePeriodEndCode(m_code); }

// Each preferred screen has a fallback. A guild battle with the period-end code opens the guild
// battle screen; with another code, or when that screen cannot be made, it opens the entry screen,
// and failing that the lobby.
engine::Scene* QuestPeriodEndPopup::createNextScene() const
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = m_questKind;
    if (kind == define.DEF_QUEST_KIND_GUILD || kind == define.DEF_QUEST_KIND_PARTNER)
        return entryScene();
    if (kind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        engine::Scene* battle = isBattlePeriodEnd() ? SceneTable::create(SceneTable::Screen::GuildBattle) : nullptr;
        return battle ? battle : entryScene();
    }
    if (kind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        engine::Scene* battle = isBattlePeriodEnd() ? SceneTable::create(SceneTable::Screen::PartnerBattle) : nullptr;
        return battle ? battle : entryScene();
    }
    // Only a nonzero host flag leads to the event list; a guest goes to the entry screen.
    if (kind == define.DEF_QUEST_KIND_REGULAR_EVENT) {
        engine::Scene* list = m_hostFlg != 0 ? SceneTable::create(SceneTable::Screen::EventList) : nullptr;
        return list ? list : entryScene();
    }
    // Here the period-end code leads to the lobby, unlike the two battle kinds, which have a
    // screen of their own for it.
    if (isSpecialEventKind(kind))
        return isBattlePeriodEnd() ? lobby() : entryScene();
    return lobby();
}

void QuestPeriodEndPopup::nextScene(engine::Ref*)
{
    // One refresh, however often the button or the back key is pressed.
    if (m_closing)
        return;
    m_closing = true;
    QuestGetDataConnect* refresh = QuestGetDataConnect::create();
    if (!refresh)
        return;
    refresh->setQuestKind(m_questKind);
    refresh->setQuestId(m_questId);
    refresh->setEndRemoveFlg(true);
    // The callback holds a reference, so the popup still exists when the answer comes. Both
    // callbacks are set before connect, so that even an immediate answer finds them.
    const engine::RefPtr<QuestPeriodEndPopup> self(this);
    refresh->setOnFinishedUpdate([self] { self->onRefreshed(); });
    // Captures nothing, so it does not depend on the popup; the whole scene stack gives way to the
    // lobby.
    refresh->setOnErr([] {
        if (engine::Scene* next = lobby())
            engine::Director::getInstance()->replaceRootScene(next);
    });
    addChild(refresh);
    refresh->connect();
}

void QuestPeriodEndPopup::onRefreshed()
{
    // When a room was being made the top scene is replaced at once. The other type fades, and the
    // next scene is built when the transition asks for it, so self must keep the popup and its
    // members until then.
    if (m_type == SceneType::MakeRoom) {
        if (engine::Scene* next = createNextScene())
            engine::Director::getInstance()->replaceScene(next);
        return;
    }
    const engine::RefPtr<QuestPeriodEndPopup> self(this);
    MyTransition::fadeReplace([self] { return self->createNextScene(); });
}
