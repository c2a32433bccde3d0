// The outfit screen against the stand-in server: the list rows of a kind,
// the pending file that follows the edit, the back button that sends only
// a real change and stores what the server answers, and a failed send whose
// changes the next visit starts from.

#include "equip/EquipScreensTestEnv.h"

#include "outfit/screens/EquipFopperyScene.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/requests/AvatarAppearanceConnect.h"
#include "data/FileAsync.h"
#include "core/ServerResponse.h"
#include "tutorial/data/UserTutorialData.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "avatar/NpcMessageWindow.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Menu.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

namespace {

class EquipFopperyScreenServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        EquipmentData::dropFopperyUpdateFile();
        // The outfit tour is done unless a test says otherwise.
        ASSERT_TRUE(UserTutorialData::writeData(
            VariantMap { { "tutorial_each_flg", DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_FOPPERY12 } }));
        ASSERT_TRUE(AvatarData::writeAppearance(json(R"({"weapon": 1001, "clothes": 2001, "shoes": 2001, "skin": 1})")));
        ASSERT_TRUE(AvatarData::writeAppearanceFoppery(json(R"({"hair_front": 101, "hair_back": 101, "skin": 1,
            "u_id_list": "0:0:0:0:0:0:0:0:0:0:15"})")));
    }
    void TearDown() override
    {
        EquipmentData::dropFopperyUpdateFile();
        EquipScreensTestEnv::TearDown();
    }

    EquipFopperyScene* show()
    {
        MyScene* scene = EquipFopperyScene::scene();
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<EquipFopperyScene>(scene);
    }

    static std::string runningName()
    {
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    }

    static std::string sent(const char* key)
    {
        const auto log = httpLog(AvatarAppearanceConnect::kPath);
        return log.empty() ? "" : ServerResponse::getString(ServerResponse::getMap(log.back(), "params"), key, "");
    }
};

TEST_F(EquipFopperyScreenServerTest, TheTakeOffCellLeadsTheEquipmentRowsAndTheSkinKindListsEveryColour)
{
    EquipFopperyScene* screen = show();
    ASSERT_TRUE(screen);
    screen->itemPushedEvent(FopperyEditState::Weapon);
    EXPECT_EQ(screen->getItemCount(), 3);
    EXPECT_EQ(screen->getCellNum(), 1u) << "the take-off cell and three weapons";
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment(json(R"({
        "0": {"u_id": 17, "equip_kind": 1, "kind": 1}, "1": {"u_id": 18, "equip_kind": 1, "kind": 3}})")));
    screen = show();
    ASSERT_TRUE(screen);
    screen->itemPushedEvent(FopperyEditState::Weapon);
    EXPECT_EQ(screen->getItemCount(), 5);
    EXPECT_EQ(screen->getCellNum(), 2u) << "take-off and four, then one";
    screen->itemPushedEvent(FopperyEditState::Skin);
    EXPECT_EQ(screen->getItemCount(), DefineUtil::getDefine().DEF_SKIN_COLOR_MAX);
    EXPECT_EQ(screen->getCellNum(), 1u) << "no take-off cell";
    EXPECT_TRUE(screen->getSortFileName().empty());
    EXPECT_TRUE(screen->makeWhere().empty());
    screen->callbackItemChange(1, false);
    EXPECT_EQ(screen->getState().getAppearance().skin, 2) << "the second colour";
}

TEST_F(EquipFopperyScreenServerTest, ThePendingFileFollowsTheEditAndBackSendsNothingWithoutAChange)
{
    EquipFopperyScene* screen = show();
    ASSERT_TRUE(screen);
    screen->itemPushedEvent(FopperyEditState::Weapon);
    screen->callbackItemChange(13, false);
    ASSERT_TRUE(EquipmentData::getFopperyUpdateFile());
    EXPECT_EQ(FileAsync::getInstance()->readValueMap(EquipmentData::kFopperyUpdateFile, true),
        (VariantMap { { "7", "13" }, { "18", "0" } }))
        << "the hidden flag is kept with the change";
    EXPECT_TRUE(screen->getUndoButton()->isEnabled());
    screen->callbackItemChange(0, true);
    EXPECT_FALSE(EquipmentData::getFopperyUpdateFile()) << "back to the stored outfit";
    screen->callbackReturn();
    step(3);
    EXPECT_TRUE(httpLog(AvatarAppearanceConnect::kPath).empty());
    EXPECT_EQ(runningName(), "EquipTopScene");
}

// The alpha a black mask draws: the black fill's opacity as its picture
// captured it, times the sprite's own opacity.
int drawnAlpha(engine::Sprite* mask)
{
    if (!mask || !mask->getTexture())
        return -1;
    for (const std::string& line : mask->getTexture()->getCapture().lines) {
        if (line.find("OnePieceBlack.png") == std::string::npos)
            continue;
        const std::size_t at = line.find("opacity=");
        const int fill = at == std::string::npos ? 255 : std::stoi(line.substr(at + 8));
        return fill * mask->getOpacity() / 255;
    }
    return -1;
}

// The undo button opens dimmed under its half mask; a change lifts the mask,
// and undoing the last change covers the button whole.
TEST_F(EquipFopperyScreenServerTest, TheUndoButtonOpensDimmedAndIsCoveredWhenNothingIsLeftToUndo)
{
    EquipFopperyScene* screen = show();
    ASSERT_TRUE(screen);
    engine::Sprite* mask = screen->getUndoMask();
    ASSERT_TRUE(mask);
    EXPECT_FALSE(screen->getUndoButton()->isEnabled());
    EXPECT_TRUE(mask->isVisible());
    EXPECT_NEAR(drawnAlpha(mask), 125, 1) << "dimmed at entry";
    screen->itemPushedEvent(FopperyEditState::Weapon);
    screen->callbackItemChange(13, false);
    EXPECT_TRUE(screen->getUndoButton()->isEnabled());
    EXPECT_FALSE(screen->getUndoMask()->isVisible());
    screen->undoTap();
    EXPECT_FALSE(screen->getUndoButton()->isEnabled());
    mask = screen->getUndoMask();
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->getParent(), screen->getUndoButton());
    EXPECT_EQ(drawnAlpha(mask), 255) << "covered once nothing is left to undo";
}

TEST_F(EquipFopperyScreenServerTest, BackSendsTheChangesAndStoresTheOutfitTheServerAnswers)
{
    EquipFopperyScene* screen = show();
    ASSERT_TRUE(screen);
    screen->itemPushedEvent(FopperyEditState::Weapon);
    screen->callbackItemChange(13, false);
    screen->itemPushedEvent(FopperyEditState::BodyAcc);
    screen->callbackItemChange(0, true);
    screen->callbackReturn();
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipTopScene"; }));
    EXPECT_EQ(sent("weapon"), "13");
    EXPECT_EQ(sent("body_acc"), "-1");
    EXPECT_EQ(sent("eye"), "0") << "a slot left as it was";
    EXPECT_EQ(sent("head_acc_off"), "0") << "the hidden flag as it is";
    const AvatarAppearanceData outfit = AvatarAppearance::setData(AvatarData::readAppearanceFoppery());
    EXPECT_EQ(outfit.weapon, 1003u) << "the steel sword's picture";
    EXPECT_EQ(outfit.part_uid_list.at(7), 13u);
    EXPECT_EQ(outfit.body_acc, 0u);
    EXPECT_FALSE(EquipmentData::getFopperyUpdateFile());
}

TEST_F(EquipFopperyScreenServerTest, AFailedSendKeepsTheChangesAndTheNextVisitStartsFromThem)
{
    EquipFopperyScene* screen = show();
    ASSERT_TRUE(screen);
    screen->itemPushedEvent(FopperyEditState::Weapon);
    screen->callbackItemChange(13, false);
    addFault(R"({"path":"equip/set_avatar_appearance.php","fault":"answer","answer":{"code":902}})");
    screen->callbackReturn();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    topPopup<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
    ASSERT_TRUE(EquipmentData::getFopperyUpdateFile());

    screen = show();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->updateConnectCheck());
    EXPECT_EQ(screen->getState().wornAt(7), 13u) << "the kept weapon is worn";
    screen->itemPushedEvent(FopperyEditState::Clothes);
    screen->callbackItemChange(16, false);
    EXPECT_EQ(FileAsync::getInstance()->readValueMap(EquipmentData::kFopperyUpdateFile, true),
        (VariantMap { { "7", "13" }, { "8", "16" }, { "9", "16" }, { "18", "0" } }))
        << "the first change keeps the older ones";
}

} // namespace

namespace {

TEST_F(EquipFopperyScreenServerTest, TheFirstVisitsTourHoldsTheBackButtonAndReportsTheLessonAtItsEnd)
{
    ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", 0 } }));
    SceneTable::setBuilder(SceneTable::Screen::TutorialAvatarPR, [] {
        MyScene* teaser = MyScene::create();
        teaser->setName("TutorialAvatarPRScene");
        return teaser;
    });
    EquipFopperyScene* screen = show();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->isTutorial());
    EXPECT_NE(screen->getTutorialOverlay(), nullptr);
    screen->callbackReturn();
    step(3);
    EXPECT_EQ(runningName(), "EquipFopperyScene") << "the back button waits for the tour";
    // Each talk a tap per line until both have ended.
    for (int i = 0; i < 200 && screen->getTutorialOverlay(); ++i) {
        if (NpcMessageWindow* talk = screen->getTalk())
            talk->nextMsg();
        step(6);
    }
    EXPECT_EQ(screen->getTutorialOverlay(), nullptr);
    ASSERT_TRUE(waitFor([] { return !httpLog(TutorialEachUpdate::kPath).empty(); }));
    EXPECT_TRUE(waitFor([] {
        return UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_FOPPERY12);
    })) << "the stored progress has the lesson";
    EXPECT_TRUE(waitFor([] {
        step();
        return runningName() == "TutorialAvatarPRScene";
    })) << "the teaser follows the report";
    SceneTable::setBuilder(SceneTable::Screen::TutorialAvatarPR, nullptr);
}

} // namespace
