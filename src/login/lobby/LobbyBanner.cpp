/*
 * Shows the notice banners as looping pages with arrows and dots, and opens a screen when one is
 * tapped. init loads the banners and builds the pager, which asks nodeAtPage for its pages and
 * reports each move through onFeedPageStart and onFeedPageEnd; these stop and restart the one-shot
 * timer of the automatic turn. A tap passes from onTouch to openTarget a frame later, and from
 * there to the installed opener. m_nowPage, set when a page is supplied, ties the picture, the lit
 * dot and the tap together.
 */
#include "login/lobby/LobbyBanner.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/ArrowAction.h"
#include "ui/ModalLayer.h"
#include "ui/TouchNode.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kArrowImage = "Parts/General/FlickIcon.png";
constexpr const char* kDotImage = "Parts/General/WhiteFrameDotYellow.png";
constexpr const char* kShadeImage = "Parts/General/WhiteFrameDotShade.png";

// The static is built at first use, so setTargetOpener does not depend on the order in which files
// are initialised. Until then the function is empty.
LobbyBanner::TargetOpener& opener()
{
    static LobbyBanner::TargetOpener instance;
    return instance;
}

} // namespace

void LobbyBanner::setTargetOpener(TargetOpener open) { opener() = std::move(open); }

LobbyBanner::Target LobbyBanner::getTouchTarget(std::uint32_t sceneId)
{
    const Define define = DefineUtil::getDefine();
    // Built anew at each call, so it follows the constants Define holds at that moment.
    const std::pair<std::uint32_t, Target> table[] = {
        { define.DEF_INFO_BANNER_TOUCH_SCENE_GACHA, Target::Gacha },
        { define.DEF_INFO_BANNER_TOUCH_SCENE_SHOP, Target::Shop },
        { define.DEF_INFO_BANNER_TOUCH_SCENE_EQUIP_POWERUP, Target::EquipPowerup },
        { define.DEF_INFO_BANNER_TOUCH_SCENE_EVENT, Target::Event },
        { define.DEF_INFO_BANNER_TOUCH_SCENE_SPECIAL_EVENT, Target::SpecialEvent },
        { define.DEF_INFO_BANNER_TOUCH_SCENE_INFO, Target::Info },
    };
    for (const auto& [code, target] : table) {
        // If the gacha constant reads 0, a banner with scene id 0 would match the first row
        // without the zero test; with it, the result is None. When two constants are equal, the
        // earlier row wins.
        if (code != 0 && code == sceneId)
            return target;
    }
    return Target::None;
}

LobbyBanner* LobbyBanner::create()
{
    auto* banner = new LobbyBanner();
    return engine::autoreleaseIfInitialised(banner, banner->init());
}

bool LobbyBanner::init()
{
    if (!engine::Node::init())
        return false;
    m_bannerData = InfoBannerData::create();
    if (!m_bannerData)
        return false;
    addChild(m_bannerData);
    // Having no banners is not a failure: the node is returned with no pager, no size and no
    // timer. switchBanner and openTarget test m_pager for this case.
    if (m_bannerData->getCount() == 0)
        return true;

    // The first banner's image sets the page size for all pages.
    engine::Sprite* first = m_bannerData->getInfoBannerData(0)->getBannerImg();
    if (!first)
        return true;
    // Banner images are shown at half size.
    const engine::Size image = first->getContentSize();
    // The arrows are made before the pager because their size enters the layout. Their callbacks
    // read m_pager at the tap, not now.
    ArrowAction* next = ArrowAction::createRegularSize(
        ArrowAction::Right, [this](engine::Ref*) { m_pager->pageMoveStart(FeedPageLayer::Next, 0); }, kArrowImage);
    ArrowAction* previous = ArrowAction::createRegularSize(
        ArrowAction::Left, [this](engine::Ref*) { m_pager->pageMoveStart(FeedPageLayer::Previous, 0); }, kArrowImage);
    const float arrowWidth = next ? next->getContentSize().width : 0;
    const float arrowHeight = next ? next->getContentSize().height : 0;
    // An image of 400 x 100 with arrows of 30 x 40 gives a page of 200 x 55 and a node of 230 x
    // 55. The centred page then spans x 15 to 215, and the arrows, centred at 15 and 215, straddle
    // its edges.
    m_pageSize = engine::Size(image.width / 2, std::max(image.height / 2, arrowHeight) + 5);
    const engine::Size size(m_pageSize.width + arrowWidth, m_pageSize.height);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (next && previous) {
        next->setPosition(size.width - arrowWidth / 2, size.height / 2);
        previous->setPosition(arrowWidth / 2, size.height / 2);
        addChild(next, 2);
        addChild(previous, 2);
    }

    m_pager = FeedPageLayer::create(this, static_cast<std::uint16_t>(m_bannerData->getCount()), 0);
    if (!m_pager)
        return false;
    m_pager->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pager->setPosition(size.width / 2, size.height / 2);
    m_pager->setListener(this);
    m_pager->setLoop(true);
    // nodeAtPage switches the shades of the dots, so they must exist before reloadPage; with
    // m_dots empty, setShade passes over every index.
    makeDispPlaceImg();
    m_pager->reloadPage();
    addChild(m_pager, 1);

    scheduleOnce([this](float elapsed) { switchBanner(elapsed); }, kSwitchSeconds, kSwitchKey);
    // Touches on the banner area do not reach the lobby field.
    if (ModalLayer* modal = ModalLayer::create(this, engine::Size(size.width * 1.1f, size.height * 1.1f))) {
        modal->setPosition(size.width / 2, size.height / 2);
        addChild(modal, 0);
    }
    return true;
}

void LobbyBanner::makeDispPlaceImg()
{
    auto* row = engine::Node::create();
    engine::Size rowSize;
    for (std::size_t i = 0; i < m_bannerData->getCount(); ++i) {
        engine::Sprite* dot = engine::Sprite::create(kDotImage);
        if (!dot)
            return;
        const engine::Size dotSize = dot->getContentSize();
        // Dots 10 wide stand at x 5, 21 and 37, with gaps of 6, and the row of three is 42 wide.
        dot->setPosition(static_cast<float>(i) * (dotSize.width + 6) + dotSize.width / 2, dotSize.height / 2);
        if (engine::Sprite* shade = engine::Sprite::create(kShadeImage)) {
            shade->setPosition(dotSize.width / 2, dotSize.height / 2);
            dot->addChild(shade, 0, kShadeTag);
        }
        row->addChild(dot);
        m_dots.push_back(dot);
        rowSize = engine::Size(dot->getPositionX() + dotSize.width / 2, std::max(rowSize.height, dotSize.height));
    }
    row->setContentSize(rowSize);
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    row->setPosition(m_pager->getContentSize().width / 2, -3);
    m_pager->addChild(row, 3);
}

engine::Node* LobbyBanner::nodeAtPage(FeedPageLayer* pager, std::uint16_t page)
{
    // A waiting node is reused when the pager has one, and it may still carry the image of its
    // earlier page, which is removed by tag.
    engine::Node* node = pager->getWaitPageNode() ? pager->getWaitPageNode() : pager->makeNewPageNode();
    node->removeChildByTag(kImageTag);
    // One touch node exists at a time, for the page supplied last. The pointer is cleared so that
    // it stays null when the new page has no image.
    if (m_touchNode) {
        m_touchNode->removeFromParent();
        m_touchNode = nullptr;
    }
    m_prevPage = m_nowPage;
    m_nowPage = page;
    if (page < m_bannerData->getCount()) {
        if (engine::Sprite* image = m_bannerData->getInfoBannerData(page)->getBannerImg()) {
            image->setScale(0.5f);
            const engine::Size size = node->getContentSize();
            image->setPosition(size.width * node->getScaleX() / 2, size.height * node->getScaleY() / 2);
            node->addChild(image, 0, kImageTag);
            m_touchNode = TouchNode::addTouchNode(
                image, [this](engine::Ref* sender) { onTouch(sender); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::None);
            if (m_touchNode)
                m_touchNode->setScaleFlg(false, 0, 1.2f);
        }
    }
    auto setShade = [this](std::uint16_t index, bool visible) {
        if (index < m_dots.size())
            if (engine::Node* shade = m_dots[index]->getChildByTag(kShadeTag))
                shade->setVisible(visible);
    };
    // The order matters: at the first call for page 0, or with a single banner, both indexes are
    // 0, and hiding the shade last leaves that dot lit.
    setShade(m_prevPage, true);
    setShade(m_nowPage, false);
    return node;
}

void LobbyBanner::onFeedPageStart() { unschedule(kSwitchKey); }

void LobbyBanner::onFeedPageEnd()
{
    // The check keeps a timer that is already waiting from being set a second time.
    if (!isScheduled(kSwitchKey))
        scheduleOnce([this](float elapsed) { switchBanner(elapsed); }, kSwitchSeconds, kSwitchKey);
}

// Does not schedule the next turn itself: the timer is one-shot, and the end of the move started
// here sets it again.
void LobbyBanner::switchBanner(float)
{
    if (m_pager)
        m_pager->pageMoveStart(FeedPageLayer::Next, 0);
}

void LobbyBanner::onTouch(engine::Ref*)
{
    // Checked on the next frame, when the touch has told a flick from a tap.
    scheduleOnce([this](float) { openTarget(); }, 0, "touch");
}

void LobbyBanner::openTarget()
{
    // A flick or a page still moving cancels the tap, and the index check keeps the read below
    // inside the list.
    if (!m_pager || m_pager->isFlick() || m_pager->isPageMoving() || m_nowPage >= m_bannerData->getCount())
        return;
    const InfoBannerBase* banner = m_bannerData->getInfoBannerData(m_nowPage);
    const Target target = getTouchTarget(banner->getSceneId());
    // An unknown scene id ends here without a sound. So does a missing opener, since calling an
    // empty std::function would throw.
    if (target == Target::None || !opener())
        return;
    opener()(target, banner->getInfoId());
    SoundManager::getInstance()->playSe("Se/General/ButtonSelect.ogg");
}
