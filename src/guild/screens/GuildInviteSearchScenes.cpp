/*
 * Searches for players to invite, by id or by stance, and lets the master tick candidates and pass
 * them to the invitation's question. The search scene keeps its input in a GuildInviteConditions,
 * which travels with each scene change so that the way back can restore it. The answer itself is
 * not passed along: the list reads it from GuildEntryInviteSearchData, which also records the
 * search to be repeated by an update. Ticks are kept by row, so they hold only for the data the
 * list was built from.
 */
#include "guild/screens/GuildInviteSearchScenes.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/StanceName.h"
#include "guild/requests/GuildPlayerConnects.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildInvitePopups.h"
#include "guild/screens/GuildManagementScenes.h"
#include "guild/screens/GuildPickScreens.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildUi.h"

#include "avatar/AvatarThumTouch.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

// Height of the strip between header and list that holds the invite button. The button, 30 high,
// is centred 30 below the header, which leaves 15 free above and below it.
constexpr float kBarHeight = 60;

engine::Label* outlined(const std::string& content, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(content, GuildUi::kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

void replaceRunning(MyScene* scene)
{
    // A scene that could not be made leaves the current screen in place.
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

// A panel of the search: a half base across the frame with its title.
engine::Scale9Sprite* addPanel(engine::Node* frame, float top, float height, const char* title)
{
    // `top` is the panel's upper edge, while a position names its middle, hence the half height:
    // top 406 and height 130 put the middle at 341.
    const engine::Size size = frame->getContentSize();
    engine::Scale9Sprite* panel = Layout::makeHalfBase2(engine::Size(size.width - 28, height));
    panel->setPosition(size.width / 2, top - height / 2);
    frame->addChild(panel);
    engine::Label* caption = outlined(title, 12, engine::Color3B(60, 53, 47));
    caption->setAnchorPoint({ 0.5f, 1 });
    caption->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height - 2);
    panel->addChild(caption);
    return panel;
}

// "検索する" with the search icon, centred at the point.
engine::Node* addSearchButton(engine::Node* panel, const engine::Vec2& centre, int tag, const TouchNode::Callback& tap)
{
    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(140, 42));
    const engine::Size size = button->getContentSize();
    button->setPosition(centre);
    panel->addChild(button, 0, tag);
    engine::Label* caption = outlined("検索する", 14, NamedColor::DEEPBLUE);
    // Moved 20 to the right of the middle to make room for the icon, which starts 4 from the left
    // edge. Without the picture the caption stands alone.
    caption->setPosition(20 + size.width / 2, 2 + size.height / 2);
    button->addChild(caption);
    if (engine::Sprite* icon = engine::Sprite::create("Parts/General/TopIconSearch.png")) {
        icon->setPosition(4 + icon->getContentSize().width / 2, 3 + size.height / 2);
        button->addChild(icon);
    }
    TouchNode::addTouchNode(button, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return button;
}

// The buttons and names are stored by position in this table but looked up by kind - 1, so row i
// must describe kind i + 1.
constexpr const auto& kRows = GuildUi::kPlayerStanceRows;

// The search as the list records it, or as the conditions say.
GuildInviteSearchConnect* makeSearch(bool byStance, const GuildInviteConditions& conditions)
{
    // Only the fields of the chosen search are handed over: a stance search ignores the id text,
    // and an id search ignores the stances.
    if (byStance) {
        GuildStanceSearchConnect* request = GuildStanceSearchConnect::create();
        if (request) {
            request->setBattleStanceId(conditions.battle);
            request->setChatStanceId(conditions.chat);
            request->setEquipmentStanceId(conditions.equipment);
        }
        return request;
    }
    GuildIdSearchConnect* request = GuildIdSearchConnect::create();
    if (request)
        request->setAvatarIdString(conditions.idText);
    return request;
}

} // namespace

// --- The search ---

MyScene* GuildInviteSearchScene::scene(const GuildInviteConditions& conditions, bool ownStance)
{
    auto* layer = new GuildInviteSearchScene();
    return guildScreenScene(layer, layer->init(conditions, ownStance), "GuildInviteSearchScene");
}

// Answers a reference, so the same call reads a stance for its row and stores a picked one. Any
// kind other than battle or chat ends at equipment, which is why openPicker checks the range
// first.
std::uint8_t& GuildInviteSearchScene::stance(std::uint8_t kind)
{
    switch (kind) {
    case StanceName::Battle: return m_conditions.battle;
    case StanceName::Chat: return m_conditions.chat;
    default: return m_conditions.equipment;
    }
}

bool GuildInviteSearchScene::init(const GuildInviteConditions& conditions, bool ownStance)
{
    if (!engine::Layer::init())
        return false;
    m_conditions = conditions;
    // The guild's own stances replace the conditions altogether, id text included, so the box
    // starts empty. Coming back from the list passes false and keeps what was searched for.
    if (ownStance) {
        const GuildSummary own = GuildMainData::getInstance()->getData();
        m_conditions = GuildInviteConditions {};
        m_conditions.battle = own.guild_battle_stance_id;
        m_conditions.chat = own.guild_chat_stance_id;
        m_conditions.equipment = own.guild_equipment_stance_id;
    }
    GuildScreenFrame::build(this, "メンバー勧誘", [] { replaceRunning(GuildManagementMasterScene::scene()); });

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // If the frame cannot be made the scene is still shown, so the player keeps the way back built
    // above.
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(320 * 0.9f, 420));
    if (!frame)
        return true;
    frame->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2 + 6));
    addChild(frame);
    const engine::Size size = frame->getContentSize();

    engine::Scale9Sprite* byId = addPanel(frame, size.height - 14, 130, "プレイヤー情報で検索");
    const engine::Size idSize = byId->getContentSize();
    engine::Label* caption = outlined("プレイヤーID", 12, NamedColor::DEEPGRAY);
    caption->setPosition(idSize.width / 2, idSize.height - 30);
    byId->addChild(caption);
    m_box = MyEditBox::createNormalEditBox(engine::Size(220, 30));
    if (m_box) {
        m_box->setPlaceHolder("プレイヤーIDを入力してください", 10, NamedColor::WHITE);
        // The id kept from the last search stands in the box, so what is
        // sent is what the player sees.
        if (!m_conditions.idText.empty())
            m_box->setText(m_conditions.idText);
        // Set after the text, so filling the box does not come back through
        // onMyEditBoxTextChanged; m_conditions already holds that id.
        m_box->setListener(this);
        m_box->setPosition(idSize.width / 2, idSize.height - 60);
        byId->addChild(m_box, 0, kEditBoxTag);
    }
    addSearchButton(byId, engine::Vec2(idSize.width / 2, 28), kIdSearchTag,
        [this](engine::Ref* node) { callbackSearchId(node); });

    // Starts 12 below the lower edge of the id panel. In a frame 420 high that panel ends at 276,
    // so this one runs from 264 down to 28.
    engine::Scale9Sprite* byStance
        = addPanel(frame, byId->getPositionY() - idSize.height / 2 - 12, 236, "スタンスで検索");
    const engine::Size stanceSize = byStance->getContentSize();
    // In a panel 236 high the rows are centred at 192, 148 and 104, above the search button at 32.
    // The names come from m_conditions, which therefore has to be settled before this loop.
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const std::uint8_t kind = kRows[i].kind;
        m_builtNames[i] = StanceName::getName(kind, stance(kind));
        m_buttons[i] = GuildUi::addStanceRow(byStance,
            engine::Vec2(stanceSize.width / 2, stanceSize.height - 44 - 44.0f * static_cast<float>(i)),
            stanceSize.width - 20, kRows[i].caption, m_builtNames[i], [this, kind] { openPicker(kind); });
    }
    addSearchButton(byStance, engine::Vec2(stanceSize.width / 2, 32), kStanceSearchTag,
        [this](engine::Ref* node) { callbackSearchStance(node); });
    return true;
}

engine::Node* GuildInviteSearchScene::getStanceButton(std::uint8_t kind) const
{
    // Kinds 1 to 3 map to indices 0 to 2. Any other kind gives null.
    return kind >= 1 && kind <= 3 ? m_buttons[kind - 1] : nullptr;
}

void GuildInviteSearchScene::openPicker(std::uint8_t kind)
{
    if (kind < 1 || kind > 3)
        return;
    GuildUi::openStancePicker(this, kind, false, m_builtNames[kind - 1],
        [this, kind](std::int32_t position, const std::string& text) {
            // The position picked is stored as the stance id itself, so the picker must offer the
            // stances in the order of their ids. The label changes with it, so the row shows what
            // a search will send.
            stance(kind) = static_cast<std::uint8_t>(position);
            GuildUi::setStanceRowLabel(m_buttons[kind - 1], text);
        });
}

void GuildInviteSearchScene::onMyEditBoxTextChanged(MyEditBox* /*box*/, const std::string& typed)
{
    m_conditions.idText = typed;
}

void GuildInviteSearchScene::callbackSearchId(engine::Ref* /*node*/)
{
    // Copied at the tap: typing while the request runs changes neither this search nor the
    // conditions the list receives for its way back.
    const GuildInviteConditions sent = m_conditions;
    GuildReturn::send(this, makeSearch(false, sent), [sent] { replaceRunning(GuildInviteSearchListScene::scene(sent)); });
}

void GuildInviteSearchScene::callbackSearchStance(engine::Ref* /*node*/)
{
    // Copied for the same reason as in the search by id, here against a stance picked while the
    // request runs.
    const GuildInviteConditions sent = m_conditions;
    GuildReturn::send(this, makeSearch(true, sent), [sent] { replaceRunning(GuildInviteSearchListScene::scene(sent)); });
}

// --- The candidates ---

MyScene* GuildInviteSearchListScene::scene(const GuildInviteConditions& conditions)
{
    auto* layer = new GuildInviteSearchListScene();
    return guildScreenScene(layer, layer->init(conditions), "GuildInviteSearchListScene");
}

bool GuildInviteSearchListScene::init(const GuildInviteConditions& conditions)
{
    if (!engine::Layer::init())
        return false;
    m_conditions = conditions;
    m_frame = GuildScreenFrame::build(this, "メンバー勧誘一覧", [this] { callbackReturn(); });
    // "更新" in the header repeats the last search without leaving the list.
    if (m_frame.header && m_frame.header->getHeaderTitle())
        m_frame.header->getHeaderTitle()->addItem(std::string("更新"), [this] { connectUpdate(); });

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float header = m_frame.header ? m_frame.header->getContentSize().height : 0;
    engine::Scale9Sprite* invite = Layout::makeBlueBtn2(engine::Size(visible.width * 0.83f, 30));
    m_inviteButton = invite;
    invite->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header - kBarHeight / 2);
    addChild(invite, 1);
    engine::Label* caption = outlined("チェックしたプレイヤーを勧誘する", 13, NamedColor::DEEPBLUE);
    caption->setPosition(invite->getContentSize().width / 2, invite->getContentSize().height / 2 + 2);
    invite->addChild(caption);
    // Kept so that isCheck() can switch the touch on and off. Button and touch must both exist
    // before buildList(), which ends in isCheck().
    m_inviteTouch = TouchNode::addTouchNode(invite, [this](engine::Ref* node) { callbackInvite(node); }, nullptr,
        nullptr, nullptr, nullptr, nullptr, TouchSe::Select);

    buildList();
    // With no candidates held, as after the invitation's result has emptied them, the last search
    // runs again at once. The list just built stands until the answer rebuilds it.
    if (!GuildEntryInviteSearchData::getInstance()->isData())
        connectUpdate();
    return true;
}

// Replaces the whole list and drops every tick, because after a new search the same row may be
// another player. The ticks are sized before the list is made, since its rows ask for them through
// the first callback. The closing isCheck() then disables the invite button, as nothing is ticked
// any more.
void GuildInviteSearchListScene::buildList()
{
    if (m_list)
        m_list->removeFromParentAndCleanup(true);
    const std::vector<BaseGuildEntryData::Data> players = GuildEntryInviteSearchData::getInstance()->getData();
    m_ticks.assign(players.size(), false);
    m_list = GuildInfoTableLayer::addCandidates(this, m_frame, players, kBarHeight,
        [this](std::size_t row) { return row < m_ticks.size() && m_ticks[row]; },
        [this](std::size_t row) { callbackRow(row); });
    isCheck();
}

void GuildInviteSearchListScene::reload() { buildList(); }

void GuildInviteSearchListScene::connectUpdate()
{
    // Repeats the search recorded with the data, not the one in m_conditions, so type and values
    // must still be readable there after the candidates are deleted. m_conditions is left alone
    // and still serves the way back.
    const GuildEntryInviteSearchData* last = GuildEntryInviteSearchData::getInstance();
    GuildInviteConditions repeated;
    repeated.idText = last->getSearchAvatarIdString();
    repeated.battle = last->getBattleStanceId();
    repeated.chat = last->getChatStanceId();
    repeated.equipment = last->getEquipmentStanceId();
    GuildReturn::send(this, makeSearch(last->getSearchType() == GuildEntryInviteSearchData::Stance, repeated),
        [this] { reload(); });
}

void GuildInviteSearchListScene::callbackReturn()
{
    replaceRunning(GuildInviteSearchScene::scene(m_conditions, false));
}

void GuildInviteSearchListScene::callbackRow(std::size_t row)
{
    // While AvatarThumTouch has its flag set, the tap does not count as a tick. The row check
    // covers a tap that no longer matches the current ticks.
    if (AvatarThumTouch::getChangeAvatarDetailSceneFlg() || row >= m_ticks.size())
        return;
    // Flipped before the row is refreshed, because the row gets its check mark by asking m_ticks.
    // One row is redrawn instead of the list being rebuilt, which would clear the other ticks.
    m_ticks[row] = !m_ticks[row];
    if (m_list)
        m_list->refreshRow(row);
    isCheck();
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
}

// Brings the invite button in line with the ticks and tells whether any is set; to be called after
// each change to them. With {false, true, false} the button works; unticking row 1 disables it and
// covers it again.
bool GuildInviteSearchListScene::isCheck()
{
    // The old cover goes first, so repeated calls never stack several.
    removeChildByTag(kCoverTag);
    m_inviteEnabled = std::find(m_ticks.begin(), m_ticks.end(), true) != m_ticks.end();
    if (m_inviteTouch)
        m_inviteTouch->setEnabled(m_inviteEnabled);
    if (m_inviteEnabled)
        return true;
    if (m_inviteButton) {
        engine::Scale9Sprite* cover = Layout::makeBlackBtn(m_inviteButton->getContentSize());
        cover->setPosition(m_inviteButton->getPosition());
        // Order 2 puts the cover above the button, which was added with order 1.
        addChild(cover, 2, kCoverTag);
    }
    return false;
}

void GuildInviteSearchListScene::callbackInvite(engine::Ref* /*node*/)
{
    // Holds the rule here too, should the call not come through the disabled touch.
    if (!m_inviteEnabled)
        return;
    // The ticks are handed over by row and matched against the same candidate data. Pushing keeps
    // this list and its ticks beneath, so answering no returns to the same selection.
    if (MyScene* check = GuildInviteSearchListCheck::scene(m_ticks, m_conditions))
        engine::Director::getInstance()->pushScene(check);
}
