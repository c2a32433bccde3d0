#include "gacha/screens/GachaSideScreens.h"

#include "gacha/data/GachaData.h"
#include "gacha/screens/EventGachaContentScene.h"
#include "gacha/screens/EventGachaResetScene.h"
#include "gacha/screens/GachaNoticePopup.h"
#include "gacha/screens/GachaPriceErrPop.h"

#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

engine::Label* centredLabel(const std::string& text, const engine::Size& size)
{
    engine::Label* label = engine::Label::createWithTTF(
        text, GachaNoticePopup::kFont, 14, engine::Size::ZERO, engine::TextHAlignment::Center);
    label->setPosition(size.width / 2, size.height / 2);
    return label;
}

// A titled screen over the gacha's background; its back button pops it.
void pushTitled(const char* name, const std::string& title, const std::string& text)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName(name);
    engine::Layer* layer = engine::Layer::create();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgGachaTop.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        layer->addChild(background);
    }
    HeaderEx* header = HeaderEx::create(title, [] { engine::Director::getInstance()->popScene(); });
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
    layer->addChild(header, 100);
    layer->addChild(centredLabel(text, visible));
    scene->addChild(layer);
    director->pushScene(scene);
}

} // namespace

GachaRecyclePage* GachaRecyclePage::create(const engine::Size& size)
{
    auto* page = new GachaRecyclePage();
    return engine::autoreleaseIfInitialised(page, page->init(size));
}

bool GachaRecyclePage::init(const engine::Size& size)
{
    if (!engine::Layer::init())
        return false;
    setContentSize(size);
    addChild(centredLabel("ルモ玉交換", size));
    return true;
}

void GachaSideScreens::pushContents(const GachaData& gacha)
{
    if (gacha.getKind() != static_cast<std::uint8_t>(GachaKind::EventBox)) {
        pushTitled("GachaFeaturedProductScene", "ガチャ内容", gacha.getGachaName());
        return;
    }
    const engine::RefPtr<GachaData> record(GachaData::createWithFile(gacha.getGachaId()));
    if (MyScene* scene = EventGachaContentScene::scene(record.get()))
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

void GachaSideScreens::pushPointShortfall(bool ticket, std::int64_t held)
{
    if (MyScene* popup = GachaPtErrPop::scene(ticket, held))
        engine::Director::getInstance()->pushScene(popup);
}

void GachaSideScreens::pushChipShortfall()
{
    if (MyScene* popup = GachaEventChipErrPop::scene())
        engine::Director::getInstance()->pushScene(popup);
}
