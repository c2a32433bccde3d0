/*
 * Shows a release notice once the server has marked it read. init stores the kind, the end of the
 * entrance transition sends the request with it, and then either onFinishedUpdate builds the frame
 * from noticeOf or onErrorUpdate closes the popup.
 */
#include "profile/screens/EmphaisCheckPopup.h"

#include "core/SharedEvents.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"

EmphaisCheckPopup::Notice EmphaisCheckPopup::noticeOf(std::uint8_t kind)
{
    const Define define = DefineUtil::getDefine();
    Notice notice;
    // Returns before the note is put together, since the lines about sub equipment say nothing
    // about an avatar slot.
    if (kind == define.DEF_EMPHAIS_NEW_AVATAR)
        return { " アバター枠解放 ", "アバター枠が解放されました", 150, 0, "" };
    if (kind == define.DEF_EMPHAIS_NEW_WEAPON_SLOT)
        notice = { " 武器装備枠解放 ", "武器の装備枠が解放されました", 210, 28, "" };
    else if (kind == define.DEF_EMPHAIS_NEW_CLOTHES_SLOT)
        notice = { " 服装備枠解放 ", "服の装備枠が解放されました", 200, 20, "" };
    else if (kind == define.DEF_EMPHAIS_NEW_ACC_SLOT)
        notice = { " 装飾装備枠解放 ", "装飾の装備枠が解放されました", 200, 20, "" };
    if (kind == define.DEF_EMPHAIS_NEW_WEAPON_SLOT)
        notice.note = "※同じ種類の武器のみ装備できます\n";
    // Appended, so that the weapon's own line stays in front. The accessory notice speaks of the
    // ability, the other kinds of the skill.
    notice.note += "※サブ装備は" + std::to_string(define.DEF_EQUIPMENT_SUB_CORRECTION) + "%の能力が反映されます\n※サブ装備の"
        + (kind == define.DEF_EMPHAIS_NEW_ACC_SLOT ? "アビリティ" : "スキル") + "は発動しません";
    return notice;
}

MyScene* EmphaisCheckPopup::scene(unsigned char kind)
{
    auto* layer = new EmphaisCheckPopup();
    return namedSceneOver(layer, layer->init(kind), "EmphaisCheckPopup");
}

bool EmphaisCheckPopup::init(unsigned char kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    return true;
}

void EmphaisCheckPopup::onEnterTransitionDidFinish()
{
    PopupBaseScene::onEnterTransitionDidFinish();
    // Once: the popup comes back on stage under a closed error popup too.
    if (m_sent)
        return;
    m_sent = true;
    emphaisReadConnect(m_kind);
}

void EmphaisCheckPopup::onErrorUpdate(const std::int16_t&)
{
    // Nothing would be shown over the dimmed screen: leave it.
    callBackPopScene();
}

void EmphaisCheckPopup::onFinishedUpdate()
{
    const Notice notice = noticeOf(m_kind);
    PopupBase* frame = PopupBase::create(engine::Size(300, notice.height), notice.title, "閉じる",
        [this](engine::Ref*) { callBackPopScene(); }, "", nullptr, "", nullptr);
    // The close button belongs to the frame, so without one the popup has to leave by itself.
    if (!frame) {
        callBackPopScene();
        return;
    }
    setFrame(frame, visibleCentre());
    const engine::Size size = frame->getContentSize();
    m_message = makeText(notice.message, 12);
    // With a frame 210 high and the weapon's offset of 28 the message sits at 133. The note hangs
    // from its top edge at 123 and grows downwards, whatever its number of lines.
    const float messageY = size.height / 2 + notice.messageOffset;
    m_message->setPosition(size.width / 2, messageY);
    frame->addChild(m_message, 1);
    if (!notice.note.empty()) {
        m_note = makeText(notice.note, 12);
        m_note->setColor(NamedColor::YELLOW);
        m_note->setAnchorPoint({ 0.5f, 1.0f });
        m_note->setPosition(size.width / 2, messageY - 10);
        frame->addChild(m_note, 1);
    }
    if (m_kind == DefineUtil::getDefine().DEF_EMPHAIS_NEW_AVATAR)
        SharedEvents::kTutorialEachUpdateEvent.post();
}

void EmphaisCheckPopup::callBackPopScene() { popOnce(nullptr); }
