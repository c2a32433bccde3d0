/*
 * Sets up and takes down the process-wide state a data flow runs on, and offers helpers to run
 * frames, tap buttons, script answers and read back requests. Settings and search paths are
 * remembered before they are changed and put back at the end, while the singletons are deleted so
 * that the next test makes them afresh. The two halves belong together: state that SetUp or a flow
 * creates needs its counterpart in TearDown, or it leaks into later tests.
 */
#include "DataFlowServerFixture.h"

#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/DefineCode.h"
#include "data/DefinePath.h"
#include "data/FileAsync.h"
#include "data/ResourceSimple.h"
#include "data/UserSetting.h"
#include "ui/CompelDLVersion.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "settings/Settings.h"
#include "support/MainLoopPump.h"

#include <filesystem>

using settings::Setting;
using settings::Settings;

namespace datatest {

void DataFlowServerFixture::SetUp()
{
    ConnectServerFixture::SetUp();
    engine::View* view = engine::View::create("test");
    view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance()->setView(view);
    engine::Director::getInstance()->setContentScaleFactor(2);
    // Read before the settings below replace them; TearDown has no other source for the old
    // values.
    m_oldWritable = Settings::get(Setting::WritableDir);
    m_oldRoot = Settings::get(Setting::ResourceRoot);
    m_dir = std::make_unique<support::TempDir>("dataflow");
    std::filesystem::create_directories(m_dir->path() + "sysFiles");
    ASSERT_TRUE(Settings::set(Setting::WritableDir, m_dir->path()));
    // The user defaults (the device's ids and agent among them) live in the
    // test's own directory, not in the last test's.
    engine::UserDefault::delInstance();
    ASSERT_TRUE(Settings::set(Setting::ResourceRoot, support::packageDir()));
    m_oldSearchPaths = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths(support::packageSearchPaths());
    // Paths looked up under the old search paths would otherwise still be answered from the cache.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    // As the start-up wiring leaves them (a test may have replaced them).
    CompelDLVersion::install();
    MyScene* scene = MyScene::create();
    // The scene keeps this node alive and m_screen is only a plain pointer to it, so it must not
    // be used after a test has replaced the scene.
    m_screen = engine::Node::create();
    m_screen->setContentSize({ 320, 568 });
    scene->addChild(m_screen);
    engine::Director::getInstance()->runWithScene(scene);
    step();
}

void DataFlowServerFixture::TearDown()
{
    // The connection ends first, while the scene and the data it may still report to exist.
    ConnectServerFixture::TearDown();
    engine::Director::delInstance();
    // An iris the director's end cut never opens: the next test starts with none running.
    MyTransition::_transitionEndFlg = true;
    MyTransition::_createRunTransitionFlg = false;
    // Downloads cut by the end of a test put their addresses in back-off; the
    // next test starts without them.
    ResourceSimple::delInstance();
    KeyBoardBaseManager::delInstance();
    MySceneManager::delInstance();
    DefineUtil::delInstance();
    DefinePathUtil::delInstance();
    DefineBattleUtil::delInstance();
    DefineCodeUtil::delInstance();
    ServerTime::delInstance();
    Database::delInstance();
    FileAsync::delInstance();
    // Made by the first sound or volume read of the flow, from the user defaults that go now.
    UserSetting::delInstance();
    // Objects waiting for release go now, not during the next test, whose directory and settings
    // are different ones.
    engine::AutoreleasePool::getInstance()->clear();
    // Dropped before the writable directory is put back, so that the next user reads the defaults
    // from the restored place.
    engine::UserDefault::delInstance();
    Settings::set(Setting::WritableDir, m_oldWritable);
    Settings::set(Setting::ResourceRoot, m_oldRoot);
    engine::FileUtils::getInstance()->setSearchPaths(m_oldSearchPaths);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    // Last of all, when no setting or search path points into the directory any longer.
    m_dir.reset();
}

// Each frame advances the clock by a fixed 1/60 second, so 20 frames are a third of a second
// however fast the host is.
void DataFlowServerFixture::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        support::stepFrame(1.0f / 60);
}

void DataFlowServerFixture::press(engine::Node* button)
{
    const engine::Size size = button->getContentSize();
    engine::View* view = engine::Director::getInstance()->getView();
    // For a button of 100 x 40 the point is (50, 20) in its own space, carried over to the screen.
    // Touching the real position means a moved button is still hit.
    const engine::Vec2 at = view->convertWorldToScreen(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    view->handleTouchBegan(7, at);
    view->handleTouchEnded(7, at);
    step();
}

engine::Scene* DataFlowServerFixture::runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
}

void DataFlowServerFixture::scriptAnswer(const std::string& path, const std::string& answerJson)
{
    // Both texts are pasted in unescaped, so the answer must be valid JSON by itself: {"code": 1}
    // becomes the value of "answer" as an object, not as a string.
    addFault(R"({"host": "api", "path": ")" + path + R"(", "fault": "answer", "answer": )" + answerJson + "}");
}

VariantMap DataFlowServerFixture::postedParams(const std::string& path, std::size_t index)
{
    const std::vector<VariantMap> log = httpLog(path);
    // A request that was not made gives an empty map, just like one without parameters; count the
    // log where the difference matters.
    return index < log.size() ? ServerResponse::getMap(log[index], "params") : VariantMap();
}

bool DataFlowServerFixture::giveUpAtTheErrorPopup()
{
    PopupBase* error = nullptr;
    // The predicate accepts the first popup found, of whatever kind, and the wait keeps it in
    // error for the steps below.
    if (!waitFor([&] { return (error = findBelow<PopupBase>(runningScene(), [](PopupBase*) { return true; })) != nullptr; }))
        return false;
    // Gives the popup time to finish opening before its button is looked up and tapped.
    step(20);
    if (!error->getNoButton())
        return false;
    press(error->getNoButton());
    step(20);
    return true;
}

} // namespace datatest
