/*
 * Lays the shared partner frame on a layer and gives the fixed banner paths to one pager, to which
 * movePage merely forwards. Without a pager init fails, while a missing header only costs the
 * points display and a missing footer counts as height 0.
 */
#include "partner/screens/PartnerBattleEventDetailScene.h"

#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerFrame.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <vector>

MyScene* PartnerBattleEventDetailScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerBattleEventDetailScene* PartnerBattleEventDetailScene::create()
{
    auto* layer = new PartnerBattleEventDetailScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerBattleEventDetailScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerBattleEventDetailScene");
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "イベント詳細", [this] { callbackReturn(); });
    if (frame.header) {
        if (HeaderTitle* title = frame.header->getHeaderTitle())
            title->addPartnerUserPoint();
    }
    m_pages = BannerPagerLayer::create(std::vector<std::string>(kPages.begin(), kPages.end()),
        frame.footer ? frame.footer->getContentSize().height : 0);
    if (!m_pages)
        return false;
    addChild(m_pages, 1);
    return true;
}

std::string PartnerBattleEventDetailScene::getPageResourcePath(std::uint16_t page)
{
    // Pages count from 0: page 3 is the fourth banner, page 4 gives an empty string.
    return page < kPages.size() ? kPages[page] : "";
}

void PartnerBattleEventDetailScene::movePage(std::uint8_t direction)
{
    if (m_pages)
        m_pages->movePage(direction);
}

void PartnerBattleEventDetailScene::callbackReturn()
{
    if (m_left)
        return;
    if (MyScene* hub = PartnerBattleScene::scene(false)) {
        // Set only once a hub exists: a null hub leaves the button working, and a second tap after
        // a success replaces nothing.
        m_left = true;
        engine::Director::getInstance()->replaceScene(hub);
    }
}
