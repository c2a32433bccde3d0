#pragma once

// The features' code notices: the package screens' fixture with the code and
// general records of the fixture loaded, the notice on top and screens
// pushed under it as a flow's pushed screens stand.

#include "ui/PackageScreenTest.h"
#include "support/FixtureCodes.h"

#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"

#include "engine/Director.h"

namespace uitest {

class NoticeScreenTest : public PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    void TearDown() override
    {
        PackageScreenTest::TearDown();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
    }

    // The popup of the running scene, when it is a Popup.
    template <typename Popup> static Popup* shown()
    {
        return dynamic_cast<Popup*>(
            engine::Director::getInstance()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    }
    static void pushScreens(int count)
    {
        for (int at = 0; at < count; ++at)
            director()->pushScene(MyScene::create());
        step(2);
    }
    static void push(MyScene* scene)
    {
        ASSERT_TRUE(scene);
        director()->pushScene(scene);
        step(2);
    }
};

} // namespace uitest
