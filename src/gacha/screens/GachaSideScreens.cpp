/*
 * Builds a side screen and pushes it on the director's scene stack, so the screen that asked stays
 * underneath and returns when the new one is popped. The gacha screens load their own record by
 * id, while the two shortfall notices need no record. A builder that returns null leaves the
 * current screen as it is.
 */
#include "gacha/screens/GachaSideScreens.h"

#include "gacha/data/GachaData.h"
#include "gacha/screens/EventGachaContentScene.h"
#include "gacha/screens/EventGachaResetScene.h"
#include "gacha/screens/GachaFeaturedProductScene.h"
#include "gacha/screens/GachaNoticePopup.h"
#include "gacha/screens/GachaPriceErrPop.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

// The kind is taken from the gacha passed in, not from the new record, which serves as the scene's
// data. The local RefPtr keeps that record alive while the scene is being built.
void GachaSideScreens::pushContents(const GachaData& gacha)
{
    const engine::RefPtr<GachaData> record(GachaData::createWithFile(gacha.getGachaId()));
    MyScene* scene = gacha.getKind() == static_cast<std::uint8_t>(GachaKind::EventBox)
        ? EventGachaContentScene::scene(record.get())
        : GachaFeaturedProductScene::scene(record.get());
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

void GachaSideScreens::pushRates(const GachaData& gacha)
{
    const engine::RefPtr<GachaData> record(GachaData::createWithFile(gacha.getGachaId()));
    if (MyScene* scene = GachaPercentageScene::scene(record.get()))
        engine::Director::getInstance()->pushScene(scene);
}

void GachaSideScreens::pushBoxReset(const GachaData& gacha)
{
    const engine::RefPtr<GachaData> record(GachaData::createWithFile(gacha.getGachaId()));
    if (MyScene* scene = EventGachaResetScene::scene(record.get()))
        engine::Director::getInstance()->pushScene(scene);
}

void GachaSideScreens::pushPointShortfall(std::int64_t recyclePoint)
{
    if (MyScene* popup = GachaPtErrPop::scene(recyclePoint))
        engine::Director::getInstance()->pushScene(popup);
}

void GachaSideScreens::pushChipShortfall()
{
    if (MyScene* popup = GachaEventChipErrPop::scene())
        engine::Director::getInstance()->pushScene(popup);
}
