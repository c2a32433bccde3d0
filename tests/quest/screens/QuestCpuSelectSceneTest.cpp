// The companion choice of the waiting room: the selection up to the
// required count with its message and decide button, renumbering on
// unselect, the first tab by the host's weapon role, shaded tabs, the
// reload that drops a candidate who joined as a player, NPC-only rooms
// never topped up, and decide and cancel.

#include "QuestScreenTestEnv.h"

#include "battle/engine/BattleRoom.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/CpuSelectDataBase.h"
#include "quest/data/QuestAvatarData.h"
#include "quest/screens/QuestCpuSelectScene.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "startup/GameStartup.h"
#include "support/WorldTables.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quest_screen_test;

namespace {

// Opens the companion popup over a battle room and works it through its tab, select, decide and
// cancel callbacks, reading back the current tab, the message and the selection. Candidates come
// from two stores written in SetUp, companions and NPCs, each keyed by weapon role, and the room
// decides which of them are offered. The host's role, which picks the first tab, comes from a
// static source that outlives a popup and is cleared in TearDown. Whoever opens the popup passes a
// decision callback, whose answer says whether it closes, and a cancel callback.
constexpr int kVanguard = 1;
constexpr int kRearguard = 2;
constexpr int kHeal = 3;
constexpr int kGuildKind = 32;
constexpr int kNpcKind = 39;

// The own id is the avatar id plus 1000, 10 giving 1010, so a mix-up of the two would show in the
// checks on avatar ids.
VariantMap companion(std::uint32_t avatarId, const std::string& name)
{
    return VariantMap { { "own_id", avatarId + 1000 }, { "avatar_id", avatarId }, { "name", name } };
}

// Carries an npc_id and no avatar_id, so such a candidate is told apart by getNpcId.
VariantMap npc(std::uint32_t npcId, int kind)
{
    return VariantMap { { "npc_id", npcId }, { "quest_kind", kind }, { "npc_flg", 1 }, { "name", "npc" + std::to_string(npcId) } };
}

class QuestCpuSelectSceneTest : public QuestScreenTestEnv {
protected:
    void SetUp() override
    {
        QuestScreenTestEnv::SetUp();
        // The roles run from 1 to 3 without a gap and DEF_SPECIALTY_MAX equals the last of them,
        // heal.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_GUILD", kGuildKind }, { "DEF_QUEST_KIND_GUILD_BATTLE", 33 },
            { "DEF_QUEST_KIND_NPC_GENERAL", kNpcKind }, { "DEF_SPECIALTY_VANGUARD", kVanguard },
            { "DEF_SPECIALTY_REARGUARD", kRearguard }, { "DEF_SPECIALTY_HEAL", kHeal }, { "DEF_SPECIALTY_MAX", kHeal } });
        // The vanguard tab offers avatars 10 and 11 and the rearguard tab avatar 20; the tests
        // select by position in the current tab, so this order matters.
        ASSERT_TRUE(CpuSelectData::writeCpuData(VariantMap {
            { std::to_string(kVanguard), VariantMap { { "0", companion(10, "a") }, { "1", companion(11, "b") } } },
            { std::to_string(kRearguard), VariantMap { { "0", companion(20, "r") } } } }));
        // Two NPCs are stored under heal, yet that tab stays empty unless the room itself names
        // NPCs.
        ASSERT_TRUE(CpuSelectData::writeNpcData(VariantMap {
            { std::to_string(kHeal), VariantMap { { "0", npc(7, kNpcKind) }, { "1", npc(8, kNpcKind) } } } }));
        m_room = BattleRoom::create(VariantMap { { "room_name", "room1" }, { "quest_kind", kMain } });
        // Entrants are avatar ids. 2002 is none of the candidates, so at first nobody is left out.
        m_room->setEntrant({ 2002 });
    }
    void TearDown() override
    {
        QuestCpuSelectScene::setMainWeaponSpecialtySource(nullptr);
        m_room = nullptr;
        QuestScreenTestEnv::TearDown();
    }
    QuestCpuSelectScene* open(std::uint8_t required, QuestCpuSelectScene::Decision decision = nullptr,
        QuestCpuSelectScene::Cancel cancel = nullptr)
    {
        return QuestCpuSelectScene::addNowScene(m_scene, m_room.get(), required, std::move(decision), std::move(cancel));
    }
    // The button is reached through the popup's frame. The answer is false for a disabled button
    // and also when the frame or the button is not found.
    static bool decideEnabled(QuestCpuSelectScene* popup)
    {
        engine::Node* base = popup->getPopupNode();
        auto* frame = dynamic_cast<PopupBase*>(base);
        auto* yes = frame ? dynamic_cast<engine::ui::Widget*>(frame->getYesButton()) : nullptr;
        return yes && yes->isEnabled();
    }
    engine::RefPtr<BattleRoom> m_room;
};

TEST_F(QuestCpuSelectSceneTest, TheSelectionFillsUpToTheRequiredCountAndRenumbers)
{
    QuestCpuSelectScene* popup = open(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), QuestCpuSelectScene::kThisLayerTag);
    EXPECT_EQ(popup->getCurrentTab(), kVanguard) << "no weapon role: the vanguard tab";
    EXPECT_EQ(popup->getMessage(), "仲間をあと2人選択してください");
    // The argument is the place in the current tab: 0 is avatar 10 here and 1 is avatar 11, while
    // on the rearguard tab 0 is avatar 20.
    popup->callbackSelectCpu(0);
    EXPECT_EQ(popup->getMessage(), "仲間をあと1人選択してください");
    step();
    EXPECT_FALSE(decideEnabled(popup));
    popup->callbackSelectCpu(1);
    step();
    EXPECT_TRUE(decideEnabled(popup));
    EXPECT_EQ(popup->getMessage(), "よろしければ決定を押してください\b");
    // Full: another candidate is not taken.
    popup->callbackShootingTab(nullptr);
    step();
    popup->callbackSelectCpu(0);
    // Avatar 20 would be the third of two, so the selection keeps its size.
    EXPECT_EQ(popup->getSelection().size(), 2u);
    popup->callbackProximityTab(nullptr);
    step();
    // Unselecting the first renumbers the other as the first.
    popup->callbackSelectCpu(0);
    step();
    ASSERT_EQ(popup->getSelection().size(), 1u);
    EXPECT_EQ(popup->getSelection()[0]->getAvatarId(), 11u);
    EXPECT_FALSE(decideEnabled(popup));
}

TEST_F(QuestCpuSelectSceneTest, TheFirstTabFollowsTheHostsWeaponAndEmptyTabsAreShaded)
{
    // The host's own role comes last, and the first tab in the order that has candidates is
    // opened. A healer tries rearguard, then vanguard, then heal. A role outside the three has no
    // order.
    EXPECT_EQ(QuestCpuSelectScene::tabOrder(kVanguard), (std::vector<std::uint8_t> { kHeal, kRearguard, kVanguard }));
    EXPECT_EQ(QuestCpuSelectScene::tabOrder(kRearguard), (std::vector<std::uint8_t> { kVanguard, kHeal, kRearguard }));
    EXPECT_EQ(QuestCpuSelectScene::tabOrder(kHeal), (std::vector<std::uint8_t> { kRearguard, kVanguard, kHeal }));
    EXPECT_TRUE(QuestCpuSelectScene::tabOrder(9).empty());

    // A healer opens on the rearguard tab when it has candidates.
    QuestCpuSelectScene::setMainWeaponSpecialtySource([] { return std::uint8_t(kHeal); });
    QuestCpuSelectScene* healer = open(1);
    EXPECT_EQ(healer->getCurrentTab(), kRearguard);
    EXPECT_FALSE(healer->isTabTouchable(kRearguard)) << "the current tab ignores taps";
    // The heal tab has no candidates here (the room lists no NPCs, no random fill needed).
    EXPECT_FALSE(healer->isTabTouchable(kHeal));
    // Calling the callback of a shaded tab directly changes nothing either: the tab itself turns
    // the call down.
    healer->callbackRecoveryTab(nullptr);
    step();
    EXPECT_EQ(healer->getCurrentTab(), kRearguard);
    EXPECT_TRUE(healer->isTabTouchable(kVanguard));

    // Without a rearguard candidate a healer opens on the vanguard tab.
    ASSERT_TRUE(CpuSelectData::writeCpuData(VariantMap {
        { std::to_string(kVanguard), VariantMap { { "0", companion(10, "a") } } } }));
    EXPECT_EQ(open(1)->getCurrentTab(), kVanguard);
}

TEST_F(QuestCpuSelectSceneTest, AReloadDropsWhoJoinedAndDecideAndCancelAnswerTheRoom)
{
    int decisions = 0;
    bool agree = false;
    int cancels = 0;
    // The decision reads agree by reference, so the test can have the room refuse first and accept
    // later with the same popup.
    QuestCpuSelectScene* popup = open(
        2,
        [&](const QuestCpuSelectScene::Selection& chosen) {
            ++decisions;
            EXPECT_EQ(chosen.size(), 2u);
            return agree;
        },
        [&] { ++cancels; });
    // The popup leaves the scene once the room agrees, and its parent is read after that; this
    // reference keeps it alive until then.
    const engine::RefPtr<QuestCpuSelectScene> keep(popup);
    popup->callbackSelectCpu(0);
    popup->callbackSelectCpu(1);
    step();
    // Candidate 10 joins the room as a player.
    m_room->setEntrant({ 2002, 10 });
    // The reload compares the candidates with the room's entrants: avatar 10 disappears from both
    // the list and the selection, and 11 stays chosen.
    popup->reloadData(2);
    step();
    ASSERT_EQ(popup->getSelection().size(), 1u);
    EXPECT_EQ(popup->getSelection()[0]->getAvatarId(), 11u);
    for (const CpuSelectDataBase* candidate : popup->currentCandidates())
        EXPECT_NE(candidate->getAvatarId(), 10u);
    popup->callbackDecide(nullptr);
    EXPECT_EQ(decisions, 0) << "not full";
    popup->callbackShootingTab(nullptr);
    step();
    // Avatar 20 joins 11 and makes the two required, so the next decide reaches the callback.
    popup->callbackSelectCpu(0);
    step();
    popup->callbackDecide(nullptr);
    EXPECT_EQ(decisions, 1);
    EXPECT_EQ(popup->getParent(), m_scene) << "the room said no: it stays";
    agree = true;
    popup->callbackDecide(nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);

    QuestCpuSelectScene* other = open(1, nullptr, [&] { ++cancels; });
    other->callbackCancel(nullptr);
    // Both popups count on the same variable, so 1 also shows that neither the refused nor the
    // accepted decision called cancel.
    EXPECT_EQ(cancels, 1);
}

// The guild room's tag note and the message sit one over the other between
// the list's frame and the buttons, neither under a button.
TEST_F(QuestCpuSelectSceneTest, TheTagNoteAndTheMessageStandClearOfTheButtons)
{
    // Replaces the fixture's room with one of the guild kind, which brings up the tag note.
    m_room = BattleRoom::create(VariantMap { { "room_name", "room1" }, { "quest_kind", kGuildKind } });
    m_room->setEntrant({ 2002, 2003 });
    QuestCpuSelectScene* popup = open(2);
    ASSERT_NE(popup, nullptr);
    step();
    auto* frame = dynamic_cast<PopupBase*>(popup->getPopupNode());
    ASSERT_TRUE(frame && frame->getBase());
    engine::Node* base = frame->getBase();
    std::vector<engine::Rect> buttons;
    for (const char* name : { "yButton", "nButton" })
        if (engine::Node* button = base->getChildByName(name))
            buttons.push_back(button->getBoundingBox());
    // Both buttons must have been found, or the loop below would have too little to compare.
    ASSERT_EQ(buttons.size(), 2u);
    const engine::Label* note = nullptr;
    const engine::Label* message = nullptr;
    // Labels are told apart by their text; the message is matched with what the popup itself
    // reports.
    for (engine::Node* child : base->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            if (label->getString() == "1番目に選択したプレイヤーとタッグになります")
                note = label;
            else if (label->getString() == popup->getMessage())
                message = label;
        }
    ASSERT_TRUE(note && message);
    const engine::Rect noteBox = note->getBoundingBox();
    const engine::Rect messageBox = message->getBoundingBox();
    for (const engine::Rect& button : buttons) {
        // Heights grow upward, so a box stands clear above another when its lowest edge is not
        // below the other's highest.
        EXPECT_GE(noteBox.getMinY(), button.getMaxY()) << "the note above the buttons";
        EXPECT_GE(messageBox.getMinY(), button.getMaxY());
    }
    EXPECT_GE(messageBox.getMinY(), noteBox.getMaxY()) << "the message over the note";
    // The list's frame is 365 high with its centre 18 above the middle of the base. On a base 600
    // high its lower edge would be at 300 + 18 - 182.5 = 135.5.
    const float listBottom = base->getContentSize().height / 2 + 18 - 365.0f / 2;
    EXPECT_LE(messageBox.getMaxY(), listBottom) << "and under the list's frame";
}

TEST_F(QuestCpuSelectSceneTest, ARoomOfFixedNpcsIsNeverToppedUp)
{
    // The room names NPC 7 only. Three companions are required and NPC 8 is stored too, but the
    // heal tab must offer 7 alone.
    m_room->setNpcId({ 7 });
    QuestCpuSelectScene* popup = open(3);
    ASSERT_NE(popup, nullptr);
    popup->callbackRecoveryTab(nullptr);
    step();
    std::vector<std::uint32_t> npcs;
    for (const CpuSelectDataBase* candidate : popup->currentCandidates())
        npcs.push_back(candidate->getNpcId());
    EXPECT_EQ(npcs, (std::vector<std::uint32_t> { 7 }));
}

} // namespace

// The installed source reads the role of the weapon worn in the main slot.
TEST_F(QuestCpuSelectSceneTest, TheInstalledSourceReadsTheWornMainWeapon)
{
    // Sets the real source of the host's role in place of a lambda; TearDown clears it like the
    // others.
    GameStartup::install();
    EXPECT_EQ(open(1)->getCurrentTab(), kVanguard) << "nothing worn";
    ASSERT_TRUE(Database::getInstance()->execQuery(support::worldTableSql("user_equip")));
    const Define define = DefineUtil::getDefine();
    // Two records are needed: the owned weapon, which carries the heal role, and the avatar's main
    // slot, which points to it by the id 11.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "0",
        VariantMap { { "u_id", 11 }, { "equip_kind", define.DEF_EQUIPMENT_WEAPON }, { "specialty", kHeal } } } }));
    ASSERT_TRUE(EquipmentData::writeAvatarEquip(UserData::getInstance()->getAvatarId(),
        { { "0", VariantMap { { "equip_kind", define.DEF_EQUIPMENT_WEAPON },
                      { "slot_id", define.DEF_EQUIPMENT_MAIN_SLOT }, { "equip_u_id", 11 } } } }));
    // Heal tries rearguard first, and avatar 20 is there. The change from vanguard shows that the
    // role is read anew when a popup opens.
    EXPECT_EQ(open(1)->getCurrentTab(), kRearguard) << "a healer's weapon";
}
