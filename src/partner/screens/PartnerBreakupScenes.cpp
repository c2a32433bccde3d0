/*
 * Takes a pair through its breakup, from the choice of screen to the closing notice. One layer
 * class serves three kinds that differ in scene name, layout, day count and action button. The
 * request and its withdrawal share one sending helper, which hangs a named request node on the
 * calling node; that name blocks a second send. A success pushes the notice scene on top, so the
 * ways out differ: the back button swaps the running scene, while the notice and the check's
 * refusal swap the root.
 */
#include "partner/screens/PartnerBreakupScenes.h"

#include "partner/requests/PartnerPairConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerManagementScenes.h"
#include "partner/screens/PartnerPairParts.h"

#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <string>

namespace {

// sendBreakup looks for a child of this name before sending and isSending reports one, so both
// depend on the same string.
constexpr const char* kRequestName = "partner_breakup";

// The scene's name and its layout's.
struct Names {
    const char* scene;
    const char* layout;
};
Names namesOf(PartnerBreakupScene::Kind kind)
{
    switch (kind) {
    case PartnerBreakupScene::Cancel:
        return { "PartnerBreakupRequestCancelScene", "Layouts/Partner/PartnerBreakupRequestCancelNode.csb" };
    case PartnerBreakupScene::Was:
        return { "PartnerBreakupRequestWasScene", "Layouts/Partner/PartnerBreakupRequestWasNode.csb" };
    default:
        return { "PartnerBreakupRequestScene", "Layouts/Partner/PartnerBreakupRequestNode.csb" };
    }
}

void toManagement() { PartnerPairParts::replaceRoot(PartnerManagementScene::scene()); }

// Sends the breakup request from the node, once at a time; its success
// pushes the notice, giving up leads to the lobby.
bool sendBreakup(engine::Node* from, MyScene* (*notice)())
{
    // The guard is per node and holds as long as the earlier request stays attached to it.
    if (from->getChildByName(kRequestName))
        return false;
    // The request and its withdrawal use the same connect with no argument to tell them apart; the
    // caller only picks the notice.
    PartnerBreakupConnect* request = PartnerBreakupConnect::create();
    if (!request)
        return false;
    // Without the name the lookup above finds nothing, and each tap would send again.
    request->setName(kRequestName);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([notice] {
        if (MyScene* end = notice())
            engine::Director::getInstance()->pushScene(end);
    });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    from->addChild(request);
    // Connected last, so that the callbacks are set and the node is attached before an answer can
    // come.
    request->connect();
    return true;
}

} // namespace

MyScene* PartnerBreakupScene::scene(Kind kind)
{
    PartnerBreakupScene* layer = create(kind);
    return PartnerFrame::namedSceneOf(layer);
}

PartnerBreakupScene* PartnerBreakupScene::create(Kind kind)
{
    auto* layer = new PartnerBreakupScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind));
}

PartnerBreakupScene::Kind PartnerBreakupScene::kindOf(const BasePartnerMainData::Data& pair)
{
    // With no request pending the requester's ids are not looked at.
    if (pair.leave_flg == DefineUtil::getDefine().DEF_PARTNER_LEAVE_FLG_NONE)
        return Request;
    const UserData* user = UserData::getInstance();
    // Both ids must match. For account 5 with avatar 2, a request made by account 5 with avatar 3
    // gives Was, and no withdrawal is offered.
    return pair.own_id_leave_request == user->getOwnId() && pair.avatar_id_leave_request == user->getAvatarId() ? Cancel
                                                                                                                : Was;
}

std::uint32_t PartnerBreakupScene::waitingDays(std::int64_t reserveSeconds)
{
    // A negative period counts as 0, and the division drops the part day: 259200 seconds give 3,
    // 100000 give 1, and 3600 give 0, which is raised to 1 below.
    const std::int64_t days = (reserveSeconds < 0 ? 0 : reserveSeconds) / 86400;
    return days == 0 ? 1 : static_cast<std::uint32_t>(std::min<std::int64_t>(days, UINT32_MAX));
}

std::uint32_t PartnerBreakupScene::daysLeft(std::int64_t requestLeaveDate, std::int64_t reserveSeconds, std::int64_t now)
{
    // Measured from the end of the period, with the sign dropped. A request at 1000000 with a
    // reserve of 604800 ends at 1604800: at 1200000 the 404800 seconds left give 4 days, and at
    // 1800000 the 195200 seconds past it give 2.
    const std::int64_t apart = requestLeaveDate + reserveSeconds - now;
    const std::int64_t days = (apart < 0 ? -apart : apart) / 86400;
    // Capped before the cast, so a huge difference cannot wrap to a small number.
    return days == 0 ? 1 : static_cast<std::uint32_t>(std::min<std::int64_t>(days, UINT32_MAX));
}

bool PartnerBreakupScene::init(Kind kind)
{
    if (!engine::Layer::init())
        return false;
    // Kept for callbackAction, which runs long after the parameter is gone.
    m_kind = kind;
    setName(namesOf(kind).scene);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Node* layout = engine::layout::createNode(namesOf(kind).layout);
    if (layout) {
        layout->setAnchorPoint({ 0.5f, 0.5f });
        layout->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(layout);
    }
    // The header and the footer above the layout.
    PartnerFrame::add(this, "パートナー解消", [this] { callbackBack(); });
    engine::Node* panel = layout ? layout->getChildByTag(kPanelTag) : nullptr;
    // Without the panel there is no text or button to set up, but the screen still opens, since
    // the frame above already has the back callback.
    if (!panel)
        return true;
    const std::int64_t reserve = DefineUtil::getDefine().DEF_PARTNER_RESERVE_LEAVE_DATE;
    // The stored request date is read only for the two kinds that have a request; the Request kind
    // shows the full period.
    const std::uint32_t days = kind == Request
        ? waitingDays(reserve)
        : daysLeft(PartnerMainData::getInstance()->getData().request_leave_date, reserve,
              ServerTime::getInstance()->getNow());
    if (auto* text = dynamic_cast<engine::ui::Text*>(panel->getChildByTag(kTextTag))) {
        // The layout's text is a format of one integer; a text without one shows as it stands.
        const std::string format = text->getString();
        const std::size_t at = format.find("%d");
        // Replaced by hand, so the layout's text is never run as a format: "A%dB" with 3 becomes
        // "A3B". A second percent sign after the number leaves the text untouched.
        if (at != std::string::npos && format.find('%', at + 2) == std::string::npos)
            text->setString(format.substr(0, at) + std::to_string(days) + format.substr(at + 2));
    }
    const struct {
        int tag;
        TouchSe sound;
        void (PartnerBreakupScene::*action)();
    } buttons[] = {
        { kBackTag, kind == Was ? TouchSe::Return : TouchSe::No, &PartnerBreakupScene::callbackBack },
        { kActionTag, TouchSe::Yes, &PartnerBreakupScene::callbackAction },
    };
    for (const auto& entry : buttons) {
        // Was has no action, so a button with that tag would get no handler here; callbackAction
        // has no branch for that kind either.
        if (entry.tag == kActionTag && kind == Was)
            continue;
        if (auto* button = dynamic_cast<engine::ui::Button*>(panel->getChildByTag(entry.tag))) {
            button->setPressedActionEnabled(true);
            // The member pointer is copied into the lambda because the table is local and gone by
            // the time of a tap.
            TouchWidget::addTouchWidget(
                button, [this, action = entry.action](engine::ui::Widget*) { (this->*action)(); }, nullptr, nullptr,
                entry.sound);
        }
    }
    return true;
}

// Sees only a request hung on this layer, which is the withdrawal; the breakup request hangs on
// the check popup.
bool PartnerBreakupScene::isSending() const { return getChildByName(kRequestName) != nullptr; }

void PartnerBreakupScene::callbackBack() { PartnerPairParts::replaceRunning(PartnerManagementScene::scene()); }

void PartnerBreakupScene::callbackAction()
{
    // Nothing is sent from here for a Request: the check is pushed above this layer and sends from
    // its own node.
    if (m_kind == Request) {
        if (MyScene* check = PartnerBreakupRequestCheckPopup::scene())
            engine::Director::getInstance()->pushScene(check);
    } else if (m_kind == Cancel) {
        sendBreakup(this, &PartnerBreakupEndPopup::cancelEnd);
    }
}

MyScene* PartnerBreakupRequestCheckPopup::scene()
{
    auto* popup = new PartnerBreakupRequestCheckPopup();
    return namedSceneOver(popup, popup->init(), "PartnerBreakupRequestCheckPopup");
}

bool PartnerBreakupRequestCheckPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 230), "確認", "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        engine::Label* text = makeText("失われたデータは\n復旧できません\n\n本当によろしいですか？", 12);
        text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 8);
        base->addChild(text);
    }
    return true;
}

// The popup itself is the node that carries the request, so a second tap on "はい" finds it there
// and sends nothing.
void PartnerBreakupRequestCheckPopup::callbackYes(engine::Ref*) { sendBreakup(this, &PartnerBreakupEndPopup::requestEnd); }

void PartnerBreakupRequestCheckPopup::callbackNo(engine::Ref*) { toManagement(); }

MyScene* PartnerBreakupEndPopup::make(const char* message, const char* name)
{
    auto* popup = new PartnerBreakupEndPopup();
    return namedSceneOver(popup, popup->initNotice(message, 4), name);
}

MyScene* PartnerBreakupEndPopup::requestEnd()
{
    return make("パートナー解消の申請をしました", "PartnerBreakupRequestEndPopup");
}

MyScene* PartnerBreakupEndPopup::cancelEnd()
{
    return make("パートナー解消の申請を取り下げました", "PartnerBreakupRequestCancelEndPopup");
}

void PartnerBreakupEndPopup::callbackYes(engine::Ref*)
{
    // Set before leaving, so a further tap does not build another management scene and replace the
    // root twice.
    if (m_closed)
        return;
    m_closed = true;
    toManagement();
}
