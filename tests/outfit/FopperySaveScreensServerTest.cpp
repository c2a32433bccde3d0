// The saved-outfit screens over the stand-in server: which rows are owned,
// registered or for sale, the register request's list, the stone shortage,
// the name's length in characters, and a load that merges into the edit
// popup's own worn map and leaves for a new outfit screen.

#include "equip/EquipScreensTestEnv.h"

#include "outfit/data/AvatarFopperySave.h"
#include "outfit/requests/AvatarFopperyConnects.h"
#include "outfit/screens/FopperySaveListScene.h"
#include "outfit/screens/FopperySavePopups.h"
#include "outfit/screens/FopperySaveRegitEditTop.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/layout/LayoutLookup.h"

#include "ui/TouchNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class FopperySaveScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // The stand-in world's saved outfits: slot 1 empty, 2 for 50 stones.
        AvatarFopperySave::getInstance()->setData(json(R"({"foppery_save_data": {"0": {"slot_id": 1, "name": "",
            "u_id_list": "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"}}, "add_save_slot_data": {"2": 50, "3": 80}})"));
        m_edited.skin = 2;
        m_edited.hair_color = 4;
        m_edited.head_acc_off = true;
        // Slot number to item uid. Slot 7 is the weapon's, so a register request built from this
        // map carries weapon 13.
        m_worn = { { 7, 13 }, { 8, 12 }, { 9, 12 }, { 10, 15 } };
    }
    void TearDown() override
    {
        AvatarFopperySave::delInstance();
        EquipScreensTestEnv::TearDown();
    }

    // Pushes the list over whatever is running and asks the table for every cell itself, so that
    // each row has been built before a test reads its state. Returns null when the scene holds no
    // list, which callers must assert on.
    FopperySaveListScene* showList()
    {
        MyScene* scene = FopperySaveListScene::scene(m_edited, m_worn);
        EXPECT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        FopperySaveListScene* list = childOf<FopperySaveListScene>(scene);
        for (ssize_t i = 0; list && i < static_cast<ssize_t>(list->getCellNum()); ++i)
            list->tableCellAtIndex(list->getTable(), i);
        return list;
    }

    // Gives an empty name when the running scene is no MyScene, so a comparison fails with a
    // readable message instead of dereferencing null.
    static std::string runningName()
    {
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    }

    // Answers the confirm popup on top: yes goes through callBackPopSceneNext, no only pops. The
    // ASSERT leaves this helper alone, so after a missing popup the calling test still runs on to
    // its own checks.
    static void answer(bool yes)
    {
        auto* confirm = childOf<EquipSaveConfirmPopup>(engine::Director::getInstance()->getRunningScene());
        ASSERT_TRUE(confirm);
        if (yes)
            confirm->callBackPopSceneNext(nullptr);
        else
            confirm->callBackPopScene(nullptr);
        step(12);
    }

    // Reads one parameter of the newest request logged for the path, as text. A request never sent
    // and a key left out both give "", so an expected "0" also proves that the key was sent.
    static std::string param(const char* path, const char* key)
    {
        const auto log = httpLog(path);
        return log.empty() ? "" : ServerResponse::getString(ServerResponse::getMap(log.back(), "params"), key, "");
    }

    // Tests may change this before a scene is made from it, as the preview test does with the
    // weapon.
    AvatarAppearanceData m_edited;
    AvatarAppearanceData::PartUidMap m_worn;
};

TEST_F(FopperySaveScreensServerTest, AnEmptySlotSavesTheEditedOutfitWithItsValuesAndThenShowsRegistered)
{
    FopperySaveListScene* list = showList();
    ASSERT_TRUE(list);
    // One saved slot and the two priced ones, 2 and 3, make three rows.
    EXPECT_EQ(list->getCellNum(), 3u);
    EXPECT_EQ(list->rowState(1), FopperySaveListScene::kRowEmpty);
    EXPECT_EQ(list->rowState(2), 0) << "for sale";
    list->rowTap(1);
    step(2);
    ASSERT_EQ(runningName(), "FopperySaveRegistPopup");
    // The part thumbnails open their details on a tap and do not grow while pressed.
    std::vector<TouchNode*> presses;
    // A std::function, since the lambda calls itself for the children. It keeps touch nodes whose
    // parent is tagged 13, the uid m_worn has in slot 7; the parent is tested first because the
    // scene at the root has none.
    const std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* touch = dynamic_cast<TouchNode*>(node); touch && node->getParent()
            && node->getParent()->getTag() == 13)
            presses.push_back(touch);
        for (engine::Node* child : node->getChildren())
            collect(child);
    };
    collect(engine::Director::getInstance()->getRunningScene());
    ASSERT_FALSE(presses.empty()) << "the weapon's thumbnail";
    for (TouchNode* touch : presses)
        EXPECT_FALSE(touch->isScaleFlg());
    // The refusal comes first, while the log is still empty; after a yes the same check could no
    // longer tell the two answers apart.
    answer(false);
    EXPECT_TRUE(httpLog(AvatarFopperyRegistConnect::kPath).empty()) << "no sends nothing";
    list->rowTap(1);
    step(2);
    answer(true);
    // The end popup appears only once the server has answered, which takes no fixed number of
    // steps.
    ASSERT_TRUE(waitFor([] { return runningName() == "FopperySaveRegistEndPopup"; }));
    // The weapon comes from the worn map, the next three values from the edited appearance, whose
    // true flag is sent as "1".
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "weapon"), "13");
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "skin"), "2") << "the edited outfit's skin";
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "hair_color"), "4");
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "head_acc_off"), "1");
    engine::Director::getInstance()->popScene();
    step(12);
    // The cells are asked for again after the answer, so that the row is drawn from the newly
    // stored outfit before its state is read.
    for (ssize_t i = 0; i < 3; ++i)
        list->tableCellAtIndex(list->getTable(), i);
    EXPECT_EQ(list->rowState(1), FopperySaveListScene::kRowRegistered);
}

// The register preview is what the outfit screen shows: the edited outfit
// over the base, so the worn clothes stay on where the outfit sets none.
TEST_F(FopperySaveScreensServerTest, TheRegisterPreviewWearsTheBaseWhereTheOutfitSetsNothing)
{
    // The base and the outfit differ wherever both set a value: weapon 1001 against 1003, skin 1
    // against 2. Clothes, shoes and hair are set in the base alone, so each expected number tells
    // which side it came from.
    ASSERT_TRUE(AvatarData::writeAppearance(json(R"({"hair_front": 101, "hair_back": 101, "eye": 301, "skin": 1,
        "weapon": 1001, "clothes": 2001, "shoes": 2001})")));
    m_edited.weapon = 1003;
    // With no avatar window on the running scene this returns a default appearance, and the
    // comparisons below fail instead of the test crashing.
    const auto preview = [] {
        const auto* window = findBelow<AvatarViewWindow>(
            engine::Director::getInstance()->getRunningScene(), [](AvatarViewWindow*) { return true; });
        return window ? window->getAppearance() : AvatarAppearanceData {};
    };
    const auto expectDressed = [](const AvatarAppearanceData& shown, const char* from) {
        EXPECT_EQ(shown.clothes, 2001u) << from << ": the base's clothes";
        EXPECT_EQ(shown.shoes, 2001u) << from;
        EXPECT_EQ(shown.hair_front, 101u) << from;
        EXPECT_EQ(shown.weapon, 1003u) << from << ": the outfit's weapon";
        EXPECT_EQ(shown.skin, 2u) << from << ": the outfit's skin";
    };
    FopperySaveListScene* list = showList();
    ASSERT_TRUE(list);
    list->rowTap(1);
    step(2);
    ASSERT_EQ(runningName(), "FopperySaveRegistPopup");
    expectDressed(preview(), "from the list");
    answer(false);

    // The list was given no base and has to find the stored one, while the edit popup is handed it
    // as an argument. Both ways must lead to the same preview.
    MyScene* scene
        = FopperySaveRegitEditTop::scene(1, AvatarAppearance::setData(AvatarData::readAppearance()), m_edited, m_worn);
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* edit = childOf<FopperySaveRegitEditTop>(scene);
    ASSERT_TRUE(edit);
    edit->registTap();
    step(2);
    ASSERT_EQ(runningName(), "FopperySaveRegistPopup");
    expectDressed(preview(), "from the edit popup");
}

// The same list is used with two balances. The second purchase tap sees the new one without the
// list being rebuilt, so the balance is read at the tap.
TEST_F(FopperySaveScreensServerTest, TooFewStonesOpenTheShortageAndOnlyTheFirstSlotForSaleOffersAPurchase)
{
    // Even added together, 20 and 5 make 25, short of the 50 that slot 2 costs.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "purchase_point": 20, "give_point": 5})")));
    FopperySaveListScene* list = showList();
    ASSERT_TRUE(list);
    auto row = [list](ssize_t i) { return list->tableCellAtIndex(list->getTable(), i); };
    // Cells count from 0 and slots from 1: cell 1 is slot 2, the next one to buy, and cell 2 is
    // slot 3, which shows no price until its turn.
    EXPECT_NE(engine::layout::findNodeByName(row(1), "price_frame"), nullptr);
    EXPECT_EQ(engine::layout::findNodeByName(row(2), "price_frame"), nullptr);
    list->buyTap();
    step(2);
    EXPECT_EQ(runningName(), "PointBuyCheckPopup");
    engine::Director::getInstance()->popScene();
    step(2);
    // Now purchase_point alone reaches the price of 50, so the tap leads to the confirm popup.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "purchase_point": 50, "give_point": 10})")));
    list->buyTap();
    step(2);
    EXPECT_EQ(runningName(), "FopperySaveSlotAddCheckPopup");
    answer(false);
    EXPECT_TRUE(httpLog(AvatarFopperyAddConnect::kPath).empty());
}

TEST_F(FopperySaveScreensServerTest, ANameFitsByItsCharactersNotItsBytes)
{
    // The limit is ten characters and at least one. The ten kana take 30 bytes in UTF-8 and still
    // fit, while the eleven ASCII characters take only 11 bytes and do not, so a byte count would
    // fail one row or the other.
    const struct {
        const char* name;
        bool fits;
    } cases[] = { { "", false }, { "a", true }, { "あいうえおかきくけこ", true }, { "あいうえおかきくけこさ", false },
        { "0123456789", true }, { "0123456789a", false } };
    for (const auto& c : cases)
        EXPECT_EQ(FopperySaveRegitEditTop::nameFits(c.name), c.fits) << c.name;
}

TEST_F(FopperySaveScreensServerTest, ALoadMergesIntoThePopupsOwnMapAndRebuildsTheOutfitScreen)
{
    // Slot 1 holds the spear and no clothes.
    AvatarFopperySave::getInstance()->setData(json(R"({"foppery_save_data": {"0": {"slot_id": 1, "name": "old",
        "skin": 3, "u_id_list": "0:0:0:0:0:0:0:14:0:0:0"}}})"));
    // The popup starts with weapon 13 in slot 7 and skin 2, both different from the saved
    // outfit's, so the request below shows which of the two it was built from.
    MyScene* scene = FopperySaveRegitEditTop::scene(1, AvatarAppearanceData {}, m_edited, m_worn);
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* edit = childOf<FopperySaveRegitEditTop>(scene);
    ASSERT_TRUE(edit);
    // Eleven characters, one too many. The text is first reported as typed and then judged on
    // return, the order in which an edit box calls its delegate.
    edit->editBoxTextChanged(nullptr, "あいうえおかきくけこさ");
    edit->editBoxReturn(nullptr);
    step(2);
    EXPECT_EQ(runningName(), "FopperySaveNameChangeErrorPopup");
    EXPECT_EQ(edit->getEditedName(), "old") << "the name the popup opened with";
    engine::Director::getInstance()->popScene();
    step(2);
    edit->loadTap();
    step(2);
    ASSERT_EQ(runningName(), "FopperySaveLoadPopup");
    answer(true);
    ASSERT_TRUE(waitFor([] { return runningName() == "FopperySaveLoadEndPopup"; }));
    // The list's position is the slot: seven zeros come before 14, which puts it in slot 7, the
    // weapon's.
    EXPECT_EQ(param(AvatarFopperyLoadConnect::kPath, "weapon"), "14");
    EXPECT_EQ(param(AvatarFopperyLoadConnect::kPath, "clothes"), "0") << "the saved outfit has none";
    EXPECT_EQ(param(AvatarFopperyLoadConnect::kPath, "skin"), "3");
    // The load changes the popup's map from 13 to 14 in slot 7. These reads come before the pop
    // below, because the edit popup's scene is then dropped and the pointer must not be used
    // again.
    EXPECT_EQ(edit->getWorn().at(7), 14u);
    EXPECT_EQ(m_worn.at(7), 13u) << "the list's copy is unchanged";
    engine::Director::getInstance()->popScene();
    // Closing the end popup does not return to the edit popup but starts the outfit screen afresh,
    // so that it shows the loaded outfit.
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipFopperyScene"; }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u) << "every pushed scene dropped";
}

// Each notice's message, size and lift as the screens that push it show
// them; the equipment's warehouse notices share the popup.
TEST_F(FopperySaveScreensServerTest, EachNoticeDrawsItsOwnTitleSizeAndLift)
{
    // The maker is a plain function pointer, so each notice is built inside the loop, under its
    // own trace. The lift is counted upwards from the middle of the message's parent.
    struct Case {
        const char* name;
        MyScene* (*make)();
        const char* message;
        float size;
        float up;
    };
    const Case cases[] = {
        { "FopperySaveRegistEndPopup", &FopperySaveNotices::registEnd, "マイセットを登録しました", 12, 4 },
        { "FopperySaveNameChangeEndPopup", &FopperySaveNotices::nameChangeEnd, "マイセット名を変更しました", 18, 5 },
        { "FopperySaveAddSlotEndPopup", &FopperySaveNotices::addSlotEnd, "マイセット枠を拡張しました", 18, 5 },
        { "FopperySaveLoadEndPopup", &FopperySaveNotices::loadEnd, "おしゃれを変更しました", 12, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is never pushed: title, message, size and position must be in place as soon as
        // the maker returns.
        MyScene* scene = c.make();
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->getName(), c.name);
        auto* popup = childOf<EquipSaveNoticePopup>(scene);
        ASSERT_TRUE(popup);
        auto* frame = dynamic_cast<PopupBase*>(popup->getPopupNode());
        ASSERT_TRUE(frame && frame->getHeadTitle());
        EXPECT_EQ(frame->getHeadTitle()->getString(), "確認") << "drawn without the spaces it is given";
        auto* message = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(scene, "message"));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->getString(), c.message);
        EXPECT_FLOAT_EQ(message->getTTFConfig().fontSize, c.size);
        EXPECT_FLOAT_EQ(message->getPositionY(), message->getParent()->getContentSize().height / 2 + c.up);
    }
}

// The register popup leaves out only the hidden flag and empty slots; the
// load popup also the skin slot, which holds the saved colour.
// A saved outfit's list holds the hair colour in slot 2 and the hidden flag
// in 18: values, not items, so no thumbnail (an empty one would stand there).
TEST_F(FopperySaveScreensServerTest, TheRegisterPopupShowsEveryPartSlotButTheValueSlots)
{
    using Parts = std::vector<std::pair<std::uint8_t, std::uint32_t>>;
    // With true, slot 2 and slot 18 go as values and slot 9 because its uid is 0, leaving 0, 6 and
    // 7. With false slot 6 goes too. The results are vectors, so the ascending slot order is
    // checked as well.
    const AvatarAppearanceData::PartUidMap map { { 0, 11 }, { 2, 3 }, { 6, 13 }, { 7, 14 }, { 9, 0 }, { 18, 1 } };
    EXPECT_EQ(FopperySavePartsPopup::shownParts(map, true), (Parts { { 0, 11 }, { 6, 13 }, { 7, 14 } }));
    EXPECT_EQ(FopperySavePartsPopup::shownParts(map, false), (Parts { { 0, 11 }, { 7, 14 } }));
}

} // namespace
