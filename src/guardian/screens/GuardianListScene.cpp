#include "guardian/screens/GuardianListScene.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "guardian/screens/GuardianListTableLayer.h"
#include "guardian/screens/GuardianSortMenu.h"
#include "guardian/screens/GuardianTopScene.h"
#include "reward/screens/ItemDetailListView.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

const engine::Color4B kMagenta(255, 0, 255, 255);

engine::Label* hint(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 10);
    if (label)
        label->setTextColor(kMagenta);
    return label;
}

} // namespace

MyScene* GuardianListScene::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("GuardianListScene");
    if (GuardianListScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianListScene* GuardianListScene::create()
{
    auto* layer = new GuardianListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianListScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianListScene");
    ShareMyUserGuardianManager* share = ShareMyUserGuardianManager::create();
    if (!share)
        return false;
    addChild(share);
    m_manager = share->getManager();
    if (!m_manager)
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(background);

    m_header = HeaderEx::create("ペルモ一覧", [] {
        if (MyScene* top = GuardianTopScene::scene())
            engine::Director::getInstance()->replaceRootScene(top);
    });
    float headerHeight = 0;
    if (m_header) {
        headerHeight = m_header->getContentSize().height;
        m_header->setPosition(origin.x + visible.width / 2, visible.height - headerHeight / 2 + origin.y);
        addChild(m_header, 2);
        addSortButton();
    }
    float footerHeight = 0;
    if (Footer* footer = Footer::create()) {
        footerHeight = footer->getContentSize().height;
        footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
        addChild(footer, 2);
    }
    engine::Scale9Sprite* base = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 20));
    base->setName("optionBase");
    base->setAnchorPoint(engine::Vec2(0, 1));
    base->setPosition(0, origin.y + visible.height - headerHeight);
    addChild(base, 1);
    const float baseHeight = base->getContentSize().height;
    if (engine::Label* line = hint("サムネイルをタップで詳細を表示出来ます")) {
        line->setAnchorPoint(engine::Vec2(0, 0.5f));
        line->setPosition(5, baseHeight / 3);
        base->addChild(line);
    }
    std::uint32_t limit = 0;
    if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() })
        limit = avatar->getGuardianMax();
    if (engine::Label* count
        = hint("所持数[" + std::to_string(m_manager->getSize()) + "/" + std::to_string(limit) + "]")) {
        count->setName("ownedCount");
        count->setAnchorPoint(engine::Vec2(1, 0.5f));
        count->setPosition(visible.width - 5, baseHeight / 3);
        base->addChild(count);
    }

    const engine::Size size(
        getContentSize().width, getContentSize().height - headerHeight - baseHeight - footerHeight);
    m_table = GuardianListTableLayer::create(m_manager, size, kSortFile);
    if (!m_table)
        return false;
    m_table->setPosition((visible.width - 320) / 2, footerHeight);
    m_table->setSelectIndexCallBack([this](GuardianListTableIndex* index) { onIndexSelect(index); });
    addChild(m_table, 1);
    return true;
}

void GuardianListScene::addSortButton()
{
    HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr;
    if (!title)
        return;
    title->addSortItem(UserGuardianManager::getNowSortTypeName(kSortFile), [this] {
        if (MyScene* menu = GuardianSortMenu::scene(kSortFile, [this] { onSort(); }))
            engine::Director::getInstance()->pushScene(menu);
    });
}

void GuardianListScene::onIndexSelect(GuardianListTableIndex* index)
{
    if (!index || !index->guardian || !m_table)
        return;
    ItemDetailListView::Pages pages;
    for (UserGuardian* guardian : m_table->getItems()) {
        if (UserGuardianDetailPart* page = UserGuardianDetailPart::create(guardian->getUId(), guardian))
            pages.push_back(page);
    }
    // The grid is kept while the view may call back.
    engine::RefPtr<GuardianListTableLayer> table(m_table);
    MyScene* view = ItemDetailListView::scene(
        pages, index->guardian->getUId(), [table] { table->reload(true); }, false, true, 0);
    if (view)
        engine::Director::getInstance()->pushScene(view);
}

void GuardianListScene::onSort()
{
    if (HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr)
        title->removeItem();
    addSortButton();
    if (m_table)
        m_table->loadSortFile(kSortFile);
}
