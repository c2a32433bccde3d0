/*
 * Builds the guild menu of a player who is in no guild and leads from it to founding, searching,
 * stance, invitations and help. init places header, banner and entries from top to bottom, then
 * sets up a guided tour that starts when the scene's transition has ended. Entries are children of
 * m_menu tagged with their Entry value, and the tour finds them through getEntry. Until the tour's
 * flag is done the header's back action is held. Founding and searching are also refused while a
 * penalty runs, with a popup telling the time left.
 */
#include "guild/screens/GuildUserStanceScene.h"
#include "guild/screens/GuildNotEntryScene.h"

#include "guild/data/GuildNotEntryData.h"
#include "guild/data/UserGuild.h"
#include "guild/screens/GuildErrorPopup.h"
#include "guild/screens/GuildFormScene.h"
#include "guild/screens/GuildInviteAgreeScene.h"
#include "guild/screens/GuildRequestDeleteScene.h"
#include "guild/screens/GuildRequestSearchScene.h"
#include "guild/screens/GuildScreenFrame.h"

#include "guild/screens/GuildReturn.h"
#include "shop/screens/MenuWebPageScene.h"

#include "data/Define.h"
#include "ui/HeaderEx.h"
#include "ui/HubMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

// Both the tour and tourDone take the flag from here; if they differed, finishing the tour would
// not release the back action.
std::uint64_t tourFlag()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4);
}

void replaceBy(MyScene* scene)
{
    // A screen that could not be built leaves the menu running.
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

MyScene* GuildNotEntryScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    GuildNotEntryScene* layer = create();
    // If just the layer fails, the caller still gets a scene, unnamed and without the menu; null
    // means the scene itself could not be made.
    if (!scene || !layer)
        return scene;
    scene->setName("GuildNotEntryScene");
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
    HeaderEx* header = GuildScreenFrame::placeHeader(HeaderEx::create("ギルド", [] { SceneTable::fadeTo(SceneTable::Screen::Lobby); }),
        this, 1);
    m_header = header;
    guardBackKey();
    // From here top is a running height that moves down as parts are placed. With a visible height
    // of 480 from origin 0 and a header of 40 it starts at 440; a missing header counts as 0.
    float top = origin.y + visible.height - (header ? header->getContentSize().height : 0);
    GuildScreenFrame::addFooter(this, 2);
    m_menu = engine::Node::create();
    addChild(m_menu, 1);
    top -= 10;
    // A banner that fails to load takes no space and the entries move up. Continuing from 440, the
    // gap gives 430, a banner of 80 gives 350 and the next gap 337, the upper edge of the first
    // entry.
    if (engine::Sprite* banner = engine::Sprite::create("Parts/Guild/GuildTopBanner.png")) {
        banner->setPosition(origin.x + visible.width / 2, top - banner->getContentSize().height / 2);
        m_menu->addChild(banner);
        top -= banner->getContentSize().height;
    }
    top -= 13;
    // Read once while building: search and the pending request share the second place, so getEntry
    // gives null for the one left out. A change in the request shows when the menu is built anew.
    const bool pending = GuildNotEntryRequestData::getInstance()->isData();
    // From this call on top holds the centre of the entry just placed, no longer an edge, which is
    // what addEntry expects for the entries after Form.
    top = addEntry(Form, "ギルドを結成", "Parts/General/TopIconFormation.png", top)->getPositionY();
    engine::Node* second = pending
        ? addEntry(RequestDelete, "加入申請中のギルド", "Parts/General/TopIconApplicationList.png", top)
        : addEntry(Search, "ギルドを検索", "Parts/General/TopIconSearch.png", top);
    top = second->getPositionY();
    top = addEntry(Stance, "希望スタンスを設定", "Parts/General/TopIconStyle.png", top)->getPositionY();
    engine::Node* invitations = addEntry(Solicitation, "勧誘ギルド一覧", "Parts/General/TopIconSolicitationList.png", top);
    HubMenu::showCount(invitations, GuildNotEntryInviteData::getInstance()->getDataNum());
    // Down from the last entry's centre: 25 for half the entry, 22 for the gap, then half the
    // help's height to reach its centre.
    HubMenu::addHelp(m_menu, "ギルドとは？", invitations->getPositionY() - 25 - 22 - HubMenu::kHelpHeight / 2,
        [this](engine::Ref* node) { callbackHelp(node); });

    // The steps hold functions instead of node pointers, so an entry is looked up when the tour
    // asks for it. They capture this, so the tour must not call them after the layer is gone.
    m_tour = HubTourGuide::addTo(this,
        { tourFlag(),
            { { 3, [this] { return getEntry(Form); } },
                // Whichever of the search and the pending request the menu shows.
                { 5, [this] { return getEntry(Search) ? getEntry(Search) : getEntry(RequestDelete); } },
                { 7, [this] { return getEntry(Stance); } }, { 9, [this] { return getEntry(Solicitation); } } },
            [] { return GuildNotEntryTutorialPopup::scene(); },
            [this] {
                // The guard sits on the header's title, so it is set again after the reload;
                // otherwise a rebuilt title would let the player leave before the tour is done.
                if (m_header) {
                    m_header->reload();
                    guardBackKey();
                }
            },
            [] { GuildReturn::toLobby(); } });
    return true;
}

bool GuildNotEntryScene::tourDone() { return HubTourGuide::isDone(tourFlag()); }

void GuildNotEntryScene::guardBackKey()
{
    // The condition is evaluated when the title asks, not now, so the back action is released as
    // soon as the flag is done, with no further call. It captures nothing and does not depend on
    // this layer.
    if (m_header && m_header->getHeaderTitle())
        m_header->getHeaderTitle()->setIsCallback([] { return tourDone(); });
}

void GuildNotEntryScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Started here and not in init, so that the tour does not begin while the scene is still
    // moving in. Without a tour nothing happens.
    if (m_tour)
        m_tour->start();
}

MyScene* GuildNotEntryTutorialPopup::scene()
{
    auto* popup = new GuildNotEntryTutorialPopup();
    return namedSceneOver(popup, popup->initPicture("ギルドに入ると", kPicture), "GuildNotEntryTutorialPopup");
}

// The entry whose top edge lies 10 points below the previous entry's centre
// line plus half an entry (the first one at `top`); returned for the next.
engine::Node* GuildNotEntryScene::addEntry(Entry entry, const char* caption, const char* icon, float top)
{
    // Form is recognised by its value, not by being called first, so it must stay the topmost
    // entry. For it top is an edge: 337 gives a centre at 312. For the others top is the previous
    // centre, and half an entry, the gap and half an entry make 60: 312 gives 252, then 192 and
    // 132.
    const bool first = entry == Form;
    const float y = first ? top - 25 : top - 25 - 10 - 25;
    TouchNode::Callback callback;
    // Each entry needs its case here; one without it would be built with an empty callback.
    switch (entry) {
    case Form: callback = [this](engine::Ref* node) { callbackForm(node); }; break;
    case Search: callback = [this](engine::Ref* node) { callbackSearch(node); }; break;
    case Stance: callback = [this](engine::Ref* node) { callbackStance(node); }; break;
    case Solicitation: callback = [this](engine::Ref* node) { callbackSolicitation(node); }; break;
    case RequestDelete: callback = [this](engine::Ref* node) { callbackRequestDelete(node); }; break;
    }
    // The entry's value is passed on as the tag by which getEntry finds the node again.
    return HubMenu::addEntry(m_menu, entry, caption, icon, y, callback);
}

engine::Node* GuildNotEntryScene::getEntry(Entry entry) const
{
    // Null before init has made the menu, and for an entry the menu does not show.
    return m_menu ? m_menu->getChildByTag(entry) : nullptr;
}

void GuildNotEntryScene::callbackForm(engine::Ref* /*node*/)
{
    // Asked at the tap, not when the menu is built, so a penalty that has run out meanwhile no
    // longer blocks. The kind must be set before the popup is created, which picks its text by it.
    if (!UserGuild::getInstance()->isRunFormOrSearch()) {
        m_penaltyKind = PenaltyForm;
        createPenaltyPopup();
        return;
    }
    replaceBy(GuildFormScene::scene());
}

void GuildNotEntryScene::callbackSearch(engine::Ref* /*node*/)
{
    // The same test as for founding, but the other kind, so the popup speaks of joining.
    if (!UserGuild::getInstance()->isRunFormOrSearch()) {
        m_penaltyKind = PenaltyJoin;
        createPenaltyPopup();
        return;
    }
    replaceBy(GuildRequestSearchScene::scene(GuildSearchConditions {}, false));
}

void GuildNotEntryScene::callbackRequestDelete(engine::Ref* /*node*/)
{
    // No penalty test: this entry exists just when a request is already pending.
    replaceBy(GuildRequestDeleteScene::scene(0));
}

void GuildNotEntryScene::callbackStance(engine::Ref* /*node*/)
{
    replaceBy(GuildUserStanceScene::scene());
}

void GuildNotEntryScene::callbackSolicitation(engine::Ref* /*node*/)
{
    replaceBy(GuildInviteAgreeScene::scene());
}

void GuildNotEntryScene::callbackHelp(engine::Ref* /*node*/)
{
    // Pushed, not replaced, so this menu stays underneath and closing the help returns to it.
    if (MyScene* help = MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_GUILD_NOT_ENTRY))
        engine::Director::getInstance()->pushScene(help);
}

void GuildNotEntryScene::createPenaltyPopup()
{
    // The remaining time is taken as text once per popup, and another tap reads it afresh. If it
    // were "3時間", founding would give "ギルドを結成できるまで、" and on the next line "残り3時間です". A kind other
    // than PenaltyForm gets the joining text.
    const std::string left = UserGuild::getInstance()->getRemainPenaltyTimeString();
    const std::string message = m_penaltyKind == PenaltyForm ? "ギルドを結成できるまで、\n残り" + left + "です"
                                                             : "ギルドを加入できるまで、\n残り" + left + "です";
    if (MyScene* popup = GuildPenaltyPopup::scene(message))
        engine::Director::getInstance()->pushScene(popup);
}
