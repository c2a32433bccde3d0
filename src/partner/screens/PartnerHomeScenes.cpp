#include "partner/screens/PartnerHomeScenes.h"

#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerErrorPopup.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerPlayerListScenes.h"
#include "partner/screens/PartnerRequestSearchScene.h"

#include "shop/screens/MenuWebPageScene.h"

#include "data/Define.h"
#include "ui/HeaderEx.h"
#include "ui/HubMenu.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <string>
#include <utility>

MyScene* PartnerEntryScene::scene(bool fromPresentBox) { return PartnerFrame::sceneOf(create(fromPresentBox)); }

PartnerEntryScene* PartnerEntryScene::create(bool fromPresentBox)
{
    auto* layer = new PartnerEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(fromPresentBox));
}

bool PartnerEntryScene::init(bool fromPresentBox)
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerEntryScene");
    m_fromPresentBox = fromPresentBox;
    PartnerFrame::add(this, "パートナー", [] { PartnerFrame::backToLobby(); });
    return true;
}

MyScene* PartnerNotEntryScene::scene() { return PartnerFrame::sceneOf(create()); }

PartnerNotEntryScene* PartnerNotEntryScene::create()
{
    auto* layer = new PartnerNotEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerNotEntryScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerNotEntryScene");
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パートナー", [] { PartnerFrame::backToLobby(); });
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    float top = origin.y + visible.height - (frame.header ? frame.header->getContentSize().height : 0) - 10;
    m_menu = engine::Node::create();
    addChild(m_menu, 1);
    if (engine::Sprite* banner = engine::Sprite::create(kBanner)) {
        banner->setPosition(origin.x + visible.width / 2, top - banner->getContentSize().height / 2);
        m_menu->addChild(banner);
        top -= banner->getContentSize().height;
    }
    // Each entry 10 points below the one above, the first 13 below the banner.
    float y = top - 13 - HubMenu::kEntryHeight / 2;
    const auto next = [&y] { return std::exchange(y, y - HubMenu::kEntryHeight - 10); };
    if (PartnerNotEntryRequestData::getInstance()->isData())
        HubMenu::addEntry(m_menu, RequestDelete, "申請中のプレイヤー", "Parts/General/TopIconApplicationList.png", next(),
            [this](engine::Ref* node) { callbackRequestDelete(node); });
    else
        HubMenu::addEntry(m_menu, Search, "プレイヤーを検索", "Parts/General/TopIconSearch.png", next(),
            [this](engine::Ref* node) { callbackSearch(node); });
    HubMenu::addEntry(m_menu, Stance, "希望スタンスを設定", "Parts/General/TopIconStyle.png", next(),
        [this](engine::Ref* node) { callbackStance(node); });
    const float bottom = next();
    engine::Node* invitations = HubMenu::addEntry(m_menu, Solicitation, "承諾待ち一覧",
        "Parts/General/TopIconSolicitationList.png", bottom, [this](engine::Ref* node) { callbackSolicitation(node); });
    HubMenu::showCount(invitations, PartnerNotEntryInviteData::getInstance()->getDataNum());
    HubMenu::addHelp(m_menu, "パートナーとは？", bottom - HubMenu::kEntryHeight / 2 - 22 - HubMenu::kHelpHeight / 2,
        [this](engine::Ref* node) { callbackHelp(node); });
    return true;
}

engine::Node* PartnerNotEntryScene::getEntry(Entry entry) const
{
    return m_menu ? m_menu->getChildByTag(entry) : nullptr;
}

void PartnerNotEntryScene::callbackSearch(engine::Ref* /*node*/)
{
    if (!UserPartner::getInstance()->isRunFormOrSearch()) {
        createPenaltyPopup();
        return;
    }
    if (MyScene* search = PartnerRequestSearchScene::scene())
        engine::Director::getInstance()->replaceScene(search);
}

void PartnerNotEntryScene::createPenaltyPopup()
{
    const std::string message
        = "パートナーを申請できるまで、\n残り" + UserPartner::getInstance()->getRemainPenaltyTimeString() + "です";
    if (MyScene* popup = PartnerPenaltyPopup::scene(message))
        engine::Director::getInstance()->pushScene(popup);
}

void PartnerNotEntryScene::callbackRequestDelete(engine::Ref* /*node*/)
{
    if (MyScene* list = PartnerRequestDeleteScene::scene())
        engine::Director::getInstance()->replaceScene(list);
}

void PartnerNotEntryScene::callbackStance(engine::Ref* /*node*/)
{
    // The desired stance screen is not built yet.
}

void PartnerNotEntryScene::callbackSolicitation(engine::Ref* /*node*/)
{
    if (MyScene* list = PartnerInviteAgreeScene::scene())
        engine::Director::getInstance()->replaceScene(list);
}

void PartnerNotEntryScene::callbackHelp(engine::Ref* /*node*/)
{
    if (MyScene* help = MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_PARTNER_NOT_ENTRY))
        engine::Director::getInstance()->pushScene(help);
}
