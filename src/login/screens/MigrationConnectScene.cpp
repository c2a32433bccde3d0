/*
 * Sends one account-transfer request over a picture of the screen below and hands the outcome back
 * through a shared byte. The base class holds the input, sends once the screen has arrived, and
 * finish() writes the byte and pops. The two subclasses differ in the request and in which error
 * codes they return to the caller; the other codes raise a popup whose retry sends again. Only the
 * check request keeps the count of failed attempts.
 */
#include "login/screens/MigrationConnectScene.h"

#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "login/data/MigrationData.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"

#include <charconv>

namespace {

bool isPassCode(std::int16_t code)
{
    const auto& codes = DefineCodeUtil::getDefine();
    return code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH
        || code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER || code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL;
}

} // namespace

// The whole text must be a decimal number that fits 32 bits: "123" gives 123, while "", "12a" and
// "4294967296" all give 0.
std::uint32_t MigrationConnectSceneBase::idNumber(const std::string& text)
{
    std::uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && stop == end ? id : 0;
}

bool MigrationConnectSceneBase::init(const std::string& id, const std::string& pass, std::shared_ptr<std::uint8_t> result)
{
    // A null result is refused here, since finish() writes through it without a test.
    if (!RenderSceneBase::init() || !result)
        return false;
    m_id = id;
    m_pass = pass;
    m_result = std::move(result);
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 1);
    return true;
}

MyScene* MigrationConnectSceneBase::wrap(MigrationConnectSceneBase* layer, engine::Node* below)
{
    if (layer == nullptr)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    // The picture goes behind the layer's other children at depth -1. Without a node to draw, it
    // shows the scene running now, so it has to be taken before the new one is pushed.
    if (engine::RenderTexture* picture = below ? getSceneRender(below) : getNowSceneRender())
        layer->addChild(picture, -1);
    scene->addChild(layer);
    return scene;
}

void MigrationConnectSceneBase::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once per screen: it comes back on stage under a closed error popup too.
    if (m_sent)
        return;
    m_sent = true;
    connectRetry();
}

// 0 means success. The byte is written before the pop, so the screen below can read it as soon as
// it runs again.
void MigrationConnectSceneBase::finish(std::int16_t code)
{
    *m_result = static_cast<std::uint8_t>(code);
    engine::Director::getInstance()->popScene();
}

MyScene* MigrationCheckConnectScene::scene(const std::string& id, const std::string& pass,
    std::shared_ptr<std::uint8_t> result)
{
    auto* layer = new MigrationCheckConnectScene();
    return wrap(engine::autoreleaseIfInitialised(layer, layer->init(id, pass, std::move(result))), nullptr);
}

void MigrationCheckConnectScene::connectRetry()
{
    migrationCheckConnect(idNumber(m_id), m_pass);
}

void MigrationCheckConnectScene::onFinishedUpdate()
{
    MigrationData::dropMigrationMissData();
    finish(0);
}

void MigrationCheckConnectScene::onErrorUpdate(const std::int16_t& code)
{
    const auto& codes = DefineCodeUtil::getDefine();
    if (code == codes.DEF_RETURN_CODE_ERROR_MIGRATION_MISS || isPassCode(code)) {
        // A wrong entry counts towards the limit, and the time is stamped only by the miss that
        // reaches it. With a limit of 5, a count of 4 becomes 5 and takes the current time; a
        // count already at 5 keeps its earlier time.
        auto [count, time] = MigrationData::getMigrationMissData();
        const std::uint8_t max = DefineUtil::getDefine().DEF_MIGRATION_MISS_MAX;
        if (count < max) {
            ++count;
            if (count == max)
                time = ServerTime::getInstance()->getNow();
        }
        MigrationData::setMigrationMissData(count, time);
        finish(code);
        return;
    }
    // A locked account goes back to the caller without adding a miss.
    if (code == codes.DEF_RETURN_CODE_ERROR_MIGRATION_LOCK) {
        finish(code);
        return;
    }
    // The retry callback holds a reference, so this layer outlives the popup that calls it.
    const engine::RefPtr<MigrationCheckConnectScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->connectRetry(); }));
}

MyScene* MigrationConnectScene::scene(engine::Node* below, const std::string& id, const std::string& pass,
    std::shared_ptr<std::uint8_t> result)
{
    auto* layer = new MigrationConnectScene();
    return wrap(engine::autoreleaseIfInitialised(layer, layer->init(id, pass, std::move(result))), below);
}

void MigrationConnectScene::connectRetry()
{
    migrationConnect(idNumber(m_id), m_pass);
}

void MigrationConnectScene::onFinishedUpdate()
{
    finish(0);
}

void MigrationConnectScene::onErrorUpdate(const std::int16_t& code)
{
    // Only the pass codes return to the caller here, and no miss is recorded.
    if (isPassCode(code)) {
        finish(code);
        return;
    }
    // Without a no action the popup's other choice returns to the title.
    const engine::RefPtr<MigrationConnectScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->connectRetry(); }));
}
