/*
 * Shows the explanation pages in a pager inside the common guild frame. Leaving builds the guild
 * battle's top anew and makes it the root scene instead of popping.
 */
#include "guild/screens/GuildBattleEventDetailScene.h"

#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildScreenFrame.h"

#include "ui/BannerPagerLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <string>
#include <vector>

MyScene* GuildBattleEventDetailScene::scene()
{
    auto* layer = new GuildBattleEventDetailScene();
    return GuildScreenFrame::sceneOf(layer, layer->init(), "GuildBattleEventDetailScene");
}

bool GuildBattleEventDetailScene::init()
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "イベント詳細", [this] { callbackReturn(); });
    if (frame.header && frame.header->getHeaderTitle())
        frame.header->getHeaderTitle()->addGuildUserPoint();
    // The footer's height is passed on, 0 without a footer. Without a pager the screen still
    // opens, with its frame and way back.
    m_pages = BannerPagerLayer::create(std::vector<std::string>(kPages.begin(), kPages.end()),
        frame.footer ? frame.footer->getContentSize().height : 0);
    if (m_pages)
        addChild(m_pages, 1);
    return true;
}

void GuildBattleEventDetailScene::callbackReturn()
{
    if (m_left)
        return;
    // m_left is set only once the new scene exists, so a failed build leaves the button usable.
    if (MyScene* top = GuildBattleScene::scene(false)) {
        m_left = true;
        engine::Director::getInstance()->replaceRootScene(top);
    }
}
