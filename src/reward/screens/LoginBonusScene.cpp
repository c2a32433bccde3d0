/*
 * Plays the pending login bonus sheets one after another and then leaves for the lobby. `install`
 * registers the scene builder and the sheet factory with the two registries. `init` takes sheets
 * and values from the stock, keeps the kinds that have both, and starts the first. From then on
 * each sheet's finish callback drives `loginAnimPlay`, which moves the shared iterator
 * `m_currentSheet` on until it reaches the end.
 */
#include "reward/screens/LoginBonusScene.h"

#include "reward/data/LoginBonus.h"
#include "reward/data/LoginBonusAnimStock.h"

#include "ui/AnimBase.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kMaskName = "define_scene_mask";

} // namespace

MyScene* LoginBonusScene::scene()
{
    MyScene* scene = MyScene::create();
    scene->setName(kLayerName);
    if (LoginBonusScene* layer = create())
        scene->addChild(layer);
    return scene;
}

void LoginBonusScene::install()
{
    SceneTable::setBuilder(SceneTable::Screen::LoginBonus, [] { return static_cast<engine::Scene*>(scene()); });
    LoginBonusAnimStock::setSheetFactory([](std::uint8_t kind, const VariantMap& values) -> engine::Node* {
        return LoginBonusAnim::create(kind, values, nullptr);
    });
}

LoginBonusScene* LoginBonusScene::create()
{
    auto* layer = new LoginBonusScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool LoginBonusScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    LoginBonusAnimStock* stock = LoginBonusAnimStock::getInstance();
    // Either map being empty triggers a fill. This comes before the stored record is deleted and
    // before both loops below, which read the two maps.
    if (stock->getAnimStockData().empty() || stock->getLoginValData().empty())
        stock->setLoginBonusAnimStockData();
    LoginBonus::deleteLoginBonusData();

    for (const auto& [kind, node] : stock->getAnimStockData()) {
        if (auto* sheet = dynamic_cast<LoginBonusAnim*>(node.get())) {
            sheet->setFinishCallback([this](LoginBonusAnim*) { loginAnimPlay(); });
            // The reference held here keeps the sheet alive after it is removed from its parent
            // and after the stock is freed.
            m_sheets[kind] = sheet;
        }
    }
    // A kind without a sheet has nothing to play.
    for (const auto& [kind, values] : stock->getLoginValData()) {
        if (m_sheets.count(kind) != 0)
            m_sheetValues[kind] = values;
    }
    // Taken only once the map is filled, since a later insertion could put a smaller kind in front
    // of it. With an empty map it equals `end()`.
    m_currentSheet = m_sheetValues.begin();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (engine::Sprite* bg = engine::Sprite::create("Bg/Lobby.png")) {
        bg->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(bg);
    }
    if (!getChildByName(kMaskName)) {
        engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
        mask->setPosition(0, 0);
        mask->setName(kMaskName);
        // Same z order as the picture, so the mask dims it by being added later. The flakes follow
        // undimmed, and sheets go above at z 1.
        addChild(mask, 0);
    }
    if (AnimBase* flakes = AnimBase::create("LoginBonus/PaperFlake/PaperFlake.sam", 2, 0, nullptr)) {
        flakes->setPosition(visible.width / 2, visible.height / 2);
        flakes->playMotion("start", true, nullptr);
        addChild(flakes);
    }
    // Nothing to show: straight back to the lobby, on the next frame.
    if (m_currentSheet == m_sheetValues.end())
        scheduleOnce([this](float) { loginAnimPlay(); }, 0, "login_bonus_none");
    else
        showCurrent();
    return true;
}

// Looks the sheet up by the kind under the iterator; null once the iterator has passed the last
// kind.
LoginBonusAnim* LoginBonusScene::getCurrentSheet() const
{
    if (m_currentSheet == m_sheetValues.end())
        return nullptr;
    const auto it = m_sheets.find(m_currentSheet->first);
    return it == m_sheets.end() ? nullptr : it->second.get();
}

void LoginBonusScene::showCurrent()
{
    LoginBonusAnim* sheet = getCurrentSheet();
    if (!sheet)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    sheet->playAnim();
    sheet->setPosition(visible.width / 2, visible.height / 2);
    addChild(sheet, 1);
}

// With kinds 1 and 3, the end of sheet 1 removes it and shows 3, and the end of 3 moves to `end()`
// and opens the lobby. When there was no sheet at all, the first test keeps `end()` from being
// incremented.
void LoginBonusScene::loginAnimPlay()
{
    if (m_currentSheet != m_sheetValues.end()) {
        if (LoginBonusAnim* sheet = getCurrentSheet())
            sheet->removeFromParent();
        ++m_currentSheet;
    }
    if (m_currentSheet != m_sheetValues.end()) {
        showCurrent();
        return;
    }
    LoginBonusAnimStock::delInstance();
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        director->replaceRootScene(lobby);
    else
        director->popToRootScene();
}
