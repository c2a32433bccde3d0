/*
 * Builds the scrolling status screen and opens the further screens its panels lead to.
 * startDownload ends in downloadEnd, which a derived screen supplies; makeStatusView asks that
 * screen's makeScrollLayer for the panels and puts them in a scroll view. A stack begins with
 * startStack, takes its panels from the bottom up and is closed by addTitleRow, which gives the
 * layer its size. The tap handlers look up their target screens when tapped and push them on the
 * director.
 */
#include "profile/screens/StatusSceneBase.h"

#include "profile/screens/MyStatusScene.h"
#include "profile/screens/OtherStatusScene.h"
#include "profile/screens/StatusAvatarSlotPanels.h"
#include "profile/screens/StatusEquipment.h"
#include "profile/screens/StatusRelation.h"
#include "profile/screens/StatusScreenSources.h"
#include "profile/screens/StatusSpace.h"

#include "avatar/data/UserAvatarBase.h"
#include "core/ConnectBase.h"
#include "data/UserData.h"
#include "guardian/data/UserGuardian.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <cstdio>

namespace {

constexpr float kListInset = 5;
constexpr float kScrollBarInset = 5;
constexpr float kContentEnd = 14;
constexpr float kInfoShift = 12;
constexpr float kAppearShift = 14;
constexpr float kFopperyRise = 10;
constexpr engine::Size kRankFrame { 125, 20 };
constexpr engine::Size kNameFrame { 155, 20 };
constexpr float kTitleGap = 5;

// Id 0 means no avatar here, so it is never the current one, even when the user data also holds 0.
bool isCurrentAvatar(std::uint32_t avatarId) { return avatarId != 0 && avatarId == UserData::getInstance()->getAvatarId(); }

// A frame of the title row holding its 12-point label.
engine::Scale9Sprite* titleFrame(const engine::Size& size, const std::string& text, engine::Label** label)
{
    engine::Scale9Sprite* frame = Layout::makeMountBlackFrameYellow(size);
    if (!frame)
        return nullptr;
    engine::Label* made = engine::Label::createWithTTF(text, StatusInfoSpace::kFont, 12);
    if (made) {
        made->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
        made->setPosition(size.width / 2, size.height / 2);
        frame->addChild(made);
    }
    if (label)
        *label = made;
    return frame;
}

} // namespace

void StatusSceneBase::callbackReturn(engine::Ref* sender) { popOnce(sender); }

void StatusSceneBase::push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

void StatusSceneBase::backToLobby()
{
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        director->replaceRootScene(lobby);
}

bool StatusSceneBase::startDownload(ConnectBase* download)
{
    if (!download)
        return false;
    download->setEndRemoveFlg(true);
    // The handlers are set before connect, so that even an answer that comes at once finds them.
    download->setOnFinishedUpdate([this] { downloadEnd(); });
    download->setOnErr([] { backToLobby(); });
    addChild(download);
    download->connect();
    return true;
}

MyScene* StatusSceneBase::partnerStatusScene(const UserAvatarView& partner)
{
    if (isCurrentAvatar(partner.getAvatarId()))
        return MyStatusScene::scene(false, true);
    return OtherStatusScene::scene(partner.getOwnId(), partner.getAvatarId(), false);
}

bool StatusSceneBase::makeStatusView()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    m_container = engine::Node::create();
    m_container->setContentSize(visible);
    m_container->setAnchorPoint({ 0.5f, 0.5f });
    m_container->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(m_container);
    engine::Sprite* background = Layout::createSpriteOrEmpty(kBackground);
    background->setPosition(visible.width / 2, visible.height / 2);
    m_container->addChild(background);

    float headerHeight = 0;
    if (HeaderTitle* header = HeaderTitle::createTitleClose(kTitle, [this] { callbackReturn(nullptr); })) {
        headerHeight = header->getContentSize().height;
        header->setPosition(visible.width / 2, visible.height - headerHeight / 2);
        m_container->addChild(header, 3, kTitleTag);
    }

    // The inset counts on both sides: 320 visible gives a list of 310.
    const float width = visible.width - 2 * kListInset;
    m_scrollLayer = makeScrollLayer(width);
    // The background and the title bar, if it could be made, already stand in the container, so
    // they remain on a screen whose list failed.
    if (!m_scrollLayer)
        return false;
    const engine::Size viewSize(width, visible.height - headerHeight);
    m_scrollView = engine::ui::ScrollView::create(viewSize, m_scrollLayer);
    if (!m_scrollView)
        return false;
    m_scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // The layer's size is read here and not followed later, so the stack must be complete by now.
    // A 500-point view over an 800-point layer gets an offset of 500 - 800 = -300, which brings
    // the two top edges together.
    m_scrollView->setContentSize(m_scrollLayer->getContentSize());
    // The top of the list shows first.
    m_scrollView->setContentOffset({ 0, viewSize.height - m_scrollLayer->getContentSize().height });
    m_scrollView->setPosition(kListInset, 0);
    m_container->addChild(m_scrollView, 1);
    if (engine::Node* bar = ScrollBar::createBarNode(m_scrollView)) {
        bar->setPosition(visible.width - kScrollBarInset, viewSize.height / 2);
        m_container->addChild(bar, 2);
    }
    onScaling();
    return true;
}

void StatusSceneBase::Stack::add(engine::Node* panel)
{
    // The position is the panel's centre, so a panel needs a middle anchor and its final size.
    // From top 0 a panel 100 high is centred at 57 and leaves top at 107; the next one starts at
    // 114.
    const float height = panel->getContentSize().height;
    panel->setPosition(width / 2, top + kSpace + height / 2);
    layer->addChild(panel);
    top += kSpace + height;
}

StatusSceneBase::Stack StatusSceneBase::startStack(float width)
{
    engine::Node* layer = engine::Node::create();
    return Stack { layer, width, 0 };
}

void StatusSceneBase::addRelation(Stack& stack, StatusRelation* relation)
{
    // The lambda captures nothing, and the guardian's avatar is compared with the current one at
    // the tap, not when the panel is added.
    relation->setCallbackGuardian([](UserGuardian* guardian) {
        if (const auto& detail = StatusScreenSources::get().guardianDetail)
            push(detail(guardian, isCurrentAvatar(guardian->getAvatarId())));
    });
    // The partner is dereferenced without a check because the panel makes this tap only when it
    // has a partner.
    relation->setCallbackPartner([](UserAvatarView* partner) { push(partnerStatusScene(*partner)); });
    stack.add(relation);
}

void StatusSceneBase::addEquipment(Stack& stack, StatusEquipment* equipment)
{
    equipment->setCallbackItem([](UserEquipment* item, bool own) {
        if (const auto& detail = StatusScreenSources::get().itemDetail)
            push(detail(item, own));
    });
    stack.add(equipment);
}

void StatusSceneBase::addInfoRow(
    Stack& stack, engine::Node* info, const AvatarAppearanceData& appearance, const std::function<void()>& foppery)
{
    // The two halves meet near the middle: at a width of 310 an info panel with a middle anchor
    // starts at 143, and the figure ends at 141.
    const float bottom = stack.top + kSpace;
    const engine::Size infoSize = info->getContentSize();
    info->setPosition(stack.width / 2 + infoSize.width / 2 - kInfoShift, bottom + infoSize.height / 2);
    stack.layer->addChild(info);
    if (StatusAvatarSlotAppear* figure = StatusAvatarSlotAppear::create(appearance)) {
        const engine::Size size = figure->getContentSize();
        figure->setPosition(stack.width / 2 - size.width / 2 - kAppearShift, bottom + size.height / 2);
        stack.layer->addChild(figure);
        if (engine::Sprite* button = engine::Sprite::create(kFopperyButton)) {
            button->setName(kFopperyButtonName);
            button->setPosition(size.width / 2, kFopperyRise + button->getContentSize().height / 2);
            figure->addChild(button, 3);
            TouchNode::addTouchNode(button, [foppery](engine::Ref*) {
                if (foppery)
                    foppery();
            },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        }
    }
    // The info panel's height alone moves the stack on; the figure's is not counted.
    stack.top = bottom + infoSize.height;
}

engine::Label* StatusSceneBase::addTitleRow(Stack& stack, int rank, const std::string& name)
{
    char rankText[32];
    std::snprintf(rankText, sizeof rankText, "Rank.%d", rank);
    // Stays null when the name's frame cannot be made, since titleFrame then returns before it
    // writes the label.
    engine::Label* nameLabel = nullptr;
    engine::Scale9Sprite* rankFrame = titleFrame(kRankFrame, rankText, nullptr);
    engine::Scale9Sprite* nameFrame = titleFrame(kNameFrame, name, &nameLabel);
    // The row is 125 + 5 + 155 = 285 wide; in a stack of 310 it starts at 12.5, with the frames'
    // centres at 75 and 220.
    const float rowWidth = kRankFrame.width + kTitleGap + kNameFrame.width;
    const float left = (stack.width - rowWidth) / 2;
    const float centreY = stack.top + kSpace + kRankFrame.height / 2;
    if (rankFrame) {
        rankFrame->setPosition(left + kRankFrame.width / 2, centreY);
        stack.layer->addChild(rankFrame);
    }
    if (nameFrame) {
        nameFrame->setPosition(left + kRankFrame.width + kTitleGap + kNameFrame.width / 2, centreY);
        stack.layer->addChild(nameFrame);
    }
    if (nameLabel)
        nameLabel->setName(kNameLabelName);
    // The row keeps its height even when a frame is missing. The layer's size is fixed here, so
    // this must be the last call on a stack: a panel added later would not be counted in the
    // scrolled content.
    stack.top += kSpace + kRankFrame.height;
    stack.layer->setContentSize({ stack.width, stack.top + kContentEnd });
    return nameLabel;
}
