#pragma once

// What the menu's server tests share: the login's server fixture with the
// known player's database, the general constants the menu reads, the menu's
// and the login's screens registered, and the outside calls cleared.

#include "login/LoginTestSupport.h"

#include "data/Define.h"
#include "login/screens/LoginScreens.h"
#include "shop/screens/MenuScreens.h"
#include "ui/PopupBaseScene.h"

#include "device/CallRecorder.h"
#include "engine/Director.h"
#include "engine/View.h"

namespace menutest {

constexpr std::int64_t kLetterTutorial = 1024;
constexpr std::int64_t kRankingTutorial = 2048;
constexpr std::int64_t kLoginTimeTutorial = 524288;

class MenuServerFixture : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        knownPlayer();
        ASSERT_NE(openDatabase(logintest::kKnownAvatarId), nullptr);
        setDefines(1);
        LoginScreens::install();
        MenuScreens::install();
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        device::CallRecorder::getInstance()->clear();
        LoginServerFixture::TearDown();
    }

    // As the stand-in's constants send them, with the applying environment's flag.
    static void setDefines(int applyEnvFlg)
    {
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_TUTORIAL_BEGIN_END", logintest::kTutorialBeginEnd },
            { "DEF_APPLY_ENV_FLG", applyEnvFlg }, { "DEF_INPUT_PASS_MIN", 6 }, { "DEF_INPUT_PASS_MAX", 16 },
            { "DEF_URL_OFFICIAL_TWITTER", "https://127.0.0.1/official" },
            { "DEF_URL_FUND_SETTLEMENT", "https://127.0.0.1/settlement" }, { "DEF_CLOTHES_THUM_VIEW_ALL", 1 },
            { "DEF_CLOTHES_THUM_VIEW_CLOTHES", 2 }, { "DEF_CLOTHES_THUM_VIEW_SHOES", 3 },
            { "DEF_TUTORIAL_EACH_LETTER9", kLetterTutorial }, { "DEF_TUTORIAL_EACH_WEEK_RANKING10", kRankingTutorial },
            { "DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME", kLoginTimeTutorial }, { "DEF_ITEM_KIND_CONSUMED_ITEM", 1 },
            { "DEF_ITEM_KIND_SOUL", 2 }, { "DEF_ITEM_KIND_EMOTIONALLY", 3 }, { "DEF_EMPHAIS_NEW_AVATAR", 1 },
            { "DEF_NAME_REAL_MONEY", "ジュエル" } });
    }

    // The popup layer of the running scene, once it is there.
    template <class T> static T* popupLayer()
    {
        engine::Scene* running = runningScene();
        return running ? dynamic_cast<T*>(running->getChildByTag(PopupBaseScene::kSceneTag)) : nullptr;
    }
    // Pushes the scene and waits out its popup's scale-in.
    template <class T> static T* open(engine::Scene* scene)
    {
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        if (!waitFor([] { return popupLayer<T>() != nullptr; }))
            return nullptr;
        step(20);
        return popupLayer<T>();
    }
    static void backKey() { engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back); }
    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }
    static std::size_t sent(const std::string& path)
    {
        std::size_t count = 0;
        for (const std::string& sentPath : sentPaths())
            count += sentPath == path ? 1 : 0;
        return count;
    }
};

} // namespace menutest
