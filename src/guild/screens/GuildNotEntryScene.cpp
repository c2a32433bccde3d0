#include "guild/screens/GuildNotEntryScene.h"

#include "guild/data/GuildNotEntryData.h"
#include "guild/data/UserGuild.h"
#include "guild/screens/GuildErrorPopup.h"
#include "guild/screens/GuildFormScene.h"
#include "guild/screens/GuildInviteAgreeScene.h"
#include "guild/screens/GuildRequestDeleteScene.h"
#include "guild/screens/GuildRequestSearchScene.h"
#include "guild/screens/GuildScreenFrame.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/NpcTourWindow.h"
#include "guild/screens/GuildReturn.h"
#include "shop/screens/MenuWebPageScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/requests/TutorialEachTextDownload.h"

#include "data/Define.h"
#include "ui/HeaderEx.h"
#include "ui/HubMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <climits>
#include <string>

namespace {

constexpr int kOverlayZ = 4083;
constexpr float kPointAngle = 0;
constexpr float kPointDistance = 30;
constexpr float kPointTime = 0.2f;

std::uint64_t tourFlag()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4);
}

void replaceBy(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

MyScene* GuildNotEntryScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    GuildNotEntryScene* layer = create();
    if (!scene || !layer)
        return scene;
    scene->addChild(layer);
    return scene;
}

GuildNotEntryScene* GuildNotEntryScene::create()
{
    auto* layer = new GuildNotEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuildNotEntryScene::init()
{
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    GuildScreenFrame::addBackground(this, 0);
    HeaderEx* header = GuildScreenFrame::placeHeader(HeaderEx::create("ギルド", [] {
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
    }),
        this, 1);
    m_header = header;
    guardBackKey();
    float top = origin.y + visible.height - (header ? header->getContentSize().height : 0);
    GuildScreenFrame::addFooter(this, 2);
    m_menu = engine::Node::create();
    addChild(m_menu, 1);
    top -= 10;
    if (engine::Sprite* banner = engine::Sprite::create("Parts/Guild/GuildTopBanner.png")) {
        banner->setPosition(origin.x + visible.width / 2, top - banner->getContentSize().height / 2);
        m_menu->addChild(banner);
        top -= banner->getContentSize().height;
    }
    top -= 13;
    const bool pending = GuildNotEntryRequestData::getInstance()->isData();
    top = addEntry(Form, "ギルドを結成", "Parts/General/TopIconFormation.png", top)->getPositionY();
    engine::Node* second = pending
        ? addEntry(RequestDelete, "加入申請中のギルド", "Parts/General/TopIconApplicationList.png", top)
        : addEntry(Search, "ギルドを検索", "Parts/General/TopIconSearch.png", top);
    top = second->getPositionY();
    top = addEntry(Stance, "希望スタンスを設定", "Parts/General/TopIconStyle.png", top)->getPositionY();
    engine::Node* invitations = addEntry(Solicitation, "勧誘ギルド一覧", "Parts/General/TopIconSolicitationList.png", top);
    HubMenu::showCount(invitations, GuildNotEntryInviteData::getInstance()->getDataNum());
    HubMenu::addHelp(m_menu, "ギルドとは？", invitations->getPositionY() - 25 - 22 - HubMenu::kHelpHeight / 2,
        [this](engine::Ref* node) { callbackHelp(node); });

    m_startAction = nullptr;
    if (!tourDone()) {
        const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
        m_bubble = overlay.layer;
        m_arrow = overlay.arrow;
        if (m_bubble)
            addChild(m_bubble, kOverlayZ);
        m_section = SectionDetail;
        m_startAction = [this] {
            TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
            if (!texts)
                return;
            texts->setTutorialFlg(tourFlag());
            texts->setEndRemoveFlg(true);
            texts->setOnSuccessCallback([this] { playSection(); });
            addChild(texts, INT_MAX);
            texts->connect();
        };
    }
    return true;
}

bool GuildNotEntryScene::tourDone()
{
    return UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(tourFlag()));
}

void GuildNotEntryScene::guardBackKey()
{
    if (m_header && m_header->getHeaderTitle())
        m_header->getHeaderTitle()->setIsCallback([] { return tourDone(); });
}

void GuildNotEntryScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    std::function<void()> start = std::move(m_startAction);
    m_startAction = nullptr;
    if (start)
        start();
}

void GuildNotEntryScene::playSection()
{
    switch (m_section) {
    case SectionDetail: sectionDetail(); break;
    case SectionWait: sectionWait(); break;
    case SectionPopup: sectionPopup(); break;
    case SectionEnd: sectionEnd(); break;
    default: break;
    }
}

void GuildNotEntryScene::pointAt(engine::Node* node)
{
    if (!node || !m_bubble)
        return;
    m_bubble->endFloatNodeAll();
    m_bubble->floatNode(node, 0);
    if (m_arrow) {
        m_arrow->setVisible(true);
        m_arrow->setPointMove(node, kPointAngle, kPointDistance, false, kPointTime);
    }
}

void GuildNotEntryScene::sectionDetail()
{
    m_talk = NpcTourWindow::open(m_bubble, tourFlag(), 1, [this] {
        m_section = SectionEnd;
        playSection();
    });
    const auto finish = [this] {
        m_talk = nullptr;
        if (m_arrow)
            m_arrow->setVisible(false);
        if (m_bubble) {
            m_bubble->removeTouchLayer();
            m_bubble->endFloatNodeAll();
        }
        m_section = SectionWait;
        playSection();
    };
    if (!m_talk) {
        finish();
        return;
    }
    // The second entry is whichever of the search and the pending request
    // the menu shows.
    engine::Node* second = getEntry(Search) ? getEntry(Search) : getEntry(RequestDelete);
    m_talk->setMsgFunc(3, [this] { pointAt(getEntry(Form)); });
    m_talk->setMsgFunc(5, [this, second] { pointAt(second); });
    m_talk->setMsgFunc(7, [this] { pointAt(getEntry(Stance)); });
    m_talk->setMsgFunc(9, [this] { pointAt(getEntry(Solicitation)); });
    m_talk->setOnMsgEnd(finish);
}

void GuildNotEntryScene::sectionWait()
{
    scheduleOnce(
        [this](float) {
            removeOverlay();
            m_section = SectionPopup;
            playSection();
        },
        0, "tutorial_popup");
}

void GuildNotEntryScene::sectionPopup()
{
    if (MyScene* popup = GuildNotEntryTutorialPopup::scene())
        engine::Director::getInstance()->pushScene(popup);
    // Paused under the popup: the end waits for its close.
    scheduleOnce(
        [this](float) {
            m_section = SectionEnd;
            playSection();
        },
        0, "tutorial_end");
}

void GuildNotEntryScene::sectionEnd()
{
    // The skip and the popup's close both lead here; one report.
    if (m_reporting)
        return;
    m_reporting = true;
    m_talk = nullptr;
    NpcTourWindow::endAndReport(this, m_bubble, tourFlag(), [this] {
        removeOverlay();
        if (m_header) {
            m_header->reload();
            guardBackKey();
        }
    }, [] { GuildReturn::toLobby(); });
}

void GuildNotEntryScene::removeOverlay()
{
    if (!m_bubble)
        return;
    m_bubble->removeFromParent();
    m_bubble = nullptr;
    m_arrow = nullptr;
}

MyScene* GuildNotEntryTutorialPopup::scene()
{
    auto* popup = new GuildNotEntryTutorialPopup();
    return namedSceneOver(popup, popup->init(), "GuildNotEntryTutorialPopup");
}

bool GuildNotEntryTutorialPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenBig(
        "ギルドに入ると", "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Sprite* picture = engine::Sprite::create(kPicture)) {
        picture->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2 + 10);
        frame->addChild(picture);
    }
    return true;
}

// The entry whose top edge lies 10 points below the previous entry's centre
// line plus half an entry (the first one at `top`); returned for the next.
engine::Node* GuildNotEntryScene::addEntry(Entry entry, const char* caption, const char* icon, float top)
{
    const bool first = entry == Form;
    const float y = first ? top - 25 : top - 25 - 10 - 25;
    TouchNode::Callback callback;
    switch (entry) {
    case Form: callback = [this](engine::Ref* node) { callbackForm(node); }; break;
    case Search: callback = [this](engine::Ref* node) { callbackSearch(node); }; break;
    case Stance: callback = [this](engine::Ref* node) { callbackStance(node); }; break;
    case Solicitation: callback = [this](engine::Ref* node) { callbackSolicitation(node); }; break;
    case RequestDelete: callback = [this](engine::Ref* node) { callbackRequestDelete(node); }; break;
    }
    return HubMenu::addEntry(m_menu, entry, caption, icon, y, callback);
}

engine::Node* GuildNotEntryScene::getEntry(Entry entry) const
{
    return m_menu ? m_menu->getChildByTag(entry) : nullptr;
}

void GuildNotEntryScene::callbackForm(engine::Ref* /*node*/)
{
    if (!UserGuild::getInstance()->isRunFormOrSearch()) {
        m_penaltyKind = PenaltyForm;
        createPenaltyPopup();
        return;
    }
    replaceBy(GuildFormScene::scene());
}

void GuildNotEntryScene::callbackSearch(engine::Ref* /*node*/)
{
    if (!UserGuild::getInstance()->isRunFormOrSearch()) {
        m_penaltyKind = PenaltyJoin;
        createPenaltyPopup();
        return;
    }
    replaceBy(GuildRequestSearchScene::scene(GuildSearchConditions {}, false));
}

void GuildNotEntryScene::callbackRequestDelete(engine::Ref* /*node*/)
{
    replaceBy(GuildRequestDeleteScene::scene(0));
}

void GuildNotEntryScene::callbackStance(engine::Ref* /*node*/)
{
    // The desired stance screen is not built yet.
}

void GuildNotEntryScene::callbackSolicitation(engine::Ref* /*node*/)
{
    replaceBy(GuildInviteAgreeScene::scene());
}

void GuildNotEntryScene::callbackHelp(engine::Ref* /*node*/)
{
    if (MyScene* help = MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_GUILD_NOT_ENTRY))
        engine::Director::getInstance()->pushScene(help);
}

void GuildNotEntryScene::createPenaltyPopup()
{
    const std::string left = UserGuild::getInstance()->getRemainPenaltyTimeString();
    const std::string message = m_penaltyKind == PenaltyForm ? "ギルドを結成できるまで、\n残り" + left + "です"
                                                             : "ギルドを加入できるまで、\n残り" + left + "です";
    if (MyScene* popup = GuildPenaltyPopup::scene(message))
        engine::Director::getInstance()->pushScene(popup);
}
