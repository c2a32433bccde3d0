/*
 * Asks whether to invite one or more players, sends the request and shows who could not be
 * reached, once for the ticked candidates and once for a single avatar met in a room. Both
 * questions fill the same two id lists and send them through sendInvitation; the results then read
 * the error rows from GuildEntryInviteSearchData. Those rows are indices into the candidate list,
 * so the list must stay as it was from the question until the result has copied its players.
 * Closing the candidates' result is what empties it.
 */
#include "guild/screens/GuildInvitePopups.h"

#include "guild/requests/GuildPlayerConnects.h"
#include "guild/screens/GuildInfoView.h"
#include "guild/screens/GuildReturn.h"

#include "core/ConnectBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <string>

namespace {

constexpr const char* kInvited = "ギルドに勧誘しました";

// The records of the rows, in the rows' order; rows past the list are left out.
std::vector<BaseGuildEntryData::Data> playersAt(const std::vector<std::uint32_t>& rows)
{
    // A row at or beyond the list's size is dropped, so fewer players than error rows may come
    // back: rows 1 and 7 against a list of five give one player.
    const std::vector<BaseGuildEntryData::Data> list = GuildEntryInviteSearchData::getInstance()->getData();
    std::vector<BaseGuildEntryData::Data> players;
    for (const std::uint32_t row : rows)
        if (row < list.size())
            players.push_back(list[row]);
    return players;
}

// Over the base: one player's row, its middle at `viewTop` below the top.
void addPlayer(engine::Node* base, const BaseGuildEntryData::Data& player, float viewY)
{
    // A missing layout leaves the popup without the row, but its text and buttons still appear.
    if (engine::Node* view = GuildInfoView::createPlayerShortView(player)) {
        view->setPosition(base->getContentSize().width / 2, viewY);
        base->addChild(view);
    }
}

// Over the base: the players in a scrolling list of an inner frame (86 % of
// the width, 255 high) whose middle is at 62 % of the height.
void addPlayerList(engine::Node* base, const std::vector<BaseGuildEntryData::Data>& players)
{
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* inner = Layout::makeDarkBrownBase(engine::Size(size.width * 0.86f, 255));
    if (!inner)
        return;
    // With a base 425 high the middle is at 263.5, so the 255 high frame spans 136 to 391 and
    // leaves the strip below it for the text, which both callers put at 26 %, here 110.5.
    inner->setPosition(size.width / 2, size.height * 0.62f);
    base->addChild(inner);
    const engine::Size view = GuildInfoView::getPlayerShortViewSize();
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    // Each cell's factory holds its own copy of the player, since the table may build a row after
    // the caller's vector is gone. The 5 added to the height is the gap between rows.
    for (const BaseGuildEntryData::Data& player : players)
        cells.push_back({ engine::Size(view.width, view.height + 5),
            [player](int) { return GuildInfoView::createPlayerShortView(player); } });
    // 10 less in each direction, with the list placed at (5, 5), leaves an even margin of 5 inside
    // the frame.
    const engine::Size listSize(inner->getContentSize().width - 10, inner->getContentSize().height - 10);
    if (MyTableViewLayer* list = MyTableViewLayer::create(listSize, cells)) {
        list->setPosition(5, 5);
        inner->addChild(list);
        list->enableScrollBar(true, 3);
    }
}

engine::Label* addText(engine::Node* base, const std::string& text, float y)
{
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 12);
    label->setAlignment(engine::TextHAlignment::Center);
    // Tightens the line spacing for the texts that hold a line break.
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setPosition(base->getContentSize().width / 2, y);
    base->addChild(label);
    return label;
}

// "<count>人のプレイヤーを" and what follows.
std::string counted(std::size_t count, const char* rest)
{
    // counted(3, "勧誘しますか？") gives "3人のプレイヤーを勧誘しますか？"; the rest may begin with a line break, as the
    // result's text does.
    return std::to_string(count) + "人のプレイヤーを" + rest;
}

// The question about the players: one alone (its row at 65 % of the height,
// the question at 38 %), several in a taller frame with their list.
PopupBase* askFrame(const std::vector<BaseGuildEntryData::Data>& players, const PopupBase::Callback& yes,
    const PopupBase::Callback& no)
{
    // Needs at least one player, because an empty list would take the branch for several and ask
    // about 0. The ticked question gives up before this call when nobody is left, and the room
    // passes exactly one.
    const bool one = players.size() == 1;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        engine::Size(300, one ? 250 : 425), "確認", "はい", yes, "いいえ", no, "", nullptr);
    // A frame without a base is handed back bare, so callers need to test the frame alone for
    // null.
    engine::Node* base = frame ? frame->getBase() : nullptr;
    if (!base)
        return frame;
    const float height = base->getContentSize().height;
    if (one) {
        addPlayer(base, players.front(), height * 0.65f);
        addText(base, "このプレイヤーを勧誘しますか？", height * 0.38f);
    } else {
        addPlayerList(base, players);
        addText(base, counted(players.size(), "勧誘しますか？"), height * 0.26f);
    }
    return frame;
}

// "確認" with "閉じる" alone.
PopupBase* closeFrame(float height, const PopupBase::Callback& close)
{
    return PopupBase::createPopupSizeSpecification(
        engine::Size(300, height), "確認", "閉じる", close, "", nullptr, "", nullptr);
}

void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

// --- What the questions share ---

bool GuildInviteAskPopup::isSending() const { return m_request && m_request->getParent() != nullptr; }

// A second tap while the request runs is ignored, as is a call with nobody to invite. Running
// means that the request still has a parent; m_request holds a reference, so the parent can be
// asked for even after the request has been detached. Once detached it no longer blocks, and the
// invitation can be sent again.
void GuildInviteAskPopup::sendInvitation(std::function<void()> onSent)
{
    if (isSending() || m_ownIds.empty())
        return;
    GuildInviteSetConnect* request = GuildInviteSetConnect::create();
    if (!request)
        return;
    // The two lists run in parallel: entry i of each belongs to the same player.
    request->setInviteOwnIdData(m_ownIds);
    request->setInviteAvatarIdData(m_avatarIds);
    m_request = request;
    GuildReturn::send(this, request, std::move(onSent));
}

// --- The ticked players ---

MyScene* GuildInviteSearchListCheck::scene(const std::vector<bool>& ticks, const GuildInviteConditions& conditions)
{
    auto* popup = new GuildInviteSearchListCheck();
    return namedSceneOver(popup, popup->init(ticks, conditions), "GuildInviteSearchListCheck");
}

bool GuildInviteSearchListCheck::init(const std::vector<bool>& ticks, const GuildInviteConditions& conditions)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_conditions = conditions;
    const std::vector<BaseGuildEntryData::Data> list = GuildEntryInviteSearchData::getInstance()->getData();
    std::vector<BaseGuildEntryData::Data> players;
    // Ends at the shorter of ticks and list, so a tick without a record is ignored: ticks {false,
    // true, true} over two records give row 1 only. Rows, ids and players are appended together
    // and keep matching positions.
    for (std::size_t row = 0; row < ticks.size() && row < list.size(); ++row) {
        if (!ticks[row])
            continue;
        m_rows.push_back(static_cast<std::uint32_t>(row));
        m_ownIds.push_back(list[row].own_id);
        m_avatarIds.push_back(list[row].avatar_id);
        players.push_back(list[row]);
    }
    if (players.empty())
        return false;
    PopupBase* frame = askFrame(players, [this](engine::Ref* button) { callbackYes(button); },
        [this](engine::Ref* button) { callbackNo(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

void GuildInviteSearchListCheck::callbackNo(engine::Ref* button)
{
    // The question cannot be dismissed while its invitation is under way.
    if (!isSending())
        popOnce(button);
}

void GuildInviteSearchListCheck::callbackYes(engine::Ref* /*button*/)
{
    // Copied so that the callback carries the conditions itself and does not reach back into this
    // popup.
    const GuildInviteConditions conditions = m_conditions;
    sendInvitation([conditions] { push(GuildInviteSearchListCheckEndPopup::scene(conditions)); });
}

// --- The invitation's result ---

MyScene* GuildInviteSearchListCheckEndPopup::scene(const GuildInviteConditions& conditions)
{
    auto* popup = new GuildInviteSearchListCheckEndPopup();
    return namedSceneOver(popup, popup->init(conditions), "GuildInviteSearchListCheckEndPopup");
}

bool GuildInviteSearchListCheckEndPopup::init(const GuildInviteConditions& conditions)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_conditions = conditions;
    // Copied now, because closing this popup empties the list that the error rows point into.
    m_failed = playersAt(GuildEntryInviteSearchData::getInstance()->getErrorIndexData());
    // Nobody failed needs room for one line (180), one player for a row and text (250), several
    // for the scrolling list (425).
    const float height = m_failed.empty() ? 180 : m_failed.size() == 1 ? 250 : 425;
    engine::Node* base = nullptr;
    if (!setCentredFrame(closeFrame(height, [this](engine::Ref* button) { callbackClose(button); }), base))
        return false;
    // The popup stands even without a base to write on, so its absence is no failure.
    if (!base)
        return true;
    const float top = base->getContentSize().height;
    if (m_failed.empty()) {
        addText(base, kInvited, top / 2 + 4);
    } else if (m_failed.size() == 1) {
        addPlayer(base, m_failed.front(), top - 90);
        addText(base, "1人のプレイヤーを\n勧誘することができませんでした", top - 148);
    } else {
        addPlayerList(base, m_failed);
        addText(base, counted(m_failed.size(), "\n勧誘することができませんでした"), top * 0.26f);
    }
    return true;
}

void GuildInviteSearchListCheckEndPopup::callbackClose(engine::Ref* /*button*/)
{
    // A second tap must not empty the data and replace the root scene again.
    if (m_closed)
        return;
    m_closed = true;
    GuildEntryInviteSearchData* list = GuildEntryInviteSearchData::getInstance();
    // Read before deleteData(), so the choice of the next screen does not depend on what the
    // deletion leaves behind.
    const bool byStance = list->getSearchType() == GuildEntryInviteSearchData::Stance;
    list->deleteData();
    MyScene* next = byStance ? GuildInviteSearchListScene::scene(m_conditions)
                             : GuildInviteSearchScene::scene(GuildInviteConditions {}, true);
    if (next)
        engine::Director::getInstance()->replaceRootScene(next);
}

// --- From a room ---

MyScene* GuildInviteSearchListCheckRoom::scene(const std::string& avatarId)
{
    auto* popup = new GuildInviteSearchListCheckRoom();
    return namedSceneOver(popup, popup->init(avatarId), "GuildInviteSearchListCheckRoom");
}

bool GuildInviteSearchListCheckRoom::init(const std::string& avatarId)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    GuildIdSearchConnect* request = GuildIdSearchConnect::create();
    if (!request)
        return false;
    request->setAvatarIdString(avatarId);
    // The scene exists before there is anything to ask: init only starts the look-up, and the
    // frame is set when downloadEnd runs.
    GuildReturn::send(this, request, [this] { downloadEnd(); });
    return true;
}

void GuildInviteSearchListCheckRoom::downloadEnd()
{
    // The answer is shown once; a repeated call would set a second frame over the first.
    if (m_shown)
        return;
    m_shown = true;
    const std::vector<BaseGuildEntryData::Data> found = GuildEntryInviteSearchData::getInstance()->getData();
    PopupBase* frame = nullptr;
    if (found.empty()) {
        // Nobody to invite under that id (already in a guild, or gone).
        frame = closeFrame(180, [this](engine::Ref* button) { popOnce(button); });
        if (frame && frame->getBase())
            addText(frame->getBase(), "勧誘できない状態です", frame->getBase()->getContentSize().height / 2 + 4);
    } else {
        // Opens callbackYes, which stays inert until the look-up has found somebody. The id lists
        // are assigned, not appended to, so they hold the first player found and no other.
        m_asking = true;
        m_ownIds = { found.front().own_id };
        m_avatarIds = { found.front().avatar_id };
        frame = askFrame({ found.front() }, [this](engine::Ref* button) { callbackYes(button); },
            [this](engine::Ref* button) { callbackNo(button); });
    }
    // Without a frame there would be no button to leave by, so the popup closes itself.
    if (!frame) {
        popOnce(nullptr);
        return;
    }
    // The other popups set their frame during init; this one comes later, so onScaling() is called
    // here by hand.
    setFrame(frame, visibleCentre());
    onScaling();
}

void GuildInviteSearchListCheckRoom::callbackNo(engine::Ref* button)
{
    if (!isSending())
        popOnce(button);
}

void GuildInviteSearchListCheckRoom::callbackYes(engine::Ref* /*button*/)
{
    if (!m_asking)
        return;
    // The result is pushed over this popup, which stays beneath it, so the callback may still use
    // its members.
    sendInvitation([this] {
        push(GuildInviteSearchListCheckRoomEndPopup::scene());
        // Closing the result comes back here: this question goes too.
        setPopImmediate([this] { popOnce(nullptr); });
    });
}

MyScene* GuildInviteSearchListCheckRoomEndPopup::scene()
{
    auto* popup = new GuildInviteSearchListCheckRoomEndPopup();
    return namedSceneOver(popup, popup->init(), "GuildInviteSearchListCheckRoomEndPopup");
}

bool GuildInviteSearchListCheckRoomEndPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // One player was asked about, so any error row at all means that this player was not invited.
    m_text = GuildEntryInviteSearchData::getInstance()->getErrorIndexData().empty() ? kInvited : "勧誘できない状態です";
    engine::Node* base = nullptr;
    if (!setCentredFrame(closeFrame(180, [this](engine::Ref* button) { callbackClose(button); }), base))
        return false;
    if (base)
        addText(base, m_text, base->getContentSize().height / 2 + 4);
    return true;
}
