// The outfit edit without its screen: what each kind's choice puts in the
// look, the worn map and the pending changes, the accessory pairs, undo,
// when the edit differs from the stored outfit, and changes kept from a
// failed send.

#include "outfit/data/FopperyEditState.h"

#include <gtest/gtest.h>

namespace {

using State = FopperyEditState;
using Item = FopperyEditState::Item;

AvatarAppearanceData storedOutfit()
{
    AvatarAppearanceData outfit;
    outfit.hair_front = 101;
    outfit.hair_back = 101;
    outfit.hair_color = 1;
    outfit.skin = 1;
    outfit.body_acc = 3001;
    outfit.part_uid_list = { { 0, 41 }, { 1, 41 }, { 10, 15 } };
    return outfit;
}

AvatarAppearanceData baseLook()
{
    AvatarAppearanceData base;
    base.weapon = 1001;
    base.clothes = 2001;
    base.shoes = 2001;
    base.body_acc = 3999;
    base.skin = 1;
    return base;
}

State started()
{
    State state;
    state.begin(storedOutfit(), baseLook());
    return state;
}

const Item kHair { 42, 102, 2, false };
const Item kRing { 15, 3001, 0, false };
const Item kBand { 16, 3002, 0, false };
const Item kTakeOff { 0, 0, 0, true };

TEST(FopperyEditStateTest, TheHairSetTakesFrontBackAndColourAndTheSubTabsOneHalf)
{
    State state = started();
    EXPECT_EQ(state.choose(State::Hair, 1, kHair), 41u) << "the uid that was in the slot";
    EXPECT_EQ(state.getAppearance().hair_front, 102u);
    EXPECT_EQ(state.getAppearance().hair_back, 102u);
    EXPECT_EQ(state.getAppearance().hair_color, 2u);
    EXPECT_EQ(state.getPending(), (State::PendingMap { { 0, 42 }, { 1, 42 }, { 2, 2 } }));
    state.choose(State::Hair, 3, Item { 43, 103, 2, false });
    EXPECT_EQ(state.getAppearance().hair_front, 102u);
    EXPECT_EQ(state.getAppearance().hair_back, 103u);
    EXPECT_EQ(state.wornAt(1), 43u);
}

TEST(FopperyEditStateTest, AccessoryPairsMoveAnItemAndFallBackOnTheBaseLook)
{
    struct Case {
        const char* what;
        std::uint8_t tab;
        Item item;
        std::uint32_t first, second;
        State::WornMap worn;
    };
    // The stored outfit wears the ring (15) in the first body slot.
    const Case cases[] = {
        { "the worn ring in the second slot empties the first", 2, kRing, 0, 3001, { { 10, 0 }, { 11, 15 } } },
        { "a second accessory beside the first", 2, kBand, 3001, 3002, { { 10, 15 }, { 11, 16 } } },
        { "taking the only one off shows the base's", 1, kTakeOff, 3999, 0, { { 10, 0 } } },
    };
    for (const Case& c : cases) {
        State state = started();
        state.choose(State::BodyAcc, c.tab, c.item);
        EXPECT_EQ(state.getAppearance().body_acc, c.first) << c.what;
        EXPECT_EQ(state.getAppearance().body_acc_second, c.second) << c.what;
        for (const auto& [slot, uid] : c.worn)
            EXPECT_EQ(state.wornAt(slot), uid) << c.what << ", slot " << int(slot);
    }
    // Taking off the second keeps the first.
    State state = started();
    state.choose(State::BodyAcc, 2, kBand);
    state.choose(State::BodyAcc, 2, kTakeOff);
    EXPECT_EQ(state.getAppearance().body_acc, 3001u);
    EXPECT_EQ(state.getPending().at(11), State::kTakenOff);
}

TEST(FopperyEditStateTest, WeaponAndClothesTakenOffShowTheEquipmentAndAHeadAccessoryShowsTheHead)
{
    State state = started();
    state.choose(State::Weapon, 1, Item { 13, 1003, 0, false });
    state.choose(State::Weapon, 1, kTakeOff);
    EXPECT_EQ(state.getAppearance().weapon, 1001u);
    state.choose(State::Clothes, 1, Item { 16, 2002, 0, false });
    EXPECT_EQ(state.getAppearance().shoes, 2002u);
    EXPECT_EQ(state.getPending().at(9), 16);
    state.choose(State::Clothes, 1, kTakeOff);
    EXPECT_EQ(state.getAppearance().clothes, 2001u);
    EXPECT_EQ(state.getPending().at(9), State::kTakenOff);
    state.toggleHeadAcc();
    EXPECT_TRUE(state.getAppearance().head_acc_off);
    EXPECT_EQ(state.getPending().at(18), 1);
    state.choose(State::HeadAcc, 1, Item { 17, 3010, 0, false });
    EXPECT_FALSE(state.getAppearance().head_acc_off);
    EXPECT_EQ(state.getPending().at(18), 0);
}

TEST(FopperyEditStateTest, UndoKeepsTheLastThreeStepsAndTheShownPartAddsNone)
{
    State state = started();
    state.choose(State::Hair, 1, Item { 41, 101, 1, false });
    EXPECT_FALSE(state.canUndo()) << "the part already shown";
    EXPECT_EQ(state.getPending().at(0), 41) << "but the pending map is written again";
    state.chooseSkin(1);
    state.choose(State::Eye, 1, Item { 50, 301, 0, false });
    const AvatarAppearanceData afterSecond = state.getAppearance();
    state.choose(State::Mouth, 1, Item { 51, 401, 0, false });
    state.toggleHeadAcc();
    EXPECT_EQ(state.undoDepth(), State::kUndoMax);
    EXPECT_TRUE(state.undo());
    EXPECT_TRUE(state.undo());
    EXPECT_EQ(state.getAppearance(), afterSecond);
    EXPECT_TRUE(state.undo());
    EXPECT_EQ(state.getAppearance().skin, 2) << "the first change is no longer undoable";
    EXPECT_FALSE(state.undo());
}

TEST(FopperyEditStateTest, TheEditDiffersWhileAWornSlotTheSkinOrTheFlagDoes)
{
    State state = started();
    EXPECT_FALSE(state.differs());
    state.choose(State::Eyebrow, 1, Item { 52, 201, 0, false });
    EXPECT_TRUE(state.differs());
    state.choose(State::Eyebrow, 1, kTakeOff);
    EXPECT_FALSE(state.differs()) << "back to the stored outfit";
    state.chooseSkin(2);
    EXPECT_TRUE(state.differs());
    state.undo();
    EXPECT_FALSE(state.differs());
    state.toggleHeadAcc();
    EXPECT_TRUE(state.differs());
}

TEST(FopperyEditStateTest, ChangesKeptFromAFailedSendComeBackAndAnItemNoLongerOwnedIsDropped)
{
    State state = started();
    const State::PendingMap kept { { 0, 42 }, { 1, 42 }, { 2, 2 }, { 6, 3 }, { 7, 99 }, { 10, State::kTakenOff },
        { 30, 5 } };
    state.resume(kept, [](std::uint32_t uid) { return uid == 42 ? kHair : Item {}; });
    EXPECT_EQ(state.getAppearance().hair_front, 102u);
    EXPECT_EQ(state.getAppearance().hair_color, 2u);
    EXPECT_EQ(state.getAppearance().skin, 3);
    EXPECT_EQ(state.getAppearance().body_acc, 3999u) << "taken off: the base's first accessory";
    EXPECT_EQ(state.getPending(), (State::PendingMap { { 0, 42 }, { 1, 42 }, { 2, 2 }, { 6, 3 }, { 10, -1 } }));
    EXPECT_TRUE(state.differs());
    EXPECT_FALSE(state.canUndo());
    // The next change adds to the kept ones instead of replacing them.
    state.choose(State::Eye, 1, Item { 50, 301, 0, false });
    EXPECT_EQ(state.getPending().at(0), 42);
    EXPECT_EQ(state.getPending().at(4), 50);
}

// The kept file reads back with every slot: a 0 is no change, except for the
// hidden flag, whose 0 means shown.
TEST(FopperyEditStateTest, KeptSlotsOfZeroChangeNothingButTheHiddenFlag)
{
    State::PendingMap kept;
    for (std::uint16_t slot = 0; slot <= 18; ++slot)
        kept[slot] = 0;
    kept[7] = State::kTakenOff;
    AvatarAppearanceData hidden = storedOutfit();
    hidden.head_acc_off = true;
    State state;
    state.begin(hidden, baseLook());
    state.resume(kept, [](std::uint32_t) { return Item {}; });
    EXPECT_EQ(state.getAppearance().hair_color, 1u);
    EXPECT_EQ(state.getAppearance().skin, 1);
    EXPECT_FALSE(state.getAppearance().head_acc_off) << "a kept 0 shows the head accessories";
    EXPECT_EQ(state.getPending(), (State::PendingMap { { 7, -1 }, { 18, 0 } }));
}

} // namespace
