/*
 * Builds the home of a pair and the hub of a player without a partner, and opens the screens
 * behind their buttons. Each init() reads the data singletons once and lays its nodes out from the
 * header down, so later changes of that data show when the screen is built again. The tour is made
 * last, since it points at the finished buttons, and starts when the enter transition ends. Most
 * buttons replace the scene, while the chat, the help, the waiting notice and the long-press
 * screens are pushed over it. In the pair's home one flag, m_busy, serves both the figures'
 * motions and the long presses.
 */
#include "partner/screens/PartnerHomeScenes.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerErrorPopup.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerBreakupScenes.h"
#include "partner/screens/PartnerEntryTour.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerLogScene.h"
#include "partner/screens/PartnerManagementScenes.h"
#include "partner/screens/PartnerPlayerListScenes.h"
#include "partner/screens/PartnerQuestScene.h"
#include "partner/screens/PartnerRequestSearchScene.h"
#include "partner/screens/PartnerScoutScene.h"
#include "partner/screens/PartnerTradeScene.h"

#include "avatar/AvatarAnim.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/UserGuardian.h"
#include "reward/screens/PresentScene.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatView.h"
#include "shop/screens/MenuWebPageScene.h"

#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderTitle.h"
#include "ui/HeaderEx.h"
#include "ui/HubMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include <string>
#include <utility>

namespace {

// The static is built at the first call, so it is ready however early setScreens() runs. Until
// then its functions are empty, which the long-press handlers test before calling.
PartnerEntryScene::Screens& installedScreens()
{
    static PartnerEntryScene::Screens screens;
    return screens;
}

} // namespace

// Replaces the whole set, so a function left empty in the argument drops the one installed before.
// The handlers look the set up at each press, and home screens already built follow the change.
void PartnerEntryScene::setScreens(Screens screens) { installedScreens() = std::move(screens); }

MyScene* PartnerEntryScene::scene(bool resume) { return PartnerFrame::namedSceneOf(create(resume)); }

PartnerEntryScene* PartnerEntryScene::create(bool resume)
{
    auto* layer = new PartnerEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(resume));
}

bool PartnerEntryScene::init(bool resume)
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerEntryScene");
    m_resume = resume;
    // Held for the length of init(), which only asks it whether a battle is running; a null counts
    // as no battle and leaves that button off.
    const engine::RefPtr<PartnerBattleData> battle(PartnerBattleData::create());
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パートナー", [] { PartnerFrame::fadeToLobby(); });
    m_header = frame.header;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Without a header the top edge of the visible area stands in for its centre, and a missing
    // footer counts as height 0, so the rest of the layout still has its reference points.
    const float headerY = frame.header ? frame.header->getPositionY() : origin.y + visible.height;
    const float footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    // A copy that ends with init(). Handlers that outlive it must take the ids and the guardian by
    // value, as createAvatar() and createGuardian() do.
    const BasePartnerMainData::Data pair = PartnerMainData::getInstance()->getData();

    // The name plate, its centre 6 points plus its height below the header's.
    engine::Scale9Sprite* plate = Layout::makeMountLineWhiteBlack(engine::Size(visible.width, 25));
    plate->setPosition(origin.x + visible.width / 2, headerY - 6 - 25);
    addChild(plate);
    char text[256];
    std::snprintf(text, sizeof text, "%s(登録経過日数%d日)", pair.tag_name.c_str(), daysSinceForming(pair.regist_date));
    engine::Label* name = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 12);
    name->setTextColor(engine::Color4B(NamedColor::DEEPGRAY, 255));
    // The label is a child of the plate, so it is placed from the plate's own corner without the
    // origin: 12.5 - 5 puts it 7.5 points above the lower edge.
    name->setPosition(visible.width / 2, 25.0f / 2 - 5);
    plate->addChild(name);
    const float plateBottom = plate->getPositionY() - 25.0f / 2;

    // The pair face to face, the requesting member on the left.
    const float midX = origin.x + visible.width / 2;
    const float midY = origin.y + visible.height / 2;
    // The order of these calls matters. The requesting member's avatar becomes m_avatars[0], which
    // the high five moves to the right; made second, the left figure would walk away from its
    // partner.
    createAvatar(engine::Vec2(midX - 72, midY + 60), pair.request_user, false);
    createGuardian(engine::Vec2(midX - 120, midY + 15), pair.request_user, true);
    createAvatar(engine::Vec2(midX + 72, midY + 60), pair.invite_user, true);
    createGuardian(engine::Vec2(midX + 120, midY + 15), pair.invite_user, false);

    // Places a button 5 points in from the left or right edge, its top against the plate's lower
    // edge. The reference capture is enough because the helper is used only inside init(), but the
    // touch handler copies tap, which must outlive the call.
    const auto corner = [&](const char* image, const char* name, bool left, const std::function<void()>& tap) {
        engine::Sprite* button = Layout::createSpriteOrEmpty(image);
        button->setName(name);
        const engine::Size size = button->getContentSize();
        button->setPosition(left ? origin.x + 5 + size.width / 2 : origin.x + visible.width - 5 - size.width / 2,
            plateBottom - size.height / 2);
        addChild(button, 3);
        TouchNode::addTouchNode(button, [tap](engine::Ref*) { tap(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        return button;
    };
    corner("Parts/Partner/PartnerChatButton.png", "partner_chat", true, [this] { callbackChat(); });
    engine::Sprite* management = corner(
        "Parts/Partner/PartnerManageButton.png", "partner_management", false, [this] { callbackManagement(); });
    // The sign hangs directly under the management button: half of each height is taken off the
    // button's centre, so the two edges meet.
    if (pair.leave_flg == DefineUtil::getDefine().DEF_PARTNER_LEAVE_FLG_REQUEST_LEAVE) {
        engine::Sprite* warning = Layout::createSpriteOrEmpty("Parts/Partner/PartnerWarning.png");
        warning->setPosition(management->getPositionX(), management->getPositionY()
                - management->getContentSize().height / 2 - warning->getContentSize().height / 2);
        warning->setName("partner_warning");
        addChild(warning, 3);
        TouchNode::addTouchNode(warning, [this](engine::Ref*) { callbackWarning(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
        m_warning = warning;
    }

    ChatView* chat = ChatView::create(ChatUtil::ChatPlace::Partner, this, engine::Vec2(0, 78), ChatBase::kLogBgHeightMini);
    // Stays null when the pane cannot be made. The activity row then keeps its place and the back
    // key depends on the tour alone.
    m_chat = chat;
    dressHeader();
    if (chat) {
        chat->setPosition(origin.x + visible.width / 2, origin.y + footerHeight + 2);
        addChild(chat, 3);
    }

    const bool battleRunning = battle && battle->isBattle();
    // The images and the names below follow the order of Activity, because the index becomes the
    // child's tag and also selects the tap's action. A new button needs its place in all three and
    // a higher loop count.
    const char* const images[] { "Parts/Partner/PartnerQuestButton.png",
        battleRunning ? "Parts/Partner/PartnerBattleButtonOn.png" : kBattleOff,
        "Parts/Partner/PartnerClearingHouseButton.png", "Parts/Partner/PartnerScoutButton.png",
        "Parts/Partner/PartnerWarehouseButton.png" };
    m_activities = engine::Node::create();
    addChild(m_activities, 3);
    const char* const names[] { "partner_quest", "partner_battle", "partner_trade", "partner_scout",
        "partner_warehouse" };
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* button = Layout::createSpriteOrEmpty(images[i]);
        button->setName(names[i]);
        const engine::Size size = button->getContentSize();
        button->setPosition(origin.x + visible.width / 2 - 160 + size.width / 2 + 5 + static_cast<float>(i) * 1.1f * size.width,
            origin.y + ChatBase::kLogBgHeightMini + size.height / 2 + 110);
        m_activities->addChild(button, 3, i);
        // The whole row moves with the stretched pane, the battle button off or not.
        if (chat)
            chat->setSubNode(button);
        // The button keeps its tag and its place in the row, so getActivity() still finds it; it
        // only gets no touch handler.
        if (i == Battle && !battleRunning)
            continue;
        TouchNode* touch = TouchNode::addTouchNode(
            button,
            [this, i](engine::Ref*) {
                if (i == Quest)
                    callbackQuest();
                else if (i == Battle)
                    callbackBattle();
                else if (i == Warehouse)
                    callbackWarehouse();
                else if (i == Scout)
                    callbackScout();
                else if (i == Trade) {
                    if (MyScene* trade = PartnerTradeScene::scene(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT, false))
                        engine::Director::getInstance()->replaceScene(trade);
                }
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(true, 0, 1.2f);
    }

    // Added after the row, since the tour finds its buttons through getActivity() by tag. Its
    // second callback reloads the header and then dresses it again, so that the new bar also has
    // the log item and the back key's condition.
    m_tour = PartnerEntryTour::addTo(this, resume,
        { [this](int tag) { return getActivity(static_cast<Activity>(tag)); },
            [this] {
                if (m_header) {
                    m_header->reload();
                    dressHeader();
                }
            } });
    return true;
}

void PartnerEntryScene::dressHeader()
{
    HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr;
    if (!title)
        return;
    title->addItem("パートナーログ", [this] { callbackLog(); });
    // The condition is handed over as a function, so it answers for the moment it is asked: both
    // the tour and the chat lesson may end while the screen stands. A missing pane counts as no
    // lesson.
    title->setIsCallback([this] { return PartnerEntryTour::isDone() && !(m_chat && m_chat->getNowTutorialFlg()); });
}

void PartnerEntryScene::onEnterTransitionDidFinish()
{
    // The tour waits for the end of the transition, when the buttons it points at have come to
    // rest.
    engine::Layer::onEnterTransitionDidFinish();
    if (m_tour)
        m_tour->start();
}

// Shares m_busy with the motions, so a long press does nothing while the figures move, and a tap
// does nothing until the flag is released.
void PartnerEntryScene::openOnce(const std::function<MyScene*()>& make, const char* key)
{
    if (m_busy)
        return;
    m_busy = true;
    if (MyScene* screen = make ? make() : nullptr)
        engine::Director::getInstance()->pushScene(screen);
    // The release goes through the scheduler, so a second long press in the same frame still finds
    // the flag set. It is scheduled even when no screen was made; otherwise a null would leave the
    // figures locked.
    scheduleOnce([this](float) { m_busy = false; }, 0, key);
}

// The difference is taken in 64 bits, where two 32-bit times cannot overflow, and its sign is
// dropped, so a date ahead of the server clock counts too. Times 200000 seconds apart give 2, as
// the part day is cut off. The limit keeps the final cast in range.
std::int32_t PartnerEntryScene::daysSinceForming(std::int32_t registDate)
{
    const std::int64_t apart = std::int64_t { ServerTime::getInstance()->getNow() } - registDate;
    return static_cast<std::int32_t>(std::min<std::int64_t>((apart < 0 ? -apart : apart) / 86400, INT32_MAX));
}

engine::Node* PartnerEntryScene::getActivity(Activity activity) const
{
    return m_activities ? m_activities->getChildByTag(activity) : nullptr;
}

// As with the other replacing callbacks, a null scene leaves the player on this screen. A
// successful one ends it, and coming back builds the home anew from the current data.
void PartnerEntryScene::callbackQuest()
{
    if (MyScene* quests = PartnerQuestScene::scene())
        engine::Director::getInstance()->replaceScene(quests);
}

void PartnerEntryScene::callbackBattle()
{
    // From here the hub downloads the pair's PP and the rankings first.
    if (MyScene* battle = PartnerBattleScene::scene(true))
        engine::Director::getInstance()->replaceScene(battle);
}

void PartnerEntryScene::callbackScout()
{
    if (MyScene* scout = PartnerScoutScene::scene(true, true))
        engine::Director::getInstance()->replaceScene(scout);
}

void PartnerEntryScene::callbackWarehouse()
{
    // The partner box, which returns through the partner entry.
    if (MyScene* box = PresentScene::scene(
            PresentScene::ReturnPartnerEntry, DefineUtil::getDefine().DEF_PRESENT_KIND_PARTNER_BOX, 0, true))
        engine::Director::getInstance()->replaceScene(box);
}

void PartnerEntryScene::callbackLog()
{
    if (MyScene* log = PartnerLogScene::scene())
        engine::Director::getInstance()->replaceScene(log);
}

void PartnerEntryScene::callbackManagement()
{
    if (MyScene* management = PartnerManagementScene::scene())
        engine::Director::getInstance()->replaceScene(management);
}

void PartnerEntryScene::callbackWarning()
{
    // The sign stands while a request is pending: the player's own, or his partner's.
    const PartnerBreakupScene::Kind kind = PartnerBreakupScene::kindOf(PartnerMainData::getInstance()->getData());
    // Read at the tap, not when the sign was made. Cancel passes through unchanged and whatever
    // else kindOf() returns opens as Was, so the sign leads to one of these two kinds only.
    if (MyScene* breakup
        = PartnerBreakupScene::scene(kind == PartnerBreakupScene::Cancel ? kind : PartnerBreakupScene::Was))
        engine::Director::getInstance()->replaceScene(breakup);
}

// Adds the figure, its tap and long press, and its name. When the figure cannot be made the member
// gets no name either and no place in m_avatars.
void PartnerEntryScene::createAvatar(
    const engine::Vec2& position, const BasePartnerMainData::PartnerUserData& member, bool mirror)
{
    AvatarAnim* figure = AvatarAnim::create(0, kAvatarScale);
    if (!figure)
        return;
    figure->changeAppearance(member.appearance);
    figure->setPosition(position);
    figure->setFlipX(mirror);
    figure->playMotionWait(true, nullptr);
    addChild(figure, 2);
    // The list holds plain pointers and the layer's children keep the figures alive, so a figure
    // taken off the layer must leave the list as well.
    m_avatars.push_back(figure);
    const bool ownAvatar = member.own_id == UserData::getInstance()->getOwnId()
        && member.avatar_id == UserData::getInstance()->getAvatarId();
    // Copied for the long press, because member refers to the data that init() drops when it
    // returns.
    const std::uint32_t ownId = member.own_id;
    const std::uint32_t avatarId = member.avatar_id;
    TouchNode::addTouchNode(
        figure, [this](engine::Ref*) { callbackMotion(); },
        [this, ownAvatar, ownId, avatarId](engine::Ref*) {
            openOnce(
                [ownAvatar, ownId, avatarId]() -> MyScene* {
                    const Screens& screens = installedScreens();
                    if (ownAvatar)
                        return screens.myStatus ? screens.myStatus(false, true) : nullptr;
                    return screens.otherStatus ? screens.otherStatus(ownId, avatarId, true) : nullptr;
                },
                "guardian_touch_flg");
        },
        nullptr, nullptr, nullptr, nullptr, TouchSe::Select);

    const Layout::FontColor colour = ownAvatar ? Layout::getOwnColor() : Layout::getOtherColor();
    engine::Label* name = engine::Label::createWithTTF(member.name, "FOT-RodinPro-B.otf", 10);
    name->setTextColor(colour.text);
    name->enableOutline(colour.outline, 1);
    // At the figure's feet: 0.9 of its half height below its centre.
    name->setPosition(position.x, position.y - figure->getContentSize().height / 2 * 0.9f);
    addChild(name, 2);
}

// A member without a guardian adds nothing to m_guardians, so that list can be shorter than
// m_avatars. The figure has a long press but no tap, and its z of 1 puts it behind the avatars at
// 2 and the buttons at 3.
void PartnerEntryScene::createGuardian(
    const engine::Vec2& position, const BasePartnerMainData::PartnerUserData& member, bool mirror)
{
    GuardianAnim* figure = member.guardian ? member.guardian->createAnim(kGuardianScale) : nullptr;
    if (!figure)
        return;
    figure->setPosition(position);
    figure->setFlipX(mirror);
    figure->playMotionWait(true);
    addChild(figure, 1);
    m_guardians.push_back(figure);
    // Own by both ids, as the avatar: avatar ids repeat between players, and
    // the own page would let the player change another's guardian.
    const bool own = member.own_id == UserData::getInstance()->getOwnId()
        && member.avatar_id == UserData::getInstance()->getAvatarId();
    // The handler's own reference keeps the guardian alive until a long press, after the member
    // data it came from is gone.
    const engine::RefPtr<UserGuardian> guardian = member.guardian;
    TouchNode::addTouchNode(
        figure, nullptr,
        [this, own, guardian](engine::Ref*) {
            openOnce(
                [own, guardian]() -> MyScene* {
                    const auto& detail = installedScreens().guardianDetail;
                    return detail ? detail(guardian.get(), own) : nullptr;
                },
                "avatar_touch_flg");
        },
        nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
}

void PartnerEntryScene::callbackMotion()
{
    // Tested before the draw as well as in playMotion(), so that a tap during a motion takes no
    // number from the shared generator. A draw of 7 leaves 1 and plays the bow.
    if (m_busy)
        return;
    playMotion(static_cast<Motion>(engine::Random::shared().next31() % 3));
}

// Starts one motion on all figures and takes m_busy; the callbacks at the motions' ends give it
// back. Callers need not test the flag first, as a call during a motion returns at once.
void PartnerEntryScene::playMotion(Motion motion)
{
    // Without an avatar no motion would ever end and free the figures.
    if (m_busy || m_avatars.empty())
        return;
    switch (motion) {
    case Bow:
    case Pose: {
        // At each avatar's end the guardians settle and the figures are free again.
        const auto end = [this, motion] {
            for (GuardianAnim* guardian : m_guardians) {
                if (motion == Bow)
                    guardian->playMotionWait(true);
                else
                    guardian->playJump(false);
            }
            m_busy = false;
        };
        for (AvatarAnim* avatar : m_avatars) {
            if (motion == Bow)
                avatar->playMotionBow(end);
            else
                avatar->playMotionPose(false, end);
        }
        // The guardians jump along with the avatars in both motions. After a bow, end() returns
        // them to waiting; after a pose they jump once more.
        for (GuardianAnim* guardian : m_guardians)
            guardian->playJump(false);
        break;
    }
    case HighFive:
    // Any value other than Bow and Pose also plays the high five.
    default:
        for (std::size_t at = 0; at < m_avatars.size(); ++at) {
            AvatarAnim* avatar = m_avatars[at];
            // The first moves right, the second left, and back.
            const engine::Vec2 step(at == 0 ? kHighFiveStep : -kHighFiveStep, 0);
            avatar->playMotionWalk(true, nullptr);
            // The step out and the step back cancel out: the left figure moves 16 points right in
            // 0.2 seconds, pauses for 1 second and returns in 0.2. MoveBy is relative, so a second
            // sequence started midway would add its steps to the first; m_busy prevents that.
            avatar->runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, step),
                engine::CallFunc::create([avatar] {
                    // The walk started at the end of the touch is the motion for the way back,
                    // until the last step of the sequence sets the figure waiting.
                    avatar->playMotionHighTouch(false, [avatar] { avatar->playMotionWalk(true, nullptr); });
                }),
                engine::DelayTime::create(1), engine::MoveBy::create(0.2f, -step),
                engine::CallFunc::create([this, avatar, at] {
                    avatar->playMotionWait(true, nullptr);
                    // The index is checked because a member may have no guardian figure.
                    if (at < m_guardians.size())
                        m_guardians[at]->playMotionWait(true);
                    m_busy = false;
                })));
        }
        for (GuardianAnim* guardian : m_guardians)
            guardian->playMotionHealthy2(true);
        break;
    }
    // Set once the motions have been started and cleared by their ends. An end that ran inside the
    // switch would be undone here, so the callbacks have to come later.
    m_busy = true;
}

void PartnerEntryScene::callbackChat()
{
    // Pushed, so the home stays beneath and is there again when the chat closes.
    if (MyScene* chat = ChatFullScreenScene::scene(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_PARTNER, false, 0))
        engine::Director::getInstance()->pushScene(chat);
}

MyScene* PartnerNotEntryScene::scene() { return PartnerFrame::namedSceneOf(create()); }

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
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パートナー", [] { PartnerFrame::fadeToLobby(); });
    m_header = frame.header;
    guardBackKey();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The running upper edge of the free space: it starts 10 points under the header, or under the
    // top of the visible area without one, and moves down past the banner.
    float top = origin.y + visible.height - (frame.header ? frame.header->getContentSize().height : 0) - 10;
    m_menu = engine::Node::create();
    addChild(m_menu, 1);
    // A missing picture gives null here; top is then not lowered and the entries move up into the
    // banner's place.
    if (engine::Sprite* banner = engine::Sprite::create(kBanner)) {
        banner->setPosition(origin.x + visible.width / 2, top - banner->getContentSize().height / 2);
        m_menu->addChild(banner);
        top -= banner->getContentSize().height;
    }
    // Each entry 10 points below the one above, the first 13 below the banner.
    float y = top - 13 - HubMenu::kEntryHeight / 2;
    // Returns the centre for the current entry and moves y on to the next. With an entry height of
    // 60 the first centre is top - 43 and the second top - 113. Each call uses up a place, so it
    // is called once per entry.
    const auto next = [&y] { return std::exchange(y, y - HubMenu::kEntryHeight - 10); };
    // Just one of the two top entries is built, each under its own tag, so getEntry() returns null
    // for the other. The choice holds until the hub is built again.
    if (PartnerNotEntryRequestData::getInstance()->isData())
        HubMenu::addEntry(m_menu, RequestDelete, "申請中のプレイヤー", "Parts/General/TopIconApplicationList.png", next(),
            [this](engine::Ref* node) { callbackRequestDelete(node); });
    else
        HubMenu::addEntry(m_menu, Search, "プレイヤーを検索", "Parts/General/TopIconSearch.png", next(),
            [this](engine::Ref* node) { callbackSearch(node); });
    HubMenu::addEntry(m_menu, Stance, "希望スタンスを設定", "Parts/General/TopIconStyle.png", next(),
        [this](engine::Ref* node) { callbackStance(node); });
    // Kept in a variable because the help link is placed from it too, 22 points below this entry's
    // lower edge; a second next() would give the place after it.
    const float bottom = next();
    engine::Node* invitations = HubMenu::addEntry(m_menu, Solicitation, "承諾待ち一覧",
        "Parts/General/TopIconSolicitationList.png", bottom, [this](engine::Ref* node) { callbackSolicitation(node); });
    HubMenu::showCount(invitations, PartnerNotEntryInviteData::getInstance()->getDataNum());
    HubMenu::addHelp(m_menu, "パートナーとは？", bottom - HubMenu::kEntryHeight / 2 - 22 - HubMenu::kHelpHeight / 2,
        [this](engine::Ref* node) { callbackHelp(node); });

    const std::uint64_t tour = static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6);
    // The entries are passed as lookups by tag, so the tour finds whichever top entry was built.
    // After the header is reloaded the back key's condition has to be set again on the new title.
    m_tour = HubTourGuide::addTo(this,
        { tour,
            // The top entry is the search or, while a sent request is pending, the sent requests.
            { { 3, [this] { return getEntry(Search) ? getEntry(Search) : getEntry(RequestDelete); } },
                { 4, [this] { return getEntry(Stance); } }, { 5, [this] { return getEntry(Solicitation); } } },
            [] { return PartnerNotEntryTutorialPopup::scene(); },
            [this] {
                if (m_header) {
                    m_header->reload();
                    guardBackKey();
                }
            },
            [] { PartnerFrame::backToLobby(); } });
    return true;
}

bool PartnerNotEntryScene::tourDone()
{
    // The same constant as the tour made in init(). The two must stay equal, or the back key would
    // wait for the report of a different tour.
    return HubTourGuide::isDone(static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6));
}

void PartnerNotEntryScene::guardBackKey()
{
    // Does nothing without a header or a title. The title keeps the function itself, so the key
    // starts to act as soon as the tour is reported, with no further call.
    if (m_header && m_header->getHeaderTitle())
        m_header->getHeaderTitle()->setIsCallback([] { return tourDone(); });
}

void PartnerNotEntryScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    if (m_tour)
        m_tour->start();
}

MyScene* PartnerNotEntryTutorialPopup::scene()
{
    auto* popup = new PartnerNotEntryTutorialPopup();
    return namedSceneOver(popup, popup->initPicture("パートナーを作る", kPicture), "PartnerNotEntryTutorialPopup");
}

// Null for the top entry that was not built, and for every entry before init() has made the menu.
engine::Node* PartnerNotEntryScene::getEntry(Entry entry) const
{
    return m_menu ? m_menu->getChildByTag(entry) : nullptr;
}

void PartnerNotEntryScene::callbackSearch(engine::Ref* /*node*/)
{
    // Asked at the tap, so a waiting period that runs out while the hub is open frees the search
    // without a rebuild. The entry itself looks the same during the wait.
    if (!UserPartner::getInstance()->isRunFormOrSearch()) {
        createPenaltyPopup();
        return;
    }
    if (MyScene* search = PartnerRequestSearchScene::scene())
        engine::Director::getInstance()->replaceScene(search);
}

void PartnerNotEntryScene::createPenaltyPopup()
{
    // The remaining time is put into the text at this moment, so each tap shows a newly read
    // value.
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
    // This screen comes from the scene table, which hands back a plain engine::Scene.
    if (engine::Scene* stances = SceneTable::create(SceneTable::Screen::PartnerStance))
        engine::Director::getInstance()->replaceScene(stances);
}

void PartnerNotEntryScene::callbackSolicitation(engine::Ref* /*node*/)
{
    if (MyScene* list = PartnerInviteAgreeScene::scene())
        engine::Director::getInstance()->replaceScene(list);
}

void PartnerNotEntryScene::callbackHelp(engine::Ref* /*node*/)
{
    // Pushed over the hub, which keeps its state, including a tour, for the return.
    if (MyScene* help = MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_PARTNER_NOT_ENTRY))
        engine::Director::getInstance()->pushScene(help);
}
