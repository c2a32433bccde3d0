#include "partner/screens/PartnerBattleEventDetailScene.h"

#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerFrame.h"

#include "core/SoundManager.h"
#include "ui/ArrowAction.h"
#include "ui/FeedPageMark.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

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
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "イベント詳細", [this] { callbackReturn(); });
    if (frame.header) {
        if (HeaderTitle* title = frame.header->getHeaderTitle())
            title->addPartnerUserPoint();
    }
    const float footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    m_pageSize = visible;
    const auto count = static_cast<std::uint16_t>(kPages.size());

    FeedPageMark* mark = FeedPageMark::create(1, count, engine::Color4F(1, 1, 1, 1), engine::Color4F(1, 1, 0, 1), 4.0f, 22.0f);
    if (mark) {
        // Its lower edge two points into the footer.
        mark->setPosition(origin.x + visible.width / 2, origin.y + footerHeight + mark->getContentSize().height / 2 - 2);
        addChild(mark, 2);
    }
    m_pager = FeedPageLayer::create(this, count, 0);
    if (!m_pager)
        return false;
    m_pager->setAnchorPoint({ 0.5f, 0.5f });
    m_pager->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    m_pager->setListener(this);
    m_pager->setMark(mark);
    m_pager->setLoop(true);
    m_pager->reloadPage();
    addChild(m_pager, 1);

    const struct {
        std::uint8_t arrow;
        std::uint8_t move;
        int tag;
        bool right;
    } arrows[] { { ArrowAction::Right, FeedPageLayer::Next, kNextArrowTag, true },
        { ArrowAction::Left, FeedPageLayer::Previous, kPreviousArrowTag, false } };
    for (const auto& a : arrows) {
        const std::uint8_t move = a.move;
        ArrowAction* arrow = ArrowAction::createRegularSize(
            a.arrow, [this, move](engine::Ref*) { movePage(move); }, "Parts/General/FlickIcon.png");
        if (!arrow)
            continue;
        if (TouchNode* touch = arrow->getTouchNode())
            touch->setTouchSe(TouchSe::None);
        const float half = 5 + arrow->getContentSize().width / 2;
        arrow->setPosition(a.right ? origin.x + visible.width - half : origin.x + half, origin.y + visible.height / 2);
        addChild(arrow, 3, a.tag);
    }
    return true;
}

std::string PartnerBattleEventDetailScene::getPageResourcePath(std::uint16_t page)
{
    return page < kPages.size() ? kPages[page] : "";
}

engine::Node* PartnerBattleEventDetailScene::nodeAtPage(FeedPageLayer* pager, std::uint16_t page)
{
    engine::Node* node = pager->getWaitPageNode() ? pager->getWaitPageNode() : pager->makeNewPageNode();
    node->removeChildByTag(kImageTag);
    const std::string path = getPageResourcePath(page);
    if (!path.empty()) {
        engine::Sprite* image = Layout::createSpriteOrEmpty(path);
        image->setName(path);
        image->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
        node->addChild(image, 0, kImageTag);
    }
    return node;
}

void PartnerBattleEventDetailScene::movePage(std::uint8_t direction)
{
    if (!m_pager)
        return;
    m_pager->pageMoveStart(direction, 0);
    if (m_pager->isPageMoving())
        SoundManager::makeFlickSoundFunction(nullptr)(this);
}

void PartnerBattleEventDetailScene::callbackReturn()
{
    if (m_left)
        return;
    if (MyScene* hub = PartnerBattleScene::scene(false)) {
        m_left = true;
        engine::Director::getInstance()->replaceScene(hub);
    }
}
