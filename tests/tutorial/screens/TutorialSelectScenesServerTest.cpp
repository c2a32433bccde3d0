// The sex and speciality choices against the stand-in server, reached from
// the avatar-making step: what each choice draws and resets, the way back
// and forth, and "次へ": the weapon's motion pack asked for once, a random
// face of one hair colour drawn, the part packs fetched (one that fails does
// not stop the way on) and the maker reached.

#include "tutorial/TutorialRunTest.h"

#include "core/ServerResponse.h"
#include "data/DefinePath.h"
#include "equip/data/EquipmentBaseManager.h"
#include "equip/data/EquipmentOperation.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/requests/TutorialGetResourceConnect.h"
#include "tutorial/screens/TutorialMakeAvatarScene.h"
#include "tutorial/screens/TutorialSelectScenes.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/View.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

namespace tutorialtest {
namespace {

using Model = TutorialAvatarMakeModel;
using Part = EquipmentOperation::AppearanceParts;

class TutorialSelectScenesServerTest : public TutorialRunTest {
protected:
    TutorialSelectScenesServerTest()
        : TutorialRunTest(true)
    {
    }
    void SetUp() override
    {
        TutorialRunTest::SetUp();
        loadWholeGeneral();
    }

    static Model* making() { return TutorialController::getInstance()->getModel()->getTutorialAvatarMakeModel(); }
};

TEST_F(TutorialSelectScenesServerTest, TheChoicesDrawAndResetAsTheyShouldAndNextReachesTheMakerOnce)
{
    start(id(Step::Adv2));
    ASSERT_TRUE(reaches(TutorialSelectSexScene::kName));
    ASSERT_TRUE(making());
    auto* sex = runningChild<TutorialSelectSexScene>();
    ASSERT_TRUE(sex);
    EXPECT_EQ(sex->getModel(), making());
    // Building the screen set the first sex's initial voice and name.
    EXPECT_EQ(making()->getVoice(), 1u);
    EXPECT_EQ(making()->getAvatarName(), "ユウ");
    step(40);

    making()->setVoice(2);
    pressTag(sex->getLayout(), 133);
    EXPECT_EQ(making()->getVoice(), 2u) << "the chosen sex again changes nothing";
    pressTag(sex->getLayout(), 135);
    EXPECT_EQ(making()->getSexType(), Model::Female);
    EXPECT_EQ(making()->getVoice(), 11u);
    EXPECT_EQ(making()->getAvatarName(), "ミナ");
    const std::uint32_t clothes = making()->getEquipIdData()[Part::Clothes];
    EXPECT_TRUE(clothes == 511u || clothes == 512u) << clothes;

    pressTag(sex->getLayout(), 136);
    ASSERT_TRUE(reaches(TutorialSelectSpecialityScene::kName));
    auto* speciality = runningChild<TutorialSelectSpecialityScene>();
    ASSERT_TRUE(speciality);
    EXPECT_EQ(making()->getEquipIdData()[Part::Weapon], 1001u);
    ASSERT_TRUE(speciality->getSpecialityItem(2));
    step(40);
    press(speciality->getSpecialityItem(2));
    EXPECT_EQ(making()->getSpeciality(), 2);
    EXPECT_EQ(making()->getEquipIdData()[Part::Weapon], 1101u);
    EXPECT_TRUE(engine::layout::findNodeByTag(speciality->getSpecialityItem(2), TutorialSelectSpecialityScene::kPictureTag)
                    ->getChildrenCount()
        == 1u) << "the mark sits on the chosen speciality's picture";

    // The back key does nothing on either screen.
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(5);
    EXPECT_EQ(runningName(), TutorialSelectSpecialityScene::kName);

    // Back and forth keeps the choices.
    pressTag(speciality->getLayout(), 125);
    ASSERT_TRUE(reaches(TutorialSelectSexScene::kName));
    EXPECT_EQ(making()->getSexType(), Model::Female);
    step(40);
    pressTag(runningChild<TutorialSelectSexScene>()->getLayout(), 136);
    ASSERT_TRUE(reaches(TutorialSelectSpecialityScene::kName));
    EXPECT_EQ(making()->getEquipIdData()[Part::Weapon], 1101u);

    // Next, twice: one motion request, then the face and the maker.
    step(40);
    speciality = runningChild<TutorialSelectSpecialityScene>();
    doubleTapTag(speciality->getLayout(), 119);
    ASSERT_TRUE(reaches(TutorialMakeAvatarScene::kName));
    ASSERT_EQ(httpLog(TutorialGetResourceConnect::kPath).size(), 1u);
    const VariantMap paths = ServerResponse::getMap(postedParams(TutorialGetResourceConnect::kPath, 0), "resource_path");
    EXPECT_EQ(ServerResponse::getString(paths, "0", ""), DefinePathUtil::getDefine().DEF_PATH_REFERENCE_AVATAR_MOTION + "4.zip");
    const Model::Appearance face = making()->getEquipIdData();
    EXPECT_TRUE(face.at(Part::HairFront) == 111u || face.at(Part::HairFront) == 112u);
    EXPECT_TRUE(face.at(Part::HairBack) == 111u || face.at(Part::HairBack) == 112u) << "one colour for both";
    EXPECT_EQ(face.at(Part::Mouth), 411u);
    EXPECT_EQ(face.at(Part::Eye), 311u);
    EXPECT_EQ(face.at(Part::Eyebrow), 211u);
    const std::uint32_t skin = face.at(Part::Skin);
    EXPECT_TRUE(skin >= 1u && skin <= 3u) << "a skin colour number: " << skin;
    EXPECT_EQ(face.at(Part::Weapon), 1101u);
}

} // namespace
} // namespace tutorialtest
