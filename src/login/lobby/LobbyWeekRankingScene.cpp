/*
 * Builds two popup scenes that differ only in their wording and in the stored result they delete.
 * Each create passes its three text pieces to the shared initNotice, and each scene function lays
 * the notice over a snapshot of the current scene. The close button leads to callbackClose, which
 * reaches the right deletion through the virtual deleteResult.
 */
#include "login/lobby/LobbyWeekRankingScene.h"

#include "event/data/WeekRankingResultModel.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFontSize = 15;

engine::Label* makeLine(const std::string& text, const engine::Vec2& anchor, const engine::Vec2& position)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

} // namespace

bool LobbyWeekRankingNoticeBase::initNotice(const std::string& first, const std::string& yellow, const std::string& rest)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        "確認", "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    // A missing frame or base fails the whole notice, before anything is placed on it.
    if (!frame || !frame->getBase())
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    const engine::Size size = base->getContentSize();
    const engine::Vec2 middle(0.5f, 0.5f);
    base->addChild(makeLine(first, middle, engine::Vec2(size.width / 2, size.height * 0.65f)));
    // The yellow word ends and the rest begins at the centre: one line.
    const engine::Vec2 second(size.width / 2, size.height * 0.65f - 20);
    // Anchor x 1 puts the word's right edge on the centre and anchor x 0 the rest's left edge, so
    // they meet whatever the length of the number.
    engine::Label* word = makeLine(yellow, engine::Vec2(1, 0.5f), second);
    word->setTextColor(NamedColor::YELLOW_4B);
    base->addChild(word);
    base->addChild(makeLine(rest, engine::Vec2(0, 0.5f), second));
    base->addChild(makeLine("プレゼントBOXに報酬を配布しました", middle, engine::Vec2(size.width / 2, size.height * 0.4f)));
    return true;
}

void LobbyWeekRankingNoticeBase::callbackClose(engine::Ref*)
{
    // The result is deleted before the scene is popped, while this object is certain to be alive.
    deleteResult();
    engine::Director::getInstance()->popScene();
}

LobbyWeekRankingScene* LobbyWeekRankingScene::create(std::uint32_t place)
{
    auto* layer = new LobbyWeekRankingScene();
    return engine::autoreleaseIfInitialised(
        layer, layer->initNotice("週間ランキングであなたは", std::to_string(place) + "位", "でした"));
}

MyScene* LobbyWeekRankingScene::scene(std::uint32_t place)
{
    // Place 0 means there is no placing to show, so it returns before a snapshot is made.
    if (place == 0)
        return nullptr;
    // The snapshot is taken before the notice is created, so it holds the scene that was running
    // until then.
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(place), snapshot, kSceneTag);
}

void LobbyWeekRankingScene::deleteResult() { WeekRankingResultModel::deleteWeekRankingResultData(); }

LobbyWeekRankingPantheonScene* LobbyWeekRankingPantheonScene::create()
{
    auto* layer = new LobbyWeekRankingPantheonScene();
    return engine::autoreleaseIfInitialised(
        layer, layer->initNotice("週間ランキングであなたは見事", "殿堂入り", "しました！"));
}

MyScene* LobbyWeekRankingPantheonScene::scene()
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(), snapshot, kSceneTag);
}

void LobbyWeekRankingPantheonScene::deleteResult() { WeekRankingResultModel::deleteWeekRankingPantheonResultData(); }
