/*
 * Shows a scrolling list of possible companions under three role tabs and collects the host's
 * choice. init builds the frame, loads and filters the candidates, picks the opening tab and draws
 * the first view. A tap on a row or a tab changes m_selection or m_currentTab and schedules
 * reloadView, which redraws tabs, rows, message and decide button from those two members and
 * m_required. The list itself lives in m_candidates, and reloadData renews it when the room
 * changes. Deciding or cancelling hands over to the callbacks given at creation.
 */
#include "quest/screens/QuestCpuSelectScene.h"

#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"
#include "battle/engine/BattleRoom.h"
#include "data/Define.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/CpuSelectDataBase.h"
#include "quest/data/QuestAvatarData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <climits>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// The static lives inside the function, so it is built on first use and can be set before a popup
// exists. The reference lets the setter assign to it and init read it.
std::function<std::uint8_t()>& weaponSource()
{
    static std::function<std::uint8_t()> source;
    return source;
}

bool isGuildKind(std::uint8_t kind)
{
    const Define define = DefineUtil::getDefine();
    return kind == define.DEF_QUEST_KIND_GUILD || kind == define.DEF_QUEST_KIND_GUILD_BATTLE;
}

std::string iconImage(std::uint8_t kind)
{
    const Define define = DefineUtil::getDefine();
    if (kind == define.DEF_QUEST_CPU_ICON_KIND_GUEST)
        return "Parts/Quest/BattleSelectIconGuest.png";
    if (kind == define.DEF_QUEST_CPU_ICON_KIND_PARTNER)
        return "Parts/Quest/BattleSelectIconPartner.png";
    if (kind == define.DEF_QUEST_CPU_ICON_KIND_GUILD)
        return "Parts/Quest/BattleSelectIconGuild.png";
    if (kind == define.DEF_QUEST_CPU_ICON_KIND_PUPIL)
        return "Parts/Quest/BattleSelectIconTandS.png";
    if (kind == define.DEF_QUEST_CPU_ICON_KIND_FRIEND)
        return "Parts/Quest/BattleSelectIconFriend.png";
    return "";
}

} // namespace

void QuestCpuSelectScene::setMainWeaponSpecialtySource(std::function<std::uint8_t()> source)
{
    weaponSource() = std::move(source);
}

// The host's own role comes last, so the popup prefers a role the host does not fill. A vanguard
// host gets heal, rearguard, vanguard, and init takes the first of these that has candidates.
std::vector<std::uint8_t> QuestCpuSelectScene::tabOrder(std::uint8_t hostRole)
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t vanguard = define.DEF_SPECIALTY_VANGUARD;
    const std::uint8_t rearguard = define.DEF_SPECIALTY_REARGUARD;
    const std::uint8_t heal = define.DEF_SPECIALTY_HEAL;
    if (hostRole == vanguard)
        return { heal, rearguard, vanguard };
    if (hostRole == rearguard)
        return { vanguard, heal, rearguard };
    if (hostRole == heal)
        return { rearguard, vanguard, heal };
    return {};
}

QuestCpuSelectScene* QuestCpuSelectScene::create(
    BattleRoom* room, std::uint8_t required, Decision decision, Cancel cancel)
{
    auto* popup = new QuestCpuSelectScene();
    return engine::autoreleaseIfInitialised(
        popup, popup->init(room, required, std::move(decision), std::move(cancel)));
}

QuestCpuSelectScene* QuestCpuSelectScene::addNowScene(
    engine::Node* layer, BattleRoom* room, std::uint8_t required, Decision decision, Cancel cancel)
{
    auto* popup = new QuestCpuSelectScene();
    QuestCpuSelectScene* added
        = addOnTop(layer, popup, popup->init(room, required, std::move(decision), std::move(cancel)));
    if (added)
        added->setTag(kThisLayerTag);
    return added;
}

// Each step uses what earlier ones set: the frame is the parent of the inner frame, the filtered
// candidates decide the tab, the tab decides the cells, and reloadView needs them all. A null
// room, or a frame, candidate data or table that cannot be made, ends in false.
bool QuestCpuSelectScene::init(BattleRoom* room, std::uint8_t required, Decision decision, Cancel cancel)
{
    if (!room || !PopupBaseScene::init(nullptr))
        return false;
    m_room = room;
    m_required = required;
    m_decision = std::move(decision);
    m_cancel = std::move(cancel);
    m_frame = setQuestionFrame(kFrameSize, "助っ人選択", "決定",
        [this](engine::Ref* button) { callbackDecide(button); }, "やめる",
        [this](engine::Ref* button) { callbackCancel(button); });
    if (!m_frame)
        return false;
    // Virtual, and reached before m_inner, m_candidates and m_table are set, so an override can
    // use the frame but getTable still returns null.
    closeButtonInit(m_frame->getNoButton());
    engine::Node* base = baseOf(m_frame);
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* inner = Layout::makeInLineFrame({ size.width * 0.9f, 365 });
    inner->setPosition(size.width / 2, size.height / 2 + 18);
    base->addChild(inner);
    m_inner = inner;
    // Never added to a parent; it is only measured. With an icon 40 high a row is 70 + 20 + 8 = 98
    // high, and makeRow takes the 20 and the 8 off again, which leaves a plate of 70.
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Quest/BattleSelectIconFriend.png");
    m_rowSize = engine::Size(inner->getContentSize().width - 25, 70 + icon->getContentSize().height / 2 + 8);

    m_candidates = CpuSelectData::create(room->getQuestKind(), room->getNpcId());
    if (!m_candidates)
        return false;
    addChild(m_candidates);
    // Must come before the tab is chosen, since it changes which roles have candidates.
    filterCandidates();

    // Without a source the role is 0. When tabOrder does not know the role, or no tab has
    // candidates, the loop picks nothing and the vanguard tab set below stays.
    const std::uint8_t hostRole = weaponSource() ? weaponSource()() : 0;
    m_currentTab = DefineUtil::getDefine().DEF_SPECIALTY_VANGUARD;
    for (std::uint8_t role : tabOrder(hostRole))
        if (!m_candidates->getCpuSelectData(role).empty()) {
            m_currentTab = role;
            break;
        }
    m_table = MyTableViewLayer::create(
        { inner->getContentSize().width, inner->getContentSize().height - 8 }, makeCells());
    if (!m_table)
        return false;
    m_table->setPosition(-5, 1);
    inner->addChild(m_table);
    if (engine::Node* bar = ScrollBar::createBarNode(m_table->getTableView())) {
        bar->setPosition(inner->getContentSize().width - 25 + 20, inner->getContentSize().height / 2 - 2);
        inner->addChild(bar);
    }
    reloadView();
    return true;
}

void QuestCpuSelectScene::closeButtonInit(engine::Node*) { }

// When the data reports its NPC flag, the room's NPC id alone drives the filter and nothing is
// topped up. Otherwise the players already in the room are taken out, and random NPCs are added if
// too few remain to reach m_required.
void QuestCpuSelectScene::filterCandidates()
{
    if (m_candidates->getNpcDataFlg()) {
        m_candidates->updateNotExclusionData(m_room->getNpcId());
        return;
    }
    std::vector<std::uint32_t> entrants;
    for (const auto& [avatarId, order] : m_room->getEntrantOrder())
        entrants.push_back(avatarId);
    m_candidates->updateExclusionData(entrants);
    // Those already chosen count as well. On opening nothing is chosen, so a count of 1 with 3
    // required adds 2 NPCs. The test below keeps the unsigned subtraction from wrapping, and as
    // m_required is a byte the difference fits the cast.
    const std::size_t have = m_candidates->getCpuCnt() + m_selection.size();
    if (have < m_required) {
        const std::uint8_t kind
            = isGuildKind(m_room->getQuestKind()) ? m_room->getQuestKind() : DefineUtil::getDefine().DEF_QUEST_KIND_NPC_GENERAL;
        m_candidates->addRandomNpc(kind, static_cast<std::uint8_t>(m_required - have));
    }
}

// Chosen players who have since entered the room must leave m_selection before filterCandidates
// counts it, or too few NPCs would be added. The rest of the selection survives, because it holds
// ids in objects of its own and not pointers to the old candidates.
void QuestCpuSelectScene::reloadData(std::uint8_t required)
{
    m_required = required;
    m_candidates->resetData(m_room->getQuestKind(), m_room->getNpcId());
    const auto entrants = m_room->getEntrantOrder();
    std::erase_if(m_selection, [&](const engine::RefPtr<QuestAvatarData>& chosen) {
        return chosen->getNpcFlg() == 0 && entrants.contains(chosen->getAvatarId());
    });
    filterCandidates();
    reloadView();
}

std::vector<CpuSelectDataBase*> QuestCpuSelectScene::currentCandidates() const
{
    return m_candidates->getCpuSelectData(m_currentTab);
}

bool QuestCpuSelectScene::isTabTouchable(std::uint8_t role) const
{
    return role != m_currentTab && !m_candidates->getCpuSelectData(role).empty();
}

// Candidates and selection share no pointers, so they are matched by ids: NPCs by NPC id, players
// by own id and avatar id together. The flags must agree first, so an NPC never matches a player.
// The result is the place in the order of choice, or -1.
std::ptrdiff_t QuestCpuSelectScene::findChosen(const CpuSelectDataBase& candidate) const
{
    for (std::size_t i = 0; i < m_selection.size(); ++i) {
        const QuestAvatarData& chosen = *m_selection[i];
        const bool same = chosen.getNpcFlg() != 0
            ? candidate.getNpcFlg() != 0 && chosen.getNpcId() == candidate.getNpcId()
            : candidate.getNpcFlg() == 0 && chosen.getOwnId() == candidate.getOwnId()
                && chosen.getAvatarId() == candidate.getAvatarId();
        if (same)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// One button does both: a chosen candidate is dropped, another is appended while places are free,
// and with all places taken the tap does nothing. Dropping moves the later ones up: of A, B, C
// without A, B shows 1 and C shows 2.
void QuestCpuSelectScene::callbackSelectCpu(std::size_t index)
{
    // The row was built earlier and knows only its index, so the list is fetched again and the
    // index tested before use.
    const std::vector<CpuSelectDataBase*> list = currentCandidates();
    if (index >= list.size() || !list[index])
        return;
    const CpuSelectDataBase& candidate = *list[index];
    const std::ptrdiff_t chosen = findChosen(candidate);
    if (chosen >= 0)
        m_selection.erase(m_selection.begin() + chosen);
    else if (m_selection.size() < m_required)
        m_selection.emplace_back(QuestAvatarData::create(
            candidate.getOwnId(), candidate.getAvatarId(), candidate.getNpcId(), candidate.getNpcFlg()));
    else
        return;
    // The tapped button goes with the reload: not while its handler runs.
    scheduleOnce([this](float) { reloadView(); }, 0, "reload_popup_view");
}

// The test is repeated here because the tab callbacks are public and can be reached without a tap.
// The redraw waits for the scheduler, since createTab removes the very node that is handling the
// tap.
void QuestCpuSelectScene::selectTab(std::uint8_t role)
{
    if (!isTabTouchable(role))
        return;
    m_currentTab = role;
    scheduleOnce([this](float) { reloadView(); }, 0, "reload_popup_view");
}

void QuestCpuSelectScene::callbackProximityTab(engine::Ref*) { selectTab(DefineUtil::getDefine().DEF_SPECIALTY_VANGUARD); }

void QuestCpuSelectScene::callbackShootingTab(engine::Ref*) { selectTab(DefineUtil::getDefine().DEF_SPECIALTY_REARGUARD); }

void QuestCpuSelectScene::callbackRecoveryTab(engine::Ref*) { selectTab(DefineUtil::getDefine().DEF_SPECIALTY_HEAL); }

void QuestCpuSelectScene::reloadView()
{
    createTab();
    m_table->setCellData(makeCells());
    m_table->reload(true);
    createPopupMsg();
    m_frame->setYesButtonEnable(isDecideEnabled());
}

// The whole strip is thrown away and rebuilt, because colours, stacking, shade and touch nodes all
// depend on which tab is current. On the first call there is nothing to remove.
void QuestCpuSelectScene::createTab()
{
    if (m_tabs)
        m_tabs->removeFromParentAndCleanup(true);
    m_tabs = engine::Node::create();
    m_inner->addChild(m_tabs, 1);
    const Define define = DefineUtil::getDefine();
    const engine::Size inner = m_inner->getContentSize();
    struct Tab {
        std::uint8_t role;
        const char* text;
        engine::Color4B outline;
        float at;
        void (QuestCpuSelectScene::*callback)(engine::Ref*);
    };
    const Tab tabs[] { { define.DEF_SPECIALTY_VANGUARD, "近接", NamedColor::DEEPRED_4B, 0.2f,
                           &QuestCpuSelectScene::callbackProximityTab },
        { define.DEF_SPECIALTY_REARGUARD, "射撃", NamedColor::DEEPBLUE_4B, 0.5f, &QuestCpuSelectScene::callbackShootingTab },
        { define.DEF_SPECIALTY_HEAL, "回復", NamedColor::DEEPGREEN_4B, 0.8f, &QuestCpuSelectScene::callbackRecoveryTab } };
    const std::uint8_t current = m_currentTab;
    engine::Scale9Sprite* flame = current == define.DEF_SPECIALTY_REARGUARD ? Layout::makeTabShootingFlame(inner)
        : current == define.DEF_SPECIALTY_HEAL                               ? Layout::makeTabRecoveryFlame(inner)
                                                                             : Layout::makeTabProximityFlame(inner);
    flame->setPosition(inner.width / 2, inner.height / 2);
    m_tabs->addChild(flame);
    for (const Tab& entry : tabs) {
        const bool active = entry.role == current;
        const engine::Size size(74, 24);
        engine::Scale9Sprite* tab = entry.role == define.DEF_SPECIALTY_REARGUARD
            ? (active ? Layout::makeTabShootingActive(size) : Layout::makeTabShooting(size))
            : entry.role == define.DEF_SPECIALTY_HEAL ? (active ? Layout::makeTabRecoveryActive(size) : Layout::makeTabRecovery(size))
                                                     : (active ? Layout::makeTabProximityActive(size) : Layout::makeTabProximity(size));
        tab->setPosition(inner.width * entry.at, inner.height + size.height / 2);
        tab->setTag(entry.role);
        m_tabs->addChild(tab, active ? 2 : 1);
        engine::Label* label = makeOutlined(entry.text, 13, entry.outline);
        label->setPosition(size.width / 2, size.height / 2);
        tab->addChild(label);
        if (active)
            continue;
        if (!isTabTouchable(entry.role)) {
            engine::Scale9Sprite* shade = Layout::makePartnerTabShade(size);
            shade->setPosition(size.width / 2, size.height / 2);
            tab->addChild(shade);
            continue;
        }
        // Copied because entry refers to the local array, which is gone when the tap comes; the
        // lambda holds the member pointer by value.
        auto callback = entry.callback;
        TouchNode::addTouchNode(tab, [this, callback](engine::Ref* sender) { (this->*callback)(sender); }, nullptr,
            nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    }
}

std::string QuestCpuSelectScene::getMessage() const
{
    if (m_selection.size() >= m_required)
        return "よろしければ決定を押してください\b";
    return "仲間をあと" + std::to_string(m_required - m_selection.size()) + "人選択してください";
}

// The label, its place and the extra note are settled on the first call; later calls change only
// the text.
void QuestCpuSelectScene::createPopupMsg()
{
    if (!m_message) {
        engine::Node* base = baseOf(m_frame);
        const float width = base->getContentSize().width;
        m_message = engine::Label::createWithTTF(getMessage(), kFont, 12);
        base->addChild(m_message);
        // The lines keep their places above the frame's buttons, lifted as a
        // pair when the buttons reach higher than the lowest line's foot.
        float buttonsTop = 0;
        for (const char* name : { "yButton", "nButton" })
            if (engine::Node* button = base->getChildByName(name))
                buttonsTop = std::max(buttonsTop, button->getBoundingBox().getMaxY());
        // Returns y, raised just enough for the label's lower edge to clear the buttons. A label
        // 16 high at 86 has its foot at 78: buttons up to 90 lift it by 12 to 98, buttons up to 70
        // leave it at 86.
        const auto clear = [buttonsTop](float y, const engine::Label* lowest) {
            return y + std::max(0.0f, buttonsTop - (y - lowest->getContentSize().height / 2));
        };
        m_message->setPosition(width / 2, clear(86, m_message));
        // The note takes the lower line at 79 and the message moves 16 above it, to 95 when
        // nothing is lifted. Only the note is measured against the buttons, and the message
        // follows it.
        if (m_room->getEntrantOrder().size() == m_required && isGuildKind(m_room->getQuestKind())) {
            engine::Label* note = engine::Label::createWithTTF("1番目に選択したプレイヤーとタッグになります", kFont, 12);
            note->setTextColor(NamedColor::YELLOW_4B);
            const float noteY = clear(79, note);
            note->setPosition(width / 2, noteY);
            base->addChild(note);
            m_message->setPositionY(noteY + 16);
        }
    }
    m_message->setString(getMessage());
}

// A cell carries the row size and an index; the row itself is built by makeRow when the table
// calls the function, so it shows the selection of that moment.
std::vector<MyTableViewLayer::MyTableViewCell> QuestCpuSelectScene::makeCells()
{
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    for (std::size_t i = 0; i < currentCandidates().size(); ++i)
        cells.push_back({ m_rowSize, [this, i](int) { return makeRow(i); } });
    return cells;
}

// Draws one candidate in one of three states: chosen, free to choose, or blocked because all
// places are taken. An index that no longer fits the list gives an empty node of the right size,
// so the table still gets a row.
engine::Node* QuestCpuSelectScene::makeRow(std::size_t index)
{
    engine::Node* row = engine::Node::create();
    row->setContentSize(m_rowSize);
    const std::vector<CpuSelectDataBase*> list = currentCandidates();
    if (index >= list.size() || !list[index])
        return row;
    const CpuSelectDataBase& candidate = *list[index];
    const std::ptrdiff_t place = findChosen(candidate);
    const bool full = m_selection.size() >= m_required;
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Quest/BattleSelectIconFriend.png");
    const float iconHeight = icon->getContentSize().height;
    engine::Scale9Sprite* plate = Layout::makePopupFrame({ m_rowSize.width, m_rowSize.height - 8 - iconHeight / 2 });
    plate->setPosition(m_rowSize.width / 2, m_rowSize.height / 2 - 2);
    row->addChild(plate);
    const engine::Size plateSize = plate->getContentSize();
    if (AvatarThumTouch* thumb = AvatarThumTouch::create(candidate.getAvatarId(),
            candidate.getAvatarAppear() ? candidate.getAvatarAppear()->getAvatarAppearanceData() : AvatarAppearanceData {},
            candidate.getEquipKind(), "Parts/Thum/RoundThumbnailMountBlue.png", "Parts/Thum/RoundThumbnailFrameBlue.png",
            nullptr, nullptr, nullptr)) {
        thumb->setScale(0.9f);
        // 0.45 is half of the 0.9 scale: a thumbnail 60 wide is drawn 54 wide, so its centre at 6
        // + 27 = 33 leaves a margin of 6.
        thumb->setPosition(6 + thumb->getContentSize().width * 0.45f, plateSize.height / 2);
        plate->addChild(thumb);
    }
    const std::string kindIcon = iconImage(candidate.getCpuIconKind());
    if (!kindIcon.empty()) {
        engine::Sprite* kind = Layout::createSpriteOrEmpty(kindIcon);
        kind->setPosition(30, plateSize.height);
        // The badge is centred on the plate's top edge, so its upper half stands outside the shade
        // laid over a blocked row; it is darkened by colour instead.
        if (place < 0 && full)
            kind->setColor({ 100, 100, 100 });
        plate->addChild(kind, 2);
    }
    engine::Scale9Sprite* strip = Layout::makeYellowPopup({ plateSize.width - 70, 20 });
    strip->setPosition(plateSize.width - 4 - strip->getContentSize().width / 2, plateSize.height - 14);
    plate->addChild(strip);
    engine::Label* name = makeOutlined(candidate.getName(), 12, NamedColor::DEEPYELLOW_4B);
    name->setAnchorPoint({ 0, 0.5f });
    name->setPosition(5, 10);
    strip->addChild(name);
    engine::Label* rank = makeOutlined("Rank" + std::to_string(candidate.getRank()), 12, NamedColor::DEEPBLUE_4B);
    rank->setAnchorPoint({ 1, 0.5f });
    rank->setPosition(strip->getContentSize().width - 5, 10);
    strip->addChild(rank);
    const struct {
        const char* caption;
        std::uint32_t value;
        float y;
    } stats[] { { "攻撃力：", candidate.getAtk(), 30 }, { "防御力：", candidate.getDef(), 14 } };
    for (const auto& stat : stats) {
        engine::Label* caption = makeOutlined(stat.caption, 9, NamedColor::DEEPGRAY_4B);
        caption->setAnchorPoint({ 0, 0.5f });
        caption->setPosition(70, stat.y);
        plate->addChild(caption);
        engine::Label* value = engine::Label::createWithTTF(std::to_string(stat.value), kFont, 9);
        value->setAnchorPoint({ 1, 0.5f });
        value->setPosition(plateSize.width - 86, stat.y);
        plate->addChild(value);
    }
    const bool chosen = place >= 0;
    engine::Scale9Sprite* button = chosen ? Layout::makeRedBtn({ 74, 33 }) : Layout::makeBlueBtn({ 74, 33 });
    button->setPosition(plateSize.width - 8 - 37, 6 + 16.5f);
    button->setName("select");
    plate->addChild(button);
    engine::Label* label
        = makeOutlined(chosen ? "選択解除" : "選択", 13, chosen ? NamedColor::DEEPRED_4B : NamedColor::DEEPBLUE_4B);
    label->setPosition(37, 16.5f);
    button->addChild(label);
    if (chosen) {
        engine::Sprite* mount = Layout::createSpriteOrEmpty("Parts/General/TargetNumMount.png");
        mount->setPosition(37, 33);
        button->addChild(mount);
        engine::Label* number = engine::Label::createWithTTF(std::to_string(place + 1), kFont, 13);
        number->setTextColor(NamedColor::DEEPRED_4B);
        number->setName("place");
        number->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
        mount->addChild(number);
    }
    // Blocked rows return before the touch node is added, so they take no taps. Chosen rows go on,
    // or a full selection could not be undone.
    if (!chosen && full) {
        engine::Scale9Sprite* shade = Layout::makePopupFrameShade(plateSize);
        shade->setPosition(plateSize.width / 2, plateSize.height / 2);
        plate->addChild(shade, 3);
        return row;
    }
    TouchNode* touch = TouchNode::addTouchNode(button, [this, index](engine::Ref*) { callbackSelectCpu(index); },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setEffectiveRangeNode(m_inner);
    return row;
}

void QuestCpuSelectScene::callbackDecide(engine::Ref* button)
{
    if (!isDecideEnabled())
        return;
    // The copy keeps the chosen entries alive and unchanged while the decision runs, even if it
    // reloads the popup. A false answer leaves the popup open; with no decision callback it just
    // closes.
    const Selection chosen = m_selection;
    if (!m_decision || m_decision(chosen))
        callbackClose(button);
}

void QuestCpuSelectScene::callbackCancel(engine::Ref* button)
{
    // The copy keeps the function and what it captured alive through the call, even if m_cancel
    // changes meanwhile. An empty one is skipped and the popup still closes.
    const Cancel cancel = m_cancel;
    if (cancel)
        cancel();
    callbackClose(button);
}
