// The input-error notice: which codes are input errors, the message each
// code gives with the caller's label and limits, and its button closing it.

#include "story/screens/StoryScreenTestEnv.h"

#include "ui/MyStatusInputErrorPopup.h"

#include "data/DefineCode.h"
#include "support/FixtureCodes.h"
#include "ui/MyScene.h"

#include "engine/Label.h"
#include "engine/MissingResourceLog.h"

namespace {

// Loads the return codes after the base set-up and drops them before the base tear-down, in
// reverse order, so that the fixture's codes do not reach later tests.
class MyStatusInputErrorPopupTest : public storyscreen::StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        support::loadFixtureCodes();
    }
    void TearDown() override
    {
        DefineCodeUtil::delInstance();
        StoryScreenTest::TearDown();
    }
};

TEST_F(MyStatusInputErrorPopupTest, eachCodeGetsItsMessage)
{
    // Emptied first, so that the check after the loop speaks only of resources these popups asked
    // for.
    engine::MissingResourceLog::getInstance()->clear();
    const DefineCode codes = DefineCodeUtil::getDefine();
    struct Case {
        std::int16_t code;
        const char* label;
        bool inputError;
        const char* message;
    };
    // Only the first three messages use the label, and only the length errors show the limits 1
    // and 60. An empty label leaves the message beginning with its particle. Codes that are not
    // input errors, success among them, still get a popup with the general failure text.
    const Case cases[] = {
        { codes.DEF_RETURN_CODE_ERROR_NONE_WORD, "アバター名", true, "アバター名が入力されていません" },
        { codes.DEF_RETURN_CODE_ERROR_UNDER_WORD, "コメント", true, "コメントは1〜60文字で入力してください" },
        { codes.DEF_RETURN_CODE_ERROR_OVER_WORD, "", true, "は1〜60文字で入力してください" },
        { codes.DEF_RETURN_CODE_ERROR_NG_WORD, "x", true, "不正な文字が含まれています\nこの文字列は使用できません" },
        { codes.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD, "x", true,
            "不正な文字が含まれています\nこの文字列は使用できません" },
        { codes.DEF_RETURN_CODE_SUCCESS, "x", false, "この文字列は使用できません\n更新に失敗しました" },
        { -1, "x", false, "この文字列は使用できません\n更新に失敗しました" },
        { 0, "x", false, "この文字列は使用できません\n更新に失敗しました" },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.code);
        EXPECT_EQ(MyStatusInputErrorPopup::checkInputErrorCode(item.code), item.inputError);
        // The scene is only built, not pushed, so the message must be in place as soon as it is
        // made.
        MyScene* scene = MyStatusInputErrorPopup::scene(item.code, item.label, 1, 60);
        ASSERT_NE(scene, nullptr);
        auto* popup = dynamic_cast<MyStatusInputErrorPopup*>(scene->getChildByTag(PopupBaseScene::kSceneTag));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getMessageLabel(), nullptr);
        EXPECT_EQ(popup->getMessageLabel()->getString(), item.message);
    }
    EXPECT_TRUE(engine::MissingResourceLog::getInstance()->getNames().empty());
}

TEST_F(MyStatusInputErrorPopupTest, itsButtonPopsItOnce)
{
    // Remembered so that the end of the test can tell one pop from two.
    engine::Scene* below = director()->getRunningScene();
    director()->pushScene(
        MyStatusInputErrorPopup::scene(DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_NONE_WORD, "名前", 1, 10));
    step(2);
    auto* popup = dynamic_cast<MyStatusInputErrorPopup*>(
        director()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_NE(popup, nullptr);
    // Both presses come before a frame is stepped, while the popup is still on the stage. The
    // second must be ignored, or it would close the scene below as well.
    popup->callbackSelect(nullptr);
    popup->callbackSelect(nullptr);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), below);
}

} // namespace
