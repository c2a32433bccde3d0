// The outfit screen after a login to the stand-in server: the outfit parts
// the player owns fill the face kinds' lists, the hair tabs keep to the
// worn hair's colour, and a chosen part goes on the figure and the edit.

#include "login/LoginTestSupport.h"

#include "outfit/screens/EquipFopperyScene.h"

#include "avatar/data/AvatarAppearance.h"
#include "data/Database.h"
#include "data/Define.h"
#include "equip/data/EquipmentData.h"
#include "login/requests/LoginUsual.h"
#include "support/FixtureCodes.h"
#include "support/WorldTables.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

namespace {

class Login final : public LoginUsual {
public:
    void onErrorLoginUsual(const std::int16_t&, LoginUsualSection) override { ++failed; }
    void onFinishedLoginUsual() override { ++finished; }
    void onUpdateLoginUsualPercentage(float, const std::string&) override { }
    int finished { 0 };
    int failed { 0 };
};

class EquipFopperyOwnedPartsServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        knownPlayer();
        Database* database = openDatabase(logintest::kKnownAvatarId);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(database->createUpdateCheckTable());
        // The owned table as the stand-in's table SQL makes it.
        ASSERT_TRUE(database->execQuery(support::worldTableSql("user_equip")));
        EquipmentData::dropFopperyUpdateFile();
    }
    void TearDown() override
    {
        EquipmentData::dropFopperyUpdateFile();
        dropLoginStores();
        LoginServerFixture::TearDown();
    }

    // The login's downloads fill the stores the screen reads; the outfit
    // tour is taken.
    EquipFopperyScene* showAfterLogin()
    {
        m_login.startLoginUsual();
        EXPECT_TRUE(waitFor([&] { return m_login.finished > 0 || m_login.failed > 0; }));
        EXPECT_EQ(m_login.failed, 0);
        // The screen's kinds are the world's constants, downloaded before a login.
        support::loadFixtureGeneral();
        EXPECT_TRUE(UserTutorialData::writeData(
            VariantMap { { "tutorial_each_flg", DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_FOPPERY12 } }));
        MyScene* scene = EquipFopperyScene::scene();
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<EquipFopperyScene>(scene);
    }

    Login m_login;
};

} // namespace

TEST_F(EquipFopperyOwnedPartsServerTest, TheOwnedPartsFillTheFaceKindsAndAChosenHairGoesOn)
{
    EquipFopperyScene* screen = showAfterLogin();
    ASSERT_TRUE(screen);
    const struct {
        std::uint8_t kind;
        std::int32_t parts;
    } kinds[] = { { FopperyEditState::Hair, 3 }, { FopperyEditState::Eyebrow, 2 }, { FopperyEditState::Eye, 2 },
        { FopperyEditState::Mouth, 2 } };
    for (const auto& [kind, parts] : kinds) {
        screen->itemPushedEvent(kind);
        EXPECT_EQ(screen->getItemCount(), parts) << "kind " << int(kind);
        EXPECT_EQ(screen->getCellNum(), 1u) << "kind " << int(kind);
    }
    screen->itemPushedEvent(FopperyEditState::Hair);
    const AvatarAppearanceData& look = screen->getState().getAppearance();
    EXPECT_EQ(look.hair_color, 1);
    EXPECT_EQ(screen->getState().getWorn().at(0), 41u) << "the worn hair by its uid";
    screen->tabTouchEvent(2);
    EXPECT_EQ(screen->getItemCount(), 2) << "the front hair tab keeps to the worn colour";
    screen->tabTouchEvent(1);
    screen->callbackItemChange(42, false);
    EXPECT_EQ(look.hair_front, 102);
    EXPECT_EQ(look.hair_back, 102);
    EXPECT_EQ(screen->getState().getWorn().at(1), 42u);
    EXPECT_TRUE(EquipmentData::getFopperyUpdateFile()) << "a change to send";
}
