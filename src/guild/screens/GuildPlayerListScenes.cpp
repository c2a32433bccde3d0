/*
 * Shows the players invited and those asking to join, and turns an answer about one of them into a
 * request. A tapped row travels as an index from the list into the popup, which reads the shared
 * record for its question and again when an answer is pressed. When the request is done, rebuild
 * looks at the same record to choose between a fresh list and the master menu.
 */
#include "guild/screens/GuildPlayerListScenes.h"

#include "guild/requests/GuildPlayerConnects.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildInfoView.h"
#include "guild/screens/GuildManagementScenes.h"

#include "core/AppsFlyer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <vector>

namespace {

// The player at the row of the list, read again: the list is the record's now.
bool playerAt(const BaseGuildEntryData& list, std::uint32_t row, BaseGuildEntryData::Data& player)
{
    // Rows count from 0 and must lie below the list's size: with 2 players, rows 0 and 1 are
    // found, while row 2 gives false and leaves player as it was.
    const std::vector<BaseGuildEntryData::Data> players = list.getData();
    if (row >= players.size())
        return false;
    player = players[row];
    return true;
}

// Fills in just the row, the view and the name; the caller adds the texts and their place. On
// false the question is unchanged, and the caller passes null in its stead.
bool aboutPlayer(const BaseGuildEntryData& list, std::uint32_t row, GuildRowQuestionPopup::Question& question)
{
    BaseGuildEntryData::Data player;
    if (!playerAt(list, row, player))
        return false;
    question.row = row;
    question.view = GuildInfoView::createPlayerShortView(player);
    question.name = player.user_name;
    return true;
}

// In place of the old list, the question dropped.
template <class List> void rebuild(const BaseGuildEntryData& list)
{
    // The record must already hold the answer here, since it decides which scene comes next. If
    // that scene cannot be made, the present ones stay.
    MyScene* next = list.isData() ? List::scene() : GuildManagementMasterScene::scene();
    if (next)
        engine::Director::getInstance()->replaceRootScene(next);
}

} // namespace

// --- Sent invitations ---

MyScene* GuildInviteListScene::scene()
{
    auto* layer = new GuildInviteListScene();
    return guildScreenScene(layer, layer->init(), "GuildInviteListScene");
}

bool GuildInviteListScene::init()
{
    return initList("勧誘中のプレイヤー", [this](const GuildScreenFrame::Parts& frame) {
        return GuildInfoTableLayer::addPlayers(this, frame, GuildEntryInviteData::getInstance()->getData(), 14,
            [this](std::size_t row) { callbackRow(row); });
    });
}

MyScene* GuildInviteListScene::makeQuestion(std::size_t row)
{
    return GuildInviteListCheckPopup::scene(static_cast<std::uint32_t>(row));
}

MyScene* GuildInviteListCheckPopup::scene(std::uint32_t row)
{
    Question question;
    const bool found = aboutPlayer(*GuildEntryInviteData::getInstance(), row, question);
    // A lower frame than the default 300. With second left unset, "いいえ" becomes the close button
    // beside the single answer.
    question.height = 250;
    question.text = "さんへの\n勧誘を取り下げますか？";
    question.textTop = 148;
    question.first = "はい";
    question.close = "いいえ";
    return asked(new GuildInviteListCheckPopup(), found ? &question : nullptr, "GuildInviteListCheckPopup");
}

void GuildInviteListCheckPopup::callbackFirst()
{
    BaseGuildEntryData::Data player;
    // The popup holds an index, not the player, so the ids come from the record as it is now; a
    // row past its end sends nothing.
    if (!playerAt(*GuildEntryInviteData::getInstance(), getRow(), player))
        return;
    GuildInviteDeleteConnect* request = GuildInviteDeleteConnect::create();
    if (!request)
        return;
    request->setDeleteOwnId(player.own_id);
    request->setDeleteAvatarId(player.avatar_id);
    // The callback captures nothing, so it does not depend on the popup that rebuild drops.
    send(request, [] { rebuild<GuildInviteListScene>(*GuildEntryInviteData::getInstance()); });
}

// --- Received join requests ---

MyScene* GuildRequestAgreeScene::scene()
{
    auto* layer = new GuildRequestAgreeScene();
    return guildScreenScene(layer, layer->init(), "GuildRequestAgreeScene");
}

bool GuildRequestAgreeScene::init()
{
    return initList("申請承諾", [this](const GuildScreenFrame::Parts& frame) {
        return GuildInfoTableLayer::addPlayers(this, frame, GuildEntryRequestData::getInstance()->getData(), 18,
            [this](std::size_t row) { callbackRow(row); });
    });
}

MyScene* GuildRequestAgreeScene::makeQuestion(std::size_t row)
{
    return GuildRequestAgreeCheckPopup::scene(static_cast<std::uint32_t>(row));
}

MyScene* GuildRequestAgreeCheckPopup::scene(std::uint32_t row)
{
    Question question;
    const bool found = aboutPlayer(*GuildEntryRequestData::getInstance(), row, question);
    question.text = "さんを\nギルドへ加入させてよろしいですか？";
    question.textTop = 150;
    // Two answers and the close button, in a frame of the default height.
    question.first = "承諾";
    question.second = "拒否";
    question.close = "閉じる";
    return asked(new GuildRequestAgreeCheckPopup(), found ? &question : nullptr, "GuildRequestAgreeCheckPopup");
}

void GuildRequestAgreeCheckPopup::callbackFirst()
{
    BaseGuildEntryData::Data player;
    if (!playerAt(*GuildEntryRequestData::getInstance(), getRow(), player))
        return;
    GuildConsentConnect* request = GuildConsentConnect::create();
    if (!request)
        return;
    request->setConsentOwnId(player.own_id);
    request->setConsentAvatarId(player.avatar_id);
    send(request, [] {
        AppsFlyer::trackEvent(AppsFlyer::kEnteredGuild);
        rebuild<GuildRequestAgreeScene>(*GuildEntryRequestData::getInstance());
    });
}

void GuildRequestAgreeCheckPopup::callbackSecond()
{
    BaseGuildEntryData::Data player;
    if (!playerAt(*GuildEntryRequestData::getInstance(), getRow(), player))
        return;
    GuildDeleteConnect* request = GuildDeleteConnect::create();
    if (!request)
        return;
    request->setDeleteOwnId(player.own_id);
    request->setDeleteAvatarId(player.avatar_id);
    // Refusing the last request empties the record, which brings back the master menu as accepting
    // it does.
    send(request, [] { rebuild<GuildRequestAgreeScene>(*GuildEntryRequestData::getInstance()); });
}
