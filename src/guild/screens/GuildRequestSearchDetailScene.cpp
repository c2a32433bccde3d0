/*
 * Lets the player ask to join a guild that was found by a search or looked up from another
 * player's avatar. Both screens take the guild from GuildNotEntryRequestSearchData, ask through a
 * GuildCheckPopup and send through sendJoinRequest. That method reports whether the player was
 * taken in at once, and the caller picks the end popup from it. Being taken in ends the same way
 * on both paths, through pushJoined, while a request that is only recorded ends differently.
 */
#include "guild/screens/GuildRequestSearchDetailScene.h"

#include "guild/data/GuildNotEntryData.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/screens/GuildCheckPopup.h"
#include "guild/screens/GuildInfoView.h"
#include "guild/screens/GuildReturn.h"

#include "core/AppsFlyer.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"

namespace {

constexpr const char* kJoinText = "このギルドに加入申請する";
constexpr const char* kJoinedText = "ギルドに加入しました";

void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// Told once the guild took the player in: the event, and the end that
// restarts the guild entry.
void pushJoined(const char* name)
{
    AppsFlyer::trackEvent(AppsFlyer::kEnteredGuild);
    push(GuildEndPopup::scene(name, kJoinedText, [] { GuildReturn::toGuildEntry(); }));
}

} // namespace

MyScene* GuildRequestSearchDetailScene::scene(std::size_t row)
{
    auto* layer = new GuildRequestSearchDetailScene();
    // The row is an index into the stored search result, not a guild id, so it fits only the
    // result the list was built from.
    const bool initialised = layer->initDetail(*GuildNotEntryRequestSearchData::getInstance(), row, "ギルド", kJoinText,
        [] { engine::Director::getInstance()->popScene(); });
    return sceneOf(layer, initialised);
}

void GuildRequestSearchDetailScene::sendJoinRequest(
    GuildCheckPopup& popup, std::uint32_t guildId, std::function<void(bool joined)> onEnd)
{
    // Without a request object the method returns early and onEnd is never called, so a caller
    // must not rely on it for cleanup.
    GuildNotEntryRequestSetConnect* request = GuildNotEntryRequestSetConnect::create();
    if (!request)
        return;
    request->setGuildId(guildId);
    // onEnd is moved into the callable, which then owns it and does not depend on this call's
    // parameters still existing.
    popup.send(request, [onEnd = std::move(onEnd)] {
        // The recruitment type is read when the request has finished, not when it is sent. The
        // automatic type means the player is in; every other value counts as a recorded request.
        const bool joined = GuildNotEntryRequestSearchData::getInstance()->getRecruitmentType()
            == DefineUtil::getDefine().DEF_GUILD_RECRUITMENT_TYPE_AUTO;
        if (onEnd)
            onEnd(joined);
    });
}

void GuildRequestSearchDetailScene::callbackIsSubscription(engine::Ref* /*node*/)
{
    GuildCheckPopup::Question question;
    question.name = "GuildRequestSearchDetailCheckPopup";
    question.text = "このギルドに加入申請しますか？";
    // The id is copied into a local, so the answer captures a plain number and not this layer.
    const std::uint32_t guildId = getGuildId();
    question.answers.emplace_back("はい", [guildId](GuildCheckPopup& popup) {
        sendJoinRequest(popup, guildId, [](bool joined) {
            if (joined)
                pushJoined("GuildRequestSearchDetailEndPopup");
            else
                push(GuildEndPopup::scene("GuildRequestSearchDetailEndPopup", "加入申請を行いました",
                    [] { GuildReturn::toGuildEntry(); }));
        });
    });
    push(GuildCheckPopup::scene(question));
}

MyScene* GuildRequestSearchDetailRoomScene::scene(std::uint32_t avatarId)
{
    auto* popup = new GuildRequestSearchDetailRoomScene();
    return namedSceneOver(popup, popup->init(avatarId), "GuildRequestSearchDetailRoomScene");
}

bool GuildRequestSearchDetailRoomScene::init(std::uint32_t avatarId)
{
    // The popup starts without a frame, since what it shows depends on the lookup; downloadEnd
    // sets the frame once the answer is there.
    if (!PopupBaseScene::init(nullptr))
        return false;
    GuildNotEntrySearchGuildConnect* request = GuildNotEntrySearchGuildConnect::create();
    if (!request)
        return false;
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setSearchAvatarId(avatarId);
    request->setOnFinishedUpdate([this] { downloadEnd(); });
    request->setOnErr([] { GuildReturn::toLobby(); });
    // The callbacks are set before connect, so no answer can arrive without a receiver.
    request->connect();
    return true;
}

void GuildRequestSearchDetailRoomScene::downloadEnd()
{
    // A second call would build another frame over the first or close the popup again, so the flag
    // is set before either outcome.
    if (m_shown)
        return;
    m_shown = true;
    const std::vector<BaseGuildNotEntryData::Data> found = GuildNotEntryRequestSearchData::getInstance()->getData();
    PopupBase* frame = found.empty() ? nullptr
                                     : PopupBase::createPopupSizeSpecification(engine::Size(320, 560), "確認", "閉じる",
                                         [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "",
                                         nullptr);
    if (!frame) {
        // The player has no guild to show (or the frame is missing): back to the room.
        popOnce(nullptr);
        return;
    }
    // The record is copied into the member because the chat and member buttons use it long after
    // the local vector is gone.
    m_record = found.front();
    m_guildId = m_record.guild_id;
    m_chatFlg = m_record.guild_chat_flg != 0;
    setFrame(frame, visibleCentre());
    // If no panel can be built, the frame still appears with its close button.
    if (engine::Node* panel = GuildInfoView::createGuildInfoDetailView(m_record, kJoinText,
            [this](engine::Ref* node) { callbackIsSubscription(node); },
            [this](engine::Ref* node) { callbackChat(node); }, [this](engine::Ref* node) { callbackMember(node); })) {
        // The panel sits 14 above the middle of the frame: in a frame measuring 320 by 560 its
        // position is (160, 294).
        panel->setPosition(frame->getContentSize().width / 2, 14 + frame->getContentSize().height / 2);
        frame->addChild(panel, 0, kPanelTag);
    }
    onScaling();
}

void GuildRequestSearchDetailRoomScene::callbackClose(engine::Ref* button) { popOnce(button); }

void GuildRequestSearchDetailRoomScene::callbackChat(engine::Ref* /*node*/) { GuildDetailLayer::openChat(m_record); }

void GuildRequestSearchDetailRoomScene::callbackMember(engine::Ref* /*node*/)
{
    GuildDetailLayer::openMembers(m_record);
}

void GuildRequestSearchDetailRoomScene::callbackIsSubscription(engine::Ref* /*node*/)
{
    GuildCheckPopup::Question question;
    question.name = "GuildRequestSearchDetailRoomCheckPopup";
    // A pending request needs three lines of text instead of one, hence the explicit height for
    // this case.
    if (GuildNotEntryRequestData::getInstance()->isData()) {
        question.height = 210;
        question.text = "現在、ギルド加入申請中です\n現在の申請を取り下げて\nこのギルドに申請しますか？";
    } else {
        question.text = "このギルドに加入申請しますか？";
    }
    question.textRise = 8;
    const std::uint32_t guildId = m_guildId;
    question.answers.emplace_back("はい", [guildId](GuildCheckPopup& popup) {
        GuildRequestSearchDetailScene::sendJoinRequest(popup, guildId, [](bool joined) {
            if (joined) {
                pushJoined("GuildRequestSearchDetailRoomEndPopup");
                return;
            }
            // Closing it closes the question and the detail too: back in the room.
            push(GuildEndPopup::scene("GuildRequestSearchDetailRoomEndPopup", "ギルドに加入申請しました",
                [] { GuildEndPopup::popScenesOver(3); }));
        });
    });
    push(GuildCheckPopup::scene(question));
}
